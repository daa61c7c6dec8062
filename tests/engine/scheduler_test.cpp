/*
 * Checks when and in which order the scheduler calls node updates and timers as the director
 * advances frame by frame. Nodes register an update with a priority or a timer with a key, Frames
 * or Frame drives the clock, and counters record the calls. Several tests change the schedule or
 * drop a node from inside a tick, where the order of calls decides the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage.h"

namespace engine::testing {
namespace {

using SchedulerTest = Stage;

TEST_F(SchedulerTest, SchedulingTwiceIsOnce) {
    auto node = Node::Make<Counter>();
    scene->AddChild(node);
    node->ScheduleUpdate();
    node->ScheduleUpdate();
    int timer = 0;
    // An interval of zero fires on every frame. The same key used again replaces or keeps the one
    // timer; two timers would count 4 over the two frames.
    node->Schedule([&](float) { ++timer; }, 0.0f, "tick");
    node->Schedule([&](float) { ++timer; }, 0.0f, "tick");
    Frames(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(timer, 2);
}

TEST_F(SchedulerTest, TicksHiddenAndParentlessNodes) {
    auto hidden = Node::Make<Counter>();
    hidden->SetVisible(false);
    scene->AddChild(hidden);
    auto parentless = Node::Make<Counter>();
    auto underHidden = Node::Make<Counter>();
    hidden->AddChild(underHidden);
    // Ticking depends neither on visibility, the node's own or its parent's, nor on being in the
    // scene.
    for (Counter* n : {hidden.get(), parentless.get(), underHidden.get()}) n->ScheduleUpdate();
    Frames(3);
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(parentless->updates, 3);
    EXPECT_EQ(underHidden->updates, 3);
}

TEST_F(SchedulerTest, LowerPrioritiesFirstThenArrival) {
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<Counter>> nodes;
    // The -3 arrives third but runs first; "b" and "c" share priority 1 and keep their order of
    // arrival.
    const std::pair<const char*, int> order[] = {{"b", 1}, {"c", 1}, {"a", -3}, {"d", 5}};
    for (auto [name, priority] : order) {
        auto n = Node::Make<Counter>();
        // The name is captured by value, as the loop variable is gone when the callback runs.
        n->onUpdate = [&calls, name = std::string(name)] { calls.push_back(name); };
        n->ScheduleUpdate(priority);
        nodes.push_back(n);
    }
    director().Frame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(SchedulerTest, IntervalsAndOnceByKey) {
    auto node = Node::Make();
    int every = 0, once = 0;
    node->Schedule([&](float) { ++every; }, 0.25f, "every");
    node->ScheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // 0.125 and its multiples are exact in binary, so no rounding shifts a timer by a frame. One
    // second holds four intervals of 0.25.
    Frames(8, 0.125f);  // one second
    EXPECT_EQ(every, 4);
    EXPECT_EQ(once, 1);
    node->Unschedule("every");
    Frames(4, 0.125f);
    EXPECT_EQ(every, 4);
}

TEST_F(SchedulerTest, SchedulingFromInsideATickIsSafe) {
    auto node = Node::Make<Counter>();
    auto other = Node::Make<Counter>();
    int later = 0;
    node->onUpdate = [&] {
        node->UnscheduleUpdate();
        // The other node has the later priority, so it is removed before its turn and must not be
        // called in this tick.
        other->UnscheduleUpdate();
        // Scheduled during the tick: first called on the next one.
        node->Schedule([&](float) { ++later; }, 0.0f, "later");
        node->ScheduleOnce(
            [&](float) {
                // A one-shot that schedules itself again.
                node->ScheduleOnce([&](float) { ++later; }, 0.0f, "again");
            },
            0.0f, "again");
    };
    node->ScheduleUpdate(-1);
    other->ScheduleUpdate(1);
    director().Frame(kFrame);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(other->updates, 0);
    EXPECT_EQ(later, 0);
    // The first frame calls "later" and the one-shot, which schedules itself anew; the second
    // calls "later" again and the new one-shot, which makes 3.
    Frames(2);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(later, 3);  // "later" twice, the second "again" once
}

TEST_F(SchedulerTest, DirectorPauseStopsUpdates) {
    auto node = Node::Make<Counter>();
    node->ScheduleUpdate();
    director().Pause();
    Frames(3);
    EXPECT_EQ(node->updates, 0);
    director().Resume();
    Frames(1);
    EXPECT_EQ(node->updates, 1);
}

TEST_F(SchedulerTest, NodeDestroyedByAnEarlierUpdateIsNotCalled) {
    auto keeper = Node::Make<Counter>();
    auto doomed = Node::Make<Counter>();
    int doomedCalls = 0;
    // The count lives outside the node, so it can still be read once the node is gone.
    doomed->onUpdate = [&] { ++doomedCalls; };
    // Drops the test's reference while the tick is under way; the scheduler must neither keep the
    // node alive for its turn nor call into it.
    keeper->onUpdate = [&] { doomed = nullptr; };
    keeper->ScheduleUpdate(-1);
    doomed->ScheduleUpdate(1);
    Frames(2);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(keeper->updates, 2);
}

}  // namespace
}  // namespace engine::testing
