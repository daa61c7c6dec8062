// A zombie chosen for a plot: the plot is bought (or started over), and each new plot opens features of the
// farm, moves the tutorial on and counts for the plots achievement.
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/hud/hud_layout.h"
#include "mainscreen/main_layer.h"
#include "model/economy/collection.h"
#include "online/facebook_manager.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr int kCocktailPlot = 3;
constexpr int kBabesPlot = 4;
constexpr int kSacrificePlot = 5;
// Plots 2 to 5 announce the wars, the zomboxes, the babes and the pets.
constexpr int kFirstAnnouncingPlot = 2;
constexpr int kLastAnnouncingPlot = 5;
constexpr double kAnnouncementDelay = 0.5;
constexpr double kRateOfferWait = 259200.0;
constexpr int kMultiplayerPlots = 3;
constexpr float kHUDButtonAboveEdge = 110.0f;
constexpr float kSacrificeButtonRise = 1.0f;
constexpr float kElasticPeriod = 0.3f;
// The arcade's epic coins come with the fourth plot; until then it shows the lock, smaller.
constexpr int kArcadeEpicCoinFromPlots = 4;
constexpr float kArcadeEpicCoinScale = 1.0f;
constexpr float kArcadeLockedScale = 0.6f;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

}  // namespace

void MainLayer::OnChooseZombieForPlot(int plot, int zombieType, int zombieIndex) {
    if (plot < 0 || plot >= kPlotCount) return;
    ZombiePlot* zombiePlot = GetZombiePlot(plot);
    if (!zombiePlot) return;
    const bool firstPurchase = !IsZombiePlotBought(plot);
    // A killed plot starts over for its price; a shortfall leaves nothing.
    if (!firstPurchase) model_->SubViruses(zombiePlot->GetStartOverPrice());
    zombiePlot->PurchaseAndSpawnZombie(zombieType, zombieIndex);
    zombiePlot->Activate();
    if (MyMenuItem* revive = hud_.ReviveButtons[plot]) revive->SetVisible(false);

    // The tutorial's step as it was before the plot's features moved it on.
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    OpenPlotFeatures(plot, firstPurchase, step);
    if (state_.progress.ZombiePlotsUnlocked <= plot) OnPlotUnlocked(plot);
    if (step == TutorialStep::SpawnFirstZombie || step == TutorialStep::SpawnOnSecondPlot)
        SetupTutorialStep(true, true);
    if (step >= TutorialStep::Collect100KViruses && !hud_.HUDExtractButton->IsVisible())
        ShowHUDElement(hud_.HUDExtractButton, kHUDButtonAboveEdge * GetLayout().s, true, false);
    if (state_.progress.ZombiePlotsUnlocked >= kMultiplayerPlots) ShowHUDMultiplayer();
    ShowPetAndCornCorners();

    // A plot bought again after a sacrifice never takes back steps already reached.
    AchievementGroup& plots = state_.achievements[ACHIEVEMENT_PLOTS];
    if (firstPurchase && plots.GetProgressCounter() < static_cast<std::uint64_t>(plot) + 1) plots.SetProgress(plot + 1);
    model_->OnAchievementChanged();
    ShowHUDNextCommandoAttack();
}

// The fourth plot opens the cocktail bar, the fifth the babes, the sixth the sacrifice and the pets; each flags
// its page of the menu as news the first time.
void MainLayer::OpenPlotFeatures(int plot, bool firstPurchase, TutorialStep step) {
    const Progress& progress = state_.progress;
    Session& session = state_.session;
    if (plot == kCocktailPlot) {
        BrainCocktails& cocktails = state_.cocktails;
        const bool animalsLeft = !IsAllNonRegularZombiesUnlocked(economy::kZombieTypeAnimal);
        if (cocktails.BrainCocktailState == 0 && animalsLeft) cocktails.BrainCocktailState = 1;
        if (progress.ZombiePlotsUnlocked <= kCocktailPlot) session.MenuNews[MENU_NEWS_ZOMBIE_LAB] = true;
    } else if (plot == kBabesPlot) {
        if (firstPurchase && step == TutorialStep::Done) state_.rating.HavingFunOfferPending = true;
        if (progress.ZombiePlotsUnlocked <= kBabesPlot) session.MenuNews[MENU_NEWS_BABES] = true;
    } else if (plot == kSacrificePlot) {
        OnSacrificeAvailable();
        Rating& rating = state_.rating;
        if (rating.RateGameOfferTime == 0.0) {
            rating.RateGameLaunchCounter = 0;
            rating.RateGameOfferTime = Now() + kRateOfferWait;
        }
        if (state_.timers.LastSacrificeTime == 0.0) state_.timers.LastSacrificeTime = Now();
        if (step == TutorialStep::UnlockSixthPlot) SetupTutorialStep(true, true);
        if (progress.ZombiePlotsUnlocked <= kSacrificePlot) session.MenuNews[MENU_NEWS_PETS] = true;
    }
}

// A plot bought for the first time: the farm's locks follow, plots 3 to 6 announce their feature, the third
// brings the first time-skip offer, and the social and analytics services hear of it.
void MainLayer::OnPlotUnlocked(int plot) {
    Session& session = state_.session;
    state_.progress.ZombiePlotsUnlocked = plot + 1;
    ShowFarmLocks();
    if (plot >= kFirstAnnouncingPlot && plot <= kLastAnnouncingPlot) {
        session.PendingFeatureUnlocked = plot - kFirstAnnouncingPlot;
        session.FeatureUnlockedDelay = kAnnouncementDelay;
    }
    Timers& timers = state_.timers;
    if (plot == kFirstAnnouncingPlot && timers.NextTimeSkipWithVideoAdTime == 0.0 &&
        timers.TimeSkipWithVideoAdStartTime == 0.0)
        SetNextTimeSkipWithVideoAdTime(true);
    const std::string number = std::to_string(plot + 1);
    if (FacebookManager* facebook = FacebookManager::Get(); facebook->IsLoggedIn())
        facebook->OnAppEvent("Plot #" + number + " unlocked");
    if (auto& analytics = platform::Services().analytics)
        analytics->LogEvent("plot_unlocked", {{"item_name", "plot_" + number}});
}

void MainLayer::ShowFarmLocks() {
    if (engine::Sprite* sign = scene_.BrainCocktailsLockedSign)
        sign->SetVisible(state_.cocktails.BrainCocktailState == 0);
    if (engine::Sprite* arcade = scene_.ArcadeEpicCoinIcon) {
        const bool coins = state_.progress.ZombiePlotsUnlocked >= kArcadeEpicCoinFromPlots;
        arcade->StopAllActions();  // a pop running now would grow the lock to the coin's size
        arcade->SetPicture(coins ? "icon_epic_coin.png" : "hud_braincocktails_locked.png");
        arcade->SetScale(coins ? kArcadeEpicCoinScale : kArcadeLockedScale);
    }
}

void MainLayer::OnSacrificeAvailable() {
    engine::Sprite* button = hud_.HUDSacrificeButton;
    const float x = button->GetPosition().x;
    button->StopAllActions();
    button->SetVisible(true);
    button->SetPosition(x, -button->GetContentSize().height * button->GetScaleY() / 2.0f);
    button->Run(engine::EaseElasticOut(engine::MoveTo(kSacrificeButtonRise, {x, kHUDButtonAboveEdge * GetLayout().s}),
                                       kElasticPeriod));
}
