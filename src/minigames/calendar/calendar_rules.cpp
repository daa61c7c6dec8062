/*
 * Works out from a player's Progress how far the calendar can still be claimed and what the button
 * says for a slot. GetClaimButton goes through IsSlotMissed to GetLastReachableSlot, so button and
 * cells agree on what is missed.
 */
#include "minigames/calendar/calendar_rules.h"

#include <fmt/format.h>

namespace calendar {
namespace {

constexpr float kLabelScale = 0.6f;
constexpr float kMissLabelScale = 0.55f;
constexpr float kMissMainRewardLabelScale = 0.5f;

}  // namespace

// One claim fits in each day left: with 3 claimed on day 5 and today still open, 3 - 5 + 14 gives
// 12, so slot 13 is lost.
int GetLastReachableSlot(const Progress& progress) {
    return progress.claimed - progress.day + kDays - (progress.todayDone ? 1 : 0);
}

bool IsSlotMissed(const Progress& progress, int slot) { return slot > GetLastReachableSlot(progress); }

ClaimButton GetClaimButton(const Progress& progress, int slot) {
    if (slot == progress.claimed && !progress.todayDone) {
        if (!progress.dateKnown) return {"Claim when online", false, kLabelScale};
        return {"Claim today's reward!", true, kLabelScale};
    }
    if (slot < progress.claimed) return {"Already claimed", false, kLabelScale};
    if (IsSlotMissed(progress, slot)) {
        if (slot == kLastSlot) return {"You will miss the main reward!", false, kMissMainRewardLabelScale};
        return {"You will miss this one, come back every day!", false, kMissLabelScale};
    }
    const int wait = slot - progress.claimed + (progress.todayDone ? 1 : 0);
    if (wait == 1) return {"Claim tomorrow", false, kLabelScale};
    return {fmt::format("Claim in {} days", wait), false, kLabelScale};
}

}  // namespace calendar
