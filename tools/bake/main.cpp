// moldacre-bake: turns the sources under assets/ into the files the game loads.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "bake/atlas.h"
#include "bake/error.h"
#include "bake/sheet.h"

int main(int argc, char** argv) {
    CLI::App app{"Bakes Moldacre's pictures, fonts, sounds and music"};
    app.require_subcommand(1);

    std::string svg, outDir;
    CLI::App* sheet = app.add_subcommand("sheet", "Bakes one SVG sheet into atlas pages and a manifest");
    sheet->add_option("svg", svg, "The sheet")->required()->check(CLI::ExistingFile);
    sheet->add_option("--out-dir", outDir, "Where the pages and the manifest go")->required();

    CLI11_PARSE(app, argc, argv);
    try {
        if (sheet->parsed()) {
            const bake::Sheet loaded = bake::LoadSheet(svg);
            bake::WriteAtlas(bake::PackSheet(loaded), loaded.name, outDir);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moldacre-bake: %s\n", e.what());
        return 1;
    }
    return 0;
}
