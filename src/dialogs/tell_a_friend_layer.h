// "MOLDACRE IS AWESOME!": invites friends with a screenshot, the invitation and the game's link. It pays
// nothing; after each share, whatever its result, the button is offered again.
#pragma once

#include "app/message_window_layer.h"

class TellAFriendLayer : public MessageWindowLayer {
public:
    static constexpr int kShareTag = 141;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void OnSocialShareDone(EShareResult result) override;

    MyMenuItem* GetShareButton() const { return shareButton_; }

private:
    void ShowShareButton(bool visible);

    MyMenuItem* shareButton_ = nullptr;
    // Stands on the dialog itself: it pops in at its place while the window slides.
    engine::Sprite* shareIcon_ = nullptr;
};
