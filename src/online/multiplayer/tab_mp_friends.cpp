/*
 * Runs the friends tab as two pages that share one panel, with ShowPage switching between them by
 * visibility. CreateMenuItems makes the buttons first, because Setup places icons and texts by
 * their positions. A tap arrives in HandleTouch by tag and starts a login, a logout, the fan page
 * or a dialog; login and logout answer later through FBOnLogIn and FBOnLogOut, while the fan page
 * reward waits for OnExternalTaskEnd. The reward flags live in the model's social state, so they
 * outlast the nodes, and built_ tells late answers whether there are pages to change.
 */
#include "online/multiplayer/tab_mp_friends.h"

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/links/maker_links.h"
#include "online/links/url_helper.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/tab_content.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr int kConnectReward = 10;  // gold, once
constexpr int kLikeReward = 10;     // gold, once
constexpr float kButtonIconLeft = 190.0f;
constexpr float kButtonIconUp = 6.0f;
constexpr float kButtonIconPressed = -6.0f;
constexpr float kFanIconLeft = 180.0f;
constexpr float kFanLabelLeft = 110.0f;
constexpr float kRewardGap = 10.0f;
constexpr std::array<engine::Vec2, 4> kFanOffsets{{{76.0f, 90.0f}, {-78.0f, 80.0f}, {-74.0f, -86.0f}, {84.0f, -76.0f}}};
constexpr float kFanSpread = 0.3f;
constexpr float kFanScale = 0.7f;
constexpr float kLikePulseSeconds = 0.5f;

// The words bring their own trailing space: "Connect and get " and 10 give "Connect and get 10".
std::string RewardText(const char* words, int gold) { return words + std::to_string(gold); }

template <typename T>
void RemoveNode(T*& node) {
    // The pointer comes by reference and is cleared too, so a second call on the same member does
    // nothing.
    if (node) node->RemoveFromParent();
    node = nullptr;
}

// An icon on a button sits a little higher, and drops with it while pressed.
void FollowPress(engine::Node* icon, const MyMenuItem* button) {
    // The like icon, its coin and the fans are null while the fan button has its other form.
    if (!icon || !button) return;
    const float s = S();
    // Only the height is set. For a button at y 300 with S() at 1, the icon stands at 306, or at
    // 294 while pressed.
    icon->SetPositionY(button->GetPosition().y + (button->IsSelected() ? kButtonIconPressed : kButtonIconUp) * s);
}

}  // namespace

std::shared_ptr<TabMPFriends> TabMPFriends::create(int id) {
    auto tab = engine::Node::Make<TabMPFriends>();
    if (!tab->initWithParams(id)) return nullptr;
    tab->SetLeaderboardKind(kFriendsLeaderboard);
    return tab;
}

void TabMPFriends::CreateMenuItems(MenuItems& items) {
    const float s = S();
    // Connect and Log Out take the same place; ShowPage keeps one of them hidden.
    connectButton_ =
        mp_tabs::AddButton(*this, items, kConnectTag, "btn3", "Connect", 0.7f, mp_tabs::FromCentre(0.0f, -300.0f));
    logOutButton_ =
        mp_tabs::AddButton(*this, items, kLogOutTag, "btn5", "Log Out", 0.6f, mp_tabs::FromCentre(0.0f, -300.0f));
    fanPageButton_ =
        mp_tabs::AddButton(*this, items, kFanPageTag, "btn5", "Like", 0.6f, mp_tabs::FromCentre(0.0f, 260.0f));
    // Anchored at its left edge, the label starts 110 units left of the button's centre whatever
    // its text, and the coin's position is worked out from that start.
    fanPageButton_->SetLabelAnchorPoint({0.0f, 0.5f});
    fanPageButton_->SetLabelDeltaPosition(engine::Vec2{-kFanLabelLeft, 6.0f} * s);
    tellAFriendButton_ = mp_tabs::AddButton(*this, items, kTellAFriendTag, "btn5", "Tell a Friend", 0.6f,
                                            fanPageButton_->GetPosition() - engine::Vec2{0.0f, 130.0f * s});
    tellAFriendButton_->SetLabelDeltaPosition(engine::Vec2{40.0f, 6.0f} * s);
}

