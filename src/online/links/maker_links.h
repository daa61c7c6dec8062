// The maker's addresses and its ids at the stores: settings of the build, given with -D on the compiler's command
// line; by default every one lies under example.org.
#pragma once

#ifndef MOLDACRE_HOME_PAGE_URL
#define MOLDACRE_HOME_PAGE_URL "https://www.example.org/"
#endif
#ifndef MOLDACRE_TWITTER_URL
#define MOLDACRE_TWITTER_URL "https://www.example.org/follow"
#endif
#ifndef MOLDACRE_FACEBOOK_URL
#define MOLDACRE_FACEBOOK_URL "https://www.example.org/fans"
#endif
#ifndef MOLDACRE_PUBLISHER_NAME
#define MOLDACRE_PUBLISHER_NAME "Moldacre"
#endif
#ifndef MOLDACRE_AMAZON_STORE_URL
#define MOLDACRE_AMAZON_STORE_URL "https://amazon-store.example.org"
#endif
#ifndef MOLDACRE_OPERA_STORE_URL
#define MOLDACRE_OPERA_STORE_URL "https://opera-store.example.org/"
#endif
#ifndef MOLDACRE_OPERA_VENDOR_ID
#define MOLDACRE_OPERA_VENDOR_ID "0"
#endif
#ifndef MOLDACRE_SAMSUNG_SELLER_ID
#define MOLDACRE_SAMSUNG_SELLER_ID "0"
#endif
#ifndef MOLDACRE_FEEDBACK_EMAIL
#define MOLDACRE_FEEDBACK_EMAIL "feedback@example.org"
#endif
#ifndef MOLDACRE_APP_STORE_ID
#define MOLDACRE_APP_STORE_ID "org.example.moldacre"
#endif

namespace maker {

inline constexpr const char* kHomePage = MOLDACRE_HOME_PAGE_URL;
inline constexpr const char* kTwitterPage = MOLDACRE_TWITTER_URL;
inline constexpr const char* kFacebookPage = MOLDACRE_FACEBOOK_URL;
// The maker's name as the Google Play store's publisher search knows it.
inline constexpr const char* kPublisherName = MOLDACRE_PUBLISHER_NAME;
// The stores' web addresses: Amazon's without a final "/", Opera's with one.
inline constexpr const char* kAmazonStore = MOLDACRE_AMAZON_STORE_URL;
inline constexpr const char* kOperaStore = MOLDACRE_OPERA_STORE_URL;
inline constexpr const char* kOperaVendorId = MOLDACRE_OPERA_VENDOR_ID;
inline constexpr const char* kSamsungSellerId = MOLDACRE_SAMSUNG_SELLER_ID;
// Where the players' feedback is mailed, and the game's own id at the stores.
inline constexpr const char* kFeedbackEmail = MOLDACRE_FEEDBACK_EMAIL;
inline constexpr const char* kAppStoreId = MOLDACRE_APP_STORE_ID;

}  // namespace maker
