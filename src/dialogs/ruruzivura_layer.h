// "RURUZIVURA", the zombie cinema's counter: a trailer for 2 gold while tickets last and a video is ready.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

namespace engine {
class Sprite;
}

class RuruzivuraLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kZomboxChance = 20;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    std::string GetVideoAdWatchLogParam() override { return "ruruzivura"; }

    // The offer face while the cinema is open and a video is ready, else the closed face.
    bool ShowsOffer() const;
    MyMenuItem* GetPlayButton() const { return playButton_; }

private:
    bool CanOffer() const;
    void ShowFace(bool offer);

    MyMenuItem* playButton_ = nullptr;
    engine::Label* offerText_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Sprite* goldIcon_ = nullptr;
    engine::Label* closedText_ = nullptr;
    engine::Label* comeBackText_ = nullptr;
};
