// "POPCORN": a short video serves the zombies popcorn, four times the viruses for four hours, up to 32.
#pragma once

#include "app/message_window_layer.h"
#include "features/dialog_layout.h"

class PopcornLayer : public MessageWindowLayer {
public:
    static constexpr int kZomboxChancePercent = 25;

    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void update(float dt) override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    std::string GetVideoAdWatchLogParam() override { return "popcorn"; }

private:
    std::string OfferText() const;
    void LogFirstPopcorn(bool watched) const;

    MyMenuItem* videoButton_ = nullptr;
    features::ZomboxChance zomboxChance_;
};
