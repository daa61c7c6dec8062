/*
 * Finds the store by searching the package name for known words and keeps the first answer for
 * later calls.
 */
#include "app/store_build.h"

#include "platform/services.h"

namespace {
// Unknown also means "not asked yet". StoreBuildFromPackageName never returns it, so a device's
// answer stays until ForgetStoreBuild.
EAndroidPlatform g_known = ANDROID_PLATFORM_UNKNOWN;
}

// The first match wins: a name with both "samsung" and "amazon" gives Amazon.
EAndroidPlatform StoreBuildFromPackageName(const std::string& packageName) {
    if (packageName.find("amazon") != std::string::npos) return ANDROID_PLATFORM_AMAZON;
    if (packageName.find("samsung") != std::string::npos) return ANDROID_PLATFORM_SAMSUNG;
    if (packageName.find("opera") != std::string::npos) return ANDROID_PLATFORM_OPERA;
    return ANDROID_PLATFORM_GOOGLE_PLAY;
}

EAndroidPlatform CurrentStoreBuild() {
    if (g_known != ANDROID_PLATFORM_UNKNOWN) return g_known;
    const auto& device = platform::Services().device;
    if (!device) return ANDROID_PLATFORM_UNKNOWN;
    g_known = StoreBuildFromPackageName(device->PackageName());
    return g_known;
}

void ForgetStoreBuild() { g_known = ANDROID_PLATFORM_UNKNOWN; }
