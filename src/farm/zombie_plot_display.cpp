// What the plot shows and what it keeps: its nodes, the stack label in each mode, the progress bar, the effects
// and the rising particles, and its keys in the saved game.
#include <algorithm>

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "farm/plots_farm.h"
#include "farm/zombie.h"
#include "farm/zombie_plot.h"
#include "farm/zombie_plot_look.h"
#include "model/economy/collection.h"
#include "model/game_model.h"
#include "model/state/archive.h"

using namespace zombie_plot_look;

namespace {

// Under this cycle time the progress bar sweeps to and fro instead of filling.
constexpr double kSweepBelowCycle = 0.1;
// Bar length before the first milestone is reached. Later spans come from the difference between
// two milestone counts, so this value is used just while MilestonesReached is 0.
constexpr int kFirstMilestoneZombies = 25;

float Unit() { return static_cast<float>(engine::Random::Unit()); }

}  // namespace

// --- Nodes --------------------------------------------------------------------------------------------------

engine::Sprite* ZombiePlot::AddSprite(const char* picture, engine::Vec2 anchor, engine::Vec2 position, int z) {
    // The farm's node takes over the sprite when it is moved into Add. The pointer returned here
    // is a plain handle that must not be deleted and stays good as long as the node keeps the
    // sprite.
    auto sprite = engine::Sprite::Create(picture);
    sprite->SetAnchorPoint(anchor);
    sprite->SetPosition(position);
    return farm_->FarmNode().Add(std::move(sprite), z);
}

// Bars are resized through their texture rectangle, not their scale, so UpdateProgressBar can
// change the width later without touching the tint or the anchor. A fill bar with its anchor at x
// 0 grows to the right from a fixed left edge.
engine::Sprite* ZombiePlot::AddBar(engine::Color3B tint, float width, float height, engine::Vec2 anchor,
                                   engine::Vec2 position, int z) {
    engine::Sprite* bar = AddSprite(kPictureBar, anchor, position, z);
    bar->SetColor(tint);
    bar->SetTextureRect({0.0f, 0.0f, width, height});
    return bar;
}

engine::Label* ZombiePlot::AddLabel(const std::string& text, engine::Vec2 position, int z) {
    auto label = engine::Label::CreateWithBMFont(text, kFont);
    label->SetScale(kLabelScale);
    label->SetPosition(position);
    return farm_->FarmNode().Add(std::move(label), z);
}

