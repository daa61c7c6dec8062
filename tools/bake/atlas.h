// Atlas manifests and the baking of a sheet into pages.
//
// A manifest `<sheet>.atlas` lists the pages, then one frame per picture:
//   # comment
//   page <file.png> <pixelWidth> <pixelHeight> [<set>]
//   frame <name.png> <page> <x> <y> <w> <h> <offsetX> <offsetY> <width> <height>
// x, y, w, h are the trimmed pixels in the page from its top left; offsetX, offsetY put them back inside
// the picture (design units from its top left); width, height are the picture's full size. A page of a page set
// (page_set.h) names it; the set's pages come first.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bake/page_set.h"
#include "bake/sheet.h"

namespace bake {

struct AtlasPage {
    std::string file;
    int width = 0;
    int height = 0;
    std::string set;  // the page set it holds, if any
    bool operator==(const AtlasPage&) const = default;
};

struct AtlasFrame {
    std::string name;
    int page = 0;
    IntRect rect;  // in the page
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int height = 0;
    bool operator==(const AtlasFrame&) const = default;
};

struct Atlas {
    std::vector<AtlasPage> pages;
    std::vector<AtlasFrame> frames;  // sorted by name
    bool operator==(const Atlas&) const = default;
};

void WriteManifest(std::ostream& out, const Atlas& atlas, const std::string& sheet);
// Throws an Error naming `source` and the line for anything it does not understand.
Atlas ReadManifest(std::istream& in, const std::string& source);
Atlas ReadManifestFile(const std::string& path);

struct BakedAtlas {
    Atlas atlas;
    std::vector<Pixmap> pages;
};

// Packs the sheet's trimmed pictures into pages named `<sheet>-<n>.png`: first those of the page set onto pages of
// their own, then the rest.
BakedAtlas PackSheet(const Sheet& sheet, const PageSet* together = nullptr);

// Writes the pages and the manifest into `outDir`, the manifest last, and removes pages of an earlier bake
// of the same sheet that are no longer used. Returns the manifest's path.
std::string WriteAtlas(const BakedAtlas& baked, const std::string& sheet, const std::string& outDir);

}  // namespace bake
