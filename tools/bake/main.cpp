// moldacre-bake: turns the sources under assets/ into the files the game loads.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "bake/atlas.h"
#include "bake/error.h"
#include "bake/font.h"
#include "bake/sheet.h"

namespace {

void BakeFonts(const std::string& fontFile, const std::string& outDir) {
    for (const bake::FontStyle& style : bake::GameFontStyles()) {
        const bake::BakedFont font = bake::BakeFont(fontFile, style);
        bake::WriteFont(font, style, outDir);
        const bake::FontMetrics& m = font.metrics;
        std::printf("%s.fnt: line height %d, base %d, mean advance %.1f, space %d, %d characters, %d kerning pairs\n",
                    style.name.c_str(), m.lineHeight, m.base, m.meanAdvance, m.space, m.characters, m.kerningPairs);
        for (char32_t c : font.missing)
            std::fprintf(stderr, "moldacre-bake: %s.fnt: the font has no U+%04X\n", style.name.c_str(),
                         static_cast<unsigned>(c));
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes Moldacre's pictures, fonts, sounds and music"};
    app.require_subcommand(1);

    std::string svg, outDir;
    CLI::App* sheet = app.add_subcommand("sheet", "Bakes one SVG sheet into atlas pages and a manifest");
    sheet->add_option("svg", svg, "The sheet")->required()->check(CLI::ExistingFile);
    sheet->add_option("--out-dir", outDir, "Where the pages and the manifest go")->required();

    std::string fontFile, fontDir;
    CLI::App* fonts = app.add_subcommand("fonts", "Bakes the game's bitmap fonts");
    fonts->add_option("--font", fontFile, "The OpenType font to render")->required()->check(CLI::ExistingFile);
    fonts->add_option("--out-dir", fontDir, "Where the .fnt files and their pages go")->required();

    CLI11_PARSE(app, argc, argv);
    try {
        if (sheet->parsed()) {
            const bake::Sheet loaded = bake::LoadSheet(svg);
            bake::WriteAtlas(bake::PackSheet(loaded), loaded.name, outDir);
        }
        if (fonts->parsed()) BakeFonts(fontFile, fontDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moldacre-bake: %s\n", e.what());
        return 1;
    }
    return 0;
}
