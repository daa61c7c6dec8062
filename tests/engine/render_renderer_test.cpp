#include <gtest/gtest.h>

#include "engine/gl.h"
#include "engine/renderer.h"
#include "engine/window.h"
#include "render_fixture.h"

namespace engine {
namespace {

using testing::OffscreenFrame;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

TEST(Letterbox, FitsTheDesignKeepingItsShape) {
    struct Case {
        const char* what;
        Size design;
        int drawableW, drawableH;
        Viewport expected;
    };
    const Case cases[] = {
        {"16:9 fills", {2048, 1152}, 1920, 1080, {0, 0, 1920, 1080}},
        {"4:3 fills", {2048, 1536}, 1024, 768, {0, 0, 1024, 768}},
        {"wider window: bars left and right", {2048, 1152}, 2560, 1080, {320, 0, 1920, 1080}},
        {"taller window: bars above and below", {2048, 1536}, 800, 1000, {0, 200, 800, 600}},
        {"square window", {2048, 1152}, 512, 512, {0, 112, 512, 288}},
    };
    for (const Case& c : cases) {
        const Letterbox box(c.design, c.drawableW, c.drawableH, c.drawableW, c.drawableH);
        EXPECT_EQ(box.GetViewport(), c.expected) << c.what;
    }
}

TEST(Letterbox, DesignHeightFollowsTheWindowShapeWithinItsRange) {
    EXPECT_EQ(DesignSizeForWindow(1920, 1080), Size(2048, 1152));
    EXPECT_EQ(DesignSizeForWindow(1024, 768), Size(2048, 1536));
    EXPECT_EQ(DesignSizeForWindow(1440, 900), Size(2048, 1280));
    EXPECT_EQ(DesignSizeForWindow(2560, 1080), Size(2048, 1152));  // wider than 16:9: bars at the sides
    EXPECT_EQ(DesignSizeForWindow(1000, 1000), Size(2048, 1536));  // taller than 4:3: bars above and below
}

TEST(Letterbox, WindowPointsBecomeDesignUnitsWithYUp) {
    // Bars of 320 pixels on each side; the window reports half the drawable's pixels, as on a dense screen.
    const Letterbox box({2048, 1152}, 2560, 1080, 1280, 540);
    const Vec2 topLeft = box.ToDesign(160, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1152, 1e-3);
    const Vec2 centre = box.ToDesign(640, 270);
    EXPECT_NEAR(centre.x, 1024, 1e-3);
    EXPECT_NEAR(centre.y, 576, 1e-3);
    EXPECT_LT(box.ToDesign(10, 270).x, 0) << "a point on the bar lies outside the picture";
}

using RendererDraws = OffscreenFrame;

TEST_F(RendererDraws, ARedQuadLandsWhereItShould) {
    Begin();
    renderer_->DrawQuad(nullptr, Square(16, 8, 16, kRed));
    const Image frame = End();
    ASSERT_EQ(frame.width, kSide);
    EXPECT_EQ(At(frame, 20, 12), kRed);
    EXPECT_EQ(At(frame, 31, 23), kRed);
    EXPECT_EQ(At(frame, 12, 12), kBlack);
    EXPECT_EQ(At(frame, 20, 26), kBlack) << "y is up: the quad lies in the lower half";
}

TEST_F(RendererDraws, StraightAlphaPicturesBlendOverWithTheirOpacity) {
    const TexturePtr halfClear = Solid({255, 255, 255, 128}), white = Solid({255, 255, 255, 255});
    Begin();
    renderer_->DrawQuad(halfClear.get(), Square(0, 0, 32));
    renderer_->DrawQuad(white.get(), Square(32, 0, 32, {255, 0, 0, 128}));
    const Image frame = End();
    EXPECT_NEAR(At(frame, 16, 16).r, 128, 2);
    EXPECT_NEAR(At(frame, 48, 16).r, 128, 2) << "tint times opacity";
    EXPECT_EQ(At(frame, 48, 16).g, 0);
}

TEST_F(RendererDraws, BatchesConsecutiveQuadsOfOnePage) {
    const TexturePtr page = Solid(kRed), other = Solid(kRed);
    struct Case {
        const char* what;
        std::function<void()> draw;
        int drawCalls;
        int quads;
    };
    const Case cases[] = {
        {"one page",
         [&] {
             for (int i = 0; i < 50; ++i) renderer_->DrawQuad(page.get(), Square(i, 0, 4));
         },
         1, 50},
        {"a page switch",
         [&] {
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             renderer_->DrawQuad(other.get(), Square(4, 0, 4));
             renderer_->DrawQuad(other.get(), Square(8, 0, 4));
         },
         2, 3},
        {"a blend switch",
         [&] {
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             renderer_->DrawQuad(page.get(), Square(4, 0, 4), BlendMode::Additive);
         },
         2, 2},
        {"a clip",
         [&] {
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             renderer_->PushClip(Rect(0, 0, 32, 32));
             renderer_->DrawQuad(page.get(), Square(4, 0, 4));
             renderer_->PopClip();
             renderer_->DrawQuad(page.get(), Square(8, 0, 4));
         },
         3, 3},
        {"a custom command",
         [&] {
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             renderer_->AddCustomCommand([] {});
             renderer_->DrawQuad(page.get(), Square(4, 0, 4));
         },
         2, 2},
        {"nothing", [] {}, 0, 0},
    };
    for (const Case& c : cases) {
        Begin();
        c.draw();
        End();
        EXPECT_EQ(renderer_->LastFrameStats().drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(renderer_->LastFrameStats().quads, c.quads) << c.what;
    }
}

TEST_F(RendererDraws, NestedClipsIntersect) {
    Begin();
    renderer_->PushClip(Rect(0, 0, 40, 64));
    renderer_->PushClip(Rect(20, 0, 44, 64));
    renderer_->DrawQuad(nullptr, Square(0, 0, 64, kRed));
    renderer_->PopClip();
    renderer_->PopClip();
    const Image frame = End();
    EXPECT_EQ(At(frame, 10, 30), kBlack);
    EXPECT_EQ(At(frame, 30, 30), kRed);
    EXPECT_EQ(At(frame, 50, 30), kBlack);
}

TEST_F(RendererDraws, CustomCommandsLeaveTheRendererItsState) {
    Begin();
    renderer_->AddCustomCommand([] {
        glUseProgram(0);
        glDisable(GL_BLEND);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glScissor(0, 0, 1, 1);
    });
    renderer_->DrawQuad(nullptr, Square(0, 0, 32, kRed));
    const Image frame = End();
    EXPECT_EQ(At(frame, 16, 16), kRed);
}

TEST_F(RendererDraws, ABrokenShaderIsNull) {
    EXPECT_EQ(ShaderProgram::Create(ShaderProgram::DefaultVertexSource(), "void main() { nonsense; }"), nullptr);
    EXPECT_NE(ShaderProgram::Create(ShaderProgram::DefaultVertexSource(),
                                    "precision mediump float; varying vec4 v_color;"
                                    "void main() { gl_FragColor = v_color; }"),
              nullptr);
}

}  // namespace
}  // namespace engine