// Has to run before LoadState, OnStackChanged, UpdateTimers and UpdateProgressBar, which use these
// node pointers without a null check. The distances are design units and are multiplied by the
// scale unit s.
void ZombiePlot::CreateNodes() {
    const float s = S();
    const engine::Vec2 p = GetPlotPosition();
    plotSprite_ = AddSprite(kPicturePlot, {0.5f, 0.61f}, p, kZPlot);
    virusIcon_ = AddSprite(kPictureVirus, {0.5f, 0.0f}, p - engine::Vec2{0.0f, kVirusIconBelowPlot * s}, kZLabels);
    purchasePriceLabel_ = AddLabel("", p + engine::Vec2{0.0f, kPriceAbovePlot * s}, kZTexts);
    const engine::Vec2 bar = p - engine::Vec2{0.0f, kProgressBelowPlot * s};
    progressBack_ = AddBar(kBlack, kBarWidth * s, kBarHeight * s, {0.5f, 0.5f}, bar, kZBarBack);
    // The fill is 122 units wide and anchored at its left edge, so it starts 61 units left of the
    // bar's centre. Inside the 132 unit background this leaves a 5 unit border at either end when
    // it is full.
    progressFill_ = AddBar(kProgressYellow, kBarFillWidth * s, kBarFillHeight * s, {0.0f, 0.5f},
                           bar - engine::Vec2{kBarHalfWidth * s, 0.0f}, kZBarFill);
    stackLabel_ = AddLabel("0", bar - engine::Vec2{0.0f, kStackBelowBar * s}, kZTexts);
    levelUpLabel_ =
        AddSprite("levelup_label.png", {0.5f, 0.5f}, p + engine::Vec2{0.0f, kLevelUpAbovePlot * s}, kZBarBack);
    // The level-up bar is placed from the label's own position and width, so the label must exist
    // first and the bar follows it if the label moves in the layout.
    const engine::Vec2 levelUp = levelUpLabel_->GetPosition();
    levelUpBar_ = AddBar(kLevelUpPink, kLevelUpBarWidth * s, kLevelUpBarHeight * s, {0.0f, 0.5f},
                         {levelUp.x - levelUpLabel_->GetContentSize().width / 2.0f + kLevelUpBarInset * s,
                          levelUp.y + kLevelUpBarAbove * s},
                         kZBarFill);
    extractLabel_ =
        AddSprite("extract_label.png", {0.5f, 0.5f}, p - engine::Vec2{0.0f, kExtractBelowPlot * s}, kZBarBack);
    cellsIcon_ = AddSprite("icon_cells.png", {0.5f, 0.5f},
                           extractLabel_->GetPosition() - engine::Vec2{kCellsIconLeftOfExtract * s, 0.0f}, kZBarFill);
    const engine::Vec2 health = p + engine::Vec2{0.0f, kHealthAbovePlot * s};
    healthBack_ = AddBar(kBlack, kBarWidth * s, kBarHeight * s, {0.5f, 0.5f}, health, kZBarBack);
    healthFill_ = AddBar(kHealthGood, kBarFillWidth * s, kBarFillHeight * s, {0.0f, 0.5f},
                         health - engine::Vec2{kBarHalfWidth * s, 0.0f}, kZBarFill);
    healthIcon_ =
        AddSprite("icon_health.png", {0.5f, 0.5f}, health + engine::Vec2{0.0f, kHealthIconAbove * s}, kZLabels);
    const engine::Vec2 warPoints = p + engine::Vec2{0.0f, kWarPointsAbovePlot * s};
    warPointsIcon_ = AddSprite(kPictureWarPoint, {0.5f, 0.5f}, warPoints, kZLabels);
    firstGlow_ = AddSprite(kPictureGlow, {0.5f, 0.5f}, warPoints, kZBarFill);
    firstGlow_->SetColor(kGlowGold);
    firstGlow_->SetScale(kFirstGlowScale);
    secondGlow_ = AddSprite(kPictureGlow, {0.5f, 0.5f}, warPoints, kZBarFill);
    secondGlow_->SetColor(kGlowGold);
    secondGlow_->SetScale(kSecondGlowScale);
    secondGlow_->SetRotation(kSecondGlowRotation);
    // Everything but the plot picture and the price label starts hidden. The mode and stack code
    // turns these nodes on when there is something to show.
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{
             virusIcon_, progressBack_, progressFill_, stackLabel_, levelUpLabel_, levelUpBar_, extractLabel_,
             cellsIcon_, healthBack_, healthFill_, healthIcon_, warPointsIcon_, firstGlow_, secondGlow_}) {
        hidden->SetVisible(false);
    }
}

// The sprite is passed by reference so that the first call can create it and store it in the
// caller's own member. Later calls reuse it, and then tint and picture have no effect.
void ZombiePlot::ShowEffect(engine::Sprite*& sprite, engine::Color3B tint, const char* picture) {
    if (!sprite) {
        sprite = AddSprite(picture, {0.5f, 0.0f}, GetPlotPosition(), kZEffects);
        sprite->SetColor(tint);
    }
    // A previous run may have left a repeating action, a changed scale or a faded opacity.
    // Stopping the actions first keeps them from overwriting the values reset below.
    sprite->StopAllActions();
    sprite->SetPosition(GetPlotPosition() - engine::Vec2{0.0f, kFigureBelowPlot * S()});
    sprite->SetScale(1.0f);
    sprite->SetOpacity(255);
    sprite->SetVisible(true);
}

// --- Saving -------------------------------------------------------------------------------------------------

void ZombiePlot::SaveState(SaveStore& store) {
    // Saving and loading go through the same Persist call with the same plot index. The archive's
    // direction makes the difference, so the keys cannot drift apart between the two.
    Archive archive = Archive::Saving(store);
    saved_.Persist(archive, plotIndex_);
}

