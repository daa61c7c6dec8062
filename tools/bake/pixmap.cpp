/*
 * Wraps cairo image surfaces for loading, drawing, reading and saving pictures. Whole-picture work
 * goes through a cairo context, while single pixels are read and written straight in the surface's
 * memory, with flush and mark-dirty calls keeping the two in step. An empty pixmap has no surface
 * at all, so the methods that copy, scan or save check for that first.
 */
#include "bake/pixmap.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/error.h"

namespace bake {

// Negative sizes become 0.
Pixmap::Pixmap(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (Empty()) return;
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
    // On failure cairo returns a surface in an error state, not null, so the status must be asked.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
        throw Error(fmt::format("cannot make a {} × {} picture in memory", width_, height_));
}

Pixmap Pixmap::FromPng(const std::string& path) {
    SurfacePtr png(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS)
        throw Error(fmt::format("{}: not a readable PNG", path));
    // Cairo may load a PNG in another pixel format. Painting it onto a fresh ARGB32 surface gives
    // the 32-bit pixels that At and InkBounds read.
    Pixmap result(cairo_image_surface_get_width(png.get()), cairo_image_surface_get_height(png.get()));
    if (!result.Empty()) {
        ContextPtr cr = result.Draw();
        cairo_set_source_surface(cr.get(), png.get(), 0, 0);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    return result;
}

ContextPtr Pixmap::Draw() const { return ContextPtr(cairo_create(surface_.get())); }

// No bounds check: the pixmap must not be empty and (x, y) must lie inside it. Rows are found by
// the stride, which is in bytes.
std::uint32_t Pixmap::At(int x, int y) const {
    cairo_surface_flush(surface_.get());
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

void Pixmap::Set(int x, int y, std::uint32_t argb) {
    unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                         static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_.get());
    reinterpret_cast<std::uint32_t*>(row)[x] = argb;
    // Tells cairo that the memory changed behind its back, so later drawing does not use stale
    // contents.
    cairo_surface_mark_dirty(surface_.get());
}

IntRect Pixmap::InkBounds() const {
    if (Empty()) return {};
    cairo_surface_flush(surface_.get());
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    // Starts inside out, so the first inked pixel sets all four edges; `right` still at -1
    // afterwards means there was none.
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            if (Alpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {};
    // The edges are inclusive, hence the + 1: ink in columns 3 to 5 is 3 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

Pixmap Pixmap::Crop(const IntRect& r) const {
    Pixmap result(r.w, r.h);
    if (!result.Empty()) {
        ContextPtr cr = result.Draw();
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        // The source is shifted so that (r.x, r.y) lands on the origin. Any part of `r` beyond the
        // picture comes out transparent.
        cairo_set_source_surface(cr.get(), surface_.get(), -r.x, -r.y);
        cairo_paint(cr.get());
    }
    return result;
}

void Pixmap::Blit(const Pixmap& src, int x, int y) {
    if (src.Empty() || Empty()) return;
    ContextPtr cr = Draw();
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr.get(), x, y, src.Width(), src.Height());
    // Without the clip, painting with SOURCE would also clear everything outside `src`. Inside it
    // the pixels are replaced, not blended, transparent ones included.
    cairo_clip(cr.get());
    cairo_set_source_surface(cr.get(), src.Surface(), x, y);
    cairo_paint(cr.get());
}

void Pixmap::WritePng(const std::string& path) const {
    if (Empty()) throw Error(fmt::format("{}: an empty picture cannot be written", path));
    cairo_surface_flush(surface_.get());
    if (cairo_surface_write_to_png(surface_.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw Error(fmt::format("{}: cannot write the PNG", path));
}

}  // namespace bake
