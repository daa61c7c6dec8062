// Stand-ins for methods of the plots' group that the loop, the tutorial and the shop already call. Each goes
// as soon as its own group defines it.
#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "mainscreen/main_layer.h"

namespace {

// From plot 0 at the front of the farm.
constexpr engine::Vec2 kPlotOffsets[kPlotCount] = {{0, 0},      {-250, 150}, {-500, 300}, {250, 150}, {0, 300},
                                                   {-250, 450}, {500, 300},  {250, 450},  {0, 600}};
constexpr float kFarmBelowCentre = 460.0f;

}  // namespace

// TODO(plots): stand-in until the plots' group places its plots.
engine::Vec2 MainLayer::GetZombiePlotPosition(int plot) const {
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const float s = GameApp::sharedGameManager()->GetScaleUnitFactor();
    const engine::Vec2 origin{screen.width / 2.0f, screen.height / 2.0f - kFarmBelowCentre * s};
    return plot < 0 || plot >= kPlotCount ? origin : origin + kPlotOffsets[plot] * s;
}

// TODO(plots): stand-in until the plots' group unlocks the next plot and greys the spawn buttons.
void MainLayer::OnVirusesChanged() { CheckTutorialVirusGoals(); }

// TODO(plots): stand-in until the plots' group reads the plot's own state (bought is ZombiePlotState 2).
bool MainLayer::IsZombiePlotBought(int plot) const { return plot < state_.progress.ZombiePlotsUnlocked; }

// TODO(collection): stand-in until the zombie collection's group answers it.
bool MainLayer::IsNonRegularZombieUnlocked(int type, int index) const {
    const ZombieCollection& collection = state_.collection;
    const PieceFlags* pieces = nullptr;
    if (type == 1 && index >= 0 && index < kAnimalZombies) pieces = &collection.AnimalZombiePiecesUnlocked[index];
    if (type == 2 && index >= 0 && index < kEpicZombies) pieces = &collection.EpicZombiePiecesUnlocked[index];
    return pieces && std::all_of(pieces->begin(), pieces->end(), [](bool piece) { return piece; });
}

// TODO(collection): stand-in until the zombie collection's group answers it.
bool MainLayer::IsNonRegularZombiePieceUnlocked(int type, int index, int piece) const {
    const ZombieCollection& collection = state_.collection;
    if (piece < 0 || piece >= kPiecesPerZombie) return false;
    if (type == 1 && index >= 0 && index < kAnimalZombies) return collection.AnimalZombiePiecesUnlocked[index][piece];
    if (type == 2 && index >= 0 && index < kEpicZombies) return collection.EpicZombiePiecesUnlocked[index][piece];
    return false;
}
