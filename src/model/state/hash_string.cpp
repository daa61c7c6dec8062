/*
 * Joins two texts into one SHA-1 hash through mbed TLS, feeding them to a single context one after
 * the other so that no joined string is built, then spells out the bytes as text.
 */
#include "model/state/hash_string.h"

#include <mbedtls/sha1.h>

#include <array>

namespace {

constexpr std::size_t kDigestBytes = 20;
constexpr char kHexDigits[] = "0123456789abcdef";

void Feed(mbedtls_sha1_context& context, std::string_view text) {
    mbedtls_sha1_update_ret(&context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

std::string HashString(std::string_view first, std::string_view second) {
    std::array<unsigned char, kDigestBytes> digest{};
    mbedtls_sha1_context context;
    mbedtls_sha1_init(&context);
    mbedtls_sha1_starts_ret(&context);
    Feed(context, first);
    Feed(context, second);
    mbedtls_sha1_finish_ret(&context, digest.data());
    mbedtls_sha1_free(&context);

    std::string hex;
    hex.reserve(2 * kDigestBytes);
    for (const unsigned char byte : digest) {
        // The high half comes first: 0x3f gives '3' from the shift and 'f' from the mask.
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0f];
    }
    return hex;
}
