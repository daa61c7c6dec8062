// "VIVE LA ZOMBIES?": a plot whose zombies the commandos killed gets them back for 2 gold, or starts over with a
// new zombie for its start-over price in viruses. The grave, a pointer and the zombie that would come back show
// what the revival gives.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class Zombie;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ReviveLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kReviveGold = 2;
    static constexpr int kTagRevive = 127;
    static constexpr int kTagStartOver = 128;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    // The main screen names the grave's plot and its killed zombies before it shows the dialog.
    void SetPlot(int plot, int killedCount);
    int GetPlot() const { return plot_; }

    MyMenuItem* GetReviveButton() const { return reviveButton_; }
    MyMenuItem* GetStartOverButton() const { return startOverButton_; }
    engine::Sprite* GetStartOverIcon() const { return startOverIcon_; }
    engine::Sprite* GetPointer() const { return pointer_; }
    engine::Label* GetCountLabel() const { return countLabel_; }
    Zombie* GetZombie() const { return zombie_; }

private:
    // A button's label and its icon stand centred together as one row.
    engine::Sprite* LayPriceOnButton(MyMenuItem* button, const std::string& text, const std::string& icon);
    void FollowPress(engine::Sprite* icon, const MyMenuItem* button) const;

    int plot_ = 0;
    int killedCount_ = 0;
    float pointerDirection_ = 1.0f;
    MyMenuItem* reviveButton_ = nullptr;
    MyMenuItem* startOverButton_ = nullptr;
    engine::Sprite* reviveIcon_ = nullptr;
    engine::Sprite* startOverIcon_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    engine::Label* countLabel_ = nullptr;
    Zombie* zombie_ = nullptr;
};
