// The zombie collection: which zombies and pieces the player owns.
#include "mainscreen/main_layer.h"

bool MainLayer::IsNonRegularZombiePieceUnlocked(int type, int index, int piece) const {
    if (piece < 0 || piece >= kPiecesPerZombie) return false;
    const ZombieCollection& collection = state_.collection;
    if (type == 1 && index >= 0 && index < kAnimalZombies) return collection.AnimalZombiePiecesUnlocked[index][piece];
    if (type == 2 && index >= 0 && index < kEpicZombies) return collection.EpicZombiePiecesUnlocked[index][piece];
    return false;
}

bool MainLayer::IsNonRegularZombieUnlocked(int type, int index) const {
    for (int piece = 0; piece < kPiecesPerZombie; ++piece) {
        if (!IsNonRegularZombiePieceUnlocked(type, index, piece)) return false;
    }
    return true;
}
