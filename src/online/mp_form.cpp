/*
 * Builds a request body as one growing string and, beside it, the string of raw values that the
 * request code is computed from. Signed adds to both and Plain to the body alone. SignedWith joins
 * the two in a new string, so the form itself stays unchanged.
 */
#include "online/mp_form.h"

#include "model/state/hash_string.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string PercentEncode(std::string_view value) {
    std::string encoded;
    encoded.reserve(value.size());
    for (const char ch : value) {
        // Without the cast a byte above 0x7F could be negative, and its shift would index before
        // the table.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes "%20".
            encoded += kHexDigits[c >> 4];
            encoded += kHexDigits[c & 0x0f];
        }
    }
    return encoded;
}

MPForm::MPForm(std::string_view command) : body_("cmd=" + PercentEncode(command)) {}

MPForm& MPForm::Plain(std::string_view key, std::string_view value) {
    body_ += '&';
    // The key is not encoded, so it must consist of unreserved characters.
    body_ += key;
    body_ += '=';
    body_ += PercentEncode(value);
    return *this;
}

MPForm& MPForm::Signed(std::string_view key, std::string_view value) {
    signedText_ += value;
    return Plain(key, value);
}

std::string MPForm::SignedWith(std::string_view secret) const {
    return body_ + "&code=" + HashString(signedText_, secret);
}
