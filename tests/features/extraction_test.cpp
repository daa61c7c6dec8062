// A day of extraction on the main screen: start, finish for gold, collect, and a rank-up.
#include "app/menu_table.h"
#include "features/cells/cells_extractor.h"
#include "features/feature_game.h"
#include "toolkit/my_menu_item.h"

namespace {

using namespace features_test;

// Drives the extractor by calling the main layer directly and passing it elapsed seconds, so a day
// takes no waiting. One action handler serves the whole cycle: it starts at state 0, finishes for
// gold at state 1 and collects at state 2, while state 3 is a rank-up. Machine must be called once
// the game is launched, as it sets up the side features before it reads the extractor.
class Extraction : public FeatureGame {
protected:
    CellsExtraction& Cells() { return Main().State().cells; }
    CellsExtractor& Machine() {
        Main().SetupSideFeatures();
        return *Main().GetCellsExtractor();
    }
};

TEST_F(Extraction, ADayOfExtractionPaysTheCellsCountedAtItsStart) {
    Launch();
    CellsExtractor& machine = Machine();
    machine.Show();
    // Read before the start, because the payout must equal the count fixed at that moment.
    const std::uint64_t cells = Main().GetUnextractedInfectiousCells();
    Main().HandleCellsExtractorAction();
    EXPECT_EQ(Cells().CellsExtractionState, 1);
    EXPECT_EQ(Cells().CellsExtractionCells, cells);
    EXPECT_EQ(machine.GetStatusLabel()->GetString(), "Extracting");

    // A video takes four hours off; the rest of the day ends it.
    Main().UpdateCellsExtraction(14400.0);
    EXPECT_DOUBLE_EQ(Cells().CellsExtractionRemainingTime, 86400.0 - 14400.0);
    // Only 72000 seconds were left, so this step overshoots; the state still stops at 2 and waits
    // for the collection.
    Main().UpdateCellsExtraction(86400.0);
    EXPECT_EQ(Cells().CellsExtractionState, 2);
    EXPECT_EQ(machine.GetButton()->GetLabelText(), "Collect");

    const std::uint64_t before = Main().State().wallet.InfectiousCells;
    Main().HandleCellsExtractorAction();
    EXPECT_EQ(Cells().CellsExtractionState, 0);
    EXPECT_EQ(Main().State().wallet.InfectiousCells, before + cells);
    EXPECT_EQ(Cells().CellsExtractionCells, 0u);
}

TEST_F(Extraction, FinishingEarlyCostsGoldAndTooLittleGoldOpensTheShop) {
    Launch({{"Gold", "4"}});
    Machine().Show();
    Main().HandleCellsExtractorAction();
    // With half of the day left the price is 5 gold: 4 is refused and leaves the extraction
    // running, 5 is taken whole.
    Cells().CellsExtractionRemainingTime = 43200.0;
    Main().HandleCellsExtractorAction();
    EXPECT_EQ(Cells().CellsExtractionState, 1);
    EXPECT_EQ(game_->Overlay(), MENU_NOT_ENOUGH_GOLD);

    Main().State().wallet.Gold = 5;
    Main().HandleCellsExtractorAction();
    EXPECT_EQ(Cells().CellsExtractionState, 2);
    EXPECT_EQ(Main().State().wallet.Gold, 0);
}

TEST_F(Extraction, ARankUpTakesADayAndLightsAStar) {
    Launch({{"Gold", "20"}});
    CellsExtractor& machine = Machine();
    machine.Show();
    Main().RankUpCellsExtractor();
    // The first rank costs 6 of the 20 gold, and the second costs 12, as checked at the end.
    EXPECT_EQ(Main().State().wallet.Gold, 14);
    EXPECT_EQ(Cells().CellsExtractionState, 3);
    EXPECT_EQ(machine.GetStatusLabel()->GetString(), "Ranking Up");
    // A rank-up is run down by the same update as an extraction, but it ends at state 0, with
    // nothing to collect.
    Main().UpdateCellsExtraction(86400.0);
    EXPECT_EQ(Cells().CellsExtractionState, 0);
    EXPECT_EQ(Cells().CellsExtractorRank, 1);
    EXPECT_EQ(machine.GetStar(0)->GetColor(), (engine::Color3B{244, 255, 0}));
    EXPECT_EQ(Main().GetCellsExtractorRankUpPrice(), 12);
}

}  // namespace
