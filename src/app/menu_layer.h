// A layer that the menu scene holds and shows: taps on its visible tagged children reach its MenuCallback as
// if they were buttons, it hears when a dialog comes over it, goes, or is replaced, and it can hold pages that
// the player swipes sideways (no screen of the game turns them on).
#pragma once

#include <string>
#include <vector>

#include "app/common_layer.h"
#include "app/swipe_pages.h"

class MenuLayer : public CommonLayer {
public:
    // The engine's back (escape) key.
    static constexpr int kBackKeyCode = 6;

    bool init() override;
    void OnShow() override;
    void OnHide() override;

    virtual void OnOverlayMenuShow(int menuId) {}
    virtual void OnOverlayMenuHide(int menuId) {}
    virtual void OnOverlayMenuHideAndShowOther(int menuId) {}
    virtual void OnAddedToSwipePagesLayer(int page) { indexAsPage_ = page; }
    virtual bool IsTouchInSwipeRegion(const engine::Touch& touch) { return true; }
    virtual void OnBack() {}
    // The page this layer shows, for a dialog over it that returns to it there; -1 for a layer of one page.
    virtual int GetShownPage() const { return -1; }
    // Pictures that the layer draws a moment after it shows (effects it spawns), whose pages are decoded ahead
    // with those it shows.
    virtual std::vector<std::string> PicturesShownLater() const { return {}; }

    // Hands the touch to MenuCallback with the first visible tagged child under it (clipping nodes are looked
    // into); true when one was found.
    virtual bool HandleTouchForChildren(const engine::Touch& touch);
    bool HandleTouchForChildren(const engine::Touch& touch, engine::Node* parent);
    // A page that wants the touch itself says so here.
    virtual bool HandleTouchesForSwipePages(const engine::Touch& touch) { return true; }
    virtual void OnPageChanged(bool);
    virtual void OnPageScrollEnded();
    // A touch that could have swiped ended as a tap.
    virtual void HandleOnTouchEndedWithoutPagesSwipe(const engine::Touch& touch) {}
    virtual void UpdatePageChangedInfo() {}
    virtual int GetSwipePagesZOrder() { return 0; }

    void EnableSwipePages(int pages, float pageWidth, float originX);
    void SetSwipePages(int pages);
    void SetSwipeCurrentPage(int page, bool animated);
    void AddChildToSwipePagesLayer(engine::NodePtr node, int z, int page);
    bool IsSwipingPage() const { return swipe_.IsSwiping(); }
    int GetSwipeCurrentPage() const { return swipe_.GetCurrentPage(); }
    engine::Node* GetSwipePagesLayer() const { return pageContainer_; }
    void SetClearSwipePagesOnHide(bool clear) { clearPagesOnHide_ = clear; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    // No layer of the game registers for keys, so the back key never arrives; the contract stands all the same.
    void OnKeyPressed(int keyCode);

    // The game services sign the player in on the next frame.
    void SetSocialGamingAuthenticatePlayer(bool on) { signInRequested_ = on; }
    void update(float dt) override;

    bool HasMovedSinceTouchBegan() const { return moved_; }
    bool HasPageChanged() const { return pageChanged_; }
    bool HasPageScrollEnded() const { return pageScrollEnded_; }

private:
    void FollowSwipe() { pageContainer_->SetPositionX(swipe_.X()); }

    SwipePages swipe_;
    engine::Node* pageContainer_ = nullptr;
    int indexAsPage_ = -1;
    bool moved_ = false;
    bool signInRequested_ = false;
    bool clearPagesOnHide_ = true;
    bool pageChanged_ = false;
    bool pageScrollEnded_ = false;
};
