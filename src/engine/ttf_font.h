// TrueType text for what no bitmap font covers: player names and what the player types.
//
// A face is opened once per file and size and shared while anything uses it. Text is rendered white, so
// that a label tints it like any picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/text_layout.h"
#include "engine/texture.h"

namespace engine {

class TtfFont {
public:
    // The face by file name on the search paths ("DejaVuSans-Bold.ttf") or by full path, at `size` units.
    // Null when the file is missing (logged once and counted) or not a font (logged).
    static std::shared_ptr<TtfFont> Open(const std::string& fontFile, int size);
    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    // The text's pixels, one per design unit, lines broken at newlines and, when `wrapWidth` is above 0, at
    // spaces to keep within it. Malformed UTF-8 shows as a replacement mark. Empty for an empty text.
    Image Render(std::string_view utf8, int wrapWidth, TextAlign align) const;
    // The text's width on one line, trailing spaces included.
    int MeasureWidth(std::string_view utf8) const;
    int LineHeight() const;
    // Whether the face has a picture of its own for the character, rather than an empty box.
    bool HasGlyph(char32_t c) const;
    int Size() const { return size_; }
    const std::string& Name() const { return name_; }

    struct Face;
    TtfFont(std::unique_ptr<Face> face, std::string name, int size);

private:
    std::unique_ptr<Face> face_;
    std::string name_;
    int size_;
};

using TtfFontPtr = std::shared_ptr<TtfFont>;

}  // namespace engine
