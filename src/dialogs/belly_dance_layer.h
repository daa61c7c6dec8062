// "BELLY DANCE": offers the dancer's 30-second dance, x4 viruses and x2 stars, for a rewarded video.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class BellyDanceLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kZomboxChance = 25;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    std::string GetVideoAdWatchLogParam() override { return "bellydance"; }

    MyMenuItem* GetStartButton() const { return startButton_; }

private:
    void LogFirstDance(const char* answer);

    MyMenuItem* startButton_ = nullptr;
};
