/*
 * Answers the server client's questions about the game around it by asking the game's managers
 * anew at every call. Nothing is kept here, so an answer holds only for the moment it is given;
 * scores go straight into the managers' records. The client gets the object from the factory at
 * the end and knows it only by its interface.
 */
#include "online/mp_surroundings.h"

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "online/facebook_manager.h"
#include "online/social_gaming_manager.h"

namespace {

class GameSurroundings : public MPSurroundings {
public:
    int GameId() const override { return AppConfig::Get()->getGameID(); }
    std::string AppBuild() const override { return Manager().GetAppBuildString(); }
    std::string AppVersion() const override { return Manager().GetAppVersionString(); }
    EAndroidPlatform StoreBuild() const override { return CurrentStoreBuild(); }

    bool IsFacebookLoggedIn() const override { return FacebookManager::Get()->IsLoggedIn(); }
    std::string FacebookMeUserId() const override { return FacebookManager::Get()->GetMeUserId(); }
    // Only a player whose own record was fetched has one to show the score in.
    void SetFacebookMeScore(int score) override {
        if (FacebookUserDetails* me = FacebookManager::Get()->GetMeDetails()) me->score = score;
    }
    std::vector<std::string> FacebookFriendIds() const override {
        std::vector<std::string> ids;
        // The ids are copied out, so a caller may hold them over several frames without pointing
        // into the manager's list.
        for (const auto& user : FacebookManager::Get()->GetFriends()) ids.push_back(user->id);
        return ids;
    }
    void SetFacebookFriendScore(const std::string& socialId, int score) override {
        for (const auto& user : FacebookManager::Get()->GetFriends()) {
            // The list is searched afresh, since it may have changed after the ids were handed
            // out.
            if (user->id != socialId) continue;
            user->score = score;
            return;
        }
    }

    void SubmitLeaderboardScore(const std::string& leaderboardId, int score) override {
        SocialGamingManager::Get()->SubmitScore(leaderboardId, score);
    }
};

}  // namespace

std::unique_ptr<MPSurroundings> MakeGameSurroundings() { return std::make_unique<GameSurroundings>(); }
