/*
 * Places the side dialogs' main button, hangs their description a fixed distance above it, both
 * scaled by S(), and gives the video dialogs a common OnHide.
 */
#include "features/dialog_layout.h"

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/overlay_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"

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

// The deriving dialogs call ScheduleUpdate in their own OnShow. This is the matching stop, so an
// override of OnHide has to call it.
void VideoOfferLayer::OnHide() {
    UnscheduleUpdate();
    MessageWindowLayer::OnHide();
}

}  // namespace features
