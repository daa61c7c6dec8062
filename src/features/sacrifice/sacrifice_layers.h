// The sacrifice's three dialogs: the offer ("SACRIFICE"), the refusal while killed zombies wait to be revived
// ("SACRIFICE? NO NO!"), and the heads won.
#pragma once

#include "app/clock_text.h"
#include "app/message_window_layer.h"
#include "engine/big_number.h"
#include "features/dialog_layout.h"
#include "features/side_features_farm.h"

// The heads a sacrifice gives now, and either "Do it Now!" or the time left with a video shortcut.
class SacrificeLayer : public features::VideoOfferLayer, public SideFeatureDialog {
public:
    static constexpr int kSacrificeTag = 5;
    static constexpr int kVideoTag = 10;
    static constexpr int kZomboxChancePercent = 30;
    // The video waits for more than five unlocked plots.
    static constexpr int kVideoFromPlots = 6;

    SacrificeLayer() : VideoOfferLayer("sacrifice") {}
    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void update(float dt) override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    // Closes the dialog and starts the sacrifice.
    void OnSacrifice();

    bool IsAllowedView() const { return allowed_; }

private:
    void ShowWaitingView(bool waiting);
    void SwitchToAllowed();
    void UpdateWaiting();
    void SwayPointer(float dt);

    MyMenuItem* sacrificeButton_ = nullptr;
    MyMenuItem* videoButton_ = nullptr;
    engine::Node* pointer_ = nullptr;
    engine::Node* plate_ = nullptr;
    engine::Node* caption_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    ClockText waitClock_;
    engine::BigNumber yield_;
    bool allowed_ = false;
    float pointerDirection_ = 1.0f;
};

// Shown in place of the offer while a plot's zombies lie killed by the commandos: zombie + dead plot = stop.
class SacrificeNotAllowedLayer : public MessageWindowLayer, public SideFeatureDialog {
public:
    bool init() override;
    void OnShow() override;
};

// "SACRIFICE #n RESULTS": the heads the sacrifice just paid.
class SacrificeResultsLayer : public MessageWindowLayer, public SideFeatureDialog {
public:
    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

private:
    MyMenuItem* awesomeButton_ = nullptr;
};
