/*
 * Checks the path from a baked atlas manifest to the pictures a game asks for by name. Text is
 * parsed into pages and frames, SpriteFrameCache loads the manifests under a folder and answers by
 * name, and TextureCache delivers page textures through callbacks. The fixture writes a small real
 * sheet to a temporary folder, so the file handling is tested as well. Callbacks of LoadAsync run
 * only from Poll, which is why the order of those calls matters in the last test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "engine/texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A frame line gives a name, a page index, the rectangle on the page, the offset of the trimmed
// pixels and the size of the untrimmed picture. The rectangle must fit the page and the trimmed
// part the picture: 250 + 10 goes past a page 256 wide, and 5 + 10 past a picture 12 wide. A
// rectangle of 0 x 0 is allowed and stands for a picture with nothing to draw.
TEST(AtlasManifest, ReadsPagesAndFramesAndSkipsDamagedLines) {
    const AtlasManifest m = ParseAtlasManifest(
        "# main screen\n"
        "page main_0.png 256 128\n"
        "frame ui_close.png 0 10 20 30 40 2 3 34 46   # trimmed\n"
        "frame empty.png 0 0 0 0 0 0 0 12 12\n"
        "frame short.png 0 1 2 3\n"                // too few numbers
        "frame word.png 0 a 2 3 4 0 0 3 4\n"       // not a number
        "frame far.png 1 0 0 4 4 0 0 4 4\n"        // no such page
        "frame big.png 0 250 0 10 10 0 0 10 10\n"  // outside its page
        "frame off.png 0 0 0 10 10 5 0 12 10\n"    // trimmed pixels outside the picture
        "page\n"
        "sprocket 1 2 3\n"
        "\n"
        "frame last.png 0 0 0 1 1 0 0 1 1\n");
    // Frames refer to pages by index, so dropping a damaged page would shift the later ones and
    // make their frames point at the wrong sheet.
    ASSERT_EQ(m.pages.size(), 2u) << "a damaged page keeps its place in the count";
    EXPECT_EQ(m.pages[0].file, "main_0.png");
    EXPECT_EQ(m.pages[0].width, 256);
    ASSERT_EQ(m.frames.size(), 3u);
    const AtlasManifest::Frame& close = m.frames[0];
    EXPECT_EQ(close.name, "ui_close.png");
    EXPECT_EQ((std::array{close.page, close.x, close.y, close.w, close.h, close.offsetX, close.offsetY, close.width,
                          close.height}),
              (std::array{0, 10, 20, 30, 40, 2, 3, 34, 46}));
    EXPECT_EQ(m.frames[1].name, "empty.png");
    EXPECT_EQ(m.frames[2].name, "last.png");
    // Five bad frames, the bare "page" and the unknown word make seven. The comment line and the
    // blank line are not errors.
    EXPECT_EQ(m.errors.size(), 7u);
}

// A baked folder of one sheet, written fresh for each test.
class BakedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        root_ = fs::temp_directory_path() / ("moldacre-atlas-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "graphics");
        // A 4x2 page: the left half red, the right half transparent.
        Image page = Image::FromRgba(4, 2, nullptr);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                // Four bytes make a pixel and four pixels a row, so pixel (x, y) starts at (y * 4
                // + x) * 4. Only red and alpha are set here.
                page.rgba[static_cast<std::size_t>(y * 4 + x) * 4] = 255;
                page.rgba[static_cast<std::size_t>(y * 4 + x) * 4 + 3] = 255;
            }
        }
        ASSERT_TRUE(page.SavePng((root_ / "graphics" / "sheet_0.png").string()));
        // The stream is a temporary that closes at the end of the statement, so the manifest is
        // fully written before a test reads it. The frame "broken.png" claims a width of 99 on a
        // page 4 wide, so that the tests can see it left out.
        std::ofstream(root_ / "graphics" / "sheet.atlas") << "page sheet_0.png 4 2\n"
                                                             "frame dot.png 0 0 0 2 2 1 3 4 6\n"
                                                             "frame broken.png 0 0 0 99 2 0 0 2 2\n"
                                                             "frame clear.png 0 0 0 0 0 0 0 5 5\n";
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(BakedAssets, FramesCarryTheirTrimAndPage) {
    SpriteFrameCache cache;
    // The damaged frame in the manifest does not make the load fail; only that frame is missing
    // afterwards.
    ASSERT_TRUE(cache.LoadAtlases(root_.string()));
    const SpriteFramePtr dot = cache.Find("dot.png");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->pixelRect, Rect(0, 0, 2, 2));
    EXPECT_EQ(dot->trimOffset, Vec2(1, 3));
    EXPECT_EQ(dot->originalSize, Size(4, 6));
    EXPECT_EQ(dot->texture->PixelWidth(), 4) << "the page's size is known before it is decoded";
    // Finding a frame leaves its page undecoded; the size above comes from the manifest.
    EXPECT_FALSE(dot->texture->IsLoaded());
    EXPECT_TRUE(cache.Exists("clear.png"));
    EXPECT_FALSE(cache.Exists("broken.png"));

    // The picture alone puts the trimmed pixels back at their place.
    const Image picture = PictureImage(*dot);
    ASSERT_EQ(picture.width, 4);
    ASSERT_EQ(picture.height, 6);
    auto alphaAt = [&](int x, int y) { return picture.rgba[(y * 4 + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(1, 3), 255);
    EXPECT_EQ(alphaAt(2, 4), 255);
    EXPECT_EQ(alphaAt(0, 3), 0);
    EXPECT_EQ(alphaAt(1, 2), 0);
}

TEST_F(BakedAssets, AMissingPictureIsReportedOnceAndAskingLogsNothing) {
    SpriteFrameCache cache;
    cache.LoadAtlases(root_.string());
    const int before = Files::Get().MissingCount();
    // Exists only asks, so it leaves the missing count alone; Find expects the picture to be there
    // and counts a name once, however often it is asked for.
    EXPECT_FALSE(cache.Exists("nowhere.png"));
    EXPECT_EQ(Files::Get().MissingCount(), before);
    EXPECT_EQ(cache.Find("nowhere.png"), nullptr);
    EXPECT_EQ(cache.Find("nowhere.png"), nullptr);
    EXPECT_EQ(Files::Get().MissingCount(), before + 1);
}

TEST(SpriteFrameCache, NoManifestsIsAFailure) {
    SpriteFrameCache cache;
    EXPECT_FALSE(cache.LoadAtlases((fs::temp_directory_path() / "moldacre-no-such-assets").string()));
}

TEST_F(BakedAssets, AsyncLoadsCallBackOnceOnALaterPoll) {
    TextureCache cache;
    int delivered = 0, failed = 0;
    TexturePtr got;
    const std::string page = (root_ / "graphics" / "sheet_0.png").string();
    cache.LoadAsync(page, [&](TexturePtr t) {
        ++delivered;
        got = std::move(t);
    });
    // A load that fails still calls back, with a null texture. Adding 100 for a real one keeps a
    // wrong result from being mistaken for the expected 1.
    cache.LoadAsync((root_ / "missing.png").string(), [&](const TexturePtr& t) { failed += t == nullptr ? 1 : 100; });
    EXPECT_EQ(delivered + failed, 0) << "never from inside the call";

    cache.Poll();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(failed, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->PixelWidth(), 4);

    // One asked for from inside a callback comes on the next Poll, even when it is already cached.
    cache.LoadAsync(
        page, [&](const TexturePtr&) { cache.LoadAsync(page, [&](const TexturePtr& t) { delivered += t ? 10 : 0; }); });
    cache.Poll();
    // This Poll runs the outer callback, which only queues another load. The inner one must wait,
    // or a callback that keeps asking could hold Poll in a loop.
    EXPECT_EQ(delivered, 1);
    cache.Poll();
    // The inner callback adds 10, which tells it apart from the first delivery: 1 + 10 = 11.
    EXPECT_EQ(delivered, 11);
    cache.Poll();
    // A further Poll changes nothing, so a delivered callback is not called again.
    EXPECT_EQ(delivered, 11);
}

}  // namespace
}  // namespace engine
