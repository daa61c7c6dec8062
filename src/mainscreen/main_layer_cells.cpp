// The cells extractor: a day of extraction, finished early for gold or shortened by videos, and its rank-ups.
#include <algorithm>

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

constexpr int kExtractorZ = 48;
constexpr float kExtractorBelowCentre = 408.0f;
constexpr int kPopcornStandZ = 40;
constexpr int kPetZ = 61;
// The stand stands right of the farm's centre.
constexpr engine::Vec2 kPopcornStandFromCentre{840.0f, -310.0f};
constexpr int kRankUpScore = 100;
constexpr float kCellCollectorEvery = 0.1f;

enum ExtractionStep { kIdle = 0, kExtracting = 1, kDone = 2, kRankingUp = 3 };

}  // namespace

// --- The machine's and the stand's view of the game -------------------------------------------------------------

const CellsExtraction& MainLayerExtractorHooks::GetExtraction() const { return main_.State().cells; }
std::uint64_t MainLayerExtractorHooks::GetUnextractedInfectiousCells() const {
    return main_.GetUnextractedInfectiousCells();
}
int MainLayerExtractorHooks::GetZombieCountOnPlot(int plot) const { return main_.GetZombiePlotZombieCount(plot); }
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
double MainLayerPopcornHooks::GetPopcornRemainingTime() const {
    return main_.State().timers.PopcornStandActivatedRemainingTime;
}
void MainLayerPopcornHooks::SpawnPopcorn() { main_.SpawnPopcorn(); }

// --- Set-up --------------------------------------------------------------------------------------------------------

void MainLayer::SetupSideFeatures() {
    if (sideFeatures_) {
        // Again for a reset or a cloud restore: no sacrifice is under way and no cells are in flight.
        sideFeatures_->sacrifice.resultsStarted = false;
        sideFeatures_->cellCollectorsDue = 0;
        return;
    }
    sideFeatures_ = std::make_shared<SideFeatureParts>(*this, *this, *this);
    const engine::Size window = engine::Director::Get().GetDesignSize();
    const float s = Manager().GetScaleUnitFactor();
    cellsExtractor_ = engine::Node::Make<CellsExtractor>();
    cellsExtractor_->SetHooks(&sideFeatures_->extractorHooks);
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
    RestorePetFromState();
}

// --- The rules -----------------------------------------------------------------------------------------------------

std::uint64_t MainLayer::GetUnextractedInfectiousCells() const {
    std::uint64_t cells = 0;
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (const ZombiePlot* zombiePlot = GetZombiePlot(plot); zombiePlot && GetZombiePlotZombieCount(plot) > 0)
            cells += zombiePlot->GetUnextractedInfectiousCells();
    return cells;
}

int MainLayer::GetCellsExtractionFinishPrice() const {
    return economy::GetCellsExtractionFinishPrice(state_.cells.CellsExtractionRemainingTime);
}

int MainLayer::GetCellsExtractorRankUpPrice() const {
    return economy::GetCellsExtractorRankUpPrice(state_.cells.CellsExtractorRank);
}

int MainLayer::GetCellsExtractorRankBonus(int rank) const {
    return economy::GetCellsExtractorRankBonus(rank < 0 ? state_.cells.CellsExtractorRank : rank);
}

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

void MainLayer::HandleCellsExtractorAction() {
    CellsExtraction& cells = state_.cells;
    auto changed = [this](int state) {
        if (cellsExtractor_) cellsExtractor_->OnCellsExtractionStateChanged(state);
    };
    switch (cells.CellsExtractionState) {
        case kIdle:
            cells.CellsExtractionState = kExtracting;
            cells.CellsExtractionRemainingTime = economy::kCellsExtractionTime;
            cells.CellsExtractionCells = GetUnextractedInfectiousCells();
            cells.CellsExtractionPetBonus = 0.0f;
            changed(kExtracting);
            for (int plot = 0; plot < kPlotCount; ++plot)
                if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->ExtractCells();
            PlaySound("cellsextractor_start");
            break;
        case kExtracting:
        case kRankingUp: {
            const int price = GetCellsExtractionFinishPrice();
            if (state_.wallet.Gold < price) {
                ShowNotEnoughGold(MENU_NONE, -1);
                return;
            }
            const bool rankUp = cells.CellsExtractionState == kRankingUp;
            model_->SubGold(price, rankUp ? "cellextractor_rankup_finish" : "cellextraction_finish");
            cells.CellsExtractionRemainingTime = 0.0;
            if (rankUp) {
                cells.CellsExtractorRank = std::min(cells.CellsExtractorRank + 1, kTopCellsExtractorRank);
                cells.CellsExtractionState = kIdle;
                changed(kIdle);
                if (cellsExtractor_) cellsExtractor_->OnRankUp();
                AddScore(kRankUpScore, false);
            } else {
                cells.CellsExtractionState = kDone;
                changed(kDone);
            }
            PlaySound("cellsextractor_done");
            break;
        }
        case kDone:
            model_->AddInfectiousCells(cells.CellsExtractionCells);
            cells.CellsExtractionCells = 0;
            cells.CellsExtractionState = kIdle;
            changed(kIdle);
            if (sideFeatures_) {
                sideFeatures_->cellCollectorsDue = economy::kCellsExtractorCollectors;
                sideFeatures_->cellCollectorTimer = 0.0f;
            }
            break;
        default:
            break;
    }
}

void MainLayer::UpdateCellsExtraction(double seconds) {
    CellsExtraction& cells = state_.cells;
    if (cells.CellsExtractionState != kExtracting && cells.CellsExtractionState != kRankingUp) return;
    cells.CellsExtractionRemainingTime -= seconds;
    if (cells.CellsExtractionRemainingTime > 0.0) return;
    if (cells.CellsExtractionState == kRankingUp) {
        cells.CellsExtractionState = kIdle;
        cells.CellsExtractorRank = std::min(cells.CellsExtractorRank + 1, kTopCellsExtractorRank);
        if (cellsExtractor_) cellsExtractor_->OnRankUp();
        AddScore(kRankUpScore, false);
    } else {
        cells.CellsExtractionState = kDone;
    }
    cells.CellsExtractionRemainingTime = 0.0;
    if (cellsExtractor_) cellsExtractor_->OnCellsExtractionStateChanged(cells.CellsExtractionState);
    PlaySound("cellsextractor_done");
}

void MainLayer::RankUpCellsExtractor() {
    CellsExtraction& cells = state_.cells;
    model_->SubGold(GetCellsExtractorRankUpPrice(), "cellextractor_rankup");
    cells.CellsExtractionState = kRankingUp;
    cells.CellsExtractionRemainingTime = economy::kCellsExtractionTime;
    if (cellsExtractor_) cellsExtractor_->OnCellsExtractionStateChanged(kRankingUp);
    PlaySound("cellsextractor_start");
}

void MainLayer::UpdateCellCollectors(float dt) {
    if (!sideFeatures_ || sideFeatures_->cellCollectorsDue <= 0 || !cellsExtractor_) return;
    sideFeatures_->cellCollectorTimer -= dt;
    if (sideFeatures_->cellCollectorTimer > 0.0f) return;
    sideFeatures_->cellCollectorTimer = kCellCollectorEvery;
    --sideFeatures_->cellCollectorsDue;
    const engine::Vec2 from = cellsExtractor_->GetPosition() + cellsExtractor_->GetCellsCollectPosition();
    SpawnCellCollector(from, hud_.HUDCellsIcon ? hud_.HUDCellsIcon->GetPosition() : from);
}
