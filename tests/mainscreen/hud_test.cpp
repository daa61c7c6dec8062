// The farm's HUD played through the whole game: what the HUD offers as the tutorial and the farm grow, dialogs
// that dim the farm and clear its buttons away, the modes' own HUD, and the badge on the menu button.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "farm/commando.h"
#include "farm/zombie_plot.h"
#include "features/pets/pet.h"
#include "harness/harness.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/hud/hud_layout.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "model/catalogue/catalogue.h"
#include "model/catalogue/purchasable.h"
#include "model/economy/upgrades.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;

// Fixture whose tests launch the real game on a preset save, drive it through the harness and then
// read the HUD's nodes directly. At most one game exists at a time, because the static helpers
// below find the current farm through the game's global accessors and not through game_.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("moldacre-hud-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // The game is destroyed before its data folder goes, so no running game is left with its
        // files removed beneath it.
        game_.reset();
        fs::remove_all(dir_);
    }
    // A farm at this tutorial step with this many plots bought.
    using Keys = std::vector<std::pair<std::string, std::string>>;
    // Starts a new game on an emptied data folder, so a second call within one test keeps nothing
    // of the first. Launch(13, 3) gives step 13 and plots 0, 1 and 2 with one zombie apiece. The
    // returned harness, and any node reference taken from the old farm, ends with the next call,
    // which is why tests that launch in a loop fetch Nodes() again after each launch.
    harness::Harness& Launch(int step, int plotsUnlocked = 1, int width = 1920, int height = 1080,
                             const Keys& more = {}) {
        // The reset cannot be left to the assignment of game_ below: make_unique would build the
        // new harness first and the old one would still be alive beside it.
        game_.reset();
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.width = width;
        options.height = height;
        // Otherwise the choice stays at DriveOptions' default, which is no server.
        if (withServer_) options.server.kind = desktop::ServerChoice::Kind::Embedded;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", std::to_string(step));
        game_->Set("ZombiePlotsUnlocked", std::to_string(plotsUnlocked));
        // The plots bought so far, each with a zombie.
        for (int plot = 0; plot < plotsUnlocked; ++plot) {
            // The keys carry the plot's number, as in ZombiePlot0_State, and ZombieIndex repeats
            // that number as the value.
            const std::string key = "ZombiePlot" + std::to_string(plot) + "_";
            game_->Set(key + "State", "2");
            game_->Set(key + "NumberOfZombies", "1");
            game_->Set(key + "ZombieType", "0");
            game_->Set(key + "ZombieIndex", std::to_string(plot));
        }
        // These come after the plots' own keys because some tests give a key a second time:
        // {"ZombiePlot0_NumberOfZombies", "3"} has to win over the "1" set above.
        for (const auto& [key, value] : more) game_->Set(key, value);
        std::string error;
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // a reference. A failed launch is therefore reported, and the test runs on.
        EXPECT_TRUE(game_->Launch(&error)) << error;
        // Gives the HUD's opening slide time to end, so that positions read by the tests are
        // resting positions.
        game_->Wait(0.5);
        return *game_;
    }
    // Valid from a launch until the next one; the pointer is dereferenced unchecked, so nothing
    // may call this before Launch.
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static const hud::HudNodes& Nodes() { return Main().HUD(); }
    static MenuScene& Scene() { return *GameApp::sharedGameManager()->GetMenuScene(); }
    // In design units, the same units as the node positions it is compared with, and not in window
    // pixels.
    static float ScreenHeight() { return engine::Director::Get().GetDesignSize().height; }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
    // The game's own server on loopback, as a player has it out of the box.
    bool withServer_ = false;
};

// Checks the layout arithmetic alone, without a game. For a 2048 by 1152 screen the centre is
// (1024, 576), so the bottom plot stands at (1024, 116), plot 8 at (1024, 716), and plots 2 and 6
// at x 524 and 1524, both at y 416: a diamond 1000 units wide and 600 high.
TEST(HudLayout, PlotsStandInADiamondAroundTheBottomPlot) {
    const hud::Layout layout = hud::Layout::ForScreen({2048, 1152}, 1.0f);
    const engine::Vec2 bottom{1024, 576 - 460};
    EXPECT_EQ(layout.ZombiePlotPosition(0), bottom);
    EXPECT_EQ(layout.ZombiePlotPosition(8), (engine::Vec2{bottom.x, bottom.y + 600}));
    EXPECT_EQ(layout.ZombiePlotPosition(2), (engine::Vec2{bottom.x - 500, bottom.y + 300}));
    EXPECT_EQ(layout.ZombiePlotPosition(6), (engine::Vec2{bottom.x + 500, bottom.y + 300}));
    // An index outside 0 to 8 answers with the bottom plot's place, so a caller gets a usable
    // position for it.
    for (int outside : {-1, 9}) EXPECT_EQ(layout.ZombiePlotPosition(outside), bottom) << outside;
    // Only a tall phone moves the edge elements inwards.
    EXPECT_EQ(layout.dX, 0.0f);
    EXPECT_EQ(hud::Layout::ForScreen({2048, 1536}, 0.75f).dX, hud::kTallScreenDeltaX);
}

// Numbers below ten get a leading zero, 1 becoming "01", while 13 is kept as it is.
TEST(HudLayout, CinemaPostersHaveTwoDigitNames) {
    EXPECT_EQ(hud::RuruzivuraPosterName(1), "ruruzivura_poster01.png");
    EXPECT_EQ(hud::RuruzivuraPosterName(9), "ruruzivura_poster09.png");
    EXPECT_EQ(hud::RuruzivuraPosterName(13), "ruruzivura_poster13.png");
}

// What the HUD offers does not simply grow: the spawn button is there at step 3, gone at steps 5
// and 7, and back at step 9. At step 13 the sacrifice button is still missing with three plots and
// present with six, so the number of plots counts as well as the step.
TEST_F(Hud, GrowsWithTheTutorialAndThePlots) {
    struct Case {
        int step;
        int plots;
        bool menu, spawn, extract, statsButtons, multiplayer, sacrifice;
    };
    const Case cases[] = {
        {1, 1, false, false, false, false, false, false}, {3, 1, false, true, false, false, false, false},
        {5, 1, false, false, false, false, false, false}, {7, 1, true, false, false, false, false, false},
        {9, 2, true, true, true, true, false, false},     {13, 3, true, true, true, true, true, false},
        {13, 6, true, true, true, true, true, true},
    };
    // Every row is a launch of its own, so a row tests what a loaded save shows and not what is
    // left over from the row before.
    for (const Case& c : cases) {
        Launch(c.step, c.plots);
        const auto& h = Nodes();
        SCOPED_TRACE("step " + std::to_string(c.step) + ", plots " + std::to_string(c.plots));
        EXPECT_EQ(h.HUDMenuButton->IsVisible(), c.menu);
        EXPECT_EQ(h.HUDSpawnButton->IsVisible(), c.spawn);
        EXPECT_EQ(h.HUDExtractButton->IsVisible(), c.extract);
        for (engine::Node* button :
             hud::NodeList{h.HUDAddVirusesButton, h.HUDHeadsInfoButton, h.HUDCellsInfoButton, h.HUDFedLevelInfoButton})
            EXPECT_EQ(button->IsVisible(), c.statsButtons);
        EXPECT_EQ(h.HUDMultiplayerButton->IsVisible(), c.multiplayer);
        EXPECT_EQ(h.HUDSacrificeButton->IsVisible(), c.sacrifice);
        // The counters are always there; the other modes' buttons are not.
        EXPECT_TRUE(h.HUDVirusesLabel->IsVisible());
        EXPECT_FALSE(h.HUDCloseButton->IsVisible());
        EXPECT_FALSE(h.HUDRankUpButton->IsVisible());
        EXPECT_FALSE(h.HUDMessage->IsVisible());
    }
}

