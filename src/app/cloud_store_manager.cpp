/*
 * Sends each value either to the Amazon cloud or to a Google Play saved game, by the store build.
 * Amazon reads and writes go straight through to the platform object. On Google Play a write goes
 * out as a saved game, while a read looks only in records_, which a fetch fills. The fetch is a
 * chain of answers: the names fill pending_, and each record that arrives asks for the next until
 * pending_ is empty. A write leaves records_ alone, so a read gives what was last loaded.
 */
#include "app/cloud_store_manager.h"

#include <algorithm>
#include <cstring>

#include "app/store_build.h"
#include "platform/services.h"

namespace {

// Either pointer may be null, so test it before use; the services object keeps the ownership.
platform::CloudStore* Cloud() { return platform::Services().cloud.get(); }
platform::GameServices* Games() { return platform::Services().gameServices.get(); }

}  // namespace

CloudStoreManager* CloudStoreManager::Get() {
    static CloudStoreManager manager;
    return &manager;
}

// Includes the null test, so after a true answer the methods here use Cloud() without testing it
// again.
bool CloudStoreManager::IsAmazon() const { return CurrentStoreBuild() == ANDROID_PLATFORM_AMAZON && Cloud(); }
bool CloudStoreManager::IsGooglePlay() const { return CurrentStoreBuild() == ANDROID_PLATFORM_GOOGLE_PLAY; }

bool CloudStoreManager::IsAvailable() const { return IsAmazon() && Cloud()->IsInitialized(); }

bool CloudStoreManager::IsSignedIn() const {
    if (IsAmazon()) return Cloud()->IsSignedIn();
    if (IsGooglePlay() && Games()) return Games()->IsSignedIn();
    return false;
}

void CloudStoreManager::SignIn() {
    if (IsAmazon())
        Cloud()->SignIn();
    else if (IsGooglePlay() && Games())
        Games()->SignIn();
}

void CloudStoreManager::Flush() {
    if (IsAmazon()) {
        Cloud()->Sync();
    } else if (IsGooglePlay()) {
        // Until the next fetch brings the records in again, reads give their fallback.
        state_ = CLOUD_FETCH_IDLE;
        records_.clear();
    }
}

// Stores the raw bytes with no type or length beside them, so a key must be read as the type it
// was written.
void CloudStoreManager::WriteRecord(const std::string& key, const void* data, std::size_t size) {
    if (!IsGooglePlay() || !Games()) return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Games()->WriteSavedGame(key, std::vector<std::uint8_t>(bytes, bytes + size));
}

template <typename T>
T CloudStoreManager::ReadRecord(const std::string& key, T fallback) const {
    if (!IsGooglePlay()) return fallback;
    const auto it = records_.find(key);
    // An int record of 4 bytes read as a double is too short (4 < 8) and gives the fallback; read
    // as a float it would pass this test and give a meaningless number.
    if (it == records_.end() || it->second.size() < sizeof(T)) return fallback;
    T value;
    std::memcpy(&value, it->second.data(), sizeof(T));
    return value;
}

void CloudStoreManager::SetBoolForKey(const std::string& key, bool value) {
    if (IsAmazon()) return Cloud()->SetBool(key, value);
    // One byte whatever the size of bool, to match the std::uint8_t that GetBoolForKey reads.
    const std::uint8_t byte = value ? 1 : 0;
    WriteRecord(key, &byte, 1);
}

void CloudStoreManager::SetIntegerForKey(const std::string& key, int value) {
    if (IsAmazon()) return Cloud()->SetInteger(key, value);
    WriteRecord(key, &value, sizeof value);
}

void CloudStoreManager::SetFloatForKey(const std::string& key, float value) {
    if (IsAmazon()) return Cloud()->SetFloat(key, value);
    WriteRecord(key, &value, sizeof value);
}

void CloudStoreManager::SetDoubleForKey(const std::string& key, double value) {
    if (IsAmazon()) return Cloud()->SetDouble(key, value);
    WriteRecord(key, &value, sizeof value);
}

