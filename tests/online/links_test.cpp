// Links: the stores' pages by build, and what the desktop hands to the system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/store_build.h"
#include "online/links/maker_links.h"
#include "online/links/url_helper.h"
#include "platform/desktop/links.h"

namespace {

// Checks the addresses built for a given store id, and which addresses OpenURL passes on to the
// system. The first two tests compare returned strings and need no setup. The last one installs a
// DesktopLinks around a recording lambda, so whatever would leave the game lands in a local vector
// instead. URLHelper reaches that object through the static install, so the test has to take it
// out again before its locals end.
TEST(StoreLinks, EachBuildOpensItsOwnStore) {
    const struct {
        int store;
        const char* page;
    } cases[] = {
        {ANDROID_PLATFORM_GOOGLE_PLAY, "market://details?id=com.example.app"},
        {ANDROID_PLATFORM_AMAZON, "amzn://apps/android?p=com.example.app"},
        {ANDROID_PLATFORM_SAMSUNG, "samsungapps://ProductDetail/com.example.app"},
        {ANDROID_PLATFORM_OPERA, "https://opera-store.example.org/badge.php?a=c&v=dark_v2&did=0&pid=com.example.app"},
    };
    for (const auto& c : cases) EXPECT_EQ(URLHelper::AppStoreURL(c.store, "com.example.app"), c.page) << c.store;
}

TEST(StoreLinks, TheMakersPageAtTheStore) {
    const std::string package = "org.example.moldacre.amazon";
    // The package may be null here because this address names the maker, not the app. Of the four
    // stores, only Amazon's result depends on the package.
    EXPECT_EQ(URLHelper::DeveloperAppStoreURL(ANDROID_PLATFORM_GOOGLE_PLAY, nullptr), "market://search?q=pub:Moldacre");
    EXPECT_EQ(URLHelper::DeveloperAppStoreURL(ANDROID_PLATFORM_AMAZON, &package),
              "https://amazon-store.example.org/gp/mas/dl/android?p=org.example.moldacre.amazon&showAll=1");
    // Without the app's own name the Amazon build opens the home page instead.
    EXPECT_EQ(URLHelper::DeveloperAppStoreURL(ANDROID_PLATFORM_AMAZON, nullptr), maker::kHomePage);
    EXPECT_EQ(URLHelper::DeveloperAppStoreURL(ANDROID_PLATFORM_SAMSUNG, nullptr), "samsungapps://SellerDetail/0");
    EXPECT_EQ(URLHelper::DeveloperAppStoreURL(ANDROID_PLATFORM_OPERA, nullptr),
              "https://opera-store.example.org/en_rs/catalog.php?vendor_id=0");
}

TEST(DesktopLinks, OnlyWebPagesAndMailsReachTheSystemUnchanged) {
    std::vector<std::string> opened;
    bool systemAnswer = true;
    // The lambda holds opened and systemAnswer by reference, so changing systemAnswer later
    // changes what the installed object reports.
    platform::Links::Install(std::make_unique<platform::desktop::DesktopLinks>([&](const std::string& url) {
        opened.push_back(url);
        return systemAnswer;
    }));
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://www.example.org/fans", true},
        {"HTTP://www.example.org/?a=1&b=two", true},
        {"mailto:farmer@example.org?subject=Hello%20there", true},
        {"market://details?id=com.example.app", false},
        {"amzn://apps/android?p=x", false},
        {"samsungapps://SellerDetail/0", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:", false},
        {"https:/no-host", false},
        {"https://www.example.org/a b", false},
        {"https://www.example.org/\n--flag", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        EXPECT_EQ(URLHelper::Get()->OpenURL(c.url), c.opens) << c.url;
        // Comparing the whole vector proves that an accepted address is handed over exactly once
        // with its spelling kept, and that a refused one never gets as far as the system.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    // The system's own answer comes back.
    systemAnswer = false;
    EXPECT_FALSE(URLHelper::Get()->OpenHomePageURL());
    EXPECT_EQ(opened.back(), maker::kHomePage);
    platform::Links::Install(nullptr);
}

}  // namespace
