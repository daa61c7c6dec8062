/*
 * Runs actions on nodes of a test scene, stepping time by hand with Frames(count, step), then
 * reads back positions, counts and other values. Usually a node joins the scene, Run hands it an
 * action and Frames moves both on. Steps such as 0.25 and 0.125 are exact in binary floating
 * point. The easing curves are called directly, without a scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions.h"
#include "engine/ease.h"
#include "stage.h"

namespace engine::testing {
namespace {

using ActionTest = Stage;

TEST_F(ActionTest, RunningCountDropsRightAfterTheLastStep) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        float dt;
        int frames;  // the step in which it ends
    };
    // The frame count is the whole duration over dt: Speed turns 1.0 s into 0.5 s, or two steps of
    // 0.25. An instant action on its own takes one step, but a call that closes a sequence shares
    // the step in which the delay before it ends.
    const Case cases[] = {
        {"tween", [] { return ScaleTo(0.5f, 2.0f); }, 0.25f, 2},
        {"tween at 60 fps", [] { return ScaleTo(0.1f, 2.0f); }, kFrame, 6},
        {"instant", [] { return CallFunc([] {}); }, kFrame, 1},
        {"sequence",
         [] {
             return Sequence(MoveBy(0.1f, {1, 0}), MoveBy(0.1f, {1, 0}));
         },
         kFrame, 12},
        {"sequence ending in a call", [] { return Sequence(DelayTime(0.25f), CallFunc([] {})); }, 0.125f, 2},
        {"spawn", [] { return Spawn(DelayTime(0.1f), DelayTime(0.2f)); }, kFrame, 12},
        {"repeat", [] { return Repeat(DelayTime(0.1f), 3); }, kFrame, 18},
        {"ease", [] { return EaseOut(ScaleTo(0.1f, 1.2f)); }, kFrame, 6},
        {"speed", [] { return Speed(DelayTime(1.0f), 2.0f); }, 0.25f, 2},
    };
    for (const Case& c : cases) {
        auto node = Node::Make();
        scene->AddChild(node);
        node->Run(c.make());
        EXPECT_EQ(node->GetNumberOfRunningActions(), 1) << c.name;
        // For the instant case this is Frames(0, dt), so the action must still be counted between
        // Run and the first step.
        Frames(c.frames - 1, c.dt);
        EXPECT_EQ(node->GetNumberOfRunningActions(), 1) << c.name;
        Frames(1, c.dt);
        EXPECT_EQ(node->GetNumberOfRunningActions(), 0) << c.name;
        node->RemoveFromParent();
    }
}

TEST_F(ActionTest, CountInsideASequenceIncludesTheSequence) {
    auto node = Node::Make();
    scene->AddChild(node);
    int seen = -1;
    // The call is the last step, yet its sequence still counts while it runs: with the endless
    // rotation that makes 2, and 1 once the frame is over. Capturing node by reference keeps the
    // action from owning its own node.
    node->Run(Sequence(ScaleTo(0.25f, 2.0f), CallFunc([&] { seen = node->GetNumberOfRunningActions(); })));
    node->Run(RepeatForever(RotateBy(1.0f, 90.0f)));
    Frames(1, 0.25f);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(node->GetNumberOfRunningActions(), 1);
    EXPECT_FLOAT_EQ(node->GetScale(), 2.0f);
}

TEST_F(ActionTest, OffStageActionsStartOnEnterAndPauseOnExit) {
    auto node = Node::Make();
    node->Run(MoveBy(0.5f, {10, 0}));
    Frames(4, 0.25f);
    EXPECT_EQ(node->GetPosition(), Vec2(0, 0));
    EXPECT_EQ(node->GetNumberOfRunningActions(), 1);

    // It starts from where the node is when it enters.
    node->SetPosition(100, 0);
    scene->AddChild(node);
    // Half of the 0.5 s move covers half of 10: 100 + 5 = 105.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->GetPosition().x, 105.0f);

    node->RemoveFromParent();
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(node->GetPosition().x, 105.0f);
    scene->AddChild(node);
    // Leaving the stage kept the half-done move, so this step plays the remaining half, 105 + 5 =
    // 110, and ends it.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->GetPosition().x, 110.0f);
    EXPECT_EQ(node->GetNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ReusedActionsRunFromTheStart) {
    auto a = Node::Make();
    auto b = Node::Make();
    scene->AddChild(a);
    scene->AddChild(b);
    const FiniteActionPtr hop = Sequence(MoveBy(0.25f, {10, 0}), MoveBy(0.25f, {0, 10}));
    a->Run(hop);
    b->Run(hop);  // while it still runs on a: b gets a copy of its own
    Frames(2, 0.25f);
    a->Run(hop);  // again, once finished
    Frames(2, 0.25f);
    EXPECT_EQ(a->GetPosition(), Vec2(20, 20));
    EXPECT_EQ(b->GetPosition(), Vec2(10, 10));
    b->Run(hop->Clone());
    Frames(2, 0.25f);
    EXPECT_EQ(b->GetPosition(), Vec2(20, 20));
}

TEST_F(ActionTest, ActionsMayStopOrRemoveTheirOwnNode) {
    auto stopper = Node::Make();
    auto leaver = Node::Make();
    scene->AddChild(stopper);
    scene->AddChild(leaver);
    // The call stops its own sequence from within, along with the move added next. Neither move
    // may shift the node, not even in the frame of the stop.
    stopper->Run(Sequence(CallFunc([&] { stopper->StopAllActions(); }), MoveBy(0.25f, {10, 0})));
    stopper->Run(MoveBy(0.25f, {0, 10}));
    std::weak_ptr<Node> gone = leaver;
    leaver->Run(Sequence(DelayTime(0.25f), RemoveSelf(), CallFunc([] {})));
    // Now the test no longer keeps the node alive. RemoveSelf takes it off the scene while its
    // sequence still has a step to go, and the weak pointer shows whether anything holds it
    // afterwards.
    leaver = nullptr;
    Frames(2, 0.25f);
    EXPECT_EQ(stopper->GetPosition(), Vec2(0, 0));
    EXPECT_EQ(stopper->GetNumberOfRunningActions(), 0);
    EXPECT_TRUE(gone.expired());
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    auto node = Node::Make();
    scene->AddChild(node);
    ActionPtr spin = RepeatForever(RotateBy(1.0f, 360.0f));
    spin->SetTag(7);
    node->Run(spin);
    node->Run(DelayTime(5.0f));
    // Comparing addresses works because Run takes an action that is not yet running as it is,
    // without copying it.
    EXPECT_EQ(node->GetActionByTag(7), spin.get());
    node->StopActionByTag(7);
    EXPECT_EQ(node->GetActionByTag(7), nullptr);
    EXPECT_EQ(node->GetNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, ActionsEndOnTheirValues) {
    auto node = Node::Make();
    scene->AddChild(node);
    node->SetOpacity(255);
    node->Run(Spawn(EaseBackOut(MoveTo(0.5f, {30, 40})), EaseElasticOut(ScaleTo(0.5f, 2.0f, 3.0f)), FadeTo(0.5f, 100),
                    TintTo(0.5f, {10, 20, 30}), EaseBounceOut(RotateTo(0.5f, -45.0f)), Blink(0.5f, 3)));
    // Three steps of 0.2 s pass the 0.5 s end by 0.1, so values must stop at their targets, even
    // on curves that overshoot on the way. Blink must leave the node visible.
    Frames(3, 0.2f);
    EXPECT_EQ(node->GetPosition(), Vec2(30, 40));
    EXPECT_FLOAT_EQ(node->GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->GetScaleY(), 3.0f);
    EXPECT_EQ(node->GetOpacity(), 100);
    EXPECT_EQ(node->GetColor(), (Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(node->GetRotation(), -45.0f);
    EXPECT_TRUE(node->IsVisible());
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    const std::pair<const char*, std::function<float(float)>> curves[] = {
        {"in", [](float t) { return ease::In(t, 2.0f); }},
        {"out", [](float t) { return ease::Out(t, 3.0f); }},
        {"in-out", [](float t) { return ease::InOut(t, 2.0f); }},
        {"sine in", ease::SineIn},
        {"sine out", ease::SineOut},
        {"sine in-out", ease::SineInOut},
        {"exponential in", ease::ExponentialIn},
        {"exponential out", ease::ExponentialOut},
        {"exponential in-out", ease::ExponentialInOut},
        {"back in", ease::BackIn},
        {"back out", ease::BackOut},
        {"back in-out", ease::BackInOut},
        {"elastic in", [](float t) { return ease::ElasticIn(t, 0.3f); }},
        {"elastic out", [](float t) { return ease::ElasticOut(t, 0.3f); }},
        {"elastic in-out", [](float t) { return ease::ElasticInOut(t, 0.45f); }},
        {"bounce in", ease::BounceIn},
        {"bounce out", ease::BounceOut},
        {"bounce in-out", ease::BounceInOut},
    };
    for (const auto& [name, curve] : curves) {
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-5f) << name;
        // The wide margin accepts -0.1 to 1.1, since a curve may leave the 0 to 1 range.
        EXPECT_NEAR(curve(0.5f), 0.5f, 0.6f) << name;  // somewhere on the way
    }
    EXPECT_GT(ease::BackOut(0.8f), 1.0f);  // overshoots
    EXPECT_LT(ease::BackIn(0.2f), 0.0f);   // pulls back
}

}  // namespace
}  // namespace engine::testing
