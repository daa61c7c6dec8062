// The calendar played through the harness: today's reward is claimed once, paid with its multiplier, and the
// button then tells when the next one comes.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <fmt/format.h>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "minigames/calendar/daily_rewards_layer.h"
#include "model/economy/daily_rewards.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;

// Day 1 falls on 15 January and day 14 on 28 January, so the date a test sets picks the day it
// plays.
constexpr const char* kStart = "2027-01-15 08:00:00";

// A launched game with a known calendar for each test; the process id in the directory name keeps
// test processes that run side by side apart.
class CalendarGame : public ::testing::Test {
protected:
    // The order matters: leftovers go before the game starts, the tutorial step is set before
    // Launch, and the calendar text is parsed into the state of the launched game. A failed ASSERT
    // here skips the test body.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-calendar-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        // Day 1 holds type 0, count 2 and multiplier 3, so it pays 6 gold. The 13 days after it
        // hold one unit of type 6 each, which the tests see as a Spin and Win spin. The start date
        // closes the text.
        std::string text = "rt=0&rc=2&fm=3";
        for (int day = 1; day < kDailyRewardDays; ++day) text += ",rt=6&rc=1";
        text += std::string(",d=") + kStart;
        ASSERT_TRUE(economy::ProcessDailyRewardsText(text, Main().State().calendar));
    }
    // The game is destroyed first, so it no longer works in the directory when that is deleted.
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static DailyRewardsLayer& Layer() {
        return *dynamic_cast<DailyRewardsLayer*>(
            GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_DAILY_REWARDS));
    }
    // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs on.
    void Open() {
        std::string error;
        ASSERT_TRUE(game_->Show(MENU_DAILY_REWARDS, &error)) << error;
        game_->Wait(0.5);
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

}  // namespace

TEST_F(CalendarGame, DayOneClaimPaysTheMultipliedGoldOnce) {
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", false);
    ASSERT_EQ(Main().GetDailyRewardsCurrentDay(), 1);
    ASSERT_TRUE(Main().HasNewDailyReward());
    Open();
    MyMenuItem* claim = Layer().GetClaimButton();
    EXPECT_EQ(claim->GetLabelText(), "Claim today's reward!");
    ASSERT_TRUE(claim->IsEnabled());

    const int gold = Main().State().wallet.Gold;
    const long long score = Main().State().online.Score;
    Layer().OnDailyRewardClaim();
    EXPECT_EQ(Main().State().wallet.Gold, gold + 6);
    EXPECT_EQ(Main().State().online.Score, score + 140);
    // Slots count from 0, so 1 is tomorrow's: claiming slot 0 moves the selection on, and the
    // button then speaks of the new slot.
    EXPECT_EQ(Layer().GetSelectedDay(), 1);
    EXPECT_EQ(claim->GetLabelText(), "Claim tomorrow");
    EXPECT_FALSE(claim->IsEnabled());
    EXPECT_FALSE(Main().HasNewDailyReward());

    // A second claim the same day pays nothing.
    Layer().OnDailyRewardClaim();
    EXPECT_EQ(Main().State().wallet.Gold, gold + 6);
}

TEST_F(CalendarGame, WithoutAServerDateNothingCanBeClaimed) {
    Open();
    MyMenuItem* claim = Layer().GetClaimButton();
    EXPECT_FALSE(claim->IsEnabled());
    // The greyed button does not offer today's reward.
    EXPECT_EQ(claim->GetLabelText(), "Claim when online");
    const int gold = Main().State().wallet.Gold;
    // Both ways in are tried. The greyed item can stop only the tap, so the handler has to refuse
    // by itself when it is called directly.
    Layer().OnDailyRewardClaim();
    const engine::Vec2 button = claim->GetParent()->ConvertToWorldSpace(claim->GetPosition());
    game_->Tap(button);
    EXPECT_EQ(Main().State().wallet.Gold, gold);

    // The date comes while the calendar is open: the button offers the reward, and a tap takes it.
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", false);
    game_->Wait(0.1);
    EXPECT_EQ(claim->GetLabelText(), "Claim today's reward!");
    ASSERT_TRUE(claim->IsEnabled());
    game_->Tap(button);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 6);
}

