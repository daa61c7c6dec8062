/*
 * Runs the screens as two levels: one base page and at most one overlay above it, remembered by
 * menu id, with -1 for none. ShowMenu and HideOverlayMenu swap them, tell the layers concerned,
 * and have texture pages decoded for what appears and let go for what leaves. CommonScene beneath
 * adds the background layer and passes application, advert and language events on to the layers.
 * Layers are owned as children of the scene; the pointers and ids here just refer to them.
 */
#include "app/menu_scene.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_layer.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {
// The local z order also tells the two kinds apart: ShowMenu treats a layer below this value as a
// base page and any other as an overlay.
constexpr int kOverlayZ = 1;
}

bool CommonScene::init() {
    if (!Scene::init()) return false;
    backgroundLayer_ = nullptr;
    defaultMenuId_ = -1;
    firstRun_ = true;
    return true;
}

void CommonScene::onEnter() {
    Scene::onEnter();
    if (!firstRun_) return;
    // Cleared before the call, so that entering the scene again from inside it does not report a
    // second first run.
    firstRun_ = false;
    Manager().OnSceneFirstRun(this);
}

void CommonScene::OnSceneRun() { ShowBackgroundLayer(); }

void CommonScene::OnHide() { HideBackgroundLayer(); }

void CommonScene::ShowBackgroundLayer() {
    // The visibility test here and in HideBackgroundLayer keeps a repeated call from showing or
    // hiding the layer twice.
    if (backgroundLayer_ && !backgroundLayer_->IsVisible()) backgroundLayer_->OnShow();
}

void CommonScene::HideBackgroundLayer() {
    if (backgroundLayer_ && backgroundLayer_->IsVisible()) backgroundLayer_->OnHide();
}

void CommonScene::AddBackgroundLayer(CommonLayer* layer, int zOrder) {
    backgroundLayer_ = layer;
    layer->SetVisible(false);
    // The child list takes shared ownership through Self(); backgroundLayer_ is a plain pointer
    // and must be cleared when the layer is removed.
    AddChild(layer->Self(), zOrder);
}

void CommonScene::RemoveBackgroundLayer() {
    if (!backgroundLayer_) return;
    RemoveChild(backgroundLayer_);
    backgroundLayer_ = nullptr;
}

template <typename Fn>
void CommonScene::ForEachLayer(bool visibleOnly, Fn&& fn) {
    // Copied: a layer may change the scene's children while it is told.
    const auto children = GetChildren();
    for (const auto& child : children) {
        auto* layer = dynamic_cast<CommonLayer*>(child.get());
        // Visibility is tested as each layer's turn comes, so one hidden by an earlier layer's
        // handler is passed over. The copied list also keeps a layer alive if a handler removes
        // it.
        if (layer && (!visibleOnly || layer->IsVisible())) fn(*layer);
    }
}

void CommonScene::EnableLayerDrawScissor(bool on) {
    ForEachLayer(false, [on](CommonLayer& l) { l.SetDrawScissor(on); });
}
void CommonScene::OnBannerAdLoaded() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnBannerAdLoaded(); });
}
void CommonScene::OnBannerAdExpanded() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnBannerAdExpanded(); });
}
void CommonScene::OnBannerAdCollapsed() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnBannerAdCollapsed(); });
}
void CommonScene::OnInterstitialAdLoaded() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnInterstitialAdLoaded(); });
}
void CommonScene::OnInterstitialAdClosed() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnInterstitialAdClosed(); });
}
void CommonScene::OnVideoAdLoaded() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnVideoAdLoaded(); });
}
void CommonScene::OnVideoAdLoadFailed() {
    ForEachLayer(false, [](CommonLayer& l) { l.OnVideoAdLoadFailed(); });
}
void CommonScene::OnSocialShareDone(EShareResult result) {
    ForEachLayer(false, [result](CommonLayer& l) { l.OnSocialShareDone(result); });
}
// Hidden layers hear this too, since a screen is made once and may be shown long after the
// language changed.
void CommonScene::OnLanguageChanged(int oldLanguage, int newLanguage) {
    ForEachLayer(false, [=](CommonLayer& l) { l.OnLanguageChanged(oldLanguage, newLanguage); });
}
// From here to the return to the foreground, events go to visible layers alone: they concern what
// the player is looking at.
void CommonScene::OnVideoAdDidHide() {
    ForEachLayer(true, [](CommonLayer& l) { l.OnVideoAdDidHide(); });
}
void CommonScene::OnVideoAdVideoCompleted(bool skipped) {
    ForEachLayer(true, [skipped](CommonLayer& l) { l.OnVideoAdVideoCompleted(skipped); });
}
void CommonScene::OnApplicationEnterBackground() {
    ForEachLayer(true, [](CommonLayer& l) { l.OnApplicationEnterBackground(); });
}
void CommonScene::OnApplicationEnterForeground() {
    ForEachLayer(true, [](CommonLayer& l) { l.OnApplicationEnterForeground(); });
}

