// What the application layer asks of the online services above it: the rewarded videos, the social network's
// login and events, the game services' sign-in and achievements, and the cross-promotion overlay. The game's own
// are among the parts handed to the application at start-up (game_parts.h); these defaults are a game offline:
// no video, nobody logged in, no overlay.
#pragma once

#include <memory>
#include <string>

class CommonLayer;

class OnlineHooks {
public:
    virtual ~OnlineHooks() = default;

    // --- Rewarded videos ----------------------------------------------------------------------------------
    virtual void StartAds() {}
    // A video is always shown by the first ready network of the list.
    virtual void ShowVideosFromFirstReadyNetwork() {}
    virtual bool CanShowVideoAd() { return false; }
    virtual void ShowVideoAd() {}
    virtual bool IsVideoOnScreen() const { return false; }
    // The game is over: the ad networks go with it.
    virtual void EndAds() {}
    // A banner ad on screen, and its height in design units.
    virtual bool IsBannerAdDisplayed() const { return false; }
    virtual int GetBannerAdHeight() { return 0; }

    // --- The social network -------------------------------------------------------------------------------
    virtual void StartSocialNetwork() {}
    virtual bool IsSocialNetworkLoggedIn() const { return false; }
    virtual void LogSocialAppEvent(const std::string& name) {}

    // --- The game services --------------------------------------------------------------------------------
    virtual bool AreGameServicesAvailable() const { return false; }
    virtual bool IsSignedInToGameServices() const { return false; }
    virtual void SignInToGameServices() {}
    virtual void UnlockAchievement(const std::string& name) {}
    virtual void SubmitAchievement(const std::string& name, float percent) {}

    // --- The cross-promotion overlay ----------------------------------------------------------------------
    virtual std::shared_ptr<CommonLayer> MakePromotionLayer() { return nullptr; }
};
