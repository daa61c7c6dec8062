// Stand-ins for methods of the plots' group that the loop, the tutorial and the shop already call. Each goes
// as soon as its own group defines it.
#include <algorithm>

#include "mainscreen/main_layer.h"

// TODO(plots): stand-in until the plots' group unlocks the next plot and greys the spawn buttons.
void MainLayer::OnVirusesChanged() { CheckTutorialVirusGoals(); }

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