void TabMPFriends::Setup() {
    engine::Node& content = *GetLayerNode();
    // The panel owns both pages; the members are plain pointers that Release must clear.
    connectPage_ = content.Add(std::make_shared<engine::Node>(), 90);
    friendsPage_ = content.Add(std::make_shared<engine::Node>(), 90);
    built_ = true;
    SetupConnectPage();
    SetupFriendsPage();
    likeRewardPending_ = false;
    fetchIndex_ = -1;
    TabMultiplayer::Setup();
}

void TabMPFriends::SetupConnectPage() {
    const float s = S();
    const engine::Vec2 c = connectButton_->GetPosition();
    const float centreX = mp_tabs::FromCentre(0.0f, 0.0f).x;
    description_ = mp_tabs::AddWrappedText(
        *connectPage_, "Moldacre is more fun with friends! Get virus production boosts and compete with friends!",
        {centreX, c.y + 660.0f * s}, 0.6f, 1000.0f, 94);
    // Added to the tab and not to connectPage_, so hiding or removing the page does not affect it:
    // ShowPage and Release handle it by name.
    connectIcon_ =
        mp_tabs::AddPicture(*this, "btn_icon_facebook.png", c + engine::Vec2{-kButtonIconLeft, kButtonIconUp} * s, 102);
    connectRewardLabel_ = mp_tabs::AddText(*connectPage_, RewardText("Connect and get ", kConnectReward),
                                           {centreX, c.y + 130.0f * s}, 0.8f, 94);
    connectRewardLabel_->SetAnchorPoint({0.0f, 0.6f});
    connectRewardIcon_ = mp_tabs::AddPicture(*connectPage_, "btn_icon_gold.png", {centreX, c.y + 130.0f * s}, 94);
    connectRewardIcon_->SetAnchorPoint({1.0f, 0.6f});
    // The text and its coin stand together in the middle.
    const float w = connectRewardLabel_->GetContentSize().width * connectRewardLabel_->GetScale() + kRewardGap * s +
                    connectRewardIcon_->GetContentSize().width;
    // The label is anchored at its left and the coin at its right, so each goes to one end of the
    // total width. A text 500 wide at scale 0.8 takes 400; with a gap of 10 and a coin of 50 the
    // total is 460, so the pair reaches 230 to either side of the centre.
    connectRewardLabel_->SetPositionX(centreX - w / 2.0f);
    connectRewardIcon_->SetPositionX(centreX + w / 2.0f);
    // The reward nodes are built even when the reward was already paid, so FBOnLogIn can hide them
    // without checking for null.
    const bool rewardOpen = !Model().State().social.FacebookConnectRewardDone;
    connectRewardLabel_->SetVisible(rewardOpen);
    connectRewardIcon_->SetVisible(rewardOpen);
    mp_tabs::AddPicture(*connectPage_, "ui_fb_connect.png", {centreX, c.y + 360.0f * s}, 93);
}

void TabMPFriends::SetupFriendsPage() {
    const float s = S();
    logOutIcon_ =
        mp_tabs::AddPicture(*this, "btn_icon_facebook.png",
                            logOutButton_->GetPosition() + engine::Vec2{-kButtonIconLeft, kButtonIconUp} * s, 102);
    auto icon = engine::Sprite::Create("icon_big_tellafriend.png");
    icon->SetScale(0.6f);
    icon->SetAnchorPoint({0.5f, 0.4f});
    icon->SetPosition(tellAFriendButton_->GetPosition() + engine::Vec2{-180.0f, 6.0f} * s);
    tellAFriendIcon_ = Add(std::move(icon), 102);
    CreateFBFanpageUIElements();
}

