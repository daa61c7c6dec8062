/*
 * Asks for a store rating and records how the player answered. The rate button reports false to
 * OnRateGameOfferDone, which ends the offers, while OnClose reports true and leaves them open.
 * MenuCallback adds the logging and passes every non-null item on to the base.
 */
#include "dialogs/rate_game_layer.h"

#include "app/dialog_builders.h"
#include "app/menu_item_tags.h"
#include "dialogs/dialog_content.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "platform/services.h"

namespace {

constexpr ButtonStyle kWideButton{.pictures = "btn3"};

}  // namespace

bool RateGameLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("AWESOME!");
    return true;
}

void RateGameLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, kRateTag, "Rate Us", ui::At(0.0f, -402.0f), kWideButton);
}

void RateGameLayer::OnShow() {
    AddForShow(
        ui::BodyText("Help making Moldacre even more awesome. Rate us 5 stars, spread the word, help others "
                     "know Moldacre as well as you do!",
                     ui::At(0.0f, 358.0f), 0.7f));
    AddForShow(ui::Picture("ui_rategame_star.png", ui::At(0.0f, -122.0f)), kZWindow);
    MessageWindowLayer::OnShow();
}

void RateGameLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    switch (item->GetTag()) {
        case kRateTag:
            Dialogs().OnRateGameOfferDone(false);
            OnBack(false);
            // The review service is optional: where the platform provides none, the prompt is
            // skipped, yet the offer still counts as done and the choice is logged.
            if (auto& review = platform::Services().review) review->Prompt();
            dialogs::LogChoice("rate_game", "rate");
            break;
        // Only logs; closing itself is left to the base callback below.
        case MENU_ITEM_CLOSE:
            dialogs::LogChoice("rate_game", "close");
            break;
        default:
            break;
    }
    MessageWindowLayer::MenuCallback(item);
}

void RateGameLayer::OnClose() { Dialogs().OnRateGameOfferDone(true); }
