// Tags of buttons and tappable sprites that mean the same in every dialog. Each layer's other tags are its own.
#pragma once

enum MenuItemTag {
    MENU_ITEM_GET_GOLD = 115,
    MENU_ITEM_WATCH_VIDEO = 119,
    MENU_ITEM_YES = 135,
    MENU_ITEM_NO = 136,
    MENU_ITEM_BRAG = 140,
    MENU_ITEM_CLOSE = 172,
};
