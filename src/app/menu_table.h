// Every screen of the game and the menu id under which it stands in the menu scene. The one table is in
// menu_table.cpp; a dialog joins the game by filling in its row there.
#pragma once

#include <memory>
#include <vector>

class MenuLayer;

enum EMenuId {
    MENU_NONE = -1,
    MENU_MAIN = 0,
    MENU_MAIN_MENU = 1,
    MENU_CHOOSE_ZOMBIE = 2,
    MENU_CHOOSE_PET = 3,
    MENU_WELCOME_BACK = 4,
    MENU_SACRIFICE = 5,
    MENU_SACRIFICE_RESULTS = 6,
    MENU_SACRIFICE_NOT_ALLOWED = 7,
    MENU_ZOMBIE_HEADS = 8,
    MENU_FEED = 9,
    MENU_COMMANDOS_INTRO = 10,
    MENU_COMMANDO_ATTACK_AFTERMATH = 11,
    MENU_POPCORN = 12,
    MENU_BELLY_DANCE = 13,
    MENU_NOT_ENOUGH_GOLD = 14,
    MENU_SPIN_AND_WIN = 15,
    MENU_RURUZIVURA = 16,
    MENU_NEXT_COMMANDO_ATTACK = 19,
    MENU_CLAIM_ZOMBIE_PART = 20,
    MENU_INFECTION_MAP = 21,
    MENU_CELLS = 22,
    MENU_RANK_UP_CELLS_EXTRACTOR = 23,
    MENU_CREDITS = 24,
    MENU_STATS = 25,
    MENU_RESET = 26,
    MENU_REVIVE = 28,
    MENU_PET = 29,
    MENU_PET2 = 30,
    MENU_CORN = 31,
    MENU_BRAIN_COCKTAILS = 32,
    MENU_BRAIN_COCKTAILS_LOCKED = 33,
    MENU_HAVING_FUN_QUESTION = 34,
    MENU_RATE_GAME = 35,
    MENU_NOT_HAVING_FUN = 36,
    MENU_PLEASE_WAIT = 37,
    MENU_CONFIRM_HEAD_UPGRADE = 38,
    MENU_CLOUD_SYNC = 39,
    MENU_WELCOME_TO_MOLDACRE = 40,
    MENU_TELL_A_FRIEND = 44,
    MENU_MULTIPLAYER = 45,
    MENU_WAR_SEASON_ENDED = 46,
    MENU_WAR_SEASON_MISSED = 47,
    MENU_CHOOSE_AVATAR = 48,
    MENU_UPDATE_GAME_WARNING = 49,
    MENU_MESSAGE_BOX = 50,
    MENU_DAILY_REWARDS = 51,
    MENU_EPIC_MEMORY_GAME = 53,
    MENU_EPIC_MEMORY_GAME_LOCKED = 54,
    MENU_FEATURE_UNLOCKED = 55,
    MENU_DOUBLE_CAT_GIFT = 56,
};

struct MenuLayerEntry {
    EMenuId id;
    std::shared_ptr<MenuLayer> layer;
};

// Every layer, made in its order of creation (the order in which scene events reach them). A layer whose
// creation fails is left out.
std::vector<MenuLayerEntry> CreateMenuLayers();
// The main menu window's page, for a message box that returns to it.
int GetMainMenuSelectedTab();
