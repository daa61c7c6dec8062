/*
 * Draws the pictures of a folder's atlases whose names match onto one PNG, each with its name
 * below it. WriteContactSheet first gathers the matching frames from the manifests and sorts them,
 * then measures the names to lay out cells in rows, and only then knows how large an image to
 * create. Drawing walks entries and cells by the same index, so the two lists must stay in step.
 */
#include "bake/contact.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>

#include "bake/atlas.h"
#include "bake/error.h"
#include "bake/pixmap.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr int kMargin = 16;
constexpr int kLabelHeight = 22;
constexpr double kLabelSize = 14;
constexpr int kSheetWidth = 2048;
constexpr int kChecker = 12;
constexpr double kCheckerLight = 0.80, kCheckerDark = 0.68;

struct Entry {
    std::string name;
    std::string sheet;
    AtlasFrame frame;
    // Empty for a blank picture, which then gets its box and name but no pixels.
    fs::path page;
};

void PaintChecker(cairo_t* cr, int w, int h) {
    cairo_set_source_rgb(cr, kCheckerLight, kCheckerLight, kCheckerLight);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, kCheckerDark, kCheckerDark, kCheckerDark);
    // Only the dark squares are added, every other one, and odd rows start one square in: at y 0
    // they begin at x 0, at y 12 at x 12. One fill then paints them together.
    for (int y = 0; y < h; y += kChecker)
        for (int x = (y / kChecker) % 2 * kChecker; x < w; x += 2 * kChecker)
            cairo_rectangle(cr, x, y, kChecker, kChecker);
    cairo_fill(cr);
}

}  // namespace

int WriteContactSheet(const ContactOptions& options) {
    std::regex pattern;
    try {
        pattern = std::regex(options.match, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        throw Error(fmt::format("--match {}: {}", options.match, e.what()));
    }
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(options.scale > 0)) throw Error("--scale must be above 0");

    fs::path dir = options.assets;
    if (fs::is_directory(dir / "graphics")) dir /= "graphics";
    std::vector<Entry> entries;
    for (const fs::directory_entry& file : fs::directory_iterator(dir)) {
        if (file.path().extension() != ".atlas") continue;
        const Atlas atlas = ReadManifestFile(file.path().string());
        for (const AtlasFrame& f : atlas.frames) {
            if (!std::regex_search(f.name, pattern)) continue;
            // An empty frame's page number may be unlisted, so it must not be used to index the
            // pages.
            const fs::path page =
                f.rect.Empty() ? fs::path() : dir / atlas.pages[static_cast<std::size_t>(f.page)].file;
            entries.push_back({f.name, file.path().stem().string(), f, page});
        }
    }
    if (entries.empty()) throw Error(fmt::format("no picture in {} matches {}", dir.string(), options.match));
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    // Rows from left to right; each cell as wide as its picture or its name.
    Pixmap measure(1, 1);
    // Names are measured before the sheet exists, on a throwaway pixmap. Face and size must match
    // those set for the drawing below, or the cells would not fit their names.
    ContextPtr mcr = measure.Draw();
    cairo_select_font_face(mcr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(mcr.get(), kLabelSize);
    struct Cell {
        // The cell's width w is the larger of picture and name; pictureW and pictureH are the
        // scaled picture, rounded up, so 101 units at scale 0.5 take 51 pixels.
        int x, y, w, pictureW, pictureH;
    };
    std::vector<Cell> cells;
    int x = kMargin, y = kMargin, rowHeight = 0, width = 0;
    for (const Entry& e : entries) {
        cairo_text_extents_t text;
        cairo_text_extents(mcr.get(), e.name.c_str(), &text);
        const int pw = static_cast<int>(std::ceil(e.frame.width * options.scale));
        const int ph = static_cast<int>(std::ceil(e.frame.height * options.scale));
        const int w = std::max(pw, static_cast<int>(std::ceil(text.x_advance)));
        // At x 1500 a cell 600 wide would need 2116 pixels, so it starts a new row. The first cell
        // of a row is exempt: one too wide for the sheet gets a row to itself and widens the
        // image.
        if (x > kMargin && x + w + kMargin > kSheetWidth) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        cells.push_back({x, y, w, pw, ph});
        x += w + kMargin;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, ph + kLabelHeight);
    }
    const int height = y + rowHeight + kMargin;

    Pixmap sheet(width, height);
    ContextPtr cr = sheet.Draw();
    PaintChecker(cr.get(), width, height);
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr.get(), kLabelSize);
    // Frames of many sheets come mixed in name order, so loaded pages are kept and each PNG is
    // decoded once.
    std::map<fs::path, Pixmap> pages;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const Cell& c = cells[i];
        const int px = c.x + (c.w - c.pictureW) / 2;
        // The picture's full box, faintly, so that trimmed margins show.
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 0.25);
        cairo_set_line_width(cr.get(), 1);
        // The half pixel puts the one-pixel line squarely on the pixels just outside the picture,
        // where it stays crisp and covers none of the art.
        cairo_rectangle(cr.get(), px - 0.5, c.y - 0.5, c.pictureW + 1, c.pictureH + 1);
        cairo_stroke(cr.get());
        if (!e.page.empty()) {
            auto page = pages.find(e.page);
            if (page == pages.end()) page = pages.emplace(e.page, Pixmap::FromPng(e.page.string())).first;
            // Cut out first, so that scaling cannot blend in neighbours from the page.
            const Pixmap picture = page->second.Crop(e.frame.rect);
            cairo_save(cr.get());
            cairo_translate(cr.get(), px, c.y);
            cairo_scale(cr.get(), options.scale, options.scale);
            // The offsets are in unscaled units, which is right here because the scale is already
            // set.
            cairo_set_source_surface(cr.get(), picture.Surface(), e.frame.offsetX, e.frame.offsetY);
            cairo_paint(cr.get());
            cairo_restore(cr.get());
        }
        cairo_set_source_rgb(cr.get(), 0.1, 0.07, 0.19);
        // The baseline lies 17 pixels below the picture, which leaves 5 of the label's 22 for
        // descenders.
        cairo_move_to(cr.get(), c.x, c.y + c.pictureH + kLabelSize + 3);
        cairo_show_text(cr.get(), e.name.c_str());
    }
    cr.reset();
    sheet.WritePng(options.out);
    return static_cast<int>(entries.size());
}

}  // namespace bake
