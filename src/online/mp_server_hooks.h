// What the server client asks of its owner, the main screen: the signing secret, a save after a reply changed
// the player's data, and the daily-rewards calendar that the server sends.
#pragma once

#include <string>

class MPServerHooks {
public:
    virtual ~MPServerHooks() = default;

    // The secret that signs every request code; the game's setting, never sent.
    virtual std::string MPGetCookie() = 0;
    // A reply changed what the game saves: save it to the device.
    virtual void MPOnSaveData() = 0;
    // The calendar's 14 records, unchanged.
    virtual void MPOnDailyRewardsProcessData(const std::string& text) {}
    // No calendar could be had; the text is not worth reading.
    virtual void MPOnDailyRewardsFailed(const std::string& text) {}
};