// Works in two stages: first the loaded values are repaired until they agree, then the figure,
// labels and pictures are built from them. A repair placed after SpawnZombie would leave the
// display showing the old values.
void ZombiePlot::LoadState(SaveStore& store) {
    Archive archive = Archive::Loading(store);
    saved_.Persist(archive, plotIndex_);
    // A plot killed in a raid gets its zombies back.
    if (IsActive() && saved_.NumberOfZombies == 0) {
        // With Killed at 40 the plot returns with 40 zombies and the spawn total rises by 40. With
        // Killed at 0 both stay as they were and the plot remains empty.
        saved_.NumberOfZombies = saved_.Killed;
        saved_.TotalZombiesSpawned += saved_.Killed;
    }
    // Zombies stored on a plot that is not marked bought: the zombies count, the plot is bought.
    if (saved_.NumberOfZombies > 0) saved_.State = ZombiePlotState::Active;
    // Checked after the restored count, so a plot that has just got its zombies back also gets a
    // valid kind.
    const bool kindKnown = economy::IsZombieKind(saved_.ZombieType, saved_.ZombieIndex);
    if (saved_.NumberOfZombies > 0 && !kindKnown) {
        // Zombies of a damaged kind come back as the regular zombie of the plot's own number.
        saved_.ZombieType = static_cast<int>(ZombieType::Regular);
        saved_.ZombieIndex = plotIndex_;
    } else if (!kindKnown) {
        saved_.ZombieType = saved_.ZombieIndex = kNoZombieKind;
    }
    if (saved_.ZombieType != kNoZombieKind && saved_.NumberOfZombies > 0) {
        SpawnZombie(saved_.ZombieType, saved_.ZombieIndex);
    }
    virusProductionTime_ = GetVirusProductionTime();
    UpdateProgressBar(0.0);
    OnStackChanged();
    purchasePriceLabel_->SetVisible(!figure_);
    // Comes after OnStackChanged, which hides this icon on an active plot without zombies and
    // would undo the change if it ran later.
    if (!figure_) virusIcon_->SetVisible(true);
    GrowSpawnPriceForZombies(saved_.NumberOfZombies);
    SetForSaleLook(saved_.State != ZombiePlotState::Locked);
    plotSprite_->SetPicture(saved_.State == ZombiePlotState::ForSale ? kPictureForSale : kPicturePlot);
    OnWarPointStackChanged(false);
}

void ZombiePlot::OnLoadDone() {
    // The label and the charge agree, also for the last three plots once all nine were owned.
    purchasePrice_ = farm_->Model().GetZombiePlotPurchasePrice(plotIndex_);
    purchasePriceLabel_->SetString(FormatBigNumberTextShortWithPostfix(purchasePrice_, false, true));
}

// --- The stack label ----------------------------------------------------------------------------------------

void ZombiePlot::OnStackChanged() {
    // The mode picks what the label counts: viruses, zombies or cells. A normal-mode plot without
    // a figure matches no branch and keeps its label as it is.
    const auto mode = static_cast<GameMode>(GetMode());
    const bool withZombies = IsActive() && saved_.NumberOfZombies > 0;
    if ((mode == GameMode::Normal || mode == GameMode::BellyDance) && figure_) {
        stackLabel_->SetString(FormatBigNumberTextShortWithPostfix(saved_.VirusesOnStack, false, true));
        stackLabel_->SetVisible(true);
        // An empty stack hides the icon but leaves the label visible.
        if (saved_.VirusesOnStack.IsZero()) {
            virusIcon_->SetVisible(false);
        } else if (!virusIcon_->IsVisible()) {
            // The pop plays just when the icon goes from hidden to visible. While it is visible, a
            // growing stack changes the text alone, so frequent calls do not restart the
            // animation.
            virusIcon_->StopAllActions();
            virusIcon_->SetPicture(kPictureVirus);
            virusIcon_->SetVisible(true);
            virusIcon_->SetScale(0.0f);
            virusIcon_->Run(engine::EaseElasticOut(engine::ScaleTo(0.5f, 1.0f), 0.3f));
        }
    } else if (mode == GameMode::Spawn) {
        virusIcon_->SetVisible(false);
        if (withZombies) {
            stackLabel_->SetVisible(true);
            progressBack_->SetVisible(true);
            progressFill_->SetVisible(true);
            stackLabel_->SetString(FormatScoreText(static_cast<std::uint64_t>(saved_.NumberOfZombies)));
        } else {
            stackLabel_->SetVisible(false);
        }
    } else if (mode == GameMode::Extract) {
        stackLabel_->SetString(
            "x" + FormatBigNumberTextShortWithPostfix(engine::BigNumber(GetUnextractedInfectiousCells()), true, true));
    } else if (mode == GameMode::Sacrifice) {
        stackLabel_->SetString("0");
    }
    // Runs after the mode branches and overrides them: an active plot with no zombies shows
    // neither icon, count nor bar, whichever mode set them above.
    if (IsActive() && saved_.NumberOfZombies == 0) {
        virusIcon_->SetVisible(false);
        stackLabel_->SetVisible(false);
        progressBack_->SetVisible(false);
        progressFill_->SetVisible(false);
    }
    farm_->OnStackChanged(plotIndex_);
}

