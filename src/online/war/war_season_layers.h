// The two dialogs that close a war season for the player. "WAR SEASON #n HAS ENDED" shows the final position, its
// trophy or medal and up to three rewards, and cannot be left before "Collect" has paid them. "WAR - WE MISS YOU!"
// tells a player who took part before that the season ended without them, and leads to the leaderboard.
#pragma once

#include <array>
#include <vector>

#include "app/message_window_layer.h"
#include "engine/big_number.h"

class WarSeasonEndedLayer : public MessageWindowLayer {
public:
    static constexpr int kCollectTag = 120;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void OnBack(bool byUser) override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    void CollectReward();

    // The title of the dialog for the season now running.
    static std::string TitleFor(int runningSeason);

    MyMenuItem* GetCollectButton() const { return collectButton_; }
    engine::Label* GetPositionLabel() const { return position_; }
    engine::Sprite* GetTrophy() const { return trophy_; }
    const std::array<engine::Sprite*, 3>& GetRewardIcons() const { return icons_; }
    const std::array<engine::Label*, 3>& GetRewardAmounts() const { return amounts_; }
    int GetPlusCount() const { return static_cast<int>(pluses_.size()); }
    bool IsCollected() const { return collected_; }

private:
    void ShowRewards(float plateY);

    MyMenuItem* collectButton_ = nullptr;
    engine::Label* position_ = nullptr;
    engine::Sprite* trophy_ = nullptr;
    std::array<engine::Sprite*, 2> glows_{};
    std::array<engine::Sprite*, 3> icons_{};
    std::array<engine::Label*, 3> amounts_{};
    std::vector<engine::Label*> pluses_;
    // The place and group of this showing, read when it began.
    int rank_ = -1;
    int group_ = 0;
    bool collected_ = false;
    engine::BigNumber rewardViruses_;
};

class WarSeasonMissedLayer : public MessageWindowLayer {
public:
    static constexpr int kLeaderboardTag = 1;

    bool init() override;
    void OnShow() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
};
