/*
 * Runs the ads of several networks behind one interface: it starts the networks the configuration
 * enables, asks them for ads, picks a ready one to show and tells the game's hooks what happened.
 * Init has to come first, as it reads the configuration, fills the provider lists that selection
 * walks and registers the listeners. Update then works off the delayed cache requests that Init
 * and the network callbacks put in the queue. AdMob and Chartboost share two flags about the
 * full-screen ad: no reward yet, and dismissal already handled. Reports of a rewarded video from
 * any network pass through videoOutcome_, and a watchdog ends a video whose close does not arrive.
 */
#include "online/ads/ad_manager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "online/ads/game_ad_surroundings.h"
#include "online/ads/java_ad_bridge.h"
#include "platform/app_ad_networks.h"

namespace {

// Provider names, compared whole and with their case.
constexpr const char* kAdMob = "AdMob";
constexpr const char* kAdColony = "AdColony";
constexpr const char* kChartboost = "Chartboost";
constexpr const char* kUnityAds = "UnityAds";
constexpr const char* kVungle = "Vungle";
constexpr const char* kAppLovin = "AppLovin";
constexpr const char* kAmazon = "Amazon";
constexpr const char* kTappx = "Tappx";
// The networks asked, in this order, whether an ad of each kind is ready.
constexpr std::array kVideoNetworks{kAdMob, kAdColony, kChartboost, kUnityAds, kVungle};
// A network counts towards "is an ad ready" for a kind when it stands both in that kind's array
// and in the configured list. Adding a network to the configuration alone does not make IsAnyReady
// see it.
constexpr std::array kInterstitialNetworks{kAdMob, kAdColony, kChartboost, kAppLovin, kVungle, kAmazon};
constexpr std::array kBannerNetworks{kAdMob, kAppLovin, kAmazon};

// Delays of the queued cache requests, in seconds.
constexpr double kFirstInterstitialDelay = 10.0;
constexpr double kAmazonBannerDelay = 1.0;
constexpr double kAdMobRetryDelay = 10.0;
constexpr double kAdMobNextAdDelay = 2.0;
constexpr double kVungleNextAdDelay = 3.0;
constexpr double kAppLovinBannerRefreshDelay = 60.0;

// Unity Ads placements: the ones that count as a ready video, and the order in which a video is shown.
constexpr std::array<const char*, 5> kUnityAdsReadyPlacements{"", "video", "rewardedVideo", "rewardedVideoZone",
                                                              "defaultVideoAndPictureZone"};
constexpr std::array<const char*, 5> kUnityAdsShowOrder{"rewardedVideo", "rewardedVideoZone", "video",
                                                        "defaultVideoAndPictureZone", ""};

// Searches the whole comma-joined text, so spaces around a name do not matter here. The split
// lists used for selection are stricter, since they compare whole names.
bool Contains(const std::string& text, const std::string& name) { return text.find(name) != std::string::npos; }

}  // namespace

// Counts a video's time on screen from frames that run also while the game is paused.
class AdManager::Watchdog : public engine::Node {
public:
    // Keeps a plain reference. The manager holds this node and takes it off the scheduler in its
    // destructor, so no tick may reach a manager that is gone.
    explicit Watchdog(AdManager& manager) : manager_(manager) {}
    void update(float dt) override { manager_.TickVideoOnScreen(dt); }

private:
    AdManager& manager_;
};

AdManager* AdManager::Singleton = nullptr;

namespace {
// The owner is created at the first call, whatever the order in which static objects start up. If
// Destroy is not called, the manager goes with it at program end.
std::unique_ptr<AdManager>& Owner() {
    static std::unique_ptr<AdManager> owner;
    return owner;
}
}  // namespace

AdManager* AdManager::Get() {
    // The constructor sets Singleton itself, so the pointer is valid as soon as make_unique
    // returns. After Destroy the next call builds a fresh manager, which needs Init again.
    if (!Singleton) Owner() = std::make_unique<AdManager>();
    return Singleton;
}

void AdManager::Destroy() { Owner().reset(); }

AdManager::AdManager() : watchdog_(std::make_shared<Watchdog>(*this)) { Singleton = this; }

