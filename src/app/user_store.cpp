#include "app/user_store.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "app/cloud_store_manager.h"
#include "engine/settings.h"

namespace {
engine::Settings& Stored() { return engine::Settings::Get(); }
CloudStoreManager& Cloud() { return *CloudStoreManager::Get(); }

// The text that a write of the value stores, as the stored settings write it.
std::string StoredText(bool value) { return value ? "true" : "false"; }
template <typename T>
std::string StoredText(T value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}
std::string StoredText(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A stored text that a write of the value read would not store (no number, another spelling) is not what the
// game holds: the next save must write it, so the read is not remembered.
bool StoredAs(const std::string& key, const std::string& text) {
    const std::optional<std::string> raw = Stored().GetRaw(key);
    return !raw || *raw == text;
}
}  // namespace

template <typename T>
bool UserStore::Note(const std::string& key, EUserStoreValueType type, T UserStoreValue::*slot, const T& value) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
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

bool UserStore::GetBool(const std::string& key, bool fallback, bool cloud) {
    if (cloud) return Cloud().GetBoolForKey(key, fallback);
    const bool value = Stored().GetBool(key, fallback);
    if (StoredAs(key, StoredText(value)))
        Remember(key, USER_STORE_BOOL, &UserStoreValue::boolean, value);
    else
        cache_.erase(key);
    return value;
}

int UserStore::GetInteger(const std::string& key, int fallback, bool cloud) {
    if (cloud) return Cloud().GetIntegerForKey(key, fallback);
    const int value = Stored().GetInteger(key, fallback);
    if (StoredAs(key, StoredText(value)))
        Remember(key, USER_STORE_INTEGER, &UserStoreValue::integer, value);
    else
        cache_.erase(key);
    return value;
}

float UserStore::GetFloat(const std::string& key, float fallback, bool cloud) {
    if (cloud) return Cloud().GetFloatForKey(key, fallback);
    const float value = Stored().GetFloat(key, fallback);
    if (StoredAs(key, StoredText(value)))
        Remember(key, USER_STORE_FLOAT, &UserStoreValue::real, value);
    else
        cache_.erase(key);
    return value;
}

double UserStore::GetDouble(const std::string& key, double fallback, bool cloud) {
    if (cloud) return Cloud().GetDoubleForKey(key, fallback);
    // The default goes through the stored six-decimal form too, so that it reads as a stored value would.
    char text[64];
    std::snprintf(text, sizeof text, "%f", fallback);
    const double value = Stored().GetDouble(key, std::strtod(text, nullptr));
    if (StoredAs(key, StoredText(value)))
        Remember(key, USER_STORE_DOUBLE, &UserStoreValue::doubleReal, value);
    else
        cache_.erase(key);
    return value;
}

std::string UserStore::GetString(const std::string& key, const std::string& fallback, bool cloud) {
    if (cloud) return Cloud().GetStringForKey(key, fallback);
    std::string value = Stored().GetString(key, fallback);
    Remember(key, USER_STORE_STRING, &UserStoreValue::text, value);
    return value;
}
