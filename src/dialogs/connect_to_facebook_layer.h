// "PLAY WITH FRIENDS!": asks the player to log in with the social network and pays 10 gold for the first
// log-in that succeeds. The game makes none of it; a caller registers it with the menu scene and shows it.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class ConnectToFacebookLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kConnectTag = 122;
    static constexpr int kConnectReward = 10;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    // The completion of the log-in that "Connect" began.
    void FBOnLogIn(bool ok);
    // A publishing permission's answer closes the dialog, whatever it is.
    void FBOnRequestPublishPermission(bool ok);

    MyMenuItem* GetConnectButton() const { return connectButton_; }
    engine::Label* GetRewardLabel() const { return rewardLabel_; }

private:
    void AddRewardOffer();

    MyMenuItem* connectButton_ = nullptr;
    // On the button, following its press; made for each showing.
    engine::Sprite* socialIcon_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
};