AdManager::~AdManager() {
    // At shutdown the director can already be gone, hence the null check. While it lives, the
    // scheduler was given a bare pointer to the watchdog, which must be taken back before the node
    // is released.
    if (engine::Director* director = engine::Director::Current())
        director->GetUnpausedScheduler().UnscheduleUpdate(watchdog_.get());
    if (Singleton == this) Singleton = nullptr;
}

const AdConfig& AdManager::Config() const { return Hooks().GetAdConfig(); }

// Surroundings set on the object take precedence; without them the game's own are used.
// Configuration and hooks both come through here, so replacing them switches both at once.
AdSurroundings& AdManager::Hooks() const { return surroundings_ ? *surroundings_ : GameAdSurroundings(); }

// --- Life cycle -----------------------------------------------------------------------------------------------

void AppendProviderList(const std::string& text, std::vector<std::string>& list) {
    // Without this return an empty text would add one empty name, because the loop below pushes a
    // piece before it learns that the stream has ended.
    if (text.empty()) return;
    std::istringstream stream(text);
    std::string piece;
    while (stream.good()) {
        std::getline(stream, piece, ',');
        // Pieces are kept as they are, without trimming. "AdMob,Vungle" gives two usable names,
        // but "AdMob, Vungle" gives " Vungle" with its space, which IsReady does not know. A
        // trailing comma adds an empty name, which is never ready and so is passed over.
        list.push_back(piece);
    }
}

void AdManager::Init() {
    // The configuration must be read before the reference below is used. The lists are appended
    // to, not replaced, so a second Init would hold the providers twice.
    Hooks().ReadAdConfig();
    const AdConfig& config = Config();
    AppendProviderList(config.videoAdProviders, videoAdProviders);
    AppendProviderList(config.interstitialAdProviders, interstitialAdProviders);
    AppendProviderList(config.bannerAdProviders, bannerAdProviders);
    // Set before the app's networks are started further down, so that their first callbacks
    // already have a receiver.
    platform::AppAds::Get().SetListener(&JavaAdBridge::Get());

    // Tappx has a switch of its own and is not looked up in the provider lists.
    if (config.enableTappxInterstitialAds && Hooks().GetAndroidPlatform() == ANDROID_PLATFORM_GOOGLE_PLAY) InitTappx();
    if (config.enablePollfish) InitPollfish();

    // One kind of ad is enough to start a network: a provider listed just for banners is started
    // too, provided banners are switched on.
    if (IsProviderEnabed(kAdMob)) {
        platform::AdMob::Get().Init();
        platform::AdMob::Get().SetListener(this);
    }
    if (IsProviderEnabed(kAdColony)) {
        platform::AdColony::Get().Init();
        platform::AdColony::Get().SetListener(this);
    }
    if (IsProviderEnabed(kChartboost)) {
        platform::Chartboost::Get().Init();
        platform::Chartboost::Get().SetListener(this);
    }
    if (IsProviderEnabed(kUnityAds)) {
        platform::UnityAds::Get().Init();
        platform::UnityAds::Get().SetListener(this);
    }
    // The first Chartboost video is asked for at once, whereas its first interstitial waits in the
    // queue for 10 seconds.
    if (config.enableVideoAds && Contains(config.videoAdProviders, kChartboost))
        platform::Chartboost::Get().Cache(kVideoAd);
    if (config.enableInterstitialAds && Contains(config.interstitialAdProviders, kChartboost))
        ScheduleAdRequest(kChartboost, kInterstitialAd, kFirstInterstitialDelay);

    if (IsProviderEnabed(kAppLovin)) InitAppLovin();
    if (IsProviderEnabed(kVungle)) InitVungle();
    if (IsProviderEnabed(kAmazon)) InitAmazon();
}

void AdManager::Update(float) {
    for (auto it = scheduledAdRequests.begin(); it != scheduledAdRequests.end(); ++it) {
        // Due times are compared with the clock, not counted down, so the frame time is not
        // needed. A request queued at 100 with a delay of 10 runs in the first update after 110.
        // Among several due requests the one queued first goes first, even if another was due
        // earlier.
        if (it->dueTime < engine::Now()) {
            // The copy is needed because erase destroys the entry. The return matters as well: the
            // iterator is invalid after the erase, and a network that answers at once may add to
            // the queue. At most one request therefore runs per update, and the rest wait for the
            // next.
            const ScheduledAdRequest request = *it;
            scheduledAdRequests.erase(it);
            RunRequest(request);
            return;
        }
    }
}