TEST_F(Hud, ADialogDimsTheFarmAndTheButtonsSlideBackWhenItCloses) {
    harness::Harness& game = Launch(13, 3);
    const auto& h = Nodes();
    // The resting height, read before the dialog clears the button away; the end of the test
    // compares the returned button with it.
    const float menuY = h.HUDMenuButton->GetPosition().y;
    std::string error;
    ASSERT_TRUE(game.Show(MENU_ZOMBIE_HEADS, &error)) << error;
    game.Wait(0.1);
    EXPECT_TRUE(h.ScreenDim->IsVisible());
    // 102 of 255 is an opacity of 40 percent.
    EXPECT_EQ(h.ScreenDim->GetOpacity(), 102);
    for (engine::Node* button :
         hud::NodeList{h.HUDMenuButton, h.HUDMultiplayerButton, h.HUDAddVirusesButton, h.HUDTopStrip})
        EXPECT_FALSE(button->IsVisible());
    // The counters stay above the dim.
    EXPECT_TRUE(h.HUDVirusesLabel->IsVisible());
    // The buttons of the farm do nothing under a dialog.
    game.Tap(h.HUDMenuButton->GetPosition());
    // The tap landed where the hidden menu button stands. Had it worked, the main menu would have
    // replaced this dialog.
    EXPECT_EQ(game.Overlay(), MENU_ZOMBIE_HEADS);

    // No frame runs between this call and the checks that follow, so the nodes have to be visible
    // as soon as the call returns, with the menu button still at the start of its slide. Heights
    // grow upwards, so a y beyond the screen's height is off the top.
    Scene().HideOverlayMenu(false);
    EXPECT_FALSE(h.ScreenDim->IsVisible());
    EXPECT_TRUE(h.HUDMenuButton->IsVisible());
    EXPECT_TRUE(h.HUDAddVirusesButton->IsVisible());
    EXPECT_TRUE(h.HUDTopStrip->IsVisible());
    // Sliding in from above the top edge, where it is in 0.2 s.
    EXPECT_GT(h.HUDMenuButton->GetPosition().y, ScreenHeight());
    // A little longer than the 0.2 s slide, so the exact comparison is made at rest.
    game.Wait(0.25);
    EXPECT_FLOAT_EQ(h.HUDMenuButton->GetPosition().y, menuY);
    EXPECT_TRUE(h.HUDMultiplayerButton->IsVisible());
}

// 237 of 255 is about 93 percent, against the 40 percent that the zombie heads dialog gets.
TEST_F(Hud, TheClaimOfAZombiePartDimsTheFarmNearlyBlack) {
    harness::Harness& game = Launch(13);
    std::string error;
    ASSERT_TRUE(game.Show(MENU_CLAIM_ZOMBIE_PART, &error)) << error;
    EXPECT_EQ(Nodes().ScreenDim->GetOpacity(), 237);
}

// The dialog is opened and closed while a special mode is on. Closing must restore that mode's HUD
// and not the normal farm's, whose buttons would otherwise appear in the middle of, say, feeding.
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
        // A fresh game for each mode, so that nodes shown for one mode cannot be mistaken for
        // those of the next.
        harness::Harness& game = Launch(13, 3);
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
        Main().SetGameMode(c.mode);
        std::string error;
        ASSERT_TRUE(game.Show(MENU_ZOMBIE_HEADS, &error)) << error;
        Scene().HideOverlayMenu(false);
        // Long enough for buttons to have slid in, so one wrongly brought back would be seen.
        game.Wait(0.25);
        const auto& h = Nodes();
        EXPECT_EQ(h.HUDCloseButton->IsVisible(), c.closeButton);
        for (engine::Node* button : hud::NodeList{h.HUDMenuButton, h.HUDMultiplayerButton, h.HUDSpawnButton,
                                                  h.HUDSacrificeButton, h.HUDAddVirusesButton})
            EXPECT_FALSE(button->IsVisible());
        // Of the five modes, extraction alone has the rank-up button.
        EXPECT_EQ(h.HUDRankUpButton->IsVisible(), c.mode == GameMode::Extract);
    }
}

// Each pair is the mode before and the mode after the close button. Spawn and Extract fall back to
// Normal; Sacrifice and Feed must ignore the button and stay.
TEST_F(Hud, TheCloseButtonLeavesOnlyTheSpawnAndExtractModes) {
    const std::pair<GameMode, GameMode> cases[] = {{GameMode::Spawn, GameMode::Normal},
                                                   {GameMode::Extract, GameMode::Normal},
                                                   {GameMode::Sacrifice, GameMode::Sacrifice},
                                                   {GameMode::Feed, GameMode::Feed}};
    for (const auto& [mode, after] : cases) {
        harness::Harness& game = Launch(13);
        Main().SetGameMode(mode);
        game.Wait(0.25);
        // The callback is called directly and not through a tap, because the close button is not
        // shown in Sacrifice and Feed and a tap would not test how the callback treats those
        // modes.
        Main().MenuCallback(Nodes().HUDCloseButton);
        EXPECT_EQ(Main().GetGameMode(), after) << static_cast<int>(mode);
    }
}

// The amounts panel is missing at step 3 and there from step 4 on, while the level-up buttons and
// the mode's title appear at all three steps tried.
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
        // Checked without a frame in between: leaving the mode has to hide these nodes within the
        // call itself.
        EXPECT_FALSE(h.HUDSpawnMultiplierBack->IsVisible()) << step;
        EXPECT_FALSE(h.LevelUpMenu->IsVisible());
        EXPECT_FALSE(h.HUDMessage->IsVisible());
    }
}

// Raises the news flag by hand, without an upgrade or any viruses, to follow the badge alone: the
// flag brings it up within a few frames, opening the menu clears the flag, and the badge stays
// away once the menu is closed.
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
    // One pulse would be over by now if it did not repeat; an action still running shows that it
    // does.
    EXPECT_GT(h.HUDMenuWarnSquare->GetNumberOfRunningActions(), 0);

    game.Tap(h.HUDMenuButton->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
    EXPECT_FALSE(Main().State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE]);
    Scene().HideOverlayMenu(false);
    game.Wait(0.5);
    EXPECT_FALSE(h.HUDMenuWarnSquare->IsVisible());
}

