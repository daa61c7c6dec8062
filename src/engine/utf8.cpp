/*
 * Converts between UTF-8 and code points and finds character boundaries in UTF-8 text. Decode,
 * Length, PrefixBytes and LastCharacterStart all step through Next, so they agree on where
 * characters start even in malformed text. Next consumes at least one byte, which is what ends
 * their loops. Append goes the other way and encodes one character.
 */
#include "engine/utf8.h"

#include <array>
#include <cstdint>

namespace engine::utf8 {
namespace {

struct Step {
    char32_t codePoint;
    std::size_t bytes;
};

// Lead byte ranges: how many continuation bytes follow and the smallest code point that length may carry,
// so that overlong forms are refused.
struct LeadForm {
    std::uint8_t mask;
    std::uint8_t value;
    std::size_t continuation;
    char32_t minimum;
};
constexpr std::array kLeadForms{
    LeadForm{0xE0, 0xC0, 1, 0x80},
    LeadForm{0xF0, 0xE0, 2, 0x800},
    LeadForm{0xF8, 0xF0, 3, 0x10000},
};

constexpr bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// One character at `pos`; a malformed sequence yields the replacement and consumes one byte.
Step Next(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    for (const LeadForm& form : kLeadForms) {
        if ((lead & form.mask) != form.value) continue;
        // pos + continuation is the index of the last byte needed. In a text that ends after E2
        // 82, E2 fails here and 82 then fails as a stray byte, giving two replacements.
        if (pos + form.continuation >= text.size()) return {kReplacement, 1};
        // The lead gives the bits outside its mask and each continuation byte adds six: C3 A9
        // gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = lead & static_cast<std::uint8_t>(~form.mask);
        for (std::size_t i = 1; i <= form.continuation; ++i) {
            const auto c = static_cast<unsigned char>(text[pos + i]);
            if (!IsContinuation(c)) return {kReplacement, 1};
            cp = (cp << 6) | (c & 0x3F);
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        // C0 80 decodes to 0, below the minimum of 0x80, and is refused as overlong. The upper
        // limit is needed because four bytes can carry up to 0x1FFFFF.
        if (cp < form.minimum || cp > 0x10FFFF || surrogate) return {kReplacement, 1};
        return {cp, form.continuation + 1};
    }
    return {kReplacement, 1};
}

}  // namespace

void Decode(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        const Step step = Next(text, pos);
        out.push_back(step.codePoint);
        pos += step.bytes;
    }
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    Decode(text, out);
    return out;
}

// Adds to `out` without clearing it. The lead byte holds the length marker and the top bits, each
// later byte six more: 0x20AC becomes E2 82 AC.
void Append(char32_t cp, std::string& out) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += Next(text, pos).bytes) ++count;
    return count;
}

std::size_t PrefixBytes(std::string_view text, std::size_t characters) {
    std::size_t pos = 0;
    // Ends early when the text is shorter: for C3 A9 21, one character gives 2 and five give 3.
    for (std::size_t n = 0; n < characters && pos < text.size(); ++n) pos += Next(text, pos).bytes;
    return pos;
}

std::size_t LastCharacterStart(std::string_view text) {
    std::size_t pos = 0;
    std::size_t last = 0;
    // Walks from the front to split malformed bytes the way Decode does. For C3 A9 21 the result
    // is 2.
    while (pos < text.size()) {
        last = pos;
        pos += Next(text, pos).bytes;
    }
    return last;
}

}  // namespace engine::utf8
