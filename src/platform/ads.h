// The ad networks that the phone's plug-in layer offers: four modules, each with the listener through which it
// reports back. Ad names are the game's ad kinds ("VideoAd", "InterstitialAd", "BannerAd"); how a module maps
// them to its network's units is the module's own business. Every report arrives on the game's thread, on a
// later frame than the call that caused it.
#pragma once

#include <string>

#include "platform/service.h"

namespace platform {

// --- AdMob ------------------------------------------------------------------------------------------------

class AdMobListener {
public:
    // Listeners are held by base pointer, so the virtual destructor lets an implementation be
    // deleted through one.
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& error) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    // The amount is a double here, while the AdColony and Chartboost rewards carry an int, so code
    // that joins the three has to convert.
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

// Declared ahead because the module names it as `Absent`, while its definition derives from the
// module and so has to come after it. An alias is content with an incomplete type.
class NoAdMob;

// Of the four modules only this one can take an ad down again (`Hide`) and tell its height, since
// a banner stays up beside the game instead of covering it.
class AdMobModule {
public:
    using Absent = NoAdMob;
    virtual ~AdMobModule() = default;
    virtual void Init() = 0;
    // A plain pointer: the signature hands over no ownership, so the listener's lifetime stays the
    // caller's business.
    virtual void SetListener(AdMobListener* listener) = 0;
    virtual bool IsAvailable(const std::string& name) = 0;
    virtual void Cache(const std::string& name) = 0;
    virtual void Show(const std::string& name) = 0;
    virtual void Hide(const std::string& name) = 0;
    // The banner on screen, in pixels; 0 when there is none.
    virtual int GetBannerHeight(const std::string& name) = 0;
};

// Answers as a network with nothing to show. It drops the listener, so no report ever follows a
// call: code that waits for a dismissal after `Show` would wait for good, and has to ask
// `IsAvailable` first.
class NoAdMob final : public AdMobModule {
public:
    void Init() override {}
    void SetListener(AdMobListener*) override {}
    bool IsAvailable(const std::string&) override { return false; }
    void Cache(const std::string&) override {}
    void Show(const std::string&) override {}
    void Hide(const std::string&) override {}
    // 0 is also the answer for "no banner on screen", so a layout that makes room for the banner
    // needs no special case.
    int GetBannerHeight(const std::string&) override { return 0; }
};

// --- AdColony ---------------------------------------------------------------------------------------------

class AdColonyListener {
public:
    virtual ~AdColonyListener() = default;
    virtual void onAdColonyChange(const std::string& name, bool available) = 0;
    // The outcome is an argument of its own: the report's arrival alone does not mean that the
    // reward was earned, so `success` has to be read before `amount` is granted.
    virtual void onAdColonyReward(const std::string& name, const std::string& currencyName, int amount,
                                  bool success) = 0;
    virtual void onAdColonyStarted(const std::string& name) = 0;
    virtual void onAdColonyFinished(const std::string& name) = 0;
};

class NoAdColony;

// There is no `Cache` and no yes-or-no question here. Readiness is read by comparing `GetStatus`
// with `kStatusReady`.
class AdColonyModule {
public:
    using Absent = NoAdColony;
    // The status of an ad that can be shown at once.
    static constexpr int kStatusReady = 3;

