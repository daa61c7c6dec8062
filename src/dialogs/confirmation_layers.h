// Three small windows that stand between the player and a step: "BE SMART!" before a head upgrade that costs
// more than half the heads, "NOT ENOUGH GOLD" with a way to earn some, and the notice that the commandos will
// attack soon.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

// Asks before a costly head upgrade is bought; either way the main menu comes back on the same page.
class ConfirmHeadUpgradeLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
};

// Gold is short: "Get more" leads to the zombie cinema, where videos pay gold; closing goes back to where the
// player came from.
class NotEnoughGoldLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
};

// The HUD's next-attack button: the scouts report a raid to come. Only the close button.
class NextCommandoAttackLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void OnShow() override;
};
