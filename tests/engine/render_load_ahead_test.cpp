#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "render_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::OffscreenFrame;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kHalfBlue{0, 0, 255, 128};
constexpr Color4B kBlack{0, 0, 0, 255};

// Pages on disk, as the baker leaves them, decoded only when a frame needs them.
class LoadAhead : public OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        if (IsSkipped()) return;
        dir_ = fs::temp_directory_path() / ("moldacre-load-ahead-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        renderer_->SetLoadAhead(true);
    }
    void TearDown() override {
        if (renderer_) renderer_->SetLoadAhead(false);
        fs::remove_all(dir_);
    }
    TexturePtr Page(const std::string& name, Color4B colour) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(Solid(colour)->Pixels().SavePng(path));
        return Texture::FromFile(path, 4, 4);
    }
    // Draws the quads as the host does: again for as long as the renderer asks. The passes it took.
    int DrawFrame(const std::vector<std::pair<Texture*, Quad>>& quads, Image* shown) {
        int passes = 0;
        do {
            ++passes;
            Begin();
            for (const auto& [texture, quad] : quads) renderer_->DrawQuad(texture, quad);
        } while (renderer_->EndFrame() && passes < 10);
        *shown = window_->Capture();
        return passes;
    }
    fs::path dir_;
};

TEST_F(LoadAhead, AFrameMeetingUnloadedPagesDecodesThemTogetherAndIsDrawnAgain) {
    const TexturePtr red = Page("red.png", kRed), blue = Page("blue.png", kHalfBlue), white = Solid({});
    const std::vector<std::pair<Texture*, Quad>> quads{
        {red.get(), Square(0, 0, 32)}, {blue.get(), Square(32, 0, 32)}, {white.get(), Square(0, 32, 32, kRed)}};
    Image shown;
    EXPECT_EQ(DrawFrame(quads, &shown), 2);
    EXPECT_TRUE(red->IsLoaded() && blue->IsLoaded() && white->IsLoaded());
    EXPECT_EQ(renderer_->LastFrameStats().uploads, 3);
    EXPECT_EQ(renderer_->LastFrameStats().quads, 3);
    // What shows is what a frame that decoded each page on meeting it shows.
    EXPECT_EQ(At(shown, 16, 16), kRed);
    const Color4B over = At(shown, 48, 16);
    EXPECT_EQ(over.r, 0);
    EXPECT_NEAR(over.b, 128, 1);
    EXPECT_EQ(At(shown, 16, 48), kRed);
    EXPECT_EQ(At(shown, 48, 48), kBlack);

    // Once loaded, a frame is drawn at once and uploads nothing.
    EXPECT_EQ(DrawFrame(quads, &shown), 1);
    EXPECT_EQ(renderer_->LastFrameStats().uploads, 0);
    EXPECT_EQ(At(shown, 16, 16), kRed);
}

