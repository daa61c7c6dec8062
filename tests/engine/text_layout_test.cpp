/*
 * Checks the step that turns decoded text, a font and a set of options into lines, placed glyphs
 * and a total size, with no label or renderer involved. Expected numbers are worked out by hand
 * from the tiny font. Coordinates start at the lower left corner of the text or its box with y
 * pointing up, so the first line has the highest y. The helpers Lay and LineTexts decode the same
 * string, which is what lets the line ranges be turned back into text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text_layout.h"
#include "engine/utf8.h"
#include "text_test_font.h"

namespace engine {
namespace {

// The tiny font: lowercase letters advance 5, a space 3, the line height is 10.
TextLayout Lay(const std::string& text, TextLayoutOptions options = {}) {
    TextLayout layout;
    LayOutText(test::TinyFont(), utf8::Decode(text), options, layout);
    return layout;
}

// Lines hold positions in the decoded text, with the end not included, so the string is decoded
// again before cutting. Cutting the UTF-8 bytes would go wrong after the first character longer
// than one byte.
std::vector<std::u32string> LineTexts(const std::string& text, const TextLayout& layout) {
    const std::u32string decoded = utf8::Decode(text);
    std::vector<std::u32string> lines;
    for (const TextLine& line : layout.lines) lines.push_back(decoded.substr(line.begin, line.end - line.begin));
    return lines;
}

// The table holds the wrapping rules. A width of 0 means no wrapping. A line may fill its width
// exactly: "aa bb" is 23 wide and stays whole at 23 but breaks at 22. Trailing spaces do not force
// a break, so the last line of "aa bb  " is 16 wide at a limit of 13. A line takes at least one
// character even when that is too wide, so wrapping always moves on. Empty text has no lines,
// while a final newline adds an empty one.
TEST(TextLayout, SizesAndLines) {
    const struct {
        std::string text;
        float maxLineWidth;
        float lineSpacing;
        std::vector<std::u32string> lines;
        Size size;
    } cases[] = {
        {"ab ab", 0, 0, {U"ab ab"}, {23, 10}},
        // Spaces count, trailing ones too.
        {"ab  ", 0, 0, {U"ab  "}, {16, 10}},
        {"  ", 0, 0, {U"  "}, {6, 10}},
        {"a\nbb", 0, 0, {U"a", U"bb"}, {10, 20}},
        {"a\n\nb\n", 0, 0, {U"a", U"", U"b", U""}, {5, 40}},
        // Wrapping at spaces; the space where a line breaks belongs to neither line.
        {"aa bb cc", 13, 0, {U"aa", U"bb", U"cc"}, {10, 30}},
        {"aa bb cc", 23, 0, {U"aa bb", U"cc"}, {23, 20}},
        {"aa bb cc", 22, 0, {U"aa", U"bb", U"cc"}, {10, 30}},
        {"aa    bb", 13, 0, {U"aa", U"bb"}, {10, 20}},
        {"aa bb  ", 13, 0, {U"aa", U"bb  "}, {16, 20}},
        // A word longer than the line breaks between characters, and what follows may share its last line.
        {"aaaaaaa", 12, 0, {U"aa", U"aa", U"aa", U"a"}, {10, 40}},
        {"b aaaaa c", 13, 0, {U"b", U"aa", U"aa", U"a c"}, {13, 40}},
        {"aaaaa", 3, 0, {U"a", U"a", U"a", U"a", U"a"}, {5, 50}},
        // Line spacing is added between lines, and may be negative.
        {"a\nb\nc", 0, -4, {U"a", U"b", U"c"}, {5, 22}},
        {"a\nb", 0, 5, {U"a", U"b"}, {5, 25}},
        {"", 0, 0, {}, {0, 0}},
    };
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.maxLineWidth = c.maxLineWidth;
        options.lineSpacing = c.lineSpacing;
        const TextLayout layout = Lay(c.text, options);
        EXPECT_EQ(LineTexts(c.text, layout), c.lines) << '"' << c.text << "\" at " << c.maxLineWidth;
        EXPECT_EQ(layout.size, c.size) << '"' << c.text << "\" at " << c.maxLineWidth;
    }
}

TEST(TextLayout, PlacesGlyphsFromTheTopLeft) {
    // "b": 8 high, 2 below the line's top. The second line is one line height and the spacing lower.
    TextLayoutOptions options;
    options.lineSpacing = -4;
    // The total height is 10 + 10 - 4 = 16. The first "b" has its top at 16 - 2 = 14 and its
    // bottom at 6. The second line starts 6 lower, at 10, which puts its "b" between 8 and 0.
    const TextLayout layout = Lay("b\n b", options);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].quad, Rect(0, 6, 5, 8));
    EXPECT_EQ(layout.glyphs[0].source, Rect(6, 0, 5, 8));
    // The leading space moves the pen by 3 but places no glyph, which is why four characters give
    // two glyphs.
    EXPECT_EQ(layout.glyphs[1].quad, Rect(3, 0, 5, 8));
    EXPECT_EQ(layout.size, Size(8, 16));
}

TEST(TextLayout, AlignsLinesWithinTheWidestOrTheBox) {
    const struct {
        TextAlign align;
        VerticalAlign verticalAlign;
        Size dimensions;
        float firstLineX;  // left of the short line "a" above "aaa"
        float firstLineTop;
    } cases[] = {
        {TextAlign::Left, VerticalAlign::Top, {}, 0, 20},
        {TextAlign::Center, VerticalAlign::Top, {}, 5, 20},
        {TextAlign::Right, VerticalAlign::Top, {}, 10, 20},
        {TextAlign::Center, VerticalAlign::Top, {35, 50}, 15, 50},
        {TextAlign::Right, VerticalAlign::Center, {35, 50}, 30, 35},
        {TextAlign::Left, VerticalAlign::Bottom, {35, 50}, 0, 20},
    };
    // The lines are 5 and 15 wide and together 20 high. Without a box, centring gives (15 - 5) / 2
    // = 5. In the 35 x 50 box it gives (35 - 5) / 2 = 15, and centring upright leaves 15 above the
    // text, so the first line's top is at 50 - 15 = 35.
    for (const auto& c : cases) {
        TextLayoutOptions options;
        options.align = c.align;
        options.verticalAlign = c.verticalAlign;
        options.dimensions = c.dimensions;
        const TextLayout layout = Lay("a\naaa", options);
        ASSERT_EQ(layout.glyphs.size(), 4u);
        const Rect& a = layout.glyphs[0].quad;  // 6 high, 4 below the top
        EXPECT_FLOAT_EQ(a.MinX(), c.firstLineX) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(a.MaxY(), c.firstLineTop - 4) << static_cast<int>(c.verticalAlign);
        EXPECT_EQ(layout.size, c.dimensions.width > 0 ? c.dimensions : Size(15, 20));
    }
}

TEST(TextLayout, TheBoxWidthWrapsTheLines) {
    TextLayoutOptions options;
    options.dimensions = {13, 0};
    const TextLayout layout = Lay("aa bb", options);
    EXPECT_EQ(layout.lines.size(), 2u);
    // The width is the box's 13 although the lines are only 10 wide; the height of 0 is replaced
    // by that of the two lines.
    EXPECT_EQ(layout.size, Size(13, 20));
}

TEST(TextLayout, KerningMovesThePenAndTheWidth) {
    const TextLayout kerned = Lay("AV");
    ASSERT_EQ(kerned.glyphs.size(), 2u);
    // The pair's -2 is applied before the V is placed, so it starts at 4 and not at 6, and the
    // line shrinks from 12 to 10 with it.
    EXPECT_FLOAT_EQ(kerned.glyphs[1].quad.MinX(), 4);
    EXPECT_FLOAT_EQ(kerned.size.width, 10);
    EXPECT_FLOAT_EQ(Lay("VA").size.width, 12);
}

TEST(TextLayout, AGlyphReachingPastItsAdvanceWidensTheLine) {
    // "W" is drawn from -1 to 8 but advances 7.
    EXPECT_FLOAT_EQ(Lay("W").size.width, 8);
    // The line's width is the further of the pen and the right edge of the drawing. Here the "a"
    // starts at the pen, 7, and ends at 12, past the W's edge at 8, so the overhang no longer
    // shows.
    EXPECT_FLOAT_EQ(Lay("Wa").size.width, 12);
}

TEST(TextLayout, SkipsWhatTheFontLacksAndReportsItOnce) {
    const TextLayout layout = Lay("a?b?\u00e9\u0416\u4e2d\r");
    // Missing characters are listed in the order they first appear, and the second question mark
    // is not added again. The carriage return is dropped without being reported.
    EXPECT_EQ(layout.missing, U"?\u4e2d");
    EXPECT_EQ(layout.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(layout.size.width, 22);
}

TEST(TextLayout, ReusesItsStorage) {
    TextLayout layout;
    const std::u32string text = utf8::Decode("ab ab\nab");
    LayOutText(test::TinyFont(), text, {}, layout);
    const PlacedGlyph* glyphs = layout.glyphs.data();
    LayOutText(test::TinyFont(), text, {}, layout);
    // The same address shows that the second pass reuses the array of the first. The count of 6
    // shows that the old glyphs were cleared and not added to.
    EXPECT_EQ(layout.glyphs.data(), glyphs);
    EXPECT_EQ(layout.glyphs.size(), 6u);
}

}  // namespace
}  // namespace engine