void CommonScene::OnFullscreenStateChanged(bool) {
    const engine::Size size = engine::Director::Get().GetDesignSize();
    ForEachLayer(false, [size](CommonLayer& l) { l.OnScreenResolutionChanged(size.width, size.height); });
    if (backgroundLayer_) backgroundLayer_->OnScreenResolutionChanged(size.width, size.height);
}

void MenuScene::AddMenuLayer(std::shared_ptr<MenuLayer> layer, int menuId, bool isOverlay) {
    layer->SetVisible(false);
    layer->SetLayerId(menuId);
    // The menu id doubles as the child's tag, which is how GetMenuLayer finds the layer again.
    AddChild(std::move(layer), isOverlay ? kOverlayZ : 0, menuId);
}

MenuLayer* MenuScene::GetMenuLayer(int menuId) const {
    // The id -1 stands for no menu, so it must not be looked up as a tag.
    if (menuId == -1) return nullptr;
    return dynamic_cast<MenuLayer*>(GetChildByTag(menuId));
}

bool MenuScene::IsOverlayMenuVisible(int menuId) const {
    // Asked with -1, this tells whether any overlay is up; with another id, whether that very one
    // is.
    return menuId == -1 ? overlayId_ != -1 : overlayId_ == menuId;
}

void MenuScene::OnSceneRun(int menuId) {
    ShowMenu(menuId == -1 ? GetDefaultMenuId() : menuId);
    CommonScene::OnSceneRun();
}

namespace {

// The pages a layer draws: those it shows, and those of the pictures it draws a moment later.
std::vector<engine::TexturePtr> PagesDrawnBy(const MenuLayer& layer) {
    std::vector<engine::TexturePtr> pages = engine::PagesShownUnder(layer);
    for (const std::string& name : layer.PicturesShownLater()) {
        const engine::SpriteFramePtr frame = engine::SpriteFrameCache::Get().Find(name);
        // A picture whose frame or texture is not found is skipped, and a page already listed is
        // not added twice.
        if (frame && frame->texture && std::find(pages.begin(), pages.end(), frame->texture) == pages.end())
            pages.push_back(frame->texture);
    }
    return pages;
}

// A layer coming into view has the pages it draws decoded ahead, so that its first frame does not wait for them.
void DecodeAheadFor(const MenuLayer* layer) {
    if (!layer) return;
    engine::SpriteFrameCache::Get().DecodeAhead(PagesDrawnBy(*layer), engine::Director::Get().GetPlayTime());
}

// A layer leaving the view lets go of the pages held for it that it never drew, unless the layers still in view
// draw them.
void LetGoFor(const std::vector<engine::TexturePtr>& closing, std::initializer_list<const MenuLayer*> stillShown) {
    std::vector<engine::TexturePtr> kept;
    for (const MenuLayer* layer : stillShown) {
        if (!layer) continue;
        std::vector<engine::TexturePtr> pages = PagesDrawnBy(*layer);
        // Pages that two layers share may appear here twice; the list just says what to keep.
        kept.insert(kept.end(), pages.begin(), pages.end());
    }
    engine::SpriteFrameCache::Get().LetGo(closing, kept, engine::Director::Get().GetPlayTime());
}

}  // namespace

