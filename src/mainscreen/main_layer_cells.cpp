// The cells extractor on the farm: the machine, the stand and the pet set up, and the machine shown through its
// steps with its sounds and the cells that fly to the HUD. A day of extraction and its rank-ups are the model's.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "farm/zombie_figures.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"
#include "model/economy/side_features.h"
#include "online/ads/ad_manager.h"

namespace {

// Drawing order among the layer's children: the pet at 61 is over the machine at 48, which is over
// the popcorn stand at 40.
constexpr int kExtractorZ = 48;
// In design units, multiplied by S() before use, like the stand's offset below.
constexpr float kExtractorBelowCentre = 408.0f;
constexpr int kPopcornStandZ = 40;
constexpr int kPetZ = 61;
// The stand stands right of the farm's centre.
constexpr engine::Vec2 kPopcornStandFromCentre{840.0f, -310.0f};
// Seconds between two launches, so about ten collectors a second at most.
constexpr float kCellCollectorEvery = 0.1f;

// The extractor's steps as the state keeps them.
constexpr int kIdle = static_cast<int>(ExtractionState::Idle);
constexpr int kExtracting = static_cast<int>(ExtractionState::Extracting);
constexpr int kDone = static_cast<int>(ExtractionState::Done);
constexpr int kRankingUp = static_cast<int>(ExtractionState::RankingUp);

}  // namespace

// --- The machine's and the stand's view of the game -------------------------------------------------------------

const CellsExtraction& MainLayerExtractorHooks::GetExtraction() const { return main_.State().cells; }
// The machine asks the layer for the same sum that HandleCellsExtractorAction gives the model, so
// the amount shown and the amount extracted agree.
std::uint64_t MainLayerExtractorHooks::GetUnextractedInfectiousCells() const {
    return main_.GetUnextractedInfectiousCells();
}
int MainLayerExtractorHooks::GetZombieCountOnPlot(int plot) const { return main_.GetZombiePlotZombieCount(plot); }
// A plot that isn't there reads as 0 here, and so does its index below.
int MainLayerExtractorHooks::GetZombieTypeOnPlot(int plot) const {
    const ZombiePlot* zombiePlot = main_.GetZombiePlot(plot);
    return zombiePlot ? zombiePlot->GetZombieType() : 0;
}
int MainLayerExtractorHooks::GetZombieIndexOnPlot(int plot) const {
    const ZombiePlot* zombiePlot = main_.GetZombiePlot(plot);
    return zombiePlot ? zombiePlot->GetZombieIndex() : 0;
}
bool MainLayerExtractorHooks::CanShowVideoAd() const { return AdManager::Get()->CanShowVideoAd(); }
float MainLayerExtractorHooks::GetContentDeltaX() const { return main_.GetContentDeltaX(); }
// The button is one of the HUD's: its tag reaches the farm's menu callback, which acts and sounds the tap.
void MainLayerExtractorHooks::OnExtractorButton(engine::Node* item) { main_.MenuCallback(item); }
void MainLayerExtractorHooks::OnExtractorButtonPressed(engine::Node* item) { main_.MenuOnSelectedCallback(item); }

bool MainLayerPopcornHooks::IsServingPopcorn() const { return main_.IsServingPopcorn(); }
// Read from the state on every call, so the stand needs no countdown of its own.
double MainLayerPopcornHooks::GetPopcornRemainingTime() const {
    return main_.State().timers.PopcornStandActivatedRemainingTime;
}
void MainLayerPopcornHooks::SpawnPopcorn() { main_.SpawnPopcorn(); }

// --- Set-up --------------------------------------------------------------------------------------------------------

void MainLayer::SetupSideFeatures() {
    // A later call keeps the nodes already made; going on would add a second machine, stand and
    // pet to the layer.
    if (sideFeatures_) {
        // Again for a reset or a cloud restore: no sacrifice is under way and no cells are in flight.
        sideFeatures_->sacrifice.resultsStarted = false;
        sideFeatures_->cellCollectorsDue = 0;
        return;
    }
    // Made before the nodes because they are given the addresses of hooks that live inside it; it
    // has to last as long as they use them.
    sideFeatures_ = std::make_shared<SideFeatureParts>(*this, *this, *this);
    const engine::Size window = engine::Director::Get().GetDesignSize();
    const float s = S();
    cellsExtractor_ = engine::Node::Make<CellsExtractor>();
    cellsExtractor_->SetHooks(&sideFeatures_->extractorHooks);
    // The x is the window's right edge. With a height of 1536 and a scale of 1, the y is 768 - 408
    // = 360.
    cellsExtractor_->SetPosition(window.width, window.height / 2.0f - kExtractorBelowCentre * s);
    cellsExtractor_->SetVisible(false);
    AddChild(cellsExtractor_, kExtractorZ);
    popcornStand_ = engine::Node::Make<PopcornStand>();
    popcornStand_->Setup(&sideFeatures_->popcornHooks);
    popcornStand_->SetPosition(engine::Vec2{window.width / 2.0f, window.height / 2.0f} + kPopcornStandFromCentre * s);
    AddChild(popcornStand_, kPopcornStandZ);
    pet_ = engine::Node::Make<Pet>();
    pet_->SetHooks(&sideFeatures_->petHooks);
    pet_->SetVisible(false);
    // The pet stands on the pen's shadow.
    if (scene_.PetShadow) pet_->SetPosition(scene_.PetShadow->GetPosition());
    AddChild(pet_, kPetZ);
    // Comes last, when the pet has its hooks and place and has been hidden.
    RestorePetFromState();
}

