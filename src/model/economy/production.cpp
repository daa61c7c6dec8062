/*
 * Works out how much the plots produce and how their cycles run. Milestones and bonuses become one
 * multiplier, which ApplyMultipliers puts on a cycle's amount or a rate per second together with
 * the percentage and popcorn bonuses. The rates are then summed over the farm or paid out for a
 * stretch of time. RunProductionCycles only counts finished cycles and moves the timer; the
 * amounts come from the other functions.
 */
#include "model/economy/production.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace economy {

namespace {

// Stands for a milestone that does not exist, and lies above the last real requirement of 99999.
constexpr int kUnreachable = 1000000;

// The zombie counts of milestones 1 to 63, run by run.
struct MilestoneRun {
    int first;
    int last;
    int step;
};
// Milestones 1 to 4 at these counts, then runs of even steps.
constexpr std::array kSpeedMilestoneCounts{25, 50, 100, 200};
// The runs give 18, 20, 10, 10 and 1 milestones; with the four before them that makes 63. Both
// ends of a run are included.
constexpr std::array<MilestoneRun, 5> kMilestoneRuns{{
    {300, 2000, 100},
    {2250, 7000, 250},
    {7200, 9000, 200},
    {9100, 10000, 100},
    {99999, 99999, 1},
}};

// Milestones count from 1, so entry 0 stays 0. The table is built at compile time, where a write
// past its end is an error, so runs that are too long do not compile.
constexpr std::array<int, kMilestones + 1> MakeMilestoneCounts() {
    std::array<int, kMilestones + 1> counts{};
    int i = 1;
    for (int count : kSpeedMilestoneCounts) counts[i++] = count;
    for (const MilestoneRun& run : kMilestoneRuns) {
        for (int count = run.first; count <= run.last; count += run.step) {
            counts[i++] = count;
        }
    }
    return counts;
}
constexpr auto kMilestoneCounts = MakeMilestoneCounts();
// Pins the ends of the runs, so a changed step that shifts the later milestones stops the build.
// The lists of multipliers below depend on these numbers.
static_assert(kMilestoneCounts[kMilestones] == 99999 && kMilestoneCounts[22] == 2000 && kMilestoneCounts[62] == 10000);

// Production milestones are x3, except these.
constexpr std::array kFivefoldMilestones{12, 22, 26, 30, 34, 38, 42, 62};
constexpr int kTenfoldMilestone = 63;

engine::BigNumber Percent(const engine::BigNumber& amount, const engine::BigNumber& percent) {
    return amount * percent / engine::BigNumber(100);
}

}  // namespace

int GetMilestoneRequiredNumOfZombies(int milestone) {
    if (milestone < 1 || milestone > kMilestones) return kUnreachable;
    return kMilestoneCounts[milestone];
}

int GetProductionMultiplierForMilestone(int milestone) {
    // The speed milestones multiply nothing here; they shorten the cycle in GetVirusProductionTime
    // instead.
    if (milestone <= kSpeedMilestones || milestone > kMilestones) return 1;
    if (milestone == kTenfoldMilestone) return 10;
    for (int fivefold : kFivefoldMilestones) {
        if (fivefold == milestone) return 5;
    }
    return 3;
}

namespace {

// Milestones 7 to 63 of the per-plot tables.
constexpr int kFirstSlotMilestone = 7;
using SlotTable = std::array<int, 57>;
constexpr SlotTable kSlot1{3, 3, 3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 2, 2, 2, 5, 2, 2, 2, 5, 2, 2, 2, 5, 3,
                           3, 3, 5, 3, 3, 3, 5, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 10};
constexpr SlotTable kSlot2{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 3, 3, 3, 4, 3, 3, 3, 4, 3, 3, 3, 5, 2,
                           2, 2, 5, 3, 3, 3, 5, 4, 4, 4, 4, 5, 3, 3, 3, 3, 3, 2, 3, 4, 2, 3, 4, 2, 3, 4, 5, 10};
constexpr SlotTable kSlot3{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 3, 3, 3, 4, 3, 3, 3, 4, 3, 3, 3, 5, 3,
                           3, 3, 5, 3, 3, 3, 4, 2, 2, 2, 2, 5, 3, 3, 3, 3, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 10};
constexpr SlotTable kSlot4{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 3, 3, 3, 4, 3, 3, 3, 5, 3, 3, 3, 5,    3,
                           3, 3, 5, 3, 3, 3, 5, 3, 3, 3, 3, 4, 2, 2, 2, 2, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5, 99999};
// Slots 5 to 9 share one table.
constexpr SlotTable kSlot5To9{2, 2, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 5, 2, 2, 2, 5, 2, 2, 2, 5, 2,
                              2, 2, 5, 3, 3, 3, 5, 3, 3, 3, 3, 5, 3, 3, 3, 3, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 5, 10};

int FromSlotTable(const SlotTable& table, int milestone) {
    // Milestone 12 reads row 5, which is 5 in the first table and 3 in the others. Milestones
    // before 7 or after 63 give 1, which changes nothing.
    const int row = milestone - kFirstSlotMilestone;
    return row < 0 || row >= static_cast<int>(table.size()) ? 1 : table[static_cast<std::size_t>(row)];
}

}  // namespace

