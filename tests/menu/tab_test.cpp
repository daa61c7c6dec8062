// The scrolling panel under the finger: drags, flings, the overscroll and the spring back, taps, and the drags
// a hidden or refilled panel must not keep.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "menu/tab.h"
#include "menu_fixture.h"
#include "toolkit/my_menu_item.h"

namespace {

// A bare panel with content of a given length, a 1000 wide window and the main menu's constants.
class TestTab : public Tab {
public:
    // The expected positions below are worked out from these two: the furthest overscroll in
    // units, and the spring's speed in units a second, so 0.1 s of spring covers 74.4.
    static constexpr float kOut = 140.0f;
    static constexpr float kSpring = 744.0f;

    // The window is 1000 wide, so a horizontal panel of length 4004 can scroll 3004 units and one
    // of 800 has nowhere to go.
    static std::shared_ptr<TestTab> Make(float length, int direction = kHorizontal) {
        auto tab = std::make_shared<TestTab>();
        tab->initWithParams(0);
        tab->length = length;
        tab->SetScrollDirection(direction);
        tab->SetClipRect({0.0f, 0.0f, 1000.0f, 600.0f});
        return tab;
    }
    float GetLayerSize() override { return length; }
    float GetLayerMaxOutDist() override { return kOut; }
    float GetLayerScrollSpeed() override { return kSpring; }
    void HandleTouch(int tag) override { tappedTags.push_back(tag); }
    // Counts the tap, then passes it on, so a button under it can still answer through the tag
    // overload above, which keeps its own record.
    void HandleTouch(const engine::Touch& touch) override {
        ++taps;
        Tab::HandleTouch(touch);
    }
    using Tab::HandleTouch;

    float length = 0.0f;
    int taps = 0;
    std::vector<int> tappedTags;
};

// `previous` equals `location`, so the distance moved shows only between `start` and `location`.
engine::Touch At(engine::Vec2 start, engine::Vec2 now, int id = 1) {
    engine::Touch touch;
    touch.id = id;
    touch.start = start;
    touch.previous = now;
    touch.location = now;
    return touch;
}

// Drags by `dx` in `seconds`, then lets go.
void Drag(TestTab& tab, float dx, float seconds) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    const engine::Vec2 start{500.0f, 300.0f};
    ASSERT_TRUE(tab.onTouchBegan(At(start, start)));
    // The time has to pass between the touch and its move, since it sets the fling's speed: -900
    // in 0.05 s is 18000 units a second to the left.
    tab.update(seconds);
    tab.onTouchMoved(At(start, start + engine::Vec2{dx, 0.0f}));
    tab.onTouchEnded(At(start, start + engine::Vec2{dx, 0.0f}));
}

// Small steps, as in a running game; one big update would hide what happens between frames.
void RunFrames(TestTab& tab, float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) tab.update(1.0f / 60.0f);
}

class TabScroll : public MenuGame {};

TEST_F(TabScroll, ContentFollowsTheFingerAndSpringsBackFromTheOverscroll) {
    Launch(1);
    auto tab = TestTab::Make(4004.0f);
    const engine::Vec2 start{500.0f, 300.0f};
    ASSERT_TRUE(tab->onTouchBegan(At(start, start)));
    tab->onTouchMoved(At(start, start + engine::Vec2{-300.0f, 0.0f}));
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, -300.0f);
    // Pulled past the start, the content stops 140 beyond it.
    tab->onTouchMoved(At(start, start + engine::Vec2{600.0f, 0.0f}));
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, TestTab::kOut);
    // A finger that rested a long time gives almost no fling; the content springs back, never past the start.
    tab->update(100.0f);
    // 600 units in 100 s is a mere 6 units a second.
    tab->onTouchEnded(At(start, start + engine::Vec2{600.0f, 0.0f}));
    // The first step after the release leaves the content at the limit; the spring starts with the
    // next one.
    tab->update(0.1f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, TestTab::kOut);
    tab->update(0.1f);
    // 140 - 744 * 0.1 = 65.6.
    EXPECT_NEAR(tab->GetLayerNode()->GetPosition().x, TestTab::kOut - 74.4f, 0.01f);
    // The remaining 65.6 units take about 0.09 s, so a second is ample and would also show an
    // overshoot.
    RunFrames(*tab, 1.0f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, 0.0f);
}

TEST_F(TabScroll, AFlingStopsDeadAtTheLimitThenSpringsToTheEnd) {
    Launch(1);
    auto tab = TestTab::Make(4004.0f);
    Drag(*tab, -900.0f, 0.05f);
    EXPECT_LT(tab->GetVelocity(), -10000.0f);
    // The cap of 600 frames, ten seconds, makes a fling that doesn't stop fail the test instead of
    // hanging it.
    for (int frame = 0; frame < 600 && tab->GetVelocity() != 0.0f; ++frame) tab->update(1.0f / 60.0f);
    // At the end the content's right edge meets the window's: -3004, and the overscroll reaches to
    // -3144.
    const float end = -(4004.0f - 1000.0f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, end - TestTab::kOut);
    EXPECT_EQ(tab->GetVelocity(), 0.0f);
    RunFrames(*tab, 1.0f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, end);
}

TEST_F(TabScroll, AVerticalPanelScrollsUpwards) {
    Launch(1);
    auto tab = TestTab::Make(2000.0f, Tab::kVertical);
    const engine::Vec2 start{500.0f, 300.0f};
    ASSERT_TRUE(tab->onTouchBegan(At(start, start)));
    // Upwards is positive y here, and x must stay untouched.
    tab->onTouchMoved(At(start, start + engine::Vec2{0.0f, 250.0f}));
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, 0.0f);
}

