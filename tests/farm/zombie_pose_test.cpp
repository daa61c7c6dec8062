// Every drawn kind, drawn from the baked pictures at the extremes of its animations: no joint may open a gap.
//
// Set MOLDACRE_FIGURE_SHOTS to a folder to keep each kind's strip of poses there as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "farm/zombie.h"

namespace {

using engine::Image;

// One pose per column, the figure's feet at the bottom middle.
constexpr int kColumn = 320;
constexpr int kHeight = 320;
constexpr float kFeetY = 16.0f;

struct Pose {
    const char* name;
    float bodyStretch;  // the body's y scale
    bool headBack;      // the head at its furthest clockwise tilt, else its furthest the other way
    bool armsOut;       // each arm at its swing's larger angle
    bool armsCrossed;   // the second arm the other way from the first
    float eyes;
};
// The body squashes to 0.95 when breathing and stretches to 1.2 in the belly dance, where the eyes grow to 1.35;
// heads tilt from -5 degrees (idle swings) to 22 (feeding), arms to the ends of their swings.
constexpr std::array kPoses{
    Pose{"rest", 1.0f, false, false, false, 1.0f},  Pose{"squashed", 0.95f, false, false, false, 1.0f},
    Pose{"danced", 1.2f, true, true, false, 1.35f}, Pose{"stretched", 1.2f, false, true, true, 1.35f},
    Pose{"fed", 0.95f, true, false, true, 1.0f},
};
constexpr float kHeadForward = -5.0f;
constexpr float kHeadBack = 22.0f;

// Parts of the figure that stand apart: islands of ink on the black ground, leaving out specks of edge shading.
int Islands(const Image& image, int x0, int x1) {
    constexpr int kInk = 24;
    constexpr int kSpeck = 12;
    const int w = image.width, h = image.height;
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    const auto inked = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return std::max({image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) > kInk;
    };
    int islands = 0;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[static_cast<std::size_t>(y) * w + x] || !inked(x, y)) continue;
            int size = 0;
            stack.assign(1, {x, y});
            seen[static_cast<std::size_t>(y) * w + x] = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < x0 || nx >= x1 || ny < 0 || ny >= h) continue;
                        char& mark = seen[static_cast<std::size_t>(ny) * w + nx];
                        if (mark || !inked(nx, ny)) continue;
                        mark = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            if (size >= kSpeck) ++islands;
        }
    }
    return islands;
}

float Larger(const ZombieSwing& s) { return std::max(s.to, s.back); }
float Smaller(const ZombieSwing& s) { return std::min(s.to, s.back); }

void Place(Zombie& zombie, const Pose& pose, const ZombieFigureRow& row) {
    if (auto* body = zombie.GetBody()) body->SetScaleY(pose.bodyStretch);
    if (auto* head = zombie.GetHead()) {
        head->SetRotation(pose.headBack ? std::max(kHeadBack, Larger(row.headSwing))
                                        : std::min(kHeadForward, Smaller(row.headSwing)));
    }
    if (auto* arm = zombie.GetFirstArm())
        arm->SetRotation(pose.armsOut ? Larger(row.arm1Swing) : Smaller(row.arm1Swing));
    if (auto* arm = zombie.GetSecondArm()) {
        const bool out = pose.armsCrossed ? !pose.armsOut : pose.armsOut;
        arm->SetRotation(out ? Larger(row.arm2Swing) : Smaller(row.arm2Swing));
    }
    if (auto* eyes = zombie.GetEyes()) eyes->SetScale(pose.eyes);
    zombie.UpdateBodyParts();
}

class ZombiePoses : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::WindowOptions options;
        options.width = kColumn * static_cast<int>(kPoses.size());
        options.height = kHeight;
        options.designSize = engine::Size(static_cast<float>(options.width), kHeight);
        options.resizable = false;
        std::string error;
        window_ = engine::Window::Create(options, &error);
        if (!window_) return;
        renderer_ = std::make_unique<engine::Renderer>();
        if (!renderer_->Init()) renderer_.reset();
        atlases_ = engine::SpriteFrameCache::Get().LoadAtlases(MOLDACRE_ASSETS);
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
        engine::Director::Get().Reset();
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no offscreen window";
        ASSERT_TRUE(atlases_) << "the pictures are not baked";
    }

    // The kind in every pose, side by side.
    static Image Strip(ZombieType type, int index) {
        auto zombie = engine::Node::Make<Zombie>();
        zombie->Setup(type, index);  // off stage: its loops wait, and the poses are set by hand
        const ZombieFigureRow& row = ZombieFigureOf(type, index);
        const engine::Viewport& vp = window_->GetLetterbox().GetViewport();
        const engine::Size size = window_->DesignSize();
        renderer_->BeginFrame(vp.x, vp.y, vp.width, vp.height, engine::Rect({}, size), {0, 0, 0, 255});
        for (std::size_t i = 0; i < kPoses.size(); ++i) {
            Place(*zombie, kPoses[i], row);
            zombie->SetPosition(kColumn * (static_cast<float>(i) + 0.5f), kFeetY);
            zombie->Visit(*renderer_, engine::Affine::Identity());
        }
        renderer_->EndFrame();
        zombie->Cleanup();
        return window_->Capture();
    }

    static inline std::unique_ptr<engine::Window> window_;
    static inline std::unique_ptr<engine::Renderer> renderer_;
    static inline bool atlases_ = false;
};

TEST_F(ZombiePoses, NoJointOpensAGapAtTheExtremes) {
    const char* shots = std::getenv("MOLDACRE_FIGURE_SHOTS");
    int drawn = 0;
    for (int type = 0; type < economy::kZombieTypes; ++type) {
        for (int index = 0; index < economy::ZombieKinds(type); ++index) {
            const auto kind = static_cast<ZombieType>(type);
            if (!IsZombieFigureDrawn(kind, index)) continue;
            ++drawn;
            const std::string name = ZombieFileBaseName(kind, index);
            const Image strip = Strip(kind, index);
            ASSERT_FALSE(strip.Empty());
            if (shots) strip.SavePng(std::string(shots) + "/" + name + ".png");
            const int atRest = Islands(strip, 0, kColumn);
            EXPECT_GE(atRest, 1) << name << " shows nothing";
            for (std::size_t i = 1; i < kPoses.size(); ++i) {
                const int x0 = kColumn * static_cast<int>(i);
                EXPECT_LE(Islands(strip, x0, x0 + kColumn), atRest) << name << " comes apart " << kPoses[i].name;
            }
        }
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace
