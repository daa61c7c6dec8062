// The statistics: eight figures of the player's game in two columns, the play time counting up live, and the
// brag button that shares them and pays epic coins once a day.
#pragma once

#include <array>

#include "app/clock_text.h"
#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class StatsLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kRows = 8;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void CreateMenuItems(MenuItems& items) override;

    void UpdatePlayTimeLabel();
    // None while the dialog is hidden.
    engine::Label* GetValueLabel(int row) const { return values_[row]; }

private:
    std::array<engine::Label*, kRows> values_{};
    ClockText playTimeClock_;
};