// --- The rules -----------------------------------------------------------------------------------------------------

std::uint64_t MainLayer::GetUnextractedInfectiousCells() const {
    // Missing plots and plots with no zombies add nothing, so an empty farm gives 0.
    std::uint64_t cells = 0;
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (const ZombiePlot* zombiePlot = GetZombiePlot(plot); zombiePlot && GetZombiePlotZombieCount(plot) > 0)
            cells += zombiePlot->GetUnextractedInfectiousCells();
    return cells;
}

int MainLayer::GetCellsExtractionFinishPrice() const { return model_->GetCellsExtractionFinishPrice(); }

int MainLayer::GetCellsExtractorRankUpPrice() const { return model_->GetCellsExtractorRankUpPrice(); }

int MainLayer::GetCellsExtractorRankBonus(int rank) const { return model_->GetCellsExtractorRankBonus(rank); }

// Counts plots, not zombies: two plots with five animal zombies each pass 2 to the economy's rule,
// not 10. An animal plot whose zombies are gone doesn't count.
float MainLayer::GetCellsExtractionAnimalZombiesBonus() const {
    int animalPlots = 0;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const ZombiePlot* zombiePlot = GetZombiePlot(plot);
        if (zombiePlot && GetZombiePlotZombieCount(plot) > 0 &&
            zombiePlot->GetZombieType() == static_cast<int>(ZombieType::Animal))
            ++animalPlots;
    }
    return economy::GetCellsExtractionAnimalZombiesBonus(animalPlots);
}

// One button serves every step, and the current state picks what a tap does: start, pay to finish,
// or collect. The model is called first in each case, and the machine is then shown the state that
// results.
void MainLayer::HandleCellsExtractorAction() {
    const CellsExtraction& cells = state_.cells;
    switch (cells.CellsExtractionState) {
        case kIdle:
            // The total is taken before the loop below tells the plots to extract, so the model
            // receives what they held at the tap.
            model_->StartCellsExtraction(GetUnextractedInfectiousCells());
            ShowCellsExtractionStep();
            for (int plot = 0; plot < kPlotCount; ++plot)
                if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->ExtractCells();
            PlaySound("cellsextractor_start");
            break;
        case kExtracting:
        case kRankingUp: {
            // Remembered before the model is called, because cells refers to the live state and a
            // finished step may no longer read as ranking up.
            const bool rankUp = cells.CellsExtractionState == kRankingUp;
            // When the gold doesn't suffice, the dialog comes up and the method leaves at once,
            // with no new step shown and no sound.
            if (!model_->FinishCellsExtractionForGold()) {
                ShowNotEnoughGold(MENU_NONE, -1);
                return;
            }
            ShowCellsExtractionStep();
            if (rankUp && cellsExtractor_) cellsExtractor_->OnRankUp();
            PlaySound("cellsextractor_done");
            break;
        }
        case kDone:
            model_->CollectExtractedCells();
            ShowCellsExtractionStep();
            if (sideFeatures_) {
                // Only the flight to the HUD is queued here; the cells were already collected by
                // the model above. The count is set, not added to, so a new collection replaces
                // what was left of the last one.
                sideFeatures_->cellCollectorsDue = economy::kCellsExtractorCollectors;
                // A timer at zero lets the first collector leave on the next update instead of
                // after a tenth of a second.
                sideFeatures_->cellCollectorTimer = 0.0f;
            }
            break;
        default:
            break;
    }
}

// Passes on whatever the state holds now, so it belongs after the model's change, not before.
// Without a machine it does nothing.
void MainLayer::ShowCellsExtractionStep() {
    if (cellsExtractor_) cellsExtractor_->OnCellsExtractionStateChanged(state_.cells.CellsExtractionState);
}

// The model returns false while there is nothing new to show, so the sound and the step change
// come only with a finish. The rank-up is noted beforehand, as in the paid finish.
void MainLayer::UpdateCellsExtraction(double seconds) {
    const bool rankUp = state_.cells.CellsExtractionState == kRankingUp;
    if (!model_->UpdateCellsExtraction(seconds)) return;
    if (rankUp && cellsExtractor_) cellsExtractor_->OnRankUp();
    ShowCellsExtractionStep();
    PlaySound("cellsextractor_done");
}

void MainLayer::RankUpCellsExtractor() {
    model_->RankUpCellsExtractor();
    ShowCellsExtractionStep();
    PlaySound("cellsextractor_start");
}

void MainLayer::UpdateCellCollectors(float dt) {
    // The count reaching zero ends the flight; the timer then stands still until the next
    // collection.
    if (!sideFeatures_ || sideFeatures_->cellCollectorsDue <= 0 || !cellsExtractor_) return;
    sideFeatures_->cellCollectorTimer -= dt;
    if (sideFeatures_->cellCollectorTimer > 0.0f) return;
    // Set afresh rather than added to, so one update launches one collector at most: a frame of
    // 0.35 seconds sends one, not three.
    sideFeatures_->cellCollectorTimer = kCellCollectorEvery;
    --sideFeatures_->cellCollectorsDue;
    // The collect position is an offset from the machine's own position.
    const engine::Vec2 from = cellsExtractor_->GetPosition() + cellsExtractor_->GetCellsCollectPosition();
    // Without the HUD's icon the collector's target is its own starting point.
    SpawnCellCollector(from, hud_.HUDCellsIcon ? hud_.HUDCellsIcon->GetPosition() : from);
}
