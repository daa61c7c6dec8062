// A zombie chosen for a plot: the plot is bought (or started over), and each new plot opens features of the farm,
// moves the tutorial on and counts for the plots achievement.
#include <string>

#include "engine/clock.h"
#include "model/economy/collection.h"
#include "model/economy/plots.h"
#include "model/economy/videos.h"
#include "model/farm_plots.h"
#include "model/game_events.h"
#include "model/game_model.h"

namespace {

constexpr int kCocktailPlot = 3;
constexpr int kBabesPlot = economy::kBabesFromPlots - 1;
// Plots 2 to 5 announce the wars, the zomboxes, the babes and the pets.
constexpr int kFirstAnnouncingPlot = 2;
constexpr int kLastAnnouncingPlot = 5;
constexpr double kAnnouncementDelay = 0.5;
constexpr double kRateOfferWait = 259200.0;

}  // namespace

void GameModel::ChooseZombieForPlot(int plot, int zombieType, int zombieIndex) {
    if (plot < 0 || plot >= kPlotCount) return;
    const bool firstPurchase = Plots().GetZombiePlotState(plot) != ZombiePlotState::Active;
    // A killed plot starts over for its price; a shortfall leaves nothing.
    if (!firstPurchase) SubViruses(Plots().GetPlotStartOverPrice(plot));
    listener_->OnZombiePlaced(plot, zombieType, zombieIndex);

    // The tutorial's step as it was before the plot's features moved it on.
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    OpenPlotFeatures(plot, firstPurchase, step);
    if (state_.progress.ZombiePlotsUnlocked <= plot) UnlockPlot(plot);
    if (step == TutorialStep::SpawnFirstZombie || step == TutorialStep::SpawnOnSecondPlot) AdvanceTutorial();

    // A plot bought again after a sacrifice never takes back steps already reached.
    AchievementGroup& plots = state_.achievements[ACHIEVEMENT_PLOTS];
    if (firstPurchase && plots.GetProgressCounter() < static_cast<std::uint64_t>(plot) + 1) plots.SetProgress(plot + 1);
    OnAchievementChanged();
}

// The fourth plot opens the cocktail bar, the fifth the babes, the sixth the sacrifice and the pets; each flags
// its page of the menu as news the first time.
void GameModel::OpenPlotFeatures(int plot, bool firstPurchase, TutorialStep step) {
    Session& session = state_.session;
    if (plot == kCocktailPlot) {
        BrainCocktails& cocktails = state_.cocktails;
        const bool animalsLeft =
            !economy::IsAllNonRegularZombiesUnlocked(state_.collection, economy::kZombieTypeAnimal);
        if (cocktails.BrainCocktailState == 0 && animalsLeft) cocktails.BrainCocktailState = 1;
        if (!IsZombieLabUnlocked()) session.MenuNews[MENU_NEWS_ZOMBIE_LAB] = true;
    } else if (plot == kBabesPlot) {
        if (firstPurchase && step == TutorialStep::Done) state_.rating.HavingFunOfferPending = true;
        if (!IsBabesUnlocked()) session.MenuNews[MENU_NEWS_BABES] = true;
    } else if (plot == economy::kSacrificePlot) {
        listener_->OnSacrificeAvailable();
        Rating& rating = state_.rating;
        if (rating.RateGameOfferTime == 0.0) {
            rating.RateGameLaunchCounter = 0;
            rating.RateGameOfferTime = engine::Now() + kRateOfferWait;
        }
        if (state_.timers.LastSacrificeTime == 0.0) state_.timers.LastSacrificeTime = engine::Now();
        if (step == TutorialStep::UnlockSixthPlot) AdvanceTutorial();
        if (!IsPetsUnlocked()) session.MenuNews[MENU_NEWS_PETS] = true;
    }
}

// A plot bought for the first time: plots 3 to 6 announce their feature, the third brings the first time-skip
// offer, and the social and analytics services hear of it.
void GameModel::UnlockPlot(int plot) {
    Session& session = state_.session;
    state_.progress.ZombiePlotsUnlocked = plot + 1;
    listener_->OnPlotUnlocked(plot);
    if (plot >= kFirstAnnouncingPlot && plot <= kLastAnnouncingPlot) {
        session.PendingFeatureUnlocked = plot - kFirstAnnouncingPlot;
        session.FeatureUnlockedDelay = kAnnouncementDelay;
    }
    Timers& timers = state_.timers;
    if (plot == kFirstAnnouncingPlot && timers.NextTimeSkipWithVideoAdTime == 0.0 &&
        timers.TimeSkipWithVideoAdStartTime == 0.0)
        SetNextTimeSkipWithVideoAdTime(true);
    const std::string number = std::to_string(plot + 1);
    game_events::SendAppEvent("Plot #" + number + " unlocked");
    game_events::LogEvent("plot_unlocked", {{"item_name", "plot_" + number}});
}

bool GameModel::IsZombieLabUnlocked() const {
    return state_.progress.ZombiePlotsUnlocked >= economy::kZombieLabFromPlots;
}
bool GameModel::IsBabesUnlocked() const { return state_.progress.ZombiePlotsUnlocked >= economy::kBabesFromPlots; }
bool GameModel::IsPetsUnlocked() const { return state_.progress.ZombiePlotsUnlocked >= economy::kPetsFromPlots; }

void GameModel::SetNextTimeSkipWithVideoAdTime(bool soon) {
    state_.timers.NextTimeSkipWithVideoAdTime =
        engine::Now() + (soon ? economy::kFirstTimeSkipOfferDelay : economy::kTimeSkipOfferInterval);
}
