// The hand-made font of the text tests: letters five wide, a space of three, "AV" kerned by -2.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "engine/bitmap_font.h"

namespace engine::test {

inline const std::string kFontFolder = std::string(MOLDACRE_TEST_DATA) + "/fonts";

inline std::string TinyFontText() {
    std::ifstream in(kFontFolder + "/tiny.fnt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const BitmapFontData& TinyFont() {
    static const BitmapFontData font = *ParseBitmapFont(TinyFontText()).font;
    return font;
}

}  // namespace engine::test
