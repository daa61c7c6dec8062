// The phone's services for a desktop run, chosen by the command line.
#pragma once

#include <functional>

#include "desktop/options.h"

namespace desktop {

// Installs the desktop stand-ins of the phone's services; `quit` is how the game asks to close, `leftForALink`
// hears that the system took a link to open (its page is about to come over the game).
void InstallGameServices(const Options& options, std::function<void()> quit, std::function<void()> leftForALink = {});
// Takes them down once the game has closed, with the cartoon that may still be on screen.
void UninstallGameServices();
// Asks the window's loop to close the game, as the close button does.
void PushQuitEvent();

}  // namespace desktop
