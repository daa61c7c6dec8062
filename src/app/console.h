// The game's own lines on the console (the save banner, the life cycle, platform reports): the standard output,
// unless a host that speaks on it sends them elsewhere.
#pragma once

#include <cstdio>

void SetConsoleStream(std::FILE* stream);
[[gnu::format(printf, 1, 2)]] void ConsolePrint(const char* format, ...);
