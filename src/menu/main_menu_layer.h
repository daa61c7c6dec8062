// The main menu window with its pages of upgrades, shop items, achievements and settings.
#pragma once

#include "app/overlay_layer.h"

class MainMenuLayer : public OverlayLayer {
public:
    static std::shared_ptr<MainMenuLayer> create();
    int GetSelectedTab() const { return selectedTab_; }

private:
    int selectedTab_ = 0;  // TODO: the pages.
};
