// The floating "+amount" with an icon that confirms every pick-up: it rises for a moment, then fades where it is.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "toolkit/game_object.h"

namespace engine {
class Label;
}

class ItemCollect : public GameObject {
public:
    static constexpr float kFadeStart = 1.5f;
    static constexpr float kEnd = 2.0f;
    // An icon whose picture is missing still takes this much room beside the text.
    static constexpr float kMissingIconWidth = 88.0f;

    static std::shared_ptr<ItemCollect> create();
    bool init() override;
    void Cleanup() override;
    bool Tick(float dt) override;
    using GameObject::Setup;
    // `speedFactor` runs its clock faster, `durationFactor` makes it last longer; it rises along `direction`.
    void Setup(engine::Vec2 at, const std::string& text, const std::string& icon, engine::Color3B colour, float scale,
               float speedFactor, float durationFactor, engine::Vec2 direction);

    engine::Label* GetLabel() const { return label_; }
    engine::Sprite* GetIcon() const { return icon_; }

private:
    engine::Label* label_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    float time_ = 0.0f;
    engine::Vec2 direction_;
    float speed_ = 0.0f;
    float speedFactor_ = 1.0f;
    float durationFactor_ = 1.0f;
};