TEST_F(CalendarGame, FourteenDaysEndWithTheLastSlotAndNoMore) {
    // Index 0 gives 15 January and index 13 the 28th. Each claim needs its own date first, because
    // a day pays once.
    for (int day = 0; day < kDailyRewardDays; ++day) {
        Main().SetDailyRewardsServerDate(fmt::format("2027-01-{:02} 10:00:00", 15 + day), false);
        ASSERT_TRUE(Main().HasNewDailyReward()) << day;
        Main().ClaimDailyReward();
    }
    // Day 1 pays gold; days 2 to 14 pay one spin each, which makes 13.
    EXPECT_EQ(Main().State().tickets.SpinAndWinSpinsCount, 13);
    const int spins = Main().State().tickets.SpinAndWinSpinsCount;
    Main().ClaimDailyReward();  // a fifteenth claim does nothing
    EXPECT_EQ(Main().State().tickets.SpinAndWinSpinsCount, spins);
    Main().SetDailyRewardsServerDate("2027-01-29 10:00:00", false);
    EXPECT_FALSE(Main().HasNewDailyReward());
}

TEST_F(CalendarGame, OfferedOnceADayWhileARewardWaits) {
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", false);
    game_->Wait(0.1);
    // Open was not called: the game brings the calendar up by itself when a fresh date shows a
    // waiting reward.
    ASSERT_EQ(game_->Overlay(), MENU_DAILY_REWARDS);
    // Closed unclaimed, it stays away for the rest of that server day.
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    game_->Wait(0.5);
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // Closing stores the server's date, and the day in it decides when the calendar may come back.
    EXPECT_EQ(Main().State().calendar.DailyRewardsWindowCloseDate, "2027-01-15 09:30:00");
    Main().SetDailyRewardsServerDate("2027-01-15 23:59:00", false);
    game_->Wait(0.5);
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // A new calendar day counts, not 24 hours: 00:01 on the 16th is only 14 hours 31 minutes after
    // the close at 09:30.
    Main().SetDailyRewardsServerDate("2027-01-16 00:01:00", false);
    game_->Wait(0.1);
    ASSERT_EQ(game_->Overlay(), MENU_DAILY_REWARDS);
    Layer().OnDailyRewardClaim();
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    game_->Wait(0.5);
    EXPECT_EQ(game_->Overlay(), std::nullopt);  // claimed today: nothing waits
}

TEST_F(CalendarGame, NotOfferedDuringTheTutorialOrWithAStaleDate) {
    // Each half leaves a single obstacle: first the tutorial step with a fresh date, then the
    // stale flag with the tutorial done.
    Main().State().tutorial.CurrentTutorialStep = TutorialStep::AutomateFirstPlot;
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", false);
    game_->Wait(0.3);
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    Main().State().tutorial.CurrentTutorialStep = TutorialStep::Done;
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", true);
    game_->Wait(0.3);
    EXPECT_EQ(game_->Overlay(), std::nullopt);
}

// The main menu's calendar button stands only while the server's fresh date falls on one of the calendar's days.
TEST_F(CalendarGame, TheMenuOffersTheCalendarOnlyOnItsDaysByAFreshDate) {
    struct Case {
        const char* what;
        const char* date;
        bool stale;
        bool loaded;  // HasDailyRewards(false)
        bool button;  // HasDailyRewards(true), and so the menu's button
    };
    // Days 1 and 14 are the calendar's edges, and the 29th lies just past them. There even
    // HasDailyRewards(false) turns false, while a stale date changes only the answer of
    // HasDailyRewards(true).
    const Case cases[] = {
        {"no server date yet", "", true, true, false},
        {"day 1", "2027-01-15 09:30:00", false, true, true},
        {"day 1 by a stale date", "2027-01-15 09:30:00", true, true, false},
        {"day 14", "2027-01-28 09:30:00", false, true, true},
        {"the cycle is over", "2027-01-29 10:00:00", false, false, false},
    };
    for (const Case& c : cases) {
        Main().SetDailyRewardsServerDate(c.date, c.stale);
        EXPECT_EQ(Main().Model().HasDailyRewards(false), c.loaded) << c.what;
        EXPECT_EQ(Main().Model().HasDailyRewards(true), c.button) << c.what;
        std::string error;
        ASSERT_TRUE(game_->Show(MENU_MAIN_MENU, &error)) << error;
        game_->Wait(0.1);
        EXPECT_EQ(MainMenuLayer::InMenuScene()->GetDailyRewardsButton()->IsVisible(), c.button) << c.what;
        GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    }
    Main().State().calendar.ResetDailyRewards();
    EXPECT_FALSE(Main().Model().HasDailyRewards(false));
}

