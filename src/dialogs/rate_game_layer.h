// "AWESOME!": asks a happy player for five stars in the store. Rating ends the offers for this build; closing
// keeps them open.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class RateGameLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kRateTag = 133;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void OnClose() override;
};
