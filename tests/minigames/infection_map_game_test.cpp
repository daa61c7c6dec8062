// The infection map played through the harness: cells spent on Europe infect its people, raise the world's level
// and pay the levels' gold.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "minigames/map/infection_map_layer.h"

namespace {
namespace fs = std::filesystem;

constexpr int kEurope = 2;

class InfectionMapGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-map-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        game_->Set("InfectiousCells", "2500");
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        ASSERT_TRUE(game_->Show(MENU_INFECTION_MAP, &error)) << error;
        game_->Wait(1.0);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    static GameState& State() { return GameApp::sharedGameManager()->GetMainLayer()->State(); }
    bool Shows(const std::string& text) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.text == text) return true;
        return false;
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

}  // namespace

TEST_F(InfectionMapGame, CellsOnEuropeReachTheVillageAndPayItsGold) {
    const int gold = State().wallet.Gold;
    game_->Tap(InfectionMapLayer::GetContinentButtonCenter(kEurope));
    EXPECT_EQ(State().infection.ContinentInfectedPopulation[kEurope], 2500u);
    EXPECT_EQ(State().wallet.InfectiousCells, 0u);
    EXPECT_EQ(State().infection.WorldInfectionLevel, 2);
    EXPECT_EQ(State().wallet.Gold, gold + 6);
    EXPECT_TRUE(Shows("0.0003%"));
    EXPECT_TRUE(Shows("2.500 of 7.471.516.607"));
    EXPECT_TRUE(Shows("Village"));
    EXPECT_TRUE(Shows("No infectious cells"));
}
