// "ZOMBIE HEADS!": each head owned raises the production of every plot. The dialog gives the bonus per head and
// the bonus of all heads, over a little picture of how heads are won.
#pragma once

#include "app/message_window_layer.h"
#include "dialogs/dialogs_farm.h"

class ZombieHeadsLayer : public MessageWindowLayer, public FarmDialog {
public:
    bool init() override;
    void update(float dt) override;
    void OnShow() override;

    engine::Label* GetPerHeadLabel() const { return perHead_; }
    engine::Label* GetTotalLabel() const { return total_; }
    engine::Sprite* GetPointer() const { return pointer_; }

private:
    engine::Label* AddValue(engine::Vec2 position);

    // The pointer swings between the zombie and the heads: 1 to the right, -1 back.
    float pointerDirection_ = 1.0f;
    engine::Label* perHead_ = nullptr;
    engine::Label* total_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
};
