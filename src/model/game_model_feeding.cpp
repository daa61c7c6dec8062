// Feeding the zombies and the pets' corn: what an insta feed costs and does, how full a ham piece makes the zombies,
// and how the corn grows on its stack. The hams, the sounds and the corn's bar are the farm's.
#include <algorithm>

#include "model/economy/offline.h"
#include "model/economy/side_features.h"
#include "model/farm_plots.h"
#include "model/game_model.h"

namespace {

constexpr double kFull = 1.0;

}  // namespace

int GameModel::GetInstaFeedPrice() const { return economy::GetInstaFeedPrice(state_.feeding.ZombiesFedLevel); }

bool GameModel::InstaFeed(bool pay) {
    const int price = GetInstaFeedPrice();
    if (pay && state_.wallet.Gold < price) return false;
    if (pay) SubGold(price, "insta_feed");
    state_.feeding.ZombiesFedLevel = kFull;
    return true;
}

void GameModel::FeedHamPiece() {
    double& fed = state_.feeding.ZombiesFedLevel;
    fed = economy::FeedLevelAfterPiece(fed);
}

void GameModel::DigestFood(double seconds) {
    if (Plots().GetZombiePlotState(0) != ZombiePlotState::Active) return;
    state_.feeding.ZombiesFedLevel = economy::FedLevelAfter(state_.feeding.ZombiesFedLevel, seconds);
}

int GameModel::GetCornOnStackMax() const {
    int owned = 0;
    for (int pet = 0; pet < kPetKinds; ++pet) owned += GetPetRank(pet) >= 0 ? 1 : 0;
    return economy::GetCornOnStackMax(owned);
}

double GameModel::GetCornProduceTime() const {
    int ranks = 0;
    for (int pet = 0; pet < kPetKinds; ++pet) ranks += std::max(GetPetRank(pet), 0);
    return economy::GetCornProduceTime(ranks);
}

int GameModel::UpdateCorn(double seconds) {
    Feeding& feeding = state_.feeding;
    const economy::CornRun run = economy::RunCornProduction(feeding.Corn, feeding.CornProduceProgress, seconds,
                                                            GetCornOnStackMax(), GetCornProduceTime());
    feeding.Corn = run.corn;
    feeding.CornProduceProgress = run.progress;
    return run.grown;
}

void GameModel::AcquireCorn() { state_.feeding.Corn = std::min(state_.feeding.Corn + 1, GetCornOnStackMax()); }
