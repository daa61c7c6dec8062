#include "app/common_layer.h"

#include <algorithm>

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/localization_manager.h"
#include "app/touch_listening.h"
#include "engine/director.h"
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
    frameDelta_ = std::min(dt, kMaxFrameDelta);
    runningTime_ += frameDelta_;
}

void CommonLayer::OnShow() {
    SetVisible(true);
    qhgAdShown_ = qhgAdClosed_ = false;
}

void CommonLayer::OnHide() {
    SetVisible(false);
    unregisterAllEventListeners();
    UnscheduleUpdate();
}

void CommonLayer::OnCloseQHGAd() {
    qhgAdShown_ = false;
    qhgAdClosed_ = true;
}

void CommonLayer::ShowQHGAd(int zOrder) { qhgAdShown_ = true; }

void CommonLayer::registerTouchEventListener() { ListenToTouches(*this, touchListener_); }

void CommonLayer::unregisterTouchEventListener() { StopListeningToTouches(touchListener_); }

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
    return LocalizationManager::Get()->LocalizedString(key, language, text);
}

std::string CommonLayer::GetLocalizedSpriteName(const std::string& base, const std::string& extension,
                                                bool checkFrame) const {
    const std::string suffix = LanguageSuffix(CurrentLanguage());
    if (suffix.empty()) return base + extension;
    std::string localized = base + suffix + extension;
    if (checkFrame && !engine::SpriteFrameCache::Get().Exists(localized)) return base + extension;
    return localized;
}

float CommonLayer::GetSpriteHalfWidth(const engine::Node* sprite) {
    return GetSpriteHalfWidth(sprite, sprite->GetScaleX());
}
float CommonLayer::GetSpriteHalfHeight(const engine::Node* sprite) {
    return GetSpriteHalfHeight(sprite, sprite->GetScaleY());
}
float CommonLayer::GetSpriteHalfWidth(const engine::Node* sprite, float scale) {
    return sprite->GetContentSize().width * scale * 0.5f;
}
float CommonLayer::GetSpriteHalfHeight(const engine::Node* sprite, float scale) {
    return sprite->GetContentSize().height * scale * 0.5f;
}

float CommonLayer::GetHUDDeltaY() const {
    // The HUD would make room for a banner ad; this game shows none.
    return 0.0f;
}
