// Packs rectangles onto pages: the atlas pages of a sheet and the glyph page of a font.
//
// Rectangles are placed largest first, each on the first page where it fits, at the free spot that
// leaves the least room on its shorter side. Ties go by input order, so the same input always gives
// the same pages.
#pragma once

#include <vector>

#include "bake/pixmap.h"

namespace bake {

struct PackLimits {
    int pageSize = 2048;     // the most a shared page may measure on either side
    int largestPage = 4096;  // a rectangle above pageSize gets a page of its own, up to this
    int gutter = 2;          // transparent pixels between neighbours
};

struct Placement {
    int page = 0;
    int x = 0;  // top left of the rectangle itself, inside the page
    int y = 0;
};

struct PackResult {
    std::vector<Placement> placements;  // one per input size, in input order
    std::vector<IntRect> pages;         // each page's size (x = y = 0), trimmed to what is used
};

// Sizes of 0 get page 0 at (0, 0) and take no room. Throws when a rectangle exceeds largestPage.
PackResult Pack(const std::vector<IntRect>& sizes, const PackLimits& limits);

}  // namespace bake
