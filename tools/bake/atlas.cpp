/*
 * Bakes a sheet's trimmed pictures into page images with a text manifest, and reads such manifests
 * back. PackSheet works in memory: it splits the pictures into those of the page set and the rest,
 * and PackPictures lays out each group and appends its pages and frames to one BakedAtlas. The
 * atlas's page list and the pixmaps beside it share one index, which the frames use too.
 * WriteAtlas then saves the pages with their packed copies and finishes with the manifest, whose
 * field order ReadManifest must match.
 */
#include "bake/atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "bake/error.h"
#include "bake/files.h"
#include "bake/packer.h"
#include "engine/packed_pixels.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// Where a picture meets its drawn box, it goes on past the edge (a panel, a background). Its edge pixels
// are repeated one pixel out into the gutter, so that filtering at the border samples the picture's own
// colour. A box found from the ink ends in soft edges, which stay as they are.
void ExtrudeBoxEdges(Pixmap& page, const Picture& picture, int x, int y) {
    if (!picture.canvas) return;
    const IntRect& t = picture.trim;
    // A side counts only where the trim took nothing off: a picture 100 wide with a box at x 0 and
    // width 90 is extended on the left but not on the right.
    const bool left = t.x == 0, top = t.y == 0;
    const bool right = t.Right() == picture.width, bottom = t.Bottom() == picture.height;
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        // A box placed against the page's border has no gutter there, so copies that would land
        // off the page are dropped.
        if (toX < 0 || toY < 0 || toX >= page.Width() || toY >= page.Height()) return;
        page.Set(toX, toY, page.At(fromX, fromY));
    };
    for (int row = 0; row < t.h; ++row) {
        if (left) copy(x, y + row, x - 1, y + row);
        if (right) copy(x + t.w - 1, y + row, x + t.w, y + row);
    }
    // Runs one column past each side to fill the corners as well: for a box 4 wide, columns -1 to
    // 4 read from 0, 0, 1, 2, 3, 3. A corner is written only where both of its edges are extended.
    for (int col = -1; col <= t.w; ++col) {
        const int from = std::clamp(col, 0, t.w - 1);
        if ((col < 0 && !left) || (col >= t.w && !right)) continue;
        if (top) copy(x + from, y, x + col, y - 1);
        if (bottom) copy(x + from, y + t.h - 1, x + col, y + t.h);
    }
}

std::string PageFile(const std::string& sheet, int index) { return fmt::format("{}-{}.png", sheet, index); }

// The page's pixels packed for the game, read back from the PNG just written, so that they are what the game
// would decode from it to the last bit: cairo premultiplies what it reads as the game does.
void WritePackedPixels(const std::string& png) {
    const Pixmap page = Pixmap::FromPng(png);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(page.Width()) * page.Height() * 4);
    cairo_surface_t* surface = page.Surface();
    // Drawing that cairo still holds back must reach memory before the bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* to = rgba.data();
    for (int y = 0; y < page.Height(); ++y) {
        // Rows are found by the stride, which is in bytes and may be more than four times the
        // width; the packed copy has no such padding.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < page.Width(); ++x, to += 4) {
            // Each pixel is one 32-bit word with alpha in the top byte, so shifting gives the same
            // channels on any byte order: 0x80402010 becomes the hex bytes 40 20 10 80.
            const std::uint32_t argb = row[x];
            to[0] = static_cast<std::uint8_t>(argb >> 16);
            to[1] = static_cast<std::uint8_t>(argb >> 8);
            to[2] = static_cast<std::uint8_t>(argb);
            to[3] = Pixmap::Alpha(argb);
        }
    }
    const std::string packed = engine::PackPixels(page.Width(), page.Height(), rgba.data());
    if (packed.empty()) throw Error(fmt::format("{}: cannot pack its pixels", png));
    WriteFileAtomically(engine::PackedPixelsPath(png), packed);
}

}  // namespace

void WriteManifest(std::ostream& out, const Atlas& atlas, const std::string& sheet) {
    out << "# Atlas of the sheet " << sheet << ": pixels, one per design unit\n";
    out << "# page <file> <width> <height> [<set of pictures drawn together>]\n";
    out << "# frame <name> <page> <x> <y> <w> <h> <offsetX> <offsetY> <width> <height>\n";
    for (const AtlasPage& p : atlas.pages)
        out << fmt::format("page {} {} {}{}{}\n", p.file, p.width, p.height, p.set.empty() ? "" : " ", p.set);
    for (const AtlasFrame& f : atlas.frames)
        out << fmt::format("frame {} {} {} {} {} {} {} {} {} {}\n", f.name, f.page, f.rect.x, f.rect.y, f.rect.w,
                           f.rect.h, f.offsetX, f.offsetY, f.width, f.height);
}

