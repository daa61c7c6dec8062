/*
 * Builds the desktop's set of services; those defined here end in the log or in files of the data
 * folder. Shares are written at once and reported through a frame queue, while reviews,
 * achievements, scores and analytics become log lines. The cloud reads its file when constructed,
 * answers from a map in memory, and writes the whole map back on Sync.
 */
#include <charconv>
#include <filesystem>
#include <map>

#include "engine/files.h"
#include "engine/log.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/frame_queue.h"

namespace platform::desktop {

// Declared outside the unnamed namespace, because inside it this would name a different function,
// local to this source.
std::unique_ptr<Device> MakeDesktopDevice(const DesktopConfig& config);

namespace {
namespace fs = std::filesystem;

constexpr const char* kShareFolder = "shares";
constexpr const char* kCloudFile = "cloud.txt";

// A share is kept as a picture and a text in the data folder, and reported done on the next frame.
class DesktopShare : public Share {
public:
    explicit DesktopShare(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    // The files are written before Send returns; only the report waits. It is captured by value
    // because the local one is gone by the next frame.
    void Send(const ShareRequest& request) override {
        const ShareReport report = Keep(request);
        queue_.Later([this, report] { Report(report); });
    }

private:
    ShareReport Keep(const ShareRequest& request) {
        std::error_code ec;
        const fs::path folder = fs::path(dataDir_) / kShareFolder;
        // With ec passed, a failure here does not throw, and a folder that already exists is no
        // error. A set ec skips the text file and the picture, and the share is reported failed.
        fs::create_directories(folder, ec);
        // The count starts at 0 in a new service, so its first share is share1 even when an
        // earlier run left files of that name. A failed share uses up its number too.
        const std::string stem = "share" + std::to_string(++count_);
        const std::string text = request.title + "\n" + request.text + "\n" + request.link + "\n";
        const std::string textFile = (folder / (stem + ".txt")).string();
        bool kept = !ec && engine::Files::WriteAtomically(textFile, text.data(), text.size());
        // The picture is optional and comes second. It gets a .png name whatever the source is
        // called, and replaces an older one. If the copy fails, the share is reported failed and
        // the text file stays.
        if (kept && !request.imageFile.empty()) {
            fs::copy_file(request.imageFile, folder / (stem + ".png"), fs::copy_options::overwrite_existing, ec);
            kept = !ec;
        }
        if (!kept) {
            engine::Log("the share cannot be kept in %s", folder.string().c_str());
            return {ShareReport::kFailed, "cannot write the share", 0};
        }
        engine::Log("shared: %s", textFile.c_str());
        return {ShareReport::kSucceeded, "", 0};
    }

    std::string dataDir_;
    int count_ = 0;
    FrameQueue queue_;  // goes with the service, so no report reaches a game that has ended
};

class DesktopReview : public Review {
public:
    void SignificantEvent() override { engine::Log("review: a significant event"); }
    void Prompt() override { engine::Log("review: the player is asked to rate the game"); }
};

// A local profile, always signed in; achievements and scores are logged.
class DesktopGameServices : public GameServices {
public:
    bool IsAvailable() const override { return true; }
    bool IsSignedIn() const override { return true; }
    void SignIn() override {}
    void UnlockAchievement(const std::string& name) override { engine::Log("achievement unlocked: %s", name.c_str()); }
    void SubmitAchievement(const std::string& name, float percent) override {
        engine::Log("achievement %s: %.1f%%", name.c_str(), percent);
    }
    void SubmitScore(const std::string& leaderboard, std::int64_t score) override {
        engine::Log("score on %s: %lld", leaderboard.c_str(), static_cast<long long>(score));
    }
    void IncrementAchievement(const std::string& name, double amount) override {
        engine::Log("achievement %s: %.0f steps more", name.c_str(), amount);
    }
    // The desktop has no screens of its own for these: the game's own pages show the player's standing.
    void ShowLeaderboard(const std::string& name) override { engine::Log("leaderboard asked for: %s", name.c_str()); }
    void ShowAllLeaderboards() override { engine::Log("leaderboards asked for"); }
    void ShowAchievements() override { engine::Log("achievements asked for"); }
    void RequestSavedGameNames() override {}
    void RequestSavedGame(const std::string&) override {}
    void WriteSavedGame(const std::string&, const std::vector<std::uint8_t>&) override {}
};

// The whole text must be a number of type T, or the fallback is given. For an int, "12" gives 12,
// while "12px" stops at the p, "3.5" stops at the point, and an empty or out-of-range text fails.
// A null pointer stands for a key that was not found.
template <typename T>
T ParseOr(const std::string* text, T fallback) {
    if (!text) return fallback;
    T value{};
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    return ec == std::errc() && ptr == end && !text->empty() ? value : fallback;
}

// Turns a % and two hex digits back into one byte: "a%3Db" gives "a=b", since 3D is 3 * 16 + 13 =
// 61. A % with fewer than two characters after it is kept, so "100%" is unchanged.
std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int byte = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ec == std::errc()) {
            out += static_cast<char>(byte);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The cloud as a second settings file: values set are held until synchronised, then written in one step.
class DesktopCloud : public CloudStore {
public:
    explicit DesktopCloud(const std::string& dataDir) : file_((fs::path(dataDir) / kCloudFile).string()) { Read(); }

    bool IsInitialized() const override { return true; }
    bool IsSignedIn() const override { return true; }
    void SignIn() override {}
    // Nothing else writes the file, so a value set after the last Sync is lost when the service
    // goes.
    void Sync() override { Write(); }

    // Only the text is kept, not the type: an integer 5 can be read as a float, but an integer 1
    // read as a bool gives the fallback.
    void SetBool(const std::string& key, bool value) override { values_[key] = value ? "true" : "false"; }
    void SetInteger(const std::string& key, int value) override { values_[key] = std::to_string(value); }
    void SetFloat(const std::string& key, float value) override { values_[key] = ToText(value); }
    void SetDouble(const std::string& key, double value) override { values_[key] = ToText(value); }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }

    bool GetBool(const std::string& key, bool fallback) const override {
        const std::string* text = Find(key);
        return text ? (*text == "true" ? true : *text == "false" ? false : fallback) : fallback;
    }
    int GetInteger(const std::string& key, int fallback) const override { return ParseOr(Find(key), fallback); }
    float GetFloat(const std::string& key, float fallback) const override { return ParseOr(Find(key), fallback); }
    double GetDouble(const std::string& key, double fallback) const override { return ParseOr(Find(key), fallback); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        const std::string* text = Find(key);
        return text ? *text : fallback;
    }

private:
    template <typename T>
    static std::string ToText(T value) {
        // to_chars writes the shortest text that reads back as the same value, 0.5 as "0.5",
        // whatever the locale; 64 characters leave ample room.
        char text[64];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        return ec == std::errc() ? std::string(text, end) : "0";
    }

    const std::string* Find(const std::string& key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }

    void Read() {
        const auto text = engine::Files::Get().ReadText(file_);
        if (!text) return;
        std::size_t start = 0;
        while (start < text->size()) {
            std::size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            const std::string line = text->substr(start, end - start);
            // Only the first = splits, so "a=b=c" is key a with value b=c. A line without one is
            // dropped, and the later of two lines with the same key wins.
            if (const std::size_t eq = line.find('='); eq != std::string::npos)
                values_[PercentDecode(line.substr(0, eq))] = PercentDecode(line.substr(eq + 1));
            start = end + 1;
        }
    }

    void Write() const {
        std::string text;
        for (const auto& [key, value] : values_) text += PercentEncode(key) + "=" + PercentEncode(value) + "\n";
        if (!engine::Files::WriteAtomically(file_, text.data(), text.size()))
            engine::Log("the cloud save cannot be written to %s", file_.c_str());
    }

    std::string file_;
    std::map<std::string, std::string> values_;
};

class DesktopAnalytics : public Analytics {
public:
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        std::string line = name;
        // The map gives the parameters in key order: event buy with price 5 and item cow is logged
        // as "buy item=cow price=5".
        for (const auto& [key, value] : parameters) line.append(" ").append(key).append("=").append(value);
        engine::Log("analytics: %s", line.c_str());
    }
};

}  // namespace

ServiceSet MakeDesktopServices(const DesktopConfig& config) {
    ServiceSet set;
    set.device = MakeDesktopDevice(config);
    set.share = std::make_unique<DesktopShare>(config.dataDir);
    set.review = std::make_unique<DesktopReview>();
    set.gameServices = std::make_unique<DesktopGameServices>();
    // Other store builds leave set.cloud as ServiceSet starts it.
    if (config.store == StoreBuild::Amazon) set.cloud = std::make_unique<DesktopCloud>(config.dataDir);
    set.analytics = std::make_unique<DesktopAnalytics>();
    return set;
}

}  // namespace platform::desktop
