// What the zombie collection tells as a whole: which zombies are unlocked and ranked up, which parts they hold, how
// many pieces the animal and epic families still lack, and what a complete epic zombie brings to the wars.
#pragma once

#include <vector>

struct ZombieCollection;

namespace economy {

// The families of zombies by their `ZombieType` number.
inline constexpr int kZombieTypeRegular = 0;
inline constexpr int kZombieTypeAnimal = 1;
inline constexpr int kZombieTypeEpic = 2;
inline constexpr int kZombieTypes = 3;
// How many kinds the family of `type` has (`kRegularZombies`...); none for a number that names no family.
int ZombieKinds(int type);
// `index` names a kind of the family of `type`.
bool IsZombieKind(int type, int index);
// War points a complete epic zombie earns on its plot each period.
inline constexpr int kEpicZombieWarPoints = 5;
// What one piece costs: an animal card for an animal zombie, epic coins for an epic one.
inline constexpr int kAnimalCardsPerPiece = 1;
inline constexpr int kEpicCoinsPerPiece = 10;

bool IsAllZombiesUnlocked(const ZombieCollection& collection);
bool IsAllZombiesOnMaxRank(const ZombieCollection& collection);
// Regular zombie `zombie` holds at least one of its four parts.
bool HasZombieAnyPart(const ZombieCollection& collection, int zombie);

// Animal (1) and epic (2) zombies are complete with all 25 pieces. Other families have no pieces, and nothing
// left to complete.
bool IsNonRegularZombiePieceUnlocked(const ZombieCollection& collection, int type, int index, int piece);
bool IsNonRegularZombieUnlocked(const ZombieCollection& collection, int type, int index);
// Every zombie of the family is complete; true for a family without pieces.
bool IsAllNonRegularZombiesUnlocked(const ZombieCollection& collection, int type);
int GetNonRegularZombieLockedPieceCount(const ZombieCollection& collection, int type, int index);
// The pieces still locked, in order; none for a family without pieces.
std::vector<int> GetNonRegularZombieLockedPieces(const ZombieCollection& collection, int type, int index);
int GetNonRegularZombiesLockedPieceCount(const ZombieCollection& collection, int type);
// 5 for a complete epic zombie, else 0.
int GetEpicZombieWarPoints(const ZombieCollection& collection, int index);

}  // namespace economy