TEST_F(LoadAhead, APageNotDrawnForAMinuteOfPlayIsDroppedAndComesBackWhenDrawn) {
    fs::create_directories(dir_ / "graphics");
    for (const auto& [file, colour] : {std::pair{"kept-0.png", kRed}, std::pair{"dropped-0.png", kHalfBlue}})
        ASSERT_TRUE(Solid(colour)->Pixels().SavePng((dir_ / "graphics" / file).string()));
    std::ofstream(dir_ / "graphics" / "expiry.atlas") << "page kept-0.png 4 4\npage dropped-0.png 4 4\n"
                                                         "frame kept.png 0 0 0 4 4 0 0 4 4\n"
                                                         "frame dropped.png 1 0 0 4 4 0 0 4 4\n";
    SpriteFrameCache& cache = SpriteFrameCache::Get();
    ASSERT_TRUE(cache.LoadAtlases(dir_.string()));
    Texture* kept = cache.Find("kept.png")->texture.get();
    Texture* dropped = cache.Find("dropped.png")->texture.get();
    Image shown;
    // The play time of the frames drawn, and whether the second page is drawn in them.
    const auto draw = [&](double playTime, bool both) {
        std::vector<std::pair<Texture*, Quad>> quads{{kept, Square(0, 0, 32)}, {kept, Square(32, 32, 16)}};
        if (both) quads.emplace_back(dropped, Square(32, 0, 32));
        DrawFrame(quads, &shown);
        cache.ExpirePages(renderer_->DrawnTextures(), playTime);
    };
    const double start = 100000.0;
    draw(start, true);
    EXPECT_EQ(renderer_->DrawnTextures(), (std::vector<Texture*>{kept, dropped}));
    draw(start + SpriteFrameCache::kPageLifetime - 1, false);
    EXPECT_TRUE(kept->IsLoaded() && dropped->IsLoaded());
    draw(start + SpriteFrameCache::kPageLifetime + 1, false);
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_FALSE(dropped->IsLoaded());
    // Drawn again, it is decoded again and shows as before.
    draw(start + SpriteFrameCache::kPageLifetime + 2, true);
    EXPECT_TRUE(dropped->IsLoaded());
    EXPECT_EQ(renderer_->LastFrameStats().uploads, 1);
    EXPECT_NEAR(At(shown, 48, 16).b, 128, 1);
}

TEST_F(LoadAhead, PagesDecodedBeforeTheFirstFrameAreOnlyUploadedByIt) {
    // Assets of their own: the cache knows every folder it has read.
    const fs::path assets = dir_ / "ahead";
    fs::create_directories(assets / "graphics");
    for (const auto& [file, colour] :
         {std::pair{"early-0.png", kRed}, std::pair{"unseen-0.png", kRed}, std::pair{"later-0.png", kHalfBlue}})
        ASSERT_TRUE(Solid(colour)->Pixels().SavePng((assets / "graphics" / file).string()));
    std::ofstream(assets / "graphics" / "ahead.atlas") << "page early-0.png 4 4\npage unseen-0.png 4 4\n"
                                                          "page later-0.png 4 4\n"
                                                          "frame early.png 0 0 0 4 4 0 0 4 4\n"
                                                          "frame unseen.png 1 0 0 4 4 0 0 4 4\n"
                                                          "frame later.png 2 0 0 4 4 0 0 4 4\n";
    SpriteFrameCache& cache = SpriteFrameCache::Get();
    ASSERT_TRUE(cache.LoadAtlases(assets.string()));
    Texture* early = cache.Find("early.png")->texture.get();
    Texture* unseen = cache.Find("unseen.png")->texture.get();
    Texture* later = cache.Find("later.png")->texture.get();
    std::vector<Texture*> pages;
    for (const TexturePtr& page : cache.PagesOf({"early.png", "unseen.png", "early.png", "no such picture.png"}))
        pages.push_back(page.get());
    EXPECT_EQ(pages, (std::vector<Texture*>{early, unseen}));
    Texture::DecodeAhead(pages);
    EXPECT_TRUE(early->IsDecodedAhead() && unseen->IsDecodedAhead());
    EXPECT_FALSE(later->IsDecodedAhead() || early->IsLoaded());
    // A frame that needs it and a page that was not decoded ahead uploads both, and shows them as ever.
    Image shown;
    EXPECT_EQ(DrawFrame({{early, Square(0, 0, 32)}, {later, Square(32, 0, 32)}}, &shown), 2);
    EXPECT_TRUE(early->IsLoaded() && later->IsLoaded());
    EXPECT_FALSE(early->IsDecodedAhead()) << "the frame took what was decoded ahead";
    EXPECT_EQ(renderer_->LastFrameStats().uploads, 2);
    EXPECT_EQ(At(shown, 16, 16), kRed);
    EXPECT_NEAR(At(shown, 48, 16).b, 128, 1);

    // Pixels decoded ahead and never drawn go as an undrawn page does, and the page still comes when drawn.
    // Play starts with the game.
    const double start = 0.0;
    cache.ExpirePages(renderer_->DrawnTextures(), start);
    cache.ExpirePages({}, start + SpriteFrameCache::kPageLifetime - 1);
    EXPECT_TRUE(unseen->IsDecodedAhead());
    cache.ExpirePages({}, start + SpriteFrameCache::kPageLifetime + 1);
    EXPECT_FALSE(unseen->IsDecodedAhead() || unseen->IsLoaded());
    EXPECT_EQ(DrawFrame({{unseen, Square(0, 32, 32)}}, &shown), 2);
    EXPECT_EQ(At(shown, 16, 48), kRed);
}

