/*
 * Finds and reads whole files, replaces files by way of a temporary one, and remembers missing
 * names. Both reads resolve their name through FullPath, so the asset root and search paths need
 * setting before relative names are looked up.
 */
#include "engine/files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

Files& Files::Get() {
    static Files files;
    return files;
}

void Files::SetAssetRoot(std::string root) { assetRoot_ = std::move(root); }

void Files::AddSearchPath(std::string relative) {
    // A path added again keeps its first place, and with it its priority.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), relative) == searchPaths_.end())
        searchPaths_.push_back(std::move(relative));
}

void Files::SetDataDir(std::string dir) { dataDir_ = std::move(dir); }

std::string Files::FullPath(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    const fs::path given(name);
    // Absolute paths bypass the asset root. The error code makes a failed check count as absent
    // instead of throwing.
    if (given.is_absolute()) return fs::is_regular_file(given, ec) ? name : std::string{};
    // A name never climbs out of the asset folder.
    if (name.find("..") != std::string::npos) return {};
    // The first match wins. With root "assets" and path "graphics", "a.png" is tried as
    // assets/graphics/a.png, then as assets/a.png.
    for (const std::string& dir : searchPaths_) {
        const fs::path candidate = fs::path(assetRoot_) / dir / given;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    const fs::path direct = fs::path(assetRoot_) / given;
    if (fs::is_regular_file(direct, ec)) return direct.string();
    return {};
}

std::optional<std::string> Files::ReadText(const std::string& name) const {
    auto bytes = ReadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<unsigned char>> Files::ReadBytes(const std::string& name) const {
    const std::string path = FullPath(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, distinct from the nullopt of a missing one.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Files::WriteAtomically(const std::string& path, const void* data, std::size_t size) {
    // In the target's own folder, so the rename normally stays within one file system.
    const std::string temp = path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    const bool written = std::fwrite(data, 1, size, out) == size && std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    // fclose stands first so that the file is closed even when writing failed.
    if (std::fclose(out) != 0 || !written) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

void Files::ReportMissing(const std::string& name) {
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return;
    missing_.push_back(name);
    Log("missing asset: %s", name.c_str());
}

}  // namespace engine
