// The per-frame update of the farm: one short list of steps, in the order in which they must run. Every step
// guards itself and does nothing when it does not apply. Steps of features still to come are named here and
// marked for the feature that fills them in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/cloud_store_manager.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/feature_unlocked_layer.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/hud/hud_layout.h"
#include "mainscreen/main_layer.h"
#include "model/economy/plots.h"
#include "online/ads/ad_manager.h"
#include "online/facebook_manager.h"
#include "toolkit/my_menu_item.h"

namespace {

// The game saves at most once a minute, and not in the first minute after the screen came back.
constexpr double kAutosaveInterval = 60.0;
// Collectors fly one at a time, this far apart.
constexpr float kCollectorInterval = 0.1f;
constexpr int kStarsPerFlight = 2;
constexpr int kStarsPerFlightInDance = 4;
// The fed level at which the HUD's icon starts to pulse.
constexpr double kHungerPulseLevel = 0.05;
constexpr float kHungerPulseTime = 0.3f;
// A tutorial message on the late steps fades after it has been read for this long.
// The pen's glows turn a quarter a second.
constexpr float kPetGlowTurn = 90.0f;
// The server upkeep's pauses, in seconds.
constexpr double kScoreSubmitInterval = 60.0;
constexpr double kNameUpdateInterval = 60.0;
constexpr double kAvatarUpdateInterval = 120.0;
constexpr double kPictureRefreshInterval = 172800.0;  // two days
constexpr double kDailyRewardsRetryInterval = 30.0;
constexpr double kSessionRetryInterval = 60.0;
constexpr double kOwnRankInterval = 180.0;
constexpr double kOwnRankHold = 30.0;  // after the screen came back
constexpr const char* kTopScoresLeaderboard = "TopScores";

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

}  // namespace

void MainLayer::update(float dt) {
    MenuLayer::update(dt);
    shownOnce_ = true;
    // Before any other dialog is offered: what became of the saved game comes first.
    TellSaveOutcome(false);
    KeepServicesAlive(dt);
    modeElapsedTime_ += dt;
    UpdateAutosave();
    UpdateServerSession();
    UpdateHUDCounters();
    UpdateHUDBadges(dt);
    OfferWaitingWelcomeBack();
    OfferFeeding();
    UpdateCollectorFlights(dt);
    UpdateMessageTimers(dt);
    UpdateZombiePlots(dt);
    UpdateSpawnMode();
    UpdateSacrificeAndFeeding(dt);
    OfferCommandoDialogs();
    UpdateVisitors(dt);
    UpdateBrainCocktailIngredients(dt);
    UpdateServedCocktail(dt);
    OfferZombieLabAfterCocktail();
    OfferWarSeasonEnd();
    UpdateHUDWarRankMessage(dt);
    OfferHavingFunQuestion();
    UpdateTimeSkipOffer();
    OfferUpdateGameWarning();
    OfferFeatureAnnouncement(dt);
    UpdateTutorial(dt);
    OfferCloudSync();
    if (HasTutorialStepProgressInfo(state_.tutorial.CurrentTutorialStep)) UpdateTutorialProgress();
    OfferDailyRewards();
    UpdateVideoForZomboxTickets(dt);
    ReportAchievements();
}

void MainLayer::KeepServicesAlive(float dt) {
    AdManager::Get()->Update(dt);
    Manager().ValidateLoopedAudioWrappers();
}

void MainLayer::UpdateAutosave() {
    const double now = Now();
    if (now <= state_.timers.LastSaveTimestamp + kAutosaveInterval) return;
    if (now <= state_.timers.ShowTimestamp + kAutosaveInterval) return;
    // The autosave waits for a sacrifice's results (see SaveState).
    if (IsCuttingForSacrifice()) return;
    Autosave();
}

void MainLayer::Autosave() {
    SaveState(false);
    engine::Settings::Get().Flush();
    TellSaveOutcome(true);
}

// The session with the game server, kept current on the client's own stamps: each request goes at most once per
// pause, a failed one too, and none while one of its kind runs.
void MainLayer::UpdateServerSession() {
    const double now = Now();
    UpdateProfileRequests(now);
    UpdatePictureRefreshRequests(now);
    UpdateSessionRequests(now);
    UpdateOwnRankRequest(now);
}

