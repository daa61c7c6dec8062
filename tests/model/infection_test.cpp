/*
 * Checks how cells turn into infected people and what that earns. InfectContinent spends the
 * caller's cells by reference, adds to the continent's count and reports people, levels and score
 * for that call. The remainder of the score stays in WorldInfection for the next call.
 */
#include "model/economy/infection.h"

#include <gtest/gtest.h>

using namespace economy;

TEST(WorldInfection, CellsBeyondAContinentsPeopleStayWithThePlayer) {
    WorldInfection infection;
    // With 10000000 already infected there is room for 30467040 more, so 50000000 cells leave
    // 19532960 unspent.
    infection.ContinentInfectedPopulation[5] = 10000000;
    std::uint64_t cells = 50000000;
    const InfectionResult result = InfectContinent(infection, cells, 5);
    EXPECT_EQ(cells, 19532960u);
    EXPECT_EQ(result.newlyInfected, 30467040u);
    EXPECT_EQ(infection.ContinentInfectedPopulation[5], 40467040u);

    // A full continent takes nothing, an unknown one neither.
    EXPECT_EQ(InfectContinent(infection, cells, 5).newlyInfected, 0u);
    EXPECT_EQ(InfectContinent(infection, cells, 6).newlyInfected, 0u);
    EXPECT_EQ(cells, 19532960u);
}

TEST(WorldInfection, LevelsAndScoreRiseWithTheInfected) {
    WorldInfection infection;
    std::uint64_t cells = 2500;
    InfectionResult result = InfectContinent(infection, cells, 2);
    EXPECT_EQ(infection.WorldInfectionLevel, 2);
    EXPECT_EQ(GetWorldInfectionLevelName(infection.WorldInfectionLevel), "Village");
    EXPECT_EQ(result.levelsPassed, 2);

    WorldInfection fresh;
    cells = 25000;
    result = InfectContinent(fresh, cells, 4);
    EXPECT_EQ(fresh.WorldInfectionLevel, 3);
    EXPECT_EQ(result.score, 2);
    // A point takes 10000 infected: 25000 give 2 and carry 5000.
    EXPECT_EQ(fresh.ScoreCalcInfectReminder, 5000);

    WorldInfection carried;
    // One more cell completes the carried 9999, which pays a point and leaves 0.
    carried.ScoreCalcInfectReminder = 9999;
    cells = 1;
    EXPECT_EQ(InfectContinent(carried, cells, 0).score, 1);
    EXPECT_EQ(carried.ScoreCalcInfectReminder, 0);
}

TEST(WorldInfection, Tables) {
    EXPECT_EQ(GetWorldPopulation(), 7471516607u);
    EXPECT_EQ(GetWorldInfectionLevelRequiredNumOfInfected(17), GetWorldPopulation());
    // Level 17 needs the whole world, so 18 is past the table and reads as 0 and an empty name.
    EXPECT_EQ(GetWorldInfectionLevelRequiredNumOfInfected(18), 0u);
    EXPECT_EQ(GetWorldInfectionLevelName(18), "");
}
