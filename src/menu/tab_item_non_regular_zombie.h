// The row of an animal or epic zombie in the zombie lab: its picture hidden behind a five by five grid of cards.
// Each card is a puzzle piece the player uncovers, at random, for an animal card or ten epic coins; the last one
// completes the zombie, which then shows its name and may be bragged about.
#pragma once

#include <array>

#include "menu/menu_queries.h"
#include "menu/tab_item.h"

class FarmScreen;
class GameModel;
struct GameState;

class TabItemNonRegularZombie : public TabItem {
public:
    // The unlock button's tag.
    static constexpr int kUnlockTag = 63;
    static constexpr int kSparkles = 20;

    // The row of the zombie `index` of kind `type`, drawn from `model`; a completed zombie scores on `farm`.
    static std::shared_ptr<TabItemNonRegularZombie> create(GameModel& model, FarmScreen& farm, int type, int index);
    bool initWithParams(int type, int index);
    using TabItem::initWithParams;

    void update(float dt) override;
    void UpdateMenuItemIcon() override;
    bool CanShowMenuItem() const override;
    void PrepareForScreenCaptureAndShare() override;

    void UnlockPiece(int piece);
    void CreateNameLabel();

    menu::ZombieKind GetKind() const { return kind_; }
    int GetZombieIndex() const { return index_; }
    int CountCards() const;
    engine::Label* GetNameLabel() const { return nameLabel_; }

    engine::Sprite* GetCardIcon() const { return cardIcon_; }

private:
    const GameState& State() const;
    bool IsComplete() const;
    void AddCardIcon(const char* card);

    menu::ZombieKind kind_ = menu::ZombieKind::Animal;
    int index_ = 0;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* shadow_ = nullptr;
    engine::Sprite* cardIcon_ = nullptr;
    std::array<engine::Sprite*, 25> cards_{};
    engine::Label* nameLabel_ = nullptr;
    engine::Label* unlockedLabel_ = nullptr;
    int sparklesLeft_ = 0;
    float sparkleTimer_ = 0.0f;
    bool bragPending_ = false;
};
