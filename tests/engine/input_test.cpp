// The mouse and keyboard listeners: every one whose node is on stage hears an event, the topmost first, and one
// removed by an earlier listener hears nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/input.h"
#include "stage.h"

namespace {

using engine::KeyCode;

class InputTest : public engine::testing::Stage {};

TEST_F(InputTest, TheTopmostHearsFirstAndNodesOffStageHearNothing) {
    std::vector<std::string> heard;
    // The last argument is the drawing order. The lower node's listener is added first, so hearing
    // the upper one first shows that stacking decides and not the order of adding.
    auto below = scene->Add(engine::Node::Make<engine::Node>(), 1);
    auto above = scene->Add(engine::Node::Make<engine::Node>(), 2);
    auto offStage = engine::Node::Make<engine::Node>();
    engine::InputDispatcher& input = engine::Director::Get().GetInputDispatcher();
    const auto listen = [&](engine::Node* node, const std::string& name) {
        auto keys = engine::KeyboardListener::Create();
        // The name is captured by value because the parameter is gone when a key arrives; heard
        // outlives the listeners' use and is taken by reference. The key is recorded as its
        // number, so Enter reads 13.
        keys->onKeyPressed = [&heard, name](KeyCode key) { heard.push_back(name + std::to_string(int(key))); };
        input.AddListener(keys, node);
        return keys;
    };
    auto first = listen(below, "below ");
    auto second = listen(above, "above ");
    auto third = listen(offStage.get(), "away ");
    input.HandleKeyPressed(KeyCode::Enter);
    EXPECT_EQ(heard, (std::vector<std::string>{"above 13", "below 13"}));

    // The one above takes the one below away: it hears nothing of this key.
    heard.clear();
    // Swaps the handler of a listener that is already registered, with no need to add it again.
    // The removal happens in the middle of dispatching Space, so the dispatcher has to skip a
    // listener that was still registered when the event began.
    second->onKeyPressed = [&](KeyCode) {
        heard.push_back("above");
        input.RemoveListener(first.get());
    };
    input.HandleKeyPressed(KeyCode::Space);
    EXPECT_EQ(heard, (std::vector<std::string>{"above"}));
    // The listener of the node off stage still counts, though it hears nothing.
    EXPECT_EQ(input.GetListenerCount(), 2u);
}

TEST_F(InputTest, AMouseListenerHearsMovesButtonsAndTheWheel) {
    std::vector<std::string> heard;
    auto node = scene->Add(engine::Node::Make<engine::Node>());
    auto mouse = engine::MouseListener::Create();
    mouse->onMouseMove = [&](const engine::MouseEvent& e) {
        heard.push_back("move " + std::to_string(int(e.location.x)));
    };
    mouse->onMouseDown = [&](const engine::MouseEvent& e) { heard.push_back("down " + std::to_string(e.button)); };
    mouse->onMouseScroll = [&](const engine::MouseEvent& e) {
        heard.push_back("wheel " + std::to_string(int(e.scroll.y)));
    };
    engine::InputDispatcher& input = engine::Director::Get().GetInputDispatcher();
    input.AddListener(mouse, node);
    // One event is reused for all calls and keeps its earlier fields; each handler reads only the
    // field it is about.
    engine::MouseEvent event;
    event.location = {12.0f, 5.0f};
    input.HandleMouseMoved(event);
    event.button = engine::MouseEvent::kRight;
    input.HandleMouseDown(event);
    input.HandleMouseUp(event);  // no handler: nothing
    event.scroll = {0.0f, 3.0f};
    input.HandleMouseScrolled(event);
    EXPECT_EQ(heard, (std::vector<std::string>{"move 12", "down 3", "wheel 3"}));
    input.RemoveListener(mouse.get());
    input.HandleMouseMoved(event);
    // Still the three entries from before: the removed listener did not hear the last move.
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
