// How fast the renderer draws a screen of sprites, against a bare GL loop that draws the same quads.
//
// A full-screen background and 400 moving sprites, all from one atlas page, on a 1920x1080 window. The
// bare loop is the floor: one buffer, one draw call, no scene graph. A third run gives every sprite its own
// texture, for reference. Every frame ends in glFinish, so the times are the GPU's too.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/gl.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace {

using engine::Quad;
using engine::Rect;
using engine::Vertex;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr engine::Size kDesign{2048, 1152};
constexpr int kSprites = 400;
constexpr int kPictures = 16;
constexpr int kPictureSide = 96;
constexpr int kPageSide = 1024;
constexpr int kBackgroundW = 512, kBackgroundH = 288;  // drawn stretched over the screen
constexpr int kWarmUpFrames = 20;
constexpr int kRounds = 3;
constexpr double kMaxDrawCalls = 3;
constexpr double kMaxRatio = 1.3;

// A page with a background at the top left and a row of round, soft-edged pictures beneath it.
engine::Image MakePage() {
    engine::Image page = engine::Image::FromRgba(kPageSide, kPageSide, nullptr);
    auto put = [&](int x, int y, int r, int g, int b, int a) {
        std::uint8_t* p = &page.rgba[(static_cast<std::size_t>(y) * kPageSide + x) * 4];
        p[0] = static_cast<std::uint8_t>(r);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(b);
        p[3] = static_cast<std::uint8_t>(a);
    };
    for (int y = 0; y < kBackgroundH; ++y)
        for (int x = 0; x < kBackgroundW; ++x) put(x, y, 40 + x / 8, 90 + y / 6, 60, 255);
    for (int i = 0; i < kPictures; ++i) {
        const int left = (i % 8) * kPictureSide, top = kBackgroundH + (i / 8) * kPictureSide;
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x) {
                const float dx = x - kPictureSide / 2.0f, dy = y - kPictureSide / 2.0f;
                const float edge = kPictureSide / 2.0f - std::sqrt(dx * dx + dy * dy);
                const int alpha = edge <= 0 ? 0 : edge >= 4 ? 255 : static_cast<int>(edge * 64);
                put(left + x, top + y, 255 - i * 12, 80 + i * 10, 40 + i * 13, alpha);
            }
    }
    return page;
}

engine::SpriteFramePtr Frame(const std::string& name, engine::TexturePtr page, Rect pixels) {
    auto frame = std::make_shared<engine::SpriteFrame>();
    frame->name = name;
    frame->texture = std::move(page);
    frame->pixelRect = pixels;
    frame->trimmedSize = frame->originalSize = pixels.size;
    return frame;
}

Rect PictureRect(int i) {
    return Rect((i % 8) * kPictureSide, kBackgroundH + (i / 8) * kPictureSide, kPictureSide, kPictureSide);
}

// Where sprite k stands in frame f: every sprite wanders over the whole screen.
engine::Vec2 Wander(int k, int f) {
    return {kDesign.width / 2 + 900 * std::sin(0.011f * f + 0.37f * k),
            kDesign.height / 2 + 500 * std::cos(0.017f * f + 1.7f * k)};
}

using Clock = std::chrono::steady_clock;

struct Result {
    double totalMs = 0;
    int frames = 0;
    int drawCalls = 0;
    double MeanMs() const { return frames ? totalMs / frames : 0; }
};

// --- The sprite path --------------------------------------------------------------------------------------

class SpriteScene {
public:
    SpriteScene(engine::Renderer& renderer, const engine::Viewport& vp, std::vector<engine::SpriteFramePtr> frames,
                engine::SpriteFramePtr background)
        : renderer_(renderer), vp_(vp), root_(engine::Node::Make<engine::Node>()) {
        auto bg = engine::Sprite::CreateWithFrame(std::move(background));
        bg->SetPosition(kDesign.width / 2, kDesign.height / 2);
        bg->SetScaleX(kDesign.width / kBackgroundW);
        bg->SetScaleY(kDesign.height / kBackgroundH);
        root_->AddChild(bg);
        for (int k = 0; k < kSprites; ++k) sprites_.push_back(root_->Add(engine::Sprite::CreateWithFrame(frames[k])));
    }

    void Frame(int f, Result& result) {
        const auto start = Clock::now();
        for (int k = 0; k < kSprites; ++k) sprites_[k]->SetPosition(Wander(k, f));
        renderer_.BeginFrame(vp_.x, vp_.y, vp_.width, vp_.height, Rect({0, 0}, kDesign), {0, 0, 0, 255});
        root_->Visit(renderer_, engine::Affine::Identity());
        renderer_.EndFrame();
        glFinish();
        result.totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        result.drawCalls = renderer_.LastFrameStats().drawCalls;
        ++result.frames;
    }

private:
    engine::Renderer& renderer_;
    engine::Viewport vp_;
    engine::NodePtr root_;
    std::vector<engine::Sprite*> sprites_;
};

// --- The bare loop ----------------------------------------------------------------------------------------

