// "FEED THE ZOMBIES": how hungry the zombies are, and three ways to feed them: slice hams, or feed them at once
// for gold or for a short video, which may also bring a zombox.
#pragma once

#include "features/dialog_layout.h"
#include "features/side_features_farm.h"

class FeedLayer : public features::VideoOfferLayer, public SideFeatureDialog {
public:
    static constexpr int kFeedTag = 116;
    static constexpr int kVideoTag = 117;
    static constexpr int kGoldTag = 118;

    FeedLayer() : VideoOfferLayer("instafeed") {}
    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void update(float dt) override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;

    void UpdateInstaFeedWithAdMenuItem();
    void UpdateInstaFeedWithGoldMenuItem();

private:
    int Price() const;
    void DrawZombox(int price);
    void PlaceIcon(MyMenuItem* button, engine::Sprite* icon, float gap);

    MyMenuItem* feedButton_ = nullptr;
    MyMenuItem* videoButton_ = nullptr;
    MyMenuItem* goldButton_ = nullptr;
    engine::Sprite* videoIcon_ = nullptr;
    engine::Sprite* goldIcon_ = nullptr;
};
