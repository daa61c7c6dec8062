#include "features/dialog_layout.h"

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/overlay_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombox.h"

namespace features {

namespace {

constexpr float kButtonBelowCentre = 402.0f;
constexpr float kDescriptionAboveButton = 780.0f;
constexpr float kDescriptionScale = 0.6f;

}  // namespace

engine::Vec2 MainButtonPosition() { return {Window().width / 2.0f, Window().height / 2.0f - kButtonBelowCentre * S()}; }

engine::Label* AddDescription(OverlayLayer& layer, const std::string& text, float buttonY) {
    return AddWrappedText(layer, text, {Window().width / 2.0f, buttonY + kDescriptionAboveButton * S()});
}

engine::Label* AddWrappedText(OverlayLayer& layer, const std::string& text, engine::Vec2 top) {
    return layer.AddForShow(ui::BodyText(text, top, kDescriptionScale), OverlayLayer::kZContent);
}

// The same zombox badge as every other dialog's: it slides in from the right edge by itself.
void ZomboxChance::Create(OverlayLayer& layer, int percent) {
    Release();
    auto badge = Zombox::create();
    badge->Setup(Zombox::kChanceBadge, percent);
    badge_ = layer.AddForShowOnDialog(std::move(badge), OverlayLayer::kZChanceBadge);
}

void ZomboxChance::Create(OverlayLayer& layer, const std::string& caption, float textScale) {
    Release();
    auto badge = Zombox::create();
    badge->Setup(Zombox::kChanceBadge, caption, textScale);
    badge_ = layer.AddForShowOnDialog(std::move(badge), OverlayLayer::kZChanceBadge);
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
