// A regular zombie of the zombie lab: its portrait made of the body parts collected so far over a dark
// silhouette, its rank in stars with the next star filling a quarter per part, and its name once unlocked.
#pragma once

#include <array>

#include "menu/tab_item.h"

class FarmScreen;
class GameModel;
struct GameState;

class TabItemZombie : public TabItem {
public:
    // The row of zombie `index`, drawn from what `model` knows of its parts and rank.
    static std::shared_ptr<TabItemZombie> create(GameModel& model, FarmScreen& farm, int index);
    bool initWithParams(int index);
    using TabItem::initWithParams;
    bool CanShowMenuItem() const override;
    bool NeedsSilhouette(int index) const;

    int GetZombieIndex() const { return zombieIndex_; }
    engine::Sprite* GetSilhouette() const { return silhouette_; }
    engine::Label* GetNameLabel() const { return nameLabel_; }
    // The quarter stars lit on the next rank's star.
    int GetPartStarCount() const;

private:
    const GameState& State() const;
    void AddStars(int rank, int parts, float y);

    engine::Sprite* shadow_ = nullptr;
    engine::Sprite* silhouette_ = nullptr;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* arm1_ = nullptr;
    engine::Sprite* arm2_ = nullptr;
    std::array<engine::Sprite*, 4> partStars_{};
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* dailyRewardIcon_ = nullptr;
    int zombieIndex_ = 0;
};
