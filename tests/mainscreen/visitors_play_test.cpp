// The visitors in the real game: the first cat gift and its hint, which steps aside in the other modes, a belly
// dance that leaves the dancer three times the harvest, and a raid driven by hand whose punches pay by phase and
// whose killed plot comes back for 2 gold.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/commando_attack_aftermath_layer.h"
#include "dialogs/ruruzivura_layer.h"
#include "engine/label.h"
#include "farm/belly_dancer.h"
#include "farm/cat.h"
#include "farm/commando.h"
#include "farm/zombie_plot.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;
using engine::BigNumber;

class Visitors : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-visitors-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    using Keys = std::vector<std::pair<std::string, std::string>>;
    // A farm at step 13 with two plots of zombies.
    harness::Harness& Launch(const Keys& more = {}) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.video = harness::VideoChoice::Complete;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        game_->Set("ZombiePlotsUnlocked", "2");
        for (int plot = 0; plot < 2; ++plot) {
            const std::string key = "ZombiePlot" + std::to_string(plot) + "_";
            game_->Set(key + "State", "2");
            game_->Set(key + "NumberOfZombies", "12");
            game_->Set(key + "ZombieType", "0");
            game_->Set(key + "ZombieIndex", "0");
        }
        for (const auto& [key, value] : more) game_->Set(key, value);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(0.5);
        return *game_;
    }
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static BigNumber Viruses() { return Main().State().wallet.Viruses; }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(Visitors, TheFirstCatGiftIsAHundredVirusesAndSixtyPoints) {
    harness::Harness& game = Launch({{"CatGiftIntroDone", "false"}});
    Cat& cat = *Main().GetGiftCat();
    const BigNumber before = Viruses();
    const int score = Main().State().online.Score;
    // Its countdown run out, the main screen sends the first gift cat with the hint.
    ASSERT_FALSE(cat.IsVisible());
    Main().UpdateCats(20.0f);
    ASSERT_TRUE(cat.IsVisible());
    game.Wait(1.0);
    ASSERT_EQ(cat.GetState(), CatState::Resting);
    cat.BeginCollectGift();
    ASSERT_TRUE(cat.IsInCollectGift());
    game.Wait(1.5);
    EXPECT_EQ(cat.GetBoxState(), CatBoxState::Opened);
    EXPECT_EQ((Viruses() - before).ToString(), "10000");
    EXPECT_EQ(Main().State().online.Score - score, 60);
    EXPECT_TRUE(Main().State().tutorial.CatGiftIntroDone);
    EXPECT_FALSE(cat.HasGift(false));
}

// The first-gift hint is of the modes in which the cat comes: extracting puts its bubble and hand away, so
// that they cover nothing of the extractor, and the hint is back on the farm while the gift still waits.
TEST_F(Visitors, TheCatGiftHintStepsAsideInAnotherModeAndComesBack) {
    harness::Harness& game = Launch({{"CatGiftIntroDone", "false"}});
    const auto hintShows = [&game] {
        bool bubble = false;
        for (const engine::DumpEntry& node : game.Dump())
            bubble |= node.text == "TAP & HOLD to collect gift from the cat!";
        return bubble && Main().IsHandVisible();
    };
    Main().UpdateCats(20.0f);
    game.Wait(1.0);
    ASSERT_TRUE(hintShows());
    for (const GameMode mode : {GameMode::Extract, GameMode::Sacrifice, GameMode::BellyDance}) {
        Main().SetGameMode(mode);
        game.Wait(0.5);
        EXPECT_FALSE(hintShows()) << "mode " << static_cast<int>(mode);
        Main().SetGameMode(GameMode::Normal);
        game.Wait(0.5);
        EXPECT_TRUE(hintShows()) << "after mode " << static_cast<int>(mode);
    }
    Main().SetGameMode(GameMode::Spawn);
    game.Wait(0.5);
    EXPECT_TRUE(hintShows());
}

TEST_F(Visitors, ADancingPlotLeavesTheDancerThreeTimesItsHarvest) {
    harness::Harness& game = Launch({{"ZombiePlot0_VirusesOnStack", "10000"}});
    Main().BellyDance();
    EXPECT_EQ(Main().GetGameMode(), GameMode::BellyDance);
    EXPECT_TRUE(Main().IsBellyDancing());
    ZombiePlot& plot = *Main().GetZombiePlot(0);
    ASSERT_TRUE(plot.IsDancing());
    const BigNumber before = Viruses();
    plot.CollectViruses();
    EXPECT_EQ(Viruses() - before, BigNumber(10000));
    EXPECT_EQ(Main().GetBellyDancer()->GetStack(), BigNumber(30000));

    // The dance runs out after 30 s; the stack is the player's with one touch.
    for (int i = 0; i < 31 * 60; ++i) Main().UpdateBellyDancer(1.0f / 60.0f);
    EXPECT_FALSE(Main().IsBellyDancing());
    EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);
    EXPECT_TRUE(Main().CollectBellyDancerStack());
    EXPECT_EQ(Viruses() - before, BigNumber(40000));
    game.Wait(0.1);
}

