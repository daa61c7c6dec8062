/*
 * Answers the game's questions about the device on a desktop: its package name, version, lasting
 * id, e-mail and dates. The store build and data folder come from the config, and the id is read
 * or made on first request, then held in memory. Date questions all go through one strict UTC
 * parser, which gives nothing for a malformed text; the device turns that into 0. The device class
 * is private to this file and leaves it only through the factory at the end.
 */
#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "platform/desktop/desktop_services.h"

namespace platform::desktop {
namespace {

constexpr const char* kIdFile = "device_id.txt";
// Joined by the compiler, so the version macro has to be a string literal.
constexpr const char* kBuildString = "desktop-" MOLDACRE_VERSION;
// The device's dates, as the game and its server write them.
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

// A random version-4 id, made once and kept in the data folder.
std::string MakeUniqueId() {
    std::random_device device;
    std::array<unsigned, 4> words{device(), device(), device(), device()};
    // Puts the version digit 4 at the head of the third group: 0x1234abcd becomes 0x12344bcd and
    // prints as "1234-4bcd".
    words[1] = (words[1] & 0xffff0fffu) | 0x00004000u;
    // Sets the top two bits to binary 10, the variant mark, so the fourth group starts with 8, 9,
    // a or b.
    words[2] = (words[2] & 0x3fffffffu) | 0x80000000u;
    // The id takes 36 characters and a terminating zero.
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xffffu,
                  words[2] >> 16, words[2] & 0xffffu, words[3]);
    return text;
}

class DesktopDevice : public Device {
public:
    explicit DesktopDevice(DesktopConfig config) : config_(std::move(config)) {}

    std::string PackageName() const override { return PackageNameFor(config_.store); }
    std::string AppVersion() const override { return MOLDACRE_VERSION; }
    std::string AppBuild() const override { return kBuildString; }
    bool IsTablet() const override { return false; }

    std::string UniqueId() override {
        if (!id_.empty()) return id_;
        const std::string path = (std::filesystem::path(config_.dataDir) / kIdFile).string();
        // A shorter text is taken for a damaged file and replaced by a new id. The cut to 36
        // characters drops a line end or anything else after the id.
        if (auto text = engine::Files::Get().ReadText(path); text && text->size() >= 32) {
            id_ = text->substr(0, 36);
            return id_;
        }
        id_ = MakeUniqueId();
        // A failed write is only logged: the id then holds for this object's lifetime, and the
        // next run makes another. The same goes for an empty data folder, where no write is tried.
        if (!config_.dataDir.empty() && !engine::Files::WriteAtomically(path, id_.data(), id_.size()))
            engine::Log("the device id cannot be kept in %s", path.c_str());
        return id_;
    }

    void Quit() override {
        if (config_.quit) config_.quit();
    }

    void SendEmail(const std::string& recipient, const std::string& subject, const std::string& body) override {
        // Each part is encoded by itself, so an "&" in the body becomes "%26" and cannot begin
        // another field.
        const std::string url = "mailto:" + PercentEncode(recipient) + "?subject=" + PercentEncode(subject) +
                                "&body=" + PercentEncode(body);
        if (SDL_OpenURL(url.c_str()) != 0) engine::Log("no program opens e-mail: %s", SDL_GetError());
    }

    // The second text is the time zone the date is written in. The game's server writes UTC; a zone that cannot
    // be read gives 0, so that no countdown runs to a wrong time.
    double getTimeIntervalFromDateInLocalTime(const std::string& date, const std::string& zone) const override {
        if (zone != "UTC" && zone != "GMT") return 0.0;
        return ParseUtcDate(date).value_or(0.0);
    }

    double getGetTimeIntervalBetweenDates(const std::string& a, const std::string& b) const override {
        // Second minus first: from 10:00:00 to 10:01:30 gives 90, and the reverse gives -90. If
        // either date is unreadable the answer is 0, the same as for equal dates.
        const auto from = ParseUtcDate(a), to = ParseUtcDate(b);
        return from && to ? *to - *from : 0.0;
    }

    std::string timeToDate(double seconds) const override { return FormatUtcDate(seconds); }

private:
    DesktopConfig config_;
    std::string id_;
};

}  // namespace

std::string PackageNameFor(StoreBuild store) {
    switch (store) {
        case StoreBuild::Amazon:
            return "org.moldacre.game.amazon";
        case StoreBuild::Samsung:
            return "org.moldacre.game.samsung";
        case StoreBuild::Opera:
            return "org.moldacre.game.opera";
        case StoreBuild::Google:
            break;
    }
    // Google's build has the bare name, and a value outside the enum would get it too.
    return "org.moldacre.game";
}

std::string FormatUtcDate(double seconds) { return engine::FormatUtc(seconds, kDateFormat); }

std::optional<double> ParseUtcDate(const std::string& text) {
    std::tm parts{};
    int consumed = 0;
    // `%n` stores how many characters were read and does not count towards the 6. Comparing it
    // with the length refuses trailing text: "2024-01-02 03:04:05Z" reads 19 of 20 characters and
    // gives nothing.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                    &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return std::nullopt;
    // Has to run before the shift below, while the month still counts from 1. A 60th second is let
    // through for leap seconds.
    if (parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 60)
        return std::nullopt;
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // `timegm` reads the parts as UTC; `mktime` would apply the machine's own time zone.
    return static_cast<double>(timegm(&parts));
}

std::string PercentEncode(const std::string& text) {
    std::string out;
    // Unsigned, because `std::isalnum` is undefined for negative values, and so that a byte above
    // 127 prints as two hex digits: "é" in UTF-8 becomes "%C3%A9".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::unique_ptr<Device> MakeDesktopDevice(const DesktopConfig& config) {
    // The device keeps its own copy of the config, so later changes to the caller's do not reach
    // it.
    return std::make_unique<DesktopDevice>(config);
}

}  // namespace platform::desktop
