// The farm's HUD played through the whole game: what the HUD offers as the tutorial and the farm grow, dialogs
// that dim the farm and clear its buttons away, the modes' own HUD, and the badge on the menu button.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "harness/harness.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/hud/hud_layout.h"
#include "mainscreen/main_layer.h"

namespace {
namespace fs = std::filesystem;

class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-hud-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    // A farm at this tutorial step with this many plots bought.
    harness::Harness& Launch(int step, int plotsUnlocked = 1, int width = 1920, int height = 1080) {
        game_.reset();
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.width = width;
        options.height = height;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", std::to_string(step));
        game_->Set("ZombiePlotsUnlocked", std::to_string(plotsUnlocked));
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(0.5);
        return *game_;
    }
    static MainLayer& Main() { return *GameApp::sharedGameManager()->GetMainLayer(); }
    static const hud::HudNodes& Nodes() { return Main().HUD(); }
    static MenuScene& Scene() { return *GameApp::sharedGameManager()->GetMenuScene(); }
    static float ScreenHeight() { return engine::Director::Get().GetDesignSize().height; }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST(HudLayout, PlotsStandInADiamondAroundTheBottomPlot) {
    const hud::Layout layout = hud::Layout::ForScreen({2048, 1152}, 1.0f);
    const engine::Vec2 bottom{1024, 576 - 460};
    EXPECT_EQ(layout.ZombiePlotPosition(0), bottom);
    EXPECT_EQ(layout.ZombiePlotPosition(8), (engine::Vec2{bottom.x, bottom.y + 600}));
    EXPECT_EQ(layout.ZombiePlotPosition(2), (engine::Vec2{bottom.x - 500, bottom.y + 300}));
    EXPECT_EQ(layout.ZombiePlotPosition(6), (engine::Vec2{bottom.x + 500, bottom.y + 300}));
    for (int outside : {-1, 9}) EXPECT_EQ(layout.ZombiePlotPosition(outside), bottom) << outside;
    // Only a tall phone moves the edge elements inwards.
    EXPECT_EQ(layout.dX, 0.0f);
    EXPECT_EQ(hud::Layout::ForScreen({2048, 1536}, 0.75f).dX, hud::kTallScreenDeltaX);
}

TEST(HudLayout, CinemaPostersHaveTwoDigitNames) {
    EXPECT_EQ(hud::RuruzivuraPosterName(1), "ruruzivura_poster01.png");
    EXPECT_EQ(hud::RuruzivuraPosterName(9), "ruruzivura_poster09.png");
    EXPECT_EQ(hud::RuruzivuraPosterName(13), "ruruzivura_poster13.png");
}

TEST_F(Hud, GrowsWithTheTutorialAndThePlots) {
    struct Case {
        int step;
        int plots;
        bool menu, statsButtons, multiplayer;
    };
    const Case cases[] = {
        {1, 1, false, false, false}, {6, 1, false, false, false}, {7, 1, true, false, false},
        {9, 2, true, true, false},   {13, 3, true, true, true},
    };
    for (const Case& c : cases) {
        Launch(c.step, c.plots);
        const auto& h = Nodes();
        SCOPED_TRACE("step " + std::to_string(c.step) + ", plots " + std::to_string(c.plots));
        EXPECT_EQ(h.HUDMenuButton->IsVisible(), c.menu);
        for (engine::Node* button :
             hud::NodeList{h.HUDAddVirusesButton, h.HUDHeadsInfoButton, h.HUDCellsInfoButton, h.HUDFedLevelInfoButton})
            EXPECT_EQ(button->IsVisible(), c.statsButtons);
        EXPECT_EQ(h.HUDMultiplayerButton->IsVisible(), c.multiplayer);
        // The counters are always there; the mode's buttons are not.
        EXPECT_TRUE(h.HUDVirusesLabel->IsVisible());
        EXPECT_EQ(h.HUDVirusesPerSecLabel->GetString(), "0/s");
        EXPECT_FALSE(h.HUDCloseButton->IsVisible());
        EXPECT_FALSE(h.HUDRankUpButton->IsVisible());
        EXPECT_FALSE(h.HUDMessage->IsVisible());
    }
}

TEST_F(Hud, ADialogDimsTheFarmAndTheButtonsSlideBackWhenItCloses) {
    harness::Harness& game = Launch(13, 3);
    const auto& h = Nodes();
    const float menuY = h.HUDMenuButton->GetPosition().y;
    std::string error;
    ASSERT_TRUE(game.Show(MENU_ZOMBIE_HEADS, &error)) << error;
    game.Wait(0.1);
    EXPECT_TRUE(h.ScreenDim->IsVisible());
    EXPECT_EQ(h.ScreenDim->GetOpacity(), 102);
    for (engine::Node* button :
         hud::NodeList{h.HUDMenuButton, h.HUDMultiplayerButton, h.HUDAddVirusesButton, h.HUDTopStrip})
        EXPECT_FALSE(button->IsVisible());
    // The counters stay above the dim.
    EXPECT_TRUE(h.HUDVirusesLabel->IsVisible());
    // The buttons of the farm do nothing under a dialog.
    game.Tap(h.HUDMenuButton->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_ZOMBIE_HEADS);

    Scene().HideOverlayMenu(false);
    EXPECT_FALSE(h.ScreenDim->IsVisible());
    EXPECT_TRUE(h.HUDMenuButton->IsVisible());
    EXPECT_TRUE(h.HUDAddVirusesButton->IsVisible());
    EXPECT_TRUE(h.HUDTopStrip->IsVisible());
    // Sliding in from above the top edge, where it is in 0.2 s.
    EXPECT_GT(h.HUDMenuButton->GetPosition().y, ScreenHeight());
    game.Wait(0.25);
    EXPECT_FLOAT_EQ(h.HUDMenuButton->GetPosition().y, menuY);
    EXPECT_TRUE(h.HUDMultiplayerButton->IsVisible());
}

TEST_F(Hud, TheClaimOfAZombiePartDimsTheFarmNearlyBlack) {
    harness::Harness& game = Launch(13);
    std::string error;
    ASSERT_TRUE(game.Show(MENU_CLAIM_ZOMBIE_PART, &error)) << error;
    EXPECT_EQ(Nodes().ScreenDim->GetOpacity(), 237);
}

TEST_F(Hud, ClosingADialogInASpecialModeBringsBackOnlyThatModesHud) {
    struct Case {
        GameMode mode;
        bool closeButton;
    };
    const Case cases[] = {{GameMode::Spawn, true},
                          {GameMode::Extract, true},
                          {GameMode::Sacrifice, false},
                          {GameMode::Feed, false},
                          {GameMode::CocktailServed, false}};
    for (const Case& c : cases) {
        harness::Harness& game = Launch(13, 3);
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
        Main().SetGameMode(c.mode);
        std::string error;
        ASSERT_TRUE(game.Show(MENU_ZOMBIE_HEADS, &error)) << error;
        Scene().HideOverlayMenu(false);
        game.Wait(0.25);
        const auto& h = Nodes();
        EXPECT_EQ(h.HUDCloseButton->IsVisible(), c.closeButton);
        for (engine::Node* button : hud::NodeList{h.HUDMenuButton, h.HUDMultiplayerButton, h.HUDSpawnButton,
                                                  h.HUDSacrificeButton, h.HUDAddVirusesButton})
            EXPECT_FALSE(button->IsVisible());
        EXPECT_EQ(h.HUDRankUpButton->IsVisible(), c.mode == GameMode::Extract);
    }
}

TEST_F(Hud, TheCloseButtonLeavesOnlyTheSpawnAndExtractModes) {
    const std::pair<GameMode, GameMode> cases[] = {{GameMode::Spawn, GameMode::Normal},
                                                   {GameMode::Extract, GameMode::Normal},
                                                   {GameMode::Sacrifice, GameMode::Sacrifice},
                                                   {GameMode::Feed, GameMode::Feed}};
    for (const auto& [mode, after] : cases) {
        harness::Harness& game = Launch(13);
        Main().SetGameMode(mode);
        game.Wait(0.25);
        Main().MenuCallback(Nodes().HUDCloseButton);
        EXPECT_EQ(Main().GetGameMode(), after) << static_cast<int>(mode);
    }
}

TEST_F(Hud, SpawnModeOffersTheAmountsOnlyOnceTheTutorialHasShownThem) {
    for (const auto& [step, amounts] : {std::pair{3, false}, std::pair{4, true}, std::pair{13, true}}) {
        harness::Harness& game = Launch(step);
        Main().SetGameMode(GameMode::Spawn);
        game.Wait(0.1);
        const auto& h = Nodes();
        EXPECT_EQ(h.HUDSpawnMultiplierBack->IsVisible(), amounts) << step;
        EXPECT_TRUE(h.LevelUpMenu->IsVisible());
        EXPECT_EQ(h.HUDMessageTitleLabel->GetString(), "SPAWN MODE");
        // Back to normal, the amounts and the message go.
        Main().SetGameMode(GameMode::Normal);
        EXPECT_FALSE(h.HUDSpawnMultiplierBack->IsVisible()) << step;
        EXPECT_FALSE(h.LevelUpMenu->IsVisible());
        EXPECT_FALSE(h.HUDMessage->IsVisible());
    }
}

TEST_F(Hud, TheMenuBadgeComesWithNewsAndGoesWhenTheMenuIsOpened) {
    harness::Harness& game = Launch(13);
    const auto& h = Nodes();
    EXPECT_FALSE(h.HUDMenuWarnSquare->IsVisible());
    Main().State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE] = true;
    game.Wait(0.1);
    EXPECT_TRUE(h.HUDMenuWarnSquare->IsVisible());
    EXPECT_TRUE(h.HUDMenuWarnLabel->IsVisible());
    EXPECT_EQ(h.HUDMenuWarnLabel->GetString(), "!");
    // It pulses for as long as it is up.
    game.Wait(1.0);
    EXPECT_GT(h.HUDMenuWarnSquare->GetNumberOfRunningActions(), 0);