// Opened, the menu marks each virus upgrade it offers for whether the viruses pay for it: after a large gain, the
// next collect brings the badge back only for something new to buy.
TEST_F(Hud, AfterTheMenuShowedTheUpgradesACollectBringsNoBadgeForThem) {
    // One virus unit lies on plot 0's stack so that the tap near the end of the test has something
    // to collect.
    harness::Harness& game = Launch(13, 3, 1920, 1080, {{"ZombiePlot0_VirusesOnStack", "1"}});
    // An untouched catalogue gives the list and its prices independently of what the running game
    // has marked in its own.
    Catalogue fresh;
    const auto offered = economy::GetFirst10Upgrades(fresh, economy::UpgradeList::Viruses, {true, true, true});
    // Stops the test here on a short list, because the fourth entry is read next.
    ASSERT_EQ(offered.size(), 10u);
    // Enough for the four cheapest.
    Main().State().wallet.Viruses = offered[3]->price;
    // Writing to the wallet tells no one. This call makes the game compare the new amount with the
    // prices and raise the news.
    Main().OnVirusesChanged();
    EXPECT_TRUE(Main().State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE]);

    game.Tap(Nodes().HUDMenuButton->GetPosition());
    ASSERT_EQ(game.Overlay(), MENU_MAIN_MENU);
    // The game's own catalogue is asked this time: opening the menu must have marked every offered
    // upgrade by whether the wallet covers its price, an exact match counting as affordable.
    for (const Upgrade* upgrade :
         economy::GetFirst10Upgrades(Main().State().catalogue, economy::UpgradeList::Viruses, {true, true, true}))
        EXPECT_EQ(upgrade->affordable, Main().State().wallet.Viruses >= upgrade->price);
    Scene().HideOverlayMenu(false);
    game.Wait(0.5);

    game.Tap(Main().GetZombiePlotPosition(0));
    game.Wait(0.5);
    // Proves that the tap did collect. Without this, the two checks after it would also pass for a
    // tap that missed the plot.
    EXPECT_TRUE(Main().GetZombiePlot(0)->IsVirusStackEmpty());
    EXPECT_FALSE(Main().State().session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE]);
    EXPECT_FALSE(Nodes().HUDMenuWarnSquare->IsVisible());
}

// The two windows have height to width ratios of 0.5625 and 0.75. The boxes are compared in design
// units, and the last check allows the menu and multiplayer buttons to overlap by less than one
// unit.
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

// The group slides in at launch and again when the session answers: the second slide must not stop it short.
TEST_F(Hud, TheMultiplayerGroupStandsAtTheRightEdgeOnceTheServerHasAnswered) {
    // Has to be set before Launch, which reads it when it fills in the options.
    withServer_ = true;
    Launch(13, 3);
    game_->Wait(2.0);
    // The server's calendar brings the daily rewards up first.
    ASSERT_EQ(game_->Overlay(), MENU_DAILY_REWARDS);
    // Dump returns its list by value, so the loop can go on safely while the tap inside it closes
    // the very dialog the entries describe.
    for (const engine::DumpEntry& entry : game_->Dump())
        if (entry.layer == MENU_DAILY_REWARDS && entry.image == "ui_close.png") game_->Tap(entry.box.Center());
    // The positions are worth checking only with the farm uncovered, so a dialog still up ends the
    // test.
    ASSERT_EQ(game_->Overlay(), std::nullopt);
    // Lets the slide end before the exact positions are compared.
    game_->Wait(1.0);
    const auto& h = Nodes();
    // All four nodes keep fixed distances from the right edge. On a design width of 2048 the
    // button would stand at x 1938 and the war points icon at 1864.
    const float right = engine::Director::Get().GetDesignSize().width;
    EXPECT_FLOAT_EQ(h.HUDMultiplayerButton->GetPosition().x, right - 110.0f);
    EXPECT_FLOAT_EQ(h.HUDWarPointsIcon->GetPosition().x, right - 184.0f);
    EXPECT_FLOAT_EQ(h.HUDWarPointsLabel->GetPosition().x, right - 92.0f);
    EXPECT_FLOAT_EQ(h.HUDMultiplayerWarnSquare->GetPosition().x, right - 50.0f);
}

// A lower rank number is a better rank, so the change is the old rank minus the new: from 12 to 9
// is "+3", from 9 to 12 is "-3" with the arrow flipped. An equal rank shows no change, and neither
// does a previous rank of -1, where subtracting would give a false -10.
TEST_F(Hud, TheWarRankBubbleShowsTheChangeInItsColourBesideTheRank) {
    Launch(13, 3);
    const auto& h = Nodes();
    // Every x below is measured from the bubble, so the test does not depend on where the bubble
    // itself stands.
    const float bubble = h.HUDWarRankBubble->GetPosition().x;
    struct Case {
        int before, after;
        const char* change;  // "" when none shows
        engine::Color3B colour;
        bool flipped;
    };
    const Case cases[] = {
        {12, 9, "+3", {161, 255, 33}, false},
        {9, 12, "-3", {255, 202, 36}, true},
        {9, 9, "", {}, false},
        {-1, 9, "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Main().State().war.MeWarRankPrev = c.before;
        Main().State().war.MeWarRank = c.after;
        Main().ShowMultiplayerRankMessage(false);
        EXPECT_EQ(h.HUDWarRankLabel->GetString(), std::to_string(c.after));
        const bool changed = *c.change != '\0';
        // An ASSERT, because the text, colour and arrow below mean something only if the change is
        // shown exactly when it should be.
        ASSERT_EQ(h.HUDWarRankChangeLabel->IsVisible(), changed);
        EXPECT_EQ(h.HUDWarRankChangeArrow->IsVisible(), changed);
        // Alone, the rank stands nearer the bubble's middle.
        EXPECT_FLOAT_EQ(h.HUDWarRankLabel->GetPosition().x, bubble + (changed ? -150.0f : -80.0f));
        if (changed) {
            EXPECT_EQ(h.HUDWarRankChangeLabel->GetString(), c.change);
            EXPECT_EQ(h.HUDWarRankChangeLabel->GetColor(), c.colour);
            EXPECT_EQ(h.HUDWarRankChangeArrow->IsFlippedY(), c.flipped);
            // The change and its arrow make one pair, 20 units left of the bubble's x.
            const float left = h.HUDWarRankChangeLabel->GetPosition().x;
            const float right = h.HUDWarRankChangeArrow->GetPosition().x;
            EXPECT_NEAR((left + right) / 2.0f, bubble - 20.0f, 0.01f);
        }
        // Hiding takes effect within the call and leaves a clean start for the next case.
        Main().HideMultiplayerRankMessage();
        for (engine::Node* node : hud::NodeList{h.HUDWarRankBubble, h.HUDWarRankTitleLabel, h.HUDWarRankLabel,
                                                h.HUDWarRankChangeLabel, h.HUDWarRankChangeArrow})
            EXPECT_FALSE(node->IsVisible());
    }
}

// The table names each button through a function and not by a node pointer, because it is built
// before the game is launched and the nodes do not exist yet.
TEST_F(Hud, EachButtonOpensItsDialogWithItsSound) {
    struct Case {
        engine::Node* (*button)(const hud::HudNodes&);
        int dialog;
        const char* sound;
    };
    const Case cases[] = {
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDMultiplayerButton; }, MENU_MULTIPLAYER, "tap_hud"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDSacrificeButton; }, MENU_SACRIFICE, "tap_hud"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDRankUpButton; }, MENU_RANK_UP_CELLS_EXTRACTOR,
         "tap_hud"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDInfectionMapButton; }, MENU_INFECTION_MAP,
         "tap_hud"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDAddVirusesButton; }, MENU_MAIN_MENU, "tap_tab"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDHeadsInfoButton; }, MENU_ZOMBIE_HEADS, "tap_tab"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDCellsInfoButton; }, MENU_CELLS, "tap_tab"},
        {[](const hud::HudNodes& h) -> engine::Node* { return h.HUDFedLevelInfoButton; }, MENU_FEED, "tap_tab"},
    };
    // Six plots, each with a zombie: the sacrifice is offered with this many, and a plot without
    // zombies would bring up the refusal dialog in place of MENU_SACRIFICE.
    harness::Harness& game = Launch(13, 6);
    for (const Case& c : cases) {
        // Empties the list of sounds, so that the one read after the callback holds this case's
        // sounds alone.
        game.TakeStats();
        // Called directly because not every button in the table is visible on the normal farm; the
        // rank-up button, for one, is hidden there.
        Main().MenuCallback(c.button(Nodes()));
        EXPECT_EQ(game.Overlay(), c.dialog);
        const auto sounds = game.TakeStats().sounds;
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string(c.sound) + ".wav"), sounds.end())
            << c.dialog << ": " << testing::PrintToString(sounds);
        // Under a dialog the farm's buttons do nothing.
        Main().MenuCallback(Nodes().HUDMenuButton);
        EXPECT_EQ(game.Overlay(), c.dialog);
        // The dialog has to be gone before the next case, whose button would otherwise do nothing.
        Scene().HideOverlayMenu(true);
    }
}

