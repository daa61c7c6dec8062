// The saved values of the main screen and the plots, from hostile bytes: loading takes every value that is out of
// its range or no number to a sound one, so a save of what was loaded loads back unchanged. A run loads and saves
// one part of the game at a time, so that thousands run in a second.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/settings.h"
#include "model/state/archive.h"
#include "model/state/game_state.h"
#include "model/state/zombie_plot_record.h"

namespace {

// The stored settings, as the game's user store reads and writes them; what a save writes is also kept in the
// order written.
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
    void SetBool(const std::string& key, bool value) override {
        settings_.SetBool(key, value);
        Note(key);
    }
    void SetInteger(const std::string& key, int value) override {
        settings_.SetInteger(key, value);
        Note(key);
    }
    void SetFloat(const std::string& key, float value) override {
        settings_.SetFloat(key, value);
        Note(key);
    }
    void SetDouble(const std::string& key, double value) override {
        settings_.SetDouble(key, value);
        Note(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        settings_.SetString(key, value);
        Note(key);
    }
    std::vector<std::pair<std::string, std::string>> TakeWritten() { return std::move(written_); }

private:
    void Note(const std::string& key) { written_.emplace_back(key, settings_.GetRaw(key).value_or("")); }

    engine::Settings& settings_;
    std::vector<std::pair<std::string, std::string>> written_;
};

// A farm just set up, built once; each load starts from a copy of it, as a load starts from a farm just set up.
const GameState& SetUp() {
    static const GameState state;
    return state;
}

using Written = std::vector<std::pair<std::string, std::string>>;
using Pass = std::function<Written(engine::Settings&)>;

// Loads one part of the saved game from the store and saves it back; what the save wrote, in the order written.
template <typename Part, typename Persist>
Pass PassOver(Part setUp, Persist persist) {
    return [setUp = std::move(setUp), persist](engine::Settings& settings) {
        SettingsStore store(settings);
        Part part = setUp;
        Archive loading = Archive::Loading(store);
        persist(part, loading);
        Archive saving = Archive::Saving(store);
        persist(part, saving);
        return store.TakeWritten();
    };
}

// What a save left in the store: the last value written under each key.
std::map<std::string, std::string> Stored(const Written& written) {
    std::map<std::string, std::string> stored;
    for (const auto& [key, value] : written) stored[key] = value;
    return stored;
}

template <auto Member>
Pass PassOverPart() {
    return PassOver(SetUp().*Member, [](auto& part, Archive& archive) { part.Persist(archive); });
}

// The parts one by one, which keeps a run short.
std::vector<Pass> MakePasses() {
    std::vector<Pass> passes{
        PassOverPart<&GameState::progress>(),   PassOverPart<&GameState::tutorial>(),
        PassOverPart<&GameState::timers>(),     PassOverPart<&GameState::tickets>(),
        PassOverPart<&GameState::war>(),        PassOverPart<&GameState::online>(),
        PassOverPart<&GameState::social>(),     PassOverPart<&GameState::wallet>(),
        PassOverPart<&GameState::rating>(),     PassOverPart<&GameState::calendar>(),
        PassOverPart<&GameState::collection>(), PassOverPart<&GameState::catalogue>(),
        PassOverPart<&GameState::infection>(),  PassOverPart<&GameState::cocktails>(),
        PassOverPart<&GameState::raid>(),       PassOverPart<&GameState::feeding>(),
        PassOverPart<&GameState::cells>(),
    };
    // The achievement groups and the plots one at a time, each under its own keys.
    for (int id = 0; id < kAchievementGroupCount; ++id)
        passes.push_back(PassOver(SetUp().achievements[id],
                                  [id](AchievementGroup& group, Archive& archive) { group.Persist(archive, id); }));
    for (int plot = 0; plot < kPlotCount; ++plot)
        passes.push_back(PassOver(
            ZombiePlotRecord{}, [plot](ZombiePlotRecord& record, Archive& archive) { record.Persist(archive, plot); }));
    return passes;
}

const std::vector<Pass>& Passes() {
    static const std::vector<Pass> passes = MakePasses();
    return passes;
}

}  // namespace

// The first byte chooses the part; then "key=value" a line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    // The store in memory alone: nothing is committed, so no file is needed.
    engine::Settings& settings = engine::Settings::Get();
    settings.Close();
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            settings.SetString(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    const Pass& pass = Passes()[choice % Passes().size()];
    const std::map<std::string, std::string> first = Stored(pass(settings));
    if (Stored(pass(settings)) != first) std::abort();
    return 0;
}
