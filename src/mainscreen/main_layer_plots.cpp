// The nine plots on the main screen: their places and set-up, what they report back (collects, spawns,
// milestones), the flying icons that carry a collect to the HUD, and the spawn buttons of the spawn mode.
#include <algorithm>

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/hud_collector.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "minigames/memory/epic_memory_game_layer.h"
#include "model/economy/plots.h"
#include "model/economy/spawning.h"
#include "model/state/archive.h"
#include "toolkit/my_menu_item.h"

namespace {

// The tutorial's hand points just right of the first plot.
constexpr float kTutorialHandRightOfPlot = 40.0f;
// The third plot goes on sale only once the tutorial has come to the popcorn.
constexpr int kThirdPlot = 2;
// Without a HUD counter, icons fly here (from the top left corner).
constexpr engine::Vec2 kFallbackTargetInset{120.0f, 60.0f};
// The collect bonus explains itself in a bubble three times, from the tutorial's second plot on, every fifth bonus.
constexpr int kCollectBonusBubbleShowings = 3;
// Counted from the last bubble: shown at the first bonus, the bubble returns at the sixth and the
// eleventh if nothing holds it back.
constexpr int kCollectBonusesBetweenBubbles = 5;
constexpr float kCollectBonusBubbleAbovePlot = 150.0f;
constexpr int kZCollectBonusBubble = 76;
constexpr float kLevelUpMessageSeconds = 5.0f;
constexpr float kLevelUpGoldBelowMessage = 60.0f;

// The three amounts are kept as text in the economy table and parsed into big numbers here; the
// cycle time is a plain number and is copied.
ZombiePlot::Prices SetupPrices(int plot) {
    const economy::PlotSetup& setup = economy::GetPlotSetup(plot);
    ZombiePlot::Prices prices;
    prices.purchasePrice = engine::BigNumber::FromString(setup.purchasePrice);
    prices.spawnPrice = engine::BigNumber::FromString(setup.baseSpawnPrice);
    prices.virusesPerZombie = engine::BigNumber::FromString(setup.baseVirusesPerZombie);
    prices.cycleTime = setup.baseCycleTime;
    return prices;
}

}  // namespace

// --- The plots and their places -----------------------------------------------------------------------------

void MainLayer::SetupZombiePlots() {
    // A plot object is made once and kept; a repeated call sets the same objects up again, so
    // pointers to them stay valid.
    for (int plot = 0; plot < kPlotCount; ++plot) {
        std::shared_ptr<ZombiePlot>& zombiePlot = zombiePlots_[plot];
        if (!zombiePlot) zombiePlot = engine::Node::Make<ZombiePlot>();
        zombiePlot->Setup(this, plot, SetupPrices(plot), economy::GetPlotSetup(plot).priceGrowthPercent);
    }
    // UpdateZombiePlotForSale starts at index 1, so the first plot has to be opened here.
    zombiePlots_[0]->Unlock();
}

void MainLayer::SaveZombiePlots(SaveStore& store) {
    for (const auto& plot : zombiePlots_) {
        if (plot) plot->SaveState(store);
    }
}

void MainLayer::LoadZombiePlots(SaveStore& store) {
    for (const auto& plot : zombiePlots_) {
        if (!plot) continue;
        plot->LoadState(store);
        // Runs straight after the plot's own load, while the plots with higher indexes are not
        // loaded yet. It must not depend on their state.
        plot->OnLoadDone();
    }
    // The first plot is always at least for sale.
    if (zombiePlots_[0] && zombiePlots_[0]->GetState() == ZombiePlotState::Locked) zombiePlots_[0]->Unlock();
}

void MainLayer::OnZombiePlotsGameModeChanged(GameMode mode, GameMode previous) {
    for (const auto& plot : zombiePlots_) {
        if (plot) plot->OnGameModeChanged(static_cast<int>(mode), static_cast<int>(previous));
    }
}

// An index outside 0 to 8 gives null, as does a plot not made yet. The layer keeps ownership of
// the plot returned.
ZombiePlot* MainLayer::GetZombiePlot(int plot) const {
    return plot < 0 || plot >= kPlotCount ? nullptr : zombiePlots_[plot].get();
}

engine::Vec2 MainLayer::GetZombiePlotPosition(int plot) const { return GetLayout().ZombiePlotPosition(plot); }

int MainLayer::GetZombiePlotZOrder(int plot) const { return economy::GetZombiePlotZOrder(plot); }

