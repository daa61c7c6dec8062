/*
 * Writes to standard error and ends each line itself, so formats need no newline.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

void Log(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine
