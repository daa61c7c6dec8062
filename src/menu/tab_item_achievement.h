// The row of one achievement: three stars, the description of the step being worked on, and at its right end a
// progress bar, a collect button with the step's gold, or a done mark once all three rewards are collected.
#pragma once

#include <array>
#include <string>

#include "menu/tab_item.h"

class AchievementGroup;
class FarmScreen;
class GameModel;

// The description of a group's step (0 to 2), or its completion text for step -1.
std::string AchievementDescription(int group, const AchievementGroup& achievement, int step);

class TabItemAchievement : public TabItem {
public:
    static constexpr int kAllCollected = -1;

    // The row of achievement `group`, kept in `model`; a collected reward scores on `farm`.
    static std::shared_ptr<TabItemAchievement> create(GameModel& model, FarmScreen& farm, int group, int tag);
    bool initWithParams(int group, int tag);
    using TabItem::initWithParams;

    engine::Sprite* GetSpriteWithTag() const override { return rightButton_; }
    void OnCollectReward();
    void UpdateDescription();
    void CreateProgressInfo();
    void CreateDoneIcon();

    int GetGroup() const { return group_; }
    int GetCurrentStep() const { return currentStep_; }
    engine::Label* GetPercentLabel() const { return percentLabel_; }
    engine::Label* GetRewardLabel() const { return rewardLabel_; }
    engine::Sprite* GetBarFill() const { return barFill_; }
    engine::Sprite* GetDoneIcon() const { return doneIcon_; }

private:
    AchievementGroup& Group() const;
    void CreateCollectInfo();
    void CentreReward();
    void RemoveCollectInfo();
    void RemoveProgressInfo();

    int group_ = 0;
    int tag_ = 0;
    int currentStep_ = 0;
    std::array<engine::Sprite*, 3> stars_{};
    engine::Sprite* rightButton_ = nullptr;
    engine::Sprite* doneIcon_ = nullptr;
    engine::Label* percentLabel_ = nullptr;
    engine::Sprite* barBackground_ = nullptr;
    engine::Sprite* barFill_ = nullptr;
    engine::Label* collectLabel_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Sprite* goldIcon_ = nullptr;
};
