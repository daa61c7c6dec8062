// Reports scores and achievements to the platform's game services and opens their leaderboards and achievements.
// The back end follows the store build on every call: the Amazon build's game services take a percent for an
// achievement, every other build's take whole steps, counted from the progress last reported.
#pragma once

#include <string>

class SocialGamingManager {
public:
    // The one manager, made on first use.
    static SocialGamingManager* Get();

    bool IsAvailable() const { return true; }
    bool IsSignedIn() const;
    // Nothing to do: the show operations sign in when they need to.
    void AuthenticatePlayer() {}
    // The third argument is not used.
    void SubmitScore(const std::string& leaderboard, int score, const char* unused = "");
    void SubmitAchievement(const std::string& id, float percent);
    void IncrementAchievement(const std::string& id, int amount);
    void UnlockAchievement(const std::string& id);
    // An empty name shows every leaderboard.
    void ShowLeaderboard(const std::string& name);
    void ShowAchievements();
    void Hide() {}
    void ResetAchievements() {}

    static std::string GetAchievementUserDefaultKeyName(const std::string& id) { return "Achievement_" + id; }
    // Where the last reported percent of an achievement is kept (builds other than Amazon).
    static std::string GetProgressKey(const std::string& id) {
        return GetAchievementUserDefaultKeyName(id) + "_progress";
    }
};
