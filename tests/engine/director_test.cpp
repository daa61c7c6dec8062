/*
 * Checks how the Director picks the design size, when a replaced scene takes over, and what a
 * pause stops. The frame tests use the Stage fixture and step time by hand with Frame or Frames,
 * so the order of calls and the distances moved are exact. The design size test works on the
 * shared Director directly and resets it before each choice and at the end, so that nothing
 * carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "stage.h"

namespace engine::testing {
namespace {

using DirectorTest = Stage;

TEST(DesignSize, WidthIsFixedAndHeightFollowsTheWindowWithinLimits) {
    struct Case {
        int w, h;
        float height;
    };
    // The height is 2048 * h / w, held between 1152 and 1536. 1280 x 800 gives 1280; 2560 x 1080
    // would give 864 and is raised to 1152; 1000 x 1000 would give 2048 and is lowered to 1536.
    const Case cases[] = {
        {1920, 1080, 1152.0f},  // 16:9
        {1024, 768, 1536.0f},   // 4:3
        {1280, 800, 1280.0f},   // 16:10
        {2560, 1080, 1152.0f},  // wider than the widest
        {1000, 1000, 1536.0f},  // taller than the tallest
        {0, 600, 1536.0f},      // nonsense keeps the default
    };
    for (const Case& c : cases) {
        // Without the reset the size chosen for the first case would stay for all the others.
        Director::Get().Reset();
        Director::Get().SetDesignSizeForWindow(c.w, c.h);
        EXPECT_EQ(Director::Get().GetDesignSize(), Size(2048.0f, c.height)) << c.w << "x" << c.h;
    }
    // Chosen once: a later resize does not change it.
    Director::Get().Reset();
    Director::Get().SetDesignSizeForWindow(1280, 800);
    Director::Get().SetDesignSizeForWindow(1920, 1080);
    EXPECT_EQ(Director::Get().GetVisibleRect(), Rect(0, 0, 2048, 1280));
    Director::Get().Reset();
}

TEST_F(DirectorTest, ReplacedSceneTakesOverBeforeTheNextUpdate) {
    std::vector<std::string> calls;
    struct Tracer : Counter {
        // Points at the test's local vector, which therefore has to outlive every Tracer that can
        // still enter, exit or update.
        std::vector<std::string>* calls = nullptr;
        std::string name;
        void onEnter() override {
            Node::onEnter();
            calls->push_back(name + " enter");
        }
        void onExit() override {
            Node::onExit();
            calls->push_back(name + " exit");
        }
        void update(float) override { calls->push_back(name + " update"); }
    };
    auto make = [&](const char* name) {
        auto t = Node::Make<Tracer>();
        t->calls = &calls;
        t->name = name;
        t->ScheduleUpdate();
        return t;
    };
    scene->AddChild(make("old"));
    auto next = Scene::Create();
    next->AddChild(make("new"));
    // Only notes the next scene; the running one stays until the next Frame makes the switch.
    director().ReplaceScene(next);
    EXPECT_EQ(director().GetRunningScene(), scene.get());
    scene = nullptr;  // the director holds the old scene alone
    // Drops what was recorded while the scenes were built, so the list holds the calls of one
    // frame only.
    calls.clear();
    director().Frame(kFrame);
    EXPECT_EQ(director().GetRunningScene(), next.get());
    // The old scene is gone before the update: none of it ticks again.
    EXPECT_EQ(calls, (std::vector<std::string>{"old exit", "new enter", "new update"}));
    EXPECT_EQ(next->GetContentSize(), director().GetDesignSize());
    director().Reset();  // before `calls` goes
}

TEST_F(DirectorTest, PauseStopsActionsAndCountsFrames) {
    auto node = Node::Make();
    scene->AddChild(node);
    node->Run(MoveBy(1.0f, {60, 0}));
    director().Pause();
    // Five paused frames move nothing; the one after Resume moves 60 units per second for a
    // sixtieth of a second, which is 1. The frame count takes in the paused frames as well: 5 + 1
    // = 6.
    Frames(5);
    EXPECT_EQ(node->GetPosition(), Vec2(0, 0));
    director().Resume();
    Frames(1);
    EXPECT_FLOAT_EQ(node->GetPosition().x, 1.0f);
    EXPECT_EQ(director().GetFrameCount(), 6u);
    EXPECT_FLOAT_EQ(director().GetDeltaTime(), kFrame);
}

TEST_F(DirectorTest, TheUnpausedSchedulerTicksThroughAPause) {
    auto ticked = Node::Make<Counter>();
    auto stopped = Node::Make<Counter>();
    // Registered by hand with the second scheduler, so the node gets one update in each of the
    // three paused frames without being in a scene.
    director().GetUnpausedScheduler().ScheduleUpdate(ticked.get());
    stopped->ScheduleUpdate();
    director().Pause();
    Frames(3);
    EXPECT_EQ(ticked->updates, 3);
    EXPECT_EQ(stopped->updates, 0);
    director().Resume();
    // A node that dies leaves nothing behind: one made later at the same place is scheduled afresh.
    ticked = nullptr;
    auto next = Node::Make<Counter>();
    director().GetUnpausedScheduler().ScheduleUpdate(next.get());
    Frames(1);
    EXPECT_EQ(next->updates, 1);
}

}  // namespace
}  // namespace engine::testing
