// A layer that the menu scene holds and shows: taps on its visible tagged children reach its MenuCallback as
// if they were buttons, and it hears when a dialog comes over it, goes, or is replaced.
#pragma once

#include "app/common_layer.h"

class MenuLayer : public CommonLayer {
public:
    bool init() override;
    void OnShow() override;

    virtual void OnOverlayMenuShow(int menuId) {}
    virtual void OnOverlayMenuHide(int menuId) {}
    virtual void OnOverlayMenuHideAndShowOther(int menuId) {}
    virtual void OnBack() {}

    // Hands the touch to MenuCallback with the first visible tagged child under it (clipping nodes are looked
    // into); true when one was found.
    virtual bool HandleTouchForChildren(const engine::Touch& touch);
    bool HandleTouchForChildren(const engine::Touch& touch, engine::Node* parent);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;

    // The game services sign the player in on the next frame.
    void SetSocialGamingAuthenticatePlayer(bool on) { signInRequested_ = on; }
    void update(float dt) override;

    bool HasMovedSinceTouchBegan() const { return moved_; }

private:
    bool moved_ = false;
    bool signInRequested_ = false;
};