void MainLayer::UpdateProfileRequests(double now) {
    const MPProfile& online = state_.online;
    if (now > Server().GetLastScoreSubmissionTime() + kScoreSubmitInterval)
        Server().MPUpdateScore(nullptr, kTopScoresLeaderboard);
    if (!Server().IsMPProcessInProgress(MPRequest::Name) && !online.PlayerNameTemp.empty() &&
        now > Server().GetLastNameUpdateTime() + kNameUpdateInterval)
        Server().MPUpdateName(nullptr);
    if (!Server().IsMPProcessInProgress(MPRequest::Avatar) && online.AvatarIdTemp != -1 &&
        now > Server().GetLastAvatarUpdateTime() + kAvatarUpdateInterval)
        Server().MPUpdateAvatar(nullptr);
}

void MainLayer::UpdatePictureRefreshRequests(double now) {
    Social& social = state_.social;
    const auto raise = [now](bool& flag, double& stamp) {
        if (flag || now <= stamp + kPictureRefreshInterval) return;
        flag = true;
        stamp = now;
    };
    raise(social.UpdateFBFriendsProfilePicturesCache, social.UpdateFBFriendsProfilePicturesCacheTimestamp);
    raise(social.UpdateFBWarProfilePicturesCache, social.UpdateFBWarProfilePicturesCacheTimestamp);
}

void MainLayer::UpdateSessionRequests(double now) {
    MPSeasonNews& news = Server().SeasonNews();
    if (news.RestartSessionRequested) {
        news.RestartSessionRequested = false;
        Server().MPStartSession(nullptr, MPSessionMode::Restart);
    }
    // The calendar follows the server's clock before it decides whether a new one is due.
    model_->FollowServerDate();
    if (!Server().IsMPProcessInProgress(MPRequest::Session)) {
        if (!Server().IsMPProcessInProgress(MPRequest::DailyRewards) && model_->IsDailyRewardsCalendarDue() &&
            now > Server().GetLastDailyRewardsRequestTime() + kDailyRewardsRetryInterval)
            Server().MPGetDailyRewards(nullptr);
        if (!Server().IsMPProcessInProgress(MPRequest::Session) &&
            !Server().IsMPProcessInProgress(MPRequest::DailyRewards) &&
            !Server().IsMPProcessInProgress(MPRequest::Date) && Server().MPNeedToUpdateDate())
            Server().MPGetDate();
    }
    const double failed = Server().GetStartSessionFailedTime();
    if (failed != 0.0 && now > failed + kSessionRetryInterval) Server().MPStartSession(nullptr, MPSessionMode::Retry);
}

void MainLayer::UpdateOwnRankRequest(double now) {
    const MPProfile& online = state_.online;
    if (!Server().MPIsConnected() || Server().IsMPAnyProcessInProgress() || online.WarSeason == 0) return;
    if (!Server().MPIsPlayerNameValid() && !FacebookManager::Get()->IsLoggedIn()) return;
    if (state_.progress.ZombiePlotsUnlocked < economy::kWarsFromPlots) return;
    if (now <= online.MPLastGetMeRankTimestamp + kOwnRankInterval || now <= state_.timers.ShowTimestamp + kOwnRankHold)
        return;
    Server().MPGetWarUserRank(online.UserId, [this](int rank) { MPOnGetMeRank(rank); });
}

void MainLayer::RefreshHUDCounters() {
    // Forgetting what they show makes the next update write every counter again.
    shownCounters_ = ShownCounters{};
    for (engine::Label* label : {hud_.HUDVirusesLabel, hud_.HUDHeadsLabel, hud_.HUDCellsLabel, hud_.HUDGoldLabel})
        if (label) label->SetString("");
    UpdateHUDCounters();
    UpdateScoreLabel();
    UpdateHUDVirusesPerSec(false);
}

void MainLayer::UpdateHUDCounters() {
    const Wallet& wallet = state_.wallet;
    // Formatting a big number is the costly part: only an amount that changed is written again.
    const auto show = [](engine::Label* label, engine::BigNumber& shown, const engine::BigNumber& value,
                         bool wholeUnits) {
        if (value == shown && !label->GetString().empty()) return;
        shown = value;
        label->SetString(GameManager::FormatBigNumberTextShortWithPostfix(value, wholeUnits, true));
    };
    show(hud_.HUDVirusesLabel, shownCounters_.viruses, wallet.Viruses, false);
    show(hud_.HUDHeadsLabel, shownCounters_.heads, wallet.ZombieHeads, true);
    show(hud_.HUDCellsLabel, shownCounters_.cells, engine::BigNumber(wallet.InfectiousCells), true);
    show(hud_.HUDGoldLabel, shownCounters_.gold,
         engine::BigNumber(static_cast<std::uint64_t>(std::max(wallet.Gold, 0))), true);
    const double fed = state_.feeding.ZombiesFedLevel;
    hud_.HUDFedLevelLabel->SetString(std::to_string(static_cast<int>(std::ceil(fed * 100.0))) + "%");
    // The fed level pulses while the zombies are nearly starving; a sacrifice stops it.
    engine::Sprite* icon = hud_.HUDFedLevelIcon;
    if (fed <= kHungerPulseLevel && icon->GetNumberOfRunningActions() == 0)
        icon->Run(engine::RepeatForever(
            engine::Sequence(engine::ScaleTo(kHungerPulseTime, 0.9f), engine::ScaleTo(kHungerPulseTime, 1.0f))));
}

