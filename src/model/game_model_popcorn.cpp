// The popcorn boost: served popcorn adds to the time of four times the viruses, and now and then brings a zombox.
// The stand and its kernels are the farm's.
#include "engine/clock.h"
#include "model/economy/side_features.h"
#include "model/game_model.h"

namespace {

constexpr int kPercent = 100;
constexpr int kPopcornZomboxDraws = 25;

}  // namespace

bool GameModel::ServePopcorn() {
    double& remaining = state_.timers.PopcornStandActivatedRemainingTime;
    remaining = economy::AddPopcornTime(remaining);
    listener_->OnPopcornServed();
    const bool zombox = economy::WinsZomboxDraw(engine::Random::Next() % kPercent, kPopcornZomboxDraws);
    if (zombox) AcquireZombox(1, "popcorn");
    return zombox;
}
