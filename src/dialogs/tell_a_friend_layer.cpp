/*
 * Offers a share button under a short invitation and asks for a screenshot of the next frame when
 * it is tapped. The button lasts as long as the dialog, while the picture beside it is made in
 * OnShow and dropped in OnHide, so the other methods check it for null. Both vanish together at
 * the tap and return when the share reports back.
 */
#include "dialogs/tell_a_friend_layer.h"

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr engine::Vec2 kButton{0.0f, -402.0f};
constexpr engine::Vec2 kLabelOffset{80.0f, 6.0f};
constexpr engine::Vec2 kIconOffset{-250.0f, 46.0f};
// Pressing the button lowers the picture from 56 to 48 above it, a dip of 8 units before scaling.
constexpr float kIconAbove = 56.0f;
constexpr float kIconAbovePressed = 48.0f;
constexpr float kIconPopSeconds = 0.5f;

}  // namespace

bool TellAFriendLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("MOLDACRE IS AWESOME!");
    GetTitle()->SetScale(0.75f);
    return true;
}

void TellAFriendLayer::CreateMenuItems(MenuItems& items) {
    shareButton_ = AddButton(items, kShareTag, "Tell a Friend", ui::At(kButton.x, kButton.y));
    shareButton_->SetLabelDeltaPosition(kLabelOffset * S());
}

void TellAFriendLayer::OnShow() {
    ScheduleUpdate();
    AddForShow(ui::Picture("ui_welcome_back.png", ui::At(0.0f, 158.0f)), kZWindow);
    AddForShow(
        ui::BodyText("There are many zombies out there waiting for a new home. They will work for their "
                     "boss and infect the whole world. Let's play!",
                     ui::At(0.0f, -62.0f), 0.6f));
    // Starts at scale 0 for the pop. Its x holds for the whole showing, while update sets the
    // height anew each frame.
    auto icon = ui::Picture("icon_big_tellafriend.png", shareButton_->GetPosition() + kIconOffset * S(), 0.0f);
    icon->Run(engine::EaseBackOut(engine::ScaleTo(kIconPopSeconds, 1.0f)));
    shareIcon_ = Add(std::move(icon), kZBragIcons);
    // A share that ended while the dialog was closed, or a capture that failed, leaves nothing hidden.
    shareButton_->SetVisible(true);
    MessageWindowLayer::OnShow();
}

void TellAFriendLayer::OnHide() {
    // Put in with Add and not AddForShow, so it is taken out by hand; the null then stops update
    // from using it.
    if (shareIcon_) shareIcon_->RemoveFromParent();
    shareIcon_ = nullptr;
    MessageWindowLayer::OnHide();
}

void TellAFriendLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    if (!shareIcon_) return;
    const float above = shareButton_->IsSelected() ? kIconAbovePressed : kIconAbove;
    shareIcon_->SetPositionY(shareButton_->GetPosition().y + above * S());
}

void TellAFriendLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kShareTag) {
        // The next frame is captured and shared with the invitation.
        capturePending_ = true;
        bragKind_ = BRAG_INVITE;
        ShowShareButton(false);
    }
    MessageWindowLayer::MenuCallback(item);
}

void TellAFriendLayer::OnSocialShareDone(EShareResult) {
    // With the dialog closed nothing needs changing, as the next OnShow makes a new picture and
    // shows the button.
    if (IsVisible()) ShowShareButton(true);
}

void TellAFriendLayer::ShowShareButton(bool visible) {
    shareButton_->SetVisible(visible);
    if (shareIcon_) shareIcon_->SetVisible(visible);
}
