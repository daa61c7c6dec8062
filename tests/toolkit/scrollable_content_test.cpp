/*
 * Drives a scrolling list by touches sent through the director and checks where its layer ends up
 * and which tags it reports as tapped. MakeList builds a vertical list of equal rows, Touch plays
 * one finger from press to release, and List records each reported tap. Rows tag their picture 500
 * + n and their button 600 + n, so a recorded number tells both the row and the part hit. Scroll
 * positions start at 0 and grow as the content moves up.
 */
#include "toolkit/scrollable_content.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sprite.h"
#include "stage.h"
#include "toolkit/my_menu_item.h"

namespace toolkit_testing {
namespace {

constexpr float kItemSize = 100;
// Each row takes 100 + 20 = 120 points. Half of that below the region's top at 700 puts the first
// middle at 640, which is what ItemAt counts down from.
constexpr float kSpacing = 20;
constexpr float kTolerance = 10;
const engine::Rect kRegion(100, 100, 400, 600);

// A bare node that has a size but draws nothing, enough for a button's face in hit tests.
engine::NodePtr Box(engine::Size size) {
    auto node = engine::Node::Make();
    node->SetContentSize(size);
    return node;
}

// A row with a tagged 80 x 80 picture at its middle and a button 100 to its right.
class Row : public ScrollableContentItem {
public:
    explicit Row(int n) {
        auto picture = engine::Node::Make<engine::Sprite>();
        picture->SetContentSize({80, 80});
        AddChild(picture, 0, 500 + n);
        auto button = MyMenuItem::create(Box({60, 40}), Box({60, 40}), nullptr);
        button->SetPosition(100, 0);
        AddChild(button, 0, 600 + n);
    }
    float GetItemSize() const override { return kItemSize; }
};

class List : public ScrollableContentContainer {
public:
    float GetTapTolerance() const override { return kTolerance; }
    float GetItemSpacing() const override { return kSpacing; }
    void OnItemTapped(int tag, ScrollableContentItem* item) override { taps.push_back(tag); }
    std::vector<int> taps;
};

class ScrollableContentTest : public Stage {
protected:
    List* MakeList(int items) {
        // The scene owns the list; the member is a plain pointer, good only until the list leaves
        // its parent.
        list = scene->Add(engine::Node::Make<List>());
        list->SetClipRect(kRegion);
        list->SetDirection(ScrollableContentContainer::kVertical);
        for (int n = 0; n < items; ++n) list->AddItem(std::make_shared<Row>(n));
        list->Show();
        return list;
    }
    void Touch(engine::Vec2 from, engine::Vec2 to, int stillFrames = 0) {
        director().HandleTouchBegan(0, from);
        Frames(1);
        director().HandleTouchMoved(0, to);
        // Frames with the finger held still after the move. With none, the release follows the
        // move directly and the list can be flung.
        Frames(stillFrames);
        director().HandleTouchEnded(0, to);
    }
    void Tap(engine::Vec2 at) { Touch(at, at); }
    // Item n's middle on screen, as laid out: the first at the top of the region.
    static engine::Vec2 ItemAt(int n) { return {300, 640 - 120.0f * static_cast<float>(n)}; }

    List* list = nullptr;
};

TEST_F(ScrollableContentTest, LengthOverscrollAndSpeedFollowTheItems) {
    MakeList(0);
    EXPECT_FLOAT_EQ(list->GetLayerMaxOutDist(), 0);
    EXPECT_FLOAT_EQ(list->GetLayerScrollSpeed(), 0);
    for (int n = 0; n < 10; ++n) list->AddItem(std::make_shared<Row>(n));
    EXPECT_FLOAT_EQ(list->GetLayerSize(), 1200);
    // The overscroll and the speed were both 0 while the list was empty, so they must be worked
    // out again as items are added.
    EXPECT_FLOAT_EQ(list->GetLayerMaxOutDist(), 33);
    EXPECT_FLOAT_EQ(list->GetLayerScrollSpeed(), 420);
    EXPECT_EQ(list->GetItem(3)->GetPosition(), ItemAt(3));
    EXPECT_EQ(list->GetItem(10), nullptr);
}

TEST_F(ScrollableContentTest, AFlingStopsAtTheOverscrollLimitAndSpringsBack) {
    MakeList(10);
    // The content of 1200 in a region of 600 scrolls to 600 at most, plus 33 of overscroll: 633.
    // The drag of 1300 would go far beyond that.
    Touch({300, 200}, {300, 1500});  // far past the end
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 633) << "held within the overscroll";
    EXPECT_GT(list->GetFlingSpeed(), 0);
    // This frame uses up the fling against the limit, and the way back starts only on the next
    // one, at 420 / 60 = 7 points a frame.
    Frames(1);
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 633);
    EXPECT_FLOAT_EQ(list->GetFlingSpeed(), 0);
    Frames(1);
    EXPECT_NEAR(list->GetLayerPosition(), 633 - 420 * kFrame, 1e-3) << "springs back at the list's speed";
    Frames(60);
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 600);
    EXPECT_TRUE(list->taps.empty());
}

