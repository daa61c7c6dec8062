/*
 * Drives a Menu by touches sent through the Director and checks when its item fires, which picture
 * it shows while pressed and when a touch is left to other listeners. SetUp builds holder, menu
 * and item on the stage; Press, Move and Release then act as one finger, with touch id 0. The raw
 * pointers are owned by the node tree and are valid only while it holds them.
 */
#include <gtest/gtest.h>

#include "engine/menu.h"
#include "stage.h"

namespace engine::testing {
namespace {

NodePtr Picture(Size size) {
    auto node = Node::Make();
    node->SetContentSize(size);
    return node;
}

// A 100 x 50 button centred on (200, 100).
class MenuTest : public Stage {
protected:
    // One test also calls this by hand for each of its cases, so it sets the counter back and
    // builds the whole tree anew.
    void SetUp() override {
        Stage::SetUp();
        fired = 0;
        holder = scene->Add(Node::Make());
        menu = holder->Add(Menu::Create());
        // Normal and selected pictures are separate nodes, since a press hides one and shows the
        // other. There is no disabled picture.
        item = menu->Add(
            MenuItemSprite::Create(Picture({100, 50}), Picture({100, 50}), nullptr, [this](MenuItem*) { ++fired; }));
        item->SetPosition(200, 100);
    }
    void Press(Vec2 p) { director().HandleTouchBegan(0, p); }
    void Move(Vec2 p) { director().HandleTouchMoved(0, p); }
    void Release(Vec2 p) { director().HandleTouchEnded(0, p); }

public:
    // Public because the case table below reaches them through a MenuTest&, which protected access
    // would not allow from the derived test class.
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    int fired = 0;
};

TEST_F(MenuTest, FiresOnReleaseOverTheItemOnly) {
    Press({200, 100});
    EXPECT_TRUE(item->IsSelected());
    EXPECT_TRUE(item->GetSelectedImage()->IsVisible());
    EXPECT_FALSE(item->GetNormalImage()->IsVisible());
    EXPECT_EQ(fired, 0);
    // Not the point pressed, but still on the item, which spans 150 to 250 and 75 to 125.
    Release({210, 110});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->IsSelected());
    EXPECT_TRUE(item->GetNormalImage()->IsVisible());
}

TEST_F(MenuTest, LeavingTheItemLetsItGoAndComingBackPressesAgain) {
    Press({200, 100});
    Move({400, 400});
    EXPECT_FALSE(item->IsSelected());
    Release({400, 400});
    EXPECT_EQ(fired, 0);

    Press({200, 100});
    Move({400, 400});
    Move({190, 90});
    EXPECT_TRUE(item->IsSelected());
    Release({190, 90});
    EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, RefusesTouchesItCannotShow) {
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setup;
        // Used by the cases that give no point. The last one gives 251, one past the right edge at
        // 200 + 50 = 250.
        Vec2 at{200, 100};
    };
    const Case cases[] = {
        {"hidden ancestor", [](MenuTest& t) { t.holder->SetVisible(false); }},
        {"hidden item", [](MenuTest& t) { t.item->SetVisible(false); }},
        {"disabled item", [](MenuTest& t) { t.item->SetEnabled(false); }},
        {"disabled menu", [](MenuTest& t) { t.menu->SetEnabled(false); }},
        {"menu off stage", [](MenuTest& t) { t.holder->RemoveFromParent(); }},
        {"just outside the item", [](MenuTest&) {}, {251, 100}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh stage, because the setups hide, disable or remove parts of it for
        // good.
        SetUp();
        c.setup(*this);
        const Vec2 at = c.at;
        Press(at);
        Release(at);
        EXPECT_EQ(fired, 0) << c.name;
        EXPECT_FALSE(director().GetTouchDispatcher().IsTouchActive(0)) << c.name;
        TearDown();
    }
}

TEST_F(MenuTest, ClaimsAndSwallowsOverAnItem) {
    int below = 0;
    auto listener = TouchListener::Create();
    // Counts the touch and claims it, as the count is above zero after the increment. It stays at
    // 0 while the menu swallows the touch and rises when the touch misses the item.
    listener->onTouchBegan = [&](const Touch&) { return ++below > 0; };
    director().GetTouchDispatcher().AddListenerWithPriority(listener, 1);
    Press({200, 100});
    Release({200, 100});
    EXPECT_EQ(below, 0);
    Press({600, 600});
    Release({600, 600});
    EXPECT_EQ(below, 1);
}

TEST_F(MenuTest, CallbackMayCloseTheMenu) {
    item->SetCallback([this](MenuItem*) {
        // Takes menu and item off the stage while the item is still handling the release. The
        // three pointers must not be used after this.
        holder->RemoveFromParent();
        ++fired;
    });
    Press({200, 100});
    Release({200, 100});
    EXPECT_EQ(fired, 1);
    // The count is read after one more frame, so the menu's listener may go either at the release
    // or during that frame.
    director().Frame(kFrame);
    EXPECT_EQ(director().GetTouchDispatcher().GetListenerCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
