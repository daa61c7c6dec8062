// The cells extractor on the model alone: a day of extraction, finished early for gold or by time, its cells
// collected, and a rank-up's price, day and points.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/game_model.h"

namespace {

constexpr int Step(ExtractionState state) { return static_cast<int>(state); }

}  // namespace

TEST(GameModelCells, AnExtractionRunsItsDayOrEndsForGoldAndItsCellsAreCollected) {
    struct Case {
        const char* what;
        int gold;
        bool forGold;
        double seconds;  // when not finished for gold
        int stateAfter;
        int goldAfter;
    };
    const Case cases[] = {
        {"the day runs out", 0, false, 86400.0, Step(ExtractionState::Done), 0},
        {"half a day is not enough", 0, false, 43200.0, Step(ExtractionState::Extracting), 0},
        {"short of gold", 0, true, 0.0, Step(ExtractionState::Extracting), 0},
    };
    for (const Case& c : cases) {
        GameModel model;
        GameState& state = model.State();
        state.wallet.Gold = c.gold;
        model.StartCellsExtraction(1234);
        EXPECT_EQ(state.cells.CellsExtractionRemainingTime, 86400.0) << c.what;
        const bool ended = c.forGold ? model.FinishCellsExtractionForGold() : model.UpdateCellsExtraction(c.seconds);
        EXPECT_EQ(ended, c.stateAfter == Step(ExtractionState::Done)) << c.what;
        EXPECT_EQ(state.cells.CellsExtractionState, c.stateAfter) << c.what;
        EXPECT_EQ(state.wallet.Gold, c.goldAfter) << c.what;
    }
    // Finished for gold at its price, then collected.
    GameModel model;
    GameState& state = model.State();
    model.StartCellsExtraction(1234);
    const int price = model.GetCellsExtractionFinishPrice();
    ASSERT_GT(price, 0);
    state.wallet.Gold = price + 3;
    EXPECT_TRUE(model.FinishCellsExtractionForGold());
    EXPECT_EQ(state.wallet.Gold, 3);
    EXPECT_EQ(state.cells.CellsExtractionState, Step(ExtractionState::Done));
    EXPECT_EQ(state.cells.CellsExtractionRemainingTime, 0.0);
    // A finished extraction runs down no more.
    EXPECT_FALSE(model.UpdateCellsExtraction(100.0));
    model.CollectExtractedCells();
    EXPECT_EQ(state.wallet.InfectiousCells, 1234u);
    EXPECT_EQ(state.cells.CellsExtractionCells, 0u);
    EXPECT_EQ(state.cells.CellsExtractionState, Step(ExtractionState::Idle));
}

TEST(GameModelCells, ARankUpIsPaidTakesADayAndEndsOnTheNextRankWithItsPoints) {
    GameModel model;
    GameState& state = model.State();
    state.cells.CellsExtractorRank = 2;
    const int price = model.GetCellsExtractorRankUpPrice();
    state.wallet.Gold = price;
    const int bonusBefore = model.GetCellsExtractorRankBonus(-1);
    model.RankUpCellsExtractor();
    EXPECT_EQ(state.wallet.Gold, 0);
    EXPECT_EQ(state.cells.CellsExtractionState, Step(ExtractionState::RankingUp));
    const int scoreBefore = state.online.Score;

    EXPECT_TRUE(model.UpdateCellsExtraction(86400.0));

    EXPECT_EQ(state.cells.CellsExtractorRank, 3);
    EXPECT_EQ(state.cells.CellsExtractionState, Step(ExtractionState::Idle));
    EXPECT_EQ(state.online.Score, scoreBefore + 100);
    EXPECT_EQ(model.GetCellsExtractorRankBonus(-1), model.GetCellsExtractorRankBonus(3));
    EXPECT_GE(model.GetCellsExtractorRankBonus(-1), bonusBefore);
    // The top rank is never passed, also when finished for gold.
    state.cells.CellsExtractorRank = kTopCellsExtractorRank;
    state.wallet.Gold = model.GetCellsExtractorRankUpPrice();
    model.RankUpCellsExtractor();
    state.wallet.Gold = model.GetCellsExtractionFinishPrice();
    EXPECT_TRUE(model.FinishCellsExtractionForGold());
    EXPECT_EQ(state.cells.CellsExtractorRank, kTopCellsExtractorRank);
}
