// The mouse and the keyboard of the window, handed to the game's mouse and keyboard listeners. The left button
// is also a touch; the host hands it on as one itself.
#pragma once

#include "engine/input.h"

union SDL_Event;

namespace engine {
class Window;
}

namespace desktop {

// The game's key for an SDL key; None for a key the game has no name for.
engine::KeyCode GameKey(int sdlKey, bool shifted);
// Hands the event to the listeners when it is the mouse's or a key's.
void RouteInputEvent(const SDL_Event& event, const engine::Window& window);

}  // namespace desktop
