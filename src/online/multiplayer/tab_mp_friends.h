// The friends tab: connecting the game to Facebook (10 gold the first time), logging out, the fan page (10 gold
// for the first visit from here) and the tell-a-friend dialog. A connect page while logged out, a friends page
// while logged in.
#pragma once

#include <array>
#include <memory>

#include "online/multiplayer/tab_multiplayer.h"

class MyMenuItem;

class TabMPFriends : public TabMultiplayer {
public:
    static constexpr int kConnectTag = 122;
    static constexpr int kLogOutTag = 125;
    static constexpr int kFanPageTag = 126;
    static constexpr int kTellAFriendTag = 141;
    static constexpr int kConnectPage = 0;
    static constexpr int kFriendsPage = 1;

    static std::shared_ptr<TabMPFriends> create(int id);
    void CreateMenuItems(MenuItems& items) override;
    void update(float dt) override;
    void Show() override;
    void Setup() override;
    void Release() override;
    void OnExternalTaskEnd() override;
    void HandleTouch(int tag) override;
    void HandleTouch(const engine::Touch& touch) override;

    void ShowPage(int page);
    // The answers of the Facebook manager; they may come after the window closed.
    void FBOnLogIn(bool ok);
    void FBOnLogOut();

    MyMenuItem* GetConnectButton() const { return connectButton_; }
    MyMenuItem* GetFanPageButton() const { return fanPageButton_; }
    engine::Label* GetConnectRewardLabel() const { return connectRewardLabel_; }
    engine::Node* GetConnectPage() const { return connectPage_; }
    engine::Node* GetFriendsPage() const { return friendsPage_; }
    bool IsLikeRewardPending() const { return likeRewardPending_; }

private:
    void SetupConnectPage();
    void SetupFriendsPage();
    void CreateFBFanpageUIElements();
    void RemoveLikeElements();
    void PayLikeReward();

    // The pages exist from Setup to Release.
    bool built_ = false;
    engine::Node* connectPage_ = nullptr;
    engine::Node* friendsPage_ = nullptr;
    bool likeRewardPending_ = false;
    engine::Label* description_ = nullptr;
    engine::Label* connectRewardLabel_ = nullptr;
    engine::Sprite* connectRewardIcon_ = nullptr;
    engine::Sprite* connectIcon_ = nullptr;
    engine::Sprite* logOutIcon_ = nullptr;
    engine::Sprite* likeIcon_ = nullptr;
    engine::Sprite* likeRewardIcon_ = nullptr;
    engine::Node* fans_ = nullptr;
    engine::Sprite* tellAFriendIcon_ = nullptr;
    MyMenuItem* connectButton_ = nullptr;
    MyMenuItem* logOutButton_ = nullptr;
    MyMenuItem* fanPageButton_ = nullptr;
    MyMenuItem* tellAFriendButton_ = nullptr;
};