// Bought means active; a plot that is merely unlocked for sale does not count.
bool MainLayer::IsZombiePlotBought(int plot) const { return GetZombiePlotState(plot) == ZombiePlotState::Active; }

ZombiePlotState MainLayer::GetZombiePlotState(int plot) const {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    return zombiePlot ? zombiePlot->GetState() : ZombiePlotState::Locked;
}

const engine::BigNumber& MainLayer::GetPlotStartOverPrice(int plot) const {
    // The result is a reference, so the answer for a missing plot needs an object that outlives
    // the call.
    static const engine::BigNumber kNone;
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    return zombiePlot ? zombiePlot->GetStartOverPrice() : kNone;
}

// Counts plots, not zombies: two plots with 30 zombies each of the type give 2.
int MainLayer::GetZombieTypeSpawnedOnPlotCount(int type) const {
    int plots = 0;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const ZombiePlot* zombiePlot = GetZombiePlot(plot);
        // The pointer needs no check of its own: a missing plot reads as Locked, so
        // IsZombiePlotBought has already ruled it out.
        if (IsZombiePlotBought(plot) && zombiePlot->GetNumberOfZombies() > 0 && zombiePlot->GetZombieType() == type)
            ++plots;
    }
    return plots;
}

// Type and index must both match on one active plot that still has zombies; a plot whose zombies
// are gone does not count.
bool MainLayer::IsZombieAlreadySpawned(int type, int index) const {
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const ZombiePlot* zombiePlot = GetZombiePlot(plot);
        if (IsZombiePlotBought(plot) && zombiePlot->GetNumberOfZombies() > 0 && zombiePlot->GetZombieType() == type &&
            zombiePlot->GetZombieIndex() == index)
            return true;
    }
    return false;
}

bool MainLayer::IsAllZombiePlotsUnlocked() const {
    return economy::IsAllZombiePlotsUnlocked(state_.progress.ZombiePlotsUnlocked);
}

int MainLayer::GetZombiePlotZombieCount(int plot) const {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    return zombiePlot ? zombiePlot->GetNumberOfZombies() : 0;
}

engine::BigNumber MainLayer::GetZombiePlotProductionPerSec(int plot) const {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    return zombiePlot ? zombiePlot->GetVirusProductionPerSec() : engine::BigNumber();
}

// Only the automated plots count: the rate reads "0/s" until the first automate upgrade is bought.
engine::BigNumber MainLayer::GetShownVirusesPerSec() const { return GetVirusProductionPerTime(1, false); }

bool MainLayer::HasZombies() const { return GetZombiesCountOnPlots() > 0; }

bool MainLayer::HasPlotZombies(int plot) const {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    return zombiePlot && zombiePlot->GetNumberOfZombies() > 0;
}

int MainLayer::GetZombiesCountOnPlots() const {
    int zombies = 0;
    for (const auto& plot : zombiePlots_) {
        if (plot) zombies += plot->GetNumberOfZombies();
    }
    return zombies;
}

bool MainLayer::IsSomeZombiePlotRIP() const {
    // An active plot without zombies is what counts as RIP; plots not yet bought are empty too,
    // but are left out.
    return std::any_of(zombiePlots_.begin(), zombiePlots_.end(),
                       [](const auto& plot) { return plot && plot->IsActive() && plot->GetNumberOfZombies() == 0; });
}

// Only the first plot not yet bought is looked at, so plots go on sale strictly one after another.
// With the plots at index 1 and 2 active, index 3 is locked or unlocked by its price and the rest
// are not touched.
void MainLayer::UpdateZombiePlotForSale() {
    const engine::BigNumber& viruses = state_.wallet.Viruses;
    for (int index = 1; index < kPlotCount; ++index) {
        ZombiePlot* plot = GetZombiePlot(index);
        if (!plot || plot->IsActive()) continue;
        // A plot already on sale is locked again when the viruses fall below its price; viruses
        // equal to the price are enough.
        if (viruses < plot->GetPurchasePrice()) {
            plot->Lock();
        } else if (index != kThirdPlot || state_.tutorial.CurrentTutorialStep >= TutorialStep::ServePopcorn) {
            // When the third plot is affordable too early in the tutorial, neither branch runs and
            // it keeps its state.
            plot->Unlock();
            // The tutorial step waits for the second plot to become affordable, so it is set up at
            // this moment.
            if (index == 1 && state_.tutorial.CurrentTutorialStep == TutorialStep::UnlockSecondPlot) {
                SetupTutorialStep(true, true);
            }
        }
        // Reached for the first unbought plot whatever was decided about it; without it, later
        // plots could open out of turn.
        return;
    }
}

