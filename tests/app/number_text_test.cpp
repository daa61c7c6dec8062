// The texts that numbers and durations read as on screen.
#include <gtest/gtest.h>

#include <string>

#include "app/big_number_text.h"
#include "app/clock_text.h"
#include "app/number_text.h"
#include "engine/label.h"
#include "engine/node.h"

namespace {

// Stored amounts count hundredths, so 5 reads as 0.05 and 100 as 1. multiplyBy100 scales the
// amount up before it is formatted: 1234 then stands for 1234 whole units and reads 1.23K instead
// of 12.3. noDecimals drops the decimals of an amount without a postfix, 1234 giving 12, but
// 123456 still reads 1.23K.
struct BigCase {
    const char* stored;
    bool multiplyBy100;
    bool noDecimals;
    const char* text;
};

// Digits are cut, not rounded: 99999 is 999.99 and reads 999, not 1K. At most three digits stay,
// and zeros at the end of the decimals go, so 150000, which is 1500, reads 1.5K.
// 100000000000000000 is 10 to the 15th, the first amount past T, and takes the first letter pair,
// aa.
TEST(BigNumberText, ShortFormCutsToFourDigitsAndAPostfix) {
    const BigCase cases[] = {
        {"0", false, false, "0"},
        {"5", false, false, "0.05"},
        {"50", false, false, "0.5"},
        {"50", false, true, "0"},
        {"100", false, false, "1"},
        {"105", false, false, "1.05"},
        {"1234", false, false, "12.3"},
        {"1234", false, true, "12"},
        {"1200", false, false, "12"},
        {"99999", false, false, "999"},
        {"123456", false, true, "1.23K"},
        {"150000", false, false, "1.5K"},
        {"1000000", false, false, "10K"},
        {"98765432", false, false, "987K"},
        {"99999999", false, false, "999K"},
        {"100000000", false, false, "1M"},
        {"4567890123", false, false, "45.6M"},
        {"123456789012", false, false, "1.23B"},
        {"100000000000000000", false, false, "1aa"},
        {"250", true, false, "250"},
        {"1234", true, false, "1.23K"},
    };
    for (const BigCase& c : cases) {
        EXPECT_EQ(
            FormatBigNumberTextShortWithPostfix(engine::BigNumber::FromString(c.stored), c.multiplyBy100, c.noDecimals),
            c.text)
            << c.stored;
    }
}

TEST(BigNumberText, NoPostfixFromTenToThe306) {
    // The last two zeros are the hundredths, so the amount itself is 10 to the 306th. That is
    // group 103 in the count GetPostfixAsText uses, one past its last postfix, and the bare 1 is
    // all that is left.
    const std::string amount = "1" + std::string(306, '0') + "00";
    EXPECT_EQ(FormatBigNumberTextShortWithPostfix(engine::BigNumber::FromString(amount), false, false), "1");
}

TEST(BigNumberText, PostfixesRepeatOneLetter) {
    // Group n stands for 1000 to the power n - 1, so 2 is K and 5 is T. From 6 on the letters run
    // a to z doubled, then A to Z doubled, then the same tripled: 58 + 26 = 84 is AAA, and 18
    // letters on, 102 is SSS. Numbers outside the table give an empty text, not an error.
    const std::pair<int, const char*> cases[] = {{0, "zero"},  {1, "hundred"}, {2, "K"},   {5, "T"},    {6, "aa"},
                                                 {7, "bb"},    {31, "zz"},     {32, "AA"}, {58, "aaa"}, {59, "bbb"},
                                                 {102, "SSS"}, {103, ""},      {-1, ""}};
    for (const auto& [groups, text] : cases) EXPECT_EQ(GetPostfixAsText(groups), text) << groups;
}

// These forms also take hundredths and cut: 1,234.56 without decimals is 1,234, not 1,235. Unlike
// the short form, the simple one keeps both decimals, so 50 reads 0.50.
TEST(BigNumberText, LongFormsGroupEveryDigit) {
    EXPECT_EQ(FormatBigNumberTextSimple(123456, false), "1,234.56");
    EXPECT_EQ(FormatBigNumberTextSimple(123456, true), "1,234");
    EXPECT_EQ(FormatBigNumberTextSimple(50, false), "0.50");
    EXPECT_EQ(FormatBigNumberTextSimple(100000000, false), "1,000,000.00");
    // An output: the formatter leaves the postfix to its caller and reports the group number,
    // counted as in GetPostfixAsText. 1,234,567,890.12 gives 1.234 with group 4, which is B. For
    // 1,234.56 the group is 2 although the text already holds the whole number, so adding K there
    // would be wrong.
    int groups = 0;
    EXPECT_EQ(FormatBigNumberTextWithPostfix(123456, groups, false), "1,234.56");
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(FormatBigNumberTextWithPostfix(100000000, groups, false), "1");
    EXPECT_EQ(groups, 3);
    EXPECT_EQ(FormatBigNumberTextWithPostfix(123456789012, groups, false), "1.234");
    EXPECT_EQ(groups, 4);
}

// Scores are grouped with a point unless another separator is passed. Money is rounded, unlike the
// big number texts, and a carry has to reach the grouping: 999999.9999 becomes 1,000,000.00.
// Asking for 0 decimals still gives one, as in 1,234.6.
TEST(NumberText, ScoresAndMoney) {
    EXPECT_EQ(FormatScoreText(7), "7");
    EXPECT_EQ(FormatScoreText(30), "30");
    EXPECT_EQ(FormatScoreText(1234), "1.234");
    EXPECT_EQ(FormatScoreText(12345), "12.345");
    EXPECT_EQ(FormatScoreText(1234567), "1.234.567");
    EXPECT_EQ(FormatScoreText(1234567, " "), "1 234 567");
    EXPECT_EQ(FormatScoreText2(1234567), "1,234,567");
    EXPECT_EQ(FormatMoneyText(1234.5678, 2), "1,234.57");
    EXPECT_EQ(FormatMoneyText(1234.5678, 0), "1,234.6");
    // The integer part comes from the rounded value too.
    EXPECT_EQ(FormatMoneyText(1.9996, 3), "2.000");
    EXPECT_EQ(FormatMoneyText(999999.9999, 2), "1,000,000.00");
}

TEST(NumberText, PostfixedCounts) {
    // The decimals asked for are held to the digits there are: 9 gives 1.234K and -4 counts as 0.
    // Digits are cut, so 999999 stays 999.99K. Past T no postfix is left and the leading group
    // stands alone, as in 1.23; the largest 64-bit value shows that no digit is lost on the way.
    const std::tuple<std::uint64_t, int, const char*> cases[] = {
        {999, 2, "999"},
        {1000, 2, "1K"},
        {1234, 2, "1.23K"},
        {999999, 2, "999.99K"},
        {1500000, 2, "1.5M"},
        {12345, 0, "12K"},
        {1234, 9, "1.234K"},
        {1234, -4, "1K"},
        {999999999999999, 2, "999.99T"},
        {1234567890123456, 2, "1.23"},
        {18446744073709551615u, 30, "18.446744073709551615"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(FormatNumberTextWithPostfix(value, decimals), text) << value << " " << decimals;
}

TEST(TimeText, MillisecondsInUnitsAndAsAClock) {
    struct Case {
        int ms;
        bool clock, pad, hours, shortSeconds;
        const char* text;
    };
    // A unit gives way to the next only once it is exceeded: 60000 is still 60 seconds or 00:60,
    // and 3600000 is 60m. In the unit form zeros at the end are left out, but one in the middle
    // stays, as in 1h 0m 5s. On the clock, hours forces the hour field and pad fills the minutes
    // to two digits.
    const Case cases[] = {
        {5000, false, false, false, false, "5 seconds"},   {5000, false, false, false, true, "5s"},
        {5000, true, false, false, false, "00:05"},        {5000, true, false, true, false, "00:00:05"},
        {60000, false, false, false, false, "60 seconds"}, {60000, true, false, false, false, "00:60"},
        {61000, false, false, false, false, "1m 1s"},      {125000, false, false, false, false, "2m 5s"},
        {125000, true, false, false, false, "2:05"},       {125000, true, true, false, false, "02:05"},
        {125000, true, true, true, false, "00:02:05"},     {3600000, false, false, false, false, "60m"},
        {3661000, false, false, false, false, "1h 1m 1s"}, {3661000, true, false, false, false, "01:01:01"},
        {3660000, false, false, false, false, "1h 1m"},    {3605000, false, false, false, false, "1h 0m 5s"},
        {7200000, false, false, false, false, "2h"},       {40000000, true, false, false, false, "11:06:40"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeText(c.ms, c.clock, c.pad, c.hours, c.shortSeconds), c.text) << c.ms;
}

TEST(TimeText, SecondsInTheShortForms) {
    EXPECT_EQ(FormatTimeText2(3725, true), "0 days, 1 hours, 2 mins, 5 secs");
    EXPECT_EQ(FormatTimeText2(3725, false), "0 d, 1 h, 2 m, 5 s");

    // Here a full hour is 1h, not 60m, and less than one second or a negative time gives an empty
    // text. 90061 is 86400 + 3600 + 60 + 1, one of each unit.
    const std::pair<double, const char*> three[] = {
        {0.5, ""}, {-90, ""}, {3600, "1h"}, {3725, "1h 2m 5s"}, {90061, "1d 1h 1m 1s"}};
    for (const auto& [s, text] : three) EXPECT_EQ(FormatTimeText3(s), text) << s;

    using Format = std::string (*)(float);
    // HM rounds up to whole minutes, so 3661 is 1h 2m and 7170 is 2h. SingleDigit shows one unit,
    // rounded up by the next smaller one: 61 is 2m, but 3601 is still 1h, since it takes a whole
    // minute more, 3660, to reach 2h. DoubleDigit cuts after two units: 3725 loses its 5 seconds.
    const std::tuple<Format, float, const char*> cases[] = {
        {FormatTimeTextHM, 30, "1m"},
        {FormatTimeTextHM, 60, "1m"},
        {FormatTimeTextHM, 90, "2m"},
        {FormatTimeTextHM, 3600, "1h"},
        {FormatTimeTextHM, 3601, "1h 1m"},
        {FormatTimeTextHM, 3661, "1h 2m"},
        {FormatTimeTextHM, 7170, "2h"},
        {FormatTimeTextHMS, 60, "60s"},
        {FormatTimeTextHMS, 61, "1m 1s"},
        {FormatTimeTextHMS, 3600, "60m"},
        {FormatTimeTextHMS, 3601, "1h 0m 1s"},
        {FormatTimeTextHMS, 3660, "1h 1m"},
        {FormatTimeTextSingleDigit, 60, "60s"},
        {FormatTimeTextSingleDigit, 61, "2m"},
        {FormatTimeTextSingleDigit, 3601, "1h"},
        {FormatTimeTextSingleDigit, 3660, "2h"},
        {FormatTimeTextDoubleDigit, 60, "60s"},
        {FormatTimeTextDoubleDigit, 125, "2m 5s"},
        {FormatTimeTextDoubleDigit, 3600, "60m"},
        {FormatTimeTextDoubleDigit, 3725, "1h 2m"},
        {FormatTimeTextDoubleDigit, 90061, "1d 1h"},
        {FormatTimeTextDoubleDigit, 172800, "2d"},
    };
    for (const auto& [format, s, text] : cases) EXPECT_EQ(format(s), text) << s;
}

}  // namespace

// A countdown asked every frame formats its text once a second, and gives a label whose text was changed behind
// its back that second's text again.
TEST(ClockText, FormatsOnlyWhenTheWholeSecondChanges) {
    const auto label = engine::Node::Make<engine::Label>();
    ClockText clock;
    int formatted = 0;
    // The formatter counts its own calls, which tells a call of Show from a text really made.
    // Dividing by 1000.0 keeps the fraction of the second, which the steps below depend on.
    const auto show = [&](int ms) {
        return clock.Show(*label, ms / 1000.0, [&formatted, ms] {
            ++formatted;
            return FormatTimeText(ms);
        });
    };
    struct Step {
        int ms;
        bool changed;
        const char* text;
    };
    // An exact second counts apart from the fractions above it, because their texts can differ:
    // 60'983 reads 1m and 60'000 reads 60 seconds, though both cut to 60. That is why 61'000 is
    // formatted again even though its text stays the same.
    const Step steps[] = {
        {61'500, true, "1m 1s"},      {61'483, false, "1m 1s"},     {61'000, true, "1m 1s"},       {60'983, true, "1m"},
        {60'000, true, "60 seconds"}, {59'983, true, "59 seconds"}, {59'001, false, "59 seconds"},
    };
    int expectedFormats = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ms);
        EXPECT_EQ(show(step.ms), step.changed);
        expectedFormats += step.changed ? 1 : 0;
        EXPECT_EQ(formatted, expectedFormats);
        EXPECT_EQ(label->GetString(), step.text);
    }
    label->SetString("");
    EXPECT_TRUE(show(59'000));
    EXPECT_EQ(label->GetString(), "59 seconds");
}
