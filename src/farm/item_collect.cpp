/*
 * Builds a short-lived text with an optional icon, moves it along a direction and then fades it
 * out. Setup creates the parts, centres them on the given point and stores the speed and time
 * factors. Tick advances the clock and answers false when the show is over; it leaves the parts in
 * place for Cleanup to remove. Setup must come before Tick, which uses the label without a null
 * check.
 */
#include "farm/item_collect.h"

#include <algorithm>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr float kRiseSpeed = 120.0f;
constexpr float kLabelScale = 0.9f;
constexpr const char* kFont = "font_outlined.fnt";

}  // namespace

std::shared_ptr<ItemCollect> ItemCollect::create() { return Make<ItemCollect>(); }

bool ItemCollect::init() {
    if (!GameObject::init()) return false;
    label_ = nullptr;
    icon_ = nullptr;
    return true;
}

void ItemCollect::Setup(engine::Vec2 at, const std::string& text, const std::string& icon, engine::Color3B colour,
                        float scale, float speedFactor, float durationFactor, engine::Vec2 direction) {
    GameObject::Setup(nullptr, 0);
    const float s = S();
    time_ = 0.0f;
    direction_ = direction;
    speed_ = kRiseSpeed * s;
    speedFactor_ = speedFactor;
    durationFactor_ = durationFactor;

    auto label = engine::Label::CreateWithBMFont(text, kFont);
    label->SetScale(kLabelScale * scale);
    label->SetAnchorPoint({0.0f, 0.5f});
    label->SetColor(colour);
    label_ = Add(std::move(label));
    if (!icon.empty()) {
        auto sprite = Manager().SpriteCreate(icon);
        sprite->SetScale(scale);
        sprite->SetAnchorPoint({1.0f, 0.5f});
        icon_ = Add(std::move(sprite));
        const float iconWidth =
            icon_->GetContentSize().width > 0.0f ? icon_->GetContentSize().width : kMissingIconWidth;
        // Content sizes are unscaled, so both widths are multiplied by their node's scale first.
        // The label is anchored at its left edge and the icon at its right, to match the row's two
        // ends.
        const ui::RowEdges row = ui::CentredRow(0.0f, label_->GetContentSize().width * label_->GetScale(),
                                                iconWidth * icon_->GetScale(), ui::kIconGap * s * scale);
        label_->SetPositionX(row.left);
        icon_->SetPositionX(row.right);
    } else {
        label_->SetAnchorPoint({0.5f, 0.5f});
    }
    GameObject::SetPosition(at, false);
    engine::Node::SetPosition(at);
}

bool ItemCollect::Tick(float dt) {
    GameObject::Tick(dt);
    // With a duration factor of 2 the fade begins at clock 3 and ends at 4; a speed factor of 2
    // gets there in half the real time.
    time_ += speedFactor_ * dt;
    if (time_ >= kEnd * durationFactor_) return false;
    const float fadeStart = kFadeStart * durationFactor_;
    if (time_ >= fadeStart) {
        // The label stands still while it fades.
        const float fade = durationFactor_ * (kEnd - kFadeStart);
        // At duration factor 1 and clock 1.75, half of the 0.5 fade is left, so the opacity is
        // 127.
        const auto opacity =
            static_cast<std::uint8_t>(255.0f * std::clamp((fade - (time_ - fadeStart)) / fade, 0.0f, 1.0f));
        label_->SetOpacity(opacity);
        if (icon_) icon_->SetOpacity(opacity);
        return true;
    }
    const engine::Vec2 position = engine::Node::GetPosition() + direction_ * (speed_ * speedFactor_ * dt);
    GameObject::SetPosition(position, false);
    engine::Node::SetPosition(position);
    return true;
}

void ItemCollect::Cleanup() {
    if (label_) {
        label_->RemoveFromParent();
        label_ = nullptr;
    }
    if (icon_) {
        icon_->RemoveFromParent();
        icon_ = nullptr;
    }
    GameObject::Cleanup();
}