// --- What the plots report ----------------------------------------------------------------------------------

void MainLayer::OnCollectViruses(int plot) {
    const ZombiePlot* zombiePlot = GetZombiePlot(plot);
    if (!zombiePlot) return;
    const engine::Vec2 from = GetZombiePlotPosition(plot) - engine::Vec2{0.0f, hud::kCollectFromBelowPlot * S()};
    SpawnVirusCollector(from, GetCollectorTarget(hud_.HUDVirusIcon), false);
    // A dancing plot's share goes to the dancer, and an icon shows it going.
    if (zombiePlot->IsDancing() && bellyDancer_) SpawnVirusCollector(from, bellyDancer_->GetPosition(), true);
    // The hand put up by OnStackChanged has done its work once the player collects.
    if (state_.tutorial.CurrentTutorialStep == TutorialStep::CollectTenViruses) HideTutorialHand();
}

void MainLayer::OnVirusCollectBonus(int plot, const engine::BigNumber& bonus) {
    // The lifetime total takes every bonus, so it is raised before the returns below, which
    // concern only the bubble.
    state_.wallet.LifetimeVirusCollectBonus += bonus;
    Tutorial& tutorial = state_.tutorial;
    if (tutorial.VirusCollectBonusInfoDoneCount >= kCollectBonusBubbleShowings) return;
    // The first bubble needs no count. After it the counter rises with each bonus, and the first
    // four return here. If a later check holds the bubble back, the counter stays at five or more,
    // so the next bonus tries again at once.
    if (tutorial.VirusCollectBonusInfoDoneCount >= 1 &&
        ++tutorial.VirusCollectBonusInfoNextCounter < kCollectBonusesBetweenBubbles) {
        return;
    }
    // The player is reading another hint, or the tutorial has not yet come this far.
    if (messageBubble_ && messageBubble_->IsVisible()) return;
    if (tutorial.CurrentTutorialStep < TutorialStep::UnlockSecondPlot) return;
    ShowVirusCollectBonusBubble(plot);
    // Counter and showings change only once the bubble is really shown; a bubble held back does
    // not use up one of the three.
    tutorial.VirusCollectBonusInfoNextCounter = 0;
    ++tutorial.VirusCollectBonusInfoDoneCount;
}

void MainLayer::ShowVirusCollectBonusBubble(int plot) {
    // The sprite is made at the first showing and reused for the later ones.
    if (!virusCollectBonusBubble_) {
        auto bubble = engine::Sprite::Create("viruscollectbonus_bubble.png");
        // The bottom edge sits on the given position, and the point at 54 percent of the width, a
        // little right of the middle, is over the plot.
        bubble->SetAnchorPoint({0.54f, 0.0f});
        virusCollectBonusBubble_ = Add(std::move(bubble), kZCollectBonusBubble);
    }
    engine::Sprite* bubble = virusCollectBonusBubble_;
    bubble->SetVisible(true);
    bubble->SetPosition(GetZombiePlotPosition(plot) + engine::Vec2{0.0f, kCollectBonusBubbleAbovePlot * S()});
    // The last showing may have been cut short or have ended transparent, so actions, scale and
    // opacity all start afresh.
    bubble->StopAllActions();
    bubble->SetScale(0.0f);
    bubble->SetOpacity(255);
    // Grows for 0.3 seconds, stays for 4 and fades for 0.2, so it is gone after 4.5 seconds.
    bubble->Run(engine::Sequence(engine::EaseBackOut(engine::ScaleTo(0.3f, 1.0f)), engine::DelayTime(4.0f),
                                 engine::FadeOut(0.2f), engine::Hide()));
}

// Whichever plot's stack changed, the hand points at the first plot, and only during the tutorial
// step of the first collect.
void MainLayer::OnStackChanged(int plot) {
    if (state_.tutorial.CurrentTutorialStep != TutorialStep::CollectTenViruses) return;
    const engine::Vec2 first = GetZombiePlotPosition(0);
    ShowTutorialHand(first + engine::Vec2{kTutorialHandRightOfPlot * S(), 0.0f}, false);
}

