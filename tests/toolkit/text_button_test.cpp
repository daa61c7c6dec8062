/*
 * Checks a text button's hit rectangle for each alignment and the random jitter of its label.
 * Jitter needs frames to pass and an update priority given to Setup; without either the label
 * stays at its home of (100, 100). The label is a child of the scene, so it is asked directly
 * where it stands.
 */
#include "toolkit/text_button.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/clock.h"
#include "stage.h"

namespace toolkit_testing {
namespace {

class TextButtonTest : public Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        // A fixed seed gives the same jitter on each run.
        engine::Random::Seed(3);
        button = TextButton::create();
        button->Setup(scene.get(), 1, 0, 100, 100, 200, 50);
    }
    std::shared_ptr<TextButton> button;
};

TEST_F(TextButtonTest, TheHitRectangleFollowsTheAlignment) {
    EXPECT_EQ(button->GetLabel()->GetString(), "TEXT BUTTON");
    EXPECT_EQ(button->GetLabel()->GetParent(), scene.get());
    struct Case {
        EAlign align;
        engine::Vec2 point;
        bool inside;
    };
    // The button is 200 x 50 at (100, 100). Centred it covers x 0 to 200 and y 75 to 125,
    // left-aligned x 100 to 300, right-aligned x -100 to 100; points on the edge count as inside.
    const Case cases[] = {
        {ALIGN_CENTER, {0, 75}, true},    {ALIGN_CENTER, {200, 125}, true}, {ALIGN_CENTER, {201, 100}, false},
        {ALIGN_LEFT, {100, 100}, true},   {ALIGN_LEFT, {300, 100}, true},   {ALIGN_LEFT, {99, 100}, false},
        {ALIGN_RIGHT, {-100, 100}, true}, {ALIGN_RIGHT, {101, 100}, false},
    };
    for (const Case& c : cases) {
        button->SetTextAlign(c.align);
        EXPECT_EQ(button->IsPointInside(c.point), c.inside) << c.align << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(TextButtonTest, WithoutJitterTheLabelStaysPut) {
    Frames(120);
    EXPECT_EQ(button->GetLabel()->GetPosition(), engine::Vec2(100, 100));
    EXPECT_FLOAT_EQ(button->GetLabel()->GetRotation(), 0);
}

TEST_F(TextButtonTest, PositionJitterJumpsAboutHomeOnOneAxis) {
    // The reach is 10 in x and 0 in y, so y has to stay at exactly 100.
    button->SetupRandomPosition(1, 1, 10, 0);
    bool moved = false;
    for (int second = 0; second < 8; ++second) {
        Frames(60);
        const engine::Vec2 at = button->GetLabel()->GetPosition();
        EXPECT_LE(std::fabs(at.x - 100), 10);
        EXPECT_FLOAT_EQ(at.y, 100);
        // The limits above would also hold for a label that never moved, so at least one jump has
        // to be seen.
        moved = moved || at.x != 100;
    }
    EXPECT_TRUE(moved);
    EXPECT_FLOAT_EQ(button->GetLabel()->GetRotation(), 0);
}

TEST_F(TextButtonTest, RotationJitterTurnsWithinItsRange) {
    // The label may turn up to 15 degrees either way, and is looked at every 30 frames, which is
    // half a second.
    button->SetupRandomRotation(0.5f, 0.5f, 0, 15);
    bool turned = false;
    for (int half = 0; half < 10; ++half) {
        Frames(30);
        EXPECT_LE(std::fabs(button->GetLabel()->GetRotation()), 15);
        turned = turned || button->GetLabel()->GetRotation() != 0;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(button->GetLabel()->GetPosition(), engine::Vec2(100, 100));
}

TEST_F(TextButtonTest, WithoutAnUpdatePriorityThereIsNoJitter) {
    auto still = TextButton::create();
    still->Setup(scene.get(), 1, TextButton::kNoUpdatePriority, 100, 100, 200, 50);
    // An interval of 0.1 s would bring several jumps within the 60 frames if the button were
    // updated at all.
    still->SetupRandomPosition(0.1f, 0.1f, 10, 10);
    Frames(60);
    EXPECT_EQ(still->GetLabel()->GetPosition(), engine::Vec2(100, 100));
    still->Cleanup();
    EXPECT_EQ(still->GetLabel(), nullptr);
}

}  // namespace
}  // namespace toolkit_testing
