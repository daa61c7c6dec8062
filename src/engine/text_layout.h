// Lays a text out in a bitmap font: lines, wrapping, alignment and the glyph rectangles to draw.
//
// A pure function of the font's metrics, the text and the options, so that labels and tests share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/geometry.h"

namespace engine {

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Center, Bottom };

struct TextLayoutOptions {
    // Lines wrap at spaces to stay within this width, in the text's own (unscaled) units; 0 wraps only at
    // newlines. A word longer than a line breaks between characters.
    float maxLineWidth = 0.0f;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    // Added to the font's line height between lines; may be negative.
    float lineSpacing = 0.0f;
    // A box of this size holds the text when a side is above 0; its width then also wraps the lines.
    Size dimensions;
};

// A range of the text shown on one line, and how wide it is (spaces included).
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

struct PlacedGlyph {
    Rect quad;    // design units from the box's bottom left, y up
    Rect source;  // page pixels from the page's top left
    int page = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // grouped by page, left to right within a page
    std::vector<TextLine> lines;
    std::u32string missing;  // characters the font lacks, each once; they are skipped
    Size size;

    void Clear();
};

// Where a line or block of `room` less than its box starts: 0, half the room, or all of it. For the vertical
// alignments the offset runs down from the box's top.
float AlignOffset(float room, TextAlign align);
float AlignOffset(float room, VerticalAlign align);

// Fills `out`, reusing its storage.
void LayOutText(const BitmapFontData& font, std::u32string_view text, const TextLayoutOptions& options,
                TextLayout& out);

}  // namespace engine
