// Which store's build this is, told by the words of the package name.
#pragma once

#include <string>

enum EAndroidPlatform {
    ANDROID_PLATFORM_UNKNOWN = 0,
    ANDROID_PLATFORM_GOOGLE_PLAY = 1,
    ANDROID_PLATFORM_AMAZON = 2,
    ANDROID_PLATFORM_SAMSUNG = 3,
    ANDROID_PLATFORM_OPERA = 4,
};

// "amazon", then "samsung", then "opera", case-sensitive; anything else (an empty name too) is Google Play.
EAndroidPlatform StoreBuildFromPackageName(const std::string& packageName);
// The build of the installed device, known once asked; unknown (and asked again next time) without a device.
EAndroidPlatform CurrentStoreBuild();
// Forgets the known build (a test installs another device).
void ForgetStoreBuild();
