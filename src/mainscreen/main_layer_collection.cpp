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

// Answers what the player owns from the saved collection through the economy functions, hands
// unlocks and rank-ups to the model, and carries a part drawn from a zombox through to its
// payment. ClaimZombiePart draws the part, OpenZombox records it in zomboxClaim_ and shows the
// claim dialog, and AwardZomboxClaim pays it. The record holds one claim at a time, so an unpaid
// one has to be settled before it is overwritten.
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
    model_->UnlockNonRegularZombiePiece(type, index, piece);
}

void MainLayer::OnBrainCocktailsClosed() { ShowFarmLocks(); }

bool MainLayer::IsZombieUnlocked(int zombie) const { return model_->IsZombieUnlocked(zombie); }
void MainLayer::AcquireZombiePart(int zombie, int part) { model_->AcquireZombiePart(zombie, part); }
void MainLayer::UnlockZombie(int zombie) { model_->UnlockZombie(zombie); }
void MainLayer::RankUpZombie(int zombie) { model_->RankUpZombie(zombie); }
bool MainLayer::HasZombiePart(int zombie, int part) const { return model_->HasZombiePart(zombie, part); }

void MainLayer::ClaimZombiePart(bool unique) {
    const economy::ZombiePartDraw drawn = model_->DrawZomboxPart(unique);
    // The zombox page offers no zombox while no zombie can gain.
    if (drawn.zombie != -1) OpenZombox(drawn.zombie, drawn.part);
}

void MainLayer::OpenZombox(int zombie, int part) {
    // An index out of range leaves here, before the pending claim is touched or any dialog opens.
    if (zombie < 0 || zombie >= kRegularZombies || part < 0 || part >= economy::kZombieParts) return;
    // A claim that was never shown to its end is paid before the next one takes its place.
    if (HasZomboxClaimPending()) AwardZomboxClaim();
    // The new claim starts unpaid with an empty award. This has to follow the payment above, which
    // still reads the old zombie and part.
    zomboxClaim_ = {zombie, part, false, {}};
    MenuScene* scene = Manager().GetMenuScene();
    if (auto* claim =
            scene ? dynamic_cast<ClaimZombiePartLayer*>(scene->GetMenuLayer(MENU_CLAIM_ZOMBIE_PART)) : nullptr)
        claim->SetZombiePart(zombie, part);
    // The dialog has its part by now, so it opens on the right one. No return menu is given
    // because closing this dialog leads to the zombox page by itself.
    ShowOverlayMenu(MENU_CLAIM_ZOMBIE_PART, -1, -1);
}

// Can be called repeatedly: the first call pays and later ones return the stored result. A zombie
// of -1 means there is no claim, and the award is returned as it stands. The reference points into
// zomboxClaim_, so the next OpenZombox changes what it shows.
const ZombiePartAward& MainLayer::AwardZomboxClaim() {
    ZomboxClaim& claim = zomboxClaim_;
    if (claim.zombie == -1 || claim.awarded) return claim.award;
    // Marked before the model is called, so a call that came back here during the payment would
    // not pay twice.
    claim.awarded = true;
    claim.award = model_->AwardZombiePart(claim.zombie, claim.part);
    return claim.award;
}
