// The bitmap fonts: Dosis ExtraBold rendered white (the game tints it), plain and with the ink outline,
// written in the common text .fnt form with their pages beside them.
#pragma once

#include <string>
#include <vector>

#include "bake/pixmap.h"

namespace bake {

struct FontStyle {
    std::string name;      // the file's stem: "font" -> font.fnt, font.png
    double outline = 0.0;  // pixels of ink around each glyph; 0 for none
};

struct FontMetrics {
    int lineHeight = 0;
    int base = 0;
    int space = 0;           // the advance of a blank
    double meanAdvance = 0;  // over the printable ASCII characters
    int characters = 0;
    int kerningPairs = 0;
};

struct BakedFont {
    std::string fnt;  // the .fnt text
    std::vector<std::string> pageFiles;
    std::vector<Pixmap> pages;
    FontMetrics metrics;
    std::vector<char32_t> missing;  // asked for, but the font has no glyph
};

// The characters every font carries: ASCII, Latin-1 and a few typographic marks.
std::vector<char32_t> FontCharacters();

BakedFont BakeFont(const std::string& fontFile, const FontStyle& style);
// Writes the .fnt and its pages into `outDir`.
void WriteFont(const BakedFont& font, const FontStyle& style, const std::string& outDir);

// The two fonts of the game.
std::vector<FontStyle> GameFontStyles();

}  // namespace bake