void MainLayer::OnCollectWarPoints(int points) {
    // The achievement counts unsigned, so a negative amount is cut to 0 rather than wrapping to a
    // huge one.
    model_->IncrementAchievement(ACHIEVEMENT_WAR_POINTS, static_cast<std::uint64_t>(std::max(points, 0)));
}

void MainLayer::OnSpawnWarPointsCollector(engine::Vec2 from) {
    SpawnWarPointsCollector(from, GetCollectorTarget(hud_.HUDWarPointsLabel));
}

engine::Vec2 MainLayer::GetCollectorTarget(const engine::Node* node) const {
    if (node) return node->GetPosition();
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    // Heights are measured from the bottom, hence the subtraction: on a screen 768 high the icons
    // fly to (120, 708).
    return {kFallbackTargetInset.x, screen.height - kFallbackTargetInset.y};
}

// The icon jumps to the first scale and swings to the second within half a second. It stays at the
// second, so callers pass the scale it normally rests at: 1.0 for the virus icon, 0.5 for the war
// points label. Stopping the old actions keeps two quick arrivals from pulling at the scale
// together.
void MainLayer::PopHUDIcon(engine::Node* icon, float from, float to) {
    if (!icon) return;
    icon->StopAllActions();
    icon->SetScale(from);
    icon->Run(engine::EaseElasticOut(engine::ScaleTo(0.5f, to), 0.3f));
}

// Runs when a flying icon arrives, and the icon's type decides what happens. For viruses, cells
// and war points it is only a pop or a sound; stars and epic coins are handed on here, so their
// icons must arrive for them to count.
void MainLayer::OnHUDCollectorDone(HUDCollector* collector) {
    if (!collector) return;
    if (auto* virus = dynamic_cast<VirusCollector*>(collector)) {
        // The viruses were credited at the collect; the icon only shows where they went.
        if (!virus->IsToDancer()) PopHUDIcon(hud_.HUDVirusIcon, 1.2f, 1.0f);
    } else if (auto* star = dynamic_cast<StarCollector*>(collector)) {
        // The number comes from the icon, so one star icon can stand for several stars.
        OnStarsCollected(star->GetCount());
    } else if (dynamic_cast<CellCollector*>(collector)) {
        PopHUDIcon(hud_.HUDCellsIcon, 1.2f, 1.0f);
        PlaySound("collect_cell");
    } else if (dynamic_cast<HeadCollector*>(collector)) {
        OnHeadCollectorDone();
    } else if (auto* coins = dynamic_cast<EpicCoinCollector*>(collector)) {
        // The coins are added wherever the icon flew; the memory game is told as well only when
        // the icon is its direct child.
        AddEpicCoins(coins->GetAmount());
        if (auto* game = dynamic_cast<EpicMemoryGameLayer*>(coins->GetParent()))
            game->OnEpicCoinCollected(coins->GetAmount());
    } else if (dynamic_cast<WarPointsCollector*>(collector)) {
        PopHUDIcon(hud_.HUDWarPointsLabel, 0.7f, 0.5f);
        PlaySound("collect_war_points");
    }
}

void MainLayer::OnStarsCollected(int stars) {
    // The model adds the stars and answers whether they completed a level; the message, gold icon
    // and level sound follow only then, while the level display and star sound follow every time.
    if (model_->CollectStars(stars)) {
        ShowMessage("LEVEL UP!", "Excellent! Your reward is paid out!", "", kLevelUpMessageSeconds);
        // The gold icon starts just below the message, or below the first plot when there is no
        // message panel.
        const engine::Vec2 panel = hud_.HUDMessage ? hud_.HUDMessage->GetPosition() : GetZombiePlotPosition(0);
        SpawnItemCollect(this, panel - engine::Vec2{0.0f, kLevelUpGoldBelowMessage * S()}, "+1", "icon_gold.png");
        PlaySound("levelup");
    }
    UpdateHUDPlayerLevel(false);
    PlaySound("collect_star");
}

void MainLayer::OnDoubleOfflineViruses() {
    for (const auto& plot : zombiePlots_) {
        // The extra viruses go onto each plot's own stack, not straight into the wallet.
        if (plot) plot->AddOfflineVirusesToStack();
    }
}

void MainLayer::OnMilestoneProductionSpeedChange() { UpdateMessageStatus("-50% virus production time"); }

void MainLayer::OnMilestoneProductionChange(int factor) {
    UpdateMessageStatus("virus production X" + std::to_string(factor));
}

