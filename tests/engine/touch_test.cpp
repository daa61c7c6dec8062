/*
 * Sends hand-made touches through the stage's TouchDispatcher and checks who hears them and in
 * what order. Listeners hang on nodes of the scene or carry a fixed priority, and their callbacks
 * write to one log that the tests compare with the expected sequence. A touch is identified by its
 * number: a began opens it, and the moved and ended calls with that number go to whoever claimed
 * it. Touches are handed over by direct calls, so a frame runs only where a test asks for one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch.h"
#include "stage.h"

namespace engine::testing {
namespace {

class TouchTest : public Stage {
protected:
    TouchDispatcher& touches() { return director().GetTouchDispatcher(); }

    // A listener on a new node under `parent` that logs what it hears under `name`.
    TouchListenerPtr Listen(Node* parent, const std::string& name, bool claims, bool swallows, int z = 0) {
        // The parent owns the node. Tests that need it again take the parent's last child, which
        // works while the newest node also has the highest z.
        Node* node = parent->Add(Node::Make(), z);
        auto listener = TouchListener::Create();
        listener->SetSwallowTouches(swallows);
        // The answer decides the rest of the touch: a listener that returns false hears neither
        // its moves nor its end.
        listener->onTouchBegan = [this, name, claims](const Touch&) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](const Touch& t) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        touches().AddListener(listener, node);
        return listener;
    }

    void Tap() {
        touches().HandleTouchBegan(0, {10, 10});
        touches().HandleTouchEnded(0, {10, 10});
    }

    std::vector<std::string> log;
};

using Heard = std::vector<std::string>;

TEST_F(TouchTest, TopmostIsAskedFirstAndSwallows) {
    auto back = Listen(scene.get(), "back", true, false);
    auto front = Listen(scene.get(), "front", true, true, 5);
    // The scene's last child is front's node, as z 5 sorts it after back's 0. Its own child at -1
    // lies beneath it yet still above back, hence the order front, under front, back.
    auto behind = Listen(scene->GetChildren().back().get(), "under front", true, false, -1);
    Tap();
    EXPECT_EQ(log, (Heard{"front began", "front ended"}));

    log.clear();
    front->SetSwallowTouches(false);
    Tap();
    EXPECT_EQ(log, (Heard{"front began", "under front began", "back began", "front ended", "under front ended",
                          "back ended"}));
}

TEST_F(TouchTest, FixedPrioritiesGoAroundTheNodes) {
    auto node = Listen(scene.get(), "node", false, false);
    for (auto [name, priority] : {std::pair{"late", 10}, std::pair{"early", -10}, std::pair{"earliest", -20}}) {
        auto l = TouchListener::Create();
        // The init-capture gives the lambda its own string, as it outlives this pass of the loop.
        l->onTouchBegan = [this, name = std::string(name)](const Touch&) {
            log.push_back(name);
            return false;
        };
        // Negative priorities come before the nodes and positive ones after, smallest first,
        // whatever the order of adding: -20, -10, the node, 10.
        touches().AddListenerWithPriority(l, priority);
    }
    Tap();
    EXPECT_EQ(log, (Heard{"earliest", "early", "node began", "late"}));
}

TEST_F(TouchTest, RemovingItselfInBeganDoesNotSwallow) {
    auto back = Listen(scene.get(), "back", true, false);
    auto front = Listen(scene.get(), "front", true, true);
    // This replaces the callback Listen set. Returning true after the removal claims nothing, so
    // back is still asked and no "front ended" follows.
    front->onTouchBegan = [&](const Touch&) {
        log.push_back("front began");
        touches().RemoveListener(front.get());
        return true;
    };
    Tap();
    EXPECT_EQ(log, (Heard{"front began", "back began", "back ended"}));
}

TEST_F(TouchTest, ListenerAddedDuringADispatchWaitsForTheNextTouch) {
    TouchListenerPtr late;
    auto first = Listen(scene.get(), "first", false, false);
    first->onTouchBegan = [&](const Touch&) {
        log.push_back("first began");
        // The check on late keeps the second tap from adding another one. At z 9 it is then asked
        // first and swallows, so first stays silent.
        if (!late) late = Listen(scene.get(), "late", true, true, 9);
        return false;
    };
    Tap();
    EXPECT_EQ(log, (Heard{"first began"}));
    log.clear();
    Tap();
    EXPECT_EQ(log, (Heard{"late began", "late ended"}));
}

TEST_F(TouchTest, EveryMotionIsDeliveredAndRemovingInACallbackIsSafe) {
    auto swipe = Listen(scene.get(), "swipe", true, true);
    std::vector<Vec2> path;
    swipe->onTouchMoved = [&](const Touch& t) {
        path.push_back(t.GetLocation());
        EXPECT_EQ(t.GetStartLocation(), Vec2(0, 0));
        // The third move takes the listener out, so moves 4 and 5 and the end reach nobody, yet
        // the end still closes touch 1.
        if (path.size() == 3) touches().RemoveListener(swipe.get());
    };
    touches().HandleTouchBegan(1, {0, 0});
    for (int x = 1; x <= 5; ++x) touches().HandleTouchMoved(1, {float(x), 0});
    touches().HandleTouchEnded(1, {5, 0});
    EXPECT_EQ(path, (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(log, (Heard{"swipe began"}));
    EXPECT_FALSE(touches().IsTouchActive(1));
}

TEST_F(TouchTest, NodesOffStageAreNotAskedAndDeadOnesLeave) {
    auto listener = Listen(scene.get(), "gone", true, true);
    Node* node = scene->GetChildren().back().get();
    node->RemoveFromParent();
    Tap();
    EXPECT_TRUE(log.empty());
    director().Frame(kFrame);  // the node dies and takes its listener with it
    EXPECT_FALSE(listener->IsRegistered());
    EXPECT_EQ(touches().GetListenerCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