void AdManager::RunRequest(const ScheduledAdRequest& request) {
    // The names decide which network is asked. AdColony and Unity Ads have no branch, so a request
    // for them would leave the queue without effect; no request for them is queued in this code.
    // The Tappx branch ignores the kind, since it loads interstitials alone.
    const std::string& provider = request.providerName;
    if (provider == kAdMob)
        platform::AdMob::Get().Cache(request.adKind);
    else if (provider == kChartboost)
        platform::Chartboost::Get().Cache(request.adKind);
    else if (provider == kVungle)
        CacheVungleAd(request.adKind);
    else if (provider == kAmazon)
        CacheAmazonAd(request.adKind);
    else if (provider == kTappx)
        LoadTappxInterstitial();
    else if (provider == kAppLovin)
        CacheAppLovinAd(request.adKind);
}

// --- Configuration questions ----------------------------------------------------------------------------------

bool AdManager::IsTappxSupported() const { return Hooks().GetAndroidPlatform() == ANDROID_PLATFORM_GOOGLE_PLAY; }

// A list counts only while its own switch is on. With videos switched off, a provider named just
// in the video list is not enabled, and Init does not start it.
bool AdManager::IsProviderEnabed(const std::string& provider) const {
    const AdConfig& config = Config();
    if (config.enableVideoAds && Contains(config.videoAdProviders, provider)) return true;
    if (config.enableInterstitialAds && Contains(config.interstitialAdProviders, provider)) return true;
    return config.enableBannerAds && Contains(config.bannerAdProviders, provider);
}

// Asks about a single kind, for networks that must be told at start which kinds to prepare. An
// unknown kind counts as not enabled.
bool AdManager::IsProviderEnabed(const std::string& provider, const std::string& kind) const {
    const AdConfig& config = Config();
    if (kind == kVideoAd) return config.enableVideoAds && Contains(config.videoAdProviders, provider);
    if (kind == kInterstitialAd)
        return config.enableInterstitialAds && Contains(config.interstitialAdProviders, provider);
    if (kind == kBannerAd) return config.enableBannerAds && Contains(config.bannerAdProviders, provider);
    return false;
}

// --- Queue ----------------------------------------------------------------------------------------------------

void AdManager::ScheduleAdRequest(const std::string& provider, const std::string& kind, double delaySeconds) {
    // The delay is turned into a fixed due time here. A pair that is already waiting is added a
    // second time; IsAdRequestScheduled lets a caller ask beforehand.
    scheduledAdRequests.emplace_back(provider, kind, engine::Now() + delaySeconds);
}

bool AdManager::IsAdRequestScheduled(const std::string& provider, const std::string& kind) const {
    for (const ScheduledAdRequest& request : scheduledAdRequests)
        if (request.providerName == provider && request.adKind == kind) return true;
    return false;
}

// --- Selection and showing ------------------------------------------------------------------------------------

bool AdManager::IsUnityAdsVideoReady() {
    for (const char* placement : kUnityAdsReadyPlacements)
        if (platform::UnityAds::Get().IsReady(placement)) return true;
    return false;
}

// Turns a name into a question to that network. Unknown or empty names are not ready, and neither
// is Tappx, which has its own pair of methods outside provider selection.
bool AdManager::IsReady(const std::string& provider, const std::string& kind) {
    if (provider == kAdMob) return platform::AdMob::Get().IsAvailable(kind);
    if (provider == kAdColony)
        return platform::AdColony::Get().GetStatus(kind) == platform::AdColonyModule::kStatusReady;
    if (provider == kChartboost) return platform::Chartboost::Get().IsAvailable(kind);
    if (provider == kUnityAds) return IsUnityAdsVideoReady();
    if (provider == kAppLovin) return CanShowAppLovinAd(kind);
    if (provider == kVungle) return CanShowVungleAd(kind);
    if (provider == kAmazon) return CanShowAmazonAd(kind);
    return false;
}

