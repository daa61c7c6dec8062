/*
 * Drives MyMenuItem as a player would, with touches sent through the director and a hand-moved
 * clock, and checks when it fires and how its labels look. Press, Run and Release share the clock
 * and the press time, and the item's callback stores each activation as seconds since that press.
 * Tests that time a hold therefore call Press before Run, while the label tests mostly set
 * properties and read them back.
 */
#include "toolkit/my_menu_item.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/clock.h"
#include "stage.h"

namespace toolkit_testing {
namespace {

// Both the button's position and the touch point, so that a touch lands on the button.
constexpr engine::Vec2 kAt{500, 500};

engine::NodePtr Picture() {
    auto node = engine::Node::Make();
    // Odd sizes on purpose: the exact middle is (90.5, 37.5), which shows whether a label is put
    // on whole units.
    node->SetContentSize({181, 75});
    return node;
}

// A 181 x 75 button in a menu, a clock that moves with the frames, and the times at which the button fired.
class MyMenuItemTest : public Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        auto owned = std::make_unique<engine::ManualClock>(1000.0);
        // The plain pointer is taken before ownership moves to Install. Tests advance the clock
        // through it, and it must not be used once TearDown has installed another.
        clock = owned.get();
        engine::Clock::Install(std::move(owned));
        menu = scene->Add(engine::Menu::Create());
        button = menu->Add(MyMenuItem::create(Picture(), Picture(), Picture(), [this](engine::MenuItem*) {
            activations.push_back(clock->Now() - pressedAt);
        }));
        button->SetPosition(kAt);
    }
    void TearDown() override {
        engine::Clock::Install(nullptr);
        Stage::TearDown();
    }

    void Press() {
        pressedAt = clock->Now();
        director().HandleTouchBegan(0, kAt);
    }
    void Release() { director().HandleTouchEnded(0, kAt); }
    void Run(double seconds) {
        // The small margin stops rounding in the summed time from adding a frame, so Run(10 *
        // kFrame) gives exactly ten. The clock moves before the frame is run, so the button sees
        // the new time.
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) {
            clock->Advance(kFrame);
            director().Frame(kFrame);
        }
    }
    void Hold(double seconds) {
        Press();
        Run(seconds);
        Release();
    }

    engine::ManualClock* clock = nullptr;
    engine::Menu* menu = nullptr;
    MyMenuItem* button = nullptr;
    double pressedAt = 0;
    std::vector<double> activations;
};

TEST_F(MyMenuItemTest, AHeldSpawnButtonRepeatsFasterAndFaster) {
    button->SetEnableRepeatedEventsOnTapAndHold(true);
    Press();
    Run(1.0);
    // The first repeat comes after 0.4 s, the next 0.25 s later, and each wait after that is three
    // quarters of the last: 0.1875, then 0.140625. A fifth would come at about 1.084, after this
    // run ends.
    const double expected[] = {0.4, 0.65, 0.8375, 0.978125};
    ASSERT_EQ(activations.size(), std::size(expected));
    for (std::size_t i = 0; i < activations.size(); ++i) {
        // The button can fire only when a frame runs, so a repeat may come up to two frames late.
        EXPECT_NEAR(activations[i], expected[i], 2 * kFrame) << "repeat " << i;
        EXPECT_GT(activations[i], expected[i]) << "never early";
    }
    // Held long enough, it fires once each frame and no more.
    Run(2.0);
    const std::size_t before = activations.size();
    Run(10 * kFrame);
    EXPECT_EQ(activations.size() - before, 10u);
}

TEST_F(MyMenuItemTest, ActivationsOfAPressCountTheRelease) {
    struct Case {
        bool repeats;
        double held;
        std::size_t activations;
    };
    // Held for 0.9 s, a repeating button fires at about 0.4, 0.65 and 0.84, and once more on
    // release, which makes four. After 0.1 s no repeat is due and only the release counts.
    const Case cases[] = {{true, 0.9, 4}, {true, 0.1, 1}, {false, 2.0, 1}, {false, 0.1, 1}};
    for (const Case& c : cases) {
        activations.clear();
        button->SetEnableRepeatedEventsOnTapAndHold(c.repeats);
        Hold(c.held);
        EXPECT_EQ(activations.size(), c.activations) << (c.repeats ? "repeating" : "plain") << ", held " << c.held;
    }
}

TEST_F(MyMenuItemTest, AnOrdinaryButtonWaitsForTheFingerToLift) {
    Press();
    Run(3.0);
    EXPECT_TRUE(activations.empty());
    Release();
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_NEAR(activations[0], 3.0, kFrame);
}

TEST_F(MyMenuItemTest, ADisabledButtonNeverRepeats) {
    button->SetEnableRepeatedEventsOnTapAndHold(true);
    Press();
    // Switched off with the finger already down, so the press itself was accepted. Neither the
    // repeats nor the release may fire after that.
    button->SetEnabled(false);
    Run(2.0);
    Release();
    EXPECT_TRUE(activations.empty());
}

TEST_F(MyMenuItemTest, PressAndReleaseAreReported) {
    std::vector<std::string> events;
    button->SetOnPressedCallback([&](engine::MenuItem* item) {
        EXPECT_EQ(item, button);
        events.push_back("pressed");
    });
    button->SetOnReleasedCallback([&](engine::MenuItem*) { events.push_back("released"); });
    Hold(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "released"}));
}

