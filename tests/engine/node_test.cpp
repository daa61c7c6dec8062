/*
 * Builds small node trees and checks drawing order, coordinate conversion, refused additions and
 * how long a node lives once nothing holds it. Tests that need a running scene go through the
 * fixture's scene and director, while the others work on detached trees. Add hands back a raw
 * pointer that owns nothing, so the parent must outlive any use of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions.h"
#include "stage.h"

namespace engine::testing {
namespace {

using NodeTest = Stage;

std::vector<int> TagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const NodePtr& c : parent.GetChildren()) tags.push_back(c->GetTag());
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZKeepingInsertionOrder) {
    struct Case {
        const char* name;
        std::vector<int> zs;                     // z of children tagged 0, 1, 2, ... added in that order
        std::vector<std::pair<int, int>> moves;  // (tag, new z) afterwards
        std::vector<int> expected;               // tags in drawing order
    };
    const Case cases[] = {
        {"equal z keep arrival", {0, 0, 0}, {}, {0, 1, 2}},
        {"lower z first", {2, -1, 0}, {}, {1, 2, 0}},
        {"raising z moves to the back of its peers", {0, 0, 0}, {{0, 1}}, {1, 2, 0}},
        {"returning to a z keeps the first arrival", {0, 0, 0}, {{0, 1}, {0, 0}}, {0, 1, 2}},
        {"lowering below all", {1, 1, 1}, {{2, -5}}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        auto parent = Node::Make();
        for (std::size_t i = 0; i < c.zs.size(); ++i) parent->AddChild(Node::Make(), c.zs[i], static_cast<int>(i));
        // Moves run one after another. With (0, 1) then (0, 0), the child tagged 0 is last in
        // between and first again at the end, because equal z falls back on order of arrival, not
        // on the latest change.
        for (auto [tag, z] : c.moves) parent->GetChildByTag(tag)->SetLocalZOrder(z);
        EXPECT_EQ(TagsOf(*parent), c.expected) << c.name;
    }
}

TEST_F(NodeTest, TransformTurnsClockwiseAroundTheAnchor) {
    auto parent = Node::Make();
    parent->SetPosition(100, 50);
    parent->SetScale(2.0f);
    Node* child = parent->Add(Node::Make());
    child->SetContentSize({10, 20});
    child->SetAnchorPoint({0.5f, 0.5f});
    child->SetPosition(10, 0);
    child->SetRotation(90.0f);

    // The anchor sits on the position; turning 90 degrees clockwise takes +y to +x.
    const Vec2 anchor = child->ConvertToWorldSpace({5, 10});
    // The parent's scale applies to the child's position: 100 + 2 * 10 = 120, while y stays 50.
    EXPECT_NEAR(anchor.x, 120.0f, 1e-3f);
    EXPECT_NEAR(anchor.y, 50.0f, 1e-3f);
    const Vec2 top = child->ConvertToWorldSpace({5, 20});
    // The top lies 10 units from the anchor; the turn lays that along +x and the parent doubles
    // it: 120 + 20 = 140.
    EXPECT_NEAR(top.x, 140.0f, 1e-3f);
    EXPECT_NEAR(top.y, 50.0f, 1e-3f);
    const Vec2 back = child->ConvertToNodeSpace(top);
    EXPECT_NEAR(back.x, 5.0f, 1e-3f);
    EXPECT_NEAR(back.y, 20.0f, 1e-3f);

    // The box is in the parent's space, so the parent's scale is absent and the quarter turn only
    // swaps 10 by 20.
    const Rect box = child->GetBoundingBox();
    EXPECT_NEAR(box.size.width, 20.0f, 1e-3f);
    EXPECT_NEAR(box.size.height, 10.0f, 1e-3f);
}

TEST_F(NodeTest, RemovedNodeLivesUntilTheEndOfTheFrame) {
    auto counter = Node::Make<Counter>();
    std::weak_ptr<Node> watch = counter;
    // Moving gives away the test's only strong reference; a copy kept here would stop watch from
    // expiring.
    Counter* raw = scene->Add(std::move(counter));
    raw->onUpdate = [raw] {
        raw->RemoveFromParent();
        // Still whole here, inside its own update.
        raw->SetPosition(1, 1);
    };
    raw->ScheduleUpdate();
    director().Frame(kFrame);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(scene->GetChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovingSiblingsDuringEnterAndExitIsSafe) {
    // Empties the parent, itself included, from inside its own enter callback, so the code that is
    // entering the children must cope with the list vanishing.
    struct Greedy : Node {
        void onEnter() override {
            Node::onEnter();
            if (GetParent()) GetParent()->RemoveAllChildren();
        }
    };
    auto parent = Node::Make();
    parent->AddChild(Node::Make<Greedy>());
    parent->AddChild(Node::Make());
    parent->AddChild(Node::Make());
    scene->AddChild(parent);
    EXPECT_EQ(parent->GetChildrenCount(), 0u);
    scene->RemoveAllChildren();
    director().Frame(kFrame);
}

TEST_F(NodeTest, DestroyedNodeDropsItsScheduleAndActions) {
    const std::size_t before = Node::GetLiveCount();
    {
        // This pointer is the sole owner, so the block's end must destroy the node even though an
        // update, a callback and an action are still registered. If one of them held a strong
        // reference, the live count would stay one too high.
        auto node = Node::Make<Counter>();
        node->ScheduleUpdate();
        node->Schedule([](float) {}, 0.0f, "tick");
        node->Run(MoveBy(1.0f, {10, 0}));
        EXPECT_EQ(Node::GetLiveCount(), before + 1);
    }
    // Nothing dangles: frames run without the node.
    Frames(3);
    EXPECT_EQ(Node::GetLiveCount(), before);
}

TEST_F(NodeTest, RefusesToAddANodeUnderItselfOrTwice) {
    auto a = Node::Make();
    Node* b = a->Add(Node::Make());
    // Since a already holds b, this would close a cycle.
    EXPECT_EQ(b->AddChild(a), nullptr);
    auto c = Node::Make();
    a->AddChild(c);
    EXPECT_EQ(b->AddChild(c), nullptr);
    EXPECT_EQ(c->GetParent(), a.get());
}

}  // namespace
}  // namespace engine::testing
