// "COMMANDOS": the first raid's introduction: the three phases and what punching the commandos pays.
#pragma once

#include "app/message_window_layer.h"

namespace engine {
class Sprite;
}

class CommandosIntroLayer : public MessageWindowLayer {
public:
    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    engine::Sprite* GetPointer() const { return pointer_; }

private:
    MyMenuItem* okButton_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    float pointerDirection_ = 1.0f;
};