// Closing a dialog can open another, so a single HideOverlayMenu does not always uncover the farm.
// The calls that follow a check close the dialog that was led to, and the next part starts from a
// clear farm.
TEST_F(Hud, SomeDialogsLeadOnWhenTheyClose) {
    harness::Harness& game = Launch(13);
    std::string error;
    // Statistics opened from the farm go back to the settings.
    ASSERT_TRUE(game.Show(MENU_STATS, &error)) << error;
    Scene().HideOverlayMenu(false);
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
    Scene().HideOverlayMenu(false);

    // A dialog opened with a way back returns there.
    Main().ShowOverlayMenu(MENU_CREDITS, MENU_CELLS, -1);
    // Closes the credits and thereby opens the cells dialog; the next call closes that one, which
    // has no way back of its own, and the overlay is empty.
    Scene().HideOverlayMenu(false);
    EXPECT_EQ(game.Overlay(), MENU_CELLS);
    Scene().HideOverlayMenu(false);
    EXPECT_EQ(game.Overlay(), std::nullopt);

    // Short of gold, then back to where the player was.
    Main().ShowNotEnoughGold(MENU_CORN, -1);
    // The shortage dialog comes first and the corn dialog, named as the place to return to,
    // appears when it closes.
    EXPECT_EQ(game.Overlay(), MENU_NOT_ENOUGH_GOLD);
    Scene().HideOverlayMenu(false);
    EXPECT_EQ(game.Overlay(), MENU_CORN);
    Scene().HideOverlayMenu(false);

    // The cloud introduction closes quietly the first time, and leads to the settings afterwards.
    for (const auto expected : {std::optional<int>{}, std::optional<int>{MENU_MAIN_MENU}}) {
        ASSERT_TRUE(game.Show(MENU_CLOUD_SYNC, &error)) << error;
        // The first pass finds the introduction not yet done, so nothing follows it and the flag
        // is set. The second pass finds the flag set and ends in the main menu.
        Scene().HideOverlayMenu(false);
        EXPECT_EQ(game.Overlay(), expected);
        EXPECT_TRUE(Main().State().tutorial.CloudSyncIntroDone);
        // Closes the main menu after the second pass. After the first there is no dialog up and
        // the call must do no harm.
        Scene().HideOverlayMenu(false);
    }
}

}  // namespace

namespace {

// One automated plot with three basic zombies makes 3 viruses per second, one for each zombie, so
// a fourth makes 4. The arrow and the flash mark the rise and have to go again by themselves.
TEST_F(Hud, AFourthZombieRaisesTheRateWithAVioletFlashAndAGreenArrow) {
    Launch(13, 1, 1920, 1080, {{"ZombiePlot0_NumberOfZombies", "3"}, {"PurchasedPlotVirusUpgrades0", "0"}});
    const auto& h = Nodes();
    EXPECT_EQ(h.HUDVirusesPerSecLabel->GetString(), "3/s");
    EXPECT_FALSE(h.HUDVirusesPerSecArrow->IsVisible());

    Main().GetZombiePlot(0)->SpawnZombies(1, false);
    game_->Wait(0.05);
    EXPECT_EQ(h.HUDVirusesPerSecLabel->GetString(), "4/s");
    EXPECT_TRUE(h.HUDVirusesPerSecArrow->IsVisible());
    EXPECT_EQ(h.HUDVirusesPerSecArrow->GetColor(), (engine::Color3B{161, 255, 33}));
    EXPECT_FALSE(h.HUDVirusesPerSecArrow->IsFlippedY());
    // Just over one second into the flash, which should still hold the label at its larger scale.
    game_->Wait(1.0);
    EXPECT_FLOAT_EQ(h.HUDVirusesPerSecLabel->GetScale(), hud::kVirusesPerSecFlashScale);
    // Violet and white by turns for 3 s.
    bool violet = false;
    // The colour alternates, so one look could fall on a white moment. Thirty frames, half a
    // second, are looked at one by one; white has a green part of 255, so a value below 200 can
    // come only from the violet.
    for (int frame = 0; frame < 30; ++frame) {
        game_->Wait(harness::Harness::kFrame);
        violet = violet || h.HUDVirusesPerSecLabel->GetColor().g < 200;
    }
    EXPECT_TRUE(violet);
    // Brings the total to about four and a half seconds after the spawn, well past the 3 s flash.
    game_->Wait(3.0);
    EXPECT_FLOAT_EQ(h.HUDVirusesPerSecLabel->GetScale(), hud::kVirusesPerSecScale);
    EXPECT_EQ(h.HUDVirusesPerSecLabel->GetColor(), engine::Color3B::White());
    EXPECT_FALSE(h.HUDVirusesPerSecArrow->IsVisible());
}

}  // namespace