int GetProductionMultiplierForMilestoneSlot1(int milestone) { return FromSlotTable(kSlot1, milestone); }
int GetProductionMultiplierForMilestoneSlot2(int milestone) { return FromSlotTable(kSlot2, milestone); }
int GetProductionMultiplierForMilestoneSlot3(int milestone) { return FromSlotTable(kSlot3, milestone); }
int GetProductionMultiplierForMilestoneSlot4(int milestone) { return FromSlotTable(kSlot4, milestone); }
int GetProductionMultiplierForMilestoneSlot5(int milestone) { return FromSlotTable(kSlot5To9, milestone); }
int GetProductionMultiplierForMilestoneSlot6(int milestone) { return FromSlotTable(kSlot5To9, milestone); }
int GetProductionMultiplierForMilestoneSlot7(int milestone) { return FromSlotTable(kSlot5To9, milestone); }
int GetProductionMultiplierForMilestoneSlot8(int milestone) { return FromSlotTable(kSlot5To9, milestone); }
int GetProductionMultiplierForMilestoneSlot9(int milestone) { return FromSlotTable(kSlot5To9, milestone); }

double GetVirusProductionTime(double baseTime, int milestonesReached, int babe4Rank, double speedMultiplier) {
    double time = baseTime;
    // Milestones beyond the speed ones add no halving, while the babe's rank adds one per rank
    // without a limit here. Three halvings turn 60 seconds into 7.5 before the speed multiplier.
    const int halvings =
        (milestonesReached < kSpeedMilestones ? milestonesReached : kSpeedMilestones) + (babe4Rank > 0 ? babe4Rank : 0);
    for (int i = 0; i < halvings; ++i) time *= 0.5;
    return time * speedMultiplier;
}

engine::BigNumber GetVirusProductionMultiplier(int milestonesReached, bool withoutMilestones,
                                               const ProductionBonuses& bonuses) {
    engine::BigNumber multiplier(1);
    if (!withoutMilestones) {
        // The factors multiply each other instead of adding up: two milestones of 3 give 9.
        for (int milestone = 1; milestone <= milestonesReached; ++milestone) {
            const int factor = GetProductionMultiplierForMilestone(milestone);
            if (factor > 1) multiplier *= engine::BigNumber(static_cast<std::uint64_t>(factor));
        }
    }
    // Applied without a check, so it must be 1 when there are no upgrades; a 0 would wipe out the
    // whole production.
    multiplier *= bonuses.upgradesMultiplier;
    // Rank 1 doubles and rank 2 triples. The check for a positive rank also keeps a negative one
    // away from the unsigned cast.
    if (bonuses.babe0Rank > 0) multiplier *= engine::BigNumber(static_cast<std::uint64_t>(bonuses.babe0Rank + 1));
    if (bonuses.zombieRank > 0) multiplier *= engine::BigNumber(static_cast<std::uint64_t>(bonuses.zombieRank + 1));
    return multiplier;
}

void ApplyMultipliers(engine::BigNumber& amount, int milestonesReached, bool forCollectBonus,
                      const ProductionBonuses& bonuses) {
    // The collect bonus leaves out the milestone factors but keeps the upgrades and ranks.
    amount *= GetVirusProductionMultiplier(milestonesReached, forCollectBonus, bonuses);
    // The percentages compound, since each is taken from the amount reached so far: 100 with 10
    // percent for heads and 20 for friends becomes 110, then 132, and popcorn makes it 528.
    if (!bonuses.headsBonusPercent.IsZero()) amount += Percent(amount, bonuses.headsBonusPercent);
    if (bonuses.friendsBonusPercent > 0) {
        amount += Percent(amount, engine::BigNumber(static_cast<std::uint64_t>(bonuses.friendsBonusPercent)));
    }
    if (bonuses.popcorn) amount *= engine::BigNumber(4);
    if (forCollectBonus && bonuses.bellyDance) amount *= engine::BigNumber(4);
}

engine::BigNumber GetCycleViruses(const engine::BigNumber& virusesPerZombie, int zombies, int milestonesReached,
                                  const ProductionBonuses& bonuses) {
    // A negative number of zombies must stop here, because the unsigned cast below would make it
    // enormous.
    if (zombies <= 0) return {};
    engine::BigNumber amount = virusesPerZombie * engine::BigNumber(static_cast<std::uint64_t>(zombies));
    ApplyMultipliers(amount, milestonesReached, false, bonuses);
    return amount;
}

