// What the main menu window, its pages and rows ask of the farm beyond `FarmScreen`: the shop's purchases, whose
// pick-ups fly on the farm, the pieces of the zombie lab and the tutorial's hand over the window. The farm screen
// answers it; the window derives from `MainMenuScreen` and is handed it when it is made (app/menu_table.cpp), and
// hands it on to its pages. The shop's lists and the daily rewards' calendar are the model's.
#pragma once

#include "app/main_menu_page.h"
#include "engine/geometry.h"

class Purchasable;

class MainMenuFarm {
public:
    virtual ~MainMenuFarm() = default;

    // --- The shop -----------------------------------------------------------------------------------------
    // Charges the price in the item's currency and applies it, its pick-up rising from `point`; false when short.
    virtual bool BuyPurchasable(Purchasable* item, engine::Vec2 point) = 0;
    // A costly head upgrade asks first; either answer returns to `page`.
    virtual void ShowConfirmHeadUpgradePurchase(Purchasable* item, MainMenuTab page, engine::Vec2 point) = 0;
    // An instant sacrifice is refused while a plot lies in ruins.
    virtual bool IsSomeZombiePlotRIP() const = 0;

    // --- The zombie lab -----------------------------------------------------------------------------------
    // Pays an animal card or ten epic coins for one piece of an animal (`type` 1) or epic (2) zombie.
    virtual void UnlockNonRegularZombiePiece(int type, int index, int piece) = 0;

    // --- The tutorial ------------------------------------------------------------------------------------
    virtual void ShowTutorialHand(engine::Vec2 position, bool flipped) = 0;
};

// The side of the main menu window that is handed the farm's menu face.
class MainMenuScreen {
public:
    void HandMainMenu(MainMenuFarm& farm) { menuFarm_ = &farm; }
    MainMenuFarm& MenuFarm() const { return *menuFarm_; }

private:
    MainMenuFarm* menuFarm_ = nullptr;
};
