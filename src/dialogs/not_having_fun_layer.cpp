/*
 * Asks an unhappy player for feedback and opens an email for it. Both ways out report to the
 * farm's dialogs through OnRateGameOfferDone: false once the player chooses to write, true from
 * OnClose, which keeps later offers possible.
 */
#include "dialogs/not_having_fun_layer.h"

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "online/links/maker_links.h"

namespace {

constexpr ButtonStyle kWideButton{.pictures = "btn3"};
constexpr const char* kFeedbackSubject = "Moldacre - Not Fun";

}  // namespace

bool NotHavingFunLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("OH NO! WHY?");
    return true;
}

void NotHavingFunLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, kTellUsTag, "Tell Us", ui::At(0.0f, -402.0f), kWideButton);
}

void NotHavingFunLayer::OnShow() {
    AddForShow(
        ui::BodyText("Please tell us what you don't like about this game. Any suggestions and ideas are "
                     "welcome. We will do our best to make Moldacre a better game for you!",
                     ui::At(0.0f, 358.0f), 0.6f));
    AddForShow(ui::Picture("ui_zombie_crying.png", ui::At(0.0f, -122.0f)), kZWindow);
    MessageWindowLayer::OnShow();
}

void NotHavingFunLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kTellUsTag) {
        // The offer is settled and the window left before the email is started. The body is empty
        // for the player to fill in, and the return keeps the handled tag from the base callback.
        Dialogs().OnRateGameOfferDone(false);
        OnBack(false);
        Manager().SendEmail(maker::kFeedbackEmail, kFeedbackSubject, "");
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}

void NotHavingFunLayer::OnClose() { Dialogs().OnRateGameOfferDone(true); }
