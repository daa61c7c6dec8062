// moldacre-bake: turns the sources under assets/ into the files the game loads.
//
//   moldacre-bake sheet SVG --out-dir DIR [--together FILE]
//                                                  atlas pages and manifest of one sheet, the pictures of a
//                                                  page set on pages of their own
//   moldacre-bake fonts --font OTF --out-dir DIR   font.fnt and font_outlined.fnt with their pages
//   moldacre-bake sound RECIPE --out FILE.wav      one sound effect
//   moldacre-bake music SCORE --out FILE.mp3       one piece of music (or FILE.wav: a looped effect)
//   moldacre-bake measure --sounds DIR [--loop NAME]... [--music FILE.mp3]
//   moldacre-bake spectrogram FILE.wav --out FILE.png
//   moldacre-bake index --assets DIR --out FILE FILES...
//   moldacre-bake contact --assets DIR --out FILE.png [--match REGEX] [--scale S]
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>

#include "bake/atlas.h"
#include "bake/contact.h"
#include "bake/error.h"
#include "bake/files.h"
#include "bake/font.h"
#include "bake/index.h"
#include "bake/measure.h"
#include "bake/mp3.h"
#include "bake/page_set.h"
#include "bake/score.h"
#include "bake/sheet.h"
#include "bake/sound.h"
#include "bake/spectrogram.h"

