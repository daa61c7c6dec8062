// The floor of drawing: a bare GL loop that draws a background stretched over the screen and 400 moving sprites
// from one page in one buffer and one draw call, with no scene graph. The render benchmark sets the renderer
// against it, and the screens benchmark tells it beside the game's frames, so that a busy machine shows in both.
#pragma once

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace bench {

using engine::Quad;
using engine::Rect;
using engine::Vertex;

// This size and the design size below are both 16:9, so when the viewport fills the window one
// design unit is 1920 / 2048 = 0.9375 pixels on either axis.
constexpr int kWidth = 1920, kHeight = 1080;
constexpr engine::Size kDesign{2048, 1152};
constexpr int kSprites = 400;
// Eight pictures of 96 pixels make a row 768 wide, and the two rows end at 288 + 2 * 96 = 480, so
// background and pictures fit on the 1024 page.
constexpr int kPictures = 16;
constexpr int kPictureSide = 96;
constexpr int kPageSide = 1024;
constexpr int kBackgroundW = 512, kBackgroundH = 288;  // drawn stretched over the screen

// A page with a background at the top left and a row of round, soft-edged pictures beneath it.
inline engine::Image MakePage() {
    engine::Image page = engine::Image::FromRgba(kPageSide, kPageSide, nullptr);
    // Rows run from the top with four bytes a pixel, so put(10, 2, ...) starts at byte (2 * 1024 +
    // 10) * 4 = 8232. There is no bounds check or clamping: callers keep to the page and to
    // 0..255.
    auto put = [&](int x, int y, int r, int g, int b, int a) {
        std::uint8_t* p = &page.rgba[(static_cast<std::size_t>(y) * kPageSide + x) * 4];
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
        p[3] = static_cast<std::uint8_t>(a);
    };
    // The gradient ends at red 40 + 511 / 8 = 103 and green 90 + 287 / 6 = 137, so neither wraps
    // round in its byte.
    for (int y = 0; y < kBackgroundH; ++y)
        for (int x = 0; x < kBackgroundW; ++x) put(x, y, 40 + x / 8, 90 + y / 6, 60, 255);
    for (int i = 0; i < kPictures; ++i) {
        // This layout must stay the same as in PictureRect, or the sprites would show the wrong
        // part of the page.
        const int left = (i % 8) * kPictureSide, top = kBackgroundH + (i / 8) * kPictureSide;
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                const float dx = x - kPictureSide / 2.0f, dy = y - kPictureSide / 2.0f;
                const float edge = kPictureSide / 2.0f - std::sqrt(dx * dx + dy * dy);
                // The edge is the distance inward from a circle of radius 48, and alpha climbs
                // over its outer 4 pixels: 1 pixel in gives 64, 2.5 give 160. Just under 4
                // truncates to 255 at most, so the ramp meets the solid part without overflow.
                const int alpha = edge <= 0 ? 0 : edge >= 4 ? 255 : static_cast<int>(edge * 64);
                put(left + x, top + y, 255 - i * 12, 80 + i * 10, 40 + i * 13, alpha);
            }
    }
    return page;
}

inline engine::SpriteFramePtr Frame(const std::string& name, engine::TexturePtr page, Rect pixels) {
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->name = name;
    frame->texture = std::move(page);
    frame->pixelRect = pixels;
    frame->trimmedSize = frame->originalSize = pixels.size;
    return frame;
}

// The same grid as MakePage draws, for i from 0 to 15: picture 9 lies at (96, 384).
inline Rect PictureRect(int i) {
    return Rect((i % 8) * kPictureSide, kBackgroundH + (i / 8) * kPictureSide, kPictureSide, kPictureSide);
}

// Where sprite k stands in frame f: every sprite wanders over the whole screen.
inline engine::Vec2 Wander(int k, int f) {
    // The centre keeps to 124..1924 across and 76..1076 up, so even with its half side of 48 a
    // sprite stays within 2048 x 1152. The place depends on k and f alone, which makes runs
    // repeatable.
    return {kDesign.width / 2 + 900 * std::sin(0.011f * f + 0.37f * k),
            kDesign.height / 2 + 500 * std::cos(0.017f * f + 1.7f * k)};
}

// The window pixels that a frame of the floor draws from its page: the background over the whole viewport and
// the sprites, which wander within it.
inline double SampledPixels(const engine::Viewport& vp) {
    const double scale = vp.width / kDesign.width;
    const double side = kPictureSide * scale;
    // Overlaps and transparent corners count in full. With a 1920 x 1080 viewport a sprite's side
    // is 90, so the sum is 2,073,600 + 400 * 8,100 = 5,313,600.
    return static_cast<double>(vp.width) * vp.height + kSprites * side * side;
}

