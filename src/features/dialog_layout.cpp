#include "features/dialog_layout.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/overlay_layer.h"
#include "dialogs/dialog_content.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace features {

namespace {

constexpr float kButtonBelowCentre = 402.0f;
constexpr float kDescriptionAboveButton = 780.0f;
constexpr float kDescriptionScale = 0.6f;
// The badge stands beside the window, right of its lower half.
constexpr engine::Vec2 kChanceBadgeOffset{620.0f, -250.0f};
constexpr engine::Vec2 kChanceTextOffset{0.0f, -78.0f};
constexpr float kChanceTextScale = 0.5f;
constexpr float kChanceZomboxScale = 1.2f;

}  // namespace

float S() { return GameApp::sharedGameManager()->GetScaleUnitFactor(); }

engine::Size Window() { return engine::Director::Get().GetDesignSize(); }

engine::Vec2 MainButtonPosition() { return {Window().width / 2.0f, Window().height / 2.0f - kButtonBelowCentre * S()}; }

engine::Label* AddShownLabel(OverlayLayer& layer, const std::string& text, const std::string& font,
                             engine::Vec2 position, float scale, int z) {
    return layer.AddForShow(dialogs::Text(text, position, scale, font), z);
}

engine::Node* AddShownPicture(OverlayLayer& layer, const std::string& name, engine::Vec2 position, int z) {
    return layer.AddForShow(dialogs::Picture(name, position), z);
}

engine::Label* AddDescription(OverlayLayer& layer, const std::string& text, float buttonY) {
    return AddWrappedText(layer, text, {Window().width / 2.0f, buttonY + kDescriptionAboveButton * S()});
}

engine::Label* AddWrappedText(OverlayLayer& layer, const std::string& text, engine::Vec2 top) {
    return layer.AddForShow(dialogs::BodyText(text, top, kDescriptionScale), OverlayLayer::kZContent);
}

void ZomboxChance::Create(OverlayLayer& layer, int percent) {
    Create(layer, std::to_string(percent) + "% chance", kChanceTextScale);
}

void ZomboxChance::Create(OverlayLayer& layer, const std::string& caption, float textScale) {
    Release();
    auto badge = engine::Sprite::Create("ui_chance_background.png");
    const engine::Vec2 centre{Window().width / 2.0f, Window().height / 2.0f};
    badge->SetPosition(centre + kChanceBadgeOffset * S());
    const engine::Size size = badge->GetContentSize();
    auto zombox = engine::Sprite::Create("icon_zombox.png");
    zombox->SetPosition(size.width / 2.0f, size.height / 2.0f + 16.0f * S());
    zombox->SetScale(kChanceZomboxScale);
    badge->AddChild(std::move(zombox), 1);
    auto text = engine::Label::CreateWithBMFont(caption, "font_outlined.fnt");
    text->SetPosition(engine::Vec2{size.width / 2.0f, size.height / 2.0f} + kChanceTextOffset * S());
    text->SetScale(textScale);
    badge->AddChild(std::move(text), 2);
    badge_ = layer.AddForShow(std::move(badge), OverlayLayer::kZChanceBadge);
}

void ZomboxChance::Release() {
    if (badge_) badge_->RemoveFromParent();
    badge_ = nullptr;
}

void VideoOfferLayer::OnHide() {
    UnscheduleUpdate();
    zomboxChance_.Release();
    MessageWindowLayer::OnHide();
}

}  // namespace features