namespace {

// The next raid's notice counts down every frame in hours and minutes, a started minute counting as one.
TEST_F(Hud, TheNextRaidNoticeCountsDownInHoursAndMinutes) {
    // The four times cover the rounding up and the leaving out of empty parts. 7170 s is 119.5
    // minutes, counted as 120 and shown as "2h" without minutes; 3690 s is 61.5, counted as 62 and
    // shown as "1h 2m"; 30 s is "1m", not zero.
    harness::Harness& game = Launch(13, 2, 1920, 1080, {{"CommandosIntroDone", "1"}, {"CommandosNewIntroDone", "1"}});
    auto& raid = Main().State().raid;
    raid.CommandoAttackState = 1;
    const struct {
        double secondsAhead;
        const char* shown;
    } cases[] = {{7170.0, "2h"}, {3690.0, "1h 2m"}, {600.0, "10m"}, {30.0, "1m"}};
    for (const auto& c : cases) {
        // The due time is an absolute time on the game's clock, so it is set anew from the current
        // time for each case. The wait below then uses up 0.1 s: of 600 s, 599.9 are left, which
        // still count as ten minutes.
        raid.CommandoAttackTime = GameManagerBase::GetTimeIntervalSinceOSRefDate() + c.secondsAhead;
        game.Wait(0.1);
        EXPECT_EQ(Nodes().HUDNextCommandoAttackLabel->GetString(), c.shown) << c.secondsAhead;
    }
}

// Gold coming in pops the HUD's gold icon, which settles back to its size; without the animation nothing moves.
TEST_F(Hud, TheGoldIconPopsWhenAsked) {
    harness::Harness& game = Launch(13, 2);
    engine::Sprite* icon = Nodes().HUDGoldIcon;
    // With false the icon must be left alone altogether: its size is unchanged and no action is
    // running on it.
    Main().OnGoldChanged(false);
    EXPECT_FLOAT_EQ(icon->GetScale(), 1.0f);
    EXPECT_EQ(icon->GetNumberOfRunningActions(), 0);
    Main().OnGoldChanged(true);
    // The pop starts from its largest size at once, before any frame has run, and shrinks back
    // from there.
    EXPECT_FLOAT_EQ(icon->GetScale(), 1.2f);
    game.Wait(1.0);
    EXPECT_FLOAT_EQ(icon->GetScale(), 1.0f);
}

// The raid's due time passes and no raid starts: neither the raid timer's step nor the frames send commandos, and
// readying the trash leaves the pools as they are.
TEST_F(Hud, APassedRaidTimeStartsNoRaid) {
    harness::Harness& game = Launch(13, 2, 1920, 1080, {{"CommandosIntroDone", "1"}, {"CommandosNewIntroDone", "1"}});
    auto& raid = Main().State().raid;
    raid.CommandoAttackState = 1;
    // One minute in the past, so the raid is already due when the timer is stepped.
    raid.CommandoAttackTime = GameManagerBase::GetTimeIntervalSinceOSRefDate() - 60.0;
    // Counted just before the calls under test. A raid that took nodes from the pools, or trash
    // handling that added some, would change this number.
    const std::size_t idle = Main().CountIdlePooledNodes();
    Main().UpdateCommandoAttack(3600.0);
    Main().ReadyMovedToTrashObjects();
    EXPECT_EQ(Main().CountIdlePooledNodes(), idle);
    // The calls above test the timer's own step; these two seconds let the ordinary frames have
    // their chance to start the raid as well.
    game.Wait(2.0);
    EXPECT_EQ(raid.CommandoAttackState, 1);
    // The commando may not exist at all, so the pointer is tested before its visibility; either
    // answer means that no raid is on screen.
    EXPECT_FALSE(Main().GetCommando(0) && Main().GetCommando(0)->IsVisible());
}

// The last animal zombie completed in the zombie lab closes the cocktail bar at once: its lock sign shows.
TEST_F(Hud, TheLastAnimalPieceLocksTheCocktailBar) {
    // Saves the bar as open, with nine animals of 25 pieces, one digit per piece. Animals 0 to 7
    // have 25 ones; animal 8 has 24 ones and a final 0, so its piece 24, counted from zero, is the
    // last one missing.
    Keys keys{{"BrainCocktailState", "1"}};
    for (int animal = 0; animal < 9; ++animal)
        keys.emplace_back("AnimalZombiePiecesUnlocked" + std::to_string(animal),
                          std::string(animal == 8 ? 24 : 25, '1') + (animal == 8 ? "0" : ""));
    Launch(13, 4, 1920, 1080, keys);
    const engine::Sprite* sign = Main().FarmScene().BrainCocktailsLockedSign;
    EXPECT_FALSE(sign->IsVisible());
    EXPECT_EQ(Main().State().cocktails.BrainCocktailState, 1);
    // Kind, zombie and piece, in that order: the missing piece of animal 8. No frame runs before
    // the checks, so the bar has to close and the sign has to show within this call.
    Main().UnlockNonRegularZombiePiece(1, 8, 24);
    EXPECT_EQ(Main().State().cocktails.BrainCocktailState, 0);
    EXPECT_TRUE(sign->IsVisible());
}

// A reset while the arcade's coin pops leaves the lock over the machine at its small size, not at the coin's.
TEST_F(Hud, AResetDuringTheArcadeCoinsPopLeavesTheLockSmall) {
    harness::Harness& game = Launch(13, 4);
    // The same sprite serves as coin and as lock, which is how a running coin animation could
    // spoil the lock's size. The pointer is used across the reset.
    const engine::Sprite* icon = Main().FarmScene().ArcadeEpicCoinIcon;
    // Stops at the first frame on which the icon has an action, so the reset lands early in the
    // pop. The limit of 600 frames is ten seconds, several times the longest gap between pops.
    for (int frame = 0; frame < 600 && icon->GetNumberOfRunningActions() == 0; ++frame) game.Wait(1.0 / 60.0);
    ASSERT_GT(icon->GetNumberOfRunningActions(), 0) << "the coin pops every one to three seconds";
    Main().ResetGame();
    // Time enough for a leftover pop to run on and end at the coin's size, if the reset had not
    // stopped it.
    game.Wait(1.0);
    EXPECT_EQ(icon->GetPictureName(), "hud_braincocktails_locked.png");
    EXPECT_FLOAT_EQ(icon->GetScale(), 0.6f);
}

// The war score comes back whole with the multiplayer HUD: a pop cut short by a dialog leaves no label too large.
TEST_F(Hud, TheWarScoreComesBackAtRestWithTheMultiplayerHud) {
    Launch(13, 3);
    const auto& h = Nodes();
    // Hides the group and then sets by hand the sizes and the opacity that an interrupted pop
    // could leave behind, so the test needs no exact timing.
    Main().HideHUDMultiplayer();
    h.HUDWarPointsIcon->SetScale(1.2f);
    h.HUDWarPointsLabel->SetScale(0.7f);
    h.HUDWarPointsLabel->SetOpacity(0);
    // Showing the group has to restore scale and opacity as well as visibility: a label that is
    // visible but still at opacity 0 would not be seen.
    Main().ShowHUDMultiplayer();
    EXPECT_TRUE(h.HUDWarPointsLabel->IsVisible());
    EXPECT_FLOAT_EQ(h.HUDWarPointsIcon->GetScale(), 0.5f);
    EXPECT_FLOAT_EQ(h.HUDWarPointsLabel->GetScale(), 0.5f);
    EXPECT_EQ(h.HUDWarPointsLabel->GetOpacity(), 255);
}

// A message has a title, a text, a status line and a duration in seconds. Empty strings hide their
// label, and a duration of 0 keeps the message up until something else removes it.
TEST_F(Hud, AMessageWithADurationGoesWhenItRunsOut) {
    harness::Harness& game = Launch(13);
    const auto& h = Nodes();
    Main().ShowMessage("LEVEL UP!", "Excellent! Your reward is paid out!", "", 5.0f);
    game.Wait(0.5);
    EXPECT_TRUE(h.HUDMessage->IsVisible());
    EXPECT_EQ(h.HUDMessageTitleLabel->GetString(), "LEVEL UP!");
    EXPECT_FALSE(h.HUDMessageStatusLabel->IsVisible());
    // With the half second before it this makes 5.5 s, past the duration of 5.
    game.Wait(5.0);
    EXPECT_FALSE(h.HUDMessage->IsVisible());

    // A status line goes after 3 s; a message without a duration stays.
    Main().ShowMessage("SPAWN MODE", "", "-50% production", 0.0f);
    EXPECT_FALSE(h.HUDMessageTextLabel->IsVisible());
    game.Wait(3.5);
    EXPECT_FALSE(h.HUDMessageStatusLabel->IsVisible());
    // The status line has its own timer: it is gone while the message that carried it is still
    // there.
    EXPECT_TRUE(h.HUDMessage->IsVisible());

    // A milestone's news brings the status line back for its own 3 s.
    Main().OnMilestoneProductionChange(5);
    // Half a second in, the line should have nearly its full opacity, which shows that the earlier
    // fading out did not leave it transparent.
    game.Wait(0.5);
    EXPECT_TRUE(h.HUDMessageStatusBack->IsVisible());
    EXPECT_TRUE(h.HUDMessageStatusLabel->IsVisible());
    EXPECT_EQ(h.HUDMessageStatusLabel->GetString(), "virus production X5");
    EXPECT_GT(h.HUDMessageStatusLabel->GetOpacity(), 200);
    game.Wait(3.0);
    EXPECT_FALSE(h.HUDMessageStatusLabel->IsVisible());
}

}  // namespace

