/*
 * Writes the calendar reply from a fixed table of fourteen rewards, with a comma between days and
 * an ampersand between the fields of a day. The first day also carries the start date, and the
 * last one the featured zombie.
 */
#include "server/daily_rewards.h"

#include <fmt/format.h>

#include <array>

#include "server/wire.h"

namespace server {
namespace {

// The client's reward kinds that the calendar uses.
enum RewardKind : int {
    kGold = 0,
    kVirusDoubling = 1,
    kProductionHours5 = 2,
    kProductionHours24 = 3,
    kZomboxes = 4,
    kAnimalCards = 5,
    kWheelSpins = 6,
    kZombieHeads = 7,
    kInfectiousCells = 8,
    kCocktailExtras = 9,
    kFeaturedZombie = 10,
    kEpicCoins = 11,
};

// The three numbers go out as rt, rc and fm, so the order of the initialisers in the table
// matters.
struct DayReward {
    int kind;
    int count;
    int multiplier;
};

// Day 7 pays double.
constexpr std::array<DayReward, kCalendarDays> kDefaultCalendar{{
    {kGold, 2, 1},
    {kWheelSpins, 2, 1},
    {kProductionHours5, 1, 1},
    {kZomboxes, 2, 1},
    {kInfectiousCells, 200, 1},
    {kCocktailExtras, 2, 1},
    {kGold, 3, 2},
    {kVirusDoubling, 1, 1},
    {kAnimalCards, 2, 1},
    {kEpicCoins, 10, 1},
    {kZombieHeads, 10, 1},
    {kZomboxes, 5, 1},
    {kProductionHours24, 1, 1},
    {kFeaturedZombie, 1, 1},
}};

// The featured zombies, one per calendar in turn.
constexpr int kFirstFeaturedZombie = 36;
constexpr int kLastFeaturedZombie = 44;
constexpr int kFeaturedZombieType = 0;

}  // namespace

std::string CalendarReply(std::int64_t start, std::int64_t calendarIndex) {
    constexpr std::int64_t kZombies = kLastFeaturedZombie - kFirstFeaturedZombie + 1;
    // Nine zombies, 36 to 44, take turns: index 0 gives 36, index 8 gives 44 and index 9 gives 36
    // again. Adding kZombies before the second remainder keeps a negative index in range, so -1
    // gives 44.
    const std::int64_t zombie = kFirstFeaturedZombie + (calendarIndex % kZombies + kZombies) % kZombies;
    std::string reply;
    for (std::size_t day = 0; day < kDefaultCalendar.size(); ++day) {
        const DayReward& reward = kDefaultCalendar[day];
        if (day > 0) reply += ',';
        fmt::format_to(std::back_inserter(reply), "rt={}&rc={}&fm={}", reward.kind, reward.count, reward.multiplier);
        if (day == 0) fmt::format_to(std::back_inserter(reply), "&d={}&tz=UTC", FormatDate(start));
        if (day + 1 == kDefaultCalendar.size())
            fmt::format_to(std::back_inserter(reply), "&zt={}&zi={}", kFeaturedZombieType, zombie);
    }
    return reply;
}

}  // namespace server
