/*
 * Builds sprite-less bodies with circles, boxes and polygons and asks them directly about
 * collisions, slot counts, polygon points and the window. The small factories fill slot 0 and then
 * place the body, so a table row needs only a position and a size. Expected answers sit at the
 * exact edge of contact, where shape kinds differ in whether a bare touch counts.
 */
#include <gtest/gtest.h>

#include "stage.h"
#include "toolkit/game_object.h"

namespace toolkit_testing {
namespace {

// An object without a picture, so its shapes sit around its position; it can take a polygon.
class Body : public GameObject {
public:
    // Points are offsets from the object's position, not places in the window. The shape comes
    // back by reference, so the writes land in the object's own slot.
    void SetPolygon(std::vector<engine::Vec2> points, int index) {
        CollisionShape& shape = GetCollisionShape(index);
        shape.type = CollisionShapeType::Polygon;
        shape.points = std::move(points);
    }
    bool ignoreEveryone = false;
    // The flag can only add a refusal. While it is false the base class still decides.
    bool IgnoreCollision(const GameObject& other) const override {
        return ignoreEveryone || GameObject::IgnoreCollision(other);
    }
};

std::shared_ptr<Body> Circle(engine::Vec2 at, float radius) {
    auto body = engine::Node::Make<Body>();
    body->SetupCollisionShapeCircle(radius, 0);
    body->SetPosition(at, false);
    return body;
}

std::shared_ptr<Body> Box(engine::Vec2 centre, float width, float height) {
    auto body = engine::Node::Make<Body>();
    body->SetupCollisionShapeRect(width, height, 0);
    body->SetPosition(centre, false);
    return body;
}

using CollisionShapesTest = Stage;

TEST_F(CollisionShapesTest, PairsOfShapesTouchByTheirKinds) {
    auto square = [] {
        auto body = engine::Node::Make<Body>();
        body->SetPolygon({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, 0);
        body->SetPosition(engine::Vec2{0, 0}, false);
        return body;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Body> a, b;
        bool touching;
    };
    // For circles, 10 + 5 = 15 is the touching distance and counts as a hit. The box at x 20, 40
    // wide, starts at x 0: a circle reaching exactly 0 misses it, so circle against box is strict,
    // while boxes sharing an edge do touch. The polygon's right edge is at x 100, so the circle at
    // 103 reaches back to 98 and hits, and the one at 106 reaches only 101.
    const Case cases[] = {
        {"circles 15 apart, radii 10 and 5", Circle({0, 0}, 10), Circle({15, 0}, 5), true},
        {"circles 15.01 apart", Circle({0, 0}, 10), Circle({15.01f, 0}, 5), false},
        {"circle just touching a box", Circle({-5, 0}, 5), Box({20, 0}, 40, 20), false},
        {"circle 0.01 into a box", Circle({-4.99f, 0}, 5), Box({20, 0}, 40, 20), true},
        {"box and circle, either order", Box({20, 0}, 40, 20), Circle({-4.99f, 0}, 5), true},
        {"boxes sharing an edge", Box({0, 0}, 10, 10), Box({10, 0}, 10, 10), true},
        {"boxes with a gap", Box({0, 0}, 10, 10), Box({10.01f, 0}, 10, 10), false},
        {"circle deep inside a polygon", Circle({0, 0}, 5), square(), true},
        {"circle crossing a polygon's edge", Circle({103, 0}, 5), square(), true},
        {"circle outside a polygon", Circle({106, 0}, 5), square(), false},
        {"box inside a polygon is never tested", Box({0, 0}, 10, 10), square(), false},
        {"two polygons are never tested", square(), square(), false},
    };
    // Only the first body is asked, so the order within a row matters.
    for (const Case& c : cases) EXPECT_EQ(c.a->IsCollidingWith(*c.b), c.touching) << c.name;
}

TEST_F(CollisionShapesTest, DeadOrIgnoringObjectsCollideWithNothing) {
    auto a = Circle({0, 0}, 10), b = Circle({5, 0}, 10);
    // The circles must overlap to begin with, or the refusals below would prove nothing.
    ASSERT_TRUE(a->IsCollidingWith(*b));
    b->ignoreEveryone = true;
    EXPECT_FALSE(a->IsCollidingWith(*b)) << "either side may refuse";
    EXPECT_TRUE(b->IsCollidingWith(engine::Rect(0, 0, 10, 10))) << "a rectangle does not ask";
    // Lifting the refusal first leaves death as the only reason for the two answers that follow.
    b->ignoreEveryone = false;
    b->SetDead(true);
    EXPECT_FALSE(a->IsCollidingWith(*b));
    EXPECT_FALSE(b->IsCollidingWith(engine::Rect(0, 0, 10, 10)));
}

TEST_F(CollisionShapesTest, OnlyLeadingSlotsCount) {
    auto body = engine::Node::Make<Body>();
    EXPECT_EQ(body->GetCollisionShapesCount(), 0);
    body->SetupCollisionShapeCircle(5, 0);
    body->SetupCollisionShapeRect(10, 6, 2);
    // Counting stops at the first empty slot, so the rectangle in slot 2 is left out until slot 1
    // is filled, and then the count jumps to 3.
    EXPECT_EQ(body->GetCollisionShapesCount(), 1);
    body->SetupCollisionShapeRect(10, 6, 1);
    EXPECT_EQ(body->GetCollisionShapesCount(), 3);
    // A rectangle's radius is half its width plus half its height, 5 + 3 = 8, not its half
    // diagonal. A circle's width is its diameter.
    EXPECT_FLOAT_EQ(body->GetCollisionRadius(1), 8);
    EXPECT_FLOAT_EQ(body->GetCollisionWidth(0), 10);
    body->SetupCollisionShapeRect(10, 6, 7);  // no such slot
    EXPECT_EQ(body->GetCollisionShapesCount(), 3);
}

TEST_F(CollisionShapesTest, PolygonsFollowTheObjectAndClearOnCleanup) {
    auto body = engine::Node::Make<Body>();
    body->SetPolygon({{0, 0}, {10, 0}, {0, 10}}, 0);
    body->SetCollisionShapeCenterDelta(1, 1, 0);
    body->Setup(scene.get(), 0);
    body->SetPosition(100, 200, false);
    // The offset (10, 0) plus the centre delta (1, 1) plus the position (100, 200) gives (111,
    // 201).
    EXPECT_EQ(body->GetCollisionPolygon(0)[1], engine::Vec2(111, 201));
    body->SetPosition(0, 0, false);
    // Moving back gives (11, 1), so each move starts from the stored offsets and does not add to
    // the last result.
    EXPECT_EQ(body->GetCollisionPolygon(0)[1], engine::Vec2(11, 1));
    body->Cleanup();
    EXPECT_TRUE(body->GetCollisionPolygon(0).empty());
}

TEST_F(CollisionShapesTest, ShapesInTheWindow) {
    const engine::Size window = director().GetDesignSize();
    struct Case {
        const char* name;
        std::shared_ptr<Body> body;
        bool entirely, partly;
    };
    // With no shapes nothing lies outside, so "entirely" holds while "partly" does not. The circle
    // at x 5 spans -5 to 15. The box at the right edge begins exactly at the window's width, and
    // that bare touch counts as partly in. The huge box has no corner inside the window and must
    // still count as partly in.
    const Case cases[] = {
        {"no shapes", engine::Node::Make<Body>(), true, false},
        {"a circle well inside", Circle({500, 500}, 10), true, true},
        {"a circle on the left edge", Circle({5, 500}, 10), false, true},
        {"a box touching the right edge from outside", Box({window.width + 5, 500}, 10, 10), false, true},
        {"a box far above the window", Box({500, window.height + 1000}, 10, 10), false, false},
        {"a box far to the left", Box({-1000, 500}, 10, 10), false, false},
        {"a box covering the whole window", Box({1000, 700}, 10000, 10000), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.body->IsCollisionAreaInScreen(true), c.entirely) << c.name;
        EXPECT_EQ(c.body->IsCollisionAreaInScreen(false), c.partly) << c.name;
    }
}

}  // namespace
}  // namespace toolkit_testing
