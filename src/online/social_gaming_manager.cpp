#include "online/social_gaming_manager.h"

#include "platform/services.h"

namespace {
platform::GameServices* Games() { return platform::Services().gameServices.get(); }
}  // namespace

SocialGamingManager* SocialGamingManager::Get() {
    static SocialGamingManager manager;
    return &manager;
}

// TODO: the rest of the game services (leaderboards, the sign-in flow).
bool SocialGamingManager::IsAvailable() const { return Games() && Games()->IsAvailable(); }
bool SocialGamingManager::IsSignedIn() const { return Games() && Games()->IsSignedIn(); }
void SocialGamingManager::AuthenticatePlayer() {
    if (Games()) Games()->SignIn();
}
void SocialGamingManager::UnlockAchievement(const std::string& name) {
    if (Games()) Games()->UnlockAchievement(name);
}
void SocialGamingManager::SubmitAchievement(const std::string& name, float percent) {
    if (Games()) Games()->SubmitAchievement(name, percent);
}
