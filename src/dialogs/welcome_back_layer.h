// Back on the farm: how long the player was away and what the zombies made meanwhile, with a video that
// doubles it at most once every two hours.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"
#include "engine/big_number.h"

class WelcomeBackLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kTagDouble = 9;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;

    // Written while the dialog is hidden, right before it is shown.
    void SetDeltaTimeAndViruses(double seconds, const engine::BigNumber& viruses);

    engine::Label* GetAmountLabel() const { return amount_; }
    engine::Label* GetTimeLabel() const { return time_; }

private:
    // The icon left of the amount, the two centred as one row.
    void PlaceAmountRow();

    double timeAway_ = 0.0;
    engine::BigNumber viruses_;
    engine::Label* time_ = nullptr;
    engine::Label* amount_ = nullptr;
    engine::Label* plus_ = nullptr;
    engine::Sprite* virusIcon_ = nullptr;
    MyMenuItem* double_ = nullptr;
};
