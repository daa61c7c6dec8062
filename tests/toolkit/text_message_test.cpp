/*
 * Follows text messages from the pool that makes them, through move and fade, back to its free
 * list. The pool owns the messages and hands out plain pointers, so a message may be shown again
 * under the same address. Frames drive the time, and a message goes back by itself once its
 * duration is over.
 */
#include "toolkit/text_message.h"

#include <gtest/gtest.h>

#include "stage.h"

namespace toolkit_testing {
namespace {

class TextMessageTest : public Stage {
protected:
    TextMessage* Show(float duration) { return pool.CreateTextMessage("+5", {100, 100}, duration, scene.get(), 3); }
    TextMessagePool pool;
};

TEST_F(TextMessageTest, FadesFromItsStartAndIsHandedBackWhenItsTimeIsUp) {
    TextMessage* message = Show(2.0f);
    // At 1.5 s the fade from 1 s to 2 s is half done: 255 * 0.5 = 127.5, cut to 127. The move of
    // 10 a second upwards has added 15 to the starting 100.
    message->SetFadeOutStartTime(1.0f);
    message->SetMoveParams(10.0f, {0, 1});
    engine::Label* label = message->GetLabel();
    ASSERT_EQ(label->GetParent(), scene.get());
    EXPECT_EQ(label->GetAlignment(), engine::TextAlign::Center);

    Frames(3, 0.5f);  // unclamped: 1.5 s
    EXPECT_EQ(label->GetOpacity(), 127);
    EXPECT_FLOAT_EQ(label->GetPosition().y, 115.0f);
    EXPECT_EQ(pool.GetShownCount(), 1u);

    Frames(1, 0.5f);
    EXPECT_EQ(pool.GetShownCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    // The label is off the screen but still there to be asked; it is let go only when the message
    // is used again.
    EXPECT_EQ(label->GetParent(), nullptr);
}

TEST_F(TextMessageTest, WithoutAFadeItStaysOpaqueToTheEnd) {
    TextMessage* message = Show(1.0f);
    // One frame short of the full second, so the message has not been handed back yet.
    Frames(59);
    EXPECT_EQ(message->GetLabel()->GetOpacity(), 255);
}

TEST_F(TextMessageTest, TheFadeStartsWithinTheDuration) {
    TextMessage* message = Show(2.0f);
    // The start is held between 0 and the duration of 2 s: 5 becomes 2, and -1 becomes 0.
    message->SetFadeOutStartTime(5.0f);
    EXPECT_FLOAT_EQ(message->GetFadeOutStartTime(), 2.0f);
    message->SetFadeOutStartTime(-1.0f);
    EXPECT_FLOAT_EQ(message->GetFadeOutStartTime(), 0.0f);
}

TEST_F(TextMessageTest, TheMessageFreedLastIsReusedFirstWithOnlyItsNewLabel) {
    TextMessage* first = Show(5.0f);
    TextMessage* second = Show(5.0f);
    pool.FreeTextMessage(first);
    // Freed after the first, so it is the next to be handed out.
    pool.FreeTextMessage(second);
    const std::size_t onScreen = scene->GetChildrenCount();
    // Weak, so that the test does not keep the old label alive.
    const std::weak_ptr<engine::Node> oldLabel = second->GetLabel()->Self();

    TextMessage* again = Show(5.0f);
    EXPECT_EQ(again, second);
    EXPECT_EQ(scene->GetChildrenCount(), onScreen + 1) << "one label, the new one";
    Frames(1);
    EXPECT_TRUE(oldLabel.expired()) << "the label of the earlier use is let go";

    // Puts the message still shown back with the first one, which makes two free; releasing then
    // empties the free list.
    pool.FreeAllTextMessages();
    EXPECT_EQ(pool.GetFreeCount(), 2u);
    pool.ReleaseAllTextMessages();
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    EXPECT_EQ(scene->GetChildrenCount(), onScreen);
}

}  // namespace
}  // namespace toolkit_testing