bool AdManager::IsAnyReady(const std::string& list, std::span<const char* const> networks, const std::string& kind) {
    // The list is checked first, so a network that is not configured, and may not have been
    // started, is not asked for its state.
    return std::any_of(networks.begin(), networks.end(),
                       [&](const char* network) { return Contains(list, network) && IsReady(network, kind); });
}

std::string AdManager::SelectProvider(const std::vector<std::string>& providers, const std::string& kind, int mode) {
    // The order in the configuration is the priority here: with "Vungle,AdMob" and both ready,
    // Vungle is taken. An empty result means that nothing is ready, and callers then match no
    // branch.
    if (mode == kSelectFirstReady) {
        for (const std::string& provider : providers)
            if (IsReady(provider, kind)) return provider;
        return {};
    }
    if (mode != kSelectRandom) return {};
    // The pointers refer to the caller's list, which outlives this call; the chosen name is
    // returned as a copy.
    std::vector<const std::string*> ready;
    for (const std::string& provider : providers)
        if (IsReady(provider, kind)) ready.push_back(&provider);
    if (ready.empty()) return {};
    if (ready.size() == 1) return *ready.front();
    // The remainder picks the index: with three ready providers, a random value of 7 gives 7 % 3 =
    // 1, the second of them. The empty case has returned above, so the division is never by zero.
    return *ready[static_cast<std::size_t>(engine::Random::Next()) % ready.size()];
}

bool AdManager::CanShowVideoAd() {
    const AdConfig& config = Config();
    if (!config.enableVideoAds) return false;
    return IsAnyReady(config.videoAdProviders, kVideoNetworks, kVideoAd);
}

void AdManager::ShowVideoAd() {
    // Readiness is asked afresh, so a video that was there for CanShowVideoAd may be gone by now.
    // In that case nothing is shown and no hook is called.
    const std::string provider = SelectProvider(videoAdProviders, kVideoAd, videoAdProviderSelectionMode);
    if (provider == kAdMob) {
        platform::AdMob::Get().Show(kVideoAd);
    } else if (provider == kAdColony) {
        platform::AdColony::Get().Show(kVideoAd);
    } else if (provider == kChartboost) {
        platform::Chartboost::Get().Show(kVideoAd);
    } else if (provider == kUnityAds) {
        for (const char* placement : kUnityAdsShowOrder) {
            if (platform::UnityAds::Get().IsReady(placement)) {
                platform::UnityAds::Get().Show(placement);
                // Ends after the first ready placement; otherwise a second one could be started on
                // top of it.
                return;
            }
        }
    } else if (provider == kVungle) {
        ShowVungleAd(kVideoAd);
    }
}

bool AdManager::IsInterstitialAdReady() {
    const AdConfig& config = Config();
    if (!config.enableInterstitialAds) return false;
    return IsAnyReady(config.interstitialAdProviders, kInterstitialNetworks, kInterstitialAd);
}

void AdManager::ShowInterstitialAd() {
    const std::string provider =
        SelectProvider(interstitialAdProviders, kInterstitialAd, interstitialAdProviderSelectionMode);
    if (provider == kAdMob)
        platform::AdMob::Get().Show(kInterstitialAd);
    else if (provider == kAdColony)
        platform::AdColony::Get().Show(kInterstitialAd);
    else if (provider == kChartboost)
        platform::Chartboost::Get().Show(kInterstitialAd);
    else if (provider == kVungle)
        ShowVungleAd(kInterstitialAd);
    else if (provider == kAmazon)
        ShowAmazonAd(kInterstitialAd);
}

bool AdManager::IsBannerAdReady() {
    const AdConfig& config = Config();
    // The switch is read at every question, so turning banners off makes this false whatever the
    // networks have loaded.
    if (!config.enableBannerAds) return false;
    return IsAnyReady(config.bannerAdProviders, kBannerNetworks, kBannerAd);
}

void AdManager::ShowBannerAd() {
    const std::string provider = SelectProvider(bannerAdProviders, kBannerAd, bannerAdProviderSelectionMode);
    if (provider == kAmazon)
        ShowAmazonAd(kBannerAd);
    else if (provider == kAdMob)
        platform::AdMob::Get().Show(kBannerAd);
    // Remembers whose banner is up, or an empty name if none was ready. HideBannerAd,
    // GetBannerAdHeight and the AppLovin load reports all go by it.
    bannerAdProvider = provider;
}

