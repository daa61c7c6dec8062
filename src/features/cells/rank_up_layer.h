// "EXTRACTOR RANK UP": the extractor's ten stars, its bonus now and at the next rank, and the next rank for gold.
#pragma once

#include <array>

#include "app/message_window_layer.h"
#include "features/side_features_farm.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class RankUpCellsExtractorLayer : public MessageWindowLayer, public SideFeatureDialog {
public:
    static constexpr int kRankUpTag = 11;
    static constexpr int kStars = 10;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    void CreateMenuItems(MenuItems& items) override;
    // The price on the button and whether it can be had now.
    void UpdateMenuItem();

    const MyMenuItem* GetButton() const { return button_; }

private:
    int Rank() const;
    // The texts and the stars, for the rank shown now.
    void ShowRank();

    MyMenuItem* button_ = nullptr;
    engine::Sprite* goldIcon_ = nullptr;
    engine::Label* bonusText_ = nullptr;
    engine::Label* caption_ = nullptr;
    std::array<engine::Sprite*, kStars> stars_{};
    int shownRank_ = -1;
};
