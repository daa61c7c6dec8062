// The zombie collection: the parts and ranks of the regular zombies, the pieces of the animal and epic ones, and
// what a zombox draws and gives.
#include "engine/clock.h"
#include "model/economy/collection.h"
#include "model/game_model.h"

namespace {

constexpr int kZombieCollectedScore = 500;

// Both callers check the index first, since nothing here does. Emptying the four flags is what
// lets the next set begin: left full, the next part would count as a duplicate and AwardZombiePart
// would rank the zombie up again at once.
void ClearParts(ZombieCollection& collection, int zombie) {
    collection.ZombiePartHead[zombie] = false;
    collection.ZombiePartBody[zombie] = false;
    collection.ZombiePartArm1[zombie] = false;
    collection.ZombiePartArm2[zombie] = false;
}

}  // namespace

// Piece, index and type must all fit, otherwise nothing is set and nothing is charged. The price
// is taken on each accepted call, also for a piece already held, so whether to buy is for the
// caller to settle.
void GameModel::UnlockNonRegularZombiePiece(int type, int index, int piece) {
    if (piece < 0 || piece >= kPiecesPerZombie) return;
    ZombieCollection& collection = state_.collection;
    if (type == economy::kZombieTypeEpic && index >= 0 && index < kEpicZombies) {
        collection.EpicZombiePiecesUnlocked[index][piece] = true;
        SubEpicCoins(economy::kEpicCoinsPerPiece);
        IncrementAchievement(ACHIEVEMENT_EPIC_PIECES, std::uint64_t{1});
    } else if (type == economy::kZombieTypeAnimal && index >= 0 && index < kAnimalZombies) {
        // Set before the check below, which reads the collection: the other way round the last
        // piece would be missed and the bar would stay open.
        collection.AnimalZombiePiecesUnlocked[index][piece] = true;
        SubAnimalCards(economy::kAnimalCardsPerPiece);
        // With the last animal zombie complete, the cocktail bar has nothing left to win and closes.
        if (economy::IsAllNonRegularZombiesUnlocked(collection, economy::kZombieTypeAnimal)) {
            state_.cocktails.BrainCocktailState = 0;
            listener_->OnBrainCocktailsClosed();
        }
        IncrementAchievement(ACHIEVEMENT_ANIMAL_PIECES, std::uint64_t{1});
    }
}

void GameModel::AcquireZombiePart(int zombie, int part) {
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

// Rank 0 is the first rank of an unlocked zombie, not a locked one. Calling this for a zombie with
// a higher rank would throw that rank away, so AwardZombiePart chooses between this and
// RankUpZombie.
void GameModel::UnlockZombie(int zombie) {
    if (zombie < 0 || zombie >= kRegularZombies) return;
    state_.collection.ZombieRank[zombie] = 0;
    ClearParts(state_.collection, zombie);
    AddScore(kZombieCollectedScore, false);
}

void GameModel::RankUpZombie(int zombie) {
    if (zombie < 0 || zombie >= kRegularZombies) return;
    ++state_.collection.ZombieRank[zombie];
    ClearParts(state_.collection, zombie);
    IncrementAchievement(ACHIEVEMENT_RANK_UP_ZOMBIES, std::uint64_t{1});
    AddScore(kZombieCollectedScore, false);
}

bool GameModel::HasZombiePart(int zombie, int part) const {
    return economy::HasZombiePart(state_.collection, zombie, part);
}

int GameModel::CountZombieParts(int zombie) const { return economy::CountZombieParts(state_.collection, zombie); }

bool GameModel::HasZombieAllParts(int zombie) const { return CountZombieParts(zombie) == economy::kZombieParts; }

bool GameModel::IsZombieUnlocked(int zombie) const { return GetZombieRank(zombie) != kLockedZombie; }

// -1 asks about the zomboxes of all zombies together, any other number about that zombie's own.
bool GameModel::CanClaimZombox(int zombie) const {
    return zombie == -1 ? economy::CanGainFromAnyZombox(state_.collection)
                        : economy::CanGainFromZombox(state_.collection, zombie);
}

economy::ZombiePartDraw GameModel::DrawZomboxPart(bool unique) {
    // The remainder gives an index from 0 to count - 1: a random 17 with a count of 5 gives 2. The
    // count must not be 0.
    const auto draw = [](int count) { return static_cast<int>(engine::Random::Next() % count); };
    const economy::ZombiePartDraw drawn = economy::DrawZomboxPart(state_.collection, unique, draw);
    // The unique zombox is bought as it is opened; a normal one was won before and is used up.
    if (drawn.zombie != -1 && !unique) {
        --state_.progress.UnclaimedZomboxCount;
        OnUnclaimedZomboxesChanged();
    }
    return drawn;
}

ZombiePartAward GameModel::AwardZombiePart(int zombie, int part) {
    ZombiePartAward award;
    // Read before the part is added, or every part would look like a duplicate.
    award.duplicate = HasZombiePart(zombie, part);
    if (award.duplicate)
        AddGold(1, true);
    else
        AcquireZombiePart(zombie, part);
    award.completed = HasZombieAllParts(zombie);
    // Read before the unlock below changes the rank. With three parts held and the fourth one new,
    // a locked zombie goes to rank 0 and one at rank 2 goes to rank 3; the award still says
    // completed although the parts are empty again by then.
    award.wasUnlocked = IsZombieUnlocked(zombie);
    if (award.completed) {
        if (award.wasUnlocked)
            RankUpZombie(zombie);
        else
            UnlockZombie(zombie);
    }
    return award;
}
