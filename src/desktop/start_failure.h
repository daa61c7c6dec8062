// Telling the player why the game could not start: on standard error, and in a desktop message box when no
// terminal shows standard error (the game was started from a desktop menu or a file manager).
#pragma once

#include <string>

namespace desktop {

void ReportStartFailure(const std::string& text);

}  // namespace desktop