namespace {

// Plot 1 is bought but its count is overridden to 0, while plot 0 keeps its zombie and plot 2 is
// not bought. The revive buttons are indexed by plot, so button 1 alone may show.
TEST_F(Hud, APlotThatLostItsZombiesOffersARevival) {
    harness::Harness& game = Launch(13, 2, 1920, 1080, {{"ZombiePlot1_NumberOfZombies", "0"}});
    const auto& h = Nodes();
    EXPECT_TRUE(h.ReviveMenu->IsVisible());
    EXPECT_FALSE(h.ReviveButtons[0]->IsVisible());
    EXPECT_TRUE(h.ReviveButtons[1]->IsVisible());
    EXPECT_FALSE(h.ReviveButtons[2]->IsVisible());
    // The sacrifice waits for the revival.
    Main().MenuCallback(h.HUDSacrificeButton);
    // The same button opens the refusal dialog here and not MENU_SACRIFICE, because a plot is
    // waiting to be revived.
    EXPECT_EQ(game.Overlay(), MENU_SACRIFICE_NOT_ALLOWED);
    Scene().HideOverlayMenu(false);
    EXPECT_TRUE(h.ReviveMenu->IsVisible());

    // Drops the sounds made so far, so that the tap sound found below belongs to the revive
    // button.
    game.TakeStats();
    game.Tap(h.ReviveButtons[1]->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_REVIVE);
    const auto sounds = game.TakeStats().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "tap_button.wav"), sounds.end());
    // Spawn mode has no revivals.
    Scene().HideOverlayMenu(false);
    Main().SetGameMode(GameMode::Spawn);
    EXPECT_FALSE(h.ReviveMenu->IsVisible());
}

}  // namespace

namespace {

// Checks by a real tap both that the button can be reached where it stands and that it picks tab 3
// of the main menu; the table of buttons above checks the dialog but not the tab.
TEST_F(Hud, TheGoldButtonOpensTheMenuOnTheGoldUpgrades) {
    harness::Harness& game = Launch(13);
    game.Tap(Nodes().HUDAddVirusesButton->GetPosition());
    ASSERT_EQ(game.Overlay(), MENU_MAIN_MENU);
    EXPECT_EQ(MainMenuLayer::InMenuScene()->GetSelectedTab(), 3);
}

}  // namespace

namespace {

TEST_F(Hud, AnAffordableUpgradeRaisesTheMenuBadge) {
    harness::Harness& game = Launch(13);
    const auto& h = Nodes();
    game.Wait(0.1);
    EXPECT_FALSE(h.HUDMenuWarnSquare->IsVisible());
    // Enough for the first plot's automation.
    Main().Model().AddViruses(Main().State().catalogue.PlotVirusUpgrades[0][0].price);
    Main().OnVirusesChanged();
    game.Wait(0.6);
    EXPECT_TRUE(h.HUDMenuWarnSquare->IsVisible());
    EXPECT_TRUE(h.HUDMenuWarnLabel->IsVisible());
    game.Tap(h.HUDMenuButton->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
    // Checked with the menu still open: the badge goes with the opening and does not wait for the
    // menu to close.
    EXPECT_FALSE(h.HUDMenuWarnSquare->IsVisible());
}

// Stored viruses are hundredths, so "123456" is 1234.56 and shows as 1.23K, while the war score is
// stored whole and 12345 shows as 12.34K. All three plots have a zombie, but plot 0 alone is
// automated, so the rate is 1/s.
TEST_F(Hud, TheCountersShowTheSavedGameAtOnceAndANewOneAfterAReset) {
    Launch(13, 3, 1920, 1080,
           {{"Gold", "57"},
            {"ZombiesFedLevel", "0.42"},
            {"WarScore", "12345"},
            {"WarSeason", "3"},
            {"PlayerName", "Bob"},
            {"Viruses", "123456"},
            {"ZombieHeads", "8"},
            {"PurchasedPlotVirusUpgrades0", "0"}});
    const auto& h = Nodes();
    // Reads the labels anew at each call, so the same helper serves before and after the reset.
    const auto shown = [&] {
        return std::vector<std::string>{h.HUDGoldLabel->GetString(),      h.HUDFedLevelLabel->GetString(),
                                        h.HUDWarPointsLabel->GetString(), h.HUDVirusesLabel->GetString(),
                                        h.HUDHeadsLabel->GetString(),     h.HUDVirusesPerSecLabel->GetString()};
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"57", "42%", "12.34K", "1.23K", "8", "1/s"}));
    // The new farm shows at once, before any frame.
    Main().ResetGame();
    // A new farm starts fully fed, which is why the fed level is 100% among the zeros.
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "100%", "0", "0", "0", "0/s"}));
}

