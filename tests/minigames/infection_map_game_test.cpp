// The infection map played through the harness: cells spent on Europe infect its people, raise the world's level
// and pay the levels' gold.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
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
    static InfectionMapLayer& Layer() {
        return *dynamic_cast<InfectionMapLayer*>(
            GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_INFECTION_MAP));
    }
    // The level badge, tagged to open the list.
    static engine::Node* Badge() {
        for (const auto& child : Layer().GetChildren())
            if (child->GetTag() == InfectionMapLayer::kTagLevelList) return child.get();
        return nullptr;
    }
    static GameState& State() { return MainLayer::InMenuScene()->State(); }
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
    EXPECT_TRUE(Shows("2.500"));
    EXPECT_TRUE(Shows(" of "));
    EXPECT_TRUE(Shows("7.471.516.607"));
    EXPECT_TRUE(Shows("Village"));
    EXPECT_TRUE(Shows("No infectious cells"));

    // The levels' gold flies out of the popup after 2.75 s, at twice the pace of a pick-up: gone within a second.
    game_->Wait(2.8);
    EXPECT_TRUE(Shows("+6"));
    game_->Wait(1.2);
    EXPECT_FALSE(Shows("+6"));
}

TEST_F(InfectionMapGame, TheBadgeOpensTheLevelListAndAnyTouchClosesIt) {
    game_->Tap(InfectionMapLayer::GetContinentButtonCenter(kEurope));  // up to level 2
    game_->Wait(3.5);
    game_->Tap(Badge()->GetPosition());
    ASSERT_EQ(Layer().GetState(), InfectionMapLayer::LEVEL_LIST);
    for (const char* name : {"Neighborhood", "Village", "Age of Zombies"}) EXPECT_TRUE(Shows(name)) << name;
    EXPECT_TRUE(Shows("reward: 34"));
    int ticks = 0;
    for (const engine::DumpEntry& entry : game_->Dump()) ticks += entry.image == "ui_achievement_done.png";
    EXPECT_EQ(ticks, 2);  // the levels reached

    // The continents do not answer under the list; the touch only closes it.
    State().wallet.InfectiousCells = 10;
    game_->Tap(InfectionMapLayer::GetContinentButtonCenter(kEurope));
    EXPECT_EQ(Layer().GetState(), InfectionMapLayer::MAP);
    EXPECT_EQ(State().wallet.InfectiousCells, 10u);
    EXPECT_FALSE(Shows("Age of Zombies"));
}