TEST_F(Visitors, ARaidsPunchesPayByPhaseAndAKilledPlotComesBackForTwoGold) {
    harness::Harness& game = Launch({{"Gold", "5"}, {"ZombiePlot1_Health", "0"}});
    auto& raid = Main().State().raid;
    raid.CommandoAttackPlots = {1, 0};
    Commando& commando = *Main().GetCommando(0);
    auto punch30 = [&] {
        for (int i = 0; i < Commando::kPunchesPerReward; ++i) commando.PunchMe();
    };
    raid.CommandoAttackState = 2;
    commando.Spawn(0);
    game.Wait(0.5);
    punch30();
    EXPECT_FALSE(raid.CommandoAttackVirusesCollected.IsZero());

    raid.CommandoAttackState = 3;
    commando.ReadyToAttack();
    punch30();
    EXPECT_EQ(raid.CommandoAttackCellsCollected, 10);
    // The first target's health was stored as gone: the first shot kills its zombies.
    game.Wait(4.0);
    ZombiePlot& plot = *Main().GetZombiePlot(1);
    EXPECT_EQ(plot.GetNumberOfZombies(), 0);
    EXPECT_EQ(plot.GetKilled(), 12);

    raid.CommandoAttackState = 4;
    commando.ReadyToRetire();
    punch30();
    EXPECT_EQ(raid.CommandoAttackWarPointsCollected, 10);

    Main().ReviveKilledZombies(1);
    EXPECT_EQ(plot.GetNumberOfZombies(), 12);
    EXPECT_EQ(Main().State().wallet.Gold, 3);

    // The aftermath lists the three sums, afresh at every showing.
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    auto& aftermath = dynamic_cast<CommandoAttackAftermathLayer&>(*scene.GetMenuLayer(MENU_COMMANDO_ATTACK_AFTERMATH));
    std::size_t children = 0;
    for (int showing = 0; showing < 2; ++showing) {
        Main().ShowOverlayMenu(MENU_COMMANDO_ATTACK_AFTERMATH, -1, -1);
        game.Wait(0.5);
        ASSERT_TRUE(aftermath.IsVisible());
        EXPECT_EQ(aftermath.GetAmounts()[1]->GetString(), "10");
        EXPECT_EQ(aftermath.GetAmounts()[2]->GetString(), "10");
        if (showing == 0) children = aftermath.GetWindow()->GetChildrenCount();
        EXPECT_EQ(aftermath.GetWindow()->GetChildrenCount(), children);
        scene.HideOverlayMenu(false);
        game.Wait(0.5);
    }
}

// A commando's own record comes back with the farm: its head, the punches it has taken, and a resting state;
// a damaged state is a commando at rest. Saving again keeps what was loaded.
TEST_F(Visitors, TheCommandosComeBackAsTheyWereSaved) {
    harness::Harness& game = Launch({{"Commando1_Type", "1"},
                                     {"Commando1_PunchesTaken", "12"},
                                     {"Commando1_TimeSinceLastAttack", "2.5"},
                                     {"Commando0_State", "42"},
                                     {"Commando0_PunchesTaken", "99"}});
    const Commando& second = *Main().GetCommando(1);
    EXPECT_EQ(second.GetType(), 1);
    EXPECT_EQ(second.GetPunchesTaken(), 12);
    EXPECT_FLOAT_EQ(second.GetTimeSinceLastAttack(), 2.5f);
    EXPECT_EQ(second.GetState(), CommandoState::Hidden);
    const Commando& first = *Main().GetCommando(0);
    EXPECT_EQ(first.GetState(), CommandoState::Hidden);
    EXPECT_FALSE(first.IsVisible());
    EXPECT_EQ(first.GetPunchesTaken(), Commando::kPunchesPerReward - 1);

    game.Save();
    EXPECT_EQ(game.Get("Commando1_Type"), "1");
    EXPECT_EQ(game.Get("Commando1_PunchesTaken"), "12");
    EXPECT_EQ(game.Get("Commando0_State"), "0");
}

TEST_F(Visitors, ACinemaVideoPaysTwoGoldAndThirtyPointsForATicket) {
    harness::Harness& game = Launch({{"RuruzivuraTickets", "1"},
                                     {"RuruzivuraFirstTicketsDone", "true"},
                                     {"RuruzivuraAddTicketTimeLeft", "20000"},
                                     {"Gold", "0"}});
    const int score = Main().State().online.Score;
    std::string error;
    ASSERT_TRUE(game.Show(MENU_RURUZIVURA, &error)) << error;
    game.Wait(0.5);
    auto& cinema =
        dynamic_cast<RuruzivuraLayer&>(*GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_RURUZIVURA));
    ASSERT_TRUE(cinema.ShowsOffer());
    cinema.MenuCallback(cinema.GetPlayButton());
    game.Wait(6.0);
    EXPECT_EQ(Main().State().wallet.Gold, 2);
    EXPECT_EQ(Main().State().online.Score - score, 30);
    EXPECT_EQ(Main().State().tickets.RuruzivuraTickets, 0);
    // The last ticket gone, the counter closes without being closed.
    EXPECT_TRUE(cinema.IsVisible());
    EXPECT_FALSE(cinema.ShowsOffer());
}

TEST_F(Visitors, TheCinemaRefillsOverTwentyHoursAway) {
    Launch({{"RuruzivuraTickets", "2"}, {"RuruzivuraFirstTicketsDone", "true"}});
    auto& tickets = Main().State().tickets;
    tickets.RuruzivuraAddTicketTimeLeft = 3600.0;
    // After 1 h five, after 9 h six with a new film, after 17 h no change; 5 h remain on the clock.
    Main().UpdateRuruzivuraTickets(20 * 3600.0);
    EXPECT_EQ(tickets.RuruzivuraTickets, 6);
    EXPECT_DOUBLE_EQ(tickets.RuruzivuraAddTicketTimeLeft, 5 * 3600.0);
    // A damaged clock far overdue refills once and ends.
    tickets.RuruzivuraTickets = 0;
    tickets.RuruzivuraAddTicketTimeLeft = -1e12;
    Main().UpdateRuruzivuraTickets(60.0);
    EXPECT_EQ(tickets.RuruzivuraTickets, 3);
}

}  // namespace
