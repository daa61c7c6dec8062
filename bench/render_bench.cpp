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

#include "bare_loop.h"
#include "engine/gl.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace {

using namespace bench;
using engine::Rect;

// Frames drawn at the start of every run and left out of its figures, so that one-time costs of
// the first frames do not weigh on the mean.
constexpr int kWarmUpFrames = 20;
constexpr int kRounds = 3;
// Both limits are held against the batched run alone; the run with a texture per sprite is printed
// without a target.
constexpr double kMaxDrawCalls = 3;
constexpr double kMaxRatio = 1.3;

// --- The sprite path --------------------------------------------------------------------------------------

class SpriteScene {
public:
    // The frames must number at least kSprites, since the loop below indexes them without a check.
    // The renderer is kept by reference and has to outlive the scene.
    SpriteScene(engine::Renderer& renderer, const engine::Viewport& vp, std::vector<engine::SpriteFramePtr> frames,
                engine::SpriteFramePtr background)
        : renderer_(renderer), vp_(vp), root_(engine::Node::Make<engine::Node>()) {
        auto bg = engine::Sprite::CreateWithFrame(std::move(background));
        bg->SetPosition(kDesign.width / 2, kDesign.height / 2);
        bg->SetScaleX(kDesign.width / kBackgroundW);
        bg->SetScaleY(kDesign.height / kBackgroundH);
        root_->AddChild(bg);
        // The tree under root_ holds the sprites; sprites_ keeps bare pointers into it so that
        // Frame can move them without a search, and they hold only while the nodes stay in the
        // tree.
        for (int k = 0; k < kSprites; ++k) sprites_.push_back(root_->Add(engine::Sprite::CreateWithFrame(frames[k])));
    }

    // Moving the sprites lies inside the timed span, so the figure covers the scene's update as
    // well as its drawing. Positions depend only on the sprite's index and f.
    void Frame(int f, Result& result) {
        const auto start = Clock::now();
        for (int k = 0; k < kSprites; ++k) sprites_[k]->SetPosition(Wander(k, f));
        renderer_.BeginFrame(vp_.x, vp_.y, vp_.width, vp_.height, Rect({0, 0}, kDesign), {0, 0, 0, 255});
        root_->Visit(renderer_, engine::Affine::Identity());
        renderer_.EndFrame();
        glFinish();
        result.totalMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Time and frames add up over the calls, but the draw calls are overwritten: the result
        // tells those of the last frame, not a sum.
        result.drawCalls = renderer_.LastFrameStats().drawCalls;
        ++result.frames;
    }

private:
    engine::Renderer& renderer_;
    engine::Viewport vp_;
    engine::NodePtr root_;
    std::vector<engine::Sprite*> sprites_;
};

// Works with any class that has Frame(int, Result&), which is how the bare loop and the sprite
// scenes share it. The counter runs on through warm-up and later runs, so the motion never
// restarts: with 100 frames the first run warms up on 0 to 19 and times 20 to 119, and the next
// starts at 120.
template <class Scene>
Result Run(Scene& scene, int frames, int& frameCounter) {
    Result warmUp, result;
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Frame(frameCounter++, warmUp);
    for (int i = 0; i < frames; ++i) scene.Frame(frameCounter++, result);
    return result;
}

// Sums time and frames, so the mean is taken over every round's frames together; the draw calls
// are the latest round's.
void Add(Result& total, const Result& round) {
    total.totalMs += round.totalMs;
    total.frames += round.frames;
    total.drawCalls = round.drawCalls;
}

}  // namespace

int main(int argc, char** argv) {
    // Timed frames for each run of each round. Text that is no number reads as 0 and is raised to
    // 1, as are negative numbers.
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
    // Comes after the window, because building shaders needs the GL context that the window
    // brings.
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
        // Copied row by row, since rows lie kPageSide pixels apart in the page but kPictureSide
        // apart in the copy, at 4 bytes a pixel. For a picture at (10, 20), row 2 starts at byte
        // (22 * kPageSide + 10) * 4 of the page.
        for (int y = 0; y < kPictureSide; ++y) {
            std::copy_n(
                &pageImage.rgba[((static_cast<std::size_t>(pixels.MinY()) + y) * kPageSide + pixels.MinX()) * 4],
                kPictureSide * 4, &alone.rgba[static_cast<std::size_t>(y) * kPictureSide * 4]);
        }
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

    // The guard avoids a division by zero. Means of 2.4 ms batched and 2.0 ms bare give 1.2,
    // within the limit; 2.8 ms would give 1.4 and miss it.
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
    // Missed targets show only in the printed lines; the exit code is 1 just when the window, the
    // renderer or the bare loop could not be set up.
    return 0;
}
