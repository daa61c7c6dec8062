/*
 * Invites the player to log in to Facebook and pays a one-time gold reward when that succeeds.
 * "Connect" starts an external task and an asynchronous log-in, whose answer arrives in FBOnLogIn;
 * there the task ends, the reward is paid if still due, and the dialog closes. The saved flag
 * FacebookConnectRewardDone decides both whether OnShow advertises the reward and whether
 * FBOnLogIn pays it. The icon and reward label live for one showing, while the button stays in
 * connectButton_ and serves as the icon's anchor.
 */
#include "dialogs/connect_to_facebook_layer.h"

#include <memory>
#include <string>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr engine::Vec2 kButton{0.0f, -402.0f};
constexpr engine::Vec2 kBodyText{0.0f, 358.0f};
constexpr engine::Vec2 kPicture{0.0f, -2.0f};
constexpr float kRewardY = -242.0f;
constexpr float kRewardScale = 0.8f;
constexpr engine::Vec2 kSocialIconOffset{-190.0f, 6.0f};
// The pick-up of the reward, from the window's top right.
constexpr engine::Vec2 kPickUpFromTopRight{150.0f, 318.0f};
constexpr int kZText = 94;
constexpr int kZSocialIcon = 102;

}  // namespace

bool ConnectToFacebookLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("PLAY WITH FRIENDS!");
    return true;
}

void ConnectToFacebookLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.pictures = "btn3";
    connectButton_ = AddButton(items, kConnectTag, "Connect", ui::At(kButton.x, kButton.y), style);
}

void ConnectToFacebookLayer::OnShow() {
    ScheduleUpdate();
    AddForShow(ui::BodyText("Moldacre is more fun with friends! Get virus production boosts and compete with "
                            "friends!",
                            ui::At(kBodyText.x, kBodyText.y), 0.6f),
               kZText);
    // The icon is a separate sprite laid over the button, so update has to move it when the button
    // is pressed.
    auto icon = ui::Picture("btn_icon_facebook.png", connectButton_->GetPosition() + kSocialIconOffset * S());
    socialIcon_ = AddForShow(std::move(icon), kZSocialIcon);
    if (!Model().State().social.FacebookConnectRewardDone) AddRewardOffer();
    AddForShow(ui::Picture("ui_fb_connect.png", ui::At(kPicture.x, kPicture.y)), kZWindow);
    MessageWindowLayer::OnShow();
}

// "Connect and get 10 " and a coin, standing together in the middle of the window.
void ConnectToFacebookLayer::AddRewardOffer() {
    const engine::Vec2 at = ui::At(0.0f, kRewardY);
    auto label = ui::Text("Connect and get " + std::to_string(kConnectReward) + " ", at, kRewardScale);
    label->SetAnchorPoint({0.0f, 0.6f});
    auto coin = ui::Picture("btn_icon_gold.png", at);
    coin->SetAnchorPoint({1.0f, 0.6f});
    // The text's width is multiplied by its scale, while the coin is drawn at full size. A text
    // 400 wide counts as 320; with a coin of 60, half is 190, so the text runs from -190 to 130
    // and the coin from 130 to 190. The space that ends the text makes the gap.
    const float half = (label->GetContentSize().width * kRewardScale + coin->GetContentSize().width) / 2.0f;
    label->SetPositionX(at.x - half);
    coin->SetPositionX(at.x + half);
    rewardLabel_ = AddForShow(std::move(label), kZText);
    AddForShow(std::move(coin), kZText);
}

void ConnectToFacebookLayer::OnHide() {
    socialIcon_ = nullptr;
    rewardLabel_ = nullptr;
    MessageWindowLayer::OnHide();
}

void ConnectToFacebookLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    if (!socialIcon_) return;
    // The offset changes sign under a press, so the icon sits 6 units above the button's centre at
    // rest and 6 below it when pressed.
    const float drop = connectButton_->IsSelected() ? -kSocialIconOffset.y : kSocialIconOffset.y;
    socialIcon_->SetPositionY(connectButton_->GetPosition().y + drop * S());
}

void ConnectToFacebookLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kConnectTag) {
        Farm().OnExternalTaskBegin(false);
        // The answer may come after the dialog is gone. The callback holds a raw this, so it
        // checks the weak pointer before touching any member.
        const std::weak_ptr<engine::Node> alive = Self();
        FacebookManager::Get()->LogIn([this, alive](bool ok) {
            if (!alive.expired()) FBOnLogIn(ok);
        });
    }
    // There is no early return above, so the base receives the "Connect" press too.
    MessageWindowLayer::MenuCallback(item);
}

void ConnectToFacebookLayer::FBOnLogIn(bool ok) {
    // Ended before the result is looked at, so that a failed log-in also closes the task begun in
    // MenuCallback.
    Farm().OnExternalTaskEnd();
    // A failed or cancelled log-in leaves the dialog open for another try.
    if (!ok) return;
    Model().FBFetchMeDetails(true);
    // The flag is checked again here, so logging in a second time refreshes the player's details
    // but pays nothing.
    if (!Model().State().social.FacebookConnectRewardDone) {
        Model().AddGold(kConnectReward, true);
        Model().SetFacebookConnectRewardDone();
        // Saved at once, so that a restart never pays it again.
        Manager().SaveState(true, false);
        // The pick-up is placed from the top right corner: 150 units in from the right edge and
        // 318 down from the top, both scaled.
        const engine::Size screen = engine::Director::Get().GetDesignSize();
        Farm().SpawnItemCollect(
            nullptr, {screen.width - kPickUpFromTopRight.x * S(), screen.height - kPickUpFromTopRight.y * S()},
            "+" + std::to_string(kConnectReward), "icon_gold.png");
        PlaySound("collect_gold");
    }
    OnBack(false);
}

void ConnectToFacebookLayer::FBOnRequestPublishPermission(bool) {
    Farm().OnExternalTaskEnd();
    OnBack(false);
}
