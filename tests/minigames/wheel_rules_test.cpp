#include "minigames/wheel/wheel_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace wheel;

namespace {

int Count(const std::array<int, kSlots>& prizes, int kind) {
    return static_cast<int>(std::count(prizes.begin(), prizes.end(), kind));
}

bool IsVirus(int kind) { return kind >= REWARD_VIRUS_1H && kind <= REWARD_VIRUS_5H; }
bool IsGold(int kind) { return kind >= REWARD_GOLD_1 && kind <= REWARD_GOLD_5; }
bool IsCorn(int kind) { return kind >= REWARD_CORN_1 && kind <= REWARD_CORN_5; }

// Many draws of one situation, by a seeded generator.
template <typename Check>
void ForManyDraws(const Situation& situation, Check check) {
    unsigned seed = 7;
    const RandomSource next = [&seed] { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 1); };
    for (int draw = 0; draw < 500; ++draw) check(DrawPrizes(situation, next));
}

}  // namespace

TEST(WheelLanding, ThePointerShowsThePrizeThatIsPaid) {
    // At every stopping angle the slot whose icon stands nearest the top is the one paid.
    for (float rotation = -720.0f; rotation < 720.0f; rotation += 0.25f) {
        const int landed = GetLandedSlot(rotation);
        const float iconAngle = NormalizeRotation(GetSlotMiddle(landed) + rotation);  // clockwise from 3 o'clock
        const float fromTop = std::abs(iconAngle - 270.0f);
        EXPECT_LE(fromTop, kSlotDegrees / 2.0f + 0.01f) << rotation;
    }
    EXPECT_EQ(GetLandedSlot(270.0f), 8);
    EXPECT_EQ(GetLandedSlot(250.0f), 0);
    EXPECT_EQ(GetLandedSlot(230.0f), 0);  // a = 40 closes slot 0
    EXPECT_EQ(GetLandedSlot(-90.0f), 8);
}

TEST(WheelPointer, TicksWhenASlotBorderPassesTheTop) {
    // Borders stand under the pointer at rotations of 30, 70, 110 ... degrees (a = 270 - r a multiple of 40).
    struct Case {
        float r0, r1, tick;
    };
    const Case cases[] = {
        {25.0f, 35.0f, -10.0f},      // clockwise over the border at 30
        {35.0f, 25.0f, 10.0f},       // counter-clockwise over it
        {31.0f, 69.0f, 0.0f},        // within one slot
        {-1.0f, 1.0f, 0.0f},         // the start line is no border under the pointer
        {265.0f, 275.0f, -10.0f},    // the border at 270 (slot 8 to slot 0)
        {1069.0f, 1071.0f, -10.0f},  // many turns into a spin
        {-45.0f, -55.0f, 10.0f},     // a finger turning the wheel back over the border at -50
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GetPointerTick(c.r0, c.r1), c.tick) << c.r0 << " to " << c.r1;
}

TEST(WheelSpin, EaseAndRotationBounds) {
    EXPECT_FLOAT_EQ(BezierBlend(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(BezierBlend(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(NormalizeRotation(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(NormalizeRotation(-30.0f), 330.0f);
    EXPECT_FLOAT_EQ(NormalizeRotation(1090.0f), 10.0f);
}

TEST(WheelSwipe, SweepCrossesTheZeroLine) {
    EXPECT_FLOAT_EQ(GetSweepDegrees(10.0f, 30.0f), 20.0f);
    EXPECT_FLOAT_EQ(GetSweepDegrees(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(GetSweepDegrees(350.0f, 10.0f), 20.0f);
}

TEST(WheelSwipe, NoElapsedTimeIsNoSpeed) {
    EXPECT_FLOAT_EQ(GetSwipeSpeed(1.5f, 0.0), 0.0f);
    EXPECT_FLOAT_EQ(GetSwipeSpeed(1.5f, -0.1), 0.0f);
    EXPECT_FLOAT_EQ(GetSwipeSpeed(-1.5f, 1.0), -1.5f);
}

TEST(WheelDraw, CompleteCollectionWithoutPetsOrLab) {
    const Situation situation{.allAnimals = true, .allEpics = true};
    ForManyDraws(situation, [](const std::array<int, kSlots>& prizes) {
        EXPECT_EQ(Count(prizes, kNoPrize), 0);
        EXPECT_EQ(Count(prizes, REWARD_ANIMAL_CARD), 0);
        EXPECT_EQ(Count(prizes, REWARD_EPIC_COINS), 0);
        EXPECT_GE(std::count_if(prizes.begin(), prizes.end(), IsVirus), 3);
        EXPECT_GE(std::count_if(prizes.begin(), prizes.end(), IsGold), 3);
        EXPECT_GE(Count(prizes, REWARD_ZOMBOX), 1);
        EXPECT_EQ(std::count_if(prizes.begin(), prizes.end(), IsCorn), 0);
    });
}

TEST(WheelDraw, CornFitsTheStackAndNoIngredientIsEverDrawn) {
    const struct {
        int corn;
        int allowed;  // the largest corn prize that may appear, or -1 for none
    } cases[] = {{10, -1}, {9, REWARD_CORN_1}, {8, REWARD_CORN_3}, {0, REWARD_CORN_5}};
    for (const auto& c : cases) {
        const Situation situation{.lab = true, .pets = true, .corn = c.corn, .cornMax = 10, .extrasOnStack = {5, 5, 5}};
        ForManyDraws(situation, [&](const std::array<int, kSlots>& prizes) {
            for (int kind : prizes) {
                EXPECT_FALSE(kind >= REWARD_WATER && kind <= REWARD_WORMS);
                if (IsCorn(kind)) {
                    EXPECT_LE(kind, c.allowed) << c.corn;
                }
            }
            EXPECT_EQ(Count(prizes, REWARD_ICE) + Count(prizes, REWARD_LEMON) + Count(prizes, REWARD_PEPPER), 0);
        });
    }
}

TEST(WheelDraw, ShortExtrasAreOffered) {
    const Situation situation{.lab = true, .extrasOnStack = {3, 5, 5}};
    ForManyDraws(situation, [](const std::array<int, kSlots>& prizes) {
        EXPECT_EQ(Count(prizes, REWARD_ICE), 2);  // ice is listed twice and alone
        EXPECT_EQ(Count(prizes, REWARD_ANIMAL_CARD) >= 1, true);
    });
}

TEST(WheelPrizes, TableIsWhole) {
    EXPECT_EQ(GetPrize(kNoPrize), nullptr);
    EXPECT_EQ(GetPrize(REWARD_KINDS), nullptr);
    EXPECT_EQ(GetPrize(REWARD_GOLD_3)->caption, "3 GOLD");
    EXPECT_EQ(GetPrize(REWARD_GOLD_3)->amount, 3);
    EXPECT_EQ(GetPrize(REWARD_EPIC_COINS)->amount, 5);
}