void MainLayer::OnZombieSpawned(int plot) { UpdateHUDVirusesPerSec(true); }

void MainLayer::OnZombieCountChanged() { model_->OnZombieCountChanged(); }

// --- The spawn buttons --------------------------------------------------------------------------------------

void MainLayer::UpdateSpawnPriceInfo(int plot) {
    const bool single = state_.session.SpawnMultiplierIndex == SpawnMultiplier::One;
    for (int index = 0; index < kPlotCount; ++index) {
        if (plot != -1 && index != plot) continue;
        ZombiePlot* zombiePlot = GetZombiePlot(index);
        MyMenuItem* button = hud_.LevelUpButtons[index];
        if (!zombiePlot || !button || !zombiePlot->IsActive() || zombiePlot->GetNumberOfZombies() <= 0) continue;
        engine::BigNumber price;
        if (single) {
            price = zombiePlot->GetSpawnPrice();
        } else {
            // The price of several zombies is read within a simulation, which must be closed
            // again. No path leaves the loop body between here and EndSpawnSimulation.
            zombiePlot->BeginSpawnSimulation();
            price = zombiePlot->GetSpawnPriceMultiSpawn();
        }
        button->SetLabelText(FormatBigNumberTextShortWithPostfix(price, false, true));
        SetEnabledLevelUpMenuItem(index, state_.wallet.Viruses >= price);
        if (!single) zombiePlot->EndSpawnSimulation();
    }
}

// Spawns as many zombies on the plot as the chosen multiplier asks for. A single spawn goes
// straight to the loop; a larger choice must first be affordable as a whole. The loop then checks
// each zombie, and the plot is told once how many came.
void MainLayer::OnSpawnEvent(int plot) {
    ZombiePlot* zombiePlot = GetZombiePlot(plot);
    if (!zombiePlot) return;
    const SpawnMultiplier choice = state_.session.SpawnMultiplierIndex;
    // Any choice other than ten, fifty or max is treated as a single spawn.
    const bool single =
        choice != SpawnMultiplier::Ten && choice != SpawnMultiplier::Fifty && choice != SpawnMultiplier::Max;
    int count = 1;
    if (single) {
        zombiePlot->BeginSpawn(false);
    } else {
        UpdateSpawnPriceInfo(plot);
        // The total is taken inside a simulation: an x10 or x50 out of reach buys nothing.
        zombiePlot->BeginSpawnSimulation();
        const engine::BigNumber total = zombiePlot->GetSpawnPriceMultiSpawn();
        // Closed before the wallet is compared, so the refusal below and the real spawning both
        // start outside the simulation.
        zombiePlot->EndSpawnSimulation();
        // With 900 viruses and a total of 1000, no zombie is spawned at all, even if the first few
        // would be affordable; the touch ends and the button is greyed.
        if (state_.wallet.Viruses < total) {
            zombiePlot->OnSpawnTouchEnded();
            SetEnabledLevelUpMenuItem(plot, false);
            return;
        }
        // An upper limit: the loop can stop earlier.
        count = economy::GetSpawnCount(static_cast<int>(choice));
        zombiePlot->BeginSpawn(true);
    }
    int spawned = 0;
    while (spawned < count) {
        // Price and wallet are read again before each zombie, as a spawn can change them. The
        // first one out of reach ends the touch and the loop, and those already spawned stay.
        if (state_.wallet.Viruses < zombiePlot->GetSpawnPrice()) {
            zombiePlot->OnSpawnTouchEnded();
            SetEnabledLevelUpMenuItem(plot, false);
            break;
        }
        zombiePlot->Spawn();
        // One point for each zombie, so a full batch of ten scores 10.
        AddScore(1, false);
        ++spawned;
    }
    // If even the first zombie was out of reach, the plot hears neither of these calls, only the
    // end of the touch.
    if (spawned > 0) {
        zombiePlot->OnSpawned(spawned);
        zombiePlot->OnSpawnEnd();
    }
    if (single) {
        // The plot number is a valid index here, since GetZombiePlot returned a plot for it.
        if (MyMenuItem* button = hud_.LevelUpButtons[plot]) {
            button->SetLabelText(FormatBigNumberTextShortWithPostfix(zombiePlot->GetSpawnPrice(), false, true));
        }
    } else {
        // All buttons are refreshed, because every plot's price is compared with the same wallet.
        UpdateSpawnPriceInfo(-1);
    }
}
