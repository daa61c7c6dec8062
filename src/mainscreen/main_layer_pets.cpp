// The pet: fed with corn, grown up to its rank, and catapulted into the zombies for bonus cells.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/pets/pet.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

// Plots are counted from zero, so index 4 is the fifth of the nine.
constexpr int kMiddlePlot = 4;
// A pet fed up to level 3 scores 3 * 100 = 300 points when it is served.
constexpr int kScorePerPetLevel = 100;
// The pet corner opens after the tutorial, with the sixth plot.
constexpr int kPetCornerFromPlots = 6;
// The banner of the cells a pet brought: up from below the screen, a moment at the centre, and gone.
constexpr float kBannerRise = 2.0f;
constexpr float kBannerStays = 1.0f;
// Together with the rise and the stay this makes 2 + 1 + 0.5 = 3.5 seconds for one showing.
constexpr float kBannerShrinks = 0.5f;
constexpr float kElasticPeriod = 0.3f;

}  // namespace

int MainLayerPetHooks::GetPetRank(int kind) const { return main_.Model().GetPetRank(kind); }
void MainLayerPetHooks::OnPetGrow() { main_.OnPetGrow(); }
void MainLayerPetHooks::AddScore(int points) { main_.AddScore(points, false); }
void MainLayerPetHooks::OnFeedZombiesWithPet() { main_.OnFeedZombiesWithPet(); }
// Height only: the landing place is taken from the middle plot's y, so it follows the current
// layout.
float MainLayerPetHooks::GetLandingHeight() const { return main_.GetZombiePlotPosition(kMiddlePlot).y; }

float MainLayer::GetPetCellBonusInPct() const { return pet_ ? pet_->GetCellBonusInPct() : 0.0f; }

// The pet does the counting; the state only receives a copy after each feed. RestorePetFromState
// sets the pet up again from that copy, so a change to the pet's level that skips the copy would
// be lost on the next restore.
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
    // The sound plays in every game mode, the glow only in extract mode.
    PlaySound("pet_grow");
}

// The start of serving: the plots enter their feeding state here and leave it in
// OnFeedZombiesWithPet, which the pet reaches through its hooks. Score, bonus and the emptied pen
// belong to that second half.
void MainLayer::FeedZombiesWithPet() {
    if (!pet_) return;
    pet_->FeedZombies();
    for (int plot = 0; plot < kPlotCount; ++plot)
        if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->EnterFeedWithPet();
    for (engine::Node* node : hud::NodeList{scene_.PetQuestionIcon, scene_.PetReadyGlow, scene_.PetReadyGlow2})
        node->SetVisible(false);
}

// The end of serving. The order matters: the cells are counted, the bonus raised, the extractor
// and plots told of it, and the cells counted again, so that the banner can show the difference.
void MainLayer::OnFeedZombiesWithPet() {
    if (!pet_) return;
    const std::uint64_t cellsBefore = GetUnextractedInfectiousCells();
    AddScore(pet_->GetFedLevel() * kScorePerPetLevel, false);
    // The bonus is added to what earlier pets brought: 10 percent followed by 15 makes 25.
    state_.cells.CellsExtractionPetBonus += pet_->GetCellBonusInPct();
    // Hidden before ShowPetAndCornCorners runs, because that method takes a visible pet to mean an
    // occupied pen.
    pet_->SetVisible(false);
    QueueAmbientEating();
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
    ShowPetAndCornCorners();
    // The serving achievements must follow one another in the order of the pet kinds, starting at
    // ACHIEVEMENT_SERVE_CHICKEN: kind 2 counts on the entry two places after it.
    model_->IncrementAchievement(ACHIEVEMENT_SERVE_CHICKEN + kind, std::uint64_t{1});
    const std::uint64_t cellsAfter = GetUnextractedInfectiousCells();
    // The counts are unsigned, so a drop would wrap to a huge number; it shows as 0 instead.
    ShowPetCellsBanner(cellsAfter > cellsBefore ? cellsAfter - cellsBefore : 0);
}