// --- The progress bar ---------------------------------------------------------------------------------------

void ZombiePlot::UpdateProgressBar(double dt) {
    const float s = S();
    const auto mode = static_cast<GameMode>(GetMode());
    if (mode == GameMode::Spawn) {
        const int milestones = saved_.MilestonesReached;
        const int zombies = saved_.NumberOfZombies;
        int need = kFirstMilestoneZombies;
        int have = zombies;
        if (milestones > 0) {
            // Past the first milestone the bar measures progress within the current span. If the
            // reached milestone needed 50 zombies and the next needs 100, then 60 zombies give 10
            // of 50, a fifth of the bar.
            const int reached = economy::GetMilestoneRequiredNumOfZombies(milestones);
            need = economy::GetMilestoneRequiredNumOfZombies(milestones + 1) - reached;
            have = std::max(0, zombies - reached);
        }
        // A count beyond the next milestone (a save that disagrees with itself) fills the bar, never more.
        have = std::min(have, need);
        // The width is cut to a whole number. With 10 of 25 zombies and s at 1, 0.4 of 225 gives
        // 90.
        const float width = static_cast<float>(
            static_cast<int>(static_cast<double>(have) / static_cast<double>(need) * kLevelUpBarWidth * s));
        levelUpBar_->SetTextureRect({0.0f, 0.0f, width, kLevelUpBarHeight * s});
        return;
    }
    if (mode != GameMode::Normal && mode != GameMode::BellyDance) return;
    // Without a running timer or fed zombies there is no cycle to show, so both parts of the bar
    // disappear.
    if (saved_.VirusProductionTimeLeft <= 0.0 || farm_->Model().State().feeding.ZombiesFedLevel <= 0.0) {
        progressBack_->SetVisible(false);
        progressFill_->SetVisible(false);
        return;
    }
    const double cycle = GetVirusProductionTime();
    const float barLeft = progressBack_->GetPosition().x - kBarHalfWidth * s;
    float width = 0.0f;
    if (cycle >= kSweepBelowCycle) {
        // A cycle of 8 seconds with 2 left gives 6 / 8 of 122, which is 91.5 and is cut to 91 at s
        // = 1. The sweep values are reset below so that a later sweep starts from the left again.
        width =
            static_cast<float>(static_cast<int>((cycle - saved_.VirusProductionTimeLeft) / cycle * kBarFillWidth * s));
        barSweepFlipped_ = false;
        barSweepPosition_ = 0.0f;
        barSweepDirection_ = 1.0f;
        progressFill_->SetPositionX(barLeft);
    } else {
        // Shorter cycles sweep faster: the factor is 1 at a cycle of 0.1, 6 at 0.05 and 11 near 0.
        // It stays positive below the threshold, so the direction alone decides which way the bar
        // moves.
        barSweepPosition_ += static_cast<float>(barSweepDirection_ * kBarHalfWidth * s * (11.0 - 100.0 * cycle) * dt);
        // The side flips at full width, not at zero. The bar therefore grows from the left,
        // shrinks towards the right, grows back from the right and shrinks towards the left before
        // repeating. Clamping to the end keeps a long frame from overshooting and turning twice.
        if (barSweepPosition_ >= kBarFillWidth) {
            barSweepPosition_ = kBarFillWidth;
            barSweepDirection_ = -barSweepDirection_;
            barSweepFlipped_ = !barSweepFlipped_;
        } else if (barSweepPosition_ <= 0.0f) {
            barSweepPosition_ = 0.0f;
            barSweepDirection_ = -barSweepDirection_;
        }
        width = s * static_cast<float>(static_cast<int>(barSweepPosition_));
        const float centre = progressBack_->GetPosition().x;
        // When flipped, the left edge moves so that the right edge stays put. At position 100 and
        // s = 1 it lies at centre - 39, and a width of 100 ends at centre + 61.
        progressFill_->SetPositionX(barSweepFlipped_ ? centre + kBarHalfWidth * s - barSweepPosition_ * s : barLeft);
    }
    progressFill_->SetTextureRect({0.0f, 0.0f, width, kBarFillHeight * s});
    progressBack_->SetVisible(true);
    progressFill_->SetVisible(true);
}

