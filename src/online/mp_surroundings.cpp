#include "online/mp_surroundings.h"

#include "app/app_config.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "online/facebook_manager.h"

namespace {

class GameSurroundings : public MPSurroundings {
public:
    int GameId() const override { return AppConfig::Get()->getGameID(); }
    std::string AppBuild() const override {
        const GameManager* manager = GameApp::sharedGameManager();
        return manager ? manager->GetAppBuildString() : std::string();
    }
    std::string AppVersion() const override {
        const GameManager* manager = GameApp::sharedGameManager();
        return manager ? manager->GetAppVersionString() : std::string();
    }
    EAndroidPlatform StoreBuild() const override { return CurrentStoreBuild(); }

    bool IsFacebookLoggedIn() const override { return FacebookManager::Get()->IsLoggedIn(); }
    // The Facebook manager keeps no profile or friends yet: a player who is not logged in has none.
    std::string FacebookMeUserId() const override { return {}; }
    void SetFacebookMeScore(int) override {}
    std::vector<std::string> FacebookFriendIds() const override { return {}; }
    void SetFacebookFriendScore(const std::string&, int) override {}

    // The desktop's game services keep no leaderboards.
    void SubmitLeaderboardScore(const std::string&, int) override {}
};

}  // namespace

std::unique_ptr<MPSurroundings> MakeGameSurroundings() { return std::make_unique<GameSurroundings>(); }