void MainLayer::UpdateHUDBadges(float dt) {
    UpdateHUDWarnBadges();
    // Looked at every frame, now that an unchanged figure costs little: a killed plot or a babe's rank changes it
    // without recomputing a production factor.
    if (!IsOverlayVisible()) {
        state_.production.ProductionCacheChanged = false;
        UpdateHUDVirusesPerSec(true);
    }
    UpdateHUDVirusesPerSecFlash(dt);
}

void MainLayer::OfferFeedingOnReturn() {
    // Feeding now would leave the sacrifice's heads on the ground for good; the loop offers it on the plain farm.
    if (state_.feeding.ZombiesFedLevel <= 0.0 && GetGameMode() != GameMode::Sacrifice)
        ShowOverlayMenu(MENU_FEED, -1, -1);
}

void MainLayer::OfferFeeding() {
    // Offered again on the next frame for as long as the zombies starve.
    if (state_.feeding.ZombiesFedLevel > 0.0 || GetGameMode() != GameMode::Normal || IsOverlayVisible()) return;
    ShowOverlayMenu(MENU_FEED, -1, -1);
}

void MainLayer::UpdateCollectorFlights(float dt) {
    UpdateStarFlights(dt);
    UpdateCellCollectors(dt);
    UpdateTimeSkipCollection(dt);
}

void MainLayer::UpdateStarFlights(float dt) {
    Progress& progress = state_.progress;
    if (progress.PlayerLevelCollectStarsRemaining <= 0) return;
    starCollectTimer_ -= dt;
    if (starCollectTimer_ > 0.0f) return;
    // Two stars a flight, four while the belly dance runs; the rest last.
    int stars = IsBellyDancing() ? kStarsPerFlightInDance : kStarsPerFlight;
    progress.PlayerLevelCollectStarsRemaining -= stars;
    if (progress.PlayerLevelCollectStarsRemaining < 0) {
        stars += progress.PlayerLevelCollectStarsRemaining;
        progress.PlayerLevelCollectStarsRemaining = 0;
    }
    starCollectTimer_ = kCollectorInterval;
    const float s = GetLayout().s;
    const engine::Sprite* star = hud_.HUDPlayerLevelStar;
    SpawnStarCollector(GetZombiePlotPosition(progress.PlayerLevelCollectStarsFromPlot) -
                           engine::Vec2{0.0f, hud::kCollectFromBelowPlot * s},
                       star->GetPosition() + engine::Vec2{star->GetContentSize().width / 2.0f * s, 0.0f}, stars);
}

void MainLayer::UpdateTimeSkipCollection(float dt) {
    if (timeSkipCollectTimer_ <= 0.0f) return;
    timeSkipCollectTimer_ -= dt;
    if (timeSkipCollectTimer_ > 0.0f) return;
    bool anyStack = false;
    for (const auto& plot : zombiePlots_) anyStack |= plot && !plot->GetVirusesWithTimeSkip().IsZero();
    // Resting until the next time skip sets the timer again.
    if (!anyStack) return;
    // One plot at random among those with a stack, every 0.1 s until all are paid.
    int index = engine::Random::Next() % kPlotCount;
    while (!zombiePlots_[index] || zombiePlots_[index]->GetVirusesWithTimeSkip().IsZero())
        index = engine::Random::Next() % kPlotCount;
    timeSkipCollectTimer_ = kCollectorInterval;
    ZombiePlot& plot = *zombiePlots_[index];
    model_->AddViruses(plot.GetVirusesWithTimeSkip());
    OnVirusesChanged();
    plot.ClearVirusesWithTimeSkip();
    const float s = GetLayout().s;
    SpawnVirusCollector(GetZombiePlotPosition(index) - engine::Vec2{0.0f, hud::kCollectFromBelowPlot * s},
                        GetCollectorTarget(hud_.HUDVirusIcon), false);
    PlaySound("collect_virus");
}

