/*
 * Checks, from a player's progress and a slot number, what the claim button says, whether it is
 * enabled and how large its label is, and which slots missed days have put out of reach.
 */
#include "minigames/calendar/calendar_rules.h"

#include <gtest/gtest.h>

using namespace calendar;

TEST(CalendarButton, TellsWhenASlotCanBeClaimed) {
    const struct {
        Progress progress;
        int slot;
        const char* text;
        bool enabled;
        float scale;
    } cases[] = {
        {{0, 1, false}, 0, "Claim today's reward!", true, 0.6f},
        {{1, 1, true}, 1, "Claim tomorrow", false, 0.6f},
        {{1, 1, true}, 2, "Claim in 2 days", false, 0.6f},
        {{1, 3, false}, 13, "You will miss the main reward!", false, 0.5f},
        {{1, 3, false}, 12, "Claim in 11 days", false, 0.6f},
        {{0, 5, false}, 13, "You will miss the main reward!", false, 0.5f},
        {{0, 5, false}, 10, "You will miss this one, come back every day!", false, 0.55f},
        {{3, 4, false}, 1, "Already claimed", false, 0.6f},
        // Without the server's date today's slot waits; the other slots read as ever.
        {{0, 1, false, false}, 0, "Claim when online", false, 0.6f},
        {{0, 1, false, false}, 2, "Claim in 2 days", false, 0.6f},
    };
    for (const auto& c : cases) {
        const ClaimButton button = GetClaimButton(c.progress, c.slot);
        EXPECT_EQ(button.text, c.text) << c.slot;
        EXPECT_EQ(button.enabled, c.enabled) << c.slot;
        EXPECT_FLOAT_EQ(button.labelScale, c.scale) << c.slot;
    }
}

TEST(CalendarMissed, DaysWithoutAClaimPushTheLastSlotsOut) {
    EXPECT_EQ(GetLastReachableSlot({0, 1, false}), 13);
    // With one claim made and day 3 still open, 12 days are left, today included. They cover slots
    // 1 to 12, so slot 13 is lost. A player who has claimed on day 1 still has 13 days for slots 1
    // to 13.
    EXPECT_EQ(GetLastReachableSlot({1, 3, false}), 12);
    EXPECT_FALSE(IsSlotMissed({1, 1, true}, 13));
    EXPECT_TRUE(IsSlotMissed({1, 3, false}, 13));
}
