/*
 * Checks how the text of a bitmap font becomes metrics, glyphs and kerning, and how such a font is
 * loaded from disk with its page pictures. The parser is fed strings and hands back either a font
 * or an error text, so the tests look at the font before reading through it and search the error
 * for a telling word. The loading tests go through BitmapFont and the process-wide Files object.
 * Its count of missing files outlives a single test, so it is compared with a value taken just
 * before and not with a fixed number.
 */
#include <gtest/gtest.h>

#include "engine/bitmap_font.h"
#include "engine/files.h"
#include "text_test_font.h"

namespace engine {
namespace {

TEST(BitmapFontParse, ReadsMetricsGlyphsPagesAndKerning) {
    const BitmapFontParse parse = ParseBitmapFont(test::TinyFontText());
    ASSERT_TRUE(parse.font) << parse.error;
    const BitmapFontData& font = *parse.font;
    EXPECT_EQ(font.lineHeight, 10);
    EXPECT_EQ(font.base, 8);
    EXPECT_EQ(font.scaleW, 64);
    EXPECT_EQ(font.scaleH, 32);
    ASSERT_EQ(font.pageFiles.size(), 1u);
    EXPECT_EQ(font.pageFiles[0], "tiny.png");
    EXPECT_EQ(font.glyphs.size(), 9u);

    const Glyph* w = font.Find(U'W');
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 32);
    EXPECT_EQ(w->width, 9);
    EXPECT_EQ(w->xOffset, -1);
    EXPECT_EQ(w->yOffset, 2);
    EXPECT_EQ(w->xAdvance, 7);
    EXPECT_NE(font.Find(U'Ж'), nullptr);
    // The tiny font has no question mark, so Find answers null for it; a caller has to check
    // before reading the glyph.
    EXPECT_EQ(font.Find(U'?'), nullptr);

    EXPECT_EQ(font.Kerning(U'A', U'V'), -2);
    // Kerning depends on the order of the pair: A then V is pulled together by 2, while V then A
    // has no entry and gives 0.
    EXPECT_EQ(font.Kerning(U'V', U'A'), 0);
}

TEST(BitmapFontParse, AcceptsCarriageReturnsAndUnknownTags) {
    const std::string text =
        "info face=\"Two Words\" size=10\r\n"
        "common lineHeight=12 base=9 scaleW=16 scaleH=16 pages=1\r\n"
        "page id=0 file=\"p.png\"\r\n"
        "future thing=1\r\n"
        "char id=120 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\r\n";
    // Two things could break here: a carriage return left on the last value of a line, and the
    // space inside the quoted face name, which must not split the value. The line with the tag
    // "future" is passed over without an error.
    const BitmapFontParse parse = ParseBitmapFont(text);
    ASSERT_TRUE(parse.font) << parse.error;
    EXPECT_EQ(parse.font->lineHeight, 12);
    EXPECT_NE(parse.font->Find(U'x'), nullptr);
}

// Each case swaps one line of a sound font for a damaged one (or cuts the file short).
TEST(BitmapFontParse, RefusesDamagedFiles) {
    // Pages here are 16 x 16, which the "outside" cases rely on: a glyph 4 wide at x=14 would end
    // at 18. The two large ids fail for different reasons: 9999999 reads as a number but lies
    // above the last Unicode code point, 1114111, while 99999999999 is already refused as a
    // number.
    const std::string common = "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string goodChar = "char id=97 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "no common"},
        {"info face=\"x\n" + common + page, "quote"},
        {"common lineHeight=0 base=8 scaleW=16 scaleH=16 pages=1\n" + page, "size"},
        {"common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=0\n", "page count"},
        {"common lineHeight=ten base=8 scaleW=16 scaleH=16 pages=1\n" + page, "number"},
        {goodChar + common + page, "before common"},
        {common, "no file"},
        {common + "page id=1 file=\"p.png\"\n", "beyond"},
        {common + page + "char id=97 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4x page=0\n", "number"},
        {common + page + "char id=97 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 page=0\n", "number"},
        {common + page + "char id=97 x=14 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n", "outside"},
        {common + page + "char id=97 x=0 y=0 width=-4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n", "outside"},
        {common + page + "char id=97 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=3\n", "page"},
        {common + page + "char id=9999999 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n",
         "not a character"},
        {common + page + "char id=99999999999 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n",
         "number"},
        {common + page + "chars count=2\n" + goodChar, "cut short"},
        {common + page + goodChar + "kerning first=97 second=98\n", "kerning"},
    };
    for (const auto& c : cases) {
        const BitmapFontParse parse = ParseBitmapFont(c.text);
        EXPECT_FALSE(parse.font) << c.text;
        // Only a part of the message is looked for, so its wording may change as long as the
        // reason stays in it.
        EXPECT_NE(parse.error.find(c.reason), std::string::npos) << c.text << " gave: " << parse.error;
    }
}

