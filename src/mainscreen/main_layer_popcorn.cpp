// The popcorn boost: four times the viruses while popcorn is served.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "features/popcorn/popcorn.h"

#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/farm_sounds.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

// Kernels fall onto a line 20 to 120 units below the screen's centre, thrown from the stand's top.
constexpr float kKernelFloorBelowCentre = 160.0f;
constexpr float kKernelFloorMin = 40.0f;
constexpr float kKernelFloorSpread = 100.0f;
constexpr float kKernelFromX = -60.0f;
constexpr float kKernelSpreadX = 40.0f;
constexpr float kKernelFromY = 280.0f;
constexpr float kKernelSpreadY = 20.0f;
constexpr int kKernelZ = 39;
constexpr farm_sounds::SoundFamily kKernel{"popcorn", 3};

}  // namespace

// The model decides whether popcorn can be served; the farm only shows the dropped zombox when it
// says yes.
void MainLayer::ServePopcorn() {
    if (model_->ServePopcorn()) DropZombox();
}

// A stand that is not idle is left alone, so serving again does not restart it.
void MainLayer::OnPopcornServed() {
    if (popcornStand_ && popcornStand_->GetState() == PopcornStandState::Idle) popcornStand_->Activate();
}

void MainLayer::SpawnPopcorn() {
    if (!sideFeatures_ || !popcornStand_) return;
    Popcorn* kernel = sideFeatures_->popcorn.Take();
    if (!kernel) return;
    const float s = S();
    const float height = engine::Director::Get().GetDesignSize().height;
    auto r = [] { return static_cast<float>(engine::Random::Unit()); };
    // With a draw of 0.5 the floor lies 160 - (40 + 50) = 70 scaled units below the centre.
    kernel->Setup(height / 2.0f - kKernelFloorBelowCentre * s + (kKernelFloorMin + kKernelFloorSpread * r()) * s);
    // The start is 20 to 60 units left of the stand's position and 280 to 300 above it, before
    // scaling.
    const engine::Vec2 from = popcornStand_->GetPosition() + engine::Vec2{(kKernelFromX + kKernelSpreadX * r()) * s,
                                                                          (kKernelFromY + kKernelSpreadY * r()) * s};
    kernel->SetPosition(from, false);
    // There is no parent check here, so a kernel has to come out of its pool already detached.
    AddChild(kernel->shared_from_this(), kKernelZ);
    farm_sounds::Play(kKernel);
}
