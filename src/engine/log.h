// The engine's log: printf formats, no tags or levels, to standard error.
#pragma once

namespace engine {

[[gnu::format(printf, 1, 2)]] void Log(const char* format, ...);

}  // namespace engine
