// The world infection map: six continents tinted by their infected share, where the player spends the infectious
// cells, and a header with the world's infection level.
#pragma once

#include <array>

#include "app/overlay_layer.h"
#include "mainscreen/state/side_features.h"

class MyMenuItem;

class InfectionMapLayer : public OverlayLayer {
public:
    static constexpr int kTagFirstContinent = 46;

    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;

    void InfectContinent(int continent);
    void UpdateMenuItems();
    void UpdateWorldInfectionStatus();
    void UpdateInfectionLevel(bool animate);
    static engine::Vec2 GetContinentButtonCenter(int continent);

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

    std::array<MyMenuItem*, kContinents> buttons_{};
    std::array<ContinentNodes, kContinents> continents_{};
    engine::Sprite* badge_ = nullptr;
    engine::Sprite* barBack_ = nullptr;
    engine::Sprite* barFront_ = nullptr;
    engine::Label* levelNumber_ = nullptr;
    engine::Label* levelName_ = nullptr;
    engine::Label* worldShare_ = nullptr;
    engine::Label* infectedCount_ = nullptr;
    engine::Node* popup_ = nullptr;
    engine::Label* popupNumber_ = nullptr;
    float levelUpCountdown_ = 0.0f;
    int levelUpGold_ = 0;
};