// With base 3 and overlay 7 up, ShowMenu(9) hides 7, tells 7 and then 3
// OnOverlayMenuHideAndShowOther(7), and shows 9. The base gets no OnOverlayMenuShow, because it
// was covered already. Had there been no overlay, it would hear OnOverlayMenuShow(9) at the end.
// An unknown id changes nothing.
void MenuScene::ShowMenu(int menuId) {
    MenuLayer* layer = GetMenuLayer(menuId);
    if (!layer) return;
    MenuLayer* base = GetMenuLayer(basePageId_);
    if (layer->GetLocalZOrder() < kOverlayZ) {
        // Changing the base page leaves an open overlay in place and sends no overlay notices.
        if (base) base->OnHide();
        basePageId_ = menuId;
        layer->OnShow();
        DecodeAheadFor(layer);
        return;
    }
    const int old = overlayId_;
    std::vector<engine::TexturePtr> closing;
    if (MenuLayer* shown = GetMenuLayer(old)) {
        // Listed before OnHide, which may empty the layer's swipe pages and so lose the pages they
        // drew. HideOverlayMenu keeps the same order.
        closing = PagesDrawnBy(*shown);
        shown->OnHide();
        shown->OnOverlayMenuHideAndShowOther(old);
        if (base) base->OnOverlayMenuHideAndShowOther(old);
    }
    // Set before OnShow, so that a layer asking IsOverlayMenuVisible while it is being shown
    // already finds itself there.
    overlayId_ = menuId;
    layer->OnShow();
    DecodeAheadFor(layer);
    // The new dialog and the base are named as still shown, so a page they share with the closing
    // dialog is kept.
    if (!closing.empty()) LetGoFor(closing, {layer, base});
    if (old == -1 && base) base->OnOverlayMenuShow(menuId);
}

void MenuScene::HideOverlayMenu(bool silent) {
    MenuLayer* shown = GetMenuLayer(overlayId_);
    if (!shown) return;
    const std::vector<engine::TexturePtr> closing = PagesDrawnBy(*shown);
    shown->OnHide();
    const int old = overlayId_;
    // Cleared before the base is told, because its handler may call ShowMenu. That call must find
    // no overlay; otherwise it would hide the closed one a second time, and clearing the id
    // afterwards would forget the new one.
    overlayId_ = -1;
    MenuLayer* base = GetMenuLayer(basePageId_);
    // A silent close skips this notice alone; the textures are still looked after below.
    if (base && !silent) base->OnOverlayMenuHide(old);
    // The farm beneath may not have been drawn for a while, under a dialog that covered it.
    DecodeAheadFor(base);
    // Closing may have shown the dialog that follows.
    LetGoFor(closing, {base, GetMenuLayer(overlayId_)});
}

void MenuScene::OnHide() {
    if (MenuLayer* base = GetMenuLayer(basePageId_)) base->OnHide();
    if (MenuLayer* shown = GetMenuLayer(overlayId_)) shown->OnHide();
    // With both ids forgotten, the next run of the scene shows its menu as if for the first time,
    // with no old page to hide.
    basePageId_ = overlayId_ = -1;
    CommonScene::OnHide();
}

void MenuScene::OnFullscreenStateChanged(bool fullscreen) { CommonScene::OnFullscreenStateChanged(fullscreen); }

void MenuScene::OnCloseQHGAd() {
    // Only the base page hears of this, even when an overlay covers it.
    if (MenuLayer* base = GetMenuLayer(basePageId_)) base->OnCloseQHGAd();
}
