#include "mainscreen/main_layer.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "features/popcorn/popcorn_stand.h"
#include "online/facebook_manager.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "platform/services.h"

namespace {

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

// The time-skip offers begin with the third plot.
constexpr int kTimeSkipPlots = 3;
// The share platform that never reports back: coming back to the game is its success.
constexpr int kShareReturnsUnreported = 1;

// The stars of a level-up batch: 5 to 8 collects.
int DrawStarsStackMax() { return 5 + engine::Random::Next() % 4; }

}  // namespace

MainLayer::MainLayer(std::shared_ptr<GameModel> model) : model_(std::move(model)), state_(model_->State()) {
    model_->SetListener(this);
    model_->SetPlots(this);
}

MainLayer::~MainLayer() {
    model_->SetListener(nullptr);
    model_->SetPlots(nullptr);
}

std::shared_ptr<MainLayer> MainLayer::create(std::shared_ptr<GameModel> model) {
    return Make<MainLayer>(std::move(model));
}

bool MainLayer::init() {
    if (!MenuLayer::init()) return false;
    BuildFarm();
    return true;
}

void MainLayer::OnShow() {
    MenuLayer::OnShow();
    registerTouchEventListener();
    MPProfile& online = state_.online;
    if (online.UserId.empty()) online.UserId = Manager().GenerateUUID();
    MarkScreenBack();
    swipePlot_ = -1;
    state_.session.IgnoreNextTouch = false;
    PrepareForOnShow();
    ReplayTimeAway();
    // The production shows at once, without a flash, also when there was no time away to replay.
    UpdateHUDVirusesPerSec(false);
    ScheduleUpdate();
    Manager().PlayMusic();
    state_.session.UpdateGameWarningAllowed = true;
    if (FacebookManager::Get()->IsLoggedIn()) model_->FBFetchMeDetails(online.FBUserName.empty());
    Server().MPStartSession(nullptr, MPSessionMode::Start);
}

void MainLayer::OnApplicationEnterForeground() {
    MarkScreenBack();
    CancelLocalPushNotifications();
    ReplayTimeAway();
    // The popcorn ran out while the game was away: the stand that still serves goes.
    if (popcornStand_ && popcornStand_->GetState() == PopcornStandState::Serving && !IsServingPopcorn())
        popcornStand_->Hide(true);
    Tutorial& tutorial = state_.tutorial;
    tutorial.TutorialMessageTime = 0.0;
    if (tutorial.CurrentTutorialStep != TutorialStep::Done && tutorialMessageLabel_ &&
        tutorialMessageLabel_->GetOpacity() != 255) {
        SetupTutorialStep(false, true);
    }
    // A session that never heard of a season is tried again with each return.
    if (!Server().IsMPProcessInProgress(MPRequest::Session) && state_.online.WarSeason == -1)
        Server().MPStartSession(nullptr, MPSessionMode::Start);
    Session& session = state_.session;
    // The replay above ran first, so a task that ends with this return still kept it free of dialogs.
    if (session.ExternalTaskFlag) session.ExternalTaskRunning = session.ExternalTaskFlag = false;
    if (session.PendingOverlayMenu != -1) {
        ShowOverlayMenu(session.PendingOverlayMenu, -1, -1);
        session.PendingOverlayMenu = -1;
    }
    // The offer's amount is counted again for the farm as it is now; the loop brings it back.
    if (HasTimeSkipWithVideoAd(true)) {
        HideHUDElement(hud_.HUDTimeSkip);
        UpdateTimeSkipWithVideoAdViruses();
    }
    GameManager& manager = Manager();
    if (manager.IsShareInProgress() && manager.GetChosenSharePlatform() == kShareReturnsUnreported)
        manager.OnShareState({platform::ShareReport::kSucceeded, "", kShareReturnsUnreported});
}

// The saving that follows is the game manager's.
void MainLayer::OnApplicationEnterBackground() { ScheduleLocalPushNotifications(); }

void MainLayer::MarkScreenBack() {
    const double now = Now();
    ++state_.rating.RateGameLaunchCounter;
    state_.timers.ShowTimestamp = now;
    Server().MPHoldProfileUpdates(now);
    state_.calendar.DailyRewardsOfferAllowed = state_.tutorial.CurrentTutorialStep > TutorialStep::SpawnFirstZombie;
}

void MainLayer::ReplayTimeAway() {
    state_.session.OfflineReplayRunning = true;
    CalcDeltaState();
    state_.session.OfflineReplayRunning = false;
}

