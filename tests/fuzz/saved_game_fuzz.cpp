// The saved values of the main screen and the plots, from hostile bytes ("key=value" a line): loading takes every
// value that is out of its range or no number to a sound one, so a save of what was loaded loads back unchanged.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/settings.h"
#include "model/state/archive.h"
#include "model/state/game_state.h"
#include "model/state/zombie_plot_record.h"

namespace {

// The stored settings, as the game's user store reads and writes them.
class SettingsStore : public SaveStore {
public:
    explicit SettingsStore(engine::Settings& settings) : settings_(settings) {}
    bool GetBool(const std::string& key, bool fallback) override { return settings_.GetBool(key, fallback); }
    int GetInteger(const std::string& key, int fallback) override { return settings_.GetInteger(key, fallback); }
    float GetFloat(const std::string& key, float fallback) override { return settings_.GetFloat(key, fallback); }
    double GetDouble(const std::string& key, double fallback) override { return settings_.GetDouble(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        return settings_.GetString(key, fallback);
    }
    void SetBool(const std::string& key, bool value) override { settings_.SetBool(key, value); }
    void SetInteger(const std::string& key, int value) override { settings_.SetInteger(key, value); }
    void SetFloat(const std::string& key, float value) override { settings_.SetFloat(key, value); }
    void SetDouble(const std::string& key, double value) override { settings_.SetDouble(key, value); }
    void SetString(const std::string& key, const std::string& value) override { settings_.SetString(key, value); }

private:
    engine::Settings& settings_;
};

struct Loaded {
    GameState state;
    std::array<ZombiePlotRecord, kPlotCount> plots;

    void Persist(Archive& archive) {
        state.Persist(archive);
        for (int plot = 0; plot < kPlotCount; ++plot) plots[plot].Persist(archive, plot);
    }
};

std::map<std::string, std::string> Contents(const engine::Settings& settings) {
    std::map<std::string, std::string> contents;
    for (const std::string& key : settings.Keys()) contents[key] = settings.GetRaw(key).value_or("");
    return contents;
}

// Loads what the store holds and saves it back; the store's contents afterwards.
std::map<std::string, std::string> LoadAndSave(engine::Settings& settings) {
    SettingsStore store(settings);
    Loaded loaded;
    Archive loading = Archive::Loading(store);
    loaded.Persist(loading);
    Archive saving = Archive::Saving(store);
    loaded.Persist(saving);
    return Contents(settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The store in memory alone: nothing is committed, so no file is needed.
    engine::Settings& settings = engine::Settings::Get();
    for (const std::string& key : settings.Keys()) settings.Remove(key);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            settings.SetString(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    const auto first = LoadAndSave(settings);
    if (LoadAndSave(settings) != first) std::abort();
    return 0;
}
