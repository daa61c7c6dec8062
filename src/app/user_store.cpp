/*
 * Keeps the last value of each key in front of the stored settings. A setter asks Note whether the
 * value is new and writes only then; a getter always reads the settings and caches what it got.
 * Calls with the cloud flag return before they touch the cache or the statistics.
 */
#include "app/user_store.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/cloud_store_manager.h"
#include "engine/settings.h"

namespace {
engine::Settings& Stored() { return engine::Settings::Get(); }
CloudStoreManager& Cloud() { return *CloudStoreManager::Get(); }

// Whether the stored text of `key` reads as a value of the type at all. One that does not ("abc" for a number,
// "yes" for a bool) gives the default whatever it is, and is not taken for the value the game holds: the read is
// not remembered, so that the next save writes the held value in its place.
template <typename T>
bool ReadsAsValue(const std::string& key, T (engine::Settings::*get)(const std::string&, T) const, T one, T other) {
    // Reads the key twice with different defaults: a readable text gives the same answer both
    // times, while an unreadable one gives back each default. "7" gives 7 and 7, "abc" gives 0 and
    // 1. A missing key counts as readable, so its fallback is cached, and setting that same value
    // afterwards writes nothing.
    return !Stored().Has(key) || (Stored().*get)(key, one) == (Stored().*get)(key, other);
}
}  // namespace

// The cache changes here, before the settings do, so a caller that gets true must write the value;
// otherwise the next call with it would be skipped.
template <typename T>
bool UserStore::Note(const std::string& key, EUserStoreValueType type, T UserStoreValue::*slot, const T& value) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Only the slot is compared, not the entry's type, so a key must keep to one type. A NaN
        // never equals itself and is written each time.
        if (it->second.*slot == value) {
            ++stats_.unchanged;
            return false;
        }
        ++stats_.changed;
        it->second.*slot = value;
        return true;
    }
    UserStoreValue entry;
    entry.type = type;
    entry.*slot = value;
    cache_.emplace(key, std::move(entry));
    ++stats_.added;
    return true;
}

// Replaces the whole entry, its type and other slots too, and leaves the statistics alone, since
// they count writes.
template <typename T>
void UserStore::Remember(const std::string& key, EUserStoreValueType type, T UserStoreValue::*slot, const T& value) {
    UserStoreValue entry;
    entry.type = type;
    entry.*slot = value;
    cache_[key] = std::move(entry);
}

void UserStore::SetBool(const std::string& key, bool value, bool cloud) {
    if (cloud) return Cloud().SetBoolForKey(key, value);
    if (Note(key, USER_STORE_BOOL, &UserStoreValue::boolean, value)) Stored().SetBool(key, value);
}

void UserStore::SetInteger(const std::string& key, int value, bool cloud) {
    if (cloud) return Cloud().SetIntegerForKey(key, value);
    if (Note(key, USER_STORE_INTEGER, &UserStoreValue::integer, value)) Stored().SetInteger(key, value);
}

void UserStore::SetFloat(const std::string& key, float value, bool cloud) {
    if (cloud) return Cloud().SetFloatForKey(key, value);
    if (Note(key, USER_STORE_FLOAT, &UserStoreValue::real, value)) Stored().SetFloat(key, value);
}

void UserStore::SetDouble(const std::string& key, double value, bool cloud) {
    if (cloud) return Cloud().SetDoubleForKey(key, value);
    if (Note(key, USER_STORE_DOUBLE, &UserStoreValue::doubleReal, value)) Stored().SetDouble(key, value);
}

void UserStore::SetString(const std::string& key, const std::string& value, bool cloud) {
    if (cloud) return Cloud().SetStringForKey(key, value);
    if (Note(key, USER_STORE_STRING, &UserStoreValue::text, value)) Stored().SetString(key, value);
}

// The value is read with the caller's fallback first; the check after it decides only whether to
// cache, never what is returned.
bool UserStore::GetBool(const std::string& key, bool fallback, bool cloud) {
    if (cloud) return Cloud().GetBoolForKey(key, fallback);
    const bool value = Stored().GetBool(key, fallback);
    if (ReadsAsValue(key, &engine::Settings::GetBool, true, false))
        Remember(key, USER_STORE_BOOL, &UserStoreValue::boolean, value);
    else
        cache_.erase(key);
    return value;
}

int UserStore::GetInteger(const std::string& key, int fallback, bool cloud) {
    if (cloud) return Cloud().GetIntegerForKey(key, fallback);
    const int value = Stored().GetInteger(key, fallback);
    // The type is named outright so that the plain literals 0 and 1 convert to it, even where
    // std::int32_t is not int.
    if (ReadsAsValue<std::int32_t>(key, &engine::Settings::GetInteger, 0, 1))
        Remember(key, USER_STORE_INTEGER, &UserStoreValue::integer, value);
    else
        cache_.erase(key);
    return value;
}

float UserStore::GetFloat(const std::string& key, float fallback, bool cloud) {
    if (cloud) return Cloud().GetFloatForKey(key, fallback);
    const float value = Stored().GetFloat(key, fallback);
    if (ReadsAsValue(key, &engine::Settings::GetFloat, 0.0f, 1.0f))
        Remember(key, USER_STORE_FLOAT, &UserStoreValue::real, value);
    else
        cache_.erase(key);
    return value;
}

double UserStore::GetDouble(const std::string& key, double fallback, bool cloud) {
    if (cloud) return Cloud().GetDoubleForKey(key, fallback);
    // The default goes through the stored six-decimal form too, so that it reads as a stored value would.
    char text[64];
    // A fallback of 0.1234567 becomes "0.123457" and is returned as 0.123457 when the key is
    // missing.
    std::snprintf(text, sizeof text, "%f", fallback);
    const double value = Stored().GetDouble(key, std::strtod(text, nullptr));
    if (ReadsAsValue(key, &engine::Settings::GetDouble, 0.0, 1.0))
        Remember(key, USER_STORE_DOUBLE, &UserStoreValue::doubleReal, value);
    else
        cache_.erase(key);
    return value;
}

std::string UserStore::GetString(const std::string& key, const std::string& fallback, bool cloud) {
    if (cloud) return Cloud().GetStringForKey(key, fallback);
    std::string value = Stored().GetString(key, fallback);
    // Any text is a valid string, so there is nothing to check and no entry to erase.
    Remember(key, USER_STORE_STRING, &UserStoreValue::text, value);
    return value;
}
