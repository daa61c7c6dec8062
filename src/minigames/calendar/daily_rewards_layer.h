// The 14-day daily rewards calendar: one place per day, the featured zombie beside it, and the claim of today's
// reward. The calendar itself, and what a claim pays, belong to the main screen.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/overlay_layer.h"
#include "engine/big_number.h"
#include "minigames/calendar/calendar_rules.h"
#include "minigames/mini_games_farm.h"

class MyMenuItem;
class Zombie;

class DailyRewardsLayer : public OverlayLayer, public MiniGameScreen {
public:
    static constexpr int kTagFirstPlace = 101;
    static constexpr int kTagClaim = 147;

    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    void OnDailyRewardSelected(int slot, bool byTap);
    void OnDailyRewardClaim();

    int GetSelectedDay() const { return selectedDay_; }
    MyMenuItem* GetClaimButton() const { return claim_; }
    // The featured zombie's figure; none when the calendar names no zombie of the game.
    engine::Node* GetFeaturedZombie() const;

private:
    // The nodes of one day's place.
    struct Cell {
        engine::Vec2 point;
        engine::Sprite* place = nullptr;
        engine::Sprite* overlay = nullptr;
        engine::Label* dayLabel = nullptr;
    };

    calendar::Progress ReadProgress() const;
    // The claim button for the selected day.
    void ShowClaimButton();
    void BuildFrame();
    void BuildFeatured();
    // What decides a cell's look.
    struct CellFacts {
        int kind = -1;
        bool featured = false;  // the zombie of the last day
        bool missed = false;
        bool next = false;  // the next day to be claimed
        bool lastClaimed = false;
    };
    void BuildCell(int slot, const calendar::Progress& progress);
    void AddCellPlace(int slot, const CellFacts& facts);
    void AddCellReward(int slot, const CellFacts& facts);
    void AddCellMarks(int slot);
    void AddCellDay(int slot, const CellFacts& facts, bool claimNow);
    void ShowTomorrowLabel();
    void AddClaimedOverlay(int slot);
    void SpawnClaimText(int slot, const engine::BigNumber& virusesBefore);
    void UpdateSparkles(float dt);

    int selectedDay_ = -1;
    float sparkleTimer_ = -1.0f;
    std::vector<engine::Sprite*> sparkles_;
    std::array<Cell, calendar::kDays> cells_{};
    engine::Vec2 windowPoint_;
    engine::Sprite* shadow_ = nullptr;
    engine::Sprite* featuredTitle_ = nullptr;
    engine::Label* featuredLabel_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::Label* tomorrow_ = nullptr;
    Zombie* zombie_ = nullptr;
    MyMenuItem* claim_ = nullptr;
};