namespace {

namespace fs = std::filesystem;

// Goes through the game's font styles one by one, writing each font before the next is baked, so a
// throw part way leaves the earlier ones on disk. Characters the font lacks are listed on stderr
// as warnings; they do not fail the bake.
void BakeFonts(const std::string& fontFile, const std::string& outDir) {
    for (const bake::FontStyle& style : bake::GameFontStyles()) {
        const bake::BakedFont font = bake::BakeFont(fontFile, style);
        bake::WriteFont(font, style, outDir);
        const bake::FontMetrics& m = font.metrics;
        fmt::print("{}.fnt: line height {}, base {}, mean advance {:.1f}, space {}, {} characters, {} kerning pairs\n",
                   style.name, m.lineHeight, m.base, m.meanAdvance, m.space, m.characters, m.kerningPairs);
        for (char32_t c : font.missing)
            fmt::print(stderr, "moldacre-bake: {}.fnt: the font has no U+{:04X}\n", style.name,
                       static_cast<unsigned>(c));
    }
}

// Warns without failing: the caller still writes the turned-down mix, and the exit code is not
// touched. `level` names the setting the reader of the message should lower.
void WarnIfLimited(const std::string& source, double peak, bool limited, const char* level = "gain") {
    if (limited)
        fmt::print(stderr, "moldacre-bake: {}: the mix peaks at {:.2f} and was turned down; lower its {}\n", source,
                   peak, level);
}

// Nothing is written until the recipe has been parsed and rendered, so an error in either step
// leaves an existing `out` as it was.
void BakeSound(const std::string& recipeFile, const std::string& out) {
    const bake::Recipe recipe = bake::ParseRecipe(bake::ReadWholeFile(recipeFile), recipeFile);
    const bake::Mixdown mix = bake::RenderRecipe(recipe);
    // The advice must fit the recipe: where a loudness is set, that is the number to lower,
    // otherwise the gain.
    WarnIfLimited(recipeFile, mix.peak, mix.limited, recipe.loudness ? "loudness" : "gain");
    bake::WriteFileAtomically(out, bake::EncodeWav(mix.samples));
}

// Renders a score once and lets the extension of `out` pick the format. The comparison is exact,
// so every extension but .wav gets MP3 data. The length line is printed for the MP3 alone, as the
// WAV branch returns early.
void BakeMusic(const std::string& scoreFile, const std::string& out) {
    const bake::Score score = bake::ParseScore(bake::ReadWholeFile(scoreFile), scoreFile);
    const bake::StereoMix mix = bake::RenderScore(score);
    WarnIfLimited(scoreFile, mix.peak, mix.limited);
    if (fs::path(out).extension() == ".wav") {
        // A looped sound effect: mono, like every effect.
        std::vector<float> mono(mix.left.size());
        // The mean of the channels, not their sum, keeps the mono signal within the range of the
        // stereo one: 0.8 and 0.6 give 0.7, where a sum would give 1.4. Opposite samples cancel,
        // 0.5 and -0.5 giving 0.
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (mix.left[i] + mix.right[i]);
        bake::WriteFileAtomically(out, bake::EncodeWav(mono));
        return;
    }
    bake::WriteFileAtomically(out, bake::EncodeMp3(mix.left, mix.right));
    // Whole bars: integer division drops a remainder, so 1000 ticks at 384 a bar would print as 2.
    const int bars = score.LengthTicks() / score.BarTicks();
    fmt::print("{}: {} bars, {:.1f} s\n", fs::path(out).filename().string(), bars, score.Seconds(score.LengthTicks()));
}

// Prints a line for each sound and each family, then every fault; true when there is none.
bool Measure(const std::string& soundsDir, const std::vector<std::string>& loops, const std::string& music) {
    std::vector<std::string> files;
    // Looks at the folder itself, not into its subfolders.
    for (const auto& entry : fs::directory_iterator(soundsDir))
        if (entry.path().extension() == ".wav") files.push_back(entry.path().string());
    // A directory is listed in no particular order. Sorting keeps the table, the order of the
    // faults and the pairs they name the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<bake::SoundMeasure> sounds;
    fmt::print("{:<30} {:>6} {:>7} {:>8} {:>6} {:>6}\n", "sound", "s", "peak", "loudness", "onset", "tail");
    for (const std::string& file : files) {
        const std::string name = fs::path(file).stem().string();
        // The reference is good until the next emplace_back, which may move the elements; it is
        // used within this turn of the loop only.
        const bake::SoundMeasure& m =
            sounds.emplace_back(bake::MeasureSound(name, bake::DecodeWav16(bake::ReadWholeFile(file), file)));
        // A peak of 0 has no logarithm. The floor of 1e-6 makes a silent file print as -120.0 dB
        // instead of minus infinity.
        fmt::print("{:<30} {:>6.3f} {:>5.1f}dB {:>6.1f}dB {:>4.0f}ms {:>4.0f}dB\n", name, m.seconds,
                   20 * std::log10(std::max(m.peak, 1e-6)), m.loudness, m.onset * 1000, m.tail);
    }
    // The families point into `sounds`, so they are built after the last sound was added; a vector
    // that grew later would leave the pointers dangling.
    std::map<std::string, std::vector<const bake::SoundMeasure*>> families;
    for (const bake::SoundMeasure& m : sounds) families[bake::FamilyOf(m.name)].push_back(&m);
    fmt::print("\n{:<24} {:>3} {:>14} {:>20}\n", "family", "n", "loudness", "closest two");
    for (const auto& [family, members] : families) {
        // A sound on its own has neither a spread nor a closest pair.
        if (members.size() < 2) continue;
        // The starting values give way to the first member or pair: `loud` starts below the -120
        // of silence, and `closest` far above a real distance.
        double soft = 0, loud = -200, closest = 1e9;
        for (const auto* a : members) {
            soft = std::min(soft, a->loudness), loud = std::max(loud, a->loudness);
            // The members all point into one vector, so comparing addresses takes each pair once
            // and no sound with itself: three members give three distances, not nine.
            for (const auto* b : members)
                if (a < b) closest = std::min(closest, bake::Distance(*a, *b));
        }
        fmt::print("{:<24} {:>3} {:>6.1f}..{:>5.1f}dB {:>17.1f} dB\n", family, members.size(), soft, loud, closest);
    }
    // Uses the default limits. The table above is for reading; the faults alone decide the result.
    std::vector<std::string> faults = bake::FindFaults(sounds, loops);
    // Without --music the name is empty and the loop check is left out. Its faults join the same
    // list, so they count in the total and in the return value.
    if (!music.empty()) {
        const bake::StereoSamples piece = bake::DecodeMp3(bake::ReadWholeFile(music), music);
        const bake::LoopMeasure loop = bake::MeasureLoop(piece.left, piece.right);
        fmt::print("\n{}: {:.1f} s, seam {:.4f} (usual step {:.4f}), edges {:.0f} dB, gap {:.2f} s\n", music,
                   loop.seconds, loop.seam, loop.usualStep, loop.edgeLevel, loop.gap);
        if (loop.Seam()) faults.push_back(music + ": the loop has a seam");
        if (loop.Gap()) faults.push_back(music + ": a gap where the loop meets itself");
    }
    fmt::print("\n{} sounds, {} faults\n", sounds.size(), faults.size());
    for (const std::string& f : faults) fmt::print("  {}\n", f);
    return faults.empty();
}

// One picture of a sheet alone, at its full size with its transparent margins, e.g. the icon of the desktop entry.
void BakePicture(const std::string& sheetFile, const std::string& name, const std::string& out) {
    // The whole sheet is loaded even though one picture is wanted.
    const bake::Sheet sheet = bake::LoadSheet(sheetFile);
    for (const bake::Picture& picture : sheet.pictures) {
        if (picture.name != name) continue;
        // `pixels` holds just the trimmed part, so it goes back to its offset on a canvas of the
        // full size: with a trim at (10, 5) its top left pixel lands on (10, 5). A picture with an
        // empty trim has nothing to copy and is written as the blank canvas.
        bake::Pixmap whole(picture.width, picture.height);
        if (!picture.trim.Empty()) whole.Blit(picture.pixels, picture.trim.x, picture.trim.y);
        whole.WritePng(out);
        return;
    }
    // Reached when no name matched. main prints the message and ends with 1, and no PNG is
    // written.
    throw bake::Error(fmt::format("{}: no picture named {}", sheetFile, name));
}

// Writes the index of `files`, after removing what is not among them if `prune` is set. The list
// must then be complete: a baked file left out of it counts as stale, and with an empty list all
// of them do.
void WriteIndex(const std::string& assets, const std::string& out, const std::vector<std::string>& files, bool prune) {
    if (prune)
        for (const std::string& removed : bake::PruneStale(assets, files)) fmt::print("removed {}\n", removed);
    std::string text;
    // Each line ends in a newline, the last one too; no files give an empty index. If two sheets
    // share a name this throws before the write, so the old index stays, though pruning has been
    // done by then.
    for (const std::string& line : bake::IndexLines(files)) text += line + '\n';
    bake::WriteFileAtomically(out, text);
}

// Declares the options, parses them and runs the one subcommand chosen. Returns the exit code;
// errors of the bake itself leave as exceptions for main.
int Bake(int argc, char** argv) {
    CLI::App app{"Bakes Moldacre's pictures, fonts, sounds and music"};
    // Exactly one subcommand must be given. That is why several of them can share `input`,
    // `outDir`, `out` and `assets` below.
    app.require_subcommand(1);

    // The options write into these variables by reference, so they must outlive the parse.
    std::string input, outDir, out, assets;
    CLI::App* sheet = app.add_subcommand("sheet", "Bakes one SVG sheet into atlas pages and a manifest");
    sheet->add_option("svg", input, "The sheet")->required()->check(CLI::ExistingFile);
    sheet->add_option("--out-dir", outDir, "Where the pages and the manifest go")->required();
    // Stays empty when no page set is given, which is what the sheet branch below tests.
    std::string together;
    sheet->add_option("--together", together, "A page set: pictures drawn together, packed onto pages of their own")
        ->check(CLI::ExistingFile);

    std::string pictureName;
    CLI::App* picture = app.add_subcommand("picture", "Bakes one picture of a sheet alone into a PNG");
    picture->add_option("svg", input, "The sheet")->required()->check(CLI::ExistingFile);
    picture->add_option("name", pictureName, "The picture, e.g. app_icon.png")->required();
    picture->add_option("--out", out, "The PNG to write")->required();

    CLI::App* fonts = app.add_subcommand("fonts", "Bakes the game's bitmap fonts");
    fonts->add_option("--font", input, "The OpenType font to render")->required()->check(CLI::ExistingFile);
    fonts->add_option("--out-dir", outDir, "Where the .fnt files and their pages go")->required();

    CLI::App* sound = app.add_subcommand("sound", "Synthesises a sound recipe into a WAV file");
    sound->add_option("recipe", input, "The recipe")->required()->check(CLI::ExistingFile);
    sound->add_option("--out", out, "The WAV file")->required();

    CLI::App* music = app.add_subcommand("music", "Synthesises a score into an MP3 file");
    music->add_option("score", input, "The score")->required()->check(CLI::ExistingFile);
    music->add_option("--out", out, "The MP3 file")->required();

    std::vector<std::string> files;
    bool prune = false;
    CLI::App* index = app.add_subcommand("index", "Lists the baked assets by the names the game asks for");
    index->add_option("--assets", assets, "The baked assets' folder")->required();
    index->add_option("--out", out, "The index file")->required();
    index->add_flag("--prune", prune, "Remove baked files whose sources are gone");
    // Positional and not required, so it takes any number of files, none included.
    index->add_option("files", files, "The baked .atlas, .fnt, .wav and .mp3 files");

    // Options left out keep the defaults that ContactOptions gives its fields.
    bake::ContactOptions contact;
    CLI::App* contactCmd =
        app.add_subcommand("contact", "Lays out baked pictures with their names, for looking at art");
    contactCmd->add_option("--assets", contact.assets, "The baked assets' folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    contactCmd->add_option("--out", contact.out, "The PNG to write")->required();
    contactCmd->add_option("--match", contact.match, "Only the pictures whose names match this regular expression");
    contactCmd->add_option("--scale", contact.scale, "Size of the pictures on the sheet (1 is one pixel a unit)");

    std::string sounds, musicFile;
    std::vector<std::string> loops;
    CLI::App* measure = app.add_subcommand("measure", "Measures every baked sound effect and lists the faults");
    measure->add_option("--sounds", sounds, "The baked sounds' folder")->required()->check(CLI::ExistingDirectory);
    // May be repeated. The names are compared with file names without their extension: `hiss` for
    // hiss.wav.
    measure->add_option("--loop", loops, "A sound that the game plays in a loop");
    measure->add_option("--music", musicFile, "Also measures how this MP3 loops")->check(CLI::ExistingFile);

    CLI::App* spectrogram = app.add_subcommand("spectrogram", "Draws a WAV file's spectrogram");
    spectrogram->add_option("wav", input, "The sound")->required()->check(CLI::ExistingFile);
    spectrogram->add_option("--out", out, "The PNG to write")->required();

    // This macro returns from Bake on a parse error or on --help, so the code below sees options
    // that have passed their checks.
    CLI11_PARSE(app, argc, argv);
    if (sheet->parsed()) {
        const bake::Sheet loaded = bake::LoadSheet(input);
        // The optional owns the page set while PackSheet reads it through a pointer; a null
        // pointer means that no pictures were set apart.
        const std::optional<bake::PageSet> set =
            together.empty() ? std::nullopt : std::optional(bake::ReadPageSet(together));
        bake::WriteAtlas(bake::PackSheet(loaded, set ? &*set : nullptr), loaded.name, outDir);
    } else if (picture->parsed()) {
        BakePicture(input, pictureName, out);
    } else if (fonts->parsed()) {
        BakeFonts(input, outDir);
    } else if (sound->parsed()) {
        BakeSound(input, out);
    } else if (music->parsed()) {
        BakeMusic(input, out);
    } else if (index->parsed()) {
        WriteIndex(assets, out, files, prune);
    } else if (measure->parsed()) {
        // Faults in the sounds end the run with 1, as a thrown error does, so a build script stops
        // on either.
        return Measure(sounds, loops, musicFile) ? 0 : 1;
    } else if (spectrogram->parsed()) {
        bake::WriteSpectrogram(bake::DecodeWav16(bake::ReadWholeFile(input), input), out);
    } else if (contactCmd->parsed()) {
        const int laid = bake::WriteContactSheet(contact);
        fmt::print("{}: {} pictures\n", contact.out, laid);
    }
    return 0;
}

}  // namespace

// A bake that fails, or options that cannot be set up, end the run with the reason.
int main(int argc, char** argv) {
    try {
        return Bake(argc, argv);
    } catch (const std::exception& e) {
        // The text of the exception is all that is printed, so a message has to name its file
        // itself, as the one in BakePicture does.
        fmt::print(stderr, "moldacre-bake: {}\n", e.what());
        return 1;
    }
}
