/*
 * Pins the infection map's rules with inputs and expected results: the colour of a share, the text
 * of a percentage and the gold of a level. The functions are called directly, without a running
 * game.
 */
#include "minigames/map/infection_rules.h"

#include <gtest/gtest.h>

using namespace infection;

TEST(InfectionMap, ContinentColourRunsFromGreyToRed) {
    const struct {
        float share;
        engine::Color3B colour;
    } cases[] = {
        {-1.0f, {51, 51, 51}}, {0.0f, {51, 51, 51}},  {0.5f, {152, 49, 57}},
        {1.0f, {253, 47, 64}}, {2.0f, {253, 47, 64}},
    };
    // Shares outside 0 to 1 are clamped; halfway, red is (51 + 253) / 2 = 152 and blue's 57.5 is
    // cut to 57.
    for (const auto& c : cases) {
        const engine::Color3B colour = GetContinentColour(c.share);
        EXPECT_EQ(colour.r, c.colour.r) << c.share;
        EXPECT_EQ(colour.g, c.colour.g) << c.share;
        EXPECT_EQ(colour.b, c.colour.b) << c.share;
    }
}

TEST(InfectionMap, SharesReadAsFewDigitsAsTheyNeed) {
    const struct {
        float percent;
        const char* text;
    } cases[] = {
        {0.0f, "0%"},
        {100.0f, "100%"},
        {12.5f, "12.50%"},
        {2500.0f / 741400000.0f * 100.0f, "0.0003%"},
        {0.005f, "0.005%"},
        {0.0000002f, "0.0000002%"},
        {1.0f / 4641000000.0f * 100.0f, "0%"},  // one cell spent on the largest continent
    };
    // 2500 of 741400000 is about 0.000337% and keeps one significant digit, while one of
    // 4641000000, about 0.00000002%, reads as 0%.
    for (const auto& c : cases) EXPECT_EQ(FormatInfectionPercentage(c.percent), c.text) << c.percent;
}

TEST(InfectionMap, EveryLevelPaysTwiceItsNumberInGold) {
    EXPECT_EQ(GetRewardForLevel(1), 2);
    EXPECT_EQ(GetRewardForLevel(17), 34);
}
