// What the small dialogs share beside the builders of app/dialog_builders.h: the analytics of a player's choice
// and the taps on the tagged sprites of their window.
#pragma once

#include <string>

#include "engine/geometry.h"

class MessageWindowLayer;

namespace dialogs {

// An analytics event whose "item_name" is the player's choice.
void LogChoice(const std::string& event, const std::string& item);

// The first visible tagged sprite of the dialog's window under the point, handed to MenuCallback.
bool TapTaggedSprite(MessageWindowLayer& dialog, engine::Vec2 point);

}  // namespace dialogs
