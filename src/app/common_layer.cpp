/*
 * Keeps the frame time, crosshair and input listeners that screen layers share. Input handlers
 * only store a position in crosshairPosition_; the sprite itself moves in the next update, through
 * StepCrosshair. The layer holds its mouse and keyboard listeners so that it can take them out of
 * the dispatcher again. OnHide drops the listeners and stops the updates, and OnShow restores
 * neither, so whoever shows the layer again must register and schedule anew.
 */
#include "app/common_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/localization_manager.h"
#include "app/online_hooks.h"
#include "app/touch_listening.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

// The suffix of a localised picture, by language.
const char* LanguageSuffix(int language) {
    switch (language) {
        case LANGUAGE_GERMAN:
            return "_de";
        case LANGUAGE_FRENCH:
            return "_fr";
        case LANGUAGE_ITALIAN:
            return "_it";
        case LANGUAGE_SPANISH:
            return "_es";
        case LANGUAGE_CHINESE:
            return "_cn";
        case LANGUAGE_JAPANESE:
            return "_jp";
        case LANGUAGE_KOREAN:
            return "_kr";
        case LANGUAGE_RUSSIAN:
            return "_ru";
        case LANGUAGE_HUNGARIAN:
            return "_hu";
        // Languages without a suffix get an empty one, which GetLocalizedSpriteName takes as the
        // plain picture.
        default:
            return "";
    }
}

int CurrentLanguage() { return LocalizationManager::Get()->GetCurrentLanguage(); }

}  // namespace

bool CommonLayer::init() {
    if (!Node::init()) return false;
    frameDelta_ = runningTime_ = 0.0f;
    qhgAdShown_ = qhgAdClosed_ = false;
    return true;
}

void CommonLayer::update(float dt) {
    // A frame of 0.2 s counts as 0.05 s, so the running time falls 0.15 s behind the clock there.
    frameDelta_ = std::min(dt, kMaxFrameDelta);
    runningTime_ += frameDelta_;
    // Comes last because the blink uses the frameDelta_ set above.
    StepCrosshair();
}

void CommonLayer::OnShow() {
    SetVisible(true);
    qhgAdShown_ = qhgAdClosed_ = false;
    trackedTouch_.reset();
}

void CommonLayer::OnHide() {
    SetVisible(false);
    unregisterAllEventListeners();
    UnscheduleUpdate();
}

// --- The crosshair ----------------------------------------------------------------------------------------------

bool CommonLayer::AdoptCrosshair(std::shared_ptr<engine::Sprite> sprite, engine::Node* parent, int z) {
    if (!sprite || !parent) return false;
    // Kept before the move below, which leaves `sprite` empty.
    crosshair_ = sprite;
    parent->AddChild(std::move(sprite), z);
    return true;
}

bool CommonLayer::CreateCrosshairSprite(const std::string& file, engine::Node* parent, int z) {
    return engine::SpriteFrameCache::Get().Exists(file) && AdoptCrosshair(engine::Sprite::Create(file), parent, z);
}

bool CommonLayer::CreateCrosshairSpriteWithFrameName(const std::string& frame, engine::Node* parent, int z) {
    engine::SpriteFramePtr found = engine::SpriteFrameCache::Get().Find(frame);
    return found && AdoptCrosshair(engine::Sprite::CreateWithFrame(std::move(found)), parent, z);
}

// Leaves the sprite's present opacity and the blink direction alone; the next StepCrosshair brings
// an opacity outside the new limits back to the nearer one.
void CommonLayer::SetCrosshairBlink(bool on, float speed, float minimum, float maximum) {
    crosshairBlinks_ = on;
    blinkSpeed_ = speed;
    blinkMinimum_ = minimum;
    blinkMaximum_ = maximum;
}

void CommonLayer::StepCrosshair() {
    // The lock keeps the sprite alive during the step; once its parent has let it go there is
    // nothing to do.
    const std::shared_ptr<engine::Sprite> crosshair = crosshair_.lock();
    if (!crosshair) return;
    // Truncation goes towards zero, so 103.7 is drawn at 103; crosshairPosition_ itself keeps the
    // fraction.
    crosshair->SetPosition(std::trunc(crosshairPosition_.x), std::trunc(crosshairPosition_.y));
    if (!crosshairBlinks_) return;
    // The sprite's own opacity is the blink's only memory. From 255, falling at speed 1 with a
    // 0.05 s frame, it becomes 1.0 - 0.05 = 0.95, stored as 242; the next frame starts from 242 /
    // 255.
    float opacity = crosshair->GetOpacity() / 255.0f + blinkDirection_ * blinkSpeed_ * frameDelta_;
    // Each limit sets the direction outright instead of flipping it, so two frames in a row at one
    // limit still turn the same way.
    if (opacity >= blinkMaximum_) {
        blinkDirection_ = -1.0f;
        opacity = blinkMaximum_;
    } else if (opacity <= blinkMinimum_) {
        blinkDirection_ = 1.0f;
        opacity = blinkMinimum_;
    }
    crosshair->SetOpacity(static_cast<std::uint8_t>(opacity * 255.0f));
}

void CommonLayer::onTouchMoved(const engine::Touch& touch) {
    // An empty trackedTouch_ equals no id, so without a tracked touch no finger moves the
    // crosshair.
    if (!crosshair_.expired() && trackedTouch_ == touch.id) crosshairPosition_ = touch.GetLocation();
}

