// Every saved value of the game goes through here, by key and type. Without the cloud flag a value goes to the
// stored settings, and a write of the value last read or written for that key is skipped, so that a save of a
// few hundred keys writes only what changed. With the flag it goes to the cloud store, uncached.
#pragma once

#include <map>
#include <string>

enum EUserStoreValueType {
    USER_STORE_STRING = 0,
    USER_STORE_INTEGER = 1,
    USER_STORE_BOOL = 2,
    USER_STORE_FLOAT = 3,
    USER_STORE_DOUBLE = 4,
};

// The last value of a key seen in this run; only the slot of its type means anything.
struct UserStoreValue {
    EUserStoreValueType type = USER_STORE_STRING;
    std::string text;
    int integer = 0;
    bool boolean = false;
    float real = 0.0f;
    double doubleReal = 0.0;
};

struct UserStoreStats {
    int unchanged = 0;
    int changed = 0;
    int added = 0;
};

class UserStore {
public:
    void SetBool(const std::string& key, bool value, bool cloud);
    void SetInteger(const std::string& key, int value, bool cloud);
    void SetFloat(const std::string& key, float value, bool cloud);
    void SetDouble(const std::string& key, double value, bool cloud);
    void SetString(const std::string& key, const std::string& value, bool cloud);
    bool GetBool(const std::string& key, bool fallback, bool cloud);
    int GetInteger(const std::string& key, int fallback, bool cloud);
    float GetFloat(const std::string& key, float fallback, bool cloud);
    double GetDouble(const std::string& key, double fallback, bool cloud);
    std::string GetString(const std::string& key, const std::string& fallback, bool cloud);

    // After a reset or a cloud restore, so that the next save writes every value afresh.
    void ClearCache() { cache_.clear(); }
    void ClearStats() { stats_ = {}; }
    const UserStoreStats& GetStats() const { return stats_; }

private:
    // True when the value differs from the cached one (and is now cached): it is to be written.
    template <typename T>
    bool Note(const std::string& key, EUserStoreValueType type, T UserStoreValue::*slot, const T& value);
    template <typename T>
    void Remember(const std::string& key, EUserStoreValueType type, T UserStoreValue::*slot, const T& value);

    std::map<std::string, UserStoreValue> cache_;
    UserStoreStats stats_;
};
