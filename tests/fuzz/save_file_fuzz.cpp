// The saved game's file, from hostile bytes, checked in memory as an open checks it: whatever lies on the disk,
// the check ends, and a file it passes reads the same rows again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto rows = engine::ReadSettingsImage(bytes);
    if (rows && engine::ReadSettingsImage(bytes) != rows) std::abort();
    return 0;
}
