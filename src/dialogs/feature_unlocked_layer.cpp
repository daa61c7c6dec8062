/*
 * Announces one newly opened part of the game and takes the player there. SetupForFeature picks
 * the entry by kind and fills the window, so it has to run before each showing. The kind it stores
 * decides later where "Discover!" leads: to the multiplayer window or to a main menu tab.
 */
#include "dialogs/feature_unlocked_layer.h"

#include <array>
#include <optional>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr float kTitleScale = 0.8f;
constexpr float kTextScale = 0.6f;
constexpr ButtonStyle kDiscoverButton{.labelScale = 0.8f};

struct Feature {
    const char* text;
    std::optional<MainMenuTab> mainMenuPage;  // none: the multiplayer window
};
// The index is the FeatureKind value, so both orders must stay the same. Kind 2, for example,
// gives the babes text and MAIN_MENU_TAB_BABES.
constexpr std::array<Feature, 4> kFeatures{{
    {"Participate in WARS and earn rewards and trophies! In camp wars players from two different camps will fight "
     "together to beat the other camp for new rewards!",
     std::nullopt},
    {"Open zomboxes to unlock new zombies or rank up extisting ones. Play mini-games and unlock new types of "
     "zombies: mythical and epic!",
     MAIN_MENU_TAB_ZOMBIE_LAB},
    {"Hire babes for permanent boosts!", MAIN_MENU_TAB_BABES},
    {"Who doesn't like cute pets? Make them fat and juicy, your zombies will like them even more!", MAIN_MENU_TAB_PETS},
}};

// Guards both uses of kFeatures: with four entries, kinds 0 to 3 pass, while -1 and 4 are turned
// away before they can index the array.
bool IsFeature(int kind) { return kind >= 0 && kind < static_cast<int>(kFeatures.size()); }

}  // namespace

bool FeatureUnlockedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("NEW FEATURE UNLOCKED!");
    GetTitle()->SetScale(kTitleScale);
    return true;
}

void FeatureUnlockedLayer::CreateMenuItems(MenuItems& items) {
    button_ = AddButton(items, kDiscoverTag, "Discover!", ui::At(0.0f, -402.0f), kDiscoverButton);
}

// The button outlives a showing, so its state and label are set anew each time, while text and
// picture are added for one showing. An unknown kind adds neither, and MenuCallback then ignores
// the button.
void FeatureUnlockedLayer::SetupForFeature(int kind) {
    kind_ = kind;
    button_->SetEnabled(true);
    button_->SetLabelText("Discover!");
    if (!IsFeature(kind)) return;
    AddForShow(ui::BodyText(kFeatures[kind].text, ui::At(0.0f, 360.0f), kTextScale), kZWindow);
    AddForShow(ui::Picture("ui_featureunlocked.png", ui::At(0.0f, -90.0f)), kZWindow);
}

void FeatureUnlockedLayer::MenuCallback(engine::Node* item) {
    if (!item || item->GetTag() != kDiscoverTag) {
        MessageWindowLayer::MenuCallback(item);
        return;
    }
    if (!IsFeature(kind_)) return;
    // The window of the feature takes this dialog's place.
    const std::optional<MainMenuTab> page = kFeatures[kind_].mainMenuPage;
    // An empty page stands for the multiplayer window. Its tab is chosen before the overlay is
    // requested, so that the window opens on the wars.
    if (!page) {
        MenuScene* scene = Manager().GetMenuScene();
        if (auto* wars = scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr)
            wars->SetTabToOpen(MP_TAB_WAR);
        Farm().ShowOverlayMenu(MENU_MULTIPLAYER, -1, -1);
    } else {
        Farm().ShowMainMenu(*page);
    }
}
