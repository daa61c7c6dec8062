// The base of every screen layer: shown or hidden by its scene, a clamped per-frame time, the touch listener,
// and the hooks through which the scene hands on ads, shares, language and the life cycle.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/touch.h"

namespace engine {
class Sprite;
}

// The result of a share, as every layer hears it.
enum EShareResult {
    SHARE_DONE = 0,
    SHARE_CANCELLED = 1,
    SHARE_FAILED = 2,
    SHARE_NEEDS_APP = 3,
    SHARE_NEEDS_LOGIN = 5,
};

class CommonLayer : public engine::Node {
public:
    // Frame times above this are cut, so that a stalled frame moves nothing far.
    static constexpr float kMaxFrameDelta = 0.05f;

    bool init() override;
    void update(float dt) override;

    virtual void OnShow();
    virtual void OnHide();
    virtual void OnScreenResolutionChanged(float width, float height) {}
    virtual void OnCloseQHGAd();
    virtual void OnBannerAdLoaded() {}
    virtual void OnBannerAdExpanded() {}
    virtual void OnBannerAdCollapsed() {}
    virtual void OnInterstitialAdLoaded() {}
    virtual void OnInterstitialAdClosed() {}
    virtual void OnVideoAdLoaded() {}
    virtual void OnVideoAdLoadFailed() {}
    virtual void OnVideoAdDidHide() {}
    virtual void OnVideoAdVideoCompleted(bool skipped) {}
    virtual void OnSocialShareDone(EShareResult result) {}
    virtual void OnApplicationEnterBackground() {}
    virtual void OnApplicationEnterForeground() {}
    virtual void OnCurrentLanguageChanged() {}
    virtual void OnLanguageChanged(int oldLanguage, int newLanguage) {}
    // The layer's one handler of tapped buttons and tagged sprites; it switches on the tag.
    virtual void MenuCallback(engine::Node* item) {}
    virtual void ShowQHGAd(int zOrder);

    // True claims the touch.
    virtual bool onTouchBegan(const engine::Touch& touch) { return false; }
    virtual void onTouchMoved(const engine::Touch& touch) {}
    virtual void onTouchEnded(const engine::Touch& touch) {}
    virtual void onTouchCancelled(const engine::Touch& touch) {}

    // Registering again first removes the listener the layer holds, so that a hidden layer never hears touches.
    void registerTouchEventListener();
    void unregisterTouchEventListener();
    void unregisterAllEventListeners() { unregisterTouchEventListener(); }
    bool HasTouchEventListener() const { return touchListener_ != nullptr; }

    std::string GetFontNameForCurrentLanguage() const;
    std::string GetFontNameForLanguage(int language) const;
    std::string GetFontNameForCurrentLanguageNoOutline() const;
    std::string GetFontNameForLanguageNoOutline(int language) const;
    std::string GetLocalizedString(const std::string& key, const std::string& text) const;
    std::string GetLocalizedString(const std::string& key, const std::string& text, int language) const;
    // The base name, the current language's suffix ("_de") and the extension; with checkFrame the suffixed
    // picture must exist, or the plain name is used.
    std::string GetLocalizedSpriteName(const std::string& base, const std::string& extension, bool checkFrame) const;

    static float GetSpriteHalfWidth(const engine::Node* sprite);
    static float GetSpriteHalfHeight(const engine::Node* sprite);
    static float GetSpriteHalfWidth(const engine::Node* sprite, float scale);
    static float GetSpriteHalfHeight(const engine::Node* sprite, float scale);
    // How far the HUD moves down under a banner ad; banners are off, so 0.
    float GetHUDDeltaY() const;

    float GetFrameDelta() const { return frameDelta_; }
    float GetRunningTime() const { return runningTime_; }
    void SetDrawScissor(bool on) { drawScissor_ = on; }

protected:
    bool qhgAdShown_ = false;
    bool qhgAdClosed_ = false;

private:
    float frameDelta_ = 0.0f;
    float runningTime_ = 0.0f;
    bool drawScissor_ = false;
    engine::TouchListenerPtr touchListener_;
};
