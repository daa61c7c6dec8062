// The base of every screen layer: shown or hidden by its scene, a clamped per-frame time, the touch, mouse and
// keyboard listeners, the hooks through which the scene hands on ads, shares, language and the life cycle, and a
// crosshair that follows a finger or the mouse.
#pragma once

#include <memory>
#include <string>

#include <optional>

#include "engine/input.h"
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

    // True claims the touch. The base's touch moved moves the crosshair with the touch it tracks.
    virtual bool onTouchBegan(const engine::Touch& touch) { return false; }
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch) {}
    virtual void onTouchCancelled(const engine::Touch& touch) {}
    // The base's mouse moved puts the crosshair under the pointer, while the pointer is over the picture.
    virtual void onMouseMove(const engine::MouseEvent& event);
    virtual void onMouseUp(const engine::MouseEvent& event) {}
    virtual void onMouseDown(const engine::MouseEvent& event) {}
    virtual void onMouseScroll(const engine::MouseEvent& event) {}
    virtual void onKeyPressed(engine::KeyCode key) {}
    virtual void onKeyReleased(engine::KeyCode key) {}

    // Registering again first removes the listener the layer holds, so that a hidden layer never hears input.
    void registerTouchEventListener();
    void registerMouseEventListener();
    void registerKeyboardEventListener();
    void unregisterTouchEventListener();
    void unregisterMouseEventListener();
    void unregisterKeyboardEventListener();
    void unregisterAllEventListeners();
    bool HasTouchEventListener() const { return touchListener_ != nullptr; }
    bool HasMouseEventListener() const { return mouseListener_ != nullptr; }
    bool HasKeyboardEventListener() const { return keyboardListener_ != nullptr; }

    // --- The crosshair: drawn on whole units where the tracked touch or the mouse last was -----------------
    // False, and no crosshair, when the picture does not exist.
    bool CreateCrosshairSprite(const std::string& file, engine::Node* parent, int z);
    bool CreateCrosshairSpriteWithFrameName(const std::string& frame, engine::Node* parent, int z);
    engine::Sprite* GetCrosshairSprite() const { return crosshair_.lock().get(); }
    engine::Vec2 GetCrosshairPosition() const { return crosshairPosition_; }
    void SetCrosshairPosition(engine::Vec2 position) { crosshairPosition_ = position; }
    // The touch the crosshair follows; showing the layer forgets it.
    void SetTrackedTouch(int touchId) { trackedTouch_ = touchId; }
    std::optional<int> GetTrackedTouch() const { return trackedTouch_; }
    // The opacity swings between `minimum` and `maximum` (0 to 1) at `speed` a second.
    void SetCrosshairBlink(bool on, float speed = 1.0f, float minimum = 0.8f, float maximum = 1.0f);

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
    // How far the HUD moves down under a banner ad: the banner's height while one is on screen; banners are off
    // in this game, so 0.
    float GetHUDDeltaY() const;

    float GetFrameDelta() const { return frameDelta_; }
    float GetRunningTime() const { return runningTime_; }
    void SetDrawScissor(bool on) { drawScissor_ = on; }

protected:
    bool qhgAdShown_ = false;
    bool qhgAdClosed_ = false;

private:
    bool AdoptCrosshair(std::shared_ptr<engine::Sprite> sprite, engine::Node* parent, int z);
    void StepCrosshair();

    float frameDelta_ = 0.0f;
    float runningTime_ = 0.0f;
    bool drawScissor_ = false;
    engine::Vec2 crosshairPosition_;
    std::optional<int> trackedTouch_;
    // Its parent owns it.
    std::weak_ptr<engine::Sprite> crosshair_;
    bool crosshairBlinks_ = false;
    float blinkDirection_ = -1.0f;
    float blinkSpeed_ = 1.0f;
    float blinkMinimum_ = 0.8f;
    float blinkMaximum_ = 1.0f;
    engine::TouchListenerPtr touchListener_;
    engine::MouseListenerPtr mouseListener_;
    engine::KeyboardListenerPtr keyboardListener_;
};
