#include "desktop/start_failure.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

namespace desktop {

namespace {
constexpr const char* kTitle = "Moldacre cannot start";
}

void ReportStartFailure(const std::string& text) {
    std::fprintf(stderr, "moldacre: %s\n", text.c_str());
    if (::isatty(STDERR_FILENO)) return;
    // Without a display the box cannot show either; standard error is all there is.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kTitle, text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "moldacre: no message box could be shown: %s\n", SDL_GetError());
}

}  // namespace desktop