void AdManager::HideBannerAd() {
    if (bannerAdProvider == kAdMob) platform::AdMob::Get().Hide(kBannerAd);
    // With the name cleared, GetBannerAdHeight gives 0 again.
    bannerAdProvider.clear();
}

int AdManager::GetBannerAdHeight() {
    int height = 0;
    if (bannerAdProvider == kAppLovin)
        height = static_cast<int>(appLovinBannerHeight);
    else if (bannerAdProvider == kAdMob)
        height = platform::AdMob::Get().GetBannerHeight("");
    // No banner, or a network whose height is not known here, ends as 0 without any conversion.
    if (height < 1) return height;
    // The game's view keeps its width fixed: a pixel is design width / frame width units.
    const float frameWidth = Hooks().GetFramePixelWidth();
    // Guards the division below: before the frame has a width, the height comes back unconverted
    // in pixels.
    if (frameWidth <= 0.0f) return height;
    // For example, 100 pixels on a frame 1080 pixels wide with a design width of 640 become 640 /
    // 1080 * 100 = 59.3, cut to 59 units.
    return static_cast<int>(Hooks().GetDesignWidth() / frameWidth * static_cast<float>(height));
}

// --- The networks of the phone app ----------------------------------------------------------------------------

std::optional<std::string> AdManager::VunglePlacement(const std::string& kind) const {
    if (kind == kInterstitialAd) return Config().vungleInterstitialPlacementID;
    if (kind == kVideoAd) return Config().vungleDefaultPlacementID;
    // Banners have no Vungle placement. The empty optional is passed on as such and differs from a
    // placement ID that is configured but blank.
    return std::nullopt;
}

void AdManager::InitTappx() {
    platform::AppAds::Get().initTappx(Config().tappxAppID);
    // Starts a chain: this request loads the first interstitial, and OnCloseTappxInterstitial
    // queues the next one after it has been closed.
    ScheduleAdRequest(kTappx, kInterstitialAd, kFirstInterstitialDelay);
}

void AdManager::InitAppLovin() {
    platform::AppAds::Get().initAppLovin(IsProviderEnabed(kAppLovin, kBannerAd),
                                         IsProviderEnabed(kAppLovin, kInterstitialAd),
                                         IsProviderEnabed(kAppLovin, kVideoAd));
}

void AdManager::InitVungle() {
    const AdConfig& config = Config();
    platform::AppAds::Get().initVungle(config.vungleAppID, config.vungleDefaultPlacementID,
                                       config.vungleInterstitialPlacementID);
}

void AdManager::InitAmazon() {
    platform::AppAdNetworks& app = platform::AppAds::Get();
    // Leaves before anything is queued if the app does not offer this method, so no Amazon cache
    // request follows.
    if (!app.Has("initAmazon")) return;
    const bool banners = IsProviderEnabed(kAmazon, kBannerAd);
    const bool interstitials = IsProviderEnabed(kAmazon, kInterstitialAd);
    app.initAmazon(Config().amazonAdsAppID, banners, interstitials);
    if (banners) ScheduleAdRequest(kAmazon, kBannerAd, kAmazonBannerDelay);
    if (interstitials) ScheduleAdRequest(kAmazon, kInterstitialAd, kFirstInterstitialDelay);
}

void AdManager::LoadTappxInterstitial() { platform::AppAds::Get().cacheTappxAd(); }
void AdManager::CacheVungleAd(const std::string& kind) { platform::AppAds::Get().cacheVungleAd(VunglePlacement(kind)); }
void AdManager::CacheAmazonAd(const std::string& kind) { platform::AppAds::Get().cacheAmazonAd(kind); }

// Answers from the flags that OnAppLovinAdLoadStateChanged keeps, without asking the app. Videos
// fall through to false, so video selection passes AppLovin over.
bool AdManager::CanShowAppLovinAd(const std::string& kind) const {
    if (kind == kBannerAd) return appLovinBannerReady;
    if (kind == kInterstitialAd) return appLovinInterstitialReady;
    return false;
}

