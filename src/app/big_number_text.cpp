/*
 * Turns big amounts into text by cutting up their decimal digits, whose last two are the
 * hundredths. The length of that string decides everything: how many digits lead, where the point
 * goes and which postfix fits. No step does arithmetic on the amount except the optional
 * multiplication by 100, which brings whole counts into hundredths first. Zero becomes an empty
 * string and is handled through its length.
 */
#include "app/big_number_text.h"

namespace {

constexpr int kLetters = 26;
// The bands of the postfix table: first group count of each band, its letter case and repeat count.
struct PostfixBand {
    int first;
    char letter;
    int repeat;
};
// Each band starts 26 groups after the one before. The last stops early: 102 - 84 = 18, and 'A' +
// 18 is 'S'.
constexpr PostfixBand kBands[] = {{6, 'a', 2}, {32, 'A', 2}, {58, 'a', 3}, {84, 'A', 3}};
constexpr int kLastGroups = 102;  // "SSS"
constexpr const char* kNamedPostfixes[] = {"zero", "hundred", "K", "M", "B", "T"};

// Text without a point is left alone, so 100 keeps its zeros. "1.50" becomes "1.5" and "2.00"
// becomes "2".
void TrimDecimals(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    for (int i = 0; i < 3 && text.back() == '0'; ++i) text.pop_back();
    if (text.back() == '.') text.pop_back();
}

// The digits of an amount in hundredths; "" for zero, which the rules treat as having no digits.
std::string Digits(const engine::BigNumber& value) { return value.IsZero() ? std::string() : value.ToString(); }

std::string Grouped(const std::string& digits) {
    std::string out;
    // The digits left over in front of the full groups: 1234567 has one, so commas go before
    // indexes 1 and 4.
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The first one to three digits of the integer part (as many as its leading group holds).
std::size_t HeadLength(std::size_t integerDigits) {
    const std::size_t r = integerDigits % 3;
    return r == 0 ? 3 : r;
}

}  // namespace

std::string GetPostfixAsText(int groups) {
    if (groups < 0 || groups > kLastGroups) return {};
    if (groups < kBands[0].first) return kNamedPostfixes[groups];
    // Searches from the last band down. 33 groups skip 84 and 58 and land in the band at 32 with
    // index 1, giving "BB".
    for (auto it = std::rbegin(kBands); it != std::rend(kBands); ++it) {
        if (groups < it->first) continue;
        const int index = groups - it->first;
        if (index >= kLetters) break;
        return std::string(static_cast<std::size_t>(it->repeat), static_cast<char>(it->letter + index));
    }
    return {};
}

std::string FormatBigNumberTextShortWithPostfix(const engine::BigNumber& value, bool multiplyBy100,
                                                bool noDecimalsBelowThousand) {
    const std::string digits = Digits(multiplyBy100 ? value * engine::BigNumber(100) : value);
    const std::size_t length = digits.size();
    if (length == 0) return "0";
    if (length <= 2) {
        if (noDecimalsBelowThousand) return "0";
        std::string text = (length == 1 ? "0.0" : "0.") + digits;
        TrimDecimals(text);
        return text;
    }
    const std::string integer = digits.substr(0, length - 2);
    const std::size_t n = integer.size();
    std::string text;
    if (length <= 5) {
        text = integer;
        if (n <= 2 && !noDecimalsBelowThousand) text += "." + digits.substr(n, 3 - n);
        TrimDecimals(text);
        return text;
    }
    // For 123456 (1,234.56) the integer part is "1234", so the head is "1", the text "1.23" and
    // the group count (4 + 2) / 3 = 2, "K".
    const std::size_t head = HeadLength(n);
    text = integer.substr(0, head);
    if (head <= 2) text += "." + integer.substr(head, 3 - head);
    TrimDecimals(text);
    return text + GetPostfixAsText(static_cast<int>((n + 2) / 3));
}

std::string FormatBigNumberTextSimple(const engine::BigNumber& value, bool noDecimals) {
    const std::string digits = Digits(value);
    const std::size_t length = digits.size();
    if (length <= 2) {
        if (noDecimals) return "0";
        return length == 0 ? "0.00" : (length == 1 ? "0.0" : "0.") + digits;
    }
    std::string text = Grouped(digits.substr(0, length - 2));
    if (!noDecimals) text += "." + digits.substr(length - 2);
    return text;
}

std::string FormatBigNumberTextWithPostfix(const engine::BigNumber& value, int& groups, bool noDecimals) {
    const std::string digits = Digits(value);
    const std::size_t length = digits.size();
    // Below a million the text is written in full, yet `groups` is still 2 from 1,000 up.
    if (length <= 8) {
        groups = length <= 5 ? 1 : 2;
        return FormatBigNumberTextSimple(value, noDecimals);
    }
    const std::string integer = digits.substr(0, length - 2);
    const std::size_t head = HeadLength(integer.size());
    std::string text = integer.substr(0, head) + "." + integer.substr(head, 3);
    groups = static_cast<int>((integer.size() + 2) / 3);
    TrimDecimals(text);
    // If trimming has already removed the point, find returns npos and the whole text stays.
    if (noDecimals) text = text.substr(0, text.find('.'));
    return text;
}
