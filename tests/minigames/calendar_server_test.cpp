// The calendar as the game's own server hands it out: a new player past the tutorial is offered it, closed
// unclaimed it stays away for that day, and the next day it comes again.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "minigames/calendar/daily_rewards_layer.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;

class CalendarFromTheServer : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-calendar-server-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    void Launch(bool fresh) {
        game_.reset();
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = now_;
        options.server.kind = desktop::ServerChoice::Kind::Embedded;
        game_ = std::make_unique<harness::Harness>(options);
        if (fresh) game_->Set("CurrentTutorialStep", "13");
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
    }
    // Waits up to `seconds` for the calendar to come up by itself.
    bool Offered(double seconds) {
        for (double waited = 0.0; waited < seconds; waited += 0.5) {
            if (game_->Overlay() == MENU_DAILY_REWARDS) return true;
            game_->Wait(0.5);
        }
        return game_->Overlay() == MENU_DAILY_REWARDS;
    }
    void CloseByHand() {
        auto* layer = GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_DAILY_REWARDS);
        const engine::Node* close = dynamic_cast<OverlayLayer&>(*layer).GetCloseSprite();
        game_->Tap(close->GetPosition());
        game_->Wait(0.5);
    }

    fs::path dir_;
    double now_ = 1800000000.0;
    std::unique_ptr<harness::Harness> game_;
};

}  // namespace

TEST_F(CalendarFromTheServer, OfferedToANewPlayerAndClosedItWaitsForTheNextDay) {
    Launch(true);
    ASSERT_TRUE(Offered(10.0));
    MainLayer& main = *MainLayer::InMenuScene();
    EXPECT_EQ(main.GetDailyRewardsCurrentDay(), 1);
    EXPECT_TRUE(main.HasNewDailyReward());
    CloseByHand();
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_FALSE(Offered(40.0));

    // The same day after a restart: still away.
    game_->Quit();
    now_ += 3600.0;
    Launch(false);
    EXPECT_FALSE(Offered(10.0));

    // The next day it waits with its first reward.
    game_->Away(86400.0);
    ASSERT_TRUE(Offered(10.0));
    auto& calendar = dynamic_cast<DailyRewardsLayer&>(
        *GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_DAILY_REWARDS));
    EXPECT_EQ(calendar.GetClaimButton()->GetLabelText(), "Claim today's reward!");
}

TEST_F(CalendarFromTheServer, ARestartOnTheDayOfAClaimPaysNothingMore) {
    Launch(true);
    ASSERT_TRUE(Offered(10.0));
    auto& calendar = dynamic_cast<DailyRewardsLayer&>(
        *GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_DAILY_REWARDS));
    calendar.OnDailyRewardClaim();
    CloseByHand();
    const auto score = MainLayer::InMenuScene()->State().online.Score;
    game_->Quit();
    now_ += 600.0;
    Launch(false);
    EXPECT_FALSE(Offered(10.0));
    MainLayer& main = *MainLayer::InMenuScene();
    EXPECT_TRUE(main.GetDailyRewardClaimed(0));
    EXPECT_FALSE(main.HasNewDailyReward());
    EXPECT_EQ(main.State().online.Score, score);
}
