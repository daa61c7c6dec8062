/*
 * Turns counts, money and durations into short display texts and keeps no state between calls.
 * Whole numbers are grouped and cut as strings of digits, so large 64-bit values lose nothing to
 * floating point. The duration functions first choose a range, then break the time into units,
 * through Split or by their own arithmetic, and most glue the parts together with Part and Join.
 * Their limits differ: 60 seconds is "60s" from FormatTimeTextHMS but "1m" from FormatTimeTextHM,
 * so a changed comparison changes visible text.
 */
#include "app/number_text.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;
// The millisecond units serve FormatTimeText alone; the other duration functions take seconds.
constexpr int kMsPerMinute = 60000;
constexpr int kMsPerHour = 3600000;
// Above this many digits FormatNumberTextWithPostfix shows no postfix.
constexpr int kMaxPostfixDigits = 15;

// A duration split into whole days, hours, minutes and seconds (each part truncated).
struct TimeParts {
    // The zeros matter: Split fills in only the parts that its range reaches.
    int days = 0, hours = 0, minutes = 0, seconds = 0;
};

// 90061 gives 1 day with 3661 left, then 1 hour with 61 left, then 1 minute and 1 second. A
// negative value falls into the first branch and lands in seconds alone.
TimeParts Split(double s) {
    TimeParts p;
    if (s < kMinute) {
        p.seconds = static_cast<int>(s);
    } else if (s < kHour) {
        p.minutes = static_cast<int>(s / kMinute);
        p.seconds = static_cast<int>(s - kMinute * static_cast<double>(p.minutes));
    } else {
        double rest = s;
        if (s >= kDay) {
            p.days = static_cast<int>(s / kDay);
            // Multiplied as double, because an int product would overflow from 24856 days on.
            rest = s - kDay * static_cast<double>(p.days);
        }
        p.hours = static_cast<int>(rest / kHour);
        rest -= kHour * static_cast<double>(p.hours);
        p.minutes = static_cast<int>(rest / kMinute);
        p.seconds = static_cast<int>(rest - kMinute * static_cast<double>(p.minutes));
    }
    return p;
}

std::string Part(int value, char unit) { return fmt::format("{}{}", value, unit); }
// An empty side adds no space, so callers can start from an empty text and append parts freely.
std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : b.empty() ? a : a + " " + b; }

