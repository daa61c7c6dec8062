/*
 * Checks how a reward calendar is read from text and how the next claim is planned from it.
 * ProcessDailyRewardsText fills a Calendar with fourteen slots, a featured zombie, a start date
 * and a time zone; PlanDailyRewardClaim then reads the slots. The rules under test are that a
 * refused text resets the calendar, that claims survive when the same calendar is sent again but
 * not when a new cycle begins, and that amounts stay between 0 and INT_MAX.
 */
#include "model/economy/daily_rewards.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace economy;

namespace {

// Fourteen gold records; record `n` may be replaced.
std::string Calendar14(int replace = -1, const std::string& record = {}) {
    std::string text;
    for (int day = 0; day < kDailyRewardDays; ++day) {
        if (day) text += ",";
        // Records count from 0 and the gold rises with them: day 2 gives "rt=0&rc=3&fm=0". The
        // default of -1 matches no day, so nothing is replaced.
        text += day == replace ? record : "rt=0&rc=" + std::to_string(day + 1) + "&fm=0";
    }
    return text;
}

}  // namespace

TEST(DailyRewardsText, LoadsFourteenRecordsWithDateFromAnyRecord) {
    Calendar calendar;
    calendar.DailyRewardsLastClaimDate = "2026-01-01 10:00:00";
    calendar.DailyRewardsWindowCloseDate = "2026-01-01 11:00:00";
    // The date and time zone come in a fifteenth record. It has no rt, so it does not count
    // towards the fourteen slots.
    const std::string text = Calendar14(13, "rt=10&rc=1&fm=1&zt=0&zi=7") + ",d=2026-02-03 00:00:00&tz=Europe/Vienna";
    ASSERT_TRUE(ProcessDailyRewardsText(text, calendar));
    EXPECT_EQ(calendar.DailyRewardsStartDateTime, "2026-02-03 00:00:00");
    EXPECT_EQ(calendar.DailyRewardsTimeZone, "Europe/Vienna");
    EXPECT_EQ(calendar.Slots[2].Type, 0);
    EXPECT_EQ(calendar.Slots[2].Count, 3);
    EXPECT_EQ(calendar.Slots[13].Type, DAILY_REWARD_ZOMBIE);
    EXPECT_EQ(calendar.DailyRewardZombieType, 0);
    EXPECT_EQ(calendar.DailyRewardZombieIndex, 7);
    // The claim dates set at the start belong to another calendar and must not carry over to this
    // one.
    EXPECT_TRUE(calendar.DailyRewardsLastClaimDate.empty());
    EXPECT_TRUE(calendar.DailyRewardsWindowCloseDate.empty());
}

TEST(DailyRewardsText, APairWithoutEqualsEndsItsRecord) {
    Calendar calendar;
    ASSERT_TRUE(ProcessDailyRewardsText(Calendar14(0, "rt=0&rc=5&oops&fm=3"), calendar));
    EXPECT_EQ(calendar.Slots[0].Count, 5);
    // The fm=3 after the broken pair is dropped, so the multiplier stays 0. A multiplier of 0
    // still pays the plain count, 5 rather than 0 or 15.
    EXPECT_EQ(calendar.Slots[0].FacebookMultiplier, 0);
    EXPECT_EQ(PlanDailyRewardClaim(calendar).amount, 5);
}

TEST(DailyRewardsText, RefusesWhatCannotBeACalendar) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"13 typed records", Calendar14(0, "d=2026-01-01 00:00:00")},
        {"15 typed records", Calendar14() + ",rt=0&rc=1"},
        {"a value that is not a number", Calendar14(4, "rt=0&rc=5x")},
        {"an empty number", Calendar14(4, "rt=&rc=5")},
        {"a negative count", Calendar14(4, "rt=4&rc=-3")},
        {"a regular zombie past the 45", Calendar14(13, "rt=10&rc=1&zt=0&zi=45")},
        {"a featured zombie without a type", Calendar14(13, "rt=10&rc=1")},
        {"an empty reply", ""},
    };
    for (const auto& c : cases) {
        Calendar calendar;
        // Start date and offer flag are set beforehand, so the checks below show that a refusal
        // clears them rather than leaving old values.
        calendar.DailyRewardsStartDateTime = "2026-01-01 00:00:00";
        calendar.DailyRewardsOfferAllowed = true;
        EXPECT_FALSE(ProcessDailyRewardsText(c.text, calendar)) << c.what;
        // Slot 0 is empty even when the faulty record is a later one, such as record 13: no
        // half-read calendar remains.
        EXPECT_EQ(calendar.Slots[0].Type, -1) << c.what;
        EXPECT_EQ(calendar.DailyRewardZombieIndex, -1) << c.what;
        EXPECT_TRUE(calendar.DailyRewardsStartDateTime.empty()) << c.what;
        EXPECT_FALSE(calendar.DailyRewardsOfferAllowed) << c.what;
    }
}