TEST_F(MyMenuItemTest, PositionsFallOnWholeUnits) {
    button->SetPosition(100.9f, -20.5f);
    // Fractions are cut towards zero: -20.5 gives -20, where rounding down would give -21.
    EXPECT_EQ(button->GetPosition(), engine::Vec2(100, -20));
    button->SetPositionX(7.99f);
    EXPECT_EQ(button->GetPosition(), engine::Vec2(7, -20));
}

TEST_F(MyMenuItemTest, ADialogLabelSitsAboveTheCentreAndDropsWhilePressed) {
    // Without a font name the label falls back to "font.fnt".
    button->SetLabelText("OK", nullptr);
    ASSERT_NE(button->GetLabel(), nullptr);
    EXPECT_EQ(button->GetLabel()->GetPosition(), engine::Vec2(90, 37)) << "made on whole units";
    EXPECT_EQ(button->GetLabel()->GetFontFile(), "font.fnt");
    button->SetLabelDeltaPosition({0, 6});
    button->SetLabelSelectedDeltaPosition({0, -8});
    const engine::Vec2 centre = button->GetCenterPosition();
    EXPECT_EQ(button->GetLabel()->GetPosition(), centre + engine::Vec2(0, 6));
    Press();
    // The pressed offset is added to the resting one and doesn't replace it: 6 - 8 = -2.
    EXPECT_EQ(button->GetLabel()->GetPosition(), centre + engine::Vec2(0, -2));
    Release();
    EXPECT_EQ(button->GetLabel()->GetPosition(), centre + engine::Vec2(0, 6));

    button->SetLabelText("Cancel", "other.fnt");
    EXPECT_EQ(button->GetLabelText(), "Cancel");
    EXPECT_EQ(button->GetLabel()->GetFontFile(), "font.fnt") << "only the text changes";
    EXPECT_EQ(button->GetLabel()->GetPosition(), centre + engine::Vec2(0, 6)) << "and the offsets stay";
}

TEST_F(MyMenuItemTest, MakingTheLabelStartsItsOffsetsAgain) {
    button->SetLabelDeltaPosition({0, 6});  // no label yet: nothing to move
    button->SetLabelText("OK");
    EXPECT_EQ(button->GetLabel()->GetPosition(), engine::Vec2(90, 37));
    button->SetLabelDeltaPosition({0, 6});
    // Replaces the existing label and forgets the offset set just before. The child count below
    // shows that the old label was taken out of the button.
    button->CreateLabelBMFont("Again", "font.fnt");
    EXPECT_EQ(button->GetLabel()->GetPosition(), engine::Vec2(90, 37));
    EXPECT_EQ(button->GetChildrenCount(), 4u) << "three pictures and the one label";
}

TEST_F(MyMenuItemTest, ADisabledButtonShowsItsLabelInTheDisabledColour) {
    constexpr engine::Color3B kDialogDisabled{75, 75, 75};
    constexpr engine::Color3B kGold{255, 200, 0};
    button->SetLabelText("Buy");
    button->SetLabel2Text("100");
    button->SetLabelDisabledColor(kDialogDisabled);
    EXPECT_EQ(button->GetLabel()->GetColor(), engine::Color3B::White()) << "shown from the next switch";

    button->SetEnabled(false);
    EXPECT_EQ(button->GetLabel()->GetColor(), kDialogDisabled);
    // The second label was given no disabled colour and uses the built-in one; the two labels keep
    // their colours apart.
    EXPECT_EQ(button->GetLabel2()->GetColor(), (engine::Color3B{140, 163, 187})) << "where none was set";

    button->SetLabelColor(kGold);
    EXPECT_EQ(button->GetLabel()->GetColor(), kGold) << "a new colour shows at once";
    // The button is disabled already, yet the call must apply the disabled colour again over the
    // gold one.
    button->SetEnabled(false);
    EXPECT_EQ(button->GetLabel()->GetColor(), kDialogDisabled);
    button->SetEnabled(true);
    // The gold set while the button was disabled is remembered as the normal colour.
    EXPECT_EQ(button->GetLabel()->GetColor(), kGold);
    EXPECT_EQ(button->GetLabel2()->GetColor(), engine::Color3B::White());
}

TEST_F(MyMenuItemTest, StylingAMissingLabelMakesAPlaceholder) {
    button->SetLabelScale(0.5f);
    ASSERT_NE(button->GetLabel(), nullptr);
    EXPECT_EQ(button->GetLabelText(), "empty");
    EXPECT_EQ(button->GetLabel()->GetFontFile(), "font.fnt");
    EXPECT_FLOAT_EQ(button->GetLabel()->GetScale(), 0.5f);

    button->SetLabel2Visible(false);  // only styles that need a label make one
    EXPECT_EQ(button->GetLabel2(), nullptr);
    EXPECT_FLOAT_EQ(button->GetLabel2Width(), 0.0f);
    button->SetLabel2Text("x");
    // Releasing removes the label altogether, and reading its text afterwards gives an empty
    // string without making a new one.
    button->ReleaseLabel2();
    EXPECT_EQ(button->GetLabel2(), nullptr);
    EXPECT_EQ(button->GetLabel2Text(), "");
}

}  // namespace
}  // namespace toolkit_testing
