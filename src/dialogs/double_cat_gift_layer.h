// "DOUBLE GIFT?": now and then, right after a cat's gift, the same gift once more for a rewarded video.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"
#include "engine/big_number.h"

namespace engine {
class Sprite;
}

class DoubleCatGiftLayer : public MessageWindowLayer, public FarmDialog {
public:
    static constexpr int kZomboxChance = 30;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    std::string GetVideoAdWatchLogParam() override { return "double_cat_gift"; }

    // The gift to offer, written while the dialog is hidden: viruses for kind 0, else a count.
    void SetGift(int kind, int count, const engine::BigNumber& viruses);

    int GetGiftKind() const { return kind_; }
    int GetGiftCount() const { return count_; }
    bool IsVideoWatched() const { return videoWatched_; }
    MyMenuItem* GetVideoButton() const { return videoButton_; }
    engine::Label* GetAmountLabel() const { return amount_; }

private:
    std::string AmountText() const;

    int kind_ = 0;
    int count_ = 0;
    engine::BigNumber viruses_;
    bool videoWatched_ = false;
    MyMenuItem* videoButton_ = nullptr;
    engine::Sprite* videoIcon_ = nullptr;
    engine::Label* amount_ = nullptr;
};
