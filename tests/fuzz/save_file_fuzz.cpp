// The saved game's file, from hostile bytes: whatever lies on the disk, opening it must give a store that works
// (a damaged file is set aside, never a crash), and what the game then saves must load back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/settings.h"

namespace {

namespace fs = std::filesystem;

// The run's own folder, taken away when the run ends.
struct RunFolder {
    fs::path path = fs::temp_directory_path() / ("moldacre-save-fuzz-" + std::to_string(::getpid()));
    RunFolder() = default;
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& Folder() {
    static const RunFolder folder;
    return folder.path;
}

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    const fs::path file = Folder() / "settings.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Settings& settings = engine::Settings::Get();
    const engine::SettingsOpenResult opened = settings.Open(file.string());
    Require(opened == engine::SettingsOpenResult::Loaded || opened == engine::SettingsOpenResult::DamagedNoBackup);
    for (const std::string& key : settings.Keys()) {
        settings.GetInteger(key, 0);
        settings.GetDouble(key, 0.0);
        settings.GetString(key, "");
    }
    settings.SetString("Gold", "17");
    Require(settings.Flush());
    settings.Close();
    Require(settings.Open(file.string()) == engine::SettingsOpenResult::Loaded);
    Require(settings.GetInteger("Gold", 0) == 17);
    settings.Close();
    return 0;
}