    virtual ~AdColonyModule() = default;
    virtual void Init() = 0;
    virtual void SetListener(AdColonyListener* listener) = 0;
    virtual int GetStatus(const std::string& name) = 0;
    virtual void Show(const std::string& name) = 0;
};

class NoAdColony final : public AdColonyModule {
public:
    void Init() override {}
    void SetListener(AdColonyListener*) override {}
    // Any value but `kStatusReady` would do: 0 is not 3, so the comparison fails and no ad is
    // offered.
    int GetStatus(const std::string&) override { return 0; }
    void Show(const std::string&) override {}
};

// --- Chartboost -------------------------------------------------------------------------------------------

class ChartboostListener {
public:
    virtual ~ChartboostListener() = default;
    virtual void onChartboostCached(const std::string& name) = 0;
    // Whether the ad may come on screen now.
    virtual bool onChartboostShouldDisplay(const std::string& name) = 0;
    virtual void onChartboostDisplay(const std::string& name) = 0;
    // Dismiss, close and click are separate reports, so a listener that resumes the game on more
    // than one of them must bear being told twice.
    virtual void onChartboostDismiss(const std::string& name) = 0;
    virtual void onChartboostClose(const std::string& name) = 0;
    virtual void onChartboostClick(const std::string& name) = 0;
    virtual void onChartboostReward(const std::string& name, int amount) = 0;
    // The error is a bare number, where AdMob's listener gets a text.
    virtual void onChartboostFailedToLoad(const std::string& name, int error) = 0;
    virtual void onChartboostFailToRecordClick(const std::string& name, int error) = 0;
    // This report and the next carry no name, so a listener cannot tell from the arguments which
    // ad they belong to.
    virtual void onChartboostConfirmation() = 0;
    virtual void onChartboostCompleteStore() = 0;
};

class NoChartboost;

class ChartboostModule {
public:
    using Absent = NoChartboost;
    virtual ~ChartboostModule() = default;
    virtual void Init() = 0;
    virtual void SetListener(ChartboostListener* listener) = 0;
    // The module's calls speak of a location where the listener's reports speak of a name.
    virtual bool IsAvailable(const std::string& location) = 0;
    virtual void Cache(const std::string& location) = 0;
    virtual void Show(const std::string& location) = 0;
};

// With the listener dropped, `onChartboostShouldDisplay` is never asked either, so nothing may
// depend on that question being put.
class NoChartboost final : public ChartboostModule {
public:
    void Init() override {}
    void SetListener(ChartboostListener*) override {}
    bool IsAvailable(const std::string&) override { return false; }
    void Cache(const std::string&) override {}
    void Show(const std::string&) override {}
};

// --- Unity Ads --------------------------------------------------------------------------------------------

// How a video ended, as the finish report gives it.
enum UnityAdsFinishState { kUnityAdsError = 0, kUnityAdsSkipped = 1, kUnityAdsCompleted = 2 };

class UnityAdsListener {
public:
    virtual ~UnityAdsListener() = default;
    virtual void unityAdsDidClick(const std::string& placement) = 0;
    // Both states are plain numbers of their own kind; the finish states above do not describe
    // them.
    virtual void unityAdsPlacementStateChanged(const std::string& placement, int oldState, int newState) = 0;
    virtual void unityAdsReady(const std::string& placement) = 0;
    // No placement comes with an error, so it cannot be pinned to one ad from the arguments.
    virtual void unityAdsDidError(int error, const std::string& message) = 0;
    virtual void unityAdsDidStart(const std::string& placement) = 0;
    // `finishState` is an int that holds a `UnityAdsFinishState`. Compare it with
    // `kUnityAdsCompleted` (2): a mere test for non-zero would also count a skipped video (1) as
    // watched.
    virtual void unityAdsDidFinish(const std::string& placement, int finishState) = 0;
};

class NoUnityAds;

// Has no `Cache`: a caller can only ask whether a placement is ready, or learn it from
// `unityAdsReady`.
class UnityAdsModule {
public:
    using Absent = NoUnityAds;
    virtual ~UnityAdsModule() = default;
    virtual void Init() = 0;
    virtual void SetListener(UnityAdsListener* listener) = 0;
    // An empty id asks for the default placement.
    virtual bool IsReady(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
};

class NoUnityAds final : public UnityAdsModule {
public:
    void Init() override {}
    void SetListener(UnityAdsListener*) override {}
    // The empty id gets the same answer, so the default placement is not ready either.
    bool IsReady(const std::string&) override { return false; }
    void Show(const std::string&) override {}
};

using AdMob = Service<AdMobModule>;
using AdColony = Service<AdColonyModule>;
using Chartboost = Service<ChartboostModule>;
using UnityAds = Service<UnityAdsModule>;

}  // namespace platform
