/*
 * Fills the warning page with two wrapped texts and one mail button. Setup adds the texts to the
 * tab's layer node and Release takes them off again, while the button comes in through
 * CreateMenuItems and is answered in HandleTouch by its tag.
 */
#include "online/multiplayer/tab_mp_warning.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "online/links/maker_links.h"
#include "online/multiplayer/tab_content.h"

namespace {

constexpr const char* kEmailSubject = "Moldacre - Problem, Idea, Suggestion";

}  // namespace

std::shared_ptr<TabMPWarning> TabMPWarning::create(int id) {
    auto tab = engine::Node::Make<TabMPWarning>();
    return tab->initWithParams(id) ? tab : nullptr;
}

void TabMPWarning::CreateMenuItems(MenuItems& items) {
    mp_tabs::AddButton(*this, items, kEmailTag, "btn5", "Email Us", 0.6f, mp_tabs::FromCentre(0.0f, -260.0f));
}

void TabMPWarning::Setup() {
    engine::Node& content = *GetLayerNode();
    notice_ = mp_tabs::AddWrappedText(
        content,
        "Your war score submitting is DISABLED for this war season. To prevent cheating anyone who continues the game "
        "from a cloud save will not participate in the current war season. Score submitting will continue normally "
        "after the current war season is over.",
        mp_tabs::FromCentre(0.0f, 300.0f), 0.7f, 1300.0f, 93);
    contact_ = mp_tabs::AddWrappedText(content, "If you have any questions please contact us",
                                       mp_tabs::FromCentre(0.0f, -100.0f), 0.7f, 1300.0f, 93);
    // This tab sets no leaderboard kind, so the base Setup leaves its fetch start at once and asks
    // the server for nothing.
    TabMultiplayer::Setup();
}

void TabMPWarning::Release() {
    TabMultiplayer::Release();
    // The pointers are null before the first Setup and after a release, so a label already taken
    // off is not touched again.
    for (engine::Label* label : {notice_, contact_})
        if (label) label->RemoveFromParent();
    notice_ = contact_ = nullptr;
}

void TabMPWarning::HandleTouch(int tag) {
    if (tag != kEmailTag) return;
    PlaySound("tap_button");
    // Opens the mail composer with the subject filled in; nothing is sent by itself.
    Manager().SendEmail(maker::kFeedbackEmail, kEmailSubject, "");
}