bool AdManager::CanShowVungleAd(const std::string& kind) {
    return platform::AppAds::Get().canShowVungleAd(VunglePlacement(kind));
}
bool AdManager::CanShowAmazonAd(const std::string& kind) { return platform::AppAds::Get().canShowAmazonAd(kind); }
void AdManager::ShowVungleAd(const std::string& kind) { platform::AppAds::Get().showVungleAd(VunglePlacement(kind)); }
void AdManager::ShowAmazonAd(const std::string& kind) { platform::AppAds::Get().showAmazonAd(kind); }
bool AdManager::IsTappxInterstitialReady() { return platform::AppAds::Get().canShowTappxAd(); }
void AdManager::ShowTappxInterstitial() { platform::AppAds::Get().showTappxAd(); }

void AdManager::OnVungleInitialized() {
    // Vungle's first interstitial is queued from this callback and not from InitVungle, so it is
    // not asked for before the network is up. Without an interstitial placement there is nothing
    // to ask for.
    if (!Config().vungleInterstitialPlacementID.empty())
        ScheduleAdRequest(kVungle, kInterstitialAd, kFirstInterstitialDelay);
}

void AdManager::OnVungleAdClosed(const std::string&) {
    // The placement that closed is not looked at: an interstitial is requested 3 seconds after a
    // video too.
    ScheduleAdRequest(kVungle, kInterstitialAd, kVungleNextAdDelay);
}

void AdManager::OnAppLovinAdLoadStateChanged(const std::string& kind, bool loaded) {
    if (kind == kInterstitialAd) {
        appLovinInterstitialReady = loaded;
        return;
    }
    if (kind != kBannerAd) return;
    // The flag is updated before the cases below, because the search for a replacement reads it: a
    // banner that has just been lost must no longer count as ready.
    appLovinBannerReady = loaded;
    // Taken before HideBannerAd, which clears the name. A banner loaded while off screen is
    // announced to the game; one loaded while on screen just gets its next refresh in 60 seconds.
    // A loss off screen changes nothing but the flag.
    const bool onScreen = bannerAdProvider == kAppLovin;
    if (loaded && !onScreen) {
        Hooks().OnBannerAdLoaded();
    } else if (loaded) {
        ScheduleAdRequest(kAppLovin, kBannerAd, kAppLovinBannerRefreshDelay);
    } else if (onScreen) {
        // Another network's banner takes the place of the one that went.
        HideBannerAd();
        if (IsBannerAdReady()) ShowBannerAd();
    }
}

void AdManager::OnCloseTappxInterstitial() { ScheduleAdRequest(kTappx, kInterstitialAd, kFirstInterstitialDelay); }

// --- AdMob ----------------------------------------------------------------------------------------------------

void AdManager::adViewDidReceiveAd(const std::string& name) {
    engine::Log("adViewDidReceiveAd: %s", name.c_str());
    if (name == kVideoAd)
        Hooks().OnVideoAdLoaded();
    else if (name == kInterstitialAd)
        Hooks().OnInterstitialAdLoaded();
    else if (name == kBannerAd)
        Hooks().OnBannerAdLoaded();
}

void AdManager::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) {
    engine::Log("adViewDidFailToReceiveAdWithError");
    // The name is the kind of ad, so the same kind is tried again. Every failure queues one new
    // attempt, and the retries go on at 10 second intervals plus loading time until one succeeds.
    ScheduleAdRequest(kAdMob, name, kAdMobRetryDelay);
}

// A full-screen ad of either network is up: a video waits for its reward report.
void AdManager::OnFullscreenAdShown(const std::string& name) {
    if (name == kVideoAd) {
        // Starts from the worst case: the video counts as unpaid until a reward callback clears
        // the flag, so a video broken off early pays nothing.
        videoAdNotRewarded = true;
        ReportVideoShown();
    } else if (name == kInterstitialAd) {
        Hooks().OnInterstitialAdShow();
    }
    // Opens the way for the next dismissal. If it stayed set from the ad before, AdMobDismissal
    // would ignore this ad's closing.
    fullscreenAdDismissed = false;
}

void AdManager::adViewWillPresentScreen(const std::string& name) {
    engine::Log("adViewWillPresentScreen");
    OnFullscreenAdShown(name);
}

void AdManager::adViewDidDismissScreen(const std::string& name) {
    engine::Log("adViewDidDismissScreen");
    AdMobDismissal(name);
}

