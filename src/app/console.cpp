/*
 * Prints formatted lines to one shared stream, flushed after each call; a null stream means the
 * standard output.
 */
#include "app/console.h"

#include <cstdarg>

namespace {
std::FILE* g_stream = nullptr;
}

void SetConsoleStream(std::FILE* stream) { g_stream = stream; }

void ConsolePrint(const char* format, ...) {
    std::FILE* out = g_stream ? g_stream : stdout;
    va_list args;
    va_start(args, format);
    std::vfprintf(out, format, args);
    va_end(args);
    std::fflush(out);
}