using Clock = std::chrono::steady_clock;

// Time and frames add up over calls of Frame, while drawCalls holds the count for one frame.
struct Result {
    double totalMs = 0;
    int frames = 0;
    int drawCalls = 0;
    double MeanMs() const { return frames ? totalMs / frames : 0; }
};

// --- The bare loop ----------------------------------------------------------------------------------------

inline constexpr const char* kBareVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_Position = u_mvp * vec4(a_position, 0.0, 1.0); v_texCoord = a_texCoord; v_color = a_color; }
)";
inline constexpr const char* kBareFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

// Needs a current GL context from construction to destruction. The constructor uploads the indices
// once, since the quads keep their order, and Frame refills the vertices. Check Ready first,
// because Frame uses the program without a test.
class BareLoop {
public:
    BareLoop(const engine::Viewport& vp, engine::TexturePtr page) : vp_(vp), page_(std::move(page)) {
        program_ = engine::ShaderProgram::Create(kBareVertex, kBareFragment);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        std::vector<std::uint16_t> indices;
        // The bound is inclusive because the background is a quad too: 401 quads, 2406 indices,
        // the highest 400 * 4 + 3 = 1603, well within 16 bits.
        for (int q = 0; q <= kSprites; ++q)
            for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(q * 4 + corner));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                     GL_STATIC_DRAW);
        quads_.resize(kSprites + 1);
    }
    ~BareLoop() {
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }

    void Frame(int f, Result& result) {
        // The clock starts before the quads are computed, so their CPU cost counts along with the
        // upload and the drawing.
        const auto start = Clock::now();
        // The background must be quad 0: triangles are drawn in index order, and the sprites blend
        // over it.
        quads_[0] = Square({kDesign.width / 2, kDesign.height / 2}, kDesign.width, kDesign.height,
                           Rect(0, 0, kBackgroundW, kBackgroundH));
        for (int k = 0; k < kSprites; ++k)
            quads_[k + 1] = Square(Wander(k, f), kPictureSide, kPictureSide, PictureRect(k % kPictures));

        glViewport(vp_.x, vp_.y, vp_.width, vp_.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_->GlHandle());
        // Stored by columns, this maps x 0..2048 and y 0..1152 to -1..1 with y upwards; x = 1536
        // becomes 1536 / 1024 - 1 = 0.5.
        const float mvp[16] = {2 / kDesign.width, 0, 0, 0, 0, 2 / kDesign.height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(program_->Uniform("u_mvp"), 1, GL_FALSE, mvp);
        glUniform1i(program_->Uniform("u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, page_->GlHandle());
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Quad)), quads_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        // Slots 0, 1 and 2 have to be the program's locations for position, texture coordinate and
        // colour, in that order.
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        // Normalized bytes turn 255 into 1.0, so the white vertices leave the texture's colours as
        // they are.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        // GL may return before the work is done; waiting here puts the drawing itself into the
        // measured time, not just the issuing of commands.
        glFinish();
        result.totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.drawCalls = 1;
        ++result.frames;
    }

    bool Ready() const { return program_ != nullptr; }

private:
    static Quad Square(engine::Vec2 centre, float w, float h, Rect pixels) {
        const float u0 = pixels.MinX() / kPageSide, u1 = pixels.MaxX() / kPageSide;
        const float v0 = pixels.MinY() / kPageSide, v1 = pixels.MaxY() / kPageSide;
        const float x0 = centre.x - w / 2, x1 = centre.x + w / 2, y0 = centre.y - h / 2, y1 = centre.y + h / 2;
        // Corners run bottom left, bottom right, top left, top right, as the index pattern 0 1 2,
        // 2 1 3 expects. The lower corners take v1 because page rows count downwards while y
        // counts upwards.
        return {{{x0, y0, u0, v1, 255, 255, 255, 255},
                 {x1, y0, u1, v1, 255, 255, 255, 255},
                 {x0, y1, u0, v0, 255, 255, 255, 255},
                 {x1, y1, u1, v0, 255, 255, 255, 255}}};
    }

    engine::Viewport vp_;
    engine::TexturePtr page_;
    std::shared_ptr<engine::ShaderProgram> program_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Quad> quads_;
};

}  // namespace bench