TEST_F(Hud, SpawnModeGreysTheLevelUpButtonsThatCannotBePaid) {
    // Four viruses pay the first plot's next zombie, not the second's.
    harness::Harness& game = Launch(13, 2, 1920, 1080, {{"Viruses", "400"}});
    // The stored 400 is four viruses, which is what one more zombie on the first plot costs.
    Main().SetGameMode(GameMode::Spawn);
    game.Wait(0.3);
    std::map<int, std::string> pictures;
    // Looks at the pictures in the dump and turns each tag into a plot number by subtracting the
    // first tag. Comparing the whole map also proves that no button is there for a plot that is
    // not bought.
    for (const engine::DumpEntry& entry : game.Dump())
        if (entry.tag >= hud::HUD_TAG_LEVEL_UP_FIRST && entry.tag <= hud::HUD_TAG_LEVEL_UP_LAST)
            pictures[entry.tag - hud::HUD_TAG_LEVEL_UP_FIRST] = entry.image;
    EXPECT_EQ(pictures, (std::map<int, std::string>{{0, "btn_levelup_normal.png"}, {1, "btn_levelup_disabled.png"}}));
    // Spent down to nothing, the first greys too.
    game.Tap(Nodes().LevelUpButtons[0]->GetPosition());
    game.Wait(0.1);
    // The purchase took all four viruses. The button has to be disabled and also to swap its
    // pictures, since the state alone would not make it look grey.
    EXPECT_FALSE(Nodes().LevelUpButtons[0]->IsEnabled());
    EXPECT_TRUE(Nodes().LevelUpButtons[0]->GetDisabledImage()->IsVisible());
    EXPECT_FALSE(Nodes().LevelUpButtons[0]->GetNormalImage()->IsVisible());
}

// With three plots there is neither corner nor corn. With six the corner shows, but the corn still
// needs CornAllowed in the save.
TEST_F(Hud, ThePetCornerWaitsForTheSixthPlotAndTheCornForItsFirstPet) {
    struct Case {
        int plots;
        bool cornAllowed;
        bool petCorner, corn;
    };
    const Case cases[] = {{3, false, false, false}, {6, false, true, false}, {6, true, true, true}};
    for (const Case& c : cases) {
        Launch(13, c.plots, 1920, 1080, {{"CornAllowed", c.cornAllowed ? "true" : "false"}});
        SCOPED_TRACE("plots " + std::to_string(c.plots));
        const hud::FarmSceneNodes& scene = Main().FarmScene();
        for (engine::Node* node : hud::NodeList{scene.PetShadow, scene.PetSilhouette, scene.PetAddLabel})
            EXPECT_EQ(node->IsVisible(), c.petCorner);
        for (engine::Node* node : hud::NodeList{scene.CornSprite, scene.CornCountLabel, scene.CornInfoButton})
            EXPECT_EQ(node->IsVisible(), c.corn);
    }
}

TEST_F(Hud, ALoadedPetStandsInItsPen) {
    Launch(13, 6, 1920, 1080, {{"PetType", "2"}, {"PetFedLevel", "1"}});
    const hud::FarmSceneNodes& scene = Main().FarmScene();
    // An ASSERT, since the pet is dereferenced right after it and a farm without a pet may have
    // none.
    ASSERT_NE(Main().GetPet(), nullptr);
    EXPECT_TRUE(Main().GetPet()->IsVisible());
    EXPECT_EQ(Main().GetPet()->GetKind(), 2);
    EXPECT_EQ(Main().GetPet()->GetFedLevel(), 1);
    EXPECT_TRUE(scene.PetQuestionIcon->IsVisible());
    // The silhouette and the invitation to add a pet belong to an empty pen and must give way to
    // the pet itself.
    for (engine::Node* node : hud::NodeList{scene.PetSilhouette, scene.PetAddLabel, scene.PetPetLabel})
        EXPECT_FALSE(node->IsVisible());
}

// One launch serves every case, because the answer is worked out from the state at each call. A
// season other than 0 and a name with something besides spaces are both needed, so "  " counts as
// no name.
TEST_F(Hud, WarsAreForPlayersWithANameWhileASeasonMayRun) {
    Launch(13);
    struct Case {
        int season;
        const char* name;
        bool takesPart;
    };
    // -1 is a season not yet heard of; 0 is no season at all.
    const Case cases[] = {{-1, "Bob", true}, {3, "Bob", true}, {0, "Bob", false}, {3, "  ", false}, {3, "", false}};
    for (const Case& c : cases) {
        Main().State().online.WarSeason = c.season;
        Main().State().online.PlayerName = c.name;
        EXPECT_EQ(Main().Model().CanParticipateInWar(), c.takesPart) << c.season << " '" << c.name << "'";
    }
}

TEST_F(Hud, AtTheMenuStepTheTutorialHandGoesIntoTheMenuAndComesBack) {
    harness::Harness& game = Launch(7);
    game.Tap(Nodes().HUDMenuButton->GetPosition());
    ASSERT_EQ(game.Overlay(), MENU_MAIN_MENU);
    const engine::Node* menu = MainMenuLayer::InMenuScene();
    ASSERT_NE(Main().GetTutorialHand(), nullptr);
    // The hand is moved in the node tree: while the menu is up it is the menu's child, and closing
    // the menu must give it back to the farm layer before the menu could take the hand away with
    // it.
    EXPECT_EQ(Main().GetTutorialHand()->GetParent(), menu);
    Scene().HideOverlayMenu(false);
    EXPECT_EQ(Main().GetTutorialHand()->GetParent(), &Main());
    EXPECT_TRUE(Main().GetTutorialHand()->IsVisible());
}

// Guards the batching of the farm at its fullest: every plot bought, a thousand zombies on each
// and large amounts on the wallet and stacks. A new picture or label that breaks a batch can push
// the count past 40.
TEST_F(Hud, TheFullFarmIsDrawnInAtMostFortyCalls) {
    Keys full{{"Viruses", "100000000000000"}};
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const std::string key = "ZombiePlot" + std::to_string(plot) + "_";
        full.push_back({key + "NumberOfZombies", "1000"});
        full.push_back({key + "VirusesOnStack", "100000000000000"});
        full.push_back({"PurchasedPlotVirusUpgrades" + std::to_string(plot), "0"});
    }
    harness::Harness& game = Launch(13, kPlotCount, 1920, 1080, full);
    EXPECT_LE(game.Draw(2).drawCalls, 40);
}

