// The analytics events and Facebook app events that the model's rules send as they change the game.
#pragma once

#include <map>
#include <string>

#include "online/facebook_manager.h"
#include "platform/services.h"

namespace game_events {

inline void LogEvent(const std::string& name, const std::map<std::string, std::string>& fields) {
    if (auto& analytics = platform::Services().analytics) analytics->LogEvent(name, fields);
}

// Facebook hears of the player's progress only while the player is logged in.
inline void SendAppEvent(const std::string& name) {
    if (FacebookManager* facebook = FacebookManager::Get(); facebook && facebook->IsLoggedIn())
        facebook->OnAppEvent(name);
}

}  // namespace game_events
