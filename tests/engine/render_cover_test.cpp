// A node that covers the screen hides what lies beneath it: nothing drawn before it is drawn at all.
#include <gtest/gtest.h>

#include <functional>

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

// A dialog's window that is opaque within its rim, over a farm whose picture is stretched (so that every pixel
// is filtered from several) and a half-clear strip that runs under a corner of the window.
class OpaqueArea : public OffscreenFrame {
protected:
    static constexpr int kPicture = 40;
    void SetUp() override {
        OffscreenFrame::SetUp();
        if (IsSkipped()) return;
        root_ = Node::Make<Node>();
        Image pattern = Image::FromRgba(kPicture, kPicture, nullptr);
        for (std::size_t i = 0; i < pattern.rgba.size(); i += 4) {
            pattern.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
            pattern.rgba[i + 1] = static_cast<std::uint8_t>(i / 4 % 97 * 2);
            pattern.rgba[i + 3] = 255;
        }
        farm_ = Add(Texture::FromImage(pattern), {0, 0}, 0);
        farm_->SetScale(static_cast<float>(kSide) / kPicture);
        strip_ = Add(Solid({0, 0, 255, 128}, 50, 20), {0, 40}, 1);
        window_ = Add(Solid(kGreen, kPicture, kPicture), {12, 12}, 2);
        window_->SetOpaqueArea(Rect(0, 0, kPicture, kPicture));
        above_ = Add(Solid(kRed, 8, 8), {20, 20}, 3);
    }
    Sprite* Add(TexturePtr texture, Vec2 at, int z) {
        auto sprite = Sprite::CreateWithTexture(std::move(texture));
        sprite->SetAnchorPoint({0, 0});
        sprite->SetPosition(at);
        return root_->Add(std::move(sprite), z);
    }
    Image DrawFrame() {
        Begin();
        root_->VisitCovered(*renderer_, Rect(0, 0, kSide, kSide));
        return End();
    }
    NodePtr root_;
    Sprite *farm_ = nullptr, *strip_ = nullptr, *window_ = nullptr, *above_ = nullptr;
};

TEST_F(OpaqueArea, LeavesOutWhatLiesUnderItAndShowsTheFrameAsBefore) {
    const Image hiding = DrawFrame();
    const FrameStats hid = renderer_->LastFrameStats();
    window_->SetOpaqueArea({});
    const Image whole = DrawFrame();
    const FrameStats drew = renderer_->LastFrameStats();
    EXPECT_TRUE(hiding.rgba == whole.rgba) << "every pixel as when the farm is drawn whole";
    EXPECT_LT(hid.sampledPixels, drew.sampledPixels - 30 * 30) << "the farm under the window is not drawn";
    EXPECT_GT(hid.drawCalls, drew.drawCalls) << "the farm and the strip are drawn around the window";

    // A picture wholly under it is left out altogether, and one above it is drawn.
    window_->SetOpaqueArea(Rect(0, 0, kPicture, kPicture));
    Sprite* under = Add(Solid(kRed, 8, 8), {30, 30}, 1);
    EXPECT_TRUE(DrawFrame().rgba == whole.rgba);
    EXPECT_EQ(renderer_->LastFrameStats().quads, drew.quads);
    under->RemoveFromParent();

    // Where the window no longer paints over the farm, what lies under it is drawn again.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"hidden", [&] { window_->SetVisible(false); }, [&] { window_->SetVisible(true); }},
        {"fading", [&] { window_->SetOpacity(200); }, [&] { window_->SetOpacity(255); }},
        {"turned", [&] { window_->SetRotation(10); }, [&] { window_->SetRotation(0); }},
        {"beneath the farm", [&] { window_->SetLocalZOrder(-1); }, [&] { window_->SetLocalZOrder(2); }},
    };
    for (const Case& c : cases) {
        c.change();
        const Image shown = DrawFrame();
        const FrameStats stats = renderer_->LastFrameStats();
        window_->SetOpaqueArea({});
        EXPECT_TRUE(DrawFrame().rgba == shown.rgba) << c.what;
        EXPECT_EQ(stats.sampledPixels, renderer_->LastFrameStats().sampledPixels) << c.what;
        window_->SetOpaqueArea(Rect(0, 0, kPicture, kPicture));
        c.undo();
    }
}

}  // namespace
}  // namespace engine
