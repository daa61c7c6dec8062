/*
 * Checks the table of zombie figure rows against the kinds the economy code counts. ForEveryKind
 * walks each type and index and hands the check the row that ZombieFigureOf finds, so a newly
 * counted kind is covered without touching the first two tests. The other tests look up chosen
 * kinds and pin exact values or the edges of the index ranges. They only read the table and can
 * run in any order.
 */
#include "farm/zombie_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands in headAnchor for a figure without a head; real anchors are fractions such as (0.45,
// 0.16).
constexpr engine::Vec2 kAbsent{-1.0f, -1.0f};

template <class Check>
void ForEveryKind(Check check) {
    for (int type = 0; type < economy::kZombieTypes; ++type) {
        for (int index = 0; index < economy::ZombieKinds(type); ++index) {
            const auto kind = static_cast<ZombieType>(type);
            // The check reports the same source line for each kind, so the trace is what names the
            // kind that failed.
            SCOPED_TRACE(ZombieFileBaseName(kind, index));
            check(kind, index, ZombieFigureOf(kind, index));
        }
    }
}

TEST(ZombieFigures, EveryKindBreathesAndEveryHeadNodsSoTheEyesBlink) {
    ForEveryKind([](ZombieType type, int index, const ZombieFigureRow& row) {
        EXPECT_EQ(row.type, static_cast<int>(type));
        EXPECT_EQ(row.index, index);
        EXPECT_GT(row.bodyHalfPeriod, 0.0f);
        // A headless row has no head to swing, so its half period is left unchecked.
        if (row.headAnchor != kAbsent) {
            EXPECT_GT(row.headSwing.halfPeriod, 0.0f);
        }
    });
}

// The body's rhythm belongs to the kind, not to its drawing: a drawn kind keeps the rhythm it had before.
TEST(ZombieFigures, DrawingAKindKeepsItsRhythm) {
    ForEveryKind([](ZombieType type, int index, const ZombieFigureRow& row) {
        EXPECT_FLOAT_EQ(row.bodyHalfPeriod, PlainZombieFigure(type, index).bodyHalfPeriod);
    });
}

TEST(ZombieFigures, SomeArmsNeverSwing) {
    struct Case {
        ZombieType type;
        int index;
        bool firstArmStill;
    };
    const Case cases[] = {
        {ZombieType::Regular, 20, true}, {ZombieType::Regular, 22, true},  {ZombieType::Regular, 25, true},
        {ZombieType::Epic, 2, true},     {ZombieType::Regular, 30, false}, {ZombieType::Animal, 7, false},
    };
    for (const Case& c : cases) {
        const ZombieFigureRow& row = ZombieFigureOf(c.type, c.index);
        SCOPED_TRACE(ZombieFileBaseName(c.type, c.index));
        EXPECT_EQ(row.arm2Swing.to, 0.0f);
        EXPECT_EQ(row.arm2Swing.back, 0.0f);
        // A false flag leaves the first arm unchecked; it does not assert that the arm swings.
        if (c.firstArmStill) {
            EXPECT_EQ(row.arm1Swing.to, 0.0f);
            EXPECT_EQ(row.arm1Swing.back, 0.0f);
        }
    }
}

// Four kinds are drawn to rows that the layout fixes; their rows come from the drawings all the same.
TEST(ZombieFigures, FixedKindsAreDrawnToTheirRows) {
    ASSERT_TRUE(IsZombieFigureDrawn(ZombieType::Regular, 0));
    const ZombieFigureRow& jayjay = ZombieFigureOf(ZombieType::Regular, 0);
    EXPECT_EQ(jayjay.headAnchor, engine::Vec2(0.45f, 0.16f));
    EXPECT_EQ(jayjay.arm2, engine::Vec2(-15.0f, 87.0f));
    EXPECT_EQ(jayjay.headSwing.to, -5.0f);
    EXPECT_EQ(jayjay.arm1Swing.halfPeriod, 0.3f);

    ASSERT_TRUE(IsZombieFigureDrawn(ZombieType::Animal, 0));
    const ZombieFigureRow& crocky = ZombieFigureOf(ZombieType::Animal, 0);
    EXPECT_EQ(crocky.bodyAnchorX, 0.32f);
    EXPECT_EQ(crocky.headCorrection, engine::Vec2(0.0f, -28.0f));
    EXPECT_EQ(crocky.eyes, engine::Vec2(-15.0f, 95.0f));
}

// Type 0 runs to index 44, type 1 to 8 and type 2 to 4: 45 + 9 + 5 = 59.
TEST(ZombieFigures, ThereAreFiftyNineKinds) {
    struct Case {
        int type;
        int index;
        bool kind;
    };
    const Case cases[] = {
        {0, 0, true},  {0, 44, true}, {0, 45, false}, {0, -1, false}, {1, 8, true},
        {1, 9, false}, {2, 4, true},  {2, 5, false},  {3, 0, false},  {-1, 0, false},
    };
    for (const Case& c : cases) {
        const auto type = static_cast<ZombieType>(c.type);
        EXPECT_EQ(IsZombieKind(type, c.index), c.kind) << c.type << " " << c.index;
        EXPECT_EQ(ZombieFileBaseName(type, c.index).empty(), !c.kind) << c.type << " " << c.index;
        if (!c.kind) {
            // Even a lookup out of range must give a readable row.
            EXPECT_EQ(ZombieFigureOf(type, c.index).bodyHalfPeriod, 0.0f) << "a stray kind stands still";
        }
    }
}

}  // namespace
