// What the player is told about the saved game, in the game's words: what happened and what to do. The stored
// settings report what they found; a farm restored or begun afresh is told in a message window, a save that
// failed on the HUD's message line, and a game that cannot start in the desktop's message box.
#pragma once

#include <string>

#include "engine/settings.h"

enum class SaveMessageManner {
    None,         // nothing to tell
    Window,       // a message window over the farm, once, when it is first shown
    MessageLine,  // the HUD's message line, at each save that fails
};

struct SaveMessage {
    SaveMessageManner manner = SaveMessageManner::None;
    std::string title;
    std::string text;
};

// The message for the store's last report.
SaveMessage DescribeSaveReport(const engine::SettingsReport& report);

// Why the game cannot start on its save folder, for the desktop's message box.
std::string DescribeStartFailure(const engine::SettingsReport& report, const std::string& file);