engine::BigNumber GetVirusesPerSecPerZombie(const engine::BigNumber& virusesPerZombie, double cycleTime) {
    // Without a cycle time there is nothing to divide by, so the amount of one cycle stands as the
    // rate.
    if (cycleTime <= 0.0) return virusesPerZombie;
    // Only whole cycles per second count: a cycle of 0.3 seconds gives a factor of 3. Longer
    // cycles are cut to whole seconds, so 2.9 divides by 2; the divisor is at least 1 there.
    if (cycleTime <= 1.0)
        return virusesPerZombie * engine::BigNumber(static_cast<std::uint64_t>(std::floor(1.0 / cycleTime)));
    return virusesPerZombie / engine::BigNumber(static_cast<std::uint64_t>(std::trunc(cycleTime)));
}

engine::BigNumber GetVirusProductionPerSec(const engine::BigNumber& virusesPerZombie, int zombies, double cycleTime,
                                           int milestonesReached, const ProductionBonuses& bonuses) {
    if (zombies <= 0) return {};
    engine::BigNumber amount =
        GetVirusesPerSecPerZombie(virusesPerZombie, cycleTime) * engine::BigNumber(static_cast<std::uint64_t>(zombies));
    ApplyMultipliers(amount, milestonesReached, false, bonuses);
    return amount;
}

engine::BigNumber GetFarmProductionPerTime(std::span<const PlotOutput> plots, int seconds, bool allPlots) {
    engine::BigNumber perSec;
    for (const PlotOutput& plot : plots)
        if (plot.zombies > 0 && (allPlots || plot.automated)) perSec += plot.perSec;
    if (seconds <= 0) return {};
    return perSec * engine::BigNumber(static_cast<std::uint64_t>(seconds));
}

engine::BigNumber GetTimeSkipViruses(const engine::BigNumber& perSec, double seconds) {
    if (seconds <= 0.0) return {};
    // Fractions of a second are dropped, so 0.9 seconds pays nothing.
    return perSec * engine::BigNumber(static_cast<std::uint64_t>(std::trunc(seconds)));
}

// Moves a cycle timer on by dt and counts the cycles finished. With 3 seconds left, a cycle time
// of 10 and a dt of 25, an automated plot ends the running cycle, has 22 seconds over, fits two
// whole cycles and stops with 8 left: three cycles in all.
CycleRun RunProductionCycles(double timeLeft, double dt, bool automated, double cycleTime) {
    CycleRun run{0, timeLeft};
    // A timer at 0 is not running and stays there, however long the step.
    if (dt <= 0.0 || timeLeft <= 0.0) return run;
    // The running cycle.
    double left = timeLeft - std::min(dt, timeLeft);
    double cycle = timeLeft;
    if (left <= 0.0) {
        ++run.cycles;
        // A plot that is not automated keeps left at 0, so both blocks below are skipped and the
        // rest of the time is lost to it.
        if (automated) left = cycle = cycleTime;
    }
    // The whole cycles that fit in the rest, at once.
    double rest = dt - timeLeft;
    // Time remains only if the running cycle ended, so left is a full cycle here. Testing it above
    // 0 prevents a division by zero. Dividing instead of looping keeps a long absence as cheap as
    // a short one.
    if (rest > 0.0 && left > 0.0) {
        const auto whole = static_cast<std::uint64_t>(std::floor(rest / left));
        run.cycles += whole;
        rest -= left * static_cast<double>(whole);
    }
    // What is left of the step runs into the last cycle.
    if (rest > 0.0 && left > 0.0) {
        // After the division the rest is shorter than a cycle except for rounding; the minimum
        // keeps the timer from falling below 0, and a rest that rounds to a full cycle is counted
        // here.
        left -= std::min(rest, cycle);
        if (left <= 0.0) {
            ++run.cycles;
            left = automated ? cycleTime : 0.0;
        }
    }
    run.timeLeft = left;
    return run;
}

// Four times the fourth power of the level, plus the level and 1, in hundredths. Level 10 gives
// 40000 + 11 = 40011 viruses, or 4001100 hundredths.
engine::BigNumber GetCollectBonusBase(int playerLevel) {
    const double level = playerLevel;
    const double square = 2.0 * level * level;
    const double viruses = square * square + (level + 1.0);
    const double hundredths = viruses * 100.0;
    // The result is capped at 4294967295, which level 57 stays just under and level 58 reaches.
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    return engine::BigNumber(
        static_cast<std::uint64_t>(hundredths >= kMax || !std::isfinite(hundredths) ? kMax : hundredths));
}

std::uint64_t GetCollectBonusZombiesFactor(int zombiesOnPlots) {
    // Grows by one for each full ten zombies before it is squared: 9 zombies give 1, 25 give 3 and
    // so a factor of 9. It is never below 1.
    const std::uint64_t base = static_cast<std::uint64_t>(zombiesOnPlots > 0 ? zombiesOnPlots : 0) / 10 + 1;
    return base * base;
}

}  // namespace economy
