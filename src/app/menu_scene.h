// The game's scenes. CommonScene hands the events of the platform on to its layers; MenuScene, in which the
// whole game is played, holds every screen under its menu id and shows one base page with at most one dialog
// over it.
#pragma once

#include "app/common_layer.h"
#include "engine/scene.h"

class MenuLayer;

class CommonScene : public engine::Scene {
public:
    bool init() override;
    void onEnter() override;

    virtual void OnSceneRun();
    virtual void OnHide();
    void AddBackgroundLayer(CommonLayer* layer, int zOrder);
    void RemoveBackgroundLayer();
    // The background layer comes and goes with the scene; these show and hide it between times.
    void ShowBackgroundLayer();
    void HideBackgroundLayer();
    CommonLayer* GetBackgroundLayer() const { return backgroundLayer_; }
    void SetDefaultMenuId(int id) { defaultMenuId_ = id; }
    int GetDefaultMenuId() const { return defaultMenuId_; }
    void EnableLayerDrawScissor(bool on);

    // To every layer, hidden or not.
    void OnBannerAdLoaded();
    void OnBannerAdExpanded();
    void OnBannerAdCollapsed();
    void OnInterstitialAdLoaded();
    void OnInterstitialAdClosed();
    void OnVideoAdLoaded();
    void OnVideoAdLoadFailed();
    void OnSocialShareDone(EShareResult result);
    void OnLanguageChanged(int oldLanguage, int newLanguage);
    virtual void OnFullscreenStateChanged(bool fullscreen);
    // To the visible layers only.
    void OnVideoAdDidHide();
    void OnVideoAdVideoCompleted(bool skipped);
    void OnApplicationEnterBackground();
    void OnApplicationEnterForeground();

protected:
    template <typename Fn>
    void ForEachLayer(bool visibleOnly, Fn&& fn);
    CommonLayer* backgroundLayer_ = nullptr;

private:
    int defaultMenuId_ = -1;
    bool firstRun_ = true;
};

class MenuScene : public CommonScene {
public:
    static std::shared_ptr<MenuScene> Create() { return Make<MenuScene>(); }

    // Added hidden; a dialog (overlay) has z-order 1, a base page 0.
    void AddMenuLayer(std::shared_ptr<MenuLayer> layer, int menuId, bool isOverlay);
    MenuLayer* GetMenuLayer(int menuId) const;
    // -1: whether any dialog is up.
    bool IsOverlayMenuVisible(int menuId) const;
    MenuLayer* GetVisibleOverlayMenu() const { return GetMenuLayer(overlayId_); }
    int GetOverlayId() const { return overlayId_; }
    int GetBasePageId() const { return basePageId_; }

    // -1 shows the default menu.
    void OnSceneRun(int menuId);
    // A missing id does nothing; a dialog replaces the one that is up.
    void ShowMenu(int menuId);
    // `silent`: the base page is not told.
    void HideOverlayMenu(bool silent);
    void OnHide() override;
    void OnFullscreenStateChanged(bool fullscreen) override;
    void OnCloseQHGAd();

private:
    using CommonScene::OnSceneRun;
    int basePageId_ = -1;
    int overlayId_ = -1;
};
