/*
 * Shows a notice with a button that opens the store page and then closes the dialog.
 * CreateMenuItems gives the button its tag, and MenuCallback looks for that tag and leaves other
 * taps to the base window.
 */
#include "dialogs/update_game_warning_layer.h"

#include "app/dialog_builders.h"
#include "engine/label.h"
#include "online/links/maker_links.h"
#include "online/links/url_helper.h"

bool UpdateGameWarningLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("UPDATE AVAILABLE");
    return true;
}

void UpdateGameWarningLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, kStoreTag, "Open App Store", ui::At(0.0f, -402.0f));
}

void UpdateGameWarningLayer::OnShow() {
    MessageWindowLayer::OnShow();
    AddForShow(
        ui::BodyText("You need to update the game to the latest version to take advantage of the game's "
                     "newest features! Thank you!",
                     ui::At(0.0f, 178.0f), 0.6f));
}

void UpdateGameWarningLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kStoreTag) {
        URLHelper::Get()->OpenAppStoreURL(maker::kAppStoreId);
        // The dialog closes whether or not the store page opened.
        OnBack(false);
        // Ends here, so the base class never sees the store tap.
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}
