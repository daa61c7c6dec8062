/*
 * Checks the wrapper that opens a TrueType face at a given size and renders text into an image.
 * Tests on the fixture share a face opened at size 40 and are skipped where the system lacks it.
 * Glyph shapes are not compared to the pixel; the tests rely on bounds and on one rendering
 * measured against another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/ttf_font.h"

namespace engine {
namespace {

// The player names' face; the tests skip where the system lacks it.
constexpr const char* kSystemFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TrueType : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kSystemFace)) GTEST_SKIP() << "no DejaVu Sans Bold on this system";
        font_ = TtfFont::Open(kSystemFace, 40);
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use font_
        // without a null check.
        ASSERT_NE(font_, nullptr);
    }
    TtfFontPtr font_;
};

TEST_F(TrueType, OpensEachFaceAndSizeOnce) {
    EXPECT_EQ(TtfFont::Open(kSystemFace, 40), font_);
    // The size is part of what identifies an opened font: the same file at size 20 is a different
    // object.
    EXPECT_NE(TtfFont::Open(kSystemFace, 20), font_);
    EXPECT_GT(font_->LineHeight(), 40);
}

TEST_F(TrueType, RendersWhiteTextWithCoverageInAlpha) {
    const Image image = font_->Render("Ann \u00e9\u0416", 0, TextAlign::Left);
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width * image.height * 4));
    int covered = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        // The colour of fully transparent pixels is left unchecked. Where anything is drawn, red
        // must be the full 255 even at soft edges, since the coverage is in alpha alone and the
        // colour is not multiplied by it.
        if (image.rgba[i + 3] == 0) continue;
        ++covered;
        EXPECT_EQ(image.rgba[i], 255);
    }
    // Without this count an image with nothing drawn in it would pass the loop above.
    EXPECT_GT(covered, 100);
}

TEST_F(TrueType, WrapsAtTheWidthAndAtNewlines) {
    // The height of a single line is measured first, so the checks below hold whatever line height
    // the face has.
    const int oneLine = font_->Render("one two three", 0, TextAlign::Left).height;
    const Image wrapped = font_->Render("one two three", 120, TextAlign::Center);
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GE(wrapped.height, 2 * oneLine);
    EXPECT_GE(font_->Render("one\ntwo", 0, TextAlign::Left).height, 2 * oneLine);
}

TEST_F(TrueType, SurvivesBrokenAndEmptyText) {
    // The bytes ff and fe cannot occur in UTF-8, and the final c3 starts a character that never
    // ends. The readable part must still give an image.
    EXPECT_FALSE(font_->Render("\xff\xfe name \xc3", 0, TextAlign::Left).Empty());
    EXPECT_TRUE(font_->Render("", 0, TextAlign::Left).Empty());
    EXPECT_EQ(font_->MeasureWidth(""), 0);
    // Trailing spaces count towards the measured width.
    EXPECT_GT(font_->MeasureWidth("a  "), font_->MeasureWidth("a"));
}

// Needs no system face, so it is a plain TEST and runs everywhere. It has its own suite name
// because GoogleTest does not allow TEST and TEST_F to share one.
TEST(TrueTypeFont, AMissingFaceIsReportedOnce) {
    const int before = Files::Get().MissingCount();
    EXPECT_EQ(TtfFont::Open("NoSuchFace.ttf", 40), nullptr);
    EXPECT_EQ(TtfFont::Open("NoSuchFace.ttf", 40), nullptr);
    EXPECT_EQ(Files::Get().MissingCount(), before + 1);
}

}  // namespace
}  // namespace engine
