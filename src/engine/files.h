// Finding files: search paths under the asset folder, the data folder, and whole-file reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    static Files& Get();

    // The baked assets' folder and the search paths within it ("graphics", "fonts", "music", "sounds").
    void SetAssetRoot(std::string root);
    const std::string& AssetRoot() const { return assetRoot_; }
    void AddSearchPath(std::string relative);
    // Where the player's data lives (settings, shares, downloads).
    void SetDataDir(std::string dir);
    const std::string& DataDir() const { return dataDir_; }

    // The full path of a file on the search paths, or of a path that exists as given; "" when absent.
    // Asking logs nothing.
    std::string FullPath(const std::string& name) const;
    bool Exists(const std::string& name) const { return !FullPath(name).empty(); }
    std::optional<std::string> ReadText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> ReadBytes(const std::string& name) const;
    // Writes via a temporary file and a rename, so the file is either old or new.
    static bool WriteAtomically(const std::string& path, const void* data, std::size_t size);

    // A missing asset that was asked for: logged once, counted.
    void ReportMissing(const std::string& name);
    int MissingCount() const { return static_cast<int>(missing_.size()); }
    const std::vector<std::string>& MissingNames() const { return missing_; }

private:
    std::string assetRoot_;
    std::string dataDir_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> missing_;
};

}  // namespace engine