void CommonLayer::onMouseMove(const engine::MouseEvent& event) {
    // Over a letterbox bar the pointer is outside the game.
    if (event.inView) crosshairPosition_ = event.location;
}

void CommonLayer::OnCloseQHGAd() {
    qhgAdShown_ = false;
    qhgAdClosed_ = true;
}

void CommonLayer::ShowQHGAd(int zOrder) {
    // Set before the call, so that a close reported during it is not overwritten afterwards.
    qhgAdShown_ = true;
    Manager().ShowQHGAd(zOrder);
}

void CommonLayer::registerTouchEventListener() { ListenToTouches(*this, touchListener_); }

void CommonLayer::registerMouseEventListener() {
    // Overwriting a held pointer would leave the old listener in the dispatcher with no handle
    // here to remove it by.
    unregisterMouseEventListener();
    mouseListener_ = engine::MouseListener::Create();
    // The handlers are virtual, so a derived layer's override is what gets called. They hold a
    // bare `this`, so the listener must not fire after the layer is gone.
    mouseListener_->onMouseMove = [this](const engine::MouseEvent& e) { onMouseMove(e); };
    mouseListener_->onMouseUp = [this](const engine::MouseEvent& e) { onMouseUp(e); };
    mouseListener_->onMouseDown = [this](const engine::MouseEvent& e) { onMouseDown(e); };
    mouseListener_->onMouseScroll = [this](const engine::MouseEvent& e) { onMouseScroll(e); };
    engine::Director::Get().GetInputDispatcher().AddListener(mouseListener_, this);
}

void CommonLayer::registerKeyboardEventListener() {
    unregisterKeyboardEventListener();
    keyboardListener_ = engine::KeyboardListener::Create();
    keyboardListener_->onKeyPressed = [this](engine::KeyCode key) { onKeyPressed(key); };
    keyboardListener_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    engine::Director::Get().GetInputDispatcher().AddListener(keyboardListener_, this);
}

void CommonLayer::unregisterTouchEventListener() { StopListeningToTouches(touchListener_); }

void CommonLayer::unregisterMouseEventListener() {
    if (!mouseListener_) return;
    // Must come before the reset, which would leave no pointer to hand over.
    engine::Director::Get().GetInputDispatcher().RemoveListener(mouseListener_.get());
    mouseListener_.reset();
}

void CommonLayer::unregisterKeyboardEventListener() {
    if (!keyboardListener_) return;
    engine::Director::Get().GetInputDispatcher().RemoveListener(keyboardListener_.get());
    keyboardListener_.reset();
}

void CommonLayer::unregisterAllEventListeners() {
    unregisterTouchEventListener();
    unregisterMouseEventListener();
    unregisterKeyboardEventListener();
}

std::string CommonLayer::GetFontNameForCurrentLanguage() const { return GetFontNameForLanguage(CurrentLanguage()); }
std::string CommonLayer::GetFontNameForLanguage(int language) const {
    return GameManagerBase::GetFontNameForLanguage(language);
}
std::string CommonLayer::GetFontNameForCurrentLanguageNoOutline() const {
    return GetFontNameForLanguageNoOutline(CurrentLanguage());
}
std::string CommonLayer::GetFontNameForLanguageNoOutline(int language) const {
    return GameManagerBase::GetFontNameForLanguageNoOutline(language);
}

std::string CommonLayer::GetLocalizedString(const std::string& key, const std::string& text) const {
    return LocalizationManager::Get()->LocalizedString(key, text);
}

std::string CommonLayer::GetLocalizedString(const std::string& key, const std::string& text, int language) const {
    // The manager takes the language before the text, the reverse of this method's order.
    return LocalizationManager::Get()->LocalizedString(key, language, text);
}

std::string CommonLayer::GetLocalizedSpriteName(const std::string& base, const std::string& extension,
                                                bool checkFrame) const {
    const std::string suffix = LanguageSuffix(CurrentLanguage());
    if (suffix.empty()) return base + extension;
    std::string localized = base + suffix + extension;
    // "title" and ".png" in German give "title_de.png", or "title.png" when that frame is missing.
    // Without checkFrame the name is returned untested, so the caller must know that the picture
    // exists.
    if (checkFrame && !engine::SpriteFrameCache::Get().Exists(localized)) return base + extension;
    return localized;
}

// The sprite must not be null; the same holds for the other three size helpers.
float CommonLayer::GetSpriteHalfWidth(const engine::Node* sprite) {
    return GetSpriteHalfWidth(sprite, sprite->GetScaleX());
}
float CommonLayer::GetSpriteHalfHeight(const engine::Node* sprite) {
    return GetSpriteHalfHeight(sprite, sprite->GetScaleY());
}
float CommonLayer::GetSpriteHalfWidth(const engine::Node* sprite, float scale) {
    // Only the given scale counts, not that of any parent: a width of 200 at scale 0.5 gives 50.
    return sprite->GetContentSize().width * scale * 0.5f;
}
float CommonLayer::GetSpriteHalfHeight(const engine::Node* sprite, float scale) {
    return sprite->GetContentSize().height * scale * 0.5f;
}

float CommonLayer::GetHUDDeltaY() const {
    OnlineHooks& ads = Manager().Online();
    if (!AppConfig::Get()->getEnableBannerAds() || !ads.IsBannerAdDisplayed()) return 0.0f;
    return static_cast<float>(ads.GetBannerAdHeight());
}
