/*
 * Reads baked bitmap fonts back from disk and checks that they hang together. ParseFnt turns the
 * text descriptor into tagged key=value lines; the parameterised test walks them once to gather
 * page images, glyphs and kerning pairs, then checks these against each other and against the
 * pixels. The common line has to come before the rest, since the expected page size and page count
 * are taken from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "bake/files.h"
#include "bake/font.h"
#include "bake/pixmap.h"

namespace bake {
namespace {

// One line of a .fnt file: its tag and its key=value pairs.
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
    // Throws if the key is absent or its text does not start with a number, so a malformed line
    // fails the test instead of reading as 0.
    int Int(const std::string& key) const { return std::stoi(values.at(key)); }
};

std::vector<FntLine> ParseFnt(const std::string& text) {
    std::vector<FntLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        FntLine parsed;
        words >> parsed.tag;
        std::string pair;
        while (words >> pair) {
            // Splitting on spaces breaks face="My Font" after face="My, so the rest is read raw up
            // to the closing quote. getline swallows that quote, and it is put back for the
            // unquoting below.
            if (std::count(pair.begin(), pair.end(), '"') == 1) {  // a quoted value with spaces
                std::string rest;
                std::getline(words, rest, '"');
                pair += rest + '"';
            }
            const auto eq = pair.find('=');
            if (eq == std::string::npos) {
                ADD_FAILURE() << "not key=value: " << pair << " in " << line;
                continue;
            }
            std::string value = pair.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
            parsed.values[pair.substr(0, eq)] = value;
        }
        lines.push_back(parsed);
    }
    return lines;
}

class BakedFont : public ::testing::TestWithParam<const char*> {};

TEST_P(BakedFont, IsReadableWithTheGamesMetrics) {
    const std::string dir = std::string(MOLDACRE_ASSETS) + "/fonts";
    const std::vector<FntLine> lines = ParseFnt(ReadWholeFile(dir + "/" + GetParam() + ".fnt"));
    // Fatal, because the first two lines are indexed next.
    ASSERT_GE(lines.size(), 4u);
    ASSERT_EQ(lines[0].tag, "info");
    ASSERT_EQ(lines[1].tag, "common");
    const FntLine& common = lines[1];
    EXPECT_NEAR(common.Int("lineHeight"), 76, 3);
    EXPECT_GT(common.Int("base"), common.Int("lineHeight") / 2);
    EXPECT_LT(common.Int("base"), common.Int("lineHeight"));

    std::vector<Pixmap> pages;
    std::map<int, FntLine> chars;
    std::set<std::pair<int, int>> kerning;
    for (const FntLine& l : lines) {
        if (l.tag == "page") {
            // Pages are kept in the order of their lines; a glyph's page number later indexes this
            // vector.
            pages.push_back(Pixmap::FromPng(dir + "/" + l.values.at("file")));
            EXPECT_EQ(pages.back().Width(), common.Int("scaleW"));
            EXPECT_EQ(pages.back().Height(), common.Int("scaleH"));
        } else if (l.tag == "char") {
            chars[l.Int("id")] = l;
        } else if (l.tag == "kerning") {
            kerning.insert({l.Int("first"), l.Int("second")});
            EXPECT_NE(l.Int("amount"), 0);
        }
    }
    ASSERT_EQ(static_cast<int>(pages.size()), common.Int("pages"));
    for (char32_t c : FontCharacters()) EXPECT_TRUE(chars.contains(static_cast<int>(c))) << static_cast<int>(c);

    double advances = 0;
    int printable = 0;
    for (const auto& [id, c] : chars) {
        SCOPED_TRACE(id);
        const int page = c.Int("page");
        ASSERT_LT(page, static_cast<int>(pages.size()));
        EXPECT_LE(c.Int("x") + c.Int("width"), common.Int("scaleW"));
        EXPECT_LE(c.Int("y") + c.Int("height"), common.Int("scaleH"));
        EXPECT_GT(c.Int("xadvance"), 0);
        // Codes 33 to 126. The space is left out: it needs no ink, and its narrow advance, checked
        // separately, would pull down the average.
        if (id > 32 && id < 127) {
            advances += c.Int("xadvance"), ++printable;
            EXPECT_GT(c.Int("width"), 0);
            // Every glyph has ink in its rectangle.
            const Pixmap glyph =
                pages[static_cast<std::size_t>(page)].Crop({c.Int("x"), c.Int("y"), c.Int("width"), c.Int("height")});
            EXPECT_FALSE(glyph.InkBounds().Empty());
        }
    }
    EXPECT_NEAR(advances / printable, 30, 2);
    EXPECT_NEAR(chars.at(' ').Int("xadvance"), 14, 2);
    // The letters convert to their codes, so {'A', 'V'} looks up {65, 86}.
    EXPECT_TRUE(kerning.contains({'A', 'V'}) || kerning.contains({'T', 'o'})) << "kerning from the font";
    for (const auto& [first, second] : kerning) EXPECT_TRUE(chars.contains(first) && chars.contains(second));
}

INSTANTIATE_TEST_SUITE_P(Fonts, BakedFont, ::testing::Values("font", "font_outlined"));

}  // namespace
}  // namespace bake
