// A page's packed pixels: what the baker writes beside each page, and what the game decodes a page from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/packed_pixels.h"
#include "engine/texture.h"
#include "render_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Filled(int pixels, std::array<std::uint8_t, 4> rgba) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < pixels; ++i) bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PackedPixels, ComeBackWholeWithWhatTheyAreLike) {
    struct Case {
        std::array<std::uint8_t, 4> pixel;
        bool opaque, plainWhite;
    };
    for (const Case& c : {Case{{255, 255, 255, 255}, true, true}, Case{{200, 10, 10, 255}, true, false},
                          Case{{128, 128, 128, 128}, false, false}}) {
        std::vector<std::uint8_t> rgba = Filled(6 * 3, c.pixel);
        rgba[5] = 7;  // one pixel that differs
        const std::string bytes = PackPixels(6, 3, rgba.data());
        PackedPixels back;
        ASSERT_TRUE(UnpackPixels(bytes, &back));
        EXPECT_EQ(back.width, 6);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.rgba, rgba);
        EXPECT_EQ(back.opaque, c.opaque);
        EXPECT_EQ(back.plainWhite, false) << "the differing pixel is not white";
        const std::vector<std::uint8_t> same = Filled(4, c.pixel);
        ASSERT_TRUE(UnpackPixels(PackPixels(2, 2, same.data()), &back));
        EXPECT_EQ(back.plainWhite, c.plainWhite);
    }
    // Damaged files are refused, never read past their end.
    const std::vector<std::uint8_t> rgba = Filled(16, {1, 2, 3, 4});
    const std::string good = PackPixels(4, 4, rgba.data());
    std::string otherSize = good;
    otherSize[4] = 5;
    for (const std::string& bad :
         {std::string(), good.substr(0, 10), good.substr(0, good.size() - 1), "XXXX" + good.substr(4), otherSize}) {
        PackedPixels back;
        EXPECT_FALSE(UnpackPixels(bad, &back)) << bad.size() << " bytes";
    }
    EXPECT_TRUE(PackPixels(0, 4, rgba.data()).empty());
    EXPECT_EQ(PackedPixelsPath("graphics/farm-0.png"), "graphics/farm-0.pixels");
}

// The baker's packed pixels are the game's own decoding of the PNG beside them, premultiplied, to the last bit.
TEST(PackedPixels, OfTheBakedPagesAreTheirPngsPremultiplied) {
    for (const char* page : {"dialogs-0.png", "hud-0.png", "frame-0.png"}) {
        SCOPED_TRACE(page);
        const fs::path png = fs::path(MOLDACRE_ASSETS) / "graphics" / page;
        const Image straight = Image::Load(png.string());
        ASSERT_FALSE(straight.Empty());
        PackedPixels packed;
        ASSERT_TRUE(UnpackPixels(ReadFile(PackedPixelsPath(png.string())), &packed));
        ASSERT_EQ(packed.width, straight.width);
        ASSERT_EQ(packed.height, straight.height);
        std::vector<std::uint8_t> expected = straight.rgba;
        for (std::size_t i = 0; i < expected.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                expected[i + c] = static_cast<std::uint8_t>((expected[i + c] * expected[i + 3] + 127) / 255);
        EXPECT_TRUE(packed.rgba == expected);
        EXPECT_FALSE(packed.opaque);
    }
}

class PackedPage : public testing::OffscreenFrame {
protected:
    void SetUp() override {
        OffscreenFrame::SetUp();
        if (IsSkipped()) return;
        dir_ = fs::temp_directory_path() / ("moldacre-packed-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PackedPage, IsDecodedFromItsPackedPixelsAndFromItsPngWhenThoseCannotBeRead) {
    // The PNG is half transparent, the packed pixels opaque: which one was read shows in what the page is like.
    const std::string png = (dir_ / "page-0.png").string();
    ASSERT_TRUE(Solid({0, 0, 255, 128})->Pixels().SavePng(png));
    const std::vector<std::uint8_t> opaque = Filled(16, {255, 0, 0, 255});
    const std::string packed = PackPixels(4, 4, opaque.data());
    for (const auto& [bytes, fromPacked] :
         {std::pair{packed, true}, std::pair{packed.substr(0, 20), false}, std::pair{std::string(), false}}) {
        if (bytes.empty())
            fs::remove(PackedPixelsPath(png));
        else
            std::ofstream(PackedPixelsPath(png), std::ios::binary) << bytes;
        const TexturePtr page = Texture::FromFile(png, 4, 4);
        ASSERT_TRUE(page->Ensure());
        EXPECT_EQ(page->IsOpaque(), fromPacked) << bytes.size() << " bytes of packed pixels";
        // What the game asks of a picture alone is the PNG's, straight alpha, either way.
        EXPECT_EQ(page->Pixels().rgba[3], 128);
    }
    // A plain white page is known for one from its packed file's header, its pixels left packed.
    const std::vector<std::uint8_t> white = Filled(16, {255, 255, 255, 255});
    std::ofstream(PackedPixelsPath(png), std::ios::binary) << PackPixels(4, 4, white.data());
    const TexturePtr blank = Texture::FromFile(png, 4, 4);
    ASSERT_TRUE(blank->Ensure());
    EXPECT_TRUE(blank->IsPlainWhite());
    EXPECT_EQ(blank->PixelWidth(), 4);
}

}  // namespace
}  // namespace engine
