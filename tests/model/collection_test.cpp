// The zombie collection as a whole: the regular zombies unlocked and at the top rank, the parts they hold, the
// pieces the animal and epic families still lack, and the war points of a complete epic zombie.
#include "model/economy/collection.h"

#include <gtest/gtest.h>

#include "model/economy/plots.h"
#include "model/economy/zomboxes.h"
#include "model/state/collection.h"

namespace {

using namespace economy;

// Takes the flags by reference; a copy would leave the collection under test unchanged.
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
    // Zombie 44 is the last of the 45, so a scan that stopped one short would miss both this lock
    // and the rank change above.
    collection.ZombieRank[44] = kLockedZombie;
    EXPECT_FALSE(IsAllZombiesUnlocked(collection));

    // Parts are kept apart from ranks: zombie 3 is at the top rank here and still holds no part
    // until one of its flags is set.
    EXPECT_FALSE(HasZombieAnyPart(collection, 3));
    collection.ZombiePartArm2[3] = true;
    EXPECT_TRUE(HasZombieAnyPart(collection, 3));
    EXPECT_FALSE(HasZombieAnyPart(collection, 4));
    // An index just outside the list answers false instead of reading past the part arrays.
    for (int outside : {-1, kRegularZombies}) EXPECT_FALSE(HasZombieAnyPart(collection, outside)) << outside;
}

// What the glasses of the bar and the daily rewards may name: a kind within its family's count.
TEST(ZombieCollectionRules, EachFamilyHasItsOwnNumberOfKinds) {
    struct Case {
        int type;
        int kinds;
    };
    // The types -1 and 3 belong to no family. They must report 0 kinds, which then makes every
    // index invalid for them.
    for (const Case& c : {Case{kZombieTypeRegular, kRegularZombies}, Case{kZombieTypeAnimal, kAnimalZombies},
                          Case{kZombieTypeEpic, kEpicZombies}, Case{-1, 0}, Case{3, 0}}) {
        EXPECT_EQ(ZombieKinds(c.type), c.kinds) << c.type;
        EXPECT_EQ(IsZombieKind(c.type, 0), c.kinds > 0) << c.type;
        // For a family this is its last valid index. For an unknown type it is 0 - 1 = -1, which
        // must be refused as well.
        EXPECT_EQ(IsZombieKind(c.type, c.kinds - 1), c.kinds > 0) << c.type;
        EXPECT_FALSE(IsZombieKind(c.type, c.kinds)) << c.type;
        EXPECT_FALSE(IsZombieKind(c.type, -1)) << c.type;
    }
}

TEST(ZombieCollectionRules, TheAnimalAndEpicFamiliesCountTheirLockedPieces) {
    ZombieCollection collection;
    // A new collection lacks every piece. The 9 and 5 are written out, so a changed family size
    // shows up here.
    EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, kZombieTypeAnimal), 9 * kPiecesPerZombie);
    EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, kZombieTypeEpic), 5 * kPiecesPerZombie);

    // Epics 0 to 3 become complete and epic 4 gets a single piece. The whole family then lacks
    // exactly what epic 4 lacks, which lets the total be compared with the count of one zombie.
    for (int epic = 0; epic < kEpicZombies - 1; ++epic) Complete(collection.EpicZombiePiecesUnlocked[epic]);
    collection.EpicZombiePiecesUnlocked[4][7] = true;
    EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, kZombieTypeEpic, 4), kPiecesPerZombie - 1);
    EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, kZombieTypeEpic, 0), 0);
    EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, kZombieTypeEpic), kPiecesPerZombie - 1);
    // Four complete zombies out of five are not enough; one missing piece anywhere keeps the
    // family locked.
    EXPECT_FALSE(IsAllNonRegularZombiesUnlocked(collection, kZombieTypeEpic));
    Complete(collection.EpicZombiePiecesUnlocked[4]);
    EXPECT_TRUE(IsAllNonRegularZombiesUnlocked(collection, kZombieTypeEpic));
    // The animals are apart from the epics.
    EXPECT_FALSE(IsAllNonRegularZombiesUnlocked(collection, kZombieTypeAnimal));

    // Regular zombies and unknown families have no pieces to lack.
    for (int type : {kZombieTypeRegular, 3}) {
        EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, type, 0), 0) << type;
        EXPECT_EQ(GetNonRegularZombiesLockedPieceCount(collection, type), 0) << type;
        // With nothing to lack, the answer is true even for type 3, which does not exist. A true
        // result therefore does not prove that the type is valid.
        EXPECT_TRUE(IsAllNonRegularZombiesUnlocked(collection, type)) << type;
    }
    EXPECT_EQ(GetNonRegularZombieLockedPieceCount(collection, kZombieTypeAnimal, kAnimalZombies), 0);
}