TEST_F(LoadAhead, APageDecodedAheadIsDrawnWholeFromThosePixelsAndIsNotDroppedBeforeItsFrame) {
    // Assets of their own: the cache reads a folder once a process.
    const fs::path assets = dir_ / "again";
    fs::create_directories(assets / "graphics");
    // Left half red, right half half-transparent blue: a page that comes back whole shows both.
    Image halves = Image::FromRgba(4, 4, nullptr);
    for (int i = 0; i < 16; ++i) {
        const Color4B c = i % 4 < 2 ? kRed : kHalfBlue;
        std::copy_n(std::array{c.r, c.g, c.b, c.a}.begin(), 4, halves.rgba.begin() + i * 4);
    }
    ASSERT_TRUE(halves.SavePng((assets / "graphics" / "again-0.png").string()));
    std::ofstream(assets / "graphics" / "again.atlas") << "page again-0.png 4 4\nframe again.png 0 0 0 4 4 0 0 4 4\n";
    SpriteFrameCache& cache = SpriteFrameCache::Get();
    ASSERT_TRUE(cache.LoadAtlases(assets.string()));
    const SpriteFramePtr frame = cache.Find("again.png");
    ASSERT_NE(frame, nullptr);
    const TexturePtr page = frame->texture;
    const std::vector<std::pair<Texture*, Quad>> quads{{page.get(), Square(0, 0, 32)}};
    Image shown;
    const double start = 200000.0;
    DrawFrame(quads, &shown);
    cache.ExpirePages(renderer_->DrawnTextures(), start);
    cache.ExpirePages({}, start + SpriteFrameCache::kPageLifetime + 1);
    ASSERT_FALSE(page->IsLoaded());

    // Asked for ahead a minute later, it is held for its frame: the next expiry keeps it.
    cache.DecodeAhead({page, page, nullptr}, start + 2 * SpriteFrameCache::kPageLifetime);
    EXPECT_TRUE(page->IsDecodedAhead());
    cache.WaitForDecodingAhead();
    cache.UploadDecodedAhead();
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_FALSE(page->IsDecodedAhead());
    cache.ExpirePages({}, start + 2 * SpriteFrameCache::kPageLifetime + 1);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_EQ(DrawFrame(quads, &shown), 1);
    EXPECT_EQ(renderer_->LastFrameStats().uploads, 0);
    EXPECT_EQ(At(shown, 8, 16), kRed);
    EXPECT_NEAR(At(shown, 24, 16).b, 128, 1);

    // A frame that meets a page still decoding ahead takes those pixels, waiting for them if need be.
    page->Unload();
    cache.DecodeAhead({page}, start + 3 * SpriteFrameCache::kPageLifetime);
    DrawFrame(quads, &shown);
    EXPECT_TRUE(page->IsLoaded());
    EXPECT_FALSE(page->IsDecodedAhead());
    EXPECT_EQ(At(shown, 8, 16), kRed);
    EXPECT_NEAR(At(shown, 24, 16).b, 128, 1);
    cache.UploadDecodedAhead();
}

