// The cells extractor on the running farm, driven by a farm of the test's own making.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "dialogs/map_store.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "features/cells/cells_extractor.h"
#include "features/feature_game.h"
#include "mainscreen/main_layer.h"
#include "model/state/side_features.h"
#include "toolkit/my_menu_item.h"

namespace {

// What the fake farm reports for one plot: how many zombies stand there and which kind they are.
// The default is an empty plot.
struct Plot {
    int zombies = 0;
    int type = 0;
    int index = 0;
};

// Answers the machine's questions from plain fields. The machine asks again while it runs, so a
// test can change a field and see the effect a few frames later.
struct FakeFarm : CellsExtractorHooks {
    CellsExtraction cells;
    std::uint64_t unextracted = 0;
    std::array<Plot, 9> plots{};
    bool videos = true;
    int taps = 0;

    // Handed out by reference, so the fake has to live longer than the machine that reads it.
    const CellsExtraction& GetExtraction() const override { return cells; }
    std::uint64_t GetUnextractedInfectiousCells() const override { return unextracted; }
    // The plot has to be 0 to 8, the indices of the array.
    int GetZombieCountOnPlot(int plot) const override { return plots[static_cast<std::size_t>(plot)].zombies; }
    int GetZombieTypeOnPlot(int plot) const override { return plots[static_cast<std::size_t>(plot)].type; }
    int GetZombieIndexOnPlot(int plot) const override { return plots[static_cast<std::size_t>(plot)].index; }
    bool CanShowVideoAd() const override { return videos; }
    float GetContentDeltaX() const override { return 0.0f; }
    void OnExtractorButton(engine::Node*) override { ++taps; }
    void OnExtractorButtonPressed(engine::Node*) override {}
};

class Extractor : public features_test::FeatureGame {
protected:
    void SetUp() override {
        FeatureGame::SetUp();
        LaunchNewGame();
        auto machine = engine::Node::Make<CellsExtractor>();
        // The scene takes over ownership below, so the fixture keeps only a plain pointer for its
        // checks.
        machine_ = machine.get();
        // Given before the machine enters the scene, so no frame runs without a farm to ask.
        machine_->SetHooks(&farm_);
        machine_->SetPosition(2048.0f, 168.0f);
        MainLayer::InMenuScene()->AddChild(std::move(machine), 48);
    }
    void TearDown() override {
        // The machine goes first because it holds a pointer to farm_; machine_ must not be used
        // after this.
        machine_->RemoveFromParent();
        FeatureGame::TearDown();
    }
    // The fields are written before the call, so that the machine finds the new state and time
    // when it reacts.
    void SetState(int state, double remaining = 0.0) {
        farm_.cells.CellsExtractionState = state;
        farm_.cells.CellsExtractionRemainingTime = remaining;
        machine_->OnCellsExtractionStateChanged(state);
    }
    std::string Status() const { return machine_->GetStatusLabel()->GetString(); }
    std::string ButtonText() const { return machine_->GetButton()->GetLabelText(); }