TEST(CalendarViruses, AVirusRewardUnlocksThePlotItNowPaysFor) {
    const fs::path dir = fs::temp_directory_path() / ("moldacre-calendar-viruses-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    harness::DriveOptions options;
    options.dataDir = dir.string();
    auto game = std::make_unique<harness::Harness>(options);
    game->Set("CurrentTutorialStep", "13");
    std::string error;
    ASSERT_TRUE(game->Launch(&error)) << error;
    MainLayer& main = *MainLayer::InMenuScene();
    // Type 1 on day 1 doubles the viruses held; the other 13 days are filler with one gold each.
    std::string text = "rt=1&rc=1";
    for (int day = 1; day < kDailyRewardDays; ++day) text += ",rt=0&rc=1";
    text += std::string(",d=") + kStart;
    ASSERT_TRUE(economy::ProcessDailyRewardsText(text, main.State().calendar));
    main.SetDailyRewardsServerDate("2027-01-15 09:30:00", false);

    // Half of the next plot's price: the reward doubles the viruses held.
    ZombiePlot& plot = *main.GetZombiePlot(1);
    // This sum is too small alone but exceeds the price once doubled: for a price of 100, 51
    // leaves the plot locked and 102 is enough. The added one also covers a division that rounds
    // down.
    engine::BigNumber half = plot.GetPurchasePrice() / engine::BigNumber(2) + engine::BigNumber(1);
    main.State().wallet.Viruses = half;
    // The wallet was written directly, so the main layer is told by hand. The plot must still be
    // locked here, or the check after the claim would prove nothing.
    main.OnVirusesChanged();
    ASSERT_EQ(plot.GetState(), ZombiePlotState::Locked);
    // No OnVirusesChanged call follows: the claim itself has to bring the plot up to date.
    main.ClaimDailyReward();
    EXPECT_EQ(main.State().wallet.Viruses, half * engine::BigNumber(2));
    EXPECT_EQ(plot.GetState(), ZombiePlotState::ForSale);
    game.reset();
    fs::remove_all(dir);
}

TEST_F(CalendarGame, AHugeStoredCountFillsTheBalanceToItsTopAndNoFurther) {
    Calendar& calendar = Main().State().calendar;
    // The slots are written directly, past the text parser. The largest int times 3, added to 10
    // gold, does not fit an int, so the claim has to stop at the maximum.
    calendar.Slots[0] = {economy::DAILY_REWARD_GOLD, std::numeric_limits<int>::max(), 3, false};
    calendar.Slots[1] = {economy::DAILY_REWARD_EPIC_COINS, -50, 1, false};
    Main().State().wallet.Gold = 10;
    Main().State().wallet.EpicCoins = 7;
    Main().SetDailyRewardsServerDate("2027-01-15 10:00:00", false);
    Main().ClaimDailyReward();
    EXPECT_EQ(Main().State().wallet.Gold, std::numeric_limits<int>::max());
    Main().SetDailyRewardsServerDate("2027-01-16 10:00:00", false);
    const auto score = Main().State().online.Score;
    Main().ClaimDailyReward();
    EXPECT_EQ(Main().State().wallet.EpicCoins, 7);  // a negative count pays only the day's points
    // Day 2 pays twice the 140 points of day 1. The score was read after the first claim, so the
    // difference belongs to this one alone.
    EXPECT_EQ(Main().State().online.Score, score + 280);
}

TEST_F(CalendarGame, FourteenClaimsOnFourteenDaysEndWithTheFeaturedZombie) {
    constexpr int kFeatured = 37;
    std::string text;
    // Each of the 13 gold days brings its own comma, so the last slot can follow directly; zt and
    // zi there name the featured zombie's type and index.
    for (int day = 1; day < kDailyRewardDays; ++day) text += "rt=0&rc=1,";
    text += fmt::format("rt=10&rc=1&zt=0&zi={},d={}", kFeatured, kStart);
    ASSERT_TRUE(economy::ProcessDailyRewardsText(text, Main().State().calendar));
    // A reference into the live state, so later reads see what the claims write; -1 marks a zombie
    // not yet unlocked.
    int& rank = Main().State().collection.ZombieRank[kFeatured];
    rank = -1;
    for (int day = 0; day < kDailyRewardDays; ++day) {
        Main().SetDailyRewardsServerDate(fmt::format("2027-01-{:02} 10:00:00", 15 + day), false);
        ASSERT_TRUE(Main().HasNewDailyReward()) << day;
        // Checked just before the 14th claim: the 13 gold days must not have touched the rank.
        if (day + 1 == kDailyRewardDays) {
            EXPECT_EQ(rank, -1);
        }
        Main().ClaimDailyReward();
    }
    EXPECT_EQ(rank, 0);  // the featured zombie is unlocked
    EXPECT_FALSE(Main().HasNewDailyReward());
}

TEST_F(CalendarGame, TheLastClaimSparklesWithoutPilingUpStars) {
    for (int day = 0; day + 1 < kDailyRewardDays; ++day) {
        Main().SetDailyRewardsServerDate(fmt::format("2027-01-{:02} 10:00:00", 15 + day), false);
        Main().ClaimDailyReward();
    }
    Main().SetDailyRewardsServerDate("2027-01-28 10:00:00", false);
    Open();
    Layer().OnDailyRewardClaim();
    // After the last slot there is no next one to offer, so the button goes away instead of
    // changing its label.
    EXPECT_FALSE(Layer().GetClaimButton()->IsVisible());
    const auto stars = [] {
        int count = 0;
        for (const auto& child : Layer().GetChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            count += sprite && sprite->GetPictureName() == "star.png";
        }
        return count;
    };
    game_->Wait(2.0);
    EXPECT_GT(stars(), 0);
    // A star lives one second and a new one comes every 0.1 to 0.2 s: spent stars leave the calendar.
    game_->Wait(10.0);
    // At the fastest pace about 10 stars live at once, and 12 leaves a little room. Were spent
    // stars kept, 12 seconds at the slowest pace would already leave about 60.
    EXPECT_LE(stars(), 12);
}

TEST_F(CalendarGame, AFeaturedZombieAlreadyOwnedRanksUpAndCountsForItsAchievementOnly) {
    constexpr int kFeatured = 12;
    Calendar& calendar = Main().State().calendar;
    calendar.Slots[0] = {economy::DAILY_REWARD_ZOMBIE, 1, 1, false};
    calendar.DailyRewardZombieType = 0;
    calendar.DailyRewardZombieIndex = kFeatured;
    Main().State().collection.ZombieRank[kFeatured] = 2;
    Main().State().session.MenuNews.fill(false);
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", false);
    const auto before = Main().State().achievements[ACHIEVEMENT_RANK_UP_ZOMBIES].GetProgressCounter();
    Main().ClaimDailyReward();
    EXPECT_EQ(Main().State().collection.ZombieRank[kFeatured], 3);
    EXPECT_EQ(Main().State().achievements[ACHIEVEMENT_RANK_UP_ZOMBIES].GetProgressCounter(), before + 1);
    // The badge follows the achievements alone: the lab's own news is the new plots'.
    EXPECT_FALSE(Main().State().session.MenuNews[MENU_NEWS_ZOMBIE_LAB]);
}

TEST_F(CalendarGame, AStoredFeaturedZombieThatDoesNotExistIsLeftOut) {
    Calendar& calendar = Main().State().calendar;
    // Only the last slot is replaced; day 1 keeps the 6 gold from SetUp, which the claim at the
    // end relies on.
    calendar.Slots[kDailyRewardDays - 1] = {economy::DAILY_REWARD_ZOMBIE, 1, 1, false};
    calendar.DailyRewardZombieType = 0;
    calendar.DailyRewardZombieIndex = 99;
    Main().SetDailyRewardsServerDate("2027-01-15 09:30:00", false);
    Open();
    for (const engine::DumpEntry& entry : game_->Dump()) {
        EXPECT_EQ(entry.image.find("icon_dailyreward_zombie"), std::string::npos) << entry.image;
        EXPECT_EQ(entry.image.find("zombie100"), std::string::npos) << entry.image;
    }
    EXPECT_EQ(Layer().GetFeaturedZombie(), nullptr);
    const int gold = Main().State().wallet.Gold;
    Layer().OnDailyRewardClaim();  // the rest works as usual
    EXPECT_EQ(Main().State().wallet.Gold, gold + 6);
}
