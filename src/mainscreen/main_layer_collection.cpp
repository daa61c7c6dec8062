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

void MainLayer::UnlockNonRegularZombiePiece(int type, int index, int piece) {
    constexpr int kEpicCoinsPerPiece = 10;
    if (piece < 0 || piece >= kPiecesPerZombie) return;
    ZombieCollection& collection = state_.collection;
    if (type == 2 && index >= 0 && index < kEpicZombies) {
        collection.EpicZombiePiecesUnlocked[index][piece] = true;
        SubEpicCoins(kEpicCoinsPerPiece);
        IncrementAchievement(ACHIEVEMENT_EPIC_PIECES, std::uint64_t{1});
    } else if (type == 1 && index >= 0 && index < kAnimalZombies) {
        collection.AnimalZombiePiecesUnlocked[index][piece] = true;
        SubAnimalCards(1);
        // With the last animal zombie complete, the cocktail bar has nothing left to win and closes.
        bool allComplete = true;
        for (int animal = 0; animal < kAnimalZombies; ++animal) allComplete &= IsNonRegularZombieUnlocked(1, animal);
        if (allComplete) state_.cocktails.BrainCocktailState = 0;
        IncrementAchievement(ACHIEVEMENT_ANIMAL_PIECES, std::uint64_t{1});
    }
}

bool MainLayer::IsZombieUnlocked(int zombie) const { return GetZombieRank(zombie) != kLockedZombie; }

void MainLayer::AcquireZombiePart(int zombie, int part) {
    if (zombie < 0 || zombie >= kRegularZombies) return;
    ZombieCollection& collection = state_.collection;
    switch (part) {
        case 0:
            collection.ZombiePartHead[zombie] = true;
            break;
        case 1:
            collection.ZombiePartBody[zombie] = true;
            break;
        case 2:
            collection.ZombiePartArm1[zombie] = true;
            break;
        case 3:
            collection.ZombiePartArm2[zombie] = true;
            break;
        default:
            break;
    }
}

namespace {

constexpr int kZombieCollectedScore = 500;

void ClearParts(ZombieCollection& collection, int zombie) {
    collection.ZombiePartHead[zombie] = false;
    collection.ZombiePartBody[zombie] = false;
    collection.ZombiePartArm1[zombie] = false;
    collection.ZombiePartArm2[zombie] = false;
}

}  // namespace

void MainLayer::UnlockZombie(int zombie) {
    if (zombie < 0 || zombie >= kRegularZombies) return;
    state_.collection.ZombieRank[zombie] = 0;
    ClearParts(state_.collection, zombie);
    AddScore(kZombieCollectedScore, false);
}

void MainLayer::RankUpZombie(int zombie) {
    if (zombie < 0 || zombie >= kRegularZombies) return;
    ++state_.collection.ZombieRank[zombie];
    ClearParts(state_.collection, zombie);
    IncrementAchievement(ACHIEVEMENT_RANK_UP_ZOMBIES, std::uint64_t{1});
    AddScore(kZombieCollectedScore, false);
}