// Digits with `separator` before every group of three counted from the right.
std::string Group(const std::string& digits, const std::string& separator) {
    std::string out;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For "1234567" lead is 1 and separators go before positions 1 and 4. The + 3 keeps the
        // unsigned subtraction from wrapping: without it "12345" would become "1.2.345". The i > 0
        // test prevents a leading separator when lead is 0.
        if (i > 0 && (i + 3 - lead) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// Drops up to three trailing zeros of a decimal text, then a trailing point.
void TrimDecimals(std::string& text) {
    // The text must contain a point, which stops the loop before the whole part: "100.00" becomes
    // "100", but a bare "1000" would shrink to "1".
    for (int i = 0; i < 3 && !text.empty() && text.back() == '0'; ++i) text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

}  // namespace

std::string FormatScoreText(std::uint64_t value, const std::string& separator) {
    return Group(std::to_string(value), separator);
}

std::string FormatScoreText2(std::uint64_t value) { return Group(std::to_string(value), ","); }

std::string FormatMoneyText(double value, int decimals) {
    // At least one decimal guarantees a point in the text of a finite value, and the two substr
    // calls below rely on it.
    const int d = std::clamp(decimals, 1, 3);
    const std::string rounded = fmt::format("{:.{}f}", value, d);
    const std::size_t point = rounded.find('.');
    std::string whole = rounded.substr(0, point);
    std::string sign;
    // The sign must not be counted as a digit: grouping "-123" whole would give "-,123".
    if (!whole.empty() && whole.front() == '-') {
        sign = "-";
        whole.erase(0, 1);
    }
    return sign + Group(whole, ",") + rounded.substr(point);
}

std::string FormatNumberTextWithPostfix(std::uint64_t value, int decimals) {
    static constexpr const char* kPostfixes[] = {"", "", "K", "M", "B", "T"};
    std::string digits = std::to_string(value);
    const int length = static_cast<int>(digits.size());
    if (length <= 3) return digits;
    // One to three digits stand before the point: 1234 keeps 1, 123456 keeps 3.
    const int lead = length % 3 == 0 ? 3 : length % 3;
    // Never asks for more digits than remain. With 0 decimals the text is "1." for a moment, and
    // TrimDecimals removes the point.
    const int shown = std::clamp(decimals, 0, length - lead);
    std::string text = digits.substr(0, lead) + "." + digits.substr(lead, shown);
    TrimDecimals(text);
    // Rounds up to the number of three-digit groups: 4 digits give 2 and "K", 7 give 3 and "M".
    // Indexes 0 and 1 are not reached, as short numbers have already returned.
    const int groups = (length + 2) / 3;
    if (length <= kMaxPostfixDigits && groups < static_cast<int>(std::size(kPostfixes))) text += kPostfixes[groups];
    return text;
}

std::string FormatTimeText(int ms, bool clock, bool padMinutes, bool withHours, bool shortSeconds) {
    if (ms <= kMsPerMinute) {
        const int s = ms / 1000;
        if (!clock) return shortSeconds ? fmt::format("{}s", s) : fmt::format("{} seconds", s);
        const char* zero = ms > 9999 ? "" : "0";
        return fmt::format("{}{}{}", withHours ? "00:00:" : "00:", zero, s);
    }
    if (ms <= kMsPerHour) {
        const int m = ms / kMsPerMinute, r = ms - kMsPerMinute * m, s = r / 1000;
        const char* secondsZero = r > 9999 ? "" : "0";
        // A remainder below one second is dropped whole: 120500 ms reads "2m".
        if (!clock) return r < 1000 ? fmt::format("{}m", m) : fmt::format("{}m {}s", m, s);
        // In this range withHours counts only together with padMinutes: 65000 ms reads "1:05"
        // either way.
        if (!padMinutes) return fmt::format("{}:{}{}", m, secondsZero, s);
        return fmt::format("{}{}{}:{}{}", withHours ? "00:" : "", ms > 599999 ? "" : "0", m, secondsZero, s);
    }
    // d is the seconds left after the whole hours: 3661000 ms gives h = 1, d = 61, m = 1, s = 1.
    // From here on only the clock flag still matters.
    const int h = ms / kMsPerHour, d = ms / 1000 - kHour * h, m = d / kMinute, s = d - kMinute * m;
    if (!clock) {
        if (s >= 1) return fmt::format("{}h {}m {}s", h, m, s);
        return d >= kMinute ? fmt::format("{}h {}m", h, m) : fmt::format("{}h", h);
    }
    return fmt::format("{}{}:{}{}:{}{}", ms > 35999999 ? "" : "0", h, d > 599 ? "" : "0", m, s > 9 ? "" : "0", s);
}

std::string FormatTimeText2(double seconds, bool longNames) {
    const TimeParts p = Split(seconds);
    if (longNames) return fmt::format("{} days, {} hours, {} mins, {} secs", p.days, p.hours, p.minutes, p.seconds);
    return fmt::format("{} d, {} h, {} m, {} s", p.days, p.hours, p.minutes, p.seconds);
}

std::string FormatTimeText3(double seconds) {
    // Written as a negation so that NaN also returns empty and never reaches the integer casts in
    // Split.
    if (!(seconds >= 1.0)) return {};
    const TimeParts p = Split(seconds);
    std::string text;
    if (p.days) text = Join(text, Part(p.days, 'd'));
    if (p.hours) text = Join(text, Part(p.hours, 'h'));
    if (p.minutes) text = Join(text, Part(p.minutes, 'm'));
    if (p.seconds) text = Join(text, Part(p.seconds, 's'));
    return text;
}

std::string FormatTimeTextHM(float seconds) {
    if (seconds < kMinute) return "1m";
    const int whole = static_cast<int>(seconds);
    if (seconds < kHour) {
        const int m = whole / kMinute;
        // The fraction of a second is already gone, so 120.5 is "2m" while 121 is "3m". 3599 reads
        // "60m", as this branch does not carry into hours.
        return Part(whole % kMinute == 0 ? m : m + 1, 'm');
    }
    const int h = whole / kHour, m = whole % kHour / kMinute, r = whole % kMinute;
    if (m == 0) return r == 0 ? Part(h, 'h') : Join(Part(h, 'h'), "1m");
    if (r == 0) return Join(Part(h, 'h'), Part(m, 'm'));
    // Carries a full hour, so 10799 seconds reads "3h" and not "2h 60m".
    return m + 1 == kMinute ? Part(h + 1, 'h') : Join(Part(h, 'h'), Part(m + 1, 'm'));
}

std::string FormatTimeTextHMS(float seconds) {
    int h = 0, m = 0, s = 0;
    if (seconds <= kMinute) {
        s = static_cast<int>(seconds);
    } else if (seconds <= kHour) {
        m = static_cast<int>(seconds / kMinute);
        s = static_cast<int>(seconds - kMinute * static_cast<float>(m));
    } else {
        h = static_cast<int>(seconds / kHour);
        const float rest = seconds - kHour * static_cast<float>(h);
        m = static_cast<int>(rest / kMinute);
        s = static_cast<int>(rest - kMinute * static_cast<float>(m));
    }
    std::string text;
    if (h >= 1) text = Part(h, 'h');
    if (m >= 1) text = Join(text, Part(m, 'm'));
    // Fills the gap only between hours and seconds that are both shown; 7200 stays "2h".
    if (m == 0 && h >= 1 && s >= 1) text = Join(text, "0m");
    if (s >= 1) text = Join(text, Part(s, 's'));
    return text;
}

std::string FormatTimeTextSingleDigit(float seconds) {
    const int whole = static_cast<int>(seconds);
    if (seconds <= kMinute) return Part(whole, 's');
    if (seconds <= kHour) return Part(whole / kMinute + (whole % kMinute >= 1 ? 1 : 0), 'm');
    // Only a full leftover minute rounds the hour up: 3630 reads "1h", 3660 reads "2h".
    return Part(whole / kHour + (whole % kHour / kMinute >= 1 ? 1 : 0), 'h');
}

std::string FormatTimeTextDoubleDigit(float seconds) {
    if (seconds <= kMinute) return Part(static_cast<int>(seconds), 's');
    if (seconds <= kHour) {
        const int whole = static_cast<int>(seconds), m = whole / kMinute, s = whole % kMinute;
        return s == 0 ? Part(m, 'm') : Join(Part(m, 'm'), Part(s, 's'));
    }
    const TimeParts p = Split(seconds);
    // Smaller units are cut off, so 86399 reads "23h 59m".
    if (seconds < kDay) return p.minutes == 0 ? Part(p.hours, 'h') : Join(Part(p.hours, 'h'), Part(p.minutes, 'm'));
    return p.hours == 0 ? Part(p.days, 'd') : Join(Part(p.days, 'd'), Part(p.hours, 'h'));
}