TEST(ZombieCollectionRules, APieceIsBoughtOnlyAmongTheLockedOnesOfAZombieThatHasPieces) {
    ZombieCollection collection;
    collection.AnimalZombiePiecesUnlocked[2].fill(true);
    collection.AnimalZombiePiecesUnlocked[2][4] = false;
    collection.AnimalZombiePiecesUnlocked[2][19] = false;
    // The result holds piece indices, not a count, in ascending order. Pieces 4 and 19 are the two
    // flags cleared above.
    EXPECT_EQ(GetNonRegularZombieLockedPieces(collection, kZombieTypeAnimal, 2), (std::vector<int>{4, 19}));
    EXPECT_EQ(GetNonRegularZombieLockedPieces(collection, kZombieTypeEpic, 0).size(), std::size_t{kPiecesPerZombie});

    // A complete zombie, a regular one and one that does not exist have nothing to buy.
    Complete(collection.EpicZombiePiecesUnlocked[1]);
    struct Case {
        int type;
        int index;
    };
    // An empty list covers both cases, nothing left to buy and no such zombie, so a caller that
    // picks from the list has to test for empty first. The last three rows sit just outside their
    // family.
    for (const Case& c : {Case{kZombieTypeEpic, 1}, Case{kZombieTypeRegular, 0}, Case{kZombieTypeAnimal, -1},
                          Case{kZombieTypeAnimal, kAnimalZombies}, Case{kZombieTypeEpic, kEpicZombies}})
        EXPECT_TRUE(GetNonRegularZombieLockedPieces(collection, c.type, c.index).empty()) << c.type << "/" << c.index;
}

TEST(ZombieCollectionRules, PartsAreCountedPerRegularZombieAndTheLastNineAreTheDailyRewards) {
    ZombieCollection collection;
    collection.ZombiePartHead[7] = true;
    collection.ZombiePartArm2[7] = true;
    // Each part has its own array indexed by zombie, and the count adds up the flags at one index:
    // head and second arm of zombie 7 make 2, while zombie 8 stays at 0.
    EXPECT_EQ(CountZombieParts(collection, 7), 2);
    EXPECT_EQ(CountZombieParts(collection, 8), 0);
    for (int outside : {-1, kRegularZombies}) EXPECT_EQ(CountZombieParts(collection, outside), 0) << outside;

    struct Case {
        int zombie;
        bool dailyReward;
    };
    // The range is 36 to 44 inclusive, nine zombies. The rows 35 and 45 pin both edges.
    for (const Case& c : {Case{-1, false}, Case{35, false}, Case{36, true}, Case{44, true}, Case{45, false}})
        EXPECT_EQ(IsDailyRewardZombie(c.zombie), c.dailyReward) << c.zombie;
}

TEST(ZombieCollectionRules, OnlyACompleteEpicZombieEarnsWarPoints) {
    ZombieCollection collection;
    Complete(collection.EpicZombiePiecesUnlocked[2]);
    collection.EpicZombiePiecesUnlocked[3].fill(true);
    // One missing piece costs all the points: the yield is 5 or 0, not a share of the pieces held.
    collection.EpicZombiePiecesUnlocked[3][24] = false;
    EXPECT_EQ(GetEpicZombieWarPoints(collection, 2), 5);
    EXPECT_EQ(GetEpicZombieWarPoints(collection, 3), 0);
    EXPECT_EQ(GetEpicZombieWarPoints(collection, kEpicZombies), 0);
}

TEST(ZombieCollectionRules, AllPlotsAreUnlockedWithTheNinth) {
    // The argument is the number of plots owned, not the index of the last one, so 8 still means
    // one is missing.
    EXPECT_FALSE(IsAllZombiePlotsUnlocked(8));
    EXPECT_TRUE(IsAllZombiePlotsUnlocked(9));
}

}  // namespace
