// The game's switches, ad providers and account ids, filled in code at launch and read-only afterwards.
#pragma once

#include <string>

namespace engine {
// A declaration is enough, since the configuration only keeps a pointer to a node.
class Node;
}

// Each row is a field with its default, and its getter and setter named get and set followed by the name.
#define MOLDACRE_APP_CONFIG_FIELDS(X)                 \
    X(int, GameID, -1)                                \
    X(bool, EnableQHGAds, false)                      \
    X(bool, EnableBannerAds, false)                   \
    X(bool, EnableInterstitialAds, false)             \
    X(bool, EnableVideoAds, false)                    \
    X(bool, EnableTappxInterstitialAds, false)        \
    X(bool, EnablePollfish, false)                    \
    X(bool, BannerAdOnBottom, false)                  \
    X(bool, LoadOnlyPortraitAdBanners, false)         \
    X(bool, LoadOnlyLandscapeAdBanners, true)         \
    X(std::string, BannerAdProviders, {})             \
    X(std::string, InterstitialAdProviders, {})       \
    X(std::string, VideoAdProviders, {})              \
    X(std::string, TappxAppID, {})                    \
    X(std::string, PollfishAppID, {})                 \
    X(std::string, VungleAppID, {})                   \
    X(std::string, VungleDefaultPlacementID, {})      \
    X(std::string, VungleInterstitialPlacementID, {}) \
    X(std::string, AmazonAdsAppID, {})                \
    X(std::string, AdMobAppID, {})                    \
    X(std::string, AdMobBannerUnitID, {})             \
    X(std::string, AdMobInterstitialUnitID, {})       \
    X(std::string, AdMobRewardedVideoUnitID, {})      \
    X(std::string, RevMobMediaID, {})                 \
    X(std::string, SamsungAdsID, {})                  \
    X(std::string, AdColonyZoneID, {})                \
    X(std::string, AdColonyInterstitialZoneID, {})    \
    X(std::string, SupersonicAppID, {})               \
    X(int, AdMobFirstAdDelay, 0)                      \
    X(int, AdMobRefreshRate, 60)                      \
    X(bool, AdMobTestMode, false)                     \
    X(engine::Node*, AdParentNode, nullptr)           \
    X(bool, EnableSocialGaming, true)                 \
    X(bool, EnableFacebook, false)                    \
    X(bool, EnableRateAppByUser, false)               \
    X(bool, EnablePushNotificationTypeBadge, false)   \
    X(bool, EnablePushNotificationTypeSound, false)   \
    X(bool, EnablePushNotificationTypeAlert, false)

// The field list is expanded twice, once into accessors and once into members, so one new row adds
// everything a switch needs. X(int, AdMobRefreshRate, 60) becomes getAdMobRefreshRate,
// setAdMobRefreshRate and a member AdMobRefreshRate_ that starts at 60. Nothing here takes a lock,
// so set values before other threads read them.
class AppConfig {
public:
    // The one configuration, made on first use.
    static AppConfig* Get();

// Getters return by value, so each call for a text makes a copy that later sets do not change.
// Setters take their own copy and move it into place. The default is not used in this expansion.
#define MOLDACRE_APP_CONFIG_ACCESSORS(type, name, value) \
    type get##name() const { return name##_; }           \
    void set##name(type v) { name##_ = std::move(v); }
    MOLDACRE_APP_CONFIG_FIELDS(MOLDACRE_APP_CONFIG_ACCESSORS)
#undef MOLDACRE_APP_CONFIG_ACCESSORS

private:
// The default becomes the member's initializer, so {} gives an empty string. A type or default
// with a comma outside parentheses would be split into extra macro arguments.
#define MOLDACRE_APP_CONFIG_MEMBER(type, name, value) type name##_ = value;
    // AdParentNode_ is a plain pointer that this class never deletes, so the node's lifetime is up
    // to others.
    MOLDACRE_APP_CONFIG_FIELDS(MOLDACRE_APP_CONFIG_MEMBER)
#undef MOLDACRE_APP_CONFIG_MEMBER
};