TEST(BitmapFontParse, NamesTheDamagedLine) {
    const std::string text =
        "info face=\"x\"\n"
        "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
        "page id=0 file=\"p.png\"\n"
        "char id=97 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"
        "char id=98 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance= page=0\n";
    // Lines are counted from 1, and the empty xadvance stands on the fifth. Searching backwards
    // from position 0 can only match at the start, so this asks that the message begins with the
    // line number.
    EXPECT_EQ(ParseBitmapFont(text).error.rfind("line 5:", 0), 0u);
}

TEST(BitmapFont, LoadsOnceWithItsPagesBesideIt) {
    const std::string file = test::kFontFolder + "/tiny.fnt";
    const BitmapFontPtr font = BitmapFont::Load(file);
    ASSERT_NE(font, nullptr);
    // Comparing the pointers shows that the second Load hands back the very same font and does not
    // build an equal one.
    EXPECT_EQ(BitmapFont::Load(file), font);
    ASSERT_NE(font->Page(0), nullptr);
    EXPECT_EQ(font->Page(0)->Path(), test::kFontFolder + "/tiny.png");
    // The font has one page, so index 1 is past the end and gives null.
    EXPECT_EQ(font->Page(1), nullptr);
}

TEST(BitmapFont, RefusesAFontWhosePageIsMissingOrAFileThatIsNot) {
    // The same font read from a folder without its page.
    EXPECT_EQ(BitmapFont::FromText(test::TinyFontText(), MOLDACRE_TEST_DATA, "tiny.fnt"), nullptr);

    // Taken after the FromText call above, so that whatever that call adds to the count stays out
    // of the sum.
    const int missingBefore = Files::Get().MissingCount();
    EXPECT_EQ(BitmapFont::Load("no_such_font.fnt"), nullptr);
    EXPECT_EQ(BitmapFont::Load("no_such_font.fnt"), nullptr);
    // Two failed loads of one name raise the count by one.
    EXPECT_EQ(Files::Get().MissingCount(), missingBefore + 1);
}

// The baked game fonts, where the build has made them: every printable ASCII character is there, and case
// tells letters apart.
TEST(BitmapFont, ReadsTheBakedGameFonts) {
    for (const char* name : {"font.fnt", "font_outlined.fnt"}) {
        const std::string file = std::string(MOLDACRE_ASSETS) + "/fonts/" + name;
        // GTEST_SKIP returns from the whole test, so when the first font is absent the second is
        // not looked at either.
        if (!Files::Get().Exists(file)) GTEST_SKIP() << "the fonts are not baked";
        const BitmapFontPtr font = BitmapFont::Load(file);
        ASSERT_NE(font, nullptr) << name;
        const BitmapFontData& data = font->Data();
        EXPECT_NEAR(data.lineHeight, 76, 8) << name;
        // The range runs from the space to the tilde, 95 characters; 0x7F is a control character
        // and is left out.
        for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_NE(data.Find(c), nullptr) << name << " lacks " << char(c);
        EXPECT_NE(data.Find(U'a')->xAdvance, data.Find(U'A')->xAdvance) << name;
    }
}

}  // namespace
}  // namespace engine
