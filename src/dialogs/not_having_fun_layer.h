// "OH NO! WHY?": asks an unhappy player to write what is wrong. Writing ends the offers for this build; closing
// keeps them open.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class NotHavingFunLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kTellUsTag = 134;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void OnClose() override;
};
