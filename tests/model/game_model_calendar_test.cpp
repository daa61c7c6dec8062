// The daily rewards calendar on the model alone: a slot a server day, paid by its kind, and nothing claimed
// without a fresh server date.
#include <gtest/gtest.h>

#include <string>

#include "model/economy/daily_rewards.h"
#include "model/farm_plots.h"
#include "model/game_model.h"
#include "platform/desktop/desktop_services.h"

using engine::BigNumber;

namespace {

constexpr const char* kStart = "2027-01-15 09:30:00";

struct VirusListener : GameModelListener {
    int virusesChanged = 0;
    void OnVirusesChanged() override { ++virusesChanged; }
};

// One virus a second on the first plot; the second makes as much but holds no zombies any more.
struct TwoPlots : FarmPlots {
    int GetZombiePlotZombieCount(int plot) const override { return plot == 0 ? 3 : 0; }
    engine::BigNumber GetZombiePlotProductionPerSec(int plot) const override {
        return plot < 2 ? BigNumber(100) : BigNumber();
    }
};

// A calendar of gold ×5 (×3 for Facebook players), viruses ×1, a 5-hour time skip (×2), two zomboxes, then gold.
class GameModelCalendar : public testing::Test {
protected:
    void SetUp() override {
        platform::desktop::DesktopConfig config;
        config.dataDir = testing::TempDir();
        platform::ServiceSet services;
        services.device = platform::desktop::MakeDesktopServices(config).device;
        platform::InstallServices(std::move(services));
        std::string text = "rt=0&rc=5&fm=3,rt=1&rc=1,rt=2&rc=7&fm=2,rt=4&rc=2";
        for (int day = 4; day < kDailyRewardDays; ++day) text += ",rt=0&rc=1";
        text += std::string(",d=") + kStart;
        ASSERT_TRUE(economy::ProcessDailyRewardsText(text, model_.State().calendar));
        model_.State().tutorial.CurrentTutorialStep = TutorialStep::Done;
        model_.SetListener(&listener_);
        model_.SetPlots(&plots_);
    }
    void TearDown() override {
        model_.SetListener(nullptr);
        model_.SetPlots(nullptr);
        platform::InstallServices({});
    }

    // Server day `day` of the calendar, 1 being its first.
    void OnDay(int day, bool stale = false) {
        model_.SetDailyRewardsServerDate("2027-01-" + std::to_string(14 + day) + " 10:00:00", stale);
    }
    bool Claim() { return model_.ClaimDailyReward(); }

    GameModel model_;
    TwoPlots plots_;
    VirusListener listener_;
    const Wallet& wallet_ = model_.State().wallet;
    const MPProfile& online_ = model_.State().online;
};

}  // namespace

TEST_F(GameModelCalendar, ASlotIsClaimedOnceAServerDayAndPaidByItsKind) {
    OnDay(1);
    ASSERT_TRUE(model_.HasNewDailyReward());
    EXPECT_TRUE(Claim());
    EXPECT_EQ(wallet_.Gold, 15);
    EXPECT_EQ(online_.Score, 140);
    EXPECT_EQ(model_.GetDailyRewardsDaysSinceLastClaim(), 0);

    // Again the same day: nothing.
    EXPECT_FALSE(model_.HasNewDailyReward());
    EXPECT_FALSE(Claim());
    EXPECT_EQ(wallet_.Gold, 15);
    EXPECT_EQ(online_.Score, 140);

    // Three days later the next slot, not the day's: the viruses double.
    model_.State().wallet.Viruses = BigNumber(1234);
    OnDay(4);
    EXPECT_TRUE(Claim());
    EXPECT_EQ(wallet_.Viruses, BigNumber(2468));
    EXPECT_EQ(listener_.virusesChanged, 1);
    EXPECT_EQ(online_.Score, 140 + 280);

    // The time skip: five hours of the plot that holds zombies, twice over.
    OnDay(5);
    EXPECT_TRUE(Claim());
    EXPECT_EQ(wallet_.Viruses, BigNumber(2468 + 100 * 18000 * 2));
    EXPECT_EQ(listener_.virusesChanged, 2);

    // Zomboxes wait to be opened, with their points and the menu's news.
    OnDay(6);
    EXPECT_TRUE(Claim());
    EXPECT_EQ(model_.State().progress.UnclaimedZomboxCount, 2);
    EXPECT_TRUE(model_.State().session.MenuNews[MENU_NEWS_ZOMBOX]);
    EXPECT_EQ(online_.Score, 140 + 280 + 420 + 560 + 5);
}

TEST_F(GameModelCalendar, WithoutAFreshServerDateNothingIsClaimable) {
    struct Case {
        const char* what;
        std::string date;
        bool stale;
        int day;
    };
    const Case cases[] = {
        {"no date yet", "", true, -1},
        {"a date that is too old", "2027-01-15 10:00:00", true, 1},
        {"before the calendar starts", "2027-01-14 10:00:00", false, -1},
        {"past its fourteen days", "2027-01-29 10:00:00", false, 15},
    };
    for (const Case& c : cases) {
        model_.SetDailyRewardsServerDate(c.date, c.stale);
        EXPECT_EQ(model_.GetDailyRewardsCurrentDay(), c.day) << c.what;
        EXPECT_FALSE(model_.HasNewDailyReward()) << c.what;
        EXPECT_FALSE(Claim()) << c.what;
        EXPECT_EQ(wallet_.Gold, 0) << c.what;
        EXPECT_FALSE(model_.GetDailyRewardClaimed(0)) << c.what;
        EXPECT_TRUE(model_.State().calendar.DailyRewardsLastClaimDate.empty()) << c.what;
    }
}

TEST_F(GameModelCalendar, TheDayTurnsWithTheServersClock) {
    struct Case {
        const char* now;
        int day;
    };
    const Case cases[] = {
        {"2027-01-16 09:29:59", 1},
        {"2027-01-16 09:30:00", 2},
        {"2027-01-28 09:30:00", 14},
        {"2027-01-15 09:29:59", -1},
    };
    for (const Case& c : cases) {
        model_.SetDailyRewardsServerDate(c.now, false);
        EXPECT_EQ(model_.GetDailyRewardsCurrentDay(), c.day) << c.now;
    }
}