// The please-wait dialog remembers where it was opened from, and closing the store uses that
// memory up. Without a request there is nothing to return to, and a second closing must not open
// the menu again.
TEST_F(Hud, BackFromTheStoreThePlayerReturnsWhereThePleaseWaitWasOpened) {
    harness::Harness& game = Launch(13);
    // Nothing asked the store: nothing opens.
    Main().OnAppStoreClosed();
    EXPECT_EQ(game.Overlay(), std::nullopt);
    Main().ShowPleaseWait(MENU_MAIN_MENU, 3);
    EXPECT_EQ(game.Overlay(), MENU_PLEASE_WAIT);
    Scene().HideOverlayMenu(false);
    Main().OnAppStoreClosed();
    EXPECT_EQ(game.Overlay(), MENU_MAIN_MENU);
    // The way back is used once.
    Scene().HideOverlayMenu(false);
    Main().OnAppStoreClosed();
    EXPECT_EQ(game.Overlay(), std::nullopt);
}

// The stored 10000 is 100 viruses: one zombie costs 4, ten cost 63, and the largest purchase
// within the 100 costs 97. One is picked last, so the final tap, 300 units above the panel, has a
// known choice to leave alone.
TEST_F(Hud, ATapOnTheSpawnAmountPanelPicksTheAmountAndRepricesTheButtons) {
    harness::Harness& game = Launch(13, 1, 1920, 1080, {{"Viruses", "10000"}});
    Main().SetGameMode(GameMode::Spawn);
    game.Wait(0.3);
    const auto& h = Nodes();
    const std::pair<SpawnMultiplier, const char*> cases[] = {
        {SpawnMultiplier::Ten, "63"}, {SpawnMultiplier::Max, "97"}, {SpawnMultiplier::One, "4"}};
    for (const auto& [choice, price] : cases) {
        // The labels are indexed by the value of the enum, so its order and the order of the
        // labels must stay the same.
        game.Tap(h.HUDSpawnMultiplierLabels[static_cast<std::size_t>(choice)]->GetPosition());
        EXPECT_EQ(Main().State().session.SpawnMultiplierIndex, choice);
        EXPECT_EQ(h.LevelUpButtons[0]->GetLabelText(), price);
    }
    // Outside the panel the choice stays.
    game.Tap({h.HUDSpawnMultiplierBack->GetPosition().x, h.HUDSpawnMultiplierBack->GetPosition().y + 300});
    EXPECT_EQ(Main().State().session.SpawnMultiplierIndex, SpawnMultiplier::One);
}

// The save's 700 hundredths are 7 viruses, and the goal of step 2 is 10.
TEST_F(Hud, TheTutorialBarCountsTheVirusesTowardsTheStepsGoal) {
    harness::Harness& game = Launch(2, 1, 1920, 1080, {{"Viruses", "700"}});
    game.Wait(0.1);
    const engine::Label* label = Main().GetTutorialProgressLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->IsVisible());
    EXPECT_EQ(label->GetString(), "7 / 10");
    // A dialog dims the farm over it, and the spawn mode puts it aside.
    std::string error;
    ASSERT_TRUE(game.Show(MENU_ZOMBIE_HEADS, &error)) << error;
    Scene().HideOverlayMenu(false);
    Main().SetGameMode(GameMode::Spawn);
    // The closed dialog must not have left the bar in a state that keeps it on screen when the
    // spawn mode starts.
    EXPECT_FALSE(label->IsVisible());
}

// A farm loaded in the middle of the tutorial shows the bar in the middle of the screen, under the message's place,
// on every step that has one.
TEST_F(Hud, TheTutorialBarOfALoadedFarmStandsUnderTheMessage) {
    for (const auto& [step, text] : {std::pair{2, "7 / 10"}, {4, "7 / 60"}, {6, "7 / 500"}}) {
        // The viruses are the same 7 at each step, so the text differs by the step's goal alone:
        // 10, 60 and 500.
        Launch(step, 1, 1920, 1080, {{"Viruses", "700"}});
        const engine::Label* label = Main().GetTutorialProgressLabel();
        ASSERT_NE(label, nullptr) << step;
        EXPECT_EQ(label->GetString(), text);
        EXPECT_FLOAT_EQ(label->GetPosition().x, engine::Director::Get().GetDesignSize().width / 2.0f) << step;
    }
}

}  // namespace

namespace {

// The rate is worked out again only when what it reads changed; after every kind of change the HUD shows what
// the whole farm's production gives.
TEST_F(Hud, TheVirusesPerSecondFollowEveryChangeOfProduction) {
    // Plots 0 and 1 are automated from the start and plot 2 is not, which leaves its automation as
    // one of the changes to try.
    harness::Harness& game =
        Launch(13, 3, 1920, 1080, {{"PurchasedPlotVirusUpgrades0", "0"}, {"PurchasedPlotVirusUpgrades1", "0"}});
    GameModel& model = Main().Model();
    Catalogue& catalogue = Main().State().catalogue;
    // Pays in far more viruses and gold than needed, so the purchase succeeds whichever of the two
    // the item costs.
    const auto buy = [&model](Purchasable& item) {
        model.AddViruses(engine::BigNumber::FromString("1" + std::string(60, '0')));
        model.AddGold(1000000, false);
        EXPECT_TRUE(model.BuyPurchasable(item));
    };
    // Finds the first multiplier not yet bought. The front of the list is a fallback so that a
    // reference is returned in every case; the expectations in the loop would then judge the
    // purchase.
    const auto allPlotsMultiplier = [&catalogue]() -> Upgrade& {
        for (Upgrade& upgrade : catalogue.AllVirusUpgrades)
            if (upgrade.kind == UpgradeType::ProductionMultiplier && !upgrade.purchased) return upgrade;
        return catalogue.AllVirusUpgrades.front();
    };
    // The changes add up on one farm, so their order matters: the kill comes last and takes away
    // plot 1, which has been producing until then.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a zombie spawned", [] { Main().GetZombiePlot(0)->SpawnZombies(24, false); }},
        {"an upgrade bought", [&] { buy(allPlotsMultiplier()); }},
        {"a plot automated", [&] { buy(catalogue.PlotVirusUpgrades[2][0]); }},
        {"a babe ranked", [&] { buy(catalogue.BabeItems[0]); }},
        {"heads gained", [&] { model.AcquireZombieHeads(engine::BigNumber(500)); }},
        {"a plot killed", [] { Main().GetZombiePlot(1)->KillZombies(); }},
    };
    engine::BigNumber previous = Main().GetShownVirusesPerSec();
    for (const auto& [change, apply] : changes) {
        apply();
        game.Wait(0.1);
        const engine::BigNumber full = Main().GetShownVirusesPerSec();
        // Makes sure the change did alter the rate. If it had not, a cached value that was never
        // refreshed would pass the comparison after this one.
        EXPECT_NE(full, previous) << change;
        EXPECT_EQ(Main().GetCachedVirusesPerSec(), full) << change;
        EXPECT_EQ(Nodes().HUDVirusesPerSecLabel->GetString(),
                  GameManager::FormatBigNumberTextShortWithPostfix(full, false, true) + "/s")
            << change;
        // The next change is measured against this result and not against the rate at launch.
        previous = full;
    }
}

}  // namespace