// --- Timers and effects -------------------------------------------------------------------------------------

void ZombiePlot::UpdateTimers(double dt) {
    const auto step = static_cast<float>(dt);
    if (dancing_) {
        heartTimer_ -= step;
        if (heartTimer_ <= 0.0f) {
            heartTimer_ = static_cast<float>(engine::Random::Between(0.2, 0.8));
            farm_->SpawnHeart(plotIndex_);
        }
    }
    // The check for a positive timer makes EndFeed run once, on the step that crosses zero.
    if (petFeedTimer_ > 0.0f) {
        petFeedTimer_ -= step;
        if (petFeedTimer_ <= 0.0f) {
            petFeedTimer_ = 0.0f;
            if (figure_) figure_->EndFeed();
        }
    }
    // At most one collector leaves per call, and the timer is set anew rather than added to. A
    // long frame delays the rest instead of releasing several at once.
    if (warPointsCollectorsToSpawn_ > 0) {
        warPointsCollectorTimer_ -= step;
        if (warPointsCollectorTimer_ <= 0.0f) {
            --warPointsCollectorsToSpawn_;
            warPointsCollectorTimer_ = kParticleInterval;
            farm_->OnSpawnWarPointsCollector(warPointsIcon_->GetPosition());
        }
    }
    if (particlesToEmit_ > 0) {
        particleTimer_ -= step;
        if (particleTimer_ <= 0.0f) {
            --particlesToEmit_;
            particleTimer_ = kParticleInterval;
            EmitParticle(particleColour_);
        }
    }
    if (static_cast<GameMode>(GetMode()) == GameMode::Normal) {
        // The pulse waits until no other action runs on the icon, so it does not cut into an
        // animation started elsewhere.
        if (warPointsIcon_->IsVisible() && warPointsIcon_->GetNumberOfRunningActions() == 0) {
            warPointsPulseTimer_ -= step;
            if (warPointsPulseTimer_ <= 0.0f) {
                warPointsPulseTimer_ = static_cast<float>(engine::Random::Between(2.0, 0.5));
                warPointsIcon_->SetScale(1.5f);
                warPointsIcon_->Run(engine::EaseElasticOut(engine::ScaleTo(0.7f, 1.0f), 0.3f));
            }
        }
        // At 90 degrees per second a glow makes a full turn in four seconds, whatever the frame
        // rate.
        for (engine::Sprite* glow : {firstGlow_, secondGlow_}) {
            if (glow->IsVisible()) glow->SetRotation(glow->GetRotation() + 90.0f * step);
        }
    }
}

void ZombiePlot::UpdateExtractionLook(double dt) {
    const bool extracting = saved_.NumberOfZombies > 0 && static_cast<GameMode>(GetMode()) == GameMode::Extract &&
                            farm_->Model().State().cells.CellsExtractionState == 1;
    if (!extracting) {
        if (extractionBeam_) extractionBeam_->SetVisible(false);
        return;
    }
    particleTimer_ -= static_cast<float>(dt);
    if (particleTimer_ <= 0.0f) {
        particleTimer_ = kExtractionSparkInterval;
        EmitParticle(kSparkExtraction);
    }
    // The beam is set up again just when it is missing, hidden or has lost its action. Otherwise
    // the running loop is left alone, since restarting it each frame would freeze it at its first
    // step.
    if (!extractionBeam_ || !extractionBeam_->IsVisible() || extractionBeam_->GetNumberOfRunningActions() == 0) {
        ShowEffect(extractionBeam_, kCellsPink, kPictureHalfSphere);
        const float s = S();
        // Overrides the position from ShowEffect, so it must follow that call. The scales below do
        // too, because ShowEffect sets the scale back to 1.
        extractionBeam_->SetPosition(GetPlotPosition() - engine::Vec2{0.0f, 30.0f * s});
        const float height = extractionBeam_->GetContentSize().height;
        // Turns target heights of 200 and 280 into scale factors: a picture 400 high gets 0.5 and
        // 0.7. A picture without height falls back to 1, which avoids dividing by zero.
        const float low = height > 0.0f ? 200.0f / height : 1.0f;
        const float high = height > 0.0f ? 280.0f / height : 1.0f;
        extractionBeam_->SetScaleX(1.2f);
        extractionBeam_->SetScaleY(low);
        extractionBeam_->Run(engine::RepeatForever(
            engine::Sequence(engine::ScaleTo(0.1f, 1.2f, high), engine::ScaleTo(0.1f, 1.2f, low))));
    }
}

