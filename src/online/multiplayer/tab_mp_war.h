// The war tab: the running season in three side tabs on the window's right edge. The leaderboard (the top 100
// with rank, portrait, name, score and camp, and the player's own row behind them when lower), the camps' totals,
// and what each final position pays. A player who cannot take part is told how to join; with no season running
// the page counts down to the next one.
#pragma once

#include <array>
#include <memory>

#include "app/clock_text.h"
#include "online/multiplayer/tab_multiplayer.h"

class MyMenuItem;

class TabMPWar : public TabMultiplayer {
public:
    enum WarSideTab { kLeaderboardSide = 0, kCampsSide = 1, kRewardsSide = 2 };
    static constexpr int kLeaderboardSideTag = 72;
    static constexpr int kCampsSideTag = 73;
    static constexpr int kRewardsSideTag = 74;
    static constexpr int kConnectTag = 122;
    static constexpr int kProfileTag = 139;
    static constexpr int kRewardRows = 8;

    static std::shared_ptr<TabMPWar> create(int id);
    void CreateMenuItems(MenuItems& items) override;
    float GetLayerSize() override;
    void update(float dt) override;
    void Show() override;
    void Hide() override;
    void Setup() override;
    void Release() override;
    void HandleTouch(int tag) override;
    using Tab::HandleTouch;
    int GetTabSelected() const override { return selectedSide_; }
    void FBUserLogIn() override;
    void FBUserLogOut() override;
    void StartFetchingUserProfilePictures() override;
    void FetchNextUserProfilePicture() override;
    void SetupLeaderboard() override;
    void HideLeaderboard() override;
    int GetLeaderboardMaxItems() const override { return kMaxRows; }
    engine::Vec2 GetHourglassPosition() const override;
    engine::Node* GetUserProfilePictureParentNode() override { return leaderboardPage_; }
    bool HasLeaderboard() const override;

    void SelectTab(int side);

    int GetRowCount() const { return rowCount_; }
    const Row& GetRow(int row) const { return rows_[row]; }
    engine::Sprite* GetCampIcon(int row) const { return campIcons_[row]; }
    engine::Label* GetEmptyNotice() const { return emptyNotice_; }
    engine::Label* GetPrompt() const { return prompt_; }
    engine::Label* GetCountdown() const { return countdown_; }
    engine::Label* GetIosTotal() const { return iosTotal_; }
    engine::Label* GetAndroidTotal() const { return androidTotal_; }
    engine::Node* GetRewardsPage() const { return rewardsPage_; }

private:
    void SetupSideTabs();
    void SetupLeaderboardTab();
    void SetupCampsTab();
    void SetupRewardsTab();
    void FetchUserProfilePicture(int row);
    void UpdateCampTotals();
    void ShowJoinPrompt(bool visible);
    void HighlightSideTab(int side);
    void ShowLeaderboardSide();

    int selectedSide_ = -1;
    int rowCount_ = 0;
    double nextSeasonStart_ = 0.0;
    bool campsShown_ = false;
    std::array<engine::Sprite*, 3> sideTabs_{};
    std::array<engine::Sprite*, 3> sideIcons_{};
    engine::Node* leaderboardPage_ = nullptr;
    engine::Node* campsPage_ = nullptr;
    engine::Node* rewardsPage_ = nullptr;
    engine::Label* nextSeasonCaption_ = nullptr;
    engine::Label* countdown_ = nullptr;
    ClockText countdownClock_;
    engine::Label* emptyNotice_ = nullptr;
    engine::Label* prompt_ = nullptr;
    MyMenuItem* connectButton_ = nullptr;
    MyMenuItem* profileButton_ = nullptr;
    std::array<engine::Sprite*, kMaxRows> campIcons_{};
    engine::Label* iosTotal_ = nullptr;
    engine::Label* androidTotal_ = nullptr;
};
