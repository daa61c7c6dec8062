// The zombie collection: which zombies and pieces the player owns.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/claim_zombie_part_layer.h"
#include "engine/clock.h"
#include "mainscreen/main_layer.h"
#include "model/economy/collection.h"
#include "model/economy/zomboxes.h"

bool MainLayer::IsNonRegularZombiePieceUnlocked(int type, int index, int piece) const {
    return economy::IsNonRegularZombiePieceUnlocked(state_.collection, type, index, piece);
}

bool MainLayer::IsNonRegularZombieUnlocked(int type, int index) const {
    return economy::IsNonRegularZombieUnlocked(state_.collection, type, index);
}

bool MainLayer::IsAllNonRegularZombiesUnlocked(int type) const {
    return economy::IsAllNonRegularZombiesUnlocked(state_.collection, type);
}

int MainLayer::GetNonRegularZombieLockedPieceCount(int type, int index) const {
    return economy::GetNonRegularZombieLockedPieceCount(state_.collection, type, index);
}

int MainLayer::GetNonRegularZombiesLockedPieceCount(int type) const {
    return economy::GetNonRegularZombiesLockedPieceCount(state_.collection, type);
}

int MainLayer::GetEpicZombieWarPoints(int index) const {
    return economy::GetEpicZombieWarPoints(state_.collection, index);
}

bool MainLayer::IsAllZombiesUnlocked() const { return economy::IsAllZombiesUnlocked(state_.collection); }

bool MainLayer::IsAllZombiesOnMaxRank() const { return economy::IsAllZombiesOnMaxRank(state_.collection); }

bool MainLayer::HasZombieAnyPart(int zombie) const { return economy::HasZombieAnyPart(state_.collection, zombie); }

void MainLayer::UnlockNonRegularZombiePiece(int type, int index, int piece) {
    constexpr int kEpicCoinsPerPiece = 10;
    if (piece < 0 || piece >= kPiecesPerZombie) return;
    ZombieCollection& collection = state_.collection;
    if (type == economy::kZombieTypeEpic && index >= 0 && index < kEpicZombies) {
        collection.EpicZombiePiecesUnlocked[index][piece] = true;
        model_->SubEpicCoins(kEpicCoinsPerPiece);
        model_->IncrementAchievement(ACHIEVEMENT_EPIC_PIECES, std::uint64_t{1});
    } else if (type == economy::kZombieTypeAnimal && index >= 0 && index < kAnimalZombies) {
        collection.AnimalZombiePiecesUnlocked[index][piece] = true;
        model_->SubAnimalCards(1);
        // With the last animal zombie complete, the cocktail bar has nothing left to win and closes.
        if (IsAllNonRegularZombiesUnlocked(economy::kZombieTypeAnimal)) {
            state_.cocktails.BrainCocktailState = 0;
            ShowFarmLocks();
        }
        model_->IncrementAchievement(ACHIEVEMENT_ANIMAL_PIECES, std::uint64_t{1});
    }
}

bool MainLayer::IsZombieUnlocked(int zombie) const { return model_->GetZombieRank(zombie) != kLockedZombie; }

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
    model_->IncrementAchievement(ACHIEVEMENT_RANK_UP_ZOMBIES, std::uint64_t{1});
    AddScore(kZombieCollectedScore, false);
}

bool MainLayer::HasZombiePart(int zombie, int part) const {
    return economy::HasZombiePart(state_.collection, zombie, part);
}

bool MainLayer::HasZombieAllParts(int zombie) const {
    for (int part = 0; part < economy::kZombieParts; ++part)
        if (!HasZombiePart(zombie, part)) return false;
    return true;
}

bool MainLayer::CanClaimZombox(int zombie) const {
    return zombie == -1 ? economy::CanGainFromAnyZombox(state_.collection)
                        : economy::CanGainFromZombox(state_.collection, zombie);
}

void MainLayer::ClaimZombiePart(bool unique) {
    const auto draw = [](int count) { return static_cast<int>(engine::Random::Next() % count); };
    const economy::ZombiePartDraw drawn = economy::DrawZomboxPart(state_.collection, unique, draw);
    // The zombox page offers no zombox while no zombie can gain.
    if (drawn.zombie == -1) return;
    // The unique zombox is bought as it is opened; a normal one was won before.
    if (!unique) {
        --state_.progress.UnclaimedZomboxCount;
        model_->OnUnclaimedZomboxesChanged();
    }
    OpenZombox(drawn.zombie, drawn.part);
}

void MainLayer::OpenZombox(int zombie, int part) {
    if (zombie < 0 || zombie >= kRegularZombies || part < 0 || part >= economy::kZombieParts) return;
    // A claim that was never shown to its end is paid before the next one takes its place.
    if (HasZomboxClaimPending()) AwardZomboxClaim();
    zomboxClaim_ = {zombie, part, false, {}};
    MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene();
    if (auto* claim =
            scene ? dynamic_cast<ClaimZombiePartLayer*>(scene->GetMenuLayer(MENU_CLAIM_ZOMBIE_PART)) : nullptr)
        claim->SetZombiePart(zombie, part);
    ShowOverlayMenu(MENU_CLAIM_ZOMBIE_PART, -1, -1);
}

const ZombiePartAward& MainLayer::AwardZomboxClaim() {
    ZomboxClaim& claim = zomboxClaim_;
    if (claim.zombie == -1 || claim.awarded) return claim.award;
    claim.awarded = true;
    ZombiePartAward& award = claim.award;
    award.duplicate = HasZombiePart(claim.zombie, claim.part);
    if (award.duplicate)
        AddGold(1, true);
    else
        AcquireZombiePart(claim.zombie, claim.part);
    award.completed = HasZombieAllParts(claim.zombie);
    award.wasUnlocked = IsZombieUnlocked(claim.zombie);
    if (award.completed) {
        if (award.wasUnlocked)
            RankUpZombie(claim.zombie);
        else
            UnlockZombie(claim.zombie);
    }
    return award;
}