void CloudStoreManager::SetStringForKey(const std::string& key, const std::string& value) {
    if (IsAmazon()) return Cloud()->SetString(key, value);
    WriteRecord(key, value.data(), value.size());
}

bool CloudStoreManager::GetBoolForKey(const std::string& key, bool fallback) const {
    if (IsAmazon()) return Cloud()->GetBool(key, fallback);
    return ReadRecord<std::uint8_t>(key, fallback ? 1 : 0) != 0;
}

int CloudStoreManager::GetIntegerForKey(const std::string& key, int fallback) const {
    return IsAmazon() ? Cloud()->GetInteger(key, fallback) : ReadRecord(key, fallback);
}

float CloudStoreManager::GetFloatForKey(const std::string& key, float fallback) const {
    return IsAmazon() ? Cloud()->GetFloat(key, fallback) : ReadRecord(key, fallback);
}

double CloudStoreManager::GetDoubleForKey(const std::string& key, double fallback) const {
    return IsAmazon() ? Cloud()->GetDouble(key, fallback) : ReadRecord(key, fallback);
}

std::string CloudStoreManager::GetStringForKey(const std::string& key, const std::string& fallback) const {
    if (IsAmazon()) return Cloud()->GetString(key, fallback);
    if (!IsGooglePlay()) return fallback;
    const auto it = records_.find(key);
    if (it == records_.end()) return fallback;
    // The text ends at the first zero byte, or at the record's end when there is none: the bytes
    // 'a', 'b', 0, 'c' give "ab". An empty record gives an empty string, not the fallback.
    const auto end = std::find(it->second.begin(), it->second.end(), std::uint8_t{0});
    return std::string(it->second.begin(), end);
}

// Other builds have nothing to fetch and count as fetched, so code that waits for this does not
// wait forever there.
bool CloudStoreManager::IsStoredDataFetched() const { return !IsGooglePlay() || state_ == CLOUD_FETCH_DONE; }
bool CloudStoreManager::IsStoredDataFetchFailed() const { return IsGooglePlay() && state_ == CLOUD_FETCH_FAILED; }

void CloudStoreManager::RequestNext() {
    if (!Games()) return;
    if (pending_.empty())
        Games()->RequestSavedGameNames();
    else
        Games()->RequestSavedGame(pending_.front());
}

void CloudStoreManager::FetchStoredData() {
    if (!IsGooglePlay() || state_ == CLOUD_FETCH_RUNNING) return;
    records_.clear();
    // Set before the request, because OnGPSLoadDataNames goes on to the records only while the
    // state is RUNNING.
    state_ = CLOUD_FETCH_RUNNING;
    RequestNext();
}

void CloudStoreManager::OnGPSConnected() {
    if (IsAvailable() && pending_.empty() && (state_ == CLOUD_FETCH_IDLE || state_ == CLOUD_FETCH_FAILED) && Games())
        Games()->RequestSavedGameNames();
}

// Names that arrive outside a running fetch are only kept; the next FetchStoredData then starts
// with the first record instead of asking for the names.
void CloudStoreManager::OnGPSLoadDataNames(const std::vector<std::string>& names) {
    pending_.assign(names.begin(), names.end());
    if (pending_.empty())
        state_ = CLOUD_FETCH_DONE;
    else if (state_ == CLOUD_FETCH_RUNNING)
        RequestNext();
    else
        state_ = CLOUD_FETCH_IDLE;
}

void CloudStoreManager::OnGPSLoadData(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    records_[name] = bytes;
    // Removed by name, not from the front. With a and b pending, the arrival of a leaves b and
    // requests it; the arrival of b empties the list and ends the fetch.
    if (const auto it = std::find(pending_.begin(), pending_.end(), name); it != pending_.end()) pending_.erase(it);
    if (pending_.empty())
        state_ = CLOUD_FETCH_DONE;
    else
        RequestNext();
}

void CloudStoreManager::OnFetchStoredDataFailed() {
    state_ = CLOUD_FETCH_FAILED;
    records_.clear();
}

void CloudStoreManager::OnFetchStoredNamesFailed() {
    state_ = CLOUD_FETCH_FAILED;
    // With no names left, the next fetch asks for the list again.
    pending_.clear();
}
