/*
 * Checks the letterbox arithmetic, window creation without a display, and the pixels and counters
 * the renderer produces. The drawing tests share one pattern: Begin opens a frame, the quads,
 * clips and custom commands follow, and End yields the picture that At reads back. Counters are
 * read from LastFrameStats after End, so they describe the frame just closed. Coordinates run with
 * y up from the lower left corner, both for the quads and for the pixels read back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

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
    // The smaller of the two scales decides, and what is left over is split evenly. For 2048x1152
    // in 2560x1080 the scales are 1.25 and 0.9375; the second gives a picture 1920 wide, and the
    // 640 pixels left over make bars of 320.
    const Case cases[] = {
        {"16:9 fills", {2048, 1152}, 1920, 1080, {0, 0, 1920, 1080}},
        {"4:3 fills", {2048, 1536}, 1024, 768, {0, 0, 1024, 768}},
        {"wider window: bars left and right", {2048, 1152}, 2560, 1080, {320, 0, 1920, 1080}},
        {"taller window: bars above and below", {2048, 1536}, 800, 1000, {0, 200, 800, 600}},
        {"square window", {2048, 1152}, 512, 512, {0, 112, 512, 288}},
    };
    for (const Case& c : cases) {
        // The window's size in points equals the drawable's here, so pixel density plays no part
        // in the viewport.
        const Letterbox box(c.design, c.drawableW, c.drawableH, c.drawableW, c.drawableH);
        EXPECT_EQ(box.GetViewport(), c.expected) << c.what;
    }
}

// The width stays 2048 while the height is 2048 * h / w, held between 1152 and 1536. 1440x900
// gives 1280, inside the range; 2560x1080 would give 864 and is raised to 1152; 1000x1000 would
// give 2048 and is lowered to 1536.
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
    // Point 160 is pixel 320, the picture's left edge. Window y counts down from the top, so 0
    // becomes the full design height.
    const Vec2 topLeft = box.ToDesign(160, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1152, 1e-3);
    // Point 640 is pixel 1280; less the bar of 320 that is 960, and divided by the scale of 0.9375
    // it is 1024.
    const Vec2 centre = box.ToDesign(640, 270);
    EXPECT_NEAR(centre.x, 1024, 1e-3);
    EXPECT_NEAR(centre.y, 576, 1e-3);
    // Points on a bar are not clamped to the edge: pixel 20 lies 300 left of the picture, which
    // gives about -320.
    EXPECT_LT(box.ToDesign(10, 270).x, 0) << "a point on the bar lies outside the picture";
}

TEST(Window, WithoutADisplaySaysSo) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = driver ? driver : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string error;
    const auto window = Window::Create({}, &error);
    // The environment belongs to the whole process, so it is put back before anything is checked,
    // for the tests that run later.
    if (driver)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

using RendererDraws = OffscreenFrame;

TEST_F(RendererDraws, ARedQuadLandsWhereItShould) {
    Begin();
    // Covers x from 16 to 32 and y from 8 to 24. Pixel (31, 23) is therefore the last one inside,
    // and (20, 26) lies just above the top edge.
    renderer_->DrawQuad(nullptr, Square(16, 8, 16, kRed));
    const Image frame = End();
    ASSERT_EQ(frame.width, kSide);
    EXPECT_EQ(At(frame, 20, 12), kRed);
    EXPECT_EQ(At(frame, 31, 23), kRed);
    EXPECT_EQ(At(frame, 12, 12), kBlack);
    EXPECT_EQ(At(frame, 20, 26), kBlack) << "y is up: the quad lies in the lower half";
}

// A texture made in GL by someone else is drawn as the engine's own, and a second name replaces the first.
TEST_F(RendererDraws, ATextureMadeInGLIsDrawnAsTheEnginesOwn) {
    const auto glTexture = [](Color4B colour) {
        const std::vector<std::uint8_t> pixels(4 * 4 * 4, 0);
        std::vector<std::uint8_t> filled = pixels;
        for (std::size_t i = 0; i < filled.size(); i += 4) {
            filled[i] = colour.r;
            filled[i + 1] = colour.g;
            filled[i + 2] = colour.b;
            filled[i + 3] = colour.a;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // The default minifying filter expects mipmaps. With level 0 alone the texture would be
        // incomplete and would not show its colour.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, filled.data());
        return name;
    };
    const GLuint red = glTexture(kRed);
    // The texture takes over the GL name: replacing it further down deletes the name, so the test
    // does not delete it itself.
    const TexturePtr texture = Texture::FromGLTexture(red, 4, 4);
    EXPECT_TRUE(texture->IsLoaded());
    EXPECT_EQ(texture->GetContentSize(), Size(4, 4));
    Begin();
    renderer_->DrawQuad(texture.get(), Square(0, 0, 32));
    EXPECT_EQ(At(End(), 16, 16), kRed);

    const GLuint green = glTexture({0, 255, 0, 255});
    // The same object is given a new name in place, so those who hold the pointer draw the new
    // picture from the next frame on.
    ASSERT_TRUE(texture->initWithGLTexture(green, 4, 4));
    EXPECT_FALSE(glIsTexture(red));  // the first name was let go
    Begin();
    renderer_->DrawQuad(texture.get(), Square(0, 0, 32));
    // The parentheses around the colour keep the preprocessor from taking the commas in its braces
    // for further macro arguments.
    EXPECT_EQ(At(End(), 16, 16), (Color4B{0, 255, 0, 255}));
}

// A text of thousands of letters makes a picture wider than the graphics card takes: it draws nothing, not a
// black box over what lies beneath, and is not offered to the card again.
TEST_F(RendererDraws, APictureLargerThanTheCardTakesDrawsNothing) {
    const int largest = gl::MaxTextureSize();
    ASSERT_GT(largest, 0);
    // One pixel past the limit in width is enough to be refused, and a height of 1 keeps the
    // picture small in memory.
    const TexturePtr tooWide = Solid({255, 255, 255, 255}, largest + 1, 1);
    // The first frame meets the refusal, the second shows that the refusal holds. In both, the red
    // quad beneath must come through untouched.
    for (int frame = 0; frame < 2; ++frame) {
        Begin();
        renderer_->DrawQuad(nullptr, Square(0, 0, 32, kRed));
        renderer_->DrawQuad(tooWide.get(), Square(0, 0, 32));
        EXPECT_EQ(At(End(), 16, 16), kRed) << frame;
        EXPECT_FALSE(tooWide->IsLoaded());
    }
}

TEST_F(RendererDraws, StraightAlphaPicturesBlendOverWithTheirOpacity) {
    // White at alpha 128 over black gives 255 * 128 / 255 = 128. The second quad reaches the same
    // red through its tint instead, with an opaque picture, so both sources of opacity are
    // covered.
    const TexturePtr halfClear = Solid({255, 255, 255, 128}), white = Solid({255, 255, 255, 255});
    Begin();
    renderer_->DrawQuad(halfClear.get(), Square(0, 0, 32));
    renderer_->DrawQuad(white.get(), Square(32, 0, 32, {255, 0, 0, 128}));
    const Image frame = End();
    EXPECT_NEAR(At(frame, 16, 16).r, 128, 2);
    EXPECT_NEAR(At(frame, 48, 16).r, 128, 2) << "tint times opacity";
    EXPECT_EQ(At(frame, 48, 16).g, 0);
}

// The red quad fills the whole frame, and each quarter then tests one way of drawing an opaque
// picture over it. Drawing without blending is right just for the first quarter, where nothing is
// faded, added or clear.
TEST_F(RendererDraws, OpaquePicturesCoverWhatLiesBeneathUntilTheyFade) {
    const TexturePtr blue = Solid({0, 0, 255, 255}), grey = Solid({200, 200, 200, 255});
    Begin();
    renderer_->DrawQuad(nullptr, Square(0, 0, 64, kRed));
    renderer_->DrawQuad(blue.get(), Square(0, 0, 32));
    // Opacity 128 leaves 127 of the red beneath and adds 128 of blue, so an opaque picture alone
    // is no reason to turn blending off.
    renderer_->DrawQuad(blue.get(), Square(32, 0, 32, {255, 255, 255, 128}));
    // Adding blue to red gives magenta, where a plain overwrite would give blue.
    renderer_->DrawQuad(blue.get(), Square(0, 32, 32), BlendMode::Additive);
    renderer_->DrawQuad(grey.get(), Square(32, 32, 32, {0, 255, 0, 255}));
    const Image frame = End();
    EXPECT_EQ(At(frame, 16, 16), Color4B({0, 0, 255, 255}));
    EXPECT_NEAR(At(frame, 48, 16).r, 127, 2) << "a faded opaque picture still shows what lies beneath";
    EXPECT_NEAR(At(frame, 48, 16).b, 128, 2);
    EXPECT_EQ(At(frame, 16, 48), Color4B({255, 0, 255, 255})) << "other blend modes keep blending";
    EXPECT_EQ(At(frame, 48, 48), Color4B({0, 200, 0, 255})) << "a tinted one keeps its tint";
}

TEST_F(RendererDraws, CountsThePixelsCoveredAndThoseSampledFromAPicture) {
    // An alpha of 254 sets the second picture apart from plain white, so it really has to be
    // sampled.
    const TexturePtr white = Solid({255, 255, 255, 255}), picture = Solid({255, 255, 255, 254});
    // A square of side 16 * sqrt(2) turned 45 degrees: half of its bounding box.
    Quad turned = Square(0, 0, 0);
    // The corners go bottom, right, left, top, so that the two triangles of the quad share the
    // edge from right to left. The diagonals are 32 long, hence an area of 32 * 32 / 2 = 512,
    // against 1024 for the bounding box.
    const Vec2 corners[] = {{32, 16}, {48, 32}, {16, 32}, {32, 48}};
    for (int i = 0; i < 4; ++i) std::tie(turned.v[i].x, turned.v[i].y) = std::pair(corners[i].x, corners[i].y);
    struct Case {
        const char* what;
        std::function<void()> draw;
        double pixels;
        double sampled;
    };
    // The expected counts are areas after cutting. The square at x 56 reaches to 72 in a window 64
    // wide, so 8 * 16 = 128 pixels remain; the clip 8 wide leaves the same.
    const Case cases[] = {
        {"a tint alone", [&] { renderer_->DrawQuad(nullptr, Square(0, 0, 16, kRed)); }, 256, 0},
        {"a plain white picture shows its tint alone",
         [&] {
             // A plain white picture multiplies the tint by one, so the pixels count as covered
             // but not as sampled.
             renderer_->DrawQuad(white.get(), Square(0, 0, 16, {9, 6, 25, 102}));
         },
         256, 0},
        {"a picture", [&] { renderer_->DrawQuad(picture.get(), Square(0, 0, 16)); }, 256, 256},
        {"half outside the window", [&] { renderer_->DrawQuad(picture.get(), Square(56, 0, 16)); }, 128, 128},
        {"within a clip",
         [&] {
             renderer_->PushClip(Rect(0, 0, 8, 64));
             renderer_->DrawQuad(picture.get(), Square(0, 0, 16));
             renderer_->PopClip();
         },
         128, 128},
        {"turned: its own area, not its box", [&] { renderer_->DrawQuad(picture.get(), turned); }, 512, 512},
    };
    for (const Case& c : cases) {
        Begin();
        c.draw();
        End();
        EXPECT_NEAR(renderer_->LastFrameStats().pixels, c.pixels, 0.5) << c.what;
        EXPECT_NEAR(renderer_->LastFrameStats().sampledPixels, c.sampled, 0.5) << c.what;
    }
}

TEST_F(RendererDraws, BatchesConsecutiveQuadsOfOnePage) {
    // Both pages have the same colour, so the split between them can come from the texture's
    // identity alone.
    const TexturePtr page = Solid(kRed), other = Solid(kRed);
    struct Case {
        const char* what;
        std::function<void()> draw;
        int drawCalls;
        int quads;
    };
    // Quads join one draw call as long as page, blend mode and clip stay the same and no custom
    // command comes between them.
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
             // The page stays the same here; the change of blend mode alone ends the batch.
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             renderer_->DrawQuad(page.get(), Square(4, 0, 4), BlendMode::Additive);
         },
         2, 2},
        {"a clip",
         [&] {
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             renderer_->PushClip(Rect(0, 0, 32, 32));
             // Before, inside and after the clip make three calls: leaving the clip ends a batch
             // just as entering it does.
             renderer_->DrawQuad(page.get(), Square(4, 0, 4));
             renderer_->PopClip();
             renderer_->DrawQuad(page.get(), Square(8, 0, 4));
         },
         3, 3},
        {"a custom command",
         [&] {
             renderer_->DrawQuad(page.get(), Square(0, 0, 4));
             // Even an empty command splits the batch, since the quads before it have to be drawn
             // before it runs. The command itself does not count as a draw call.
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
    // The clips cover x 0 to 40 and 20 to 64, so 20 to 40 remains. Were the inner clip to replace
    // the outer one, the pixel at x 50 would be red.
    renderer_->PushClip(Rect(20, 0, 44, 64));
    renderer_->DrawQuad(nullptr, Square(0, 0, 64, kRed));
    renderer_->PopClip();
    renderer_->PopClip();
    const Image frame = End();
    EXPECT_EQ(At(frame, 10, 30), kBlack);
    EXPECT_EQ(At(frame, 30, 30), kRed);
    EXPECT_EQ(At(frame, 50, 30), kBlack);
}

TEST_F(RendererDraws, ClipsAndDrawingStayInsideTheLetterbox) {
    // A design twice as wide as tall in the square window: half scale, bars of 16 pixels above and below.
    const Letterbox box({128, 64}, kSide, kSide, kSide, kSide);
    const Viewport& vp = box.GetViewport();
    // Starts the frame itself rather than through Begin, as it needs the box's viewport: 64x32
    // pixels, 16 up from the bottom. The blue passed last must not show in the bars, which are
    // expected to be black.
    renderer_->BeginFrame(vp.x, vp.y, vp.width, vp.height, Rect(0, 0, 128, 64), {0, 0, 255, 255});
    // The clip is given in design units: 64 of them are 32 pixels at half scale, so red must stop
    // in the middle of the window.
    renderer_->PushClip(Rect(0, 0, 64, 64));
    // Reaches far beyond the design on every side, so that the bars stay black through the cutting
    // and not through the quad's shape.
    renderer_->DrawQuad(nullptr, Square(-100, -100, 400, kRed));
    renderer_->PopClip();
    renderer_->DrawQuad(nullptr, Square(64, -100, 400, {0, 255, 0, 255}));
    const Image frame = End();
    EXPECT_EQ(At(frame, 10, 20), kRed);
    EXPECT_EQ(At(frame, 40, 20), Color4B({0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 10, 8), kBlack) << "the bar below";
    EXPECT_EQ(At(frame, 40, 56), kBlack) << "the bar above";
}

TEST_F(RendererDraws, CustomCommandsLeaveTheRendererItsState) {
    Begin();
    // The command leaves GL with no program, no blending, no buffer and a scissor of one pixel.
    // The quad after it comes out right when the renderer sets its own state again instead of
    // relying on what it set earlier.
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

TEST_F(RendererDraws, APageUploadedMidFrameLeavesTheOthersTheirPictures) {
    // A program that shows its first picture: the second, uploaded on its first use, must not take its place.
    const auto first = ShaderProgram::Create(ShaderProgram::DefaultVertexSource(),
                                             "precision mediump float; uniform sampler2D u_texture;"
                                             "uniform sampler2D u_texture2; varying vec2 v_texCoord;"
                                             "void main() { gl_FragColor = texture2D(u_texture, v_texCoord)"
                                             " + 0.0 * texture2D(u_texture2, v_texCoord); }");
    // The shader adds the second picture times zero: the sampler stays in use, yet the colour
    // comes from the first picture alone.
    ASSERT_NE(first, nullptr);
    const TexturePtr red = Solid(kRed), blue = Solid({0, 0, 255, 255});
    Begin();
    // This draw puts red on the card, so at the next quad only blue is new. Were blue's upload to
    // leave it bound in red's place, the pixel at (48, 16) would turn blue.
    renderer_->DrawQuad(red.get(), Square(0, 0, 32));
    renderer_->DrawQuad(red.get(), Square(32, 0, 32), BlendMode::Normal, first.get(), blue.get());
    const Image frame = End();
    EXPECT_EQ(At(frame, 16, 16), kRed);
    EXPECT_EQ(At(frame, 48, 16), kRed);
}

TEST_F(RendererDraws, ABrokenShaderIsNull) {
    EXPECT_EQ(ShaderProgram::Create(ShaderProgram::DefaultVertexSource(), "void main() { nonsense; }"), nullptr);
    // The same call with a valid fragment source succeeds, so the null above comes from the broken
    // source and not from the context.
    EXPECT_NE(ShaderProgram::Create(ShaderProgram::DefaultVertexSource(),
                                    "precision mediump float; varying vec4 v_color;"
                                    "void main() { gl_FragColor = v_color; }"),
              nullptr);
}

}  // namespace
}  // namespace engine
