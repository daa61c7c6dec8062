/*
 * Provides three small message windows: two offer a single action and one only brings news. In the
 * first two, CreateMenuItems tags the action button and MenuCallback picks out that tag, leaving
 * other items and null to the base class. A confirmed upgrade goes to the farm through Dialogs(),
 * which needs HandFarmDialogs to have been called first, while the gold window opens another menu
 * through Farm(). The upgrade text is added at init; the other two windows make their content at
 * each OnShow.
 */
#include "dialogs/confirmation_layers.h"

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr float kButtonY = -402.0f;
// Fields not named here keep the defaults of ButtonStyle.
constexpr ButtonStyle kConfirmButton{.pictures = "btn3", .labelScale = 0.8f};
constexpr ButtonStyle kGetGoldButton{.pictures = "btn"};

// Sets the caption and its size together; each init calls it only after the base init has
// succeeded.
void Title(MessageWindowLayer& dialog, const char* title, float scale) {
    dialog.SetTitle(title);
    dialog.GetTitle()->SetScale(scale);
}

}  // namespace

// --- BE SMART! ------------------------------------------------------------------------------------------------

bool ConfirmHeadUpgradeLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    Title(*this, "BE SMART!", 0.8f);
    // Made once: the text never changes.
    AddChildToMessageWindow(ui::BodyText("Hold on a second! This upgrade costs more than 50% of your current "
                                         "zombie heads. Are you sure you want to spend so much? You won't get "
                                         "these back!",
                                         ui::At(0.0f, 300.0f), 0.7f),
                            kZWindow);
    return true;
}

void ConfirmHeadUpgradeLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, MENU_ITEM_YES, "Yeah, do it!", ui::At(0.0f, kButtonY), kConfirmButton);
}

void ConfirmHeadUpgradeLayer::MenuCallback(engine::Node* item) {
    // Anything but the "Yeah, do it!" button ends here, so closing the window by another item
    // never reaches the purchase below.
    if (!item || item->GetTag() != MENU_ITEM_YES) {
        MessageWindowLayer::MenuCallback(item);
        return;
    }
    // The purchase is confirmed before the window goes back, so it is already under way when the
    // previous screen returns.
    Dialogs().ConfirmHeadUpgradePurchase();
    OnBack(false);
}

// --- NOT ENOUGH GOLD ------------------------------------------------------------------------------------------

bool NotEnoughGoldLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    Title(*this, "NOT ENOUGH GOLD", 0.8f);
    return true;
}

void NotEnoughGoldLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, MENU_ITEM_GET_GOLD, "Get more", ui::At(0.0f, kButtonY), kGetGoldButton);
}

void NotEnoughGoldLayer::OnShow() {
    AddForShow(
        ui::BodyText("You don't have enough gold for this. Do you want to get some?", ui::At(0.0f, 378.0f), 0.6f));
    AddForShow(ui::Picture("ui_notenoughgold.png", ui::At(0.0f, -62.0f)), kZWindow);
    MessageWindowLayer::OnShow();
}

void NotEnoughGoldLayer::MenuCallback(engine::Node* item) {
    // Only "Get more" goes on to the lines below; the close button and the like keep the base's
    // handling.
    if (!item || item->GetTag() != MENU_ITEM_GET_GOLD) {
        MessageWindowLayer::MenuCallback(item);
        return;
    }
    // The window that asked comes back first; the cinema then takes its place.
    OnBack(false);
    Farm().ShowOverlayMenu(MENU_RURUZIVURA, -1, -1);
}

// --- COMMANDOS ATTACK SOON! -----------------------------------------------------------------------------------

bool NextCommandoAttackLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    Title(*this, "COMMANDOS ATTACK SOON!", 0.7f);
    return true;
}

// This window adds no button and no callback of its own, so its menu is wholly the base's.
void NextCommandoAttackLayer::OnShow() {
    AddForShow(
        ui::BodyText("Our scouts are reporting that the commandos are organizing an attack against our "
                     "zombies! Be prepared, boss. Many rewards can be obtained!",
                     ui::At(0.0f, 360.0f), 0.6f));
    AddForShow(ui::Picture("ui_next_commando_attack.png", ui::At(0.0f, -200.0f)), kZWindow);
    MessageWindowLayer::OnShow();
}
