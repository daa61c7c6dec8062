#include "menu/main_menu_layer.h"

std::shared_ptr<MainMenuLayer> MainMenuLayer::create() { return Make<MainMenuLayer>(); }