void AdManager::adViewWillDismissScreen(const std::string& name) {
    engine::Log("adViewWillDismissScreen");
    AdMobDismissal(name);
}

// Both dismissal reports arrive for one ad; only the first acts.
void AdManager::AdMobDismissal(const std::string& name) {
    if (fullscreenAdDismissed) return;
    if (name == kVideoAd) {
        // The verdict goes out before the close, so the game knows whether to pay when the video
        // is hidden. If the reward came in time, the flag is false and the video is reported as
        // paid.
        ReportVideoCompleted(videoAdNotRewarded);
        ReportVideoHidden();
    } else if (name == kInterstitialAd) {
        Hooks().OnInterstitialAdClosed();
    }
    // Reached once per ad thanks to the flag set below, so the two dismissal reports do not queue
    // two requests.
    ScheduleAdRequest(kAdMob, name, kAdMobNextAdDelay);
    fullscreenAdDismissed = true;
}

void AdManager::adViewWillLeaveApplication(const std::string&) { engine::Log("adViewWillLeaveApplication"); }

void AdManager::reward(const std::string&, const std::string&, double) {
    // In the usual order the reward comes first and this line is all that happens: AdMobDismissal
    // later reads the flag. If the dismissal came first, it has already reported the video as
    // unpaid, and the paid report below follows it.
    videoAdNotRewarded = false;
    // A reward after the dismissal is reported on its own, with a close of its own.
    if (fullscreenAdDismissed) {
        ReportVideoCompleted(false);
        ReportVideoHidden();
    }
}

// --- AdColony -------------------------------------------------------------------------------------------------

void AdManager::onAdColonyChange(const std::string& name, bool available) {
    engine::Log("onAdColonyChange");
    if (name == kInterstitialAd) {
        // An interstitial that becomes unavailable is not reported, while a video's loss is,
        // through the hook for failed loads.
        if (available) Hooks().OnInterstitialAdLoaded();
    } else if (name == kVideoAd) {
        if (available)
            Hooks().OnVideoAdLoaded();
        else
            Hooks().OnVideoAdLoadFailed();
    }
}

void AdManager::onAdColonyReward(const std::string& name, const std::string&, int, bool success) {
    engine::Log("onAdColonyReward");
    // The hook asks the opposite question, whether no reward is due, hence the negation.
    if (name == kVideoAd) ReportVideoCompleted(!success);
}

void AdManager::onAdColonyStarted(const std::string& name) {
    engine::Log("onAdColonyStarted");
    if (name == kVideoAd) ReportVideoShown();
}

void AdManager::onAdColonyFinished(const std::string& name) {
    engine::Log("onAdColonyFinished");
    if (name == kVideoAd) ReportVideoHidden();
}

// --- Chartboost -----------------------------------------------------------------------------------------------

void AdManager::onChartboostCached(const std::string& name) {
    engine::Log("onChartboostCached");
    if (name == kVideoAd)
        Hooks().OnVideoAdLoaded();
    else if (name == kInterstitialAd)
        Hooks().OnInterstitialAdLoaded();
}

bool AdManager::onChartboostShouldDisplay(const std::string&) {
    engine::Log("onChartboostShouldDisplay");
    // True lets the ad appear; no condition holds one back here.
    return true;
}

void AdManager::onChartboostDisplay(const std::string& name) {
    engine::Log("onChartboostDisplay");
    OnFullscreenAdShown(name);
}

void AdManager::onChartboostDismiss(const std::string& name) {
    engine::Log("onChartboostDismiss");
    if (name == kVideoAd)
        ReportVideoHidden();
    else if (name == kInterstitialAd)
        Hooks().OnInterstitialAdClosed();
    // Stays set until the next full-screen ad is shown, so a close that arrives after this
    // dismissal is ignored.
    fullscreenAdDismissed = true;
}

void AdManager::onChartboostClose(const std::string& name) {
    engine::Log("onChartboostClose");
    // When the close comes before the dismissal, it delivers the video's verdict and leaves the
    // hiding to onChartboostDismiss.
    if (fullscreenAdDismissed) return;
    if (name == kVideoAd)
        ReportVideoCompleted(videoAdNotRewarded);
    else if (name == kInterstitialAd)
        Hooks().OnInterstitialAdClosed();
}