void MainLayer::ShowPetCellsBanner(std::uint64_t cells) {
    engine::Node* banner = hud_.HUDCellsReward;
    if (!banner) return;
    const engine::Size window = engine::Director::Get().GetDesignSize();
    const engine::Sprite* glow = hud_.HUDCellsRewardGlow;
    hud_.HUDCellsRewardLabel->SetString("+" + FormatScoreText(cells));
    // An earlier showing may still be running, or may have left the banner shrunk to zero, so
    // actions and scale are reset before the new rise.
    banner->StopAllActions();
    banner->SetScale(1.0f);
    banner->SetVisible(true);
    // The start lies half the scaled glow below the bottom edge: a glow 200 high at scale 1.5
    // starts at y = -150.
    banner->SetPosition(window.width / 2.0f, -glow->GetContentSize().height * glow->GetScale() / 2.0f);
    banner->Run(engine::Sequence(
        engine::EaseElasticOut(engine::MoveTo(kBannerRise, {window.width / 2.0f, window.height / 2.0f}),
                               kElasticPeriod),
        engine::DelayTime(kBannerStays), engine::EaseBackIn(engine::ScaleTo(kBannerShrinks, 0.0f)), engine::Hide()));
}

// Visibility and set-up both follow PetType, and the cleanup comes first so that nothing of the
// previous pet stays when the state holds none.
void MainLayer::RestorePetFromState() {
    if (!pet_) return;
    const Feeding& feeding = state_.feeding;
    pet_->Cleanup();
    pet_->SetVisible(feeding.PetType != kNoPet);
    if (feeding.PetType != kNoPet) pet_->Setup(feeding.PetType, feeding.PetFedLevel, feeding.PetFeedProgress);
}

// Works out both corners afresh from the state and the pet's visibility, so it has to run after
// either changes.
void MainLayer::ShowPetAndCornCorners() {
    const bool open = IsPetsAllowed();
    const bool petOut = pet_ && pet_->IsVisible();
    // The empty pen invites a pet; a pet in it shows its help icon instead.
    for (engine::Node* node : hud::NodeList{scene_.PetShadow, scene_.PetSilhouette, scene_.PetAddPlusLabel,
                                            scene_.PetAddLabel, scene_.PetPetLabel})
        node->SetVisible(open && (!petOut || node == scene_.PetShadow));
    const bool petMode = GetGameMode() == GameMode::Normal || GetGameMode() == GameMode::Extract;
    scene_.PetQuestionIcon->SetVisible(open && petOut && petMode);
    // The glows are only switched off here. With a pet in an open pen they keep their state, since
    // OnPetGrow lights them.
    if (!open || !petOut) {
        scene_.PetReadyGlow->SetVisible(false);
        scene_.PetReadyGlow2->SetVisible(false);
    }
    // Corn has its own condition and can show or hide independently of the pet corner.
    const bool corn = IsCornAllowed();
    for (engine::Node* node :
         hud::NodeList{scene_.CornShadow, scene_.CornSprite, scene_.CornBarBack, scene_.CornBarFill,
                       scene_.CornCountLabel, scene_.CornCountBack, scene_.CornInfoButton})
        node->SetVisible(corn);
    if (corn) UpdateCornLabel();
}

// A chosen pet starts unfed, at level 0 with no progress, and replaces the one in the pen. Pet and
// state are set to the same values so that a later restore gives the same pet.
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
    ShowPetAndCornCorners();
}

bool MainLayer::IsAPetUnlocked() const {
    for (int kind = 0; kind < kPetKinds; ++kind)
        if (model_->GetPetRank(kind) != PetItem::kNotOwned) return true;
    return false;
}

bool MainLayer::IsPetsAllowed() const {
    return state_.tutorial.CurrentTutorialStep >= TutorialStep::Done &&
           state_.progress.ZombiePlotsUnlocked >= kPetCornerFromPlots;
}
