// The cells extractor's rules: a day of extraction of the cells the plots hold, finished early for gold, the cells
// collected, and the machine's rank-ups. The machine, its cells in flight and its sounds are the farm's.
#include <algorithm>

#include "model/economy/side_features.h"
#include "model/game_model.h"

namespace {

// Runs one countdown for two jobs, extracting cells and ranking up the machine, told apart by the
// saved state. Starting either sets the state and the full time; updates or a gold payment then
// bring it to its end. A finished extraction waits as Done until its cells are collected, while a
// finished rank-up goes straight back to Idle.
constexpr int kRankUpScore = 100;

constexpr int Step(ExtractionState state) { return static_cast<int>(state); }

}  // namespace

int GameModel::GetCellsExtractionFinishPrice() const {
    return economy::GetCellsExtractionFinishPrice(state_.cells.CellsExtractionRemainingTime);
}

int GameModel::GetCellsExtractorRankUpPrice() const {
    return economy::GetCellsExtractorRankUpPrice(state_.cells.CellsExtractorRank);
}

// A negative rank asks for the machine's current one: at rank 2, -1 gives the bonus of rank 2,
// while 0 still means rank 0.
int GameModel::GetCellsExtractorRankBonus(int rank) const {
    return economy::GetCellsExtractorRankBonus(rank < 0 ? state_.cells.CellsExtractorRank : rank);
}

void GameModel::StartCellsExtraction(std::uint64_t cells) {
    CellsExtraction& extraction = state_.cells;
    extraction.CellsExtractionState = Step(ExtractionState::Extracting);
    extraction.CellsExtractionRemainingTime = economy::kCellsExtractionTime;
    extraction.CellsExtractionCells = cells;
    extraction.CellsExtractionPetBonus = 0.0f;
}

bool GameModel::FinishCellsExtractionForGold() {
    CellsExtraction& cells = state_.cells;
    // Price and state are both read before EndCellsExtraction, which zeroes the time the price
    // comes from and replaces the state.
    const int price = GetCellsExtractionFinishPrice();
    if (state_.wallet.Gold < price) return false;
    const bool rankUp = cells.CellsExtractionState == Step(ExtractionState::RankingUp);
    SubGold(price, rankUp ? "cellextractor_rankup_finish" : "cellextraction_finish");
    EndCellsExtraction();
    return true;
}

void GameModel::CollectExtractedCells() {
    CellsExtraction& cells = state_.cells;
    AddInfectiousCells(cells.CellsExtractionCells);
    cells.CellsExtractionCells = 0;
    cells.CellsExtractionState = Step(ExtractionState::Idle);
}

bool GameModel::UpdateCellsExtraction(double seconds) {
    CellsExtraction& cells = state_.cells;
    if (cells.CellsExtractionState != Step(ExtractionState::Extracting) &&
        cells.CellsExtractionState != Step(ExtractionState::RankingUp))
        return false;
    cells.CellsExtractionRemainingTime -= seconds;
    if (cells.CellsExtractionRemainingTime > 0.0) return false;
    EndCellsExtraction();
    return true;
}

void GameModel::RankUpCellsExtractor() {
    CellsExtraction& cells = state_.cells;
    SubGold(GetCellsExtractorRankUpPrice(), "cellextractor_rankup");
    cells.CellsExtractionState = Step(ExtractionState::RankingUp);
    cells.CellsExtractionRemainingTime = economy::kCellsExtractionTime;
}

void GameModel::EndCellsExtraction() {
    CellsExtraction& cells = state_.cells;
    cells.CellsExtractionRemainingTime = 0.0;
    if (cells.CellsExtractionState != Step(ExtractionState::RankingUp)) {
        cells.CellsExtractionState = Step(ExtractionState::Done);
        return;
    }
    // At the top rank the number stays put, but the score below is still added.
    cells.CellsExtractorRank = std::min(cells.CellsExtractorRank + 1, kTopCellsExtractorRank);
    cells.CellsExtractionState = Step(ExtractionState::Idle);
    AddScore(kRankUpScore, false);
}
