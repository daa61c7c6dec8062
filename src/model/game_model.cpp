// The model's making, and the server client whose hooks it answers.
#include "model/game_model.h"

#include <utility>

#include "model/economy/daily_rewards.h"
#include "online/game_server_link.h"
#include "online/mp_server.h"

// The one client of the game server: it signs with the game's setting, keeps the calendar the server sends in the
// state, and asks the view for a save when a reply changed the player's data.
class GameModel::ServerClient : public MPServer {
public:
    ServerClient(GameModel& model, std::unique_ptr<MPSurroundings> surroundings)
        : MPServer(model.state_.online, std::move(surroundings)), model_(model) {}

    std::string MPGetCookie() override { return GetGameServerLink().secret; }
    void MPOnSaveData() override { model_.listener_->OnSaveWanted(); }
    void MPOnDailyRewardsProcessData(const std::string& text) override {
        economy::ProcessDailyRewardsText(text, model_.state_.calendar);
    }
    void MPOnDailyRewardsFailed(const std::string& /*text*/) override { model_.state_.calendar.ResetDailyRewards(); }

private:
    GameModel& model_;
};

GameModel::GameModel() : GameModel(MakeGameSurroundings()) {}

GameModel::GameModel(std::unique_ptr<MPSurroundings> surroundings)
    : server_(std::make_unique<ServerClient>(*this, std::move(surroundings))) {}

GameModel::~GameModel() = default;

MPServer& GameModel::Server() { return *server_; }
const MPServer& GameModel::Server() const { return *server_; }
