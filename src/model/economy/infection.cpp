/*
 * Turns cells into infected people on one continent, then raises the world level and works out the
 * score. The population and level tables are read through getters that give 0 or an empty name
 * outside their range. WorldInfection carries the state from one call to the next: the infected of
 * each continent, the level reached and the remainder not yet paid as score.
 */
#include "model/economy/infection.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace economy {
namespace {

// The six add up to 7471516607, exactly what the last level requires, so that level needs every
// continent full.
constexpr std::array<std::uint64_t, kContinents> kPopulations{540473499,  426548297,  739207742,
                                                              1246504865, 4478315164, 40467040};

struct Level {
    std::uint64_t required;
    const char* name;
};
// The index is the level. The requirements must rise, because InfectContinent stops at the first
// one not met.
constexpr std::array<Level, kTopWorldInfectionLevel + 1> kLevels{{
    {0, "No Zombies!?"},
    {500, "Neighborhood"},
    {2000, "Village"},
    {25000, "Town"},
    {1000000, "City"},
    {20000000, "Megacity"},
    {100000000, "Megalopolis"},
    {250000000, "Zombieland"},
    {500000000, "Zombienent"},
    {750000000, "Superstate"},
    {1000000000, "Zombillion"},
    {1500000000, "Anarchy"},
    {2000000000, "Monarchy"},
    {2750000000, "First Republic"},
    {3735758303, "Halfdead"},
    {5000000000, "DomiNation"},
    {6000000000, "Zombulism"},
    {7471516607, "Age of Zombies"},
}};

constexpr int kInfectedPerPoint = 10000;

}  // namespace

std::uint64_t GetContinentPopulation(int continent) {
    return continent >= 0 && continent < kContinents ? kPopulations[static_cast<std::size_t>(continent)] : 0;
}

// The type of the start value is the type of the sum; a plain 0 would add in int and overflow.
std::uint64_t GetWorldPopulation() { return std::accumulate(kPopulations.begin(), kPopulations.end(), 0ull); }

std::uint64_t GetInfectedPopulation(const WorldInfection& infection) {
    return std::accumulate(infection.ContinentInfectedPopulation.begin(), infection.ContinentInfectedPopulation.end(),
                           0ull);
}

std::uint64_t GetWorldInfectionLevelRequiredNumOfInfected(int level) {
    return level >= 1 && level <= kTopWorldInfectionLevel ? kLevels[static_cast<std::size_t>(level)].required : 0;
}

std::string GetWorldInfectionLevelName(int level) {
    return level >= 0 && level <= kTopWorldInfectionLevel ? kLevels[static_cast<std::size_t>(level)].name : "";
}

InfectionResult InfectContinent(WorldInfection& infection, std::uint64_t& cells, int continent) {
    InfectionResult result;
    if (continent < 0 || continent >= kContinents) return result;
    std::uint64_t& infected = infection.ContinentInfectedPopulation[static_cast<std::size_t>(continent)];
    const std::uint64_t population = GetContinentPopulation(continent);
    // The subtraction is unsigned and would wrap to a huge room if the infected already exceeded
    // the population.
    const std::uint64_t room = population > infected ? population - infected : 0;
    result.newlyInfected = std::min(cells, room);
    // The upper bound includes the old count, so a continent already above its population is not
    // lowered.
    infected = std::min(infected + result.newlyInfected, std::max(infected, population));
    cells -= result.newlyInfected;

    const std::uint64_t world = GetInfectedPopulation(infection);
    // One spend can pass several levels: going from 0 to 2000 infected passes two. The level bound
    // must be tested first, since the requirement beyond the top level is 0 and would always be
    // met.
    while (infection.WorldInfectionLevel < kTopWorldInfectionLevel &&
           world >= GetWorldInfectionLevelRequiredNumOfInfected(infection.WorldInfectionLevel + 1)) {
        ++infection.WorldInfectionLevel;
        ++result.levelsPassed;
    }
    // With 4000 carried over and 25000 newly infected the total is 29000, which pays 2 points and
    // carries 9000.
    const std::uint64_t total = result.newlyInfected + static_cast<std::uint64_t>(infection.ScoreCalcInfectReminder);
    infection.ScoreCalcInfectReminder = static_cast<int>(total % kInfectedPerPoint);
    result.score = static_cast<int>(total / kInfectedPerPoint);
    return result;
}

}  // namespace economy