TEST_F(TabScroll, ShortContentTakesTapsButNeverMoves) {
    Launch(1);
    auto tab = TestTab::Make(800.0f);
    // A page that was scrolled and then refilled with short content comes back to its start.
    tab->GetLayerNode()->SetPositionX(-1500.0f);
    // One frame does it: the spring would cover only about 12 units in 0.016 s, so this is a jump,
    // not a glide.
    tab->update(0.016f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, 0.0f);
    Drag(*tab, -300.0f, 0.1f);
    EXPECT_FALSE(tab->IsDragging());
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, 0.0f);
    EXPECT_EQ(tab->taps, 0);  // a move of 300 is no tap
    // Short content must still accept the touch, or its buttons could not be tapped; only a point
    // outside the 1000 wide window is refused.
    const engine::Vec2 point{10.0f, 10.0f};
    ASSERT_TRUE(tab->onTouchBegan(At(point, point)));
    tab->onTouchEnded(At(point, point));
    EXPECT_EQ(tab->taps, 1);
    EXPECT_FALSE(tab->onTouchBegan(At({1200.0f, 10.0f}, {1200.0f, 10.0f})));
}

TEST_F(TabScroll, ATapIsAShortTouchOrOneThatNeverMoved) {
    Launch(1);
    struct Case {
        float distance;
        bool moved;
        bool tap;
    };
    // The limit of 24 is exclusive, and it counts only once a move has been reported: the third
    // touch ends 24 away without one and is still a tap.
    for (const Case& c : {Case{23.9f, true, true}, Case{24.0f, true, false}, Case{24.0f, false, true}}) {
        auto tab = TestTab::Make(4004.0f);
        const engine::Vec2 start{500.0f, 300.0f}, end{500.0f + c.distance, 300.0f};
        ASSERT_TRUE(tab->onTouchBegan(At(start, start)));
        if (c.moved) tab->onTouchMoved(At(start, end));
        // A cancelled touch is judged by the same tap rule as an ended one.
        tab->onTouchCancelled(At(start, end));
        EXPECT_EQ(tab->taps, c.tap ? 1 : 0) << c.distance << (c.moved ? " moved" : " still");
    }
}

TEST_F(TabScroll, ASecondFingerIsRefusedWhileOneDrags) {
    Launch(1);
    auto tab = TestTab::Make(4004.0f);
    const engine::Vec2 start{500.0f, 300.0f};
    ASSERT_TRUE(tab->onTouchBegan(At(start, start, 1)));
    // Same point, other id: only the touch in progress can be the reason for the refusal.
    EXPECT_FALSE(tab->onTouchBegan(At(start, start, 2)));
}

TEST_F(TabScroll, HidingDuringADragForgetsIt) {
    Launch(1);
    auto tab = TestTab::Make(4004.0f);
    tab->Show();
    const engine::Vec2 start{500.0f, 300.0f};
    ASSERT_TRUE(tab->onTouchBegan(At(start, start, 1)));
    tab->Hide();
    EXPECT_FALSE(tab->HasTouchListener());
    tab->Show();
    // Finger 1 never ended, so finger 2 gets in only if Hide dropped the drag.
    EXPECT_TRUE(tab->onTouchBegan(At(start, start, 2)));
    EXPECT_TRUE(tab->IsDragging());
    tab->Hide();
}

TEST_F(TabScroll, AnAutoScrollGlidesAlongXAtTwiceTheSpringSpeed) {
    Launch(1);
    auto tab = TestTab::Make(4004.0f, Tab::kVertical);
    // Twice 744 is 1488 a second, so half a second covers 744. The panel is vertical, yet the
    // glide runs along x.
    tab->AutoScrollTo(-1488.0f);
    tab->update(0.5f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, -744.0f);
    // 1.1 s in all is longer than the glide's one second, so it must land on the target and not
    // run past it.
    tab->update(0.6f);
    EXPECT_FLOAT_EQ(tab->GetLayerNode()->GetPosition().x, -1488.0f);
    EXPECT_FALSE(tab->IsAutoScrolling());
}

TEST_F(TabScroll, AButtonDraggedOffIsLetGoAndDoesNothing) {
    Launch(1);
    auto tab = TestTab::Make(800.0f);
    auto button = MyMenuItem::create(engine::Sprite::Create("empty_texture.png"),
                                     engine::Sprite::Create("empty_texture.png"), nullptr);
    // The size is set by hand: centred on 200, the button spans 150 to 250, which leaves x = 400
    // well outside.
    button->SetContentSize({100.0f, 100.0f});
    button->SetAnchorPoint({0.5f, 0.5f});
    button->SetPosition(200.0f, 200.0f);
    button->SetTag(77);
    // The layer node owns the button from here on; the raw pointer is good as long as the panel
    // lives.
    MyMenuItem* raw = tab->GetLayerNode()->Add(std::move(button));
    const engine::Vec2 on{200.0f, 200.0f}, off{400.0f, 200.0f};
    ASSERT_TRUE(tab->onTouchBegan(At(on, on)));
    EXPECT_TRUE(raw->IsSelected());
    tab->onTouchMoved(At(on, off));
    EXPECT_FALSE(raw->IsSelected());
    // The finger returns to where it started, so the end point alone looks like a tap; having left
    // the button is what rules it out.
    tab->onTouchMoved(At(on, on));
    tab->onTouchEnded(At(on, on));
    EXPECT_TRUE(tab->tappedTags.empty());
    // The lost press must not linger: a fresh touch works, and its tag is the only one recorded.
    ASSERT_TRUE(tab->onTouchBegan(At(on, on)));
    tab->onTouchEnded(At(on, on));
    EXPECT_EQ(tab->tappedTags, std::vector<int>{77});
}

}  // namespace
