// The row of one babe: a wide panel with her picture, name and nine rank stars, her pitch, the bonus her rank
// gives, and the gold button for the next rank. A bought rank is celebrated and can be bragged about.
#pragma once

#include <array>

#include "menu/tab_item.h"

class BabeItem;
class FarmScreen;
class GameModel;

class TabItemBabe : public TabItem {
public:
    static constexpr int kStars = 9;

    static std::shared_ptr<TabItemBabe> create(GameModel& model, FarmScreen& farm, BabeItem* babe);
    bool initWithParams(BabeItem* babe);
    using TabItem::initWithParams;

    float GetWidth() const { return width_; }
    void OnRankUp();
    bool CanShowMenuItem() const override;

    engine::Label* GetBonusLabel() const { return bonusLabel_; }
    engine::Label* GetRankUpLabel() const { return rankUpLabel_; }
    engine::Sprite* GetStar(int i) const { return stars_[i]; }

private:
    void BuildPanel();
    void BuildPortrait(const BabeItem& babe);
    void BuildButtonAndTexts(const BabeItem& babe);
    BabeItem* Babe() const;

    std::array<engine::Sprite*, 5> background_{};
    engine::Sprite* picture_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    std::array<engine::Sprite*, kStars> stars_{};
    engine::Label* bonusLabel_ = nullptr;
    engine::Label* captionLabel_ = nullptr;
    engine::Label* rankUpLabel_ = nullptr;
    float width_ = 0.0f;
};

// The bonus a babe's rank gives, as her row writes it.
std::string BabeBonusText(int babe, int rank);
