// Pixels in memory for baking: a cairo image surface (premultiplied ARGB) owned by value.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace bake {

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Overlaps(const IntRect& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
    bool operator==(const IntRect&) const = default;
};

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

class Pixmap {
public:
    Pixmap() = default;
    // A transparent pixmap; 0 × 0 is allowed and holds nothing.
    Pixmap(int width, int height);
    static Pixmap FromPng(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    cairo_surface_t* Surface() const { return surface_.get(); }
    // A drawing context on the pixmap; flush happens when it is destroyed.
    ContextPtr Draw() const;

    std::uint32_t At(int x, int y) const;
    void Set(int x, int y, std::uint32_t argb);
    static std::uint8_t Alpha(std::uint32_t argb) { return static_cast<std::uint8_t>(argb >> 24); }

    // The smallest rectangle holding every pixel that is not wholly transparent; empty when there is none.
    IntRect InkBounds() const;
    Pixmap Crop(const IntRect& r) const;
    // Copies `src` with its top left at (x, y).
    void Blit(const Pixmap& src, int x, int y);
    void WritePng(const std::string& path) const;

private:
    SurfacePtr surface_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace bake
