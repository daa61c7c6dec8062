/*
 * Draws sprites offscreen and reads the pixels back to check trimming, flipping, tint, batching
 * and custom shaders, and checks what sprites report about themselves without drawing. The suite
 * setup writes one small page to a temporary file and registers two pictures cut from it, which
 * the tests then ask for by name. Pixel tests pass a sprite to Draw, which returns the finished
 * frame, and probe that frame through Local. The page, its file and the cached frames are shared
 * by the whole suite, so what one test draws leaves its mark on the page the next one sees.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/dump.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "render_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::OffscreenFrame;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
// Also what a probe reads where nothing was drawn, so it stands for the empty margins below.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Vec2 kAt{8, 8};  // where the sprites' bottom left corners stand

// "bar.png" is 32x8 units; its trimmed pixels lie 4 in from the left and 2 down from the top, 24x4, the
// left half red and the right half green. They sit at (10, 5) in a 64x16 page read from a file.
class SpriteDraws : public OffscreenFrame {
protected:
    // page_ has to be set before Frame is called, because Frame puts it into each picture it
    // builds.
    static void SetUpTestSuite() {
        OffscreenFrame::SetUpTestSuite();
        Image page = Image::FromRgba(64, 16, nullptr);
        for (int y = 5; y < 9; ++y) {
            for (int x = 10; x < 34; ++x) {
                // Four bytes a pixel in rows of 64: the bar's first pixel, (10, 5), starts at (5 *
                // 64 + 10) * 4 = 1320. Columns 10 to 21 turn red and 22 to 33 green, twelve of
                // each.
                std::uint8_t* p = &page.rgba[static_cast<std::size_t>(y * 64 + x) * 4];
                p[x < 22 ? 0 : 1] = 255;
                p[3] = 255;
            }
        }
        // The process id keeps test processes that run side by side from overwriting or deleting
        // each other's page.
        pagePath_ = (fs::temp_directory_path() / ("moldacre-sprite-" + std::to_string(::getpid()) + ".png")).string();
        ASSERT_TRUE(page.SavePng(pagePath_));
        page_ = Texture::FromFile(pagePath_, 64, 16);
        SpriteFrameCache::Get().Add(Frame("bar.png", Rect(10, 5, 24, 4), {4, 2}, {32, 8}));
        // Cut from the first four columns of the bar's red half with no trim, so it is solid red
        // from edge to edge.
        SpriteFrameCache::Get().Add(Frame("square.png", Rect(10, 5, 4, 4), {0, 0}, {4, 4}));
    }
    static void TearDownTestSuite() {
        // The cached frames hold the texture as well, so resetting page_ alone would not let go of
        // it.
        SpriteFrameCache::Get().Remove("bar.png");
        SpriteFrameCache::Get().Remove("square.png");
        page_.reset();
        fs::remove(pagePath_);
        OffscreenFrame::TearDownTestSuite();
    }
    static SpriteFramePtr Frame(const char* name, Rect pixels, Vec2 trim, Size size) {
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = name;
        frame->texture = page_;
        frame->pixelRect = pixels;
        frame->trimOffset = trim;
        frame->trimmedSize = pixels.size;
        frame->originalSize = size;
        return frame;
    }
    // Replaces the sprite's anchor and position so that its bottom left corner lands on kAt, which
    // Local relies on. A test that checks the anchor must do so without calling this, or before
    // it.
    static Image Draw(Sprite& sprite) {
        sprite.SetAnchorPoint({0, 0});
        sprite.SetPosition(kAt);
        Begin();
        sprite.Visit(*renderer_, Affine::Identity());
        return End();
    }
    // Turns a point measured from the sprite's bottom left corner into a frame pixel: (8, 4) reads
    // pixel (16, 12).
    static Color4B Local(const Image& frame, float x, float y) {
        return At(frame, static_cast<int>(kAt.x + x), static_cast<int>(kAt.y + y));
    }

    static inline std::string pagePath_;
    static inline TexturePtr page_;
};

// The size comes from the cached frame, so asking for it leaves the file unread. Since page_ is
// shared, the check before Draw holds only while no earlier test has drawn from the page.
TEST_F(SpriteDraws, ThePageIsDecodedWhenFirstDrawn) {
    auto sprite = Sprite::Create("bar.png");
    EXPECT_EQ(sprite->GetContentSize(), Size(32, 8));
    EXPECT_EQ(sprite->GetAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(page_->IsLoaded());
    Draw(*sprite);
    EXPECT_TRUE(page_->IsLoaded());
}

TEST_F(SpriteDraws, TextureRectanglesDrawOnlyWhatLiesOnTheTrimmedPixels) {
    struct Probe {
        float x, y;  // in the sprite's own space
        Color4B color;
    };
    struct Case {
        const char* what;
        Rect rect;
        bool flipX;
        std::vector<Probe> probes;
    };
    // Rectangles count y down from the picture's top, probes count it up from the sprite's bottom.
    // Unflipped, the whole picture has red at x 4 to 16 and green at 16 to 28, both at y 2 to 6.
    // Starting at x 16 moves the green to 0 to 12, hence green at 4 and black at 14. Starting 4
    // down leaves the bar's lower two rows at y 6 to 8, hence red at 7 and black at 4.
    const Case cases[] = {
        {"the whole picture, its margins empty",
         {0, 0, 32, 8},
         false,
         {{8, 4, kRed}, {20, 4, kGreen}, {2, 4, kBlack}, {30, 4, kBlack}, {8, 7, kBlack}, {8, 1, kBlack}}},
        {"flipped, the trim mirrored too", {0, 0, 32, 8}, true, {{8, 4, kGreen}, {20, 4, kRed}, {2, 4, kBlack}}},
        {"no width: nothing", {0, 0, 0, 8}, false, {{0, 4, kBlack}, {8, 4, kBlack}, {20, 4, kBlack}}},
        {"reaching past the right edge", {16, 0, 40, 8}, false, {{4, 4, kGreen}, {14, 4, kBlack}, {30, 4, kBlack}}},
        {"reaching below the bottom", {0, 4, 32, 8}, false, {{8, 7, kRed}, {8, 4, kBlack}, {8, 1, kBlack}}},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::Create("bar.png");
        sprite->SetTextureRect(c.rect);
        sprite->SetFlippedX(c.flipX);
        // The size follows the rectangle asked for, even where it leaves the picture: {16, 0, 40,
        // 8} gives 40x8.
        EXPECT_EQ(sprite->GetContentSize(), c.rect.size) << c.what;
        const Image frame = Draw(*sprite);
        for (const Probe& p : c.probes)
            EXPECT_EQ(Local(frame, p.x, p.y), p.color) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(SpriteDraws, ChangingThePictureKeepsAnchorTintAndFlip) {
    auto sprite = Sprite::Create("bar.png");
    sprite->SetAnchorPoint({0.25f, 1});
    sprite->SetColor({10, 20, 30});
    sprite->SetOpacity(40);
    sprite->SetFlippedX(true);
    // A rectangle unlike either picture's full one, to show that SetPicture goes back to the whole
    // of the new picture.
    sprite->SetTextureRect(Rect(4, 2, 3, 3));
    sprite->SetPicture("square.png");
    EXPECT_EQ(sprite->GetPictureName(), "square.png");
    EXPECT_EQ(sprite->GetContentSize(), Size(4, 4));
    EXPECT_EQ(sprite->GetTextureRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->GetAnchorPoint(), Vec2(0.25f, 1));
    EXPECT_EQ(sprite->GetColor(), Color3B({10, 20, 30}));
    EXPECT_EQ(sprite->GetOpacity(), 40);
    EXPECT_TRUE(sprite->IsFlippedX());
}

TEST_F(SpriteDraws, TintAndOpacityReachThePixelsWhenChanged) {
    auto sprite = Sprite::Create("square.png");
    // Drawn once before the changes, so that a quad kept from this draw would show up as full red
    // below.
    Draw(*sprite);
    sprite->SetColor({255, 0, 255});
    sprite->SetOpacity(128);
    const Image frame = Draw(*sprite);
    EXPECT_NEAR(Local(frame, 2, 2).r, 128, 2) << "the quad made for the first draw was made again";
    EXPECT_EQ(Local(frame, 2, 2).g, 0);
}

TEST_F(SpriteDraws, TheDumpNamesThePictureShown) {
    auto root = Node::Make<Node>();
    root->AddChild(Sprite::Create("bar.png"));
    root->AddChild(Sprite::Create("not_there.png"));
    const std::vector<DumpEntry> entries = DumpVisible(*root);
    ASSERT_EQ(entries.size(), 1u) << "a sprite without its picture shows nothing";
    EXPECT_EQ(entries[0].kind, DumpKind::Sprite);
    EXPECT_EQ(entries[0].image, "bar.png");
    // The default anchor is the centre and the position is the origin, so the left edge is -0.5 *
    // 32 = -16 and the bottom -0.5 * 8 = -4. The box spans the untrimmed size, margins included.
    EXPECT_EQ(entries[0].box, Rect(-16, -4, 32, 8));
}

TEST_F(SpriteDraws, AMissingPictureGivesAnEmptySpriteReportedOnce) {
    // The name must be one no other test asks for: a name is counted once, so an earlier request
    // would leave the count at before.
    const int before = Files::Get().MissingCount();
    auto first = Sprite::Create("no_such_picture.png");
    auto second = Sprite::Create("no_such_picture.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetContentSize(), Size(0, 0));
    EXPECT_EQ(Files::Get().MissingCount(), before + 1);
    Draw(*first);
    EXPECT_EQ(renderer_->LastFrameStats().quads, 0);
}

TEST_F(SpriteDraws, SpritesOfOnePageShareADrawCall) {
    auto root = Node::Make<Node>();
    // The two pictures alternate but lie on the same page, so these ten take one draw call. The
    // additive sprite uses that page too, and its blend mode alone costs the second call.
    for (int i = 0; i < 10; ++i) root->AddChild(Sprite::Create(i % 2 ? "bar.png" : "square.png"));
    auto glow = Sprite::Create("square.png");
    glow->SetBlendMode(BlendMode::Additive);
    root->AddChild(glow);
    Begin();
    root->Visit(*renderer_, Affine::Identity());
    End();
    EXPECT_EQ(renderer_->LastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer_->LastFrameStats().quads, 11);
}

TEST_F(SpriteDraws, ACustomShaderSamplesTheSecondTexture) {
    // Only the alpha of the sprite's own picture is used, which is 1 on the square, so its red
    // cannot reach the result. Blue appears only if the second texture is bound to u_texture2.
    const auto program = ShaderProgram::Create(ShaderProgram::DefaultVertexSource(),
                                               "precision mediump float;"
                                               "uniform sampler2D u_texture;"
                                               "uniform sampler2D u_texture2;"
                                               "varying vec2 v_texCoord;"
                                               "void main() {"
                                               "  gl_FragColor = texture2D(u_texture, v_texCoord).a *"
                                               "                 texture2D(u_texture2, vec2(0.5, 0.5));"
                                               "}");
    ASSERT_NE(program, nullptr);
    const TexturePtr blue = Solid({0, 0, 255, 255});
    auto sprite = Sprite::Create("square.png");
    sprite->SetShaderProgram(program, blue);
    Image frame = Draw(*sprite);
    EXPECT_EQ(Local(frame, 2, 2), Color4B({0, 0, 255, 255}));

    sprite->SetShaderProgram(nullptr);  // back to the ordinary one
    frame = Draw(*sprite);
    EXPECT_EQ(Local(frame, 2, 2), kRed);
}

}  // namespace
}  // namespace engine
