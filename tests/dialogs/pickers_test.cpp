// The two pickers as a new player meets them: the zombies not yet owned say where they come from, and the title's
// ribbon goes with the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/menu_table.h"
#include "engine/dump.h"
#include "harness/harness.h"

namespace {
namespace fs = std::filesystem;

// Seconds of game time granted after a launch, a tap or an opened dialog before the dump is read.
constexpr double kSettle = 2.5;

// Launch is kept out of SetUp so that a test can first write saved values with Set and have the
// game start with them.
class Pickers : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart. The removal that
        // follows clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("moldacre-pickers-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        game_ = std::make_unique<harness::Harness>(options);
    }
    void TearDown() override {
        // The game is destroyed before its data directory is deleted, so that it no longer works
        // on files that are going away.
        game_.reset();
        fs::remove_all(dir_);
    }
    void Launch() {
        std::string error;
        // A failed assertion leaves this helper alone; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(kSettle);
    }
    // Taps the topmost node of the layer that shows this picture or text.
    bool Tap(int layer, const std::string& what) {
        // One dump is held for the whole search, since both reverse iterators must belong to the
        // same container. Walking it from the end makes the last matching entry win.
        const auto dump = game_->Dump();
        for (auto it = dump.rbegin(); it != dump.rend(); ++it) {
            if (it->layer != layer || (it->image != what && it->text != what)) continue;
            game_->Tap(it->box.Center());
            game_->Wait(kSettle);
            return true;
        }
        // Nothing was tapped and no game time has passed.
        return false;
    }
    // How many nodes of the layer show each text.
    std::map<std::string, int> Texts(int layer) {
        // A text that is not shown has no entry at all, so callers ask count() before at(), which
        // would throw.
        std::map<std::string, int> texts;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == layer && !entry.text.empty()) ++texts[entry.text];
        return texts;
    }
    int Pictures(int layer, const std::string& image) {
        const auto dump = game_->Dump();
        return static_cast<int>(std::count_if(dump.begin(), dump.end(), [&](const engine::DumpEntry& entry) {
            return entry.layer == layer && entry.image == image;
        }));
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(Pickers, ANewFarmsFirstPlotOffersItsOwnedZombieAndSaysWhereTheOthersComeFrom) {
    Launch();
    // Taken the way a player goes: the welcome has to be answered before the plot beneath it can
    // be tapped, and the tap on the plot opens the picker.
    ASSERT_TRUE(Tap(MENU_WELCOME_TO_MOLDACRE, "Yes! Let's go zombies!"));
    ASSERT_TRUE(Tap(MENU_MAIN, "plot_next.png"));
    ASSERT_EQ(game_->Overlay(), MENU_CHOOSE_ZOMBIE);
    // Jayjay is owned; 9, 18 and 27 come in zomboxes' parts and 36 from the daily rewards.
    const auto texts = Texts(MENU_CHOOSE_ZOMBIE);
    // A missing text counts as 0, so the test fails with 0 against 3 instead of an exception.
    EXPECT_EQ(texts.count("Parts in zomboxes") ? texts.at("Parts in zomboxes") : 0, 3);
    EXPECT_EQ(texts.count("In daily rewards") ? texts.at("In daily rewards") : 0, 1);
    EXPECT_EQ(Pictures(MENU_CHOOSE_ZOMBIE, "ui_title_ribbon.png"), 1);
}

TEST_F(Pickers, WithoutAPetTheUnlockButtonTakesTheTitleAndItsRibbon) {
    Launch();
    // No rank was set for a pet before the launch, so the picker opens with nothing to choose
    // from.
    std::string error;
    ASSERT_TRUE(game_->Show(MENU_CHOOSE_PET, &error)) << error;
    game_->Wait(kSettle);
    EXPECT_EQ(Texts(MENU_CHOOSE_PET).count("CHOOSE A PET"), 0u);
    EXPECT_EQ(Pictures(MENU_CHOOSE_PET, "ui_title_ribbon.png"), 0);
    EXPECT_EQ(Texts(MENU_CHOOSE_PET).count("UNLOCK A PET FIRST!"), 1u);
}

TEST_F(Pickers, OwnedPetsShowTheirTitleOnItsRibbonAndTheLineReadsAsARecipe) {
    // Both values are written before Launch, so the game finds a pet of rank 2 and one unlocked
    // plot in its saved data.
    game_->Set("PetItem2_Rank", "2");
    game_->Set("ZombiePlotsUnlocked", "1");
    Launch();
    std::string error;
    ASSERT_TRUE(game_->Show(MENU_CHOOSE_PET, &error)) << error;
    game_->Wait(kSettle);
    const auto texts = Texts(MENU_CHOOSE_PET);
    EXPECT_EQ(texts.count("CHOOSE A PET"), 1u);
    EXPECT_EQ(Pictures(MENU_CHOOSE_PET, "ui_title_ribbon.png"), 1);
    EXPECT_EQ(texts.count("Corn makes your pet grow!"), 1u);
    EXPECT_EQ(texts.count("Grown pets give bonus cells!"), 1u);
}

}  // namespace