Atlas ReadManifest(std::istream& in, const std::string& source) {
    Atlas atlas;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind.front() == '#') continue;
        bool ok = false;
        if (kind == "page") {
            AtlasPage p;
            ok = static_cast<bool>(words >> p.file >> p.width >> p.height) && p.width > 0 && p.height > 0;
            // The set is optional. When it is absent, the failed read leaves the stream failed, so
            // the check for extra words below finds none.
            if (ok && !(words >> p.set)) p.set.clear();
            if (ok) atlas.pages.push_back(p);
        } else if (kind == "frame") {
            AtlasFrame f;
            ok = static_cast<bool>(words >> f.name >> f.page >> f.rect.x >> f.rect.y >> f.rect.w >> f.rect.h >>
                                   f.offsetX >> f.offsetY >> f.width >> f.height);
            if (ok) atlas.frames.push_back(f);
        }
        std::string extra;
        // An unknown kind leaves ok false, and words left over after the last field are refused
        // too, so a malformed line cannot pass half read.
        if (!ok || words >> extra)
            throw Error(fmt::format("{}:{}: not a page or frame line: {}", source, number, line));
    }
    // Checked once everything is read, so a frame may come before its page. An empty frame may
    // name an unlisted page, having no pixels to fetch, but not a negative one.
    for (const AtlasFrame& f : atlas.frames)
        if (f.page < 0 || (f.page >= static_cast<int>(atlas.pages.size()) && !f.rect.Empty()))
            throw Error(fmt::format("{}: the frame {} is on page {}, which is not listed", source, f.name, f.page));
    return atlas;
}

Atlas ReadManifestFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Error(fmt::format("{}: cannot read the atlas", path));
    return ReadManifest(in, path);
}

namespace {

// Packs the sheet's pictures of one set onto pages of their own, after those already baked.
void PackPictures(const Sheet& sheet, const std::vector<std::size_t>& pictures, const std::string& set,
                  BakedAtlas& baked) {
    std::vector<IntRect> sizes;
    // Kept in the order of pictures, so that placements[k] below belongs to pictures[k].
    for (std::size_t i : pictures) sizes.push_back({0, 0, sheet.pictures[i].trim.w, sheet.pictures[i].trim.h});
    PackResult packed;
    try {
        packed = Pack(sizes, PackLimits{});
    } catch (const Error& e) {
        throw Error(fmt::format("sheet {}: {}", sheet.name, e.what()));
    }
    // Pack numbers its pages from 0, so they are shifted past those already baked: with 2 pages
    // there, its page 1 becomes page 3.
    const int first = static_cast<int>(baked.pages.size());
    for (std::size_t i = 0; i < packed.pages.size(); ++i) {
        const IntRect& size = packed.pages[i];
        baked.atlas.pages.push_back({PageFile(sheet.name, first + static_cast<int>(i)), size.w, size.h, set});
        baked.pages.emplace_back(size.w, size.h);
    }
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        const Picture& p = sheet.pictures[pictures[k]];
        const Placement& at = packed.placements[k];
        // A blank picture stays like this: page 0, an empty rectangle and its full size, with
        // nothing drawn.
        AtlasFrame frame{p.name, 0, {}, 0, 0, p.width, p.height};
        if (!p.trim.Empty()) {
            frame.page = first + at.page;
            frame.rect = {at.x, at.y, p.trim.w, p.trim.h};
            frame.offsetX = p.trim.x;
            frame.offsetY = p.trim.y;
            Pixmap& page = baked.pages[static_cast<std::size_t>(frame.page)];
            page.Blit(p.pixels, at.x, at.y);
            // Reads the edge pixels from the page itself, so it has to follow the blit.
            ExtrudeBoxEdges(page, p, at.x, at.y);
        }
        baked.atlas.frames.push_back(std::move(frame));
    }
}

}  // namespace

BakedAtlas PackSheet(const Sheet& sheet, const PageSet* together) {
    std::vector<std::size_t> inSet, rest;
    for (std::size_t i = 0; i < sheet.pictures.size(); ++i)
        (together && together->Holds(sheet.pictures[i].name) ? inSet : rest).push_back(i);
    BakedAtlas baked;
    if (!inSet.empty()) PackPictures(sheet, inSet, together->name, baked);
    PackPictures(sheet, rest, {}, baked);
    // Frames refer to page 0 even when every picture is blank, so there is always one.
    if (baked.pages.empty()) {
        baked.atlas.pages.push_back({PageFile(sheet.name, 0), 1, 1, {}});
        baked.pages.emplace_back(1, 1);
    }
    // Frames name their page by number, so reordering them leaves the pages as they are.
    std::sort(baked.atlas.frames.begin(), baked.atlas.frames.end(),
              [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    return baked;
}

std::string WriteAtlas(const BakedAtlas& baked, const std::string& sheet, const std::string& outDir) {
    fs::create_directories(outDir);
    for (std::size_t i = 0; i < baked.pages.size(); ++i) {
        const std::string png = (fs::path(outDir) / baked.atlas.pages[i].file).string();
        baked.pages[i].WritePng(png);
        WritePackedPixels(png);
    }
    // Page numbers run without gaps, so the first one with no PNG ends the search: going from 5
    // pages to 3 removes 3 and 4 and stops at 5. The packed copy goes before its PNG, because a
    // PNG left by an interrupted run is still found by a later search, while a packed copy alone
    // would not be.
    for (int stale = static_cast<int>(baked.pages.size());; ++stale) {
        std::error_code ignored;
        const fs::path png = fs::path(outDir) / PageFile(sheet, stale);
        fs::remove(engine::PackedPixelsPath(png.string()), ignored);
        if (!fs::remove(png, ignored)) break;
    }
    std::ostringstream text;
    WriteManifest(text, baked.atlas, sheet);
    std::string path = (fs::path(outDir) / (sheet + ".atlas")).string();
    WriteFileAtomically(path, text.str());
    return path;
}

}  // namespace bake
