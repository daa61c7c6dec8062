// The phone's services, as the game sees them: each is an interface that answers on a later frame. The game
// reaches them through Services(); a service that is not installed leaves every caller at its default.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Facts about the device and the build, the clock's date texts, e-mail and quitting.
class Device {
public:
    virtual ~Device() = default;
    // The package name; its words tell the store build apart ("amazon", "samsung", "opera").
    virtual std::string PackageName() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string AppBuild() const = 0;
    // The same id on every call and every run.
    virtual std::string UniqueId() = 0;
    virtual bool IsTablet() const = 0;
    // Asks the host to close the game; the quit is saved like the window's close button.
    virtual void Quit() = 0;
    virtual void SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) = 0;
    // Dates are "YYYY-MM-DD HH:MM:SS". Seconds since 1970 for a date (and an optional time of day) taken in
    // local time; 0 for a text that is no date.
    virtual double getTimeIntervalFromDateInLocalTime(const std::string& date, const std::string& time) const = 0;
    // Signed seconds from `a` to `b`; 0 when either is no date.
    virtual double getGetTimeIntervalBetweenDates(const std::string& a, const std::string& b) const = 0;
    virtual std::string timeToDate(double seconds) const = 0;
};

struct ShareRequest {
    enum class Target { NativeSheet, Everywhere };
    std::string text;
    std::string title;
    std::string imageFile;  // a full path, or empty
    std::string link;
    Target target = Target::Everywhere;
    bool showDialog = true;
};

// What the share module reports: a state code, a message and the platform it went to.
struct ShareReport {
    static constexpr int kSucceeded = 3;
    static constexpr int kFailed = 4;
    static constexpr int kCancelled = 5;
    static constexpr int kPlatformChosen = 7;
    static constexpr int kCancelledBySheet = 8;
    static constexpr int kFacebook = 2;

    int state = 0;
    std::string message;
    int platform = 0;
};

class Share {
public:
    using Listener = std::function<void(const ShareReport&)>;
    virtual ~Share() = default;
    // Every share ends in exactly one final report to the listener, on a later frame.
    virtual void Send(const ShareRequest& request) = 0;
    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void Report(const ShareReport& report) const {
        if (listener_) listener_(report);
    }

private:
    Listener listener_;
};

class Review {
public:
    virtual ~Review() = default;
    virtual void SignificantEvent() = 0;
    virtual void Prompt() = 0;
};

// Sign-in, achievements, scores and saved games of the platform's game services.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual bool IsAvailable() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn() = 0;
    virtual void UnlockAchievement(const std::string& name) = 0;
    virtual void SubmitAchievement(const std::string& name, float percent) = 0;
    virtual void SubmitScore(const std::string& leaderboard, std::int64_t score) = 0;
    // Adds whole steps to an achievement's progress.
    virtual void IncrementAchievement(const std::string& name, double amount) {}
    // The services' own screens: one leaderboard (by name), all of them, the achievements.
    virtual void ShowLeaderboard(const std::string& name) {}
    virtual void ShowAllLeaderboards() {}
    virtual void ShowAchievements() {}
    // Saved games, one record per name. The answers come through the callbacks of the cloud store.
    virtual void RequestSavedGameNames() = 0;
    virtual void RequestSavedGame(const std::string& name) = 0;
    virtual void WriteSavedGame(const std::string& name, const std::vector<std::uint8_t>& bytes) = 0;
};

// The cloud key-value store of the Amazon build. Values set reach the cloud when synchronised.
class CloudStore {
public:
    virtual ~CloudStore() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void SignIn() = 0;
    virtual void Sync() = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetInteger(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetDouble(const std::string& key, double value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool GetBool(const std::string& key, bool fallback) const = 0;
    virtual int GetInteger(const std::string& key, int fallback) const = 0;
    virtual float GetFloat(const std::string& key, float fallback) const = 0;
    virtual double GetDouble(const std::string& key, double fallback) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

// The installed services. Any of them may be missing (a test installs only what it needs).
struct ServiceSet {
    std::unique_ptr<Device> device;
    std::unique_ptr<Share> share;
    std::unique_ptr<Review> review;
    std::unique_ptr<GameServices> gameServices;
    std::unique_ptr<CloudStore> cloud;
    std::unique_ptr<Analytics> analytics;
};

ServiceSet& Services();
// Replaces every service; an empty set removes them all.
void InstallServices(ServiceSet services);

// Signed seconds from the date-time `a` to `b` by the device; 0 without a device or for an empty text.
double SecondsBetweenDates(const std::string& a, const std::string& b);
// Whole calendar days from a to b ("YYYY-MM-DD HH:MM:SS"); -1 when b is earlier or a text has no blank.
int DaysBetweenDateTimes(const std::string& a, const std::string& b);

}  // namespace platform
