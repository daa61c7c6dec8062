// A sheet: one SVG drawing of a screen's or a character's pictures, each a group whose id is its file name.
//
// One SVG user unit is one design unit is one baked pixel. A picture's box is the `<rect class="canvas">`
// that is a direct child of its group, else the group's ink rounded out to whole units. Each picture is
// rendered alone, in the document's coordinates, then trimmed of its transparent margins.
#pragma once

#include <string>
#include <vector>

#include "bake/pixmap.h"

namespace bake {

// A rendered picture, trimmed. `pixels` is the trimmed part; `trim` places it inside the picture's box.
struct Picture {
    std::string name;  // "ui_close.png"
    int width = 0;     // the box, design units
    int height = 0;
    IntRect trim;         // the trimmed pixels within the box; empty for a wholly transparent picture
    bool canvas = false;  // the box was drawn, not found from the ink
    Pixmap pixels;
};

struct Sheet {
    std::string name;               // the file's stem
    std::vector<Picture> pictures;  // in document order
};

// The sheet's name from its path: "assets/art/ui/hud.svg" -> "hud".
std::string SheetName(const std::string& path);

// Reads and renders every picture of the sheet. Throws an Error naming the sheet (and the picture) on a
// damaged file, a duplicate picture name or a picture that cannot be drawn.
Sheet LoadSheet(const std::string& path);

}  // namespace bake
