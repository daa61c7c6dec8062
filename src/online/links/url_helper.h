// Opens web pages and the stores' pages: the maker's pages, the game's own store page and the maker's page at
// the store of this build. Every link is handed to the system, which answers whether it could open it.
#pragma once

#include <string>

class URLHelper {
public:
    // The one helper, made on first use.
    static URLHelper* Get();

    bool OpenURL(const std::string& url);
    // The store page of the app with that id, in the store of this build.
    bool OpenAppStoreURL(const std::string& id);
    bool OpenDeveloperAppStoreURL();
    bool OpenHomePageURL();
    bool OpenTwitterURL();
    bool OpenFacebookURL();

    // The links themselves, by store build (EAndroidPlatform 1 to 4).
    static std::string AppStoreURL(int store, const std::string& id);
    // `packageName` is the app's own, needed by the Amazon build; without it the home page stands in.
    static std::string DeveloperAppStoreURL(int store, const std::string* packageName);
};
