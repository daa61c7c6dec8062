/*
 * Passes scores, achievements and requests to open boards to the platform's game services, and
 * drops them when there are none. Achievement progress takes two paths: the Amazon build sends the
 * percent itself, while other builds send the whole steps gained since the percent saved in the
 * settings.
 */
#include "online/social_gaming_manager.h"

#include <cmath>

#include "app/store_build.h"
#include "engine/settings.h"
#include "platform/services.h"

namespace {

constexpr float kComplete = 100.0f;

// Null when the platform offers no game services, so callers test it before use.
platform::GameServices* Games() { return platform::Services().gameServices.get(); }
bool IsAmazon() { return CurrentStoreBuild() == ANDROID_PLATFORM_AMAZON; }

}  // namespace

SocialGamingManager* SocialGamingManager::Get() {
    static SocialGamingManager manager;
    return &manager;
}

bool SocialGamingManager::IsSignedIn() const { return Games() && Games()->IsSignedIn(); }

void SocialGamingManager::SubmitScore(const std::string& leaderboard, int score, const char*) {
    if (Games()) Games()->SubmitScore(leaderboard, score);
}

void SocialGamingManager::SubmitAchievement(const std::string& id, float percent) {
    if (!Games()) return;
    if (IsAmazon()) {
        Games()->SubmitAchievement(id, percent);
        return;
    }
    // Whole steps only; the fraction that the cut loses is not carried over.
    engine::Settings& settings = engine::Settings::Get();
    const std::string key = GetProgressKey(id);
    const float stored = settings.GetFloat(key, 0.0f);
    const int step = static_cast<int>(std::trunc(percent - stored));
    // Returning before the save lets small gains add up. From a stored 10, a report of 10.5 gives
    // step 0 and saves nothing; a later 11.25 sends 1 and saves 11.25. A lower percent gives a
    // negative step and is ignored too.
    if (step < 1) return;
    Games()->IncrementAchievement(id, step);
    settings.SetFloat(key, percent);
}

void SocialGamingManager::IncrementAchievement(const std::string& id, int amount) {
    if (Games() && !IsAmazon()) Games()->IncrementAchievement(id, amount);
}

void SocialGamingManager::UnlockAchievement(const std::string& id) {
    if (!Games()) return;
    if (IsAmazon())
        Games()->SubmitAchievement(id, kComplete);
    else
        Games()->UnlockAchievement(id);
}

void SocialGamingManager::ShowLeaderboard(const std::string& name) {
    if (!Games()) return;
    // The Amazon store shows the board without a sign-in; elsewhere the player signs in first.
    if (IsAmazon()) {  // NOLINT(bugprone-branch-clone)
        Games()->ShowLeaderboard(name);
    } else if (!Games()->IsSignedIn()) {
        // Only the sign-in starts here; this call does not go on to open the board.
        Games()->SignIn();
    } else if (name.empty()) {
        Games()->ShowAllLeaderboards();
    } else {
        Games()->ShowLeaderboard(name);
    }
}

void SocialGamingManager::ShowAchievements() {
    if (!Games()) return;
    if (IsAmazon() || Games()->IsSignedIn())
        Games()->ShowAchievements();
    else
        Games()->SignIn();
}
