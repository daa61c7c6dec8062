// The first-run welcome: one button starts the game, and closing the dialog begins the tutorial. On the
// Amazon build a player with a game in the cloud may take the cloud sync instead.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class WelcomeToMoldacreLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kTagCloudSync = 6;

    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    engine::Sprite* GetCloudSyncButton() const { return cloudSync_; }

private:
    static bool OffersCloudSync();

    engine::Sprite* cloudSync_ = nullptr;
};
