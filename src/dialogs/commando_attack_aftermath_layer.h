// "COMMANDO ATTACK AFTERMATH": what the punches of the last raid paid, viruses, cells and war points.
#pragma once

#include <array>

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class CommandoAttackAftermathLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;

    // The three amounts as shown, viruses first.
    const std::array<engine::Label*, 3>& GetAmounts() const { return amounts_; }

private:
    std::array<engine::Label*, 3> amounts_{};
};
