/*
 * Warns what a reset takes and keeps, then either starts the game over or returns to the settings.
 * The text is a fixed table laid out at each showing, and the two buttons lead to different ends
 * of MenuCallback.
 */
#include "dialogs/reset_layer.h"

#include <array>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/menu_item_tags.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

constexpr float kTextScale = 0.6f;
constexpr ButtonStyle kSmallButton{.pictures = "btn"};

struct Paragraph {
    float y;
    const char* text;
};
// The array takes its size from the entries, so a paragraph can be added without touching OnShow.
// Heights count upwards from the window's middle, from 348 at the top to -182 just above the
// buttons.
constexpr std::array kParagraphs{
    Paragraph{348.0f,
              "You will loose everything! Your unlocked zombies, pets, babes, gold, world infection... will be gone!"},
    Paragraph{138.0f,
              "You will NOT loose your awards and war avatar! So, you can continue to compete and keep all the awards "
              "earned!"},
    Paragraph{-182.0f, "Do you want to reset the game and start over?"},
};

}  // namespace

bool ResetLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("RESET EVERYTHING?");
    return true;
}

void ResetLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, MENU_ITEM_NO, "No", ui::At(-200.0f, -402.0f), kSmallButton);
    AddButton(items, MENU_ITEM_YES, "Yes", ui::At(200.0f, -402.0f), kSmallButton);
}

void ResetLayer::OnShow() {
    for (const Paragraph& paragraph : kParagraphs)
        AddForShow(ui::BodyText(paragraph.text, ui::At(0.0f, paragraph.y), kTextScale));
    MessageWindowLayer::OnShow();
    // A reset is answered, never dismissed.
    GetCloseSprite()->SetVisible(false);
}

void ResetLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    switch (item->GetTag()) {
        case MENU_ITEM_YES:
            // The window is left before the game is reset, and the return keeps the base callback
            // from running after the reset.
            OnBack(false);
            Dialogs().ResetGame();
            return;
        case MENU_ITEM_NO:
            // "No" goes back to the settings tab and, unlike "Yes", still reaches the base
            // callback.
            Farm().ShowMainMenu(MAIN_MENU_TAB_SETTINGS);
            break;
        default:
            break;
    }
    MessageWindowLayer::MenuCallback(item);
}