void AdManager::onChartboostClick(const std::string&) { engine::Log("onChartboostClick"); }

void AdManager::onChartboostReward(const std::string&, int) {
    engine::Log("onChartboostReward");
    // Clears the flag before reporting, so a close that follows repeats the paid verdict and does
    // not turn it into an unpaid one.
    videoAdNotRewarded = false;
    ReportVideoCompleted(false);
}

void AdManager::onChartboostFailedToLoad(const std::string&, int) { engine::Log("onChartboostFailedToLoad"); }
void AdManager::onChartboostFailToRecordClick(const std::string&, int) { engine::Log("onChartboostFailToRecordClick"); }
void AdManager::onChartboostConfirmation() { engine::Log("onChartboostConfirmation"); }
void AdManager::onChartboostCompleteStore() { engine::Log("onChartboostCompleteStore"); }

// --- Unity Ads ------------------------------------------------------------------------------------------------

void AdManager::unityAdsDidClick(const std::string&) { engine::Log("unityAdsDidClick"); }

void AdManager::unityAdsPlacementStateChanged(const std::string&, int, int) {
    engine::Log("unityAdsPlacementStateChanged");
}

void AdManager::unityAdsReady(const std::string& placement) {
    engine::Log("unityAdsReady: %s", placement.c_str());
    // Whichever placement became ready, it is reported as a video, the one kind this code shows
    // through Unity Ads.
    Hooks().OnVideoAdLoaded();
}

void AdManager::unityAdsDidError(int, const std::string&) { engine::Log("unityAdsDidError"); }

void AdManager::unityAdsDidStart(const std::string&) {
    engine::Log("unityAdsDidStart");
    ReportVideoShown();
}

void AdManager::unityAdsDidFinish(const std::string&, int finishState) {
    engine::Log("unityAdsDidFinish");
    // Completion is the one state that pays; a skipped or failed video counts as unpaid. This
    // single callback also stands for the close, so both reports are made here, verdict first.
    ReportVideoCompleted(finishState != platform::kUnityAdsCompleted);
    ReportVideoHidden();
}

// --- The rewarded video's reports -----------------------------------------------------------------------------

void AdManager::ReportVideoShown() {
    // A dropped report must stop here, before it starts the watchdog or reaches the game.
    if (videoOutcome_.Shown() == VideoOutcome::Pass::Drop) return;
    engine::Director::Get().GetUnpausedScheduler().ScheduleUpdate(watchdog_.get());
    Hooks().OnVideoAdDidShow();
}

void AdManager::ReportVideoCompleted(bool notRewarded) {
    // Recorded before the hook is called, so the outcome is up to date when the hidden report asks
    // for it. Unlike the shown and hidden reports, this one is passed on without a check.
    videoOutcome_.Completed(notRewarded);
    Hooks().OnVideoAdVideoCompleted(notRewarded);
}

void AdManager::ReportVideoHidden() {
    const VideoOutcome::Pass pass = videoOutcome_.Hidden();
    if (pass == VideoOutcome::Pass::Drop) return;
    // The watchdog stops before the hooks run, so it cannot time out a video that has closed. The
    // director may be missing during shutdown, and the hooks are still called then.
    if (engine::Director* director = engine::Director::Current())
        director->GetUnpausedScheduler().UnscheduleUpdate(watchdog_.get());
    // For a close without a verdict the unpaid one is supplied first, so the game does not see a
    // video end with its reward undecided.
    if (pass == VideoOutcome::Pass::ReportUnpaidFirst) Hooks().OnVideoAdVideoCompleted(true);
    Hooks().OnVideoAdDidHide();
}

void AdManager::TickVideoOnScreen(float dt) {
    // While this is false the video may stay up, and nothing else happens in the frame.
    if (!videoOutcome_.Tick(dt)) return;
    engine::Log("the video never closed: the game goes on without its reward");
    // Takes the same path as a network's own reports, unpaid verdict and then close, so the game
    // needs no special case. The hidden report also takes the watchdog off the scheduler, from
    // within the watchdog's own update.
    ReportVideoCompleted(true);
    ReportVideoHidden();
}
