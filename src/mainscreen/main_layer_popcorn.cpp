// The popcorn boost: four times the viruses while popcorn is served.
#include "engine/clock.h"

#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/economy/side_features.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr int kPopcornZomboxDraws = 25;

}  // namespace

void MainLayer::ServePopcorn() {
    double& remaining = state_.timers.PopcornStandActivatedRemainingTime;
    remaining = economy::AddPopcornTime(remaining);
    if (popcornStand_ && popcornStand_->GetState() == PopcornStandState::Idle) popcornStand_->Activate();
    if (economy::WinsZomboxDraw(engine::Random::Next() % 100, kPopcornZomboxDraws)) AcquireZombox(false, "popcorn");
}
