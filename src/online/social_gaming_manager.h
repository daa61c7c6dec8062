// The platform's game services: sign-in, achievements and scores.
#pragma once

#include <string>

class SocialGamingManager {
public:
    static SocialGamingManager* Get();
    bool IsAvailable() const;
    bool IsSignedIn() const;
    void AuthenticatePlayer();
    void UnlockAchievement(const std::string& name);
    void SubmitAchievement(const std::string& name, float percent);
};
