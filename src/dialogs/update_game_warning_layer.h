// "UPDATE AVAILABLE": a newer version of the game is needed; the button opens the game's store page.
#pragma once

#include "app/message_window_layer.h"

class UpdateGameWarningLayer : public MessageWindowLayer {
public:
    static constexpr int kStoreTag = 146;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
};
