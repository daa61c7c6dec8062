/*
 * Checks BigNumber through its decimal text: operands are parsed with FromString, put through one
 * operation and compared as ToString output, so a fault in parsing or printing shows up in the
 * arithmetic tests too. Many values sit at an edge where a carry or borrow runs through the whole
 * number, or where the 64-bit range ends. Subtraction below zero and division by zero are checked
 * on both the value left behind and the text written to stderr.
 */
#include "engine/big_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>

namespace engine {
namespace {

// Nines(n) is 10^n - 1 and TenTo(n) is 10^n. The two differ by one, so going from one to the other
// carries or borrows through every digit.
std::string Nines(int n) { return std::string(n, '9'); }
std::string TenTo(int n) { return "1" + std::string(n, '0'); }
BigNumber Big(const std::string& text) {
    bool ok = false;
    BigNumber number = BigNumber::FromString(text, &ok);
    // A failed parse marks the test as failed but does not stop it; the caller goes on with the
    // number FromString returned.
    EXPECT_TRUE(ok) << text;
    return number;
}

struct Arithmetic {
    std::string a;
    char op;
    std::string b;
    std::string expected;
};

TEST(BigNumber, ArithmeticOnSmallAndLongValues) {
    // The long quotient follows from 10^300 - 1 = (10^150 - 1) * (10^150 + 1): dividing 300 nines
    // by 150 nines leaves 10^150 + 1, written as 1, 149 zeros and 1.
    const Arithmetic cases[] = {
        {"7", '+', "5", "12"},
        {"12", '-', "5", "7"},
        {"12", '-', "12", "0"},
        {"6", '*', "7", "42"},
        {"42", '/', "5", "8"},
        {"0", '/', "5", "0"},
        {"18446744073709551615", '+', "1", "18446744073709551616"},
        {Nines(300), '+', "1", TenTo(300)},
        {TenTo(300), '-', "1", Nines(300)},
        {TenTo(150), '*', TenTo(150), TenTo(300)},
        {Nines(300), '/', Nines(150), "1" + std::string(149, '0') + "1"},
        {Nines(300), '/', std::string(300, '3'), "3"},
        {Nines(300), '-', Nines(300), "0"},
    };
    for (const Arithmetic& c : cases) {
        const BigNumber a = Big(c.a);
        const BigNumber b = Big(c.b);
        BigNumber result;
        switch (c.op) {
            case '+':
                result = a + b;
                break;
            case '-':
                result = a - b;
                break;
            case '*':
                result = a * b;
                break;
            // Anything but '+', '-' and '*' is taken as division, so a new operator in the table
            // needs a case of its own.
            default:
                result = a / b;
                break;
        }
        EXPECT_EQ(result.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(BigNumber, SubtractionBelowZeroStopsAtZeroAndSaysSo) {
    for (const auto& [a, b] : {std::pair{"5", "7"}, std::pair{"0", "1"},
                               std::pair{"12",
                                         "1"
                                         "000000000000000000000"}}) {
        BigNumber value = Big(a);
        // The capture also covers parsing b, and the text is compared whole, so FromString must
        // print nothing for a valid number.
        testing::internal::CaptureStderr();
        value -= Big(b);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "WTF??? CAN'T HAVE NEGATIVE BIGD!!!\n");
        EXPECT_TRUE(value.IsZero());
    }
}

TEST(BigNumber, DivisionByZeroKeepsTheValue) {
    BigNumber value = Big(TenTo(300));
    testing::internal::CaptureStderr();
    value /= BigNumber();
    // Unlike the subtraction test, this asks only for some message, so its wording may change.
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(value.ToString(), TenTo(300));
}

TEST(BigNumber, MalformedTextGivesZero) {
    for (const char* text : {"", "12a", "-5", "+5", " 5", "5 ", "1.5", "1e5"}) {
        // Starts as true, so a FromString that forgets to write the flag on bad input fails the
        // check below.
        bool ok = true;
        EXPECT_TRUE(BigNumber::FromString(text, &ok).IsZero()) << '"' << text << '"';
        EXPECT_FALSE(ok) << '"' << text << '"';
    }
    EXPECT_EQ(Big("007").ToString(), "7");
    EXPECT_EQ(Big("0").ToString(), "0");
}

TEST(BigNumber, MultiplyByDoubleTruncatesTheExactProduct) {
    // The factor counts with its exact binary value. With a true 10^-30 the product of forty nines
    // would be 9999999999.99... and truncate to 9999999999; the double's small excess lifts it to
    // 10000000000. Zero and negative factors give zero.
    const struct {
        std::string value;
        double factor;
        std::string expected;
    } cases[] = {
        {"1000", 0.5, "500"},
        {"10", 0.1, "1"},     // 0.1 lies just above a tenth
        {"100", 0.29, "28"},  // 0.29 lies just below, so the product is 28.99...
        {"3", 0.1, "0"},
        {"7", 1.0, "7"},
        {"7", -2.0, "0"},
        {"7", 0.0, "0"},
        {TenTo(300), 2.5, "25" + std::string(299, '0')},
        {Nines(40), 1e-30, "10000000000"},  // 1e-30 lies just above, enough to carry
    };
    for (const auto& c : cases) {
        BigNumber value = Big(c.value);
        EXPECT_EQ(value.MultiplyByDouble(c.factor).ToString(), c.expected) << c.value << " * " << c.factor;
    }
}

TEST(BigNumber, RootsPowersAndDigits) {
    EXPECT_EQ(BigNumber(10).Pow(300).ToString(), TenTo(300));
    EXPECT_EQ(BigNumber(7).Pow(0).ToString(), "1");
    EXPECT_EQ(Big(TenTo(300)).Sqrt().ToString(), TenTo(150));
    // The root is rounded down: that of 99 is about 9.95 and gives 9.
    EXPECT_EQ(BigNumber(99).Sqrt().ToString(), "9");

    // The largest 64-bit value and the one after it both have 20 digits, while
    // 99999999999999999999 and its successor differ in count. A count estimated from the size in
    // bits would go wrong at such pairs.
    const std::pair<std::string, int> digits[] = {
        {"0", 1},
        {"9", 1},
        {"10", 2},
        {"18446744073709551615", 20},
        {"18446744073709551616", 20},
        {"99999999999999999999", 20},
        {"100000000000000000000", 21},
        {Nines(300), 300},
        {TenTo(300), 301},
    };
    for (const auto& [text, count] : digits) EXPECT_EQ(Big(text).DigitCount(), count) << text;
}

TEST(BigNumber, ConversionsSaturate) {
    EXPECT_EQ(Big("18446744073709551615").ToUint64(), UINT64_MAX);
    EXPECT_EQ(Big(TenTo(30)).ToUint64(), UINT64_MAX);
    EXPECT_EQ(BigNumber(12345).ToUint64(), 12345u);
    // 10^400 is beyond the range of a double; the result is the largest finite value, not
    // infinity.
    EXPECT_EQ(Big(TenTo(400)).ToDouble(), DBL_MAX);
    EXPECT_DOUBLE_EQ(Big(TenTo(300)).ToDouble(), 1e300);
}

TEST(BigNumber, ComparisonsAndValueSemantics) {
    const BigNumber big = Big(TenTo(300));
    const BigNumber smaller = Big(Nines(300));
    EXPECT_LT(smaller, big);
    EXPECT_GT(big, smaller);
    EXPECT_EQ(big, Big(TenTo(300)));
    EXPECT_NE(big, smaller);
    EXPECT_LT(BigNumber(), BigNumber(1));

    BigNumber copy = big;
    copy += BigNumber(1);
    EXPECT_EQ(big.ToString(), TenTo(300));  // the copy is its own value
    // From here until it is assigned again, copy is not read, as its value after the move is not
    // relied on.
    BigNumber moved = std::move(copy);
    EXPECT_EQ(moved.ToString(), "1" + std::string(299, '0') + "1");
    copy = moved;  // a moved-from number can be assigned again
    EXPECT_EQ(copy, moved);
}

}  // namespace
}  // namespace engine