TEST(DailyRewardsText, ARecordTypedMinusOneFillsNoSlot) {
    Calendar calendar;
    // Fifteen records pass here because the type -1 counts as none; the same extra record with
    // rt=0 is refused.
    EXPECT_TRUE(ProcessDailyRewardsText(Calendar14() + ",rt=-1&rc=9", calendar));
}

TEST(DailyRewardsDay, CountsWholeDaysFromTheStart) {
    // A time before the start gives -1, not day 0. From the start on, days count from 1: 13 full
    // days and 5 seconds fall on day 14.
    EXPECT_EQ(GetDailyRewardsDay(-1.0), -1);
    EXPECT_EQ(GetDailyRewardsDay(0.0), 1);
    EXPECT_EQ(GetDailyRewardsDay(86399.0), 1);
    EXPECT_EQ(GetDailyRewardsDay(86400.0), 2);
    EXPECT_EQ(GetDailyRewardsDay(13 * 86400.0 + 5), 14);
}

TEST(DailyRewardsClaim, PaysTheNextUnclaimedSlotTimesItsMultiplier) {
    Calendar calendar;
    ASSERT_TRUE(ProcessDailyRewardsText(Calendar14(2, "rt=0&rc=5&fm=3"), calendar));
    calendar.Slots[0].Claimed = calendar.Slots[1].Claimed = true;
    const DailyRewardClaim claim = PlanDailyRewardClaim(calendar);
    EXPECT_EQ(claim.slot, 2);
    EXPECT_EQ(claim.kind, DAILY_REWARD_GOLD);
    // 5 gold times the multiplier 3.
    EXPECT_EQ(claim.amount, 15);
    // Points grow with the slot: 140 for the first, so 3 x 140 for the third.
    EXPECT_EQ(claim.points, 420);
}

TEST(DailyRewardsClaim, AStoredCalendarCannotOverflowOrDrain) {
    Calendar calendar;
    calendar.Slots[0] = {DAILY_REWARD_GOLD, INT_MAX, 3, false};
    // INT_MAX times 3 does not fit an int, so the amount stops at INT_MAX.
    EXPECT_EQ(PlanDailyRewardClaim(calendar).amount, INT_MAX);
    calendar.Slots[0] = {DAILY_REWARD_GOLD, -1, 3, false};
    // A negative count pays 0 instead of taking gold away, and the claim still earns its points.
    EXPECT_EQ(PlanDailyRewardClaim(calendar).amount, 0);
    EXPECT_EQ(PlanDailyRewardClaim(calendar).points, 140);
    for (DailyRewardSlot& slot : calendar.Slots) slot.Claimed = true;
    // Slot -1 means nothing is left to claim.
    EXPECT_EQ(PlanDailyRewardClaim(calendar).slot, -1);
}

TEST(DailyRewardsText, TheCalendarHeldSentAgainKeepsItsClaims) {
    Calendar calendar;
    const std::string text = Calendar14(13, "rt=10&rc=1&fm=1&zt=0&zi=7") + ",d=2026-02-03 00:00:00";
    ASSERT_TRUE(ProcessDailyRewardsText(text, calendar));
    calendar.Slots[0].Claimed = true;
    calendar.DailyRewardsLastClaimDate = "2026-02-03 10:00:00";
    calendar.DailyRewardsWindowCloseDate = "2026-02-03 10:00:01";
    ASSERT_TRUE(ProcessDailyRewardsText(text, calendar));
    EXPECT_TRUE(calendar.Slots[0].Claimed);  // day 1 is not paid twice
    EXPECT_EQ(calendar.DailyRewardsLastClaimDate, "2026-02-03 10:00:00");
    EXPECT_EQ(calendar.DailyRewardsWindowCloseDate, "2026-02-03 10:00:01");

    // A new cycle starts afresh.
    ASSERT_TRUE(
        ProcessDailyRewardsText(Calendar14(13, "rt=10&rc=1&fm=1&zt=0&zi=7") + ",d=2026-02-17 00:00:00", calendar));
    // The fourteen rewards are the same as before; only the start date moved, by fourteen days.
    // The date alone is enough to drop the claims.
    EXPECT_FALSE(calendar.Slots[0].Claimed);
    EXPECT_TRUE(calendar.DailyRewardsLastClaimDate.empty());
    EXPECT_TRUE(calendar.DailyRewardsWindowCloseDate.empty());
}
