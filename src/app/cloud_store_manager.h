// The saved game in the cloud, behind the user store's cloud flag: the Amazon build's key-value cloud, or on
// Google Play one saved-game record per key. On the other builds every write does nothing and every read
// gives its default.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

enum ECloudFetchState {
    CLOUD_FETCH_IDLE = 0,
    CLOUD_FETCH_RUNNING = 2,
    CLOUD_FETCH_DONE = 3,
    CLOUD_FETCH_FAILED = 4,
};

class CloudStoreManager {
public:
    static CloudStoreManager* Get();

    // Only the Amazon build's cloud is ever used, and only once it reports itself ready.
    bool IsAvailable() const;
    bool IsSignedIn() const;
    void SignIn();
    void Flush();

    void SetBoolForKey(const std::string& key, bool value);
    void SetIntegerForKey(const std::string& key, int value);
    void SetFloatForKey(const std::string& key, float value);
    void SetDoubleForKey(const std::string& key, double value);
    void SetStringForKey(const std::string& key, const std::string& value);
    bool GetBoolForKey(const std::string& key, bool fallback = false) const;
    int GetIntegerForKey(const std::string& key, int fallback = 0) const;
    float GetFloatForKey(const std::string& key, float fallback = 0.0f) const;
    double GetDoubleForKey(const std::string& key, double fallback = 0.0) const;
    std::string GetStringForKey(const std::string& key, const std::string& fallback = {}) const;

    // Google Play's saved games: a fetch loads the names, then one record at a time.
    void FetchStoredData();
    bool IsFetchingStoredData() const { return state_ == CLOUD_FETCH_RUNNING; }
    bool IsStoredDataFetched() const;
    bool IsStoredDataFetchFailed() const;
    void ClearGPSDataMap() { records_.clear(); }
    ECloudFetchState GetFetchState() const { return state_; }

    // What the game services answer.
    void OnGPSConnected();
    void OnGPSLoadDataNames(const std::vector<std::string>& names);
    void OnGPSLoadData(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void OnFetchStoredDataFailed();
    void OnFetchStoredNamesFailed();

private:
    bool IsAmazon() const;
    bool IsGooglePlay() const;
    void RequestNext();
    void WriteRecord(const std::string& key, const void* data, std::size_t size);
    // A record's bytes as a value; the default when there is none or it is shorter than the value.
    template <typename T>
    T ReadRecord(const std::string& key, T fallback) const;

    std::map<std::string, std::vector<std::uint8_t>> records_;
    std::deque<std::string> pending_;
    ECloudFetchState state_ = CLOUD_FETCH_IDLE;
};