    FakeFarm farm_;
    CellsExtractor* machine_ = nullptr;
};

TEST_F(Extractor, TenFreshZombiesAreReadyAndAStartedExtractionCountsADayDown) {
    farm_.unextracted = 10;
    farm_.plots[0] = {10, 0, 4};
    machine_->Show();
    game_->Wait(0.3);
    // Showing slides the machine 474 to the left of where the fixture put it, and 0.3 s is enough
    // for the whole way.
    EXPECT_FLOAT_EQ(machine_->GetPosition().x, 2048.0f - 474.0f);
    EXPECT_EQ(Status(), "Ready");
    EXPECT_EQ(machine_->GetCellsLabel()->GetString(), "x10");
    EXPECT_EQ(ButtonText(), "Start");
    EXPECT_TRUE(machine_->GetButton()->IsEnabled());
    EXPECT_EQ(machine_->GetLamp()->GetPictureName(), "extractor_lamp_green.png");

    SetState(1, 86400.0);
    game_->Wait(0.1);
    EXPECT_EQ(Status(), "Extracting");
    EXPECT_FALSE(machine_->GetCellsLabel()->IsVisible());
    // The fake farm does not count down by itself, so the label still shows the full day after the
    // wait. The formatter takes milliseconds.
    EXPECT_EQ(machine_->GetTimeLabel()->GetString(), FormatTimeText(86400 * 1000));
    EXPECT_EQ(ButtonText(), "Finish for 10");
    ASSERT_NE(machine_->GetPopup(), nullptr);
    EXPECT_TRUE(machine_->GetPopup()->IsVisible());
    ASSERT_NE(machine_->GetGlassZombie(), nullptr);
    // Plot 0 is the only one with zombies, so the one in the glass must be of its kind.
    EXPECT_EQ(machine_->GetGlassZombie()->GetIndex(), 4);

    // The price follows the time every frame.
    farm_.cells.CellsExtractionRemainingTime = 40000.0;
    game_->Wait(0.05);
    EXPECT_EQ(ButtonText(), "Finish for 5");

    farm_.cells.CellsExtractionCells = 10;
    SetState(2);
    EXPECT_EQ(Status(), "Collect");
    EXPECT_EQ(ButtonText(), "Collect");
    EXPECT_EQ(machine_->GetCellsLabel()->GetString(), "x10");
    EXPECT_EQ(machine_->GetGlassZombie(), nullptr);
    EXPECT_TRUE(machine_->GetGlassZombies().empty());
}

TEST_F(Extractor, NothingToExtractIsDisabledInGrey) {
    // No zombies and no cells are set. The checks follow without a wait, so Show itself must bring
    // everything up to date.
    machine_->Show();
    EXPECT_EQ(Status(), "Disabled");
    EXPECT_FALSE(machine_->GetButton()->IsEnabled());
    EXPECT_EQ(machine_->GetLamp()->GetPictureName(), "extractor_lamp_red.png");
    EXPECT_FALSE(machine_->GetCellsLabel()->IsVisible());
}

TEST_F(Extractor, TheStarsShowTheRank) {
    for (const int rank : {0, 3, 10}) {
        farm_.cells.CellsExtractorRank = rank;
        // Shown again for each rank, which makes the machine read the rank anew. Rank 3 lights
        // stars 0 to 2, rank 0 none and rank 10 all.
        machine_->Show();
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(machine_->GetStar(i)->GetColor() == (engine::Color3B{244, 255, 0}), i < rank) << rank << " " << i;
    }
}

TEST_F(Extractor, WithoutVideosThePopupGoesAway) {
    farm_.plots[2] = {3, 1, 0};
    SetState(1, 3600.0);
    machine_->Show();
    game_->Wait(0.1);
    ASSERT_TRUE(machine_->GetPopup()->IsVisible());
    farm_.videos = false;
    game_->Wait(0.1);
    EXPECT_FALSE(machine_->GetPopup()->IsVisible());
    // A hidden popup must also let touches through at the place where it stood.
    EXPECT_FALSE(machine_->HandleTouch(machine_->GetPopup()->GetPosition()));
}

TEST_F(Extractor, TheGlassZombiesAreKeptOnlyWhileExtractingAndDamageIsForgotten) {
    farm_.plots[1] = {5, 0, 7};
    farm_.plots[4] = {2, 2, 3};
    farm_.cells.CellsExtractionState = 1;
    machine_->Show();
    // One entry for each occupied plot, not for each zombie: 5 and 2 zombies give two entries.
    ASSERT_EQ(machine_->GetGlassZombies().size(), 2u);
    MapStore store;
    machine_->SaveState(store);
    // Two lists that belong together by position, in plot order: type 0 with index 7, then type 2
    // with index 3.
    EXPECT_EQ(store.values["CellsExtractorZombieTypes"], "0,2");
    EXPECT_EQ(store.values["CellsExtractorZombieIndices"], "7,3");

    // After a restart the glass shows a zombie of the saved lists, not of the plots as they are now.
    farm_.plots = {};
    farm_.plots[0] = {1, 0, 30};
    machine_->LoadState(store);
    ASSERT_EQ(machine_->GetGlassZombies().size(), 2u);
    machine_->SpawnZombie();
    // The saved kinds have indices 7 and 3, so 30 could only have come from the plots.
    EXPECT_NE(machine_->GetGlassZombie()->GetIndex(), 30);

    // Other states neither write nor read the lists.
    farm_.cells.CellsExtractionState = 0;
    // A marker value: if saving wrote in this state, it would be replaced.
    store.values["CellsExtractorZombieTypes"] = "1";
    machine_->SaveState(store);
    EXPECT_EQ(store.values["CellsExtractorZombieTypes"], "1");
    machine_->LoadState(store);
    EXPECT_TRUE(machine_->GetGlassZombies().empty());

    farm_.cells.CellsExtractionState = 1;
    // Two types but one index cannot be paired, so the whole list is dropped, not just the odd
    // entry.
    store.values["CellsExtractorZombieTypes"] = "0,1";
    store.values["CellsExtractorZombieIndices"] = "3";
    machine_->LoadState(store);
    EXPECT_TRUE(machine_->GetGlassZombies().empty());
}

TEST_F(Extractor, BubblesAreReused) {
    farm_.plots[0] = {1, 0, 0};
    SetState(1, 86400.0);
    machine_->Show();
    game_->Wait(10.0);
    // A flask bubble every 0.2 to 0.3 s for about a second, a glass bubble every 0.4 to 0.6 s for two.
    EXPECT_LT(machine_->GetParticlePoolSize(), 16u);
    EXPECT_GT(machine_->GetParticlePoolSize(), 2u);
}

}  // namespace
