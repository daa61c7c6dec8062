/*
 * Explains where infectious cells come from and leads on to the infection map. CreateMenuItems
 * puts one tagged button at the shared main-button position, OnShow lays the text and the picture
 * by measuring up from that same point, and MenuCallback turns a press with that tag into a switch
 * of overlays.
 */
#include "features/cells/cells_layer.h"

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/menu_table.h"
#include "engine/sprite.h"
#include "features/dialog_layout.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kPictureAboveButton = 340.0f;
constexpr ButtonStyle kInfectButton{"btn_big", "font.fnt", 0.55f};

}  // namespace

bool CellsLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("INFECTIOUS CELLS");
    return true;
}

void CellsLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, kInfectTag, "Infect humans now! Hooray for zombies!", features::MainButtonPosition(),
              kInfectButton);
}

void CellsLayer::OnShow() {
    const float buttonY = features::MainButtonPosition().y;
    features::AddDescription(*this,
                             "To infect the world you need infectious cells. You get cells by extracting them from "
                             "your zombies. Feed your zombies with pets to get bonus cells.",
                             buttonY);
    // The button stands 402 units below the screen's centre, so adding 340 places the picture 62
    // below it, before scaling by S().
    AddForShow(ui::Picture("ui_cells.png", {Window().width / 2.0f, buttonY + kPictureAboveButton * S()}), kZWindow);
    MessageWindowLayer::OnShow();
}

void CellsLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kInfectTag) {
        OnBack(false);
        Farm().ShowOverlayMenu(MENU_INFECTION_MAP, MENU_NONE, -1);
    }
    MessageWindowLayer::MenuCallback(item);
}
