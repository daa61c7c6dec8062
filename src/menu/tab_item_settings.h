// An entry of the settings page: a picture with a caption. The picture carries the entry's id as its tag, and a
// tap on it runs the entry's action.
#pragma once

#include "menu/tab_item.h"

// The settings entries, carried as the tags of their pictures.
enum SettingsItemId {
    SETTINGS_RATE = 153,
    SETTINGS_GAME_SERVICES = 154,
    SETTINGS_STATS = 155,
    SETTINGS_CLOUD_SYNC = 156,
    SETTINGS_TELL_A_FRIEND = 157,
    SETTINGS_SUPPORT_MAIL = 158,
    SETTINGS_MUSIC = 159,
    SETTINGS_SOUNDS = 160,
    SETTINGS_FACEBOOK = 161,
    SETTINGS_TWITTER = 162,
    SETTINGS_WEBSITE = 163,
    SETTINGS_MORE_GAMES = 164,
    SETTINGS_CREDITS = 165,
    SETTINGS_RESET = 166,
};

class FarmScreen;
class GameModel;

class TabItemSettings : public TabItem {
public:
    static std::shared_ptr<TabItemSettings> create(GameModel& model, FarmScreen& farm, int id, const std::string& image,
                                                   const std::string& text);
    bool initWithParams(int id, const std::string& image, const std::string& text);
    using TabItem::initWithParams;
};
