// A node that covers the screen hides what lies beneath it: nothing drawn before it is drawn at all.
#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace engine {
namespace {

using testing::OffscreenFrame;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class Cover : public OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        if (IsSkipped()) return;
        root_ = Node::Make<Node>();
        // The farm beneath, a dim that covers it, and a dialog's picture above.
        farm_ = Square(kRed, kSide, 0);
        cover_ = Square({0, 0, 255, 128}, kSide, 1);
        cover_->SetCoversWhatLiesBeneath(true);
        Square(kGreen, 8, 2)->SetPosition(4, 4);
    }
    Sprite* Square(Color4B colour, int side, int z) {
        auto sprite = Sprite::CreateWithTexture(Solid(colour, side, side));
        sprite->SetAnchorPoint({0, 0});
        return root_->Add(std::move(sprite), z);
    }
    // The quads drawn, and what shows in the middle of the screen.
    int DrawFrame(Color4B* middle) {
        Begin();
        root_->VisitCovered(*renderer_, Rect(0, 0, kSide, kSide));
        const Image shown = End();
        *middle = At(shown, kSide / 2, kSide / 2);
        return renderer_->LastFrameStats().quads;
    }
    NodePtr root_;
    Sprite* farm_ = nullptr;
    Sprite* cover_ = nullptr;
};

TEST_F(Cover, HidesWhatLiesBeneathOnlyWhileItLiesOverTheWholeScreen) {
    Color4B middle;
    EXPECT_EQ(DrawFrame(&middle), 2);
    EXPECT_EQ(root_->FindTopCover(Rect(0, 0, kSide, kSide)), cover_);
    EXPECT_EQ(middle.r, 0) << "the farm beneath is not drawn";
    EXPECT_NEAR(middle.b, 128, 1);

    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"moved partly off the screen", [&] { cover_->SetPosition(1, 0); }, [&] { cover_->SetPosition(0, 0); }},
        {"turned", [&] { cover_->SetRotation(1); }, [&] { cover_->SetRotation(0); }},
        {"hidden", [&] { cover_->SetVisible(false); }, [&] { cover_->SetVisible(true); }},
        {"not a cover", [&] { cover_->SetCoversWhatLiesBeneath(false); },
         [&] { cover_->SetCoversWhatLiesBeneath(true); }},
    };
    for (const Case& c : cases) {
        c.change();
        const int quads = DrawFrame(&middle);
        EXPECT_EQ(quads, c.what == std::string("hidden") ? 2 : 3) << c.what;
        EXPECT_EQ(middle.r, c.what == std::string("hidden") ? 255 : 127) << c.what;
        c.undo();
    }
    // A cover beneath another hides less than the top one: only what lies under the top one goes.
    auto top = Sprite::CreateWithTexture(Solid(kGreen, kSide, kSide));
    top->SetAnchorPoint({0, 0});
    top->SetCoversWhatLiesBeneath(true);
    Sprite* topCover = root_->Add(std::move(top), 3);
    EXPECT_EQ(DrawFrame(&middle), 1);
    EXPECT_EQ(root_->FindTopCover(Rect(0, 0, kSide, kSide)), topCover);
    EXPECT_EQ(middle, kGreen);
    topCover->RemoveFromParent();
    farm_->SetVisible(false);
    EXPECT_EQ(DrawFrame(&middle), 2);
    EXPECT_NE(middle, kBlack);
}

}  // namespace
}  // namespace engine
