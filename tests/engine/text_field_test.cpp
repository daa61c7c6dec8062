/*
 * Checks the text buffer behind a text field: how it limits, filters and deletes typed UTF-8 text.
 * Each test feeds a TextEntry through Insert and compares the text kept and its length, which
 * counts characters while the string's size counts bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text_field.h"
#include "engine/utf8.h"

namespace engine {
namespace {

// Text that is too long is cut, not refused whole. In the second case the characters take 1, 2, 2
// and 3 bytes, and a limit of 3 keeps the first three, 5 bytes in all. A limit of 0 means none.
TEST(TextEntry, KeepsAtMostTheLimitInCharactersNotBytes) {
    const struct {
        std::size_t limit;
        std::string typed;
        std::string kept;
    } cases[] = {
        {3, "abcd", "abc"},
        {3, "a\u00e9\u0416\u4e2d", "a\u00e9\u0416"},
        {2, "\U0001F9DF\u00e9x", "\U0001F9DF\u00e9"},
        {0, "no limit at all", "no limit at all"},
    };
    for (const auto& c : cases) {
        TextEntry entry;
        entry.SetMaxLength(c.limit);
        entry.Insert(c.typed);
        EXPECT_EQ(entry.Text(), c.kept) << c.typed;
        EXPECT_EQ(entry.Length(), utf8::Length(c.kept));
    }
}

TEST(TextEntry, A33rdCharacterIsRefused) {
    TextEntry entry;
    entry.SetMaxLength(32);
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(entry.Insert("\u0416"));
    EXPECT_FALSE(entry.Insert("x"));
    EXPECT_EQ(entry.Length(), 32u);
    // Each of these letters takes two bytes, so 32 characters fill 64.
    EXPECT_EQ(entry.Text().size(), 64u);
}

TEST(TextEntry, RefusesControlCharactersAndBrokenBytes) {
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"a\tb\nc\rd", "abcd"},
        {"\x01\x1b[2J\x7f", "[2J"},
        {"x\u0085\u009fy", "xy"},
        {"\xff\xc3(\xe2\x82", "("},  // stray, cut short and truncated sequences
        {"\xc0\xaf", ""},            // an overlong slash
        {"\xed\xa0\x80z", "z"},      // a lone surrogate
        {"Ann \u00e9\u0416", "Ann \u00e9\u0416"},
    };
    // Only the offending bytes go: the escape character is dropped but the "[2J" after it stays,
    // and the "(" that breaks off a sequence is kept.
    for (const auto& c : cases) {
        TextEntry entry;
        entry.Insert(c.typed);
        EXPECT_EQ(entry.Text(), c.kept);
        EXPECT_EQ(entry.Length(), utf8::Length(c.kept));
    }
    TextEntry entry;
    // Insert returns false when filtering leaves nothing to add.
    EXPECT_FALSE(entry.Insert("\b\x7f"));
}

TEST(TextEntry, DeletesWholeCharactersAndCutsToAShorterLimit) {
    TextEntry entry;
    entry.Insert("a\u4e2d\U0001F9DF");
    EXPECT_TRUE(entry.DeleteBackward());
    EXPECT_EQ(entry.Text(), "a\u4e2d");
    EXPECT_TRUE(entry.DeleteBackward());
    EXPECT_TRUE(entry.DeleteBackward());
    EXPECT_FALSE(entry.DeleteBackward());
    EXPECT_EQ(entry.Length(), 0u);

    // The limit is set after the text here, so SetMaxLength itself has to trim what is already
    // held.
    entry.Insert("\u00e9\u00e9\u00e9\u00e9");
    entry.SetMaxLength(2);
    EXPECT_EQ(entry.Text(), "\u00e9\u00e9");
    EXPECT_EQ(entry.Length(), 2u);
}

}  // namespace
}  // namespace engine
