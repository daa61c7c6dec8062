// A small offscreen window whose pixels are design units one for one, for tests that look at what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace engine::testing {

// Window and renderer are static and shared by a whole suite, so a test must undo any renderer
// setting it changes or the next one inherits it.
class OffscreenFrame : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = options.height = kSide;
        options.designSize = Size(kSide, kSide);
        options.resizable = false;
        std::string error;
        window_ = Window::Create(options, &error);
        // A failed assertion returns from here with renderer_ still null, which is what SetUp
        // looks for.
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = std::make_unique<Renderer>();
        ASSERT_TRUE(renderer_->Init());
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the window it was set up with still exists.
        renderer_.reset();
        window_.reset();
    }
    void SetUp() override {
        // The skip returns from this function only, so a derived SetUp must check IsSkipped()
        // before it touches the renderer.
        if (!renderer_) GTEST_SKIP() << "no offscreen window";
    }

    static void Begin() {
        const Viewport& vp = window_->GetLetterbox().GetViewport();
        renderer_->BeginFrame(vp.x, vp.y, vp.width, vp.height, Rect(0, 0, kSide, kSide), {0, 0, 0, 255});
    }
    static Image End() {
        renderer_->EndFrame();
        return window_->Capture();
    }
    // The pixel at design (x, y), y up.
    static Color4B At(const Image& image, int x, int y) {
        // Rows are stored from the top, so y is flipped: in a 64 by 64 image, (0, 0) starts at
        // byte 63 * 64 * 4 = 16128.
        const std::size_t i = (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
    // A picture of one colour.
    static TexturePtr Solid(Color4B c, int w = 4, int h = 4) {
        Image image = Image::FromRgba(w, h, nullptr);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = c.r;
            image.rgba[i + 1] = c.g;
            image.rgba[i + 2] = c.b;
            image.rgba[i + 3] = c.a;
        }
        return Texture::FromImage(image);
    }
    // Corners run bottom left, bottom right, top left, top right. Texture v is 1 along the bottom,
    // matching pictures stored top row first.
    static Quad Square(float x, float y, float side, Color4B tint = {}) {
        Quad q;
        q.v[0] = {x, y, 0, 1, tint.r, tint.g, tint.b, tint.a};
        q.v[1] = {x + side, y, 1, 1, tint.r, tint.g, tint.b, tint.a};
        q.v[2] = {x, y + side, 0, 0, tint.r, tint.g, tint.b, tint.a};
        q.v[3] = {x + side, y + side, 1, 0, tint.r, tint.g, tint.b, tint.a};
        return q;
    }

    static inline std::unique_ptr<Window> window_;
    static inline std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::testing
