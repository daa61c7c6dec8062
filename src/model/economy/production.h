// How much a plot's zombies produce and how long a cycle takes: milestones, upgrades, babes, ranks, heads,
// friends and the boosts. Amounts are in hundredths of a virus.
#pragma once

#include <cstdint>
#include <span>

#include "engine/big_number.h"

namespace economy {

inline constexpr int kMilestones = 63;
// Milestones 1 to 4 halve the cycle; the later ones multiply production.
inline constexpr int kSpeedMilestones = 4;

// The zombie count at which milestone i (1 to 63) is reached; 1000000 for any other i.
int GetMilestoneRequiredNumOfZombies(int milestone);
// The production factor of milestone i; 1 for the speed milestones and outside 1 to 63.
int GetProductionMultiplierForMilestone(int milestone);
// The per-plot tables of milestones 7 to 63 beside the one above (1 outside them). Production reads none of them.
int GetProductionMultiplierForMilestoneSlot1(int milestone);
int GetProductionMultiplierForMilestoneSlot2(int milestone);
int GetProductionMultiplierForMilestoneSlot3(int milestone);
int GetProductionMultiplierForMilestoneSlot4(int milestone);
int GetProductionMultiplierForMilestoneSlot5(int milestone);
int GetProductionMultiplierForMilestoneSlot6(int milestone);
int GetProductionMultiplierForMilestoneSlot7(int milestone);
int GetProductionMultiplierForMilestoneSlot8(int milestone);
int GetProductionMultiplierForMilestoneSlot9(int milestone);

// Seconds of one cycle: halved by each speed milestone reached and by each rank of babe 4, then times the
// bought speed upgrades.
double GetVirusProductionTime(double baseTime, int milestonesReached, int babe4Rank, double speedMultiplier);

// Everything besides the milestones that multiplies a plot's production.
struct ProductionBonuses {
    engine::BigNumber upgradesMultiplier{1};  // the plot's and the all-plot upgrades
    int babe0Rank = 0;
    int zombieRank = 0;  // the rank of the regular zombie with the plot's zombie index
    engine::BigNumber headsBonusPercent;
    int friendsBonusPercent = 0;
    bool popcorn = false;
    bool bellyDance = false;  // counts for the collect bonus only
};

engine::BigNumber GetVirusProductionMultiplier(int milestonesReached, bool withoutMilestones,
                                               const ProductionBonuses& bonuses);
// The collect bonus leaves the milestones out and counts the belly dance.
void ApplyMultipliers(engine::BigNumber& amount, int milestonesReached, bool forCollectBonus,
                      const ProductionBonuses& bonuses);

// What one finished cycle puts on the stack.
engine::BigNumber GetCycleViruses(const engine::BigNumber& virusesPerZombie, int zombies, int milestonesReached,
                                  const ProductionBonuses& bonuses);
// One zombie's viruses a second, coarse on purpose: a cycle under a second counts whole cycles a second, a
// longer one divides by its whole seconds.
engine::BigNumber GetVirusesPerSecPerZombie(const engine::BigNumber& virusesPerZombie, double cycleTime);
engine::BigNumber GetVirusProductionPerSec(const engine::BigNumber& virusesPerZombie, int zombies, double cycleTime,
                                           int milestonesReached, const ProductionBonuses& bonuses);
// One plot's part in the farm's production.
struct PlotOutput {
    engine::BigNumber perSec;  // the plot's viruses a second
    int zombies = 0;
    bool automated = false;  // its automate-production upgrade is bought
};
// What the farm makes in `seconds`: the plots that hold zombies, and unless `allPlots` only the automated ones.
engine::BigNumber GetFarmProductionPerTime(std::span<const PlotOutput> plots, int seconds, bool allPlots);
// What a time skip of `seconds` pays at a production of `perSec`.
engine::BigNumber GetTimeSkipViruses(const engine::BigNumber& perSec, double seconds);

// A time step consumed in whole cycles. A cycle that ends restarts only on an automated plot; otherwise the
// plot waits for a tap with no time left.
struct CycleRun {
    std::uint64_t cycles = 0;
    double timeLeft = 0.0;
};
CycleRun RunProductionCycles(double timeLeft, double dt, bool automated, double cycleTime);

// The collect bonus before multipliers: 4 L^4 + L + 1 viruses at player level L, stopping at 4294967295
// hundredths.
engine::BigNumber GetCollectBonusBase(int playerLevel);
// More zombies on the farm, a bigger bonus: (zombies / 10 + 1) squared.
std::uint64_t GetCollectBonusZombiesFactor(int zombiesOnPlots);

}  // namespace economy