// A page decoded ahead for a screen is held until that screen draws it; a screen closed or never drawn holds its
// pages no longer, while a page that was drawn keeps its minute and a page still shown stays.
TEST_F(LoadAhead, APageHeldForAScreenThatNeverDrawsItGoesWithoutWaitingAMinute) {
    const fs::path assets = dir_ / "held";
    fs::create_directories(assets / "graphics");
    const std::array files{"shown-0.png", "closed-0.png", "dismissed-0.png", "beneath-0.png"};
    std::ofstream atlas(assets / "graphics" / "held.atlas");
    for (const char* file : files) {
        ASSERT_TRUE(Solid(kRed)->Pixels().SavePng((assets / "graphics" / file).string()));
        atlas << "page " << file << " 4 4\n";
    }
    for (std::size_t i = 0; i < files.size(); ++i) atlas << "frame held" << i << ".png " << i << " 0 0 4 4 0 0 4 4\n";
    atlas.close();
    SpriteFrameCache& cache = SpriteFrameCache::Get();
    ASSERT_TRUE(cache.LoadAtlases(assets.string()));
    std::vector<TexturePtr> pages;
    for (std::size_t i = 0; i < files.size(); ++i)
        pages.push_back(cache.Find("held" + std::to_string(i) + ".png")->texture);
    const TexturePtr &shown = pages[0], &closed = pages[1], &dismissed = pages[2], &beneath = pages[3];
    const TexturePtr loose = Solid(kRed);
    const auto heldAndUploaded = [&](const std::vector<TexturePtr>& wanted, double playTime) {
        cache.DecodeAhead(wanted, playTime);
        cache.WaitForDecodingAhead();
        cache.UploadDecodedAhead();
    };
    Image image;
    const double start = 300000.0;
    heldAndUploaded({shown, closed}, start);
    ASSERT_TRUE(shown->IsLoaded() && closed->IsLoaded());
    DrawFrame({{shown.get(), Square(0, 0, 32)}}, &image);
    cache.ExpirePages(renderer_->DrawnTextures(), start + 1);
    EXPECT_TRUE(closed->IsLoaded()) << "held for its screen's first frame";
    cache.ExpirePages({}, start + SpriteFrameCache::kAheadHold + 2);
    EXPECT_TRUE(shown->IsLoaded()) << "drawn, it keeps its minute";
    EXPECT_FALSE(closed->IsLoaded()) << "never drawn, it is not kept for a minute";

    // A dialog dismissed before its first frame lets go of its pages at once, but not of one drawn within its
    // lifetime, one that a screen still shown draws, or a loose picture that lives on the GPU alone.
    const double later = start + 10.0;
    loose->Ensure();
    heldAndUploaded({shown, dismissed, beneath, loose}, later);
    cache.LetGo({shown, dismissed, beneath, loose, nullptr}, {beneath}, later + 1);
    EXPECT_FALSE(dismissed->IsLoaded() || dismissed->IsDecodedAhead());
    EXPECT_TRUE(shown->IsLoaded() && beneath->IsLoaded() && loose->IsLoaded());
    cache.ExpirePages({}, later + 2);
    EXPECT_TRUE(beneath->IsLoaded()) << "still held for the screen beneath";

    // One let go while still decoding ahead is torn down safely, and any page let go comes back whole when drawn.
    cache.DecodeAhead({closed}, later + 3);
    cache.LetGo({closed}, {}, later + 3);
    EXPECT_FALSE(closed->IsDecodedAhead());
    cache.UploadDecodedAhead();
    EXPECT_EQ(DrawFrame({{dismissed.get(), Square(0, 0, 32)}, {closed.get(), Square(32, 0, 32)}}, &image), 2);
    EXPECT_EQ(At(image, 16, 16), kRed);
    EXPECT_EQ(At(image, 48, 16), kRed);
}

