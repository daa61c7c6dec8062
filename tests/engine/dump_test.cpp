/*
 * Checks DumpVisible, which walks a node tree and lists what shows in drawing order, with picture
 * name, box, tag and layer. Small Node types stand in for sprites and clipping windows by
 * overriding Describe and GetClipRect, so no image files are needed. The tests compare the picture
 * names first and then the fields of single entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dump.h"
#include "engine/menu.h"
#include "stage.h"

namespace engine::testing {
namespace {

// Shows a picture by name, as a sprite does.
struct Picture : Node {
    std::string name;
    // Returning true gives the node an entry of its own. Plain nodes, such as the layer below,
    // only pass their position and layer on to their children.
    bool Describe(DumpEntry& entry) const override {
        entry.kind = DumpKind::Sprite;
        entry.image = name;
        return true;
    }
};

struct Window : Node {
    Rect clip;
    // The rectangle is in the node's own coordinates: a clip of 100 x 100 on a window at (50, 50)
    // covers 50 to 150 on stage.
    bool GetClipRect(Rect& local) const override {
        local = clip;
        return true;
    }
};

std::shared_ptr<Picture> MakePicture(const std::string& name, Vec2 at, Size size = {10, 10}) {
    auto p = Node::Make<Picture>();
    p->name = name;
    p->SetContentSize(size);
    p->SetPosition(at);
    return p;
}

std::vector<std::string> Images(const std::vector<DumpEntry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const DumpEntry& e : entries) names.push_back(e.image);
    return names;
}

using DumpTest = Stage;

TEST_F(DumpTest, ListsWhatShowsInDrawingOrder) {
    Node* layer = scene->Add(Node::Make());
    layer->SetLayerId(12);
    layer->SetPosition(100, 0);
    // The second argument of Add is the drawing order and the third the tag. top.png is added
    // first but drawn after bottom.png because 1 is above the default, and under.png at -1 comes
    // before its own parent.
    Node* top = layer->Add(MakePicture("top.png", {0, 0}), 1);
    top->Add(MakePicture("under.png", {5, 5}), -1, 4);
    layer->Add(MakePicture("bottom.png", {0, 0}));
    scene->Add(MakePicture("hidden.png", {0, 0}))->SetVisible(false);
    scene->Add(MakePicture("clear.png", {0, 0}))->SetOpacity(0);
    scene->Add(MakePicture("loose.png", {0, 0}));

    const auto entries = DumpVisible(*scene);
    EXPECT_EQ(Images(entries), (std::vector<std::string>{"bottom.png", "under.png", "top.png", "loose.png"}));
    ASSERT_EQ(entries.size(), 4u);
    // The layer id is inherited: under.png gets 12 from two levels up, while loose.png has no
    // ancestor with an id and reports -1.
    EXPECT_EQ(entries[1].layer, 12);
    EXPECT_EQ(entries[1].tag, 4);
    // Positions add up along the parents: 100 + 0 + 5 = 105 across and 0 + 0 + 5 = 5 up.
    EXPECT_EQ(entries[1].box, Rect(105, 5, 10, 10));
    EXPECT_EQ(entries[3].layer, -1);
    EXPECT_STREQ(DumpKindName(entries[0].kind), "sprite");
}

TEST_F(DumpTest, LeavesOutWhatIsWhollyClipped) {
    auto window = Node::Make<Window>();
    window->clip = Rect(0, 0, 100, 100);
    window->SetPosition(50, 50);
    window->AddChild(MakePicture("inside.png", {10, 10}));
    window->AddChild(MakePicture("across.png", {95, 95}));
    window->AddChild(MakePicture("outside.png", {150, 10}));
    // Spans 100 to 110 while the clip ends at 100. Sharing an edge shows nothing, so it is left
    // out, whereas across.png at 95 to 105 stays.
    window->AddChild(MakePicture("touching.png", {100, 0}));
    scene->AddChild(window);
    EXPECT_EQ(Images(DumpVisible(*scene)), (std::vector<std::string>{"inside.png", "across.png"}));
}

TEST_F(DumpTest, ButtonsCarryTheirPictureAndState) {
    auto normal = MakePicture("ok.png", {0, 0}, {80, 40});
    auto disabled = MakePicture("ok_off.png", {0, 0}, {80, 40});
    auto item = MenuItemSprite::Create(normal, nullptr, disabled);
    item->SetPosition(200, 100);
    item->SetTag(3);
    item->AddChild(MakePicture("badge.png", {0, 0}));
    Node* menu = scene->Add(Menu::Create({item}));

    auto entries = DumpVisible(*scene);
    // The button's own pictures get no entries beside it; just the button and its badge are
    // listed.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(DumpKindName(entries[0].kind), "button");
    EXPECT_EQ(entries[0].image, "ok.png");
    EXPECT_EQ(entries[0].tag, 3);
    // The item is centred on its position: 200 - 80 / 2 = 160 and 100 - 40 / 2 = 80.
    EXPECT_EQ(entries[0].box, Rect(160, 80, 80, 40));
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(entries[1].image, "badge.png");

    item->SetEnabled(false);
    // The walk may start at any node, here the menu. A disabled button is still listed, with its
    // disabled picture.
    entries = DumpVisible(*menu);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].image, "ok_off.png");
    EXPECT_FALSE(entries[0].enabled);
}

}  // namespace
}  // namespace engine::testing