// Gives the fan button one of two forms by the saved like flag: four moving fans and "Visit
// fanpage", or a pulsing like icon with the reward and a coin. PayLikeReward calls it again to
// change from the second form to the first.
void TabMPFriends::CreateFBFanpageUIElements() {
    const float s = S();
    const engine::Vec2 f = fanPageButton_->GetPosition();
    const engine::Vec2 iconAt = f + engine::Vec2{-kFanIconLeft, kButtonIconUp} * s;
    const bool liked = Model().State().social.FacebookLikeDone;
    if (liked) {
        fanPageButton_->SetLabelText("Visit fanpage");
        auto fans = std::make_shared<engine::Node>();
        fans->SetPosition(iconAt);
        for (int i = 0; i < 4; ++i) {
            auto fan = engine::Sprite::Create("icon_big_fan" + std::to_string(i + 1) + ".png");
            fan->SetScale(kFanScale);
            // The offsets are drawn in to 0.3 of their size: (76, 90) becomes (22.8, 27) before
            // S() is applied.
            fan->SetPosition(kFanOffsets[i] * (kFanSpread * s));
            // Each fan draws its own pace and smallest scale, so the four do not move in step.
            const float seconds = 0.3f + 0.2f * static_cast<float>(engine::Random::Unit());
            const float low = 0.4f + 0.1f * static_cast<float>(engine::Random::Unit());
            fan->Run(engine::RepeatForever(
                engine::Sequence(engine::ScaleTo(seconds, low), engine::ScaleTo(seconds, kFanScale))));
            fans->Add(std::move(fan), 93);
        }
        fans_ = Add(std::move(fans), 102);
        return;
    }
    // Must come before the coin is placed, which depends on the width of this text.
    fanPageButton_->SetLabelText(RewardText("Like & get ", kLikeReward));
    auto like = engine::Sprite::Create("icon_like.png");
    like->SetAnchorPoint({0.5f, 0.3f});
    like->SetPosition(iconAt);
    like->Run(engine::RepeatForever(
        engine::Sequence(engine::ScaleTo(kLikePulseSeconds, 1.1f), engine::ScaleTo(kLikePulseSeconds, 1.0f))));
    likeIcon_ = Add(std::move(like), 102);
    auto coin = engine::Sprite::Create("btn_icon_gold.png");
    coin->SetAnchorPoint({0.0f, 0.5f});
    // The coin's left edge follows the text: with S() at 1 and a label 200 wide, it lies -110 +
    // 200 + 10 = 100 units right of the button's centre.
    coin->SetPosition(
        f + engine::Vec2{-kFanLabelLeft * s + fanPageButton_->GetLabelWidth() + kRewardGap * s, kButtonIconUp * s});
    likeRewardIcon_ = Add(std::move(coin), 102);
}

void TabMPFriends::Show() {
    Tab::Show();
    // The login state is read at each Show, so a login or logout made elsewhere is picked up here.
    ShowPage(FacebookManager::Get()->IsLoggedIn() ? kFriendsPage : kConnectPage);
}

void TabMPFriends::ShowPage(int page) {
    // An unknown page number leaves the current page as it is.
    if (page != kConnectPage && page != kFriendsPage) return;
    const bool connect = page == kConnectPage;
    for (engine::Node* node :
         {connectPage_, static_cast<engine::Node*>(connectButton_), static_cast<engine::Node*>(connectIcon_)})
        if (node) node->SetVisible(connect);
    // Lists the nodes outside friendsPage_ as well, since they do not follow its visibility. The
    // null check is needed because the like nodes and the fans do not exist together.
    for (engine::Node* node :
         {friendsPage_, static_cast<engine::Node*>(logOutButton_), static_cast<engine::Node*>(logOutIcon_),
          static_cast<engine::Node*>(fanPageButton_), static_cast<engine::Node*>(tellAFriendButton_),
          static_cast<engine::Node*>(tellAFriendIcon_), static_cast<engine::Node*>(likeIcon_),
          static_cast<engine::Node*>(likeRewardIcon_), fans_})
        if (node) node->SetVisible(!connect);
}

void TabMPFriends::update(float dt) {
    TabMultiplayer::update(dt);
    FollowPress(connectIcon_, connectButton_);
    FollowPress(logOutIcon_, logOutButton_);
    FollowPress(tellAFriendIcon_, tellAFriendButton_);
    FollowPress(likeIcon_, fanPageButton_);
    FollowPress(likeRewardIcon_, fanPageButton_);
    FollowPress(fans_, fanPageButton_);
}

void TabMPFriends::HandleTouch(const engine::Touch& touch) {
    Tab::HandleTouch(touch);
    // The page's children get the touch only while the page is shown, so hidden ones do not react
    // to it.
    if (friendsPage_ && friendsPage_->IsVisible()) Tab::HandleTouch(touch, friendsPage_->GetChildren());
}

