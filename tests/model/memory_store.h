// A store of saved values in memory, for saving and loading games in tests.
#pragma once

#include <charconv>
#include <map>
#include <string>

#include "model/state/archive.h"

// Keys as texts, the way the stored settings keep them; numbers that do not parse read as the fallback.
class MemoryStore : public SaveStore {
public:
    // Public so that tests can damage, erase or compare single entries between a save and a load.
    std::map<std::string, std::string> values;

    // The fallback serves only a missing key; a stored text other than "1" reads as false.
    bool GetBool(const std::string& key, bool fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second == "1";
    }
    int GetInteger(const std::string& key, int fallback) override { return Parse(key, fallback); }
    float GetFloat(const std::string& key, float fallback) override { return Parse(key, fallback); }
    double GetDouble(const std::string& key, double fallback) override { return Parse(key, fallback); }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void SetBool(const std::string& key, bool value) override { values[key] = value ? "1" : "0"; }
    void SetInteger(const std::string& key, int value) override { values[key] = std::to_string(value); }
    // std::to_string writes six decimals, so 0.25 is kept as "0.250000" and reads back exactly,
    // while a finer fraction would be rounded.
    void SetFloat(const std::string& key, float value) override { values[key] = std::to_string(value); }
    void SetDouble(const std::string& key, double value) override { values[key] = std::to_string(value); }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }

private:
    // The whole text has to be one number of type T. As an int, "12x" stops early, "2147483648" is
    // out of range and an empty text has no digits, so all three give the fallback. A "nan" does
    // parse as a double and reaches the caller.
    template <typename T>
    T Parse(const std::string& key, T fallback) {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        T value{};
        auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
        return error == std::errc() && end == it->second.data() + it->second.size() ? value : fallback;
    }
};