TEST_F(LoadAhead, APageLetGoWhileDecodingAheadIsTornDownSafely) {
    const TexturePtr kept = Page("kept.png", kRed);
    {
        TexturePtr dropped = Page("dropped.png", kHalfBlue);
        Texture::DecodeAhead({dropped.get(), kept.get()});
        EXPECT_TRUE(dropped->IsDecodedAhead());
    }
    ASSERT_TRUE(kept->IsDecodedAhead());
    kept->WaitForDecodedAhead();
    EXPECT_TRUE(kept->IsReadyAhead());
    Image shown;
    DrawFrame({{kept.get(), Square(0, 0, 32)}}, &shown);
    EXPECT_EQ(At(shown, 16, 16), kRed);
    // A page in memory or already loaded is not decoded ahead.
    const TexturePtr solid = Solid(kRed);
    Texture::DecodeAhead({solid.get(), kept.get()});
    EXPECT_FALSE(solid->IsDecodedAhead() || kept->IsDecodedAhead());
}

TEST_F(LoadAhead, APageThatCannotBeReadIsNotAskedForAgain) {
    const TexturePtr missing = Texture::FromFile((dir_ / "nowhere.png").string(), 4, 4);
    const TexturePtr red = Page("red.png", kRed);
    const std::vector<std::pair<Texture*, Quad>> quads{{missing.get(), Square(0, 0, 32)},
                                                       {red.get(), Square(32, 0, 32)}};
    Image shown;
    EXPECT_EQ(DrawFrame(quads, &shown), 2);
    EXPECT_TRUE(missing->HasFailed());
    EXPECT_EQ(At(shown, 48, 16), kRed);
    EXPECT_EQ(DrawFrame(quads, &shown), 1);
}

TEST_F(LoadAhead, APageDrawnOnlyOutOfSightIsNotDecoded) {
    const TexturePtr beside = Page("beside.png", kRed), clipped = Page("clipped.png", kRed);
    Image shown;
    int passes = 0;
    do {
        ++passes;
        Begin();
        renderer_->DrawQuad(beside.get(), Square(kSide + 10, 0, 32));
        renderer_->PushClip(Rect(0, 0, 16, 16));
        renderer_->DrawQuad(clipped.get(), Square(20, 20, 8));
        renderer_->PopClip();
    } while (renderer_->EndFrame() && passes < 10);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(beside->IsLoaded() || clipped->IsLoaded());
    EXPECT_EQ(renderer_->LastFrameStats().quads, 0);
}

class EnsureAll : public OffscreenFrame {};

TEST_F(EnsureAll, LoadsEachPageOnceWhateverItsLayout) {
    // The baked blank is a plain white page without an alpha channel: it loads as opaque white.
    SpriteFrameCache cache;
    ASSERT_TRUE(cache.LoadAtlases(MOLDACRE_ASSETS));
    const SpriteFramePtr blank = cache.Find("empty_texture.png");
    ASSERT_NE(blank, nullptr);
    const TexturePtr red = Solid(kRed);
    Texture::EnsureAll({blank->texture.get(), red.get(), blank->texture.get(), nullptr});
    ASSERT_TRUE(blank->texture->IsLoaded());
    EXPECT_TRUE(blank->texture->IsPlainWhite());
    EXPECT_TRUE(blank->texture->IsOpaque());
    EXPECT_TRUE(red->IsLoaded());
    EXPECT_EQ(blank->texture->PixelWidth(), static_cast<int>(blank->originalSize.width));

    // A program that samples the blank sees white wherever it samples, tinted as asked.
    const auto sampling = ShaderProgram::Create(ShaderProgram::DefaultVertexSource(),
                                                "precision mediump float; uniform sampler2D u_texture;"
                                                "varying vec2 v_texCoord; varying vec4 v_color;"
                                                "void main() { gl_FragColor = texture2D(u_texture, v_texCoord)"
                                                " * v_color; }");
    ASSERT_NE(sampling, nullptr);
    Begin();
    renderer_->DrawQuad(blank->texture.get(), Square(0, 0, 64, kRed), BlendMode::Normal, sampling.get());
    const Image frame = End();
    EXPECT_EQ(At(frame, 5, 5), kRed);
    EXPECT_EQ(At(frame, 60, 60), kRed);
}

}  // namespace
}  // namespace engine
