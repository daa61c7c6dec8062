/*
 * Lists baked assets as lines of text and deletes outputs that are no longer wanted. IndexLines
 * picks a reader by file extension and makes a line per picture, sound or font. PruneStale takes
 * the list of files to keep and clears the rest of each kind from that kind's folder, together
 * with the pages a stale atlas names.
 */
#include "bake/index.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "bake/atlas.h"
#include "bake/error.h"
#include "bake/files.h"
#include "bake/mp3.h"
#include "bake/sound.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

std::string Seconds(double s) { return fmt::format("{:.3f}", s); }

}  // namespace

std::vector<std::string> IndexLines(const std::vector<std::string>& files) {
    // The map orders the lines by name, so the result does not depend on the order of the files.
    std::map<std::string, std::string> lines;    // by name
    std::map<std::string, std::string> sheetOf;  // picture name -> sheet
    for (const std::string& file : files) {
        const fs::path path(file);
        const std::string ext = path.extension().string();
        const std::string name = path.filename().string();
        if (ext == ".atlas") {
            const std::string sheet = path.stem().string();
            for (const AtlasFrame& f : ReadManifestFile(file).frames) {
                const auto [it, fresh] = sheetOf.emplace(f.name, sheet);
                // The smaller sheet name is put first, so the message reads the same whichever
                // file came first.
                if (!fresh)
                    throw Error(fmt::format("the picture {} is in two sheets: {} and {}", f.name,
                                            std::min(it->second, sheet), std::max(it->second, sheet)));
                lines[f.name] = fmt::format("{} {} {}", f.name, f.width, f.height);
            }
        } else if (ext == ".wav") {
            lines[name] = fmt::format("{} {}", name, Seconds(ReadWavInfo(ReadWholeFile(file), file).Seconds()));
        } else if (ext == ".mp3") {
            lines[name] = fmt::format("{} {}", name, Seconds(Mp3Seconds(ReadWholeFile(file), file)));
        } else if (ext == ".fnt") {
            // A font's line needs nothing from its contents, so a missing file has to be looked
            // for explicitly.
            if (!fs::exists(path)) throw Error(fmt::format("{}: missing", file));
            lines[name] = name;
        } else {
            throw Error(fmt::format("{}: not a kind of asset the index lists", file));
        }
    }
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (auto& [name, line] : lines) out.push_back(std::move(line));
    return out;
}

std::vector<std::string> PruneStale(const std::string& assetRoot, const std::vector<std::string>& files) {
    static const std::map<std::string, std::string> kFolderOf{
        {".atlas", "graphics"}, {".fnt", "fonts"}, {".wav", "sounds"}, {".mp3", "music"}};
    std::set<fs::path> keep;
    // Brought to one form, because the same file may be spelt as a relative path here and an
    // absolute one below.
    for (const std::string& f : files) keep.insert(fs::weakly_canonical(f));

    std::vector<std::string> removed;
    for (const auto& [ext, folder] : kFolderOf) {
        const fs::path dir = fs::path(assetRoot) / folder;
        if (!fs::is_directory(dir)) continue;
        // Gathered before anything is deleted, as changing a folder while iterating over it has
        // unspecified results; sorting then fixes the order of the report.
        std::vector<fs::path> stale;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ext && !keep.contains(fs::weakly_canonical(entry.path())))
                stale.push_back(entry.path());
        std::sort(stale.begin(), stale.end());
        for (const fs::path& p : stale) {
            if (ext == ".atlas") {
                try {
                    // The manifest is the only record of its pages, so they are removed before it.
                    for (const AtlasPage& page : ReadManifestFile(p.string()).pages) {
                        // Only the file name is used, which keeps the removal inside this folder
                        // whatever path the manifest gives.
                        const fs::path pagePath = dir / fs::path(page.file).filename();
                        if (fs::remove(pagePath)) removed.push_back(pagePath.string());
                    }
                } catch (const Error&) {
                    // A damaged leftover goes all the same.
                }
            }
            if (fs::remove(p)) removed.push_back(p.string());
        }
    }
    return removed;
}

}  // namespace bake
