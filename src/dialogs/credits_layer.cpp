/*
 * Lists the team by role and shows three cards for other games that can be tapped. The cards are
 * plain sprites with consecutive tags: onTouchBegan finds the one under the finger, and
 * MenuCallback turns its tag back into a game index and opens the store. A touch that hits no card
 * takes the base's usual path.
 */
#include "dialogs/credits_layer.h"

#include <array>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "dialogs/dialog_content.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace {

constexpr float kHeadingScale = 0.6f;
constexpr float kNameScale = 0.7f;
constexpr const char* kTeam = "The Moldacre team";

// The heights are offsets from the window's centre. A name stands 60 below its heading and the
// next heading 150 below the last, as in 280 and 220, then 130 and 70.
struct Credit {
    const char* role;
    float headingY;
    float nameY;
};
constexpr std::array kCredits{
    Credit{"ART & DESIGN", 280.0f, 220.0f},
    Credit{"PROGRAMMING", 130.0f, 70.0f},
    Credit{"TESTING", -20.0f, -80.0f},
};

// The other games, by card; their store entries are the game manager's table.
constexpr std::array<const char*, CreditsLayer::kGames> kGameCards{"ui_credits_game1.png", "ui_credits_game2.png",
                                                                   "ui_credits_game3.png"};
// Indexed together with kGameCards, so the two must keep the same order.
constexpr std::array<float, CreditsLayer::kGames> kGameX{-280.0f, 0.0f, 280.0f};
constexpr float kGameY = -320.0f;

}  // namespace

bool CreditsLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("CREDITS");
    return true;
}

void CreditsLayer::OnShow() {
    auto greeting = ui::Text("Greetings from the dev team!", ui::At(0.0f, 380.0f), kHeadingScale);
    greeting->SetAnchorPoint({0.5f, 1.0f});
    AddForShow(std::move(greeting));
    for (const Credit& credit : kCredits) {
        AddForShow(ui::Text(credit.role, ui::At(0.0f, credit.headingY), kHeadingScale));
        auto name = ui::Text(kTeam, ui::At(0.0f, credit.nameY), kNameScale);
        name->SetColor(ui::kYellow);
        AddForShow(std::move(name));
    }
    auto invitation = ui::Text("Want to try out other idle games too?", ui::At(0.0f, -120.0f), kHeadingScale);
    invitation->SetAnchorPoint({0.5f, 1.0f});
    AddForShow(std::move(invitation));
    for (int game = 0; game < kGames; ++game) {
        auto card = ui::Picture(kGameCards[game], ui::At(kGameX[game], kGameY));
        // The cards get tags 169, 170 and 171; other tagged sprites in this window must stay out
        // of that range.
        card->SetTag(kFirstGameTag + game);
        AddForShow(std::move(card), kZWindow);
    }
    MessageWindowLayer::OnShow();
}

bool CreditsLayer::onTouchBegan(const engine::Touch& touch) {
    // A hit is claimed at once, so the base never sees that touch. The visibility check keeps a
    // hidden window from opening a store.
    if (IsVisible() && dialogs::TapTaggedSprite(*this, touch.GetLocation())) return true;
    return MessageWindowLayer::onTouchBegan(touch);
}

void CreditsLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    const int game = item->GetTag() - kFirstGameTag;
    // Tag 170 gives game 1. Tags of other items fall outside 0 to 2 and only reach the base.
    if (game >= 0 && game < kGames) Manager().OpenAppStore(game, true);
    MessageWindowLayer::MenuCallback(item);
}
