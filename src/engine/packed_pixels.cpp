/*
 * Packs RGBA8 pixels into one byte string and unpacks them, keeping no state between calls.
 * Packing scans the pixels for the two flags, writes a header and puts the compressed frame behind
 * it. Both readers go through the same header check, so a size is believed only when the frame
 * itself claims the matching length, and memory is asked for only after that.
 */
#include "engine/packed_pixels.h"

#include <zstd.h>

#include <array>
#include <cstring>

namespace engine {
namespace {

// "MPX" and the format's version; then width, height and flags, little-endian, then one zstd frame.
constexpr std::array<char, 4> kMagic{'M', 'P', 'X', '1'};
// 4 + 3 * 4 = 16 bytes, so the words lie at offsets 4, 8 and 12 and the frame starts at 16.
constexpr std::size_t kHeaderBytes = kMagic.size() + 3 * sizeof(std::uint32_t);
constexpr std::uint32_t kOpaque = 1, kPlainWhite = 2;
// Decoding speed hardly depends on the level; the default keeps baking quick.
constexpr int kLevel = ZSTD_CLEVEL_DEFAULT;
// Larger than any page the game bakes (and than graphics cards take), so a damaged size cannot ask for more.
constexpr std::uint32_t kLargestSide = 16384;

void PutWord(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The caller makes sure that four bytes lie at the offset. The cast to unsigned matters where char
// is signed: a byte of 0x80 or more would otherwise fill the upper bits with ones.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

std::string PackPixels(int width, int height, const std::uint8_t* premultipliedRgba) {
    if (width <= 0 || height <= 0 || !premultipliedRgba) return {};
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    bool opaque = true, plainWhite = true;
    // The first pixel that is not opaque settles both flags, since plain white needs opacity too,
    // so the scan stops there.
    for (std::size_t i = 0; i < size && opaque; i += 4) {
        const std::uint8_t* p = premultipliedRgba + i;
        opaque = p[3] == 255;
        plainWhite = plainWhite && opaque && p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
    std::string out(kMagic.begin(), kMagic.end());
    PutWord(out, static_cast<std::uint32_t>(width));
    PutWord(out, static_cast<std::uint32_t>(height));
    PutWord(out, (opaque ? kOpaque : 0) | (plainWhite ? kPlainWhite : 0));
    // Room for the worst case first, then cut to what was written.
    out.resize(kHeaderBytes + ZSTD_compressBound(size));
    const std::size_t packed =
        ZSTD_compress(out.data() + kHeaderBytes, out.size() - kHeaderBytes, premultipliedRgba, size, kLevel);
    if (ZSTD_isError(packed)) return {};
    out.resize(kHeaderBytes + packed);
    return out;
}

bool ReadPackedHeader(std::string_view bytes, PackedPixels* out) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0) return false;
    const std::uint32_t width = Word(bytes, 4), height = Word(bytes, 8), flags = Word(bytes, 12);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return false;
    const std::string_view frame = bytes.substr(kHeaderBytes);
    // For an unknown or broken size zstd answers with values near the top of 64 bits, far above
    // the largest product here (16384 * 16384 * 4 = 2^30), so this one comparison turns those away
    // too.
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) != static_cast<std::size_t>(width) * height * 4)
        return false;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->opaque = (flags & kOpaque) != 0;
    out->plainWhite = (flags & kPlainWhite) != 0;
    return true;
}

bool UnpackPixels(std::string_view bytes, PackedPixels* out) {
    PackedPixels header;
    if (!ReadPackedHeader(bytes, &header)) return false;
    const std::size_t size = static_cast<std::size_t>(header.width) * header.height * 4;
    const std::string_view frame = bytes.substr(kHeaderBytes);
    // The frame is decoded straight into the caller's buffer. A failure below can leave rgba
    // resized or partly filled, while the other fields keep their old values.
    out->rgba.resize(size);
    const std::size_t unpacked = ZSTD_decompress(out->rgba.data(), size, frame.data(), frame.size());
    if (ZSTD_isError(unpacked) || unpacked != size) return false;
    out->width = header.width;
    out->height = header.height;
    out->opaque = header.opaque;
    out->plainWhite = header.plainWhite;
    return true;
}

std::string PackedPixelsPath(const std::string& pagePath) {
    constexpr std::string_view kPng = ".png";
    // "a/page.png" gives "a/page.pixels". The match is case-sensitive, and a name with another
    // ending keeps it: "page.jpg" gives "page.jpg.pixels".
    const bool png = pagePath.size() >= kPng.size() &&
                     pagePath.compare(pagePath.size() - kPng.size(), kPng.size(), kPng.data()) == 0;
    return (png ? pagePath.substr(0, pagePath.size() - kPng.size()) : pagePath) + std::string(kPackedPixelsExtension);
}

}  // namespace engine