// Only records the burst; UpdateTimers emits it one particle at a time. The zeroed timer lets the
// first one out on the next update, and a new call replaces what was left of an earlier burst. The
// extraction sparks use the same timer.
void ZombiePlot::StartParticleBurst(int count, engine::Color3B colour) {
    particlesToEmit_ = count;
    particleColour_ = colour;
    particleTimer_ = 0.0f;
}

// The random spread gives scales from 0.9 to 1.1, speeds from 230 to 270 and starts up to 80 units
// to either side. Over a rise of 250 a particle lives about 0.93 to 1.09 seconds, independent of
// s.
void ZombiePlot::EmitParticle(engine::Color3B colour) {
    const float s = S();
    const engine::Vec2 p = GetPlotPosition();
    PlotParticle* particle = SpawnPlotParticle(kZEffects, 0.9f + 0.2f * Unit(), colour, (230.0f + 40.0f * Unit()) * s,
                                               p.y + kParticleRise * s);
    // The position is set after spawning because a reused particle still lies at the height where
    // it last finished. Left there, it could end on its next update.
    if (particle) particle->SetPosition({p.x + (160.0f * Unit() - 80.0f) * s, p.y});
}

// Takes a finished particle from the free list before making a new one. The live list shares
// ownership with the farm's node, and the returned pointer is for immediate use; the caller must
// still set the position. Returns null if no particle could be made.
PlotParticle* ZombiePlot::SpawnPlotParticle(int z, float scale, engine::Color3B colour, float speed, float endHeight) {
    std::shared_ptr<PlotParticle> particle;
    if (!freeParticles_.empty()) {
        particle = std::move(freeParticles_.back());
        freeParticles_.pop_back();
    } else {
        particle = engine::Node::Make<PlotParticle>();
        if (!particle) return nullptr;
    }
    particle->Setup(this, scale, colour, speed, endHeight);
    farm_->FarmNode().AddChild(particle, z);
    liveParticles_.push_back(particle);
    return particle.get();
}

// Moves a particle from the live list to the free list. One that is not live is ignored, so a
// second report for the same particle cannot put it in the free list twice.
void ZombiePlot::OnPlotParticleDone(PlotParticle* particle) {
    const auto it = std::find_if(liveParticles_.begin(), liveParticles_.end(),
                                 [particle](const auto& live) { return live.get() == particle; });
    if (it == liveParticles_.end()) return;
    // This call comes from the particle's own update, so the local pointer keeps it alive while it
    // leaves the list and its parent. Cleanup goes first to stop further updates.
    std::shared_ptr<PlotParticle> done = std::move(*it);
    liveParticles_.erase(it);
    done->Cleanup();
    done->RemoveFromParent();
    freeParticles_.push_back(std::move(done));
}

// --- PlotParticle -------------------------------------------------------------------------------------------

void PlotParticle::Setup(ZombiePlot* plot, float scale, engine::Color3B colour, float speed, float endHeight) {
    // The sprite is made once and stays with the particle through later uses. Colour, scale, speed
    // and end height are set afresh here so that nothing carries over from the previous burst.
    if (!sprite_) sprite_ = Add(engine::Sprite::Create("particle.png"));
    plot_ = plot;
    speed_ = speed;
    endHeight_ = endHeight;
    sprite_->SetColor(colour);
    sprite_->SetScale(scale);
    ScheduleUpdate();
}

// The particle may be back in the free list once OnPlotParticleDone returns, so that call must
// stay the last thing done here.
void PlotParticle::update(float dt) {
    SetPositionY(GetPosition().y + speed_ * dt);
    if (GetPosition().y >= endHeight_ && plot_) plot_->OnPlotParticleDone(this);
}

// Keeps a pooled particle from moving or reporting again; Setup schedules it anew on its next use.
void PlotParticle::Cleanup() { UnscheduleUpdate(); }
