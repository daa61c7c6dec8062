/*
 * Stateless helpers that decode what a request carries and shape the texts of a reply. Bad input
 * comes back as an empty optional, a set flag or a NameProblem rather than as an exception.
 * CheckPlayerName decodes its text strictly as UTF-8 through NextCodePoint, while NameKey and
 * RowText go byte by byte, which keeps multi-byte characters whole because all their bytes are
 * 0x80 or above. The name check refuses the separators that RowText turns into blanks, and both
 * take them from the same constant.
 */
#include "server/wire.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <httplib.h>
#include <mbedtls/sha1.h>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

namespace server {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::size_t kMaxNameCharacters = 32;
constexpr std::string_view kRowSeparators = ",&=";
constexpr std::string_view kTokenAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSha1Bytes = 20;

// The range from 0x7F to 0x9F is meaningful only for decoded code points: as raw bytes, 0x80 to
// 0x9F are continuation bytes of ordinary characters.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The next code point of `text` from `at`, which moves past it; none for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    // Needs `at` below the text's size. On failure `at` stays where it was, so a caller has to
    // stop then, or it would loop forever.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 =
        // 0xE9.
        c = (c << 6) | (next & 0x3F);
    }
    // `least` refuses overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogates and
    // values past the last code point are refused too.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    at += length;
    return c;
}

}  // namespace

const std::string* Form::Find(std::string_view key) const {
    const auto found = fields.find(std::string(key));
    return found == fields.end() ? nullptr : &found->second;
}

Form ParseForm(std::string_view body) {
    Form form;
    std::size_t start = 0;
    while (start <= body.size()) {
        // Without a further "&", find gives npos, which is cut to the body's size; `start` then
        // passes the size and ends the loop.
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first "=" splits, so "a=1=2" gives "a" the value "1=2". A pair without one
            // is all key, with an empty value.
            const std::size_t equals = pair.find('=');
            const std::string key = httplib::detail::decode_url(std::string(pair.substr(0, equals)), true);
            std::string value = equals == std::string_view::npos
                                    ? std::string()
                                    : httplib::detail::decode_url(std::string(pair.substr(equals + 1)), true);
            // The first value stays and the repeat is only flagged. Keys are compared after
            // decoding, so "a=1&%61=2" counts as a repeat.
            if (!form.fields.emplace(key, std::move(value)).second) form.repeated = true;
        }
        start = end + 1;
    }
    return form;
}

std::string Sha1Hex(std::string_view text) {
    std::array<unsigned char, kSha1Bytes> digest{};
    mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    std::string hex;
    hex.reserve(2 * kSha1Bytes);
    for (unsigned char byte : digest) fmt::format_to(std::back_inserter(hex), "{:02x}", byte);
    return hex;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a minus but no plus or leading blank, and stops at the first foreign
    // character, so "12x" fails on `stop != end`.
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

std::string FormatDate(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", utc);
}

std::int64_t DayStart(std::int64_t unixSeconds) {
    // Division truncates towards zero, so moments before 1970 need one day less: -1 gives 0 - 1 =
    // -1, hence -86400.
    const std::int64_t day = unixSeconds / kSecondsPerDay - (unixSeconds % kSecondsPerDay < 0 ? 1 : 0);
    return day * kSecondsPerDay;
}

std::int64_t WholeSeconds(double unixSeconds) {
    // A clock that reads nonsense counts as the epoch rather than overflowing the conversion.
    constexpr double kLimit = 1e15;
    if (!std::isfinite(unixSeconds) || std::fabs(unixSeconds) > kLimit) return 0;
    // The cast alone would turn -0.5 into 0; floor makes it -1.
    return static_cast<std::int64_t>(std::floor(unixSeconds));
}

NameProblem CheckPlayerName(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos) return NameProblem::Empty;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size();) {
        const auto c = NextCodePoint(name, at);
        // The test for ASCII comes before the narrowing cast, since U+012C would otherwise shrink
        // to 0x2C and pass for a comma.
        if (!c || IsControl(*c) || (*c < 0x80 && kRowSeparators.find(static_cast<char>(*c)) != std::string_view::npos))
            return NameProblem::Invalid;
        // Counts code points, not bytes, so 32 characters of four bytes each still fit.
        if (++characters > kMaxNameCharacters) return NameProblem::Invalid;
    }
    return NameProblem::None;
}

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::string RowText(std::string_view text) {
    std::string row(text);
    for (char& c : row) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || kRowSeparators.find(c) != std::string_view::npos) c = ' ';
    }
    return row;
}

std::string RandomToken(std::size_t length) {
    std::random_device source;
    // Both bounds are inclusive, hence the size less one.
    std::uniform_int_distribution<std::size_t> pick(0, kTokenAlphabet.size() - 1);
    std::string token(length, ' ');
    for (char& c : token) c = kTokenAlphabet[pick(source)];
    return token;
}

}  // namespace server
