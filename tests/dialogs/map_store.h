// The saved values of a game state as text by key, for comparing whole saved games.
#pragma once

#include <map>
#include <string>

#include "model/state/archive.h"
#include "model/state/game_state.h"

// Saved values as text, by key; texts read back as they were written.
class MapStore : public SaveStore {
public:
    std::map<std::string, std::string> values;

    bool GetBool(const std::string& key, bool fallback) override { return fallback; }
    int GetInteger(const std::string& key, int fallback) override { return fallback; }
    float GetFloat(const std::string& key, float fallback) override { return fallback; }
    double GetDouble(const std::string& key, double fallback) override { return fallback; }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    void SetBool(const std::string& key, bool value) override { values[key] = value ? "true" : "false"; }
    void SetInteger(const std::string& key, int value) override { values[key] = std::to_string(value); }
    void SetFloat(const std::string& key, float value) override { values[key] = std::to_string(value); }
    void SetDouble(const std::string& key, double value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
};

inline std::map<std::string, std::string> Saved(GameState& state) {
    MapStore store;
    Archive archive = Archive::Saving(store);
    state.Persist(archive);
    return store.values;
}
