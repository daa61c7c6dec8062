// Bodies of other groups that the settings page's dialogs call before those groups are written; each goes
// when its group lands.
#include "app/menu_table.h"
#include "mainscreen/main_layer.h"

// TODO(loop): the whole preparation for showing; until then only the first-run welcome of a new game.
void MainLayer::PrepareForOnShow() {
    if (state_.tutorial.CurrentTutorialStep == 0) ShowOverlayMenu(MENU_WELCOME_TO_MOLDACRE, -1, -1);
}
