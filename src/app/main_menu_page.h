// The pages of the main menu window, the one place where they are numbered: the number travels with a dialog
// that returns to its page, and is the page's place among the window's pages. There is no page 5.
#pragma once

#include <array>

enum MainMenuTab {
    MAIN_MENU_TAB_KEEP = -1,  // the page the window shows already
    MAIN_MENU_TAB_HOME = 0,
    MAIN_MENU_TAB_VIRUS_UPGRADES = 1,
    MAIN_MENU_TAB_HEAD_UPGRADES = 2,
    MAIN_MENU_TAB_GOLD_UPGRADES = 3,
    MAIN_MENU_TAB_ZOMBOXES = 4,
    MAIN_MENU_TAB_ZOMBIE_LAB = 6,
    MAIN_MENU_TAB_BABES = 7,
    MAIN_MENU_TAB_PETS = 8,
    MAIN_MENU_TAB_ACHIEVEMENTS = 9,
    MAIN_MENU_TAB_SETTINGS = 10,
};

inline constexpr int kMainMenuPageCount = 10;
// The pages in the order they are made and looked through: the side tabs end with the settings, then the
// achievements.
inline constexpr std::array<MainMenuTab, kMainMenuPageCount> kMainMenuPageOrder{
    MAIN_MENU_TAB_HOME,     MAIN_MENU_TAB_VIRUS_UPGRADES, MAIN_MENU_TAB_HEAD_UPGRADES, MAIN_MENU_TAB_GOLD_UPGRADES,
    MAIN_MENU_TAB_ZOMBOXES, MAIN_MENU_TAB_ZOMBIE_LAB,     MAIN_MENU_TAB_BABES,         MAIN_MENU_TAB_PETS,
    MAIN_MENU_TAB_SETTINGS, MAIN_MENU_TAB_ACHIEVEMENTS};
