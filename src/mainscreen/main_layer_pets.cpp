// The pet: fed with corn, grown up to its rank, and catapulted into the zombies for bonus cells.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

constexpr int kMiddlePlot = 4;
constexpr int kScorePerPetLevel = 100;
// The cells banner starts this far below the bottom edge.
constexpr float kCellsBannerBelowScreen = 150.0f;

}  // namespace

int MainLayerPetHooks::GetPetRank(int kind) const { return main_.GetPetRank(kind); }
void MainLayerPetHooks::OnPetGrow() { main_.OnPetGrow(); }
void MainLayerPetHooks::AddScore(int points) { main_.AddScore(points, false); }
void MainLayerPetHooks::OnFeedZombiesWithPet() { main_.OnFeedZombiesWithPet(); }
float MainLayerPetHooks::GetLandingHeight() const { return main_.GetZombiePlotPosition(kMiddlePlot).y; }

float MainLayer::GetPetCellBonusInPct() const { return pet_ ? pet_->GetCellBonusInPct() : 0.0f; }

void MainLayer::FeedPet() {
    if (!pet_) return;
    pet_->Feed();
    state_.feeding.PetFedLevel = pet_->GetFedLevel();
    state_.feeding.PetFeedProgress = pet_->GetFeedProgress();
}

void MainLayer::OnPetGrow() {
    // In extract mode the pen glows: the grown pet is ready to serve.
    if (GetGameMode() == GameMode::Extract)
        for (engine::Node* glow : {scene_.PetReadyGlow, scene_.PetReadyGlow2})
            if (glow) glow->SetVisible(true);
    GameApp::sharedGameManager()->PlayAudio("pet_grow", false, 1.0f, false);
}

void MainLayer::FeedZombiesWithPet() {
    if (!pet_) return;
    pet_->FeedZombies();
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->EnterFeedWithPet();
}

void MainLayer::OnFeedZombiesWithPet() {
    if (!pet_) return;
    const std::uint64_t cellsBefore = GetUnextractedInfectiousCells();
    AddScore(pet_->GetFedLevel() * kScorePerPetLevel, false);
    state_.cells.CellsExtractionPetBonus += pet_->GetCellBonusInPct();
    pet_->SetVisible(false);
    const int kind = pet_->GetKind();
    // The pet is gone from the pen until the player chooses one again.
    state_.feeding.PetType = kNoPet;
    state_.feeding.PetFedLevel = 0;
    state_.feeding.PetFeedProgress = 0;
    if (cellsExtractor_) cellsExtractor_->OnCellsBonusChanged();
    for (int plot = 0; plot < kPlotCount; ++plot) {
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) {
            zombiePlot->OnCellsBonusChanged();
            zombiePlot->EndFeedWithPet();
        }
    }
    IncrementAchievement(ACHIEVEMENT_SERVE_CHICKEN + kind, std::uint64_t{1});
    const std::uint64_t cellsAfter = GetUnextractedInfectiousCells();
    ShowCellsGainedBanner(cellsAfter > cellsBefore ? cellsAfter - cellsBefore : 0);
}

void MainLayer::ShowCellsGainedBanner(std::uint64_t cells) {
    engine::Node* banner = hud_.HUDCellsReward;
    if (!banner) return;
    hud_.HUDCellsRewardLabel->SetString("+" + FormatScoreText(cells));
    // It rises from below the screen to the middle, stays a second and shrinks away.
    const hud::Layout L = GetLayout();
    banner->StopAllActions();
    banner->SetScale(1.0f);
    banner->SetPosition(L.W / 2.0f, -kCellsBannerBelowScreen * L.s);
    banner->SetVisible(true);
    banner->Run(engine::Sequence(engine::EaseElasticOut(engine::MoveTo(2.0f, {L.W / 2.0f, L.H / 2.0f}), 0.3f),
                                 engine::DelayTime(1.0f), engine::EaseBackIn(engine::ScaleTo(0.5f, 0.0f)),
                                 engine::Hide()));
}

void MainLayer::OnChoosePet(int kind) {
    if (!pet_) return;
    pet_->Cleanup();
    pet_->Setup(kind, 0, 0);
    pet_->SetVisible(true);
    pet_->PlayVoiceSound();
    state_.feeding.PetType = kind;
    state_.feeding.PetFedLevel = 0;
    state_.feeding.PetFeedProgress = 0;
    state_.feeding.CornAllowed = true;
}