void MainLayer::PrepareForOnShow() {
    SetGameMode(GameMode::Normal);
    UpdateHUDPlayerLevel(false);
    RefreshHUDCounters();
    ShowFarmLocks();
    ShowPetAndCornCorners();
    if (popcornStand_) popcornStand_->Hide(true);
    PrepareVisitorsForOnShow();
    // A running time-skip offer counts again; a farm of three plots that never had one gets its first soon.
    if (HasTimeSkipWithVideoAd(true))
        UpdateTimeSkipWithVideoAdViruses();
    else if (state_.timers.NextTimeSkipWithVideoAdTime == 0.0 && state_.progress.ZombiePlotsUnlocked >= kTimeSkipPlots)
        SetNextTimeSkipWithVideoAdTime(true);
    RestartAmbientSounds();
    const bool loggedIn = FacebookManager::Get()->IsLoggedIn();
    state_.session.HUDMultiplayerWarnNeeded = !loggedIn && state_.online.PlayerName.empty();
    CancelLocalPushNotifications();
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    if (step == TutorialStep::NotStarted) {
        ShowOverlayMenu(MENU_WELCOME_TO_MOLDACRE, -1, -1);
    } else if (step < TutorialStep::Done) {
        SetupTutorialStep(false, true);
    }
}

void MainLayer::OnExternalTaskBegin(bool endsOnForeground) {
    state_.session.ExternalTaskRunning = true;
    state_.session.ExternalTaskFlag = endsOnForeground;
}

void MainLayer::OnExternalTaskEnd() {
    Session& session = state_.session;
    if (Manager().IsInBackground()) {
        // The next return ends it, after its replay.
        session.ExternalTaskFlag = true;
        return;
    }
    session.ExternalTaskRunning = session.ExternalTaskFlag = false;
}

void MainLayer::Setup() {
    WriteNewGameValues();
    HideMessage();
    SetupZombiePlots();
    SetupSideFeatures();
    SetupVisitors();
}

void MainLayer::WriteNewGameValues() {
    Timers& timers = state_.timers;
    timers.LastSaveTimestamp = 0.0;
    Server().MPClearRequestStamps();
    timers.PopcornStandActivatedRemainingTime = timers.BellyDanceRemainingTime = 0.0;
    state_.progress.PlayTimeStartTime = 0.0;
    state_.online.LastSubmitScoreTimestamp = 0.0;
    Session& session = state_.session;
    session.Mode = GameMode::Normal;
    session.OfflineReplayRunning = false;
    session.NotEnoughGoldParam1 = -1;
    session.MenuNews.fill(false);
    session.PendingFeatureUnlocked = -1;
    state_.feeding.Corn = 0;
    state_.feeding.CornProduceProgress = 0.0;
    state_.cocktails = BrainCocktails{};
    state_.infection = WorldInfection{};
    state_.collection.AnimalZombiePiecesUnlocked = {};
    state_.collection.EpicZombiePiecesUnlocked = {};
    Progress& progress = state_.progress;
    progress.PlayerLevelCollectStarsStackCur = progress.PlayerLevelCollectStarsRemaining = 0;
    progress.PlayerLevelCollectStarsStackMax = DrawStarsStackMax();
    state_.production = ProductionCache{};
    state_.rating.HavingFunOfferPending = false;
    modeElapsedTime_ = 0.0f;
    timeSkipCollectTimer_ = 0.0f;
}

// A brag on the social network that wanted a login: the wars window opens where the player can log in, at once
// or when the game is back in front.
void MainLayer::OnSocialShareDone(EShareResult result) {
    if (result != SHARE_NEEDS_LOGIN) return;
    MenuScene* scene = Manager().GetMenuScene();
    if (auto* window = scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr)
        window->SetTabToOpen(MP_TAB_FRIENDS);
    if (Manager().IsInBackground())
        state_.session.PendingOverlayMenu = MENU_MULTIPLAYER;
    else
        ShowOverlayMenu(MENU_MULTIPLAYER, -1, -1);
}

void MainLayer::OnAppStoreClosed() {
    // The player comes back from the store to where the please-wait dialog was opened.
    Session& session = state_.session;
    const int returnMenu = session.PleaseWaitParam1;
    const int returnPage = session.PleaseWaitParam2;
    session.PleaseWaitParam1 = session.PleaseWaitParam2 = -1;
    if (returnMenu == MENU_MAIN_MENU)
        ShowMainMenu(static_cast<MainMenuTab>(returnPage));
    else if (returnMenu != -1)
        ShowOverlayMenu(returnMenu, -1, -1);
}
