// The world infection: six continents' people, the seventeen levels, and what spending the cells does.
#pragma once

#include <cstdint>
#include <string>

#include "model/state/side_features.h"

namespace economy {

// The continent's people, 0 outside 0 to 5.
std::uint64_t GetContinentPopulation(int continent);
std::uint64_t GetWorldPopulation();
std::uint64_t GetInfectedPopulation(const WorldInfection& infection);
// Infected people needed for a level 1 to 17, 0 outside.
std::uint64_t GetWorldInfectionLevelRequiredNumOfInfected(int level);
// The level's name; empty outside 0 to 17.
std::string GetWorldInfectionLevelName(int level);

struct InfectionResult {
    std::uint64_t newlyInfected = 0;
    int levelsPassed = 0;
    int score = 0;  // one point for every 10000 infected, the rest carried over
};
// Spends the cells on a continent, up to its people; the cells left over stay with the player.
InfectionResult InfectContinent(WorldInfection& infection, std::uint64_t& cells, int continent);

}  // namespace economy
