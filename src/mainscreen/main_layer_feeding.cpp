// Feeding the zombies: the ham-slicing mode, insta feeding, and the corn that grows for the pet.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "mainscreen/economy/side_features.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr int kHamsPerFeed = 10;
constexpr float kFirstHamAfter = 0.5f;
constexpr float kHamEvery = 2.0f;
constexpr float kHamSpread = 0.5f;
constexpr int kBelchSounds = 3;
constexpr int kFartSounds = 4;
constexpr int kBelchDraws = 50;

GameManager& Manager() { return *GameApp::sharedGameManager(); }

}  // namespace

void MainLayer::StartFeed() {
    SetGameMode(GameMode::Feed);
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->StartFeed();
    hamsThrown_ = 0;
    hamsSliced_ = 0;
    nextHamTimer_ = kFirstHamAfter;
    hamCombo_ = 0;
}

void MainLayer::UpdateFeedMode(float dt) {
    if (hamsThrown_ >= kHamsPerFeed) {
        // TODO(hams): wait until no ham and no ham piece is left.
        EndFeed();
        return;
    }
    nextHamTimer_ -= dt;
    if (nextHamTimer_ > 0.0f) return;
    // TODO(hams): SpawnHam(hamsThrown_) once the hams are built.
    ++hamsThrown_;
    nextHamTimer_ = kHamEvery + kHamSpread * static_cast<float>(engine::Random::Unit());
    if (state_.feeding.ZombiesFedLevel >= 1.0) hamsThrown_ = kHamsPerFeed;
}

void MainLayer::EndFeed() {
    SetGameMode(GameMode::Normal);
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->EndFeed();
    if (hamsSliced_ > 0) IncrementAchievement(ACHIEVEMENT_FEED_ZOMBIES, std::uint64_t{1});
}

int MainLayer::GetInstaFeedPrice() const { return economy::GetInstaFeedPrice(state_.feeding.ZombiesFedLevel); }

void MainLayer::InstaFeed(bool pay) {
    const int price = GetInstaFeedPrice();
    const bool fed = !pay || state_.wallet.Gold >= price;
    if (pay && fed) SubGold(price, "insta_feed");
    if (fed) {
        state_.feeding.ZombiesFedLevel = 1.0;
        if (engine::Random::Next() % 100 < kBelchDraws)
            Manager().PlayRandomAudio("belch", kBelchSounds, "");
        else
            Manager().PlayRandomAudio("fart", kFartSounds, "");
    }
    if (hud_.HUDFedLevelIcon) {
        hud_.HUDFedLevelIcon->StopAllActions();
        hud_.HUDFedLevelIcon->SetScale(1.0f);
    }
}

int MainLayer::GetCornOnStackMax() const {
    int owned = 0;
    for (int pet = 0; pet < kPetKinds; ++pet) owned += GetPetRank(pet) >= 0 ? 1 : 0;
    return economy::GetCornOnStackMax(owned);
}

double MainLayer::GetCornProduceTime() const {
    int ranks = 0;
    for (int pet = 0; pet < kPetKinds; ++pet) ranks += std::max(GetPetRank(pet), 0);
    return economy::GetCornProduceTime(ranks);
}

void MainLayer::UpdateCorn(double seconds) {
    Feeding& feeding = state_.feeding;
    const economy::CornRun run = economy::RunCornProduction(feeding.Corn, feeding.CornProduceProgress, seconds,
                                                            GetCornOnStackMax(), GetCornProduceTime());
    feeding.Corn = run.corn;
    feeding.CornProduceProgress = run.progress;
    // TODO(hud): the corn label, and the corn dialog's count, when corn grew.
}