TEST_F(ScrollableContentTest, ATapIsReportedOnceWhetherOrNotTheListScrolls) {
    // Three rows fill 360 of the 600 points and cannot scroll; ten fill 1200 and can.
    for (int items : {3, 10}) {
        MakeList(items);
        Tap(ItemAt(1));
        Tap(ItemAt(2) + engine::Vec2(100, 0));
        Touch(ItemAt(0), ItemAt(0) + engine::Vec2(5, 0));  // moved, but less than the tolerance
        EXPECT_EQ(list->taps, (std::vector<int>{501, 602, 500})) << items << " items";
        // Taken off the scene so that it no longer hears the touches meant for the list of the
        // next round.
        list->RemoveFromParent();
    }
}

// Hidden, the list hears no touch and lets it through; shown again it hears each one once.
TEST_F(ScrollableContentTest, OnlyAShownListHearsTouches) {
    MakeList(3);
    list->Hide();
    Tap(ItemAt(1));
    EXPECT_TRUE(list->taps.empty());
    list->Show();
    // The second call must not sign up for touches again, or the tap below would be recorded
    // twice.
    list->Show();
    Tap(ItemAt(1));
    EXPECT_EQ(list->taps, std::vector<int>{501});
}

TEST_F(ScrollableContentTest, ADragIsNoTapAndAShortListNeverScrolls) {
    MakeList(3);
    // 200 points is well over the tolerance of 10, so this is a drag even though the list cannot
    // move.
    Touch(ItemAt(1), ItemAt(1) + engine::Vec2(0, 200), 10);
    Frames(30);
    EXPECT_TRUE(list->taps.empty());
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 0);
    list->FocusItem(2, false);
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 0) << "a short list has nowhere to go";
}

TEST_F(ScrollableContentTest, FocusingBringsAnItemNearTheTop) {
    MakeList(10);
    list->FocusItem(10, false);  // no such item
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 0);
    list->FocusItem(4, true);
    EXPECT_TRUE(list->IsFocusing());
    Frames(1);
    // 5 * 420 / 60 = 35 points in one frame.
    EXPECT_NEAR(list->GetLayerPosition(), 5 * 420 * kFrame, 1e-3) << "glides at five times the list's speed";
    Frames(60);
    EXPECT_FALSE(list->IsFocusing());
    // Item 4 has its middle at 640 - 480 = 160 and is brought to 420, so the layer moves by 260.
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 600 * 0.7f - 160) << "item 4 at 70% of the height";
    // Item 9 has its middle at -440 and would need 860, which is cut to 600 + 33.
    list->FocusItem(9, false);
    EXPECT_FLOAT_EQ(list->GetLayerPosition(), 633) << "no farther than the overscroll";
}

TEST_F(ScrollableContentTest, ButtonsThatDoNotScrollAreHitWhereTheyAre) {
    MakeList(10);
    auto own = MyMenuItem::create(Box({60, 40}), Box({60, 40}), nullptr);
    own->SetPosition(150, 150);
    own->SetTag(700);
    // A child of the list itself stays put while the layer scrolls. The picture below goes onto
    // the layer and moves with it.
    list->AddChild(own);
    auto onLayer = engine::Node::Make<engine::Sprite>();
    onLayer->SetContentSize({40, 40});
    onLayer->SetPosition(450, 650);
    list->AddChildToLayerNode(onLayer, 0);
    onLayer->SetTag(701);

    // Item 5 lies at 40, so the layer moves by 420 - 40 = 380, short of the limit.
    list->FocusItem(5, false);
    const float scrolled = list->GetLayerPosition();
    ASSERT_GT(scrolled, 0);
    EXPECT_TRUE(list->IsPointInNode({150, 150}, own.get(), false));
    EXPECT_TRUE(list->IsPointInNode({450, 650 + scrolled}, onLayer.get(), false)) << "moved by the scroll once";
    // Fails if the scroll were added twice, once by the layer and once more by the hit test.
    EXPECT_FALSE(list->IsPointInNode({450, 650 + 2 * scrolled}, onLayer.get(), false));
    Tap({150, 150});
    EXPECT_EQ(list->taps, (std::vector<int>{700}));
}

}  // namespace
}  // namespace toolkit_testing
