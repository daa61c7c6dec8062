// What the daily rewards calendar shows for a slot: whether it can still be reached, and the claim button's text.
#pragma once

#include <string>

namespace calendar {

inline constexpr int kDays = 14;
inline constexpr int kLastSlot = kDays - 1;

// Where the player stands in the calendar.
struct Progress {
    int claimed = 0;         // slots claimed; the next to claim is this one
    int day = 1;             // day of the calendar, 1 on its first day
    bool todayDone = false;  // a reward was claimed today
    // The game server's date is known and fresh; without it today's reward waits, whatever the slots say.
    bool dateKnown = true;
};

// Slots above this can no longer be claimed before the calendar ends.
int GetLastReachableSlot(const Progress& progress);
bool IsSlotMissed(const Progress& progress, int slot);

struct ClaimButton {
    std::string text;
    bool enabled = false;
    float labelScale = 0.6f;
};
// The claim button for a selected slot.
ClaimButton GetClaimButton(const Progress& progress, int slot);

}  // namespace calendar
