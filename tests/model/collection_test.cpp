// The zombie collection as a whole: the regular zombies unlocked and at the top rank, the parts they hold, the
// pieces the animal and epic families still lack, and the war points of a complete epic zombie.
#include "model/economy/collection.h"

#include <gtest/gtest.h>

#include "model/economy/plots.h"
#include "model/state/collection.h"

namespace {

using namespace economy;

void Complete(PieceFlags& pieces) { pieces.fill(true); }

TEST(ZombieCollectionRules, RegularZombiesAreUnlockedAndRankedAsAWhole) {
    ZombieCollection collection;
    collection.ZombieRank.fill(kTopZombieRank);
    EXPECT_TRUE(IsAllZombiesUnlocked(collection));
    EXPECT_TRUE(IsAllZombiesOnMaxRank(collection));
    // One zombie a rank short: all unlocked, not all at the top.
    collection.ZombieRank[44] = 0;
    EXPECT_TRUE(IsAllZombiesUnlocked(collection));
    EXPECT_FALSE(IsAllZombiesOnMaxRank(collection));
    collection.ZombieRank[44] = kLockedZombie;
    EXPECT_FALSE(IsAllZombiesUnlocked(collection));

    EXPECT_FALSE(HasZombieAnyPart(collection, 3));
    collection.ZombiePartArm2[3] = true;
    EXPECT_TRUE(HasZombieAnyPart(collection, 3));
    EXPECT_FALSE(HasZombieAnyPart(collection, 4));
    for (int outside : {-1, kRegularZombies}) EXPECT_FALSE(HasZombieAnyPart(collection, outside)) << outside;
}

TEST(ZombieCollectionRules, TheAnimalAndEpicFamiliesCountTheirLockedPieces) {
    ZombieCollection collection;
    EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, kZombieTypeAnimal), 9 * kPiecesPerZombie);
    EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, kZombieTypeEpic), 5 * kPiecesPerZombie);

    for (int epic = 0; epic < kEpicZombies - 1; ++epic) Complete(collection.EpicZombiePiecesUnlocked[epic]);
    collection.EpicZombiePiecesUnlocked[4][7] = true;
    EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, kZombieTypeEpic, 4), kPiecesPerZombie - 1);
    EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, kZombieTypeEpic, 0), 0);
    EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, kZombieTypeEpic), kPiecesPerZombie - 1);
    EXPECT_FALSE(IsAllNonRegularZombiesUnlocked(collection, kZombieTypeEpic));
    Complete(collection.EpicZombiePiecesUnlocked[4]);
    EXPECT_TRUE(IsAllNonRegularZombiesUnlocked(collection, kZombieTypeEpic));
    // The animals are apart from the epics.
    EXPECT_FALSE(IsAllNonRegularZombiesUnlocked(collection, kZombieTypeAnimal));

    // Regular zombies and unknown families have no pieces to lack.
    for (int type : {kZombieTypeRegular, 3}) {
        EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, type, 0), 0) << type;
        EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, type), 0) << type;
        EXPECT_TRUE(IsAllNonRegularZombiesUnlocked(collection, type)) << type;
    }
    EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, kZombieTypeAnimal, kAnimalZombies), 0);
}

TEST(ZombieCollectionRules, OnlyACompleteEpicZombieEarnsWarPoints) {
    ZombieCollection collection;
    Complete(collection.EpicZombiePiecesUnlocked[2]);
    collection.EpicZombiePiecesUnlocked[3].fill(true);
    collection.EpicZombiePiecesUnlocked[3][24] = false;
    EXPECT_EQ(GetEpicZombieWarPoints(collection, 2), 5);
    EXPECT_EQ(GetEpicZombieWarPoints(collection, 3), 0);
    EXPECT_EQ(GetEpicZombieWarPoints(collection, kEpicZombies), 0);
}

TEST(ZombieCollectionRules, AllPlotsAreUnlockedWithTheNinth) {
    EXPECT_FALSE(IsAllZombiePlotsUnlocked(8));
    EXPECT_TRUE(IsAllZombiePlotsUnlocked(9));
}

}  // namespace