void MainLayer::PayTimeSkipStacks() {
    bool paid = false;
    for (const auto& plot : zombiePlots_) {
        if (!plot || plot->GetVirusesWithTimeSkip().IsZero()) continue;
        model_->AddViruses(plot->GetVirusesWithTimeSkip());
        plot->ClearVirusesWithTimeSkip();
        paid = true;
    }
    if (paid) OnVirusesChanged();
}

void MainLayer::UpdateMessageTimers(float dt) {
    UpdatePetPlace(dt);
    UpdateHUDMessageTimers(dt);
}

void MainLayer::UpdatePetPlace(float dt) {
    if (!scene_.PetQuestionIcon || !scene_.PetQuestionIcon->IsVisible()) return;
    for (engine::Sprite* glow : {scene_.PetReadyGlow, scene_.PetReadyGlow2})
        glow->SetRotation(glow->GetRotation() + kPetGlowTurn * dt);
}

void MainLayer::UpdateZombiePlots(double seconds) {
    for (const auto& plot : zombiePlots_)
        if (plot) plot->Update(seconds);
}

void MainLayer::UpdateSpawnMode() {
    if (GetGameMode() != GameMode::Spawn) return;
    // A level-up button that cannot be paid shows its grey picture, unless the finger still holds it.
    for (int plot = 0; plot < kPlotCount; ++plot) {
        MyMenuItem* button = hud_.LevelUpButtons[plot];
        if (!button || !HasPlotZombies(plot) || button->IsEnabled() || button->IsSelected()) continue;
        engine::Node* normal = button->GetNormalImage();
        engine::Node* disabled = button->GetDisabledImage();
        if (!normal || !disabled || !normal->IsVisible()) continue;
        normal->SetVisible(false);
        disabled->SetVisible(true);
    }
}

void MainLayer::UpdateSacrificeAndFeeding(float dt) {
    UpdateSacrificeResults(dt);
    RemoveSpentSacrificeEffects();
    if (GetGameMode() == GameMode::Feed) UpdateFeedMode(dt);
    UpdateFedLevel(dt);
}

void MainLayer::UpdateFedLevel(float dt) { model_->DigestFood(dt); }

void MainLayer::OfferCommandoDialogs() {
    const bool farmInView = !IsOverlayVisible() && GetGameMode() == GameMode::Normal;
    if (commandosIntroPending_ && farmInView) {
        ShowOverlayMenu(MENU_COMMANDOS_INTRO, -1, -1);
        state_.tutorial.CommandosIntroDone = state_.tutorial.CommandosNewIntroDone = true;
        commandosIntroPending_ = false;
    }
    if (commandoAftermathPending_ && !IsOverlayVisible() && GetGameMode() == GameMode::Normal) {
        commandoAftermathPending_ = false;
        ShowOverlayMenu(MENU_COMMANDO_ATTACK_AFTERMATH, -1, -1);
    }
}

// The visitors, the signs and the farm's sounds, in the order in which they answer each other.
void MainLayer::UpdateVisitors(float dt) {
    UpdateRoseOffers(dt);
    UpdateHUDNextCommandoAttackTimer();
    UpdatePopcornStand(dt);
    UpdateBellyDancer(dt);
    UpdateDancerCollectors(dt);
    UpdateCorn(dt);
    UpdateCats(dt);
    UpdateRuruzivuraTickets(dt);
    UpdateFarmSigns(dt);
    UpdateCellsExtraction(dt);
    UpdateAmbientSounds(dt);
}

void MainLayer::UpdatePopcornStand(float dt) {
    PopcornStand* stand = popcornStand_.get();
    if (!stand) return;
    const bool canShowVideo = Manager().CanShowVideoAd();
    double& popcorn = state_.timers.PopcornStandActivatedRemainingTime;
    const bool visit = state_.tutorial.CurrentTutorialStep >= TutorialStep::ServePopcorn &&
                       GetGameMode() == GameMode::Normal && stand->GetState() == PopcornStandState::Hidden &&
                       (canShowVideo || popcorn > 0.0) && !DancerHasStackToCollect() && HasZombies();
    if (visit)
        stand->Spawn();
    else if (stand->GetState() == PopcornStandState::Idle && !canShowVideo)
        stand->Hide(false);
    if (popcorn <= 0.0) return;
    popcorn -= dt;
    if (popcorn > 0.0) return;
    popcorn = 0.0;
    stand->Expired();
}

