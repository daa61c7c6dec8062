// The phone's services on a desktop: nothing leaves the machine but a link or an e-mail that the player opens.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services.h"

namespace platform::desktop {

enum class StoreBuild { Google, Amazon, Samsung, Opera };

struct DesktopConfig {
    std::string dataDir;
    StoreBuild store = StoreBuild::Google;
    // Asked to close the game (the device's quit).
    std::function<void()> quit;
};

// Every service of the table "the phone's services on a desktop"; the cloud store only on the Amazon build.
ServiceSet MakeDesktopServices(const DesktopConfig& config);

// The package name of a store build; the game reads the build back from its words.
std::string PackageNameFor(StoreBuild store);

// "YYYY-MM-DD HH:MM:SS" in UTC, and back; nothing for a text that is not such a date.
std::string FormatUtcDate(double seconds);
std::optional<double> ParseUtcDate(const std::string& text);

// Percent-encodes everything but letters, digits and "-._~", so that no text can change a link's meaning.
std::string PercentEncode(const std::string& text);

}  // namespace platform::desktop
