/*
 * Builds links to store pages and the maker's pages and hands them to the system to open. The two
 * link builders are static and take the store build as an argument, so a link can be made without
 * opening it. The Open methods fill in the current store build or a fixed page and end in OpenURL,
 * whose answer goes back to the caller unchanged.
 */
#include "online/links/url_helper.h"

#include "app/store_build.h"
#include "online/links/maker_links.h"
#include "platform/links.h"
#include "platform/services.h"

namespace {

// "%s" in a link's pattern stands for the id.
std::string WithId(std::string pattern, const std::string& id) {
    // One replacement is made, at the first "%s", so an id that holds "%s" itself is not expanded
    // again. A pattern without the mark comes back as it is.
    const std::size_t at = pattern.find("%s");
    if (at != std::string::npos) pattern.replace(at, 2, id);
    return pattern;
}

}  // namespace

URLHelper* URLHelper::Get() {
    static URLHelper helper;
    return &helper;
}

std::string URLHelper::AppStoreURL(int store, const std::string& id) {
    switch (store) {
        case ANDROID_PLATFORM_AMAZON:
            return WithId("amzn://apps/android?p=%s", id);
        case ANDROID_PLATFORM_SAMSUNG:
            return WithId("samsungapps://ProductDetail/%s", id);
        case ANDROID_PLATFORM_OPERA:
            // The maker's constants join the pattern before the id goes in, so neither may contain
            // "%s", or the id would land there.
            return WithId(
                std::string(maker::kOperaStore) + "badge.php?a=c&v=dark_v2&did=" + maker::kOperaVendorId + "&pid=%s",
                id);
        // Google Play and any unknown store number get the market link.
        default:
            return WithId("market://details?id=%s", id);
    }
}

std::string URLHelper::DeveloperAppStoreURL(int store, const std::string* packageName) {
    switch (store) {
        case ANDROID_PLATFORM_AMAZON:
            if (!packageName) return maker::kHomePage;
            return WithId(std::string(maker::kAmazonStore) + "/gp/mas/dl/android?p=%s&showAll=1", *packageName);
        case ANDROID_PLATFORM_SAMSUNG:
            return std::string("samsungapps://SellerDetail/") + maker::kSamsungSellerId;
        case ANDROID_PLATFORM_OPERA:
            return std::string(maker::kOperaStore) + "en_rs/catalog.php?vendor_id=" + maker::kOperaVendorId;
        default:
            return std::string("market://search?q=pub:") + maker::kPublisherName;
    }
}

bool URLHelper::OpenURL(const std::string& url) { return platform::Links::Get().Open(url); }

bool URLHelper::OpenAppStoreURL(const std::string& id) { return OpenURL(AppStoreURL(CurrentStoreBuild(), id)); }

bool URLHelper::OpenDeveloperAppStoreURL() {
    const platform::Device* device = platform::Services().device.get();
    // Kept in a local because its address is passed below. A missing device has to become nullptr,
    // since an empty string would go into the Amazon link as an empty "p".
    const std::string packageName = device ? device->PackageName() : std::string();
    return OpenURL(DeveloperAppStoreURL(CurrentStoreBuild(), device ? &packageName : nullptr));
}

bool URLHelper::OpenHomePageURL() { return OpenURL(maker::kHomePage); }
bool URLHelper::OpenTwitterURL() { return OpenURL(maker::kTwitterPage); }
bool URLHelper::OpenFacebookURL() { return OpenURL(maker::kFacebookPage); }
