// What the main screen keeps only while the game runs: the mode, the dialogs it will return to, the outside
// tasks under way, and the news badges of the menu.
#pragma once

#include <array>

#include "engine/big_number.h"

enum class GameMode { Normal = 0, Spawn = 1, Extract = 2, Sacrifice = 3, Feed = 4, BellyDance = 5, CocktailServed = 6 };

// The spawn amount selector: x1, x10, x50 and as many as affordable.
enum class SpawnMultiplier { One = 0, Ten = 1, Fifty = 2, Max = 3 };

// What the main screen's own rewarded video pays.
enum class VideoPurpose { None = -1, TimeSkip = 0, CellsExtraction = 1 };

// Entries of the menu button's badge.
enum MenuNewsEntry {
    MENU_NEWS_UPGRADE_AFFORDABLE = 0,
    MENU_NEWS_ACHIEVEMENT = 1,
    MENU_NEWS_ZOMBOX = 2,
    MENU_NEWS_ZOMBIE_LAB = 3,
    MENU_NEWS_BABES = 4,
    MENU_NEWS_PETS = 5,
    MENU_NEWS_COUNT = 6,
};

struct Session {
    GameMode Mode = GameMode::Normal;
    SpawnMultiplier SpawnMultiplierIndex = SpawnMultiplier::One;
    bool OfflineReplayRunning = false;
    bool LoadStateRunning = false;
    bool IgnoreNextTouch = false;

    bool ExternalTaskRunning = false;
    bool ExternalTaskFlag = false;  // the task ends at the next return to the foreground
    bool FanpageVisited = false;
    int PendingOverlayMenu = -1;  // to open at the next return to the foreground

    bool VideoAdRunning = false;
    bool VideoAdSkipped = false;
    VideoPurpose VideoAdPurpose = VideoPurpose::None;

    // Where the dialogs return to: a menu id and its page, -1 for none.
    int OverlayMenuParam1 = -1;
    int OverlayMenuParam2 = -1;
    int NotEnoughGoldParam1 = -1;
    int NotEnoughGoldParam2 = -1;
    int PleaseWaitParam1 = -1;
    int PleaseWaitParam2 = -1;

    int PendingFeatureUnlocked = -1;  // a feature announcement held back until its delay runs out
    double FeatureUnlockedDelay = 0.0;
    std::array<bool, MENU_NEWS_COUNT> MenuNews{};
    bool HUDMultiplayerWarnNeeded = false;
    // The warning that a newer build is needed comes once a run (raised when the screen is first shown).
    bool UpdateGameWarningAllowed = false;

    // The viruses the welcome-back dialog reports.
    engine::BigNumber OfflineVirusesSum;
};
