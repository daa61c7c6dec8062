// One page of the main menu window: a scrolling panel of rows, all of one kind. The page builds its rows and
// lays them out; a touch on it presses the rows' buttons, buys, unlocks, brags, collects and runs settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/main_menu_page.h"
#include "engine/big_number.h"
#include "menu/tab.h"

class BabeItem;
class FarmScreen;
class GameModel;
class MainMenuFarm;
class MainMenuLayer;
class Purchasable;
class TabItem;

// The five texts of a plain row.
struct TabItemParams {
    std::string icon;
    std::string description;
    std::string buttonText;
    std::string buttonIcon;
    std::string buttonPrefix;
};

class TabMainMenu : public Tab {
public:
    // The tag of an achievement row's collect button.
    static constexpr int kCollectTag = 167;
    // The zombie lab's sub-page labels.
    static constexpr int kLabLabelTags[] = {65, 66, 67};
    static constexpr float kMaxOutDist = 140.0f;
    static constexpr float kScrollSpeed = 744.0f;

    // The page `page`, whose rows read the game from `model` and show on `farm`, and which buys through
    // `menuFarm`.
    static std::shared_ptr<TabMainMenu> create(GameModel& model, FarmScreen& farm, MainMenuFarm& menuFarm,
                                               MainMenuTab page);
    bool initWithParams(int page) override;
    MainMenuTab GetMainMenuPage() const { return static_cast<MainMenuTab>(GetTabId()); }

    void Show() override;
    // The scroll step, then only the rows in or near the window are drawn.
    void update(float dt) override;
    float GetLayerSize() override;
    float GetLayerMaxOutDist() override;
    float GetLayerScrollSpeed() override;
    bool AllowSwipeTouch() override;
    bool OnTouchBeganForChildren(const engine::Touch& touch) override;
    void OnTouchMovedForChildren(const engine::Touch& touch) override;
    void OnTouchEndedForChildren(const engine::Touch& touch) override;
    void HandleTouch(const engine::Touch& touch) override;
    void HandleTouch(int tag) override {}
    using Tab::HandleTouch;

    TabItem* AddItem(Purchasable* item);
    // The texts of an item's row; the viruses' zombox exchange takes its price of now.
    TabItemParams GetItemParams(Purchasable* item) const;
    TabItem* AddItemZombie(int index);
    TabItem* AddItemNonRegularZombie(int type, int index);
    TabItem* AddItemSettings(int id, const std::string& image, const std::string& text);
    TabItem* AddItemBabe(BabeItem* babe);
    TabItem* AddItemAchievement(int group, int tag);
    TabItem* AddItem(std::shared_ptr<TabItem> row, float x0, float pitch, float y);

    void RemoveAllItems();
    TabItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    void FocusTabItem(int index, bool animate);

    void OnBuyPurchasable(Purchasable* item);
    void OnSocialShareDone(int result);
    TabItem* GetShareItem() const { return shareItem_; }
    // Shows the rows that reach into the window and hides the others; again only after a move or a refill.
    void ShowRowsInWindow();

private:
    GameModel* model_ = nullptr;
    FarmScreen* farm_ = nullptr;
    MainMenuFarm* menuFarm_ = nullptr;
    // The layout of the first row's kind.
    struct Layout {
        float pitchFactor;
        float startFactor;
        float width;
    };
    Layout GetLayout() const;
    int CountLayoutUnits() const;
    MainMenuLayer* GetWindow() const;
    engine::Vec2 PointOf(const engine::Node* button) const;
    void OnActionButtonReleased(TabItem* row);
    void Buy(TabItem* row, engine::Vec2 point);
    void StartBrag(TabItem* row, int index);
    bool HandleSettingsTag(TabItem* row, int tag);
    void CollectAchievement(TabItem* row);
    void CelebratePet(TabItem* row);

    std::vector<TabItem*> items_;
    engine::BigNumber halfHeads_;
    engine::BigNumber halfHeadsRemainder_;
    TabItem* shareItem_ = nullptr;
    // Where the content stood when the rows were last shown or hidden, and whether rows came or went since.
    float rowsShownAt_ = 0.0f;
    bool rowsChanged_ = true;
};
