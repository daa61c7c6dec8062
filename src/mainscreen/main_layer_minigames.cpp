// The farm's doors to the mini-games: a tap on the wheel's sign, the arcade machine or the cocktail bar.
#include <initializer_list>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/sprite.h"
#include "mainscreen/main_layer.h"
#include "model/economy/collection.h"

namespace {

// The memory game and the bar stay closed until the fourth plot.
constexpr int kMiniGamePlots = 4;

bool IsTapOn(engine::Vec2 point, std::initializer_list<const engine::Node*> nodes) {
    for (const engine::Node* node : nodes)
        if (node && node->IsVisible() && Manager().IsPointInSprite(point, node, true, true)) return true;
    return false;
}

}  // namespace

bool MainLayer::OnMiniGameTapped(engine::Vec2 point) {
    int menu = MENU_NONE;
    if (IsTapOn(point, {scene_.SpinAndWinSign, scene_.SpinAndWinIcon})) {
        // The wheel comes up over the HUD as it is.
        if (MenuScene* scene = Manager().GetMenuScene()) scene->ShowMenu(MENU_SPIN_AND_WIN);
        PlaySound("tap_tab");
        return true;
    }
    if (IsTapOn(point, {scene_.ArcadeMachine, scene_.ArcadeEpicCoinIcon})) {
        const bool allEpics = IsAllNonRegularZombiesUnlocked(economy::kZombieTypeEpic);
        const bool locked = state_.progress.ZombiePlotsUnlocked < kMiniGamePlots || allEpics;
        menu = locked ? MENU_EPIC_MEMORY_GAME_LOCKED : MENU_EPIC_MEMORY_GAME;
    } else if (GetGameMode() == GameMode::Normal &&
               IsTapOn(point, {scene_.BrainCocktailsSign, scene_.BrainCocktailsLockedSign, scene_.BrainCocktailIcon})) {
        menu = state_.cocktails.BrainCocktailState != 0 ? MENU_BRAIN_COCKTAILS : MENU_BRAIN_COCKTAILS_LOCKED;
    }
    if (menu == MENU_NONE) return false;
    ShowOverlayMenu(menu, -1, -1);
    PlaySound("tap_tab");
    return true;
}
