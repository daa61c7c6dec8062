#include "dialogs/zombox_chance_badge.h"

#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/overlay_layer.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr int kZBadge = 89;
constexpr float kSlideSeconds = 2.0f;
constexpr float kSlidePeriod = 0.3f;
constexpr float kRestFromRight = 210.0f;
constexpr float kBelowMiddle = 100.0f;

engine::Label* AddText(engine::Node& badge, const std::string& text, engine::Vec2 position, float scale,
                       engine::Color3B colour, int z) {
    auto label = engine::Label::CreateWithBMFont(text, "font.fnt");
    label->SetPosition(position);
    label->SetScale(scale);
    label->SetColor(colour);
    return badge.Add(std::move(label), z);
}

}  // namespace

engine::Node* AddZomboxChanceBadge(OverlayLayer& dialog, int percent) {
    const float s = GameApp::sharedGameManager()->GetScaleUnitFactor();
    auto badge = engine::Node::Make();
    auto background = engine::Sprite::Create("ui_chance_background.png");
    background->SetPosition({0.0f, -20.0f * s});
    badge->Add(std::move(background), 90);
    auto box = engine::Sprite::Create("hud_zombox.png");
    const float boxHeight = box->GetContentSize().height;
    badge->Add(std::move(box), 91);
    badge->Add(engine::Sprite::Create("hud_zombox_eyes.png"), 92);
    AddText(*badge, std::to_string(percent) + "% chance", {0.0f, -110.0f * s}, 0.5f, engine::Color3B::Black(), 93);
    auto square = engine::Sprite::Create("hud_icon_square.png");
    square->SetPosition({60.0f * s, -60.0f * s});
    square->SetScale(0.6f);
    const engine::Vec2 squareAt = square->GetPosition();
    badge->Add(std::move(square), 97);
    AddText(*badge, "+1", squareAt, 0.5f, engine::Color3B::White(), 98);

    // In from beyond the right edge, a little below the middle of the screen.
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const float y = screen.height / 2.0f - kBelowMiddle * s;
    badge->SetPosition({screen.width + boxHeight / 2.0f, y});
    badge->Run(
        engine::EaseElasticOut(engine::MoveTo(kSlideSeconds, {screen.width - kRestFromRight * s, y}), kSlidePeriod));
    return dialog.AddForShow(std::move(badge), kZBadge);
}
