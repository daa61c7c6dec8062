// The world infection map: six continents tinted by their infected share, where the player spends the infectious
// cells, and a header with the world's infection level.
#pragma once

#include <array>
#include <vector>

#include "app/overlay_layer.h"
#include "minigames/mini_games_farm.h"
#include "model/state/side_features.h"

class MyMenuItem;

class InfectionMapLayer : public OverlayLayer, public MiniGameScreen {
public:
    static constexpr int kTagLevelList = 45;  // the level badge and the question mark
    static constexpr int kTagFirstContinent = 46;
    enum View { MAP = 0, LEVEL_LIST = 1 };

    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void CreateMenuItems(MenuItems& items) override;

    void InfectContinent(int continent);
    void UpdateMenuItems();
    void UpdateWorldInfectionStatus();
    void UpdateInfectionLevel(bool animate);
    static engine::Vec2 GetContinentButtonCenter(int continent);
    // The map, or the list of the seventeen levels over it.
    void SetState(int view);
    int GetState() const { return view_; }

private:
    struct ContinentNodes {
        engine::Sprite* map = nullptr;
        engine::Label* percentage = nullptr;
        engine::Sprite* icons = nullptr;
        engine::Label* count = nullptr;
    };
    void BuildHeader();
    void BuildContinent(int continent);
    void BuildLevelUpPopup();
    void BuildLevelList();
    // Icons and counts ride on the pressed look of their buttons.
    void FollowPressedButtons();

    // One level of the list: its badge, number, name, reward and the tick of a level reached.
    struct LevelRow {
        engine::Label* number = nullptr;
        engine::Sprite* done = nullptr;
        std::vector<engine::Node*> nodes;
    };

    std::array<MyMenuItem*, kContinents> buttons_{};
    std::array<ContinentNodes, kContinents> continents_{};
    engine::Sprite* badge_ = nullptr;
    engine::Sprite* barBack_ = nullptr;
    engine::Sprite* barFront_ = nullptr;
    engine::Label* levelNumber_ = nullptr;
    engine::Label* levelName_ = nullptr;
    engine::Label* worldShare_ = nullptr;
    engine::Label* infectedCount_ = nullptr;
    engine::Label* worldCount_ = nullptr;
    engine::Label* separator_ = nullptr;
    engine::Sprite* infectedIcon_ = nullptr;
    engine::Sprite* humanIcon_ = nullptr;
    engine::Sprite* question_ = nullptr;
    engine::Sprite* listBackdrop_ = nullptr;
    std::array<LevelRow, kTopWorldInfectionLevel> levelRows_{};
    int view_ = MAP;
    engine::Node* popup_ = nullptr;
    engine::Label* popupNumber_ = nullptr;
    float levelUpCountdown_ = 0.0f;
    int levelUpGold_ = 0;
};
