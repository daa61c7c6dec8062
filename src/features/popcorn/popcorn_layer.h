// "POPCORN": a short video serves the zombies popcorn, four times the viruses for four hours, up to 32.
#pragma once

#include "features/dialog_layout.h"
#include "features/side_features_farm.h"

class PopcornLayer : public features::VideoOfferLayer, public SideFeatureDialog {
public:
    static constexpr int kZomboxChancePercent = 25;

    PopcornLayer() : VideoOfferLayer("popcorn") {}
    bool init() override;
    void OnShow() override;
    void update(float dt) override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;

private:
    std::string OfferText() const;
    void LogFirstPopcorn(bool watched) const;

    MyMenuItem* videoButton_ = nullptr;
};
