#include "app/message_window_layer.h"

#include <algorithm>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr float kTitleScale = 0.8f;
constexpr float kMessageAbove = 120.0f;
constexpr std::uint8_t kPleaseWaitBackdrop = 127;
// The hourglass above "...PLEASE WAIT..." turns over and rests, so the wait reads as work going on.
constexpr float kHourglassAbove = 130.0f;
constexpr float kHourglassScale = 0.8f;
constexpr float kHourglassTurn = 0.6f;
constexpr float kHourglassRest = 0.6f;

}  // namespace

bool MessageWindowLayer::init() {
    // The window exists before the base builds the dialog's buttons into it.
    auto window = engine::Node::Make<engine::Node>();
    window_ = window.get();
    AddChild(std::move(window), kZWindow);
    if (!OverlayLayer::init()) return false;
    GetBackdrop()->SetVisible(false);
    auto sprite = engine::Sprite::Create("ui_message_window.png");
    sprite->SetPosition(Window().width / 2.0f, Window().height / 2.0f);
    windowSprite_ = window_->Add(std::move(sprite), kZWindow);
    ui::HidesWhatLiesUnder(*windowSprite_);
    auto title = engine::Label::CreateWithBMFont("TITLE", "font.fnt");
    title->SetPosition(windowSprite_->GetPosition() + engine::Vec2{0.0f, kTitleAbove * S()});
    title->SetScale(kTitleScale);
    title_ = window_->Add(std::move(title), kZContent);
    return true;
}

void MessageWindowLayer::OnShow() {
    OverlayLayer::OnShow();
    videoRequested_ = false;
    videoSkipped_ = false;
    window_->StopAllActions();
    // It starts a whole window above the middle of the screen, so that even after its first step of the slide
    // no edge of it hangs into the top of a wide screen.
    const float start = Window().height / 2.0f + windowSprite_->GetContentSize().height * windowSprite_->GetScale();
    window_->SetPosition(0.0f, std::max(start, Window().height));
    window_->Run(engine::MoveTo(kSlideSeconds, {0.0f, 0.0f}));
}

void MessageWindowLayer::SetTitle(const std::string& text) { title_->SetString(text); }

engine::Vec2 MessageWindowLayer::GetWindowCenter() const { return windowSprite_->GetPosition(); }

bool MessageBoxLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    auto message = engine::Label::CreateWithBMFont("MESSAGE TEXT", "font.fnt", 0.0f, engine::TextAlign::Center);
    message->SetPosition(GetWindowCenter() + engine::Vec2{0.0f, kMessageAbove * S()});
    message_ = GetWindow()->Add(std::move(message), kZContent);
    SetMessageText("MESSAGE TEXT", 0.8f);
    return true;
}

void MessageBoxLayer::SetMessageText(const std::string& text, float scale) {
    message_->SetString(text);
    message_->SetScale(scale);
    // The wrap width is in the label's own units: on screen the text never grows wider than 800.
    message_->SetMaxLineWidth(kWrapWidth * S() / scale);
}

bool PleaseWaitLayer::init() {
    if (!OverlayLayer::init()) return false;
    SetBackdropOpacity(kPleaseWaitBackdrop);
    auto label = engine::Label::CreateWithBMFont("...PLEASE WAIT...", "font_outlined.fnt");
    label->SetPosition(Window().width / 2.0f, Window().height / 2.0f);
    Add(std::move(label), kZWindow);
    auto hourglass = engine::Sprite::Create("icon_hourglass.png");
    hourglass->SetScale(kHourglassScale);
    hourglass->SetPosition(Window().width / 2.0f, Window().height / 2.0f + kHourglassAbove * S());
    hourglass->Run(engine::RepeatForever(engine::Sequence(
        engine::EaseSineInOut(engine::RotateBy(kHourglassTurn, 180.0f)), engine::DelayTime(kHourglassRest))));
    Add(std::move(hourglass), kZWindow);
    return true;
}

void PleaseWaitLayer::OnShow() {
    OverlayLayer::OnShow();
    // Hidden children take no taps: the player cannot close it.
    GetCloseSprite()->SetVisible(false);
}
