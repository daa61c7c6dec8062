/*
 * Answers questions about a zombie collection without changing it. Piece queries for animal and
 * epic zombies go through Pieces, which turns a family and an index into that zombie's flags or a
 * null pointer, and each caller turns the null into its own neutral answer. Queries over a whole
 * family loop up to ZombieKinds and combine the answers for single zombies. Regular zombies are
 * judged by their entries in ZombieRank instead.
 */
#include "model/economy/collection.h"

#include <algorithm>

#include "model/economy/zomboxes.h"
#include "model/state/collection.h"

namespace economy {
namespace {

// The pieces of one animal or epic zombie; none for any other family or index.
const PieceFlags* Pieces(const ZombieCollection& collection, int type, int index) {
    if (type == kZombieTypeAnimal && index >= 0 && index < kAnimalZombies)
        return &collection.AnimalZombiePiecesUnlocked[index];
    if (type == kZombieTypeEpic && index >= 0 && index < kEpicZombies)
        return &collection.EpicZombiePiecesUnlocked[index];
    return nullptr;
}

}  // namespace

int ZombieKinds(int type) {
    switch (type) {
        case kZombieTypeRegular:
            return kRegularZombies;
        case kZombieTypeAnimal:
            return kAnimalZombies;
        case kZombieTypeEpic:
            return kEpicZombies;
        default:
            return 0;
    }
}

bool IsZombieKind(int type, int index) { return index >= 0 && index < ZombieKinds(type); }

bool IsAllZombiesUnlocked(const ZombieCollection& collection) {
    return std::ranges::none_of(collection.ZombieRank, [](int rank) { return rank == kLockedZombie; });
}

bool IsAllZombiesOnMaxRank(const ZombieCollection& collection) {
    // A rank above the top one also passes, so only a lower rank makes this false.
    return std::ranges::all_of(collection.ZombieRank, [](int rank) { return rank >= kTopZombieRank; });
}

bool HasZombieAnyPart(const ZombieCollection& collection, int zombie) {
    return CountZombieParts(collection, zombie) > 0;
}

bool IsNonRegularZombiePieceUnlocked(const ZombieCollection& collection, int type, int index, int piece) {
    const PieceFlags* pieces = Pieces(collection, type, index);
    // The null and range checks must come before the indexing; a piece or zombie that does not
    // exist reads as locked.
    return pieces && piece >= 0 && piece < kPiecesPerZombie && (*pieces)[piece];
}

bool IsNonRegularZombieUnlocked(const ZombieCollection& collection, int type, int index) {
    // Families without pieces must be answered before Pieces is asked, because its null pointer
    // means "not unlocked" below. An animal or epic index out of range therefore gives false.
    if (type != kZombieTypeAnimal && type != kZombieTypeEpic) return true;
    const PieceFlags* pieces = Pieces(collection, type, index);
    return pieces && std::ranges::all_of(*pieces, [](bool unlocked) { return unlocked; });
}

bool IsAllNonRegularZombiesUnlocked(const ZombieCollection& collection, int type) {
    // An unknown type has 0 kinds, so the loop does not run and the answer is true.
    for (int index = 0; index < ZombieKinds(type); ++index)
        if (!IsNonRegularZombieUnlocked(collection, type, index)) return false;
    return true;
}

int GetNonRegularZombieLockedPieceCount(const ZombieCollection& collection, int type, int index) {
    const PieceFlags* pieces = Pieces(collection, type, index);
    // An index out of range also gives 0, so 0 alone does not prove a complete zombie;
    // IsNonRegularZombieUnlocked tells the two apart.
    return pieces ? static_cast<int>(std::ranges::count(*pieces, false)) : 0;
}

std::vector<int> GetNonRegularZombieLockedPieces(const ZombieCollection& collection, int type, int index) {
    std::vector<int> locked;
    if (const PieceFlags* pieces = Pieces(collection, type, index))
        for (int piece = 0; piece < kPiecesPerZombie; ++piece)
            if (!(*pieces)[piece]) locked.push_back(piece);
    return locked;
}

int GetNonRegularZombiesLockedPieceCount(const ZombieCollection& collection, int type) {
    int locked = 0;
    for (int index = 0; index < ZombieKinds(type); ++index)
        locked += GetNonRegularZombieLockedPieceCount(collection, type, index);
    return locked;
}

int GetEpicZombieWarPoints(const ZombieCollection& collection, int index) {
    // An index out of range pays nothing, since it never counts as unlocked.
    return IsNonRegularZombieUnlocked(collection, kZombieTypeEpic, index) ? kEpicZombieWarPoints : 0;
}

}  // namespace economy
