/*
 * Reads the rewards calendar from text and works out what the next claim pays.
 * ProcessDailyRewardsText cuts the text into records and gives each to a Reading, which writes
 * straight into the caller's calendar and remembers whether anything was refused. Only after the
 * last record is the result kept or reset as a whole. PlanDailyRewardClaim later finds its slot by
 * counting the claimed ones, and it marks nothing as claimed itself.
 */
#include "model/economy/daily_rewards.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "model/economy/collection.h"

namespace economy {
namespace {

// Held in 64 bits so that the product in PlanDailyRewardClaim can be compared with it before any
// narrowing.
constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int32_t>::max();
constexpr int kNoType = -1;

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    // The parser stops at the first character that does not fit, so the end must be checked too:
    // "12x" is refused. Empty text and numbers too large for an int are refused through the error
    // code.
    if (error != std::errc{} || rest != end) return std::nullopt;
    return value;
}

// One record of the server's calendar text, as far as its pairs go.
struct Record {
    int type = kNoType;
    int count = 0;
    int multiplier = 0;
    // The -1 defaults name no zombie, so a zombie record that lacks its type or index is refused
    // in Store.
    int zombieType = -1;
    int zombieIndex = -1;
};

// Collects the state of one reading. The calendar is held by reference and changes while the
// records are read, so a refusal halfway leaves it partly filled until the caller resets it.
struct Reading {
    Calendar& calendar;
    int typedRecords = 0;
    bool refused = false;

    bool ReadNumber(std::string_view value, int& into) {
        std::optional<int> number = ParseInt(value);
        if (!number) {
            refused = true;
            return false;
        }
        into = *number;
        return true;
    }

    void ReadPair(std::string_view key, std::string_view value, Record& record) {
        // The start date and time zone belong to the calendar, not to a record, so the last one
        // read wins. Unknown keys are passed over without a refusal.
        if (key == "d")
            calendar.DailyRewardsStartDateTime = std::string(value);
        else if (key == "tz")
            calendar.DailyRewardsTimeZone = std::string(value);
        else if (key == "rt")
            ReadNumber(value, record.type);
        else if (key == "rc")
            ReadNumber(value, record.count);
        else if (key == "fm")
            ReadNumber(value, record.multiplier);
        else if (key == "zt")
            ReadNumber(value, record.zombieType);
        else if (key == "zi")
            ReadNumber(value, record.zombieIndex);
    }

    void ReadRecord(std::string_view text) {
        Record record;
        while (true) {
            const std::size_t amp = text.find('&');
            const std::string_view pair = text.substr(0, amp);
            const std::size_t eq = pair.find('=');
            // Pairs after an empty or malformed one are not read, but those before it still count:
            // "rt=0&&rc=5" stores type 0 with count 0.
            if (pair.empty() || eq == std::string_view::npos) break;  // ends the record
            ReadPair(pair.substr(0, eq), pair.substr(eq + 1), record);
            if (amp == std::string_view::npos) break;
            text.remove_prefix(amp + 1);
        }
        Store(record);
    }

    void Store(const Record& record) {
        // A record that carries only the start date or time zone has no type and does not use up a
        // day.
        if (record.type == kNoType) return;
        if (record.count < 0) refused = true;
        if (record.type == DAILY_REWARD_ZOMBIE && !IsDailyRewardZombieKnown(record.zombieType, record.zombieIndex))
            refused = true;
        // The count goes up before the bounds check, so a fifteenth record writes nothing but
        // still makes the total wrong, and the calendar is refused.
        const int slot = typedRecords++;
        if (slot >= kDailyRewardDays) return;
        calendar.Slots[slot] = {record.type, record.count, record.multiplier, false};
        if (record.type == DAILY_REWARD_ZOMBIE) {
            calendar.DailyRewardZombieType = record.zombieType;
            calendar.DailyRewardZombieIndex = record.zombieIndex;
        }
    }
};

bool IsSameCalendar(const Calendar& a, const Calendar& b) {
    // A calendar without a start date matches nothing, not even itself. The claimed flags are left
    // out of the comparison because Store has just cleared them.
    if (a.DailyRewardsStartDateTime.empty() || a.DailyRewardsStartDateTime != b.DailyRewardsStartDateTime) return false;
    for (int slot = 0; slot < kDailyRewardDays; ++slot) {
        const DailyRewardSlot& x = a.Slots[slot];
        const DailyRewardSlot& y = b.Slots[slot];
        if (x.Type != y.Type || x.Count != y.Count || x.FacebookMultiplier != y.FacebookMultiplier) return false;
    }
    return a.DailyRewardZombieType == b.DailyRewardZombieType && a.DailyRewardZombieIndex == b.DailyRewardZombieIndex;
}

}  // namespace

bool ProcessDailyRewardsText(std::string_view text, Calendar& calendar) {
    // The copy must be taken before the first record is read, since Store overwrites the slots and
    // their claimed flags.
    const Calendar before = calendar;
    Reading reading{calendar};
    while (true) {
        const std::size_t comma = text.find(',');
        reading.ReadRecord(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    calendar.DailyRewardsLastClaimDate.clear();
    calendar.DailyRewardsWindowCloseDate.clear();
    if (reading.refused || reading.typedRecords != kDailyRewardDays) {
        calendar.ResetDailyRewards();
        return false;
    }
    // The calendar held, sent again: what was claimed from it, and when, stays claimed.
    if (IsSameCalendar(before, calendar)) {
        for (int slot = 0; slot < kDailyRewardDays; ++slot) calendar.Slots[slot].Claimed = before.Slots[slot].Claimed;
        calendar.DailyRewardsLastClaimDate = before.DailyRewardsLastClaimDate;
        calendar.DailyRewardsWindowCloseDate = before.DailyRewardsWindowCloseDate;
    }
    return true;
}

int GetDailyRewardsDay(double secondsSinceStart) {
    // The cast below rounds toward zero, so without this check half a day before the start would
    // come out as day 1. Second 86399 is still day 1 and second 86400 begins day 2.
    if (secondsSinceStart < 0.0) return -1;
    return static_cast<int>(secondsSinceStart / kSecondsPerDay) + 1;
}

bool IsDailyRewardZombieKnown(int zombieType, int zombieIndex) { return IsZombieKind(zombieType, zombieIndex); }

DailyRewardClaim PlanDailyRewardClaim(const Calendar& calendar) {
    DailyRewardClaim claim;
    const auto claimed = std::count_if(calendar.Slots.begin(), calendar.Slots.end(),
                                       [](const DailyRewardSlot& slot) { return slot.Claimed; });
    if (claimed >= kDailyRewardDays) return claim;
    // The number of claimed slots serves as the index of the next one, which holds as long as
    // slots are claimed in order from the first.
    const DailyRewardSlot& slot = calendar.Slots[static_cast<std::size_t>(claimed)];
    claim.slot = static_cast<int>(claimed);
    claim.kind = slot.Type;
    claim.multiplier = std::max(slot.FacebookMultiplier, 1);
    if (claim.multiplier < 2) claim.multiplier = 1;
    // With a count of 2000000000 and a multiplier of 2 the 64-bit product is 4000000000, which is
    // cut to 2147483647.
    claim.amount = slot.Count < 0 ? 0 : std::min(std::int64_t{slot.Count} * claim.multiplier, kMaxAmount);
    claim.points = kDailyRewardPointsPerDay * (claim.slot + 1);
    return claim;
}

}  // namespace economy
