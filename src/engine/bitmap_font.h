// Bitmap fonts in the common text .fnt form: glyph rectangles on one or more page pictures, with kerning.
//
// Fonts live on the "fonts" search path, their pages beside them. A font is read once and kept; a damaged
// file or a missing page refuses the font with a message, never a crash.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/texture.h"

namespace engine {

// One character's picture and metrics, in page pixels (one pixel per design unit).
struct Glyph {
    int x = 0, y = 0;  // top left in the page
    int width = 0, height = 0;
    int xOffset = 0;  // from the pen to the picture's left edge
    int yOffset = 0;  // from the line's top down to the picture's top edge
    int xAdvance = 0;
    int page = 0;
};

// What a .fnt file says, without its pictures: enough to lay text out.
struct BitmapFontData {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;  // page size in pixels, for texture coordinates
    int scaleH = 0;
    std::vector<std::string> pageFiles;  // by page id, relative to the font's folder
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, int> kerning;

    const Glyph* Find(char32_t c) const;
    // Added to the pen between `first` and `second`; 0 for pairs the font does not list.
    int Kerning(char32_t first, char32_t second) const;
    void AddKerning(char32_t first, char32_t second, int amount);
};

struct BitmapFontParse {
    std::optional<BitmapFontData> font;
    std::string error;  // why the file was refused, with its line number
};

BitmapFontParse ParseBitmapFont(std::string_view text);

class BitmapFont {
public:
    // The font by file name ("font.fnt"), read on first use and kept. Null when the file is missing (logged once
    // and counted), damaged or lacks a page (logged once).
    static std::shared_ptr<BitmapFont> Load(const std::string& fontFile);
    // A font from text already read, its pages in `folder`. Null, with a message, when refused.
    static std::shared_ptr<BitmapFont> FromText(std::string_view text, const std::string& folder,
                                                const std::string& name);
    BitmapFont() = default;

    const std::string& Name() const { return name_; }
    const BitmapFontData& Data() const { return data_; }
    Texture* Page(int id) const;
    const std::vector<TexturePtr>& Pages() const { return pages_; }
    // A character the font cannot show: logged the first time for this font.
    void ReportUnknown(char32_t c);

private:
    std::string name_;
    BitmapFontData data_;
    std::vector<TexturePtr> pages_;
    std::unordered_set<char32_t> reported_;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

}  // namespace engine