    game.Tap(h.HUDMenuButton->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
    EXPECT_FALSE(Main().State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE]);
    Scene().HideOverlayMenu(false);
    game.Wait(0.5);
    EXPECT_FALSE(h.HUDMenuWarnSquare->IsVisible());
}

TEST_F(Hud, TheFarmFitsTheScreenAtBothShapes) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1600, 1200}}) {
        Launch(13, 3, width, height);
        const engine::Size screen = engine::Director::Get().GetDesignSize();
        const auto& h = Nodes();
        for (engine::Node* button :
             hud::NodeList{h.HUDMenuButton, h.HUDMultiplayerButton, h.HUDAddVirusesButton, h.HUDFedLevelInfoButton}) {
            const engine::Rect box = button->GetBoundingBox();
            EXPECT_GE(box.MinX(), 0.0f);
            EXPECT_LE(box.MaxX(), screen.width);
            EXPECT_GE(box.MinY(), 0.0f);
            EXPECT_LE(box.MaxY(), screen.height);
        }
        // The menu and multiplayer buttons stand one above the other without touching.
        EXPECT_GT(h.HUDMenuButton->GetBoundingBox().MinY(), h.HUDMultiplayerButton->GetBoundingBox().MaxY() - 1.0f);
    }
}

}  // namespace

namespace {

TEST_F(Hud, TheStatsPanelShowsTheSavedCurrencies) {
    game_.reset();
    harness::DriveOptions options;
    options.dataDir = dir_.string();
    game_ = std::make_unique<harness::Harness>(options);
    game_->Set("CurrentTutorialStep", "13");
    game_->Set("Gold", "25");
    game_->Set("Viruses", "1000000");
    game_->Set("ZombiesFedLevel", "0.251");
    std::string error;
    ASSERT_TRUE(game_->Launch(&error)) << error;
    game_->Wait(0.1);
    const auto& h = Nodes();
    EXPECT_EQ(h.HUDGoldLabel->GetString(), "25");
    EXPECT_EQ(h.HUDVirusesLabel->GetString(), "10K");
    EXPECT_EQ(h.HUDFedLevelLabel->GetString(), "26%");
    // Spending shows on the next frame.
    Main().SubGold(5, "test");
    game_->Wait(0.05);
    EXPECT_EQ(h.HUDGoldLabel->GetString(), "20");
}

}  // namespace
