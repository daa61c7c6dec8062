// What the game is made of above app/: the table of screens, which makes the farm and every dialog under its menu
// id, and the online services. The program that wires the game together (the desktop's start-up, the harness)
// hands them to the application, which hands the screens on to its manager; so the manager builds every screen
// without naming one, and the screens reach the manager without the manager reaching back.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/menu_table.h"

class MenuLayer;
class OnlineHooks;

struct MenuLayerEntry {
    EMenuId id;
    std::shared_ptr<MenuLayer> layer;
};

// Every screen, the farm first, in its order of creation (the order in which the scene's events reach them). A
// screen whose creation fails is left out.
using ScreenMaker = std::function<std::vector<MenuLayerEntry>()>;

struct GameParts {
    ScreenMaker makeScreens;
    // The online services, made once with the first manager of a run; they outlive each manager.
    std::function<std::unique_ptr<OnlineHooks>()> makeOnline;
};

// Moldacre's own parts: the one table of every screen (menu_table.cpp) and the game's online services.
GameParts MoldacreParts();
