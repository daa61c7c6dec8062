// An atlas page's pixels as the graphics card takes them: premultiplied RGBA8, rows from the top, with what they
// are like, compressed so that they come back many times faster than from the PNG beside them. The baker writes
// one beside every page; the game decodes a page from it, and so a page dropped when not drawn for a while costs
// little to bring back. Stands alone (the baker builds it in too).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file beside a page: its name with this in place of ".png".
inline constexpr std::string_view kPackedPixelsExtension = ".pixels";

struct PackedPixels {
    int width = 0;
    int height = 0;
    // Every pixel fully opaque; every pixel opaque white.
    bool opaque = true;
    bool plainWhite = true;
    std::vector<std::uint8_t> rgba;
};

// The packed file's bytes for premultiplied pixels (width * height * 4 bytes); empty when there are none.
std::string PackPixels(int width, int height, const std::uint8_t* premultipliedRgba);
// False when the bytes are not a whole packed file.
bool UnpackPixels(std::string_view bytes, PackedPixels* out);
// The size and what the pixels are like, without unpacking them (a plain white page needs no pixels); false when
// the bytes are not a packed file of a sound size.
bool ReadPackedHeader(std::string_view bytes, PackedPixels* out);
// The packed file that goes with a page's PNG.
std::string PackedPixelsPath(const std::string& pagePath);

}  // namespace engine
