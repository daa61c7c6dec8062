// The player's Facebook login and its app events.
#pragma once

#include <string>

class FacebookManager {
public:
    static FacebookManager* Get();
    static bool IsAvailable() { return true; }
    void Init();
    bool IsLoggedIn() const;
    void OnAppEvent(const std::string& name);
};