constexpr const char* kBareVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_Position = u_mvp * vec4(a_position, 0.0, 1.0); v_texCoord = a_texCoord; v_color = a_color; }
)";
constexpr const char* kBareFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

class BareLoop {
public:
    BareLoop(const engine::Viewport& vp, engine::TexturePtr page) : vp_(vp), page_(std::move(page)) {
        program_ = engine::ShaderProgram::Create(kBareVertex, kBareFragment);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        std::vector<std::uint16_t> indices;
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
        const auto start = Clock::now();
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
        const float mvp[16] = {2 / kDesign.width, 0, 0, 0, 0, 2 / kDesign.height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(program_->Uniform("u_mvp"), 1, GL_FALSE, mvp);
        glUniform1i(program_->Uniform("u_texture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, page_->GlHandle());
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Quad)), quads_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads_.size() * 6), GL_UNSIGNED_SHORT, nullptr);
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

template <class Scene>
Result Run(Scene& scene, int frames, int& frameCounter) {
    Result warmUp, result;
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame(frameCounter++, warmUp);
    for (int i = 0; i < frames; ++i) scene.Frame(frameCounter++, result);
    return result;
}

void Add(Result& total, const Result& round) {
    total.totalMs += round.totalMs;
    total.frames += round.frames;
    total.drawCalls = round.drawCalls;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;

    engine::WindowOptions options;
    options.title = "render benchmark";
    options.width = kWidth;
    options.height = kHeight;
    options.designSize = kDesign;
    options.resizable = false;
    std::string error;
    auto window = engine::Window::Create(options, &error);
    if (!window) {
        std::fprintf(stderr, "render benchmark: %s\n", error.c_str());
        return 1;
    }
    engine::Renderer renderer;
    if (!renderer.Init()) {
        std::fprintf(stderr, "render benchmark: the renderer's shaders do not build\n");
        return 1;
    }
    const engine::Viewport vp = window->GetLetterbox().GetViewport();

    const engine::Image pageImage = MakePage();
    const engine::TexturePtr page = engine::Texture::FromImage(pageImage);
    page->Ensure();
    std::vector<engine::SpriteFramePtr> shared, ownTexture;
    for (int k = 0; k < kSprites; ++k) {
        const Rect pixels = PictureRect(k % kPictures);
        shared.push_back(Frame("bench_" + std::to_string(k) + ".png", page, pixels));
        // The same picture in a texture of its own.
        engine::Image alone = engine::Image::FromRgba(kPictureSide, kPictureSide, nullptr);
        for (int y = 0; y < kPictureSide; ++y)
            std::copy_n(
                &pageImage.rgba[((static_cast<std::size_t>(pixels.MinY()) + y) * kPageSide + pixels.MinX()) * 4],
                kPictureSide * 4, &alone.rgba[static_cast<std::size_t>(y) * kPictureSide * 4]);
        auto texture = engine::Texture::FromImage(alone);
        ownTexture.push_back(
            Frame("own_" + std::to_string(k) + ".png", texture, Rect(0, 0, kPictureSide, kPictureSide)));
    }
    const auto background = Frame("bench_background.png", page, Rect(0, 0, kBackgroundW, kBackgroundH));

    BareLoop bare(vp, page);
    if (!bare.Ready()) return 1;
    SpriteScene batched(renderer, vp, shared, background);
    SpriteScene switching(renderer, vp, ownTexture, background);

    // Rounds take turns, so that a busy moment of the machine falls on all of them alike.
    Result bareTotal, batchedTotal, switchingTotal;
    int counter = 0;
    for (int round = 0; round < kRounds; ++round) {
        Add(bareTotal, Run(bare, frames, counter));
        Add(batchedTotal, Run(batched, frames, counter));
        Add(switchingTotal, Run(switching, frames, counter));
    }

    const double ratio = bareTotal.MeanMs() > 0 ? batchedTotal.MeanMs() / bareTotal.MeanMs() : 0;
    const bool callsMet = batchedTotal.drawCalls <= kMaxDrawCalls, ratioMet = ratio <= kMaxRatio;
    std::printf("render: %dx%d, a background and %d moving sprites from one page, %d frames x %d rounds\n", kWidth,
                kHeight, kSprites, frames, kRounds);
    std::printf("  %-20s %7.2f ms a frame, draw calls %d\n", "bare GL loop", bareTotal.MeanMs(), bareTotal.drawCalls);
    std::printf("  %-20s %7.2f ms a frame, draw calls %d, %.2fx the bare loop\n", "sprites, batched",
                batchedTotal.MeanMs(), batchedTotal.drawCalls, ratio);
    std::printf("  %-20s %7.2f ms a frame, draw calls %d\n", "texture per sprite", switchingTotal.MeanMs(),
                switchingTotal.drawCalls);
    std::printf("  targets: at most %.0f draw calls: %s; at most %.1fx the bare loop: %s\n", kMaxDrawCalls,
                callsMet ? "met" : "NOT met", kMaxRatio, ratioMet ? "met" : "NOT met");
    return 0;
}