void TabMPFriends::HandleTouch(int tag) {
    switch (tag) {
        case kConnectTag: {
            Farm().OnExternalTaskBegin(false);
            // The answer may come after the tab is destroyed. The weak pointer does not keep the
            // tab alive; it lets the callback find that out before it uses this.
            const std::weak_ptr<engine::Node> alive = Self();
            FacebookManager::Get()->LogIn([this, alive](bool ok) {
                if (!alive.expired()) FBOnLogIn(ok);
            });
            break;
        }
        case kLogOutTag: {
            const std::weak_ptr<engine::Node> alive = Self();
            FacebookManager::Get()->LogOut([this, alive] {
                if (!alive.expired()) FBOnLogOut();
            });
            break;
        }
        case kFanPageTag:
            // Noted before the page opens, for OnExternalTaskEnd to act on. Once the like is
            // marked done this is false, so later visits pay nothing.
            likeRewardPending_ = !Model().State().social.FacebookLikeDone;
            Farm().OnExternalTaskBegin(false);
            Model().State().session.FanpageVisited = true;
            if (!URLHelper::Get()->OpenURL(maker::kFacebookPage)) {
                // The page never opened: nothing was visited and nothing is owed, and the outside task is over.
                likeRewardPending_ = false;
                Model().State().session.FanpageVisited = false;
                Farm().OnExternalTaskEnd();
            }
            break;
        case kTellAFriendTag:
            Farm().ShowOverlayMenu(MENU_TELL_A_FRIEND, MENU_MULTIPLAYER, -1);
            break;
        default:
            break;
    }
}

void TabMPFriends::FBOnLogIn(bool ok) {
    // Ends the outside task begun on the tap, before the result is looked at, so a failed login
    // ends it too.
    Farm().OnExternalTaskEnd();
    if (!ok) return;
    if (built_) ShowPage(kFriendsPage);
    Model().FBFetchMeDetails(true);
    if (MultiplayerLayer* window = GetMultiplayerLayer()) window->FBUserLogIn();
    // The saved flag, not the page, decides the payment, so logging out and in again does not pay
    // twice.
    if (!Model().State().social.FacebookConnectRewardDone) {
        // Paid and saved also when the window closed meanwhile; only the pick-up needs the page.
        Model().AddGold(kConnectReward, true);
        Model().SetFacebookConnectRewardDone();
        Manager().SaveState(true, false);
        if (built_)
            Farm().SpawnItemCollect(friendsPage_, connectButton_->GetPosition(), "+" + std::to_string(kConnectReward),
                                    "icon_gold.png");
        PlaySound("collect_gold");
    }
    if (built_) {
        connectRewardLabel_->SetVisible(false);
        connectRewardIcon_->SetVisible(false);
    }
}

// Model and window are told even when the pages are gone; only the leaderboard and the page switch
// need them.
void TabMPFriends::FBOnLogOut() {
    Model().FBUserLogOut();
    if (MultiplayerLayer* window = GetMultiplayerLayer()) window->FBUserLogOut();
    if (!built_) return;
    HideLeaderboard();
    ShowPage(kConnectPage);
}

void TabMPFriends::PayLikeReward() {
    // Set before the fan button is rebuilt below: CreateFBFanpageUIElements reads this flag and
    // would otherwise build the like form again.
    Model().State().social.FacebookLikeDone = true;
    Model().AddGold(kLikeReward, true);
    PlaySound("collect_gold");
    if (!built_) return;
    if (MultiplayerLayer* window = GetMultiplayerLayer())
        Farm().SpawnItemCollect(window, fanPageButton_->GetPosition(), "+" + std::to_string(kLikeReward),
                                "icon_gold.png");
    // The old icon and coin go first, because the rebuild creates only the fans and would leave
    // them on the button.
    RemoveLikeElements();
    CreateFBFanpageUIElements();
}

void TabMPFriends::OnExternalTaskEnd() {
    // Pays only when the fan page was opened from here and the like is still unpaid. Clearing the
    // pending flag below keeps the end of some other outside task from paying.
    if (likeRewardPending_ && !Model().State().social.FacebookLikeDone) PayLikeReward();
    Farm().OnExternalTaskEnd();
    likeRewardPending_ = false;
}

void TabMPFriends::RemoveLikeElements() {
    RemoveNode(likeIcon_);
    RemoveNode(likeRewardIcon_);
}

void TabMPFriends::Release() {
    TabMultiplayer::Release();
    // Removing a page takes its children along, so the description, reward label and coin below
    // only need their pointers cleared. The icons hang on the tab itself and are removed one by
    // one.
    RemoveNode(connectPage_);
    RemoveNode(friendsPage_);
    RemoveNode(connectIcon_);
    RemoveLikeElements();
    RemoveNode(fans_);
    RemoveNode(tellAFriendIcon_);
    RemoveNode(logOutIcon_);
    description_ = connectRewardLabel_ = nullptr;
    connectRewardIcon_ = nullptr;
    // From here on, a late login or logout answer skips everything that touches the pages.
    built_ = false;
}
