// "RESET EVERYTHING?": says what a new start takes and what it leaves, and starts the game over on "Yes".
// Only its two answers leave it.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class ResetLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
};