// A season ended: its reward, or the word that the player missed it. The reward is offered until collected.
void MainLayer::OfferWarSeasonEnd() {
    const WarSeasonEnd news = model_->GetWarSeasonEnd();
    if (news == WarSeasonEnd::None || GetGameMode() != GameMode::Normal || IsOverlayVisible()) return;
    if (news == WarSeasonEnd::Ranked)
        ShowOverlayMenu(MENU_WAR_SEASON_ENDED, -1, -1);
    else if (news == WarSeasonEnd::Missed)
        ShowOverlayMenu(MENU_WAR_SEASON_MISSED, -1, -1);
    model_->OnWarSeasonEndTold();
    warRankMessageTime_ = 0.0f;
}

void MainLayer::OfferHavingFunQuestion() {
    Rating& rating = state_.rating;
    // Any text of at most one character means that the game was never rated.
    if (!rating.HavingFunOfferPending || IsOverlayVisible() || rating.RateGameDoneForBuild.size() > 1) return;
    rating.HavingFunOfferPending = false;
    ShowOverlayMenu(MENU_HAVING_FUN_QUESTION, -1, -1);
}

// Once a run, when the server asks for a newer build.
void MainLayer::OfferUpdateGameWarning() {
    Session& session = state_.session;
    if (!state_.online.NeedToUpdateGame || !session.UpdateGameWarningAllowed || IsOverlayVisible()) return;
    session.UpdateGameWarningAllowed = false;
    ShowOverlayMenu(MENU_UPDATE_GAME_WARNING, -1, -1);
}

void MainLayer::OfferFeatureAnnouncement(float dt) {
    Session& session = state_.session;
    if (session.PendingFeatureUnlocked == -1 || IsOverlayVisible() || IsOpeningCatGiftBox()) return;
    session.FeatureUnlockedDelay -= dt;
    if (session.FeatureUnlockedDelay > 0.0) return;
    const int feature = session.PendingFeatureUnlocked;
    session.PendingFeatureUnlocked = -1;
    // The zomboxes come with one to open.
    if (feature == FEATURE_ZOMBOXES) AcquireZombox(false, "free");
    MenuScene* scene = Manager().GetMenuScene();
    if (auto* dialog =
            scene ? dynamic_cast<FeatureUnlockedLayer*>(scene->GetMenuLayer(MENU_FEATURE_UNLOCKED)) : nullptr)
        dialog->SetupForFeature(feature);
    ShowOverlayMenu(MENU_FEATURE_UNLOCKED, -1, -1);
    PlaySound("feature_unlocked");
}

void MainLayer::UpdateTutorial(float dt) {
    Tutorial& tutorial = state_.tutorial;
    // At step 3 the hand moves on to the close button once plot 0's zombies are no longer affordable.
    const MyMenuItem* levelUp = hud_.LevelUpButtons[0];
    if (tutorial.CurrentTutorialStep == TutorialStep::SpawnMoreZombies && GetGameMode() == GameMode::Spawn && levelUp &&
        !levelUp->IsEnabled() && tutorialHand_ && tutorialHand_->GetPosition().x > GetLayout().W / 2.0f) {
        const float s = GetLayout().s;
        ShowTutorialHand(hud_.HUDCloseButton->GetPosition() + engine::Vec2{60.0f * s, 20.0f * s}, false);
    }
    if (IsOverlayVisible() || GetGameMode() != GameMode::Normal) return;
    tutorial.TutorialMessageTime += dt;
    const TutorialStep step = tutorial.CurrentTutorialStep;
    const bool lateStep = step == TutorialStep::NotStarted ||
                          (step >= TutorialStep::Collect100KViruses && step != TutorialStep::WatchBellyDance);
    if (tutorial.TutorialMessageTime < kTutorialMessageReadSeconds || !lateStep) return;
    if (!tutorialMessage_ || !tutorialMessageLabel_ || !tutorialMessageLabel_->IsVisible()) return;
    if (tutorialMessageLabel_->GetOpacity() != 255 || tutorialMessageLabel_->GetNumberOfRunningActions() > 0) return;
    FadeOutTutorialMessage();
}

void MainLayer::OfferCloudSync() {
    // Once the last plot holds a zombie the farm is worth keeping in the cloud; closing the dialog ends the offer.
    if (state_.tutorial.CloudSyncIntroDone || IsOverlayVisible() || !HasPlotZombies(kLastPlot)) return;
    if (const CloudStoreManager* cloud = CloudStoreManager::Get(); !cloud || !cloud->IsAvailable()) return;
    ShowOverlayMenu(MENU_CLOUD_SYNC, -1, -1);
}

void MainLayer::UpdateVideoForZomboxTickets(double seconds) { model_->UpdateVideoForZomboxTickets(seconds); }
