// The plot's set-up, its locking and unlocking, its touch tests, and its side of the game's modes and raids.
#include "farm/zombie_plot.h"

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "farm/plots_farm.h"
#include "farm/zombie.h"
#include "farm/zombie_plot_look.h"
#include "model/game_model.h"

using namespace zombie_plot_look;

ZombiePlot::~ZombiePlot() {
    // A live spark holds a raw pointer back to this plot, so it is cleaned up before the plot
    // goes.
    for (auto& particle : liveParticles_) particle->Cleanup();
}

bool ZombiePlot::init() { return engine::Node::init(); }

void ZombiePlot::Setup(PlotsFarm* farm, int plotIndex, const Prices& prices, int priceGrowthPercent) {
    farm_ = farm;
    plotIndex_ = plotIndex;
    // The kind is cleared here and not in SetupPlay, which leaves it alone when a sacrifice resets
    // the plot.
    saved_.ZombieType = saved_.ZombieIndex = kNoZombieKind;
    // Kept for later: Revive takes its first spawn price from here, and the last cut of a
    // sacrifice takes everything but the purchase price.
    setup_ = prices;
    priceGrowthPercent_ = priceGrowthPercent;
    lastSpawnFlyOutTime_ = 0.0;
    // The plot sprite stands for the whole set of nodes: once it exists, a repeated set-up only
    // hides what belongs to a bought plot.
    if (plotSprite_) {
        for (engine::Node* node : {static_cast<engine::Node*>(virusIcon_), static_cast<engine::Node*>(progressBack_),
                                   static_cast<engine::Node*>(progressFill_), static_cast<engine::Node*>(stackLabel_),
                                   static_cast<engine::Node*>(levelUpLabel_), static_cast<engine::Node*>(levelUpBar_),
                                   static_cast<engine::Node*>(extractLabel_), static_cast<engine::Node*>(cellsIcon_)}) {
            node->SetVisible(false);
        }
    } else {
        CreateNodes();
    }
    // The label, the production bar and the health bar are touched from here on, so the nodes must
    // exist by now.
    ShowPurchasePriceLabel(prices.purchasePrice);
    SetupPlay(prices);
    HideHealthBar(true);
}

// Resets the play values only. It leaves the zombie figure and the plot's pictures as they are, so
// a caller with zombies on the plot removes the figure itself, as Sacrifice does.
void ZombiePlot::SetupPlay(const Prices& prices) {
    baseProductionTime_ = virusProductionTime_ = prices.cycleTime;
    saved_.State = ZombiePlotState::Locked;
    saved_.NumberOfZombies = 0;
    saved_.MilestonesReached = 0;
    saved_.WarPointsOnStack = 0;
    warPointsCollectorsToSpawn_ = 0;
    saved_.Killed = 0;
    saved_.VirusProductionTimeLeft = 0.0;
    barSweepFlipped_ = false;
    barSweepPosition_ = 0.0f;
    barSweepDirection_ = 1.0f;
    // Puts the fill at the left end of the bar, half a bar width from the centre, to match the
    // sweep position of 0.
    if (progressFill_) progressFill_->SetPositionX(progressBack_->GetPosition().x - kBarHalfWidth * S());
    saved_.VirusesOnStack = engine::BigNumber();
    purchasePrice_ = prices.purchasePrice;
    spawnPrice_ = prices.spawnPrice;
    virusesPerZombie_ = prices.virusesPerZombie;
    saved_.StartOverPrice = engine::BigNumber();
    saved_.VirusCollectBonusOnStack = engine::BigNumber();
    saved_.VirusCollectBonusCounter = 0;
    // Viruses of the farm before a reset, a restore or a sacrifice are never reported or paid in the new one.
    offlineViruses_ = engine::BigNumber();
    virusesWithTimeSkip_ = engine::BigNumber();
    if (warPointsIcon_) OnWarPointStackChanged(false);
}

void ZombiePlot::Reset() {
    RemoveZombieFigure();
    if (ripSprite_) ripSprite_->SetVisible(false);
    // A fresh record also drops the kind and the spawn history, which SetupPlay keeps.
    saved_ = ZombiePlotRecord{};
    virusProductionTime_ = GetVirusProductionTime();
    UpdateProgressBar(0.0);
    OnStackChanged();
    // The price charged is the price on the label, also for the last three plots once all nine were owned.
    purchasePrice_ = farm_->Model().GetZombiePlotPurchasePrice(plotIndex_);
    ShowPurchasePriceLabel(purchasePrice_);
    virusIcon_->SetVisible(true);
    Lock();
}

// Sets the state whatever it was before, so a caller must not use it on a plot that should stay
// bought; StartSacrifice tests for that first.
void ZombiePlot::Lock() {
    saved_.State = ZombiePlotState::Locked;
    SetForSaleLook(false);
}

void ZombiePlot::Unlock() {
    saved_.State = ZombiePlotState::ForSale;
    SetForSaleLook(true);
}

void ZombiePlot::SetForSaleLook(bool forSale) {
    plotSprite_->SetPicture(forSale ? kPictureForSale : kPicturePlot);
    purchasePriceLabel_->SetColor(forSale ? kWhite : kLockedGrey);
    virusIcon_->SetPicture(forSale ? kPictureVirus : kPictureVirusDisabled);
}

void ZombiePlot::ShowPurchasePriceLabel(const engine::BigNumber& price) {
    purchasePriceLabel_->SetString(FormatBigNumberTextShortWithPostfix(price, false, true));
    purchasePriceLabel_->SetVisible(true);
}

void ZombiePlot::PrepareSetupFromCloud() {
    RemoveZombieFigure();
    if (ripSprite_) ripSprite_->SetVisible(false);
}

// Cleanup stops the figure's updates and drops its parts before it leaves the tree, and the
// pointer goes last. A null pointer is what IsEmpty reports, and it makes a second call harmless.
void ZombiePlot::RemoveZombieFigure() {
    if (!figure_) return;
    figure_->Cleanup();
    figure_->RemoveFromParent();
    figure_ = nullptr;
}

engine::Vec2 ZombiePlot::GetPlotPosition() const { return farm_->GetZombiePlotPosition(plotIndex_); }

engine::Vec2 ZombiePlot::GetWarPointsIconPosition() const { return warPointsIcon_->GetPosition(); }

bool ZombiePlot::IsPointInside(engine::Vec2 point, bool alsoFigure) const {
    if (Manager().IsPointInNode(point, plotSprite_, false, true)) return true;
    // Only the body and the head count as a hit; a tap on an arm or a decoration does not select
    // the plot.
    return alsoFigure && figure_ && figure_->IsPointInside(point, true, true, false, false, false, false);
}

bool ZombiePlot::IsWarPointsTouch(engine::Vec2 point) const {
    // The touch area is the glow, not the icon.
    return Manager().IsPointInNode(point, firstGlow_, true, true);
}

int ZombiePlot::GetMode() const { return static_cast<int>(farm_->GetGameMode()); }

// --- Modes --------------------------------------------------------------------------------------------------

void ZombiePlot::OnGameModeChanged(int mode, int previousMode) {
    // Zombies count only on a bought plot. Spawn mode leaves any other plot's look as it was.
    const bool withZombies = IsActive() && saved_.NumberOfZombies > 0;
    switch (static_cast<GameMode>(mode)) {
        case GameMode::Normal:
            ShowNormalMode();
            break;
        case GameMode::Spawn:
            if (withZombies) ShowSpawnMode();
            break;
        case GameMode::Extract:
            ShowExtractMode(withZombies);
            break;
        case GameMode::CocktailServed:
            ShowCocktailServedMode();
            break;
        default:
            break;
    }
    if (mode != static_cast<int>(GameMode::Normal)) HideHealthBar(true);
    // A batch still open when the mode changes is ended here. The flag is cleared before the call
    // so that the same batch is not ended again.
    if (spawnBatchPending_) {
        spawnBatchPending_ = false;
        OnSpawnEnd();
    }
    // Done after the mode has set its own look, with zero time so that the refresh does not count
    // as elapsed production time.
    UpdateProgressBar(0.0);
    OnStackChanged();
}

// Back on the farm: the price of a plot for sale, the stack under the production bar, and a dance or a feed ends.
void ZombiePlot::ShowNormalMode() {
    levelUpLabel_->SetVisible(false);
    levelUpBar_->SetVisible(false);
    extractLabel_->SetVisible(false);
    cellsIcon_->SetVisible(false);
    if (!IsActive()) {
        purchasePriceLabel_->SetVisible(true);
        virusIcon_->SetVisible(true);
    }
    // Spawn and extract mode each move this label, so its place under the bar is set again here.
    stackLabel_->SetPosition(progressBack_->GetPosition() - engine::Vec2{0.0f, kStackBelowBar * S()});
    // Takes back the cell-field picture of extract mode, according to whether the plot is for
    // sale.
    plotSprite_->SetPicture(saved_.State == ZombiePlotState::ForSale ? kPictureForSale : kPicturePlot);
    if (figure_ && figure_->GetMode() == ZombieFigureMode::BellyDance) figure_->EndBellyDance();
    if (figure_ && figure_->GetMode() == ZombieFigureMode::Feeding) figure_->EndFeed();
}

// A plot with zombies shows its level-up bar, the stack below it.
void ZombiePlot::ShowSpawnMode() {
    levelUpLabel_->SetVisible(true);
    levelUpBar_->SetVisible(true);
    stackLabel_->SetVisible(true);
    stackLabel_->SetPosition(
        {progressBack_->GetPosition().x, levelUpLabel_->GetPosition().y - kStackBelowLevelUp * S()});
    purchasePriceLabel_->SetVisible(false);
    virusIcon_->SetVisible(false);
}

// Every plot but an empty bought one turns into a cell field; production stops showing.
void ZombiePlot::ShowExtractMode(bool withZombies) {
    if (withZombies) {
        extractLabel_->SetVisible(true);
        cellsIcon_->SetVisible(true);
        stackLabel_->SetPosition(extractLabel_->GetPosition() + engine::Vec2{kStackRightOfExtract * S(), 0.0f});
    }
    if (!(IsActive() && saved_.NumberOfZombies == 0)) plotSprite_->SetPicture(kPictureExtract);
    purchasePriceLabel_->SetVisible(false);
    virusIcon_->SetVisible(false);
    progressBack_->SetVisible(false);
    progressFill_->SetVisible(false);
    // Drops the sparks still waiting to be emitted; those already rising are left to finish.
    particlesToEmit_ = 0;
    particleTimer_ = 0.0f;
}

// The zombies drink the served cocktail as they eat: nothing but the figure shows.
void ZombiePlot::ShowCocktailServedMode() { StartFeed(); }

void ZombiePlot::StartSacrifice() {
    if (figure_) figure_->StartSacrifice();
    plotSprite_->SetPicture(kPicturePlot);
    purchasePriceLabel_->SetVisible(false);
    virusIcon_->SetVisible(false);
    progressBack_->SetVisible(false);
    progressFill_->SetVisible(false);
    stackLabel_->SetVisible(false);
    // The cuts are counted anew, so a plot with zombies is not taken as done because of an earlier
    // sacrifice.
    sacrificeStep_ = 0;
    // A plot for sale goes back to locked, while a bought one keeps its state because Sacrifice
    // still has to work on its zombies.
    if (saved_.State == ZombiePlotState::ForSale) Lock();
}

// One call is one cut. Cuts 1 to 4 only throw a head, blood and flesh; cut 5 also removes the
// figure and resets the plot. After that the zombie count is 0 and the step is 5, so further calls
// return at once.
void ZombiePlot::Sacrifice() {
    if (saved_.NumberOfZombies <= 0 || sacrificeStep_ >= kSacrificeCuts) return;
    ++sacrificeStep_;
    farm_->SpawnSacrificeHead(plotIndex_, sacrificeStep_);
    farm_->PlayZombieCutSound();
    if (sacrificeStep_ == kSacrificeCuts) {
        // The zombie's own head flies off before its figure goes.
        farm_->SpawnSacrificeZombieHead(plotIndex_);
        farm_->AddScore(kSacrificeScore, false);
        RemoveZombieFigure();
        const engine::BigNumber price = farm_->Model().GetZombiePlotPurchasePrice(plotIndex_);
        ShowPurchasePriceLabel(price);
        purchasePriceLabel_->SetColor(kLockedGrey);
        virusIcon_->SetPicture(kPictureVirusDisabled);
        // A copy of the set-up values with today's purchase price: zombie price, yield and cycle
        // time start over, while setup_ itself keeps the price it was given.
        Prices prices = setup_;
        prices.purchasePrice = price;
        SetupPlay(prices);
        OnStackChanged();
        farm_->PlayZombieDeathSound();
        Manager().PlayRandomAudio("zombie_explode", 2, "");
    }
    ThrowBlood(kSacrificeBloodDrops, kSacrificeFirstAngle, kSacrificeAngleStep, kSacrificeBloodSpeed);
    const float s = S();
    const engine::Vec2 from = GetPlotPosition() + engine::Vec2{0.0f, kBloodAbovePlot * s};
    // One piece per listed angle, each turned by a further 0 to 10 and started up to 20 units
    // sideways and 30 units up or down from the wound.
    for (float angle : kFleshAngles) {
        const engine::Vec2 at = from + engine::Vec2{static_cast<float>(40.0 * engine::Random::Unit() - 20.0) * s,
                                                    static_cast<float>(60.0 * engine::Random::Unit() - 30.0) * s};
        farm_->SpawnFleshDrop(at, angle + static_cast<float>(engine::Random::Next() % 11), kFleshScale);
    }
}

// Spreads the drops like a fan, each up to 5 off its place. With a first angle of 30 and a step of
// 20, drop 3 flies at 30 + 60 = 90, give or take 5.
void ZombiePlot::ThrowBlood(int drops, float firstAngle, float step, float speedFactor) {
    const float s = S();
    const engine::Vec2 plot = GetPlotPosition();
    const engine::Vec2 from = plot + engine::Vec2{0.0f, kBloodAbovePlot * s};
    for (int i = 0; i < drops; ++i) {
        const float angle =
            firstAngle + step * static_cast<float>(i) + static_cast<float>(engine::Random::Next() % 11 - 5);
        const engine::Vec2 at = from + engine::Vec2{static_cast<float>(20.0 * engine::Random::Unit() - 10.0) * s,
                                                    static_cast<float>(60.0 * engine::Random::Unit() - 30.0) * s};
        // Each drop gets its own landing height, up to 30 units above or below the plot: a roll of
        // 0.75 gives (15 - 10) * 3 = 15 units above.
        const float ground = plot.y + static_cast<float>(20.0 * engine::Random::Unit() - 10.0) * s * 3.0f;
        farm_->SpawnBloodDrop(at, angle, ground, speedFactor);
    }
}

void ZombiePlot::StartFeed() {
    purchasePriceLabel_->SetVisible(false);
    virusIcon_->SetVisible(false);
    progressBack_->SetVisible(false);
    progressFill_->SetVisible(false);
    stackLabel_->SetVisible(false);
    if (figure_) figure_->StartFeed();
}

void ZombiePlot::EndFeed() {
    // What comes back depends on the state: the stack for a bought plot, the price and the virus
    // icon for the others.
    if (IsActive()) {
        stackLabel_->SetVisible(true);
        OnStackChanged();
    } else {
        purchasePriceLabel_->SetVisible(true);
        virusIcon_->SetVisible(true);
    }
    if (figure_) figure_->EndFeed();
}

void ZombiePlot::EnterFeedWithPet() {
    if (!figure_) return;
    // While the timer still runs, another call only refills it, so the feeding look is not started
    // over in the middle of a gulp.
    if (petFeedTimer_ <= 0.0f) figure_->StartFeed();
    petFeedTimer_ = kPetFeedTime;
}

// Unlike EndFeed this leaves the labels alone, since feeding with the pet does not hide them.
// Clearing the timer lets the next feed start the look again.
void ZombiePlot::EndFeedWithPet() {
    if (!figure_) return;
    figure_->EndFeed();
    petFeedTimer_ = 0.0f;
}

void ZombiePlot::StartBellyDance() {
    // Cleared first, so a plot that drops out at either test below does not count as dancing.
    dancing_ = false;
    if (saved_.NumberOfZombies <= 0 || !figure_) return;
    // The roll runs from 0 to 99 and has to be below the chance: at 30 percent, rolls 0 to 29
    // would dance.
    if (!figure_->DancesAlways() && engine::Random::Next() % 100 >= kDanceChancePercent) return;
    dancing_ = true;
    figure_->StartBellyDance();
    heartTimer_ = static_cast<float>(engine::Random::Between(0.2, 0.8));
}

void ZombiePlot::EndBellyDance() {
    // A plot that sat the dance out is skipped, so its figure keeps the look it has.
    if (!dancing_) return;
    if (figure_) figure_->EndBellyDance();
    dancing_ = false;
}

// --- Raids --------------------------------------------------------------------------------------------------

void ZombiePlot::OnCommandoAttack(double) {
    // Blows replayed for the time away show neither blood nor a reaction.
    if (farm_->Model().State().session.OfflineReplayRunning) return;
    // The damage is not applied: the zombies die only when the stored health has run out.
    if (saved_.Health > 0.0 && figure_) figure_->TakeDamage();
    ThrowBlood(kRaidBloodDrops, kRaidFirstAngle, kRaidAngleStep, kRaidBloodSpeed);
}

void ZombiePlot::KillZombies() {
    // The count is kept as killed before it is zeroed; Revive brings back exactly this many, and
    // the loss label shows it.
    saved_.Killed = saved_.NumberOfZombies;
    saved_.TotalZombiesSpawned -= saved_.Killed;
    saved_.NumberOfZombies = 0;
    // Asked for when this plot already counts no zombies, and kept in the record until Revive
    // clears it.
    saved_.StartOverPrice = farm_->GetVirusProductionPerTime(kStartOverProductionSeconds, true);
    // Hidden and not removed: its kind is still needed for the icon below, and the plot does not
    // become empty.
    if (figure_) figure_->SetVisible(false);
    OnStackChanged();
    farm_->OnZombieCountChanged();
    const bool replay = farm_->Model().State().session.OfflineReplayRunning;
    if (!replay && figure_) {
        farm_->SpawnItemCollect(&farm_->FarmNode(), GetPlotPosition() + engine::Vec2{0.0f, kBonusLabelAbovePlot * S()},
                                "-" + std::to_string(saved_.Killed),
                                ZombieIconName(static_cast<int>(figure_->GetType()), figure_->GetIndex()), kRed, 1.0f,
                                1.0f, 1.0f, {0.0f, 1.0f});
    }
    HideHealthBar(true);
    SpawnRIP(replay);
}

void ZombiePlot::SpawnRIP(bool atOnce) {
    // The grave is made once and used again; elsewhere it is only hidden.
    if (!ripSprite_) {
        ripSprite_ =
            AddSprite(kPictureRIP, {0.5f, 0.0f}, GetPlotPosition() - engine::Vec2{0.0f, kFigureBelowPlot * S()},
                      farm_->GetZombiePlotZOrder(plotIndex_));
    }
    // A grave still growing from an earlier call would otherwise go on changing the scale set
    // below.
    ripSprite_->StopAllActions();
    ripSprite_->SetVisible(true);
    if (atOnce) {
        // Also a grave that is already there shows at once: a plot killed again during a replay.
        ripSprite_->SetScale(1.0f);
        return;
    }
    ripSprite_->SetScale(0.0f);
    ripSprite_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.0f)));
}

void ZombiePlot::Revive() {
    // The price goes back to that of the first zombie, because the last line grows it for the
    // whole count. Growing the old price instead would count the same zombies twice.
    spawnPrice_ = setup_.spawnPrice;
    saved_.StartOverPrice = engine::BigNumber();
    const int killed = saved_.Killed;
    SpawnZombies(killed, true);
    saved_.Killed = 0;
    GrowSpawnPriceForZombies(saved_.NumberOfZombies);
}

// --- The health bar -----------------------------------------------------------------------------------------

void ZombiePlot::ShowHealthBar() {
    // The bar goes from hidden to fading in, shown, fading out and back to hidden. A call during a
    // fade-out turns it round from the opacity it has reached; only a hidden bar starts from 0.
    if (healthBarState_ != kHealthShown) {
        if (healthBarState_ == kHealthHidden) {
            healthBack_->SetOpacity(0);
            healthFill_->SetOpacity(0);
        }
        healthBarState_ = kHealthFadingIn;
        healthIcon_->SetVisible(true);
        healthBack_->SetVisible(true);
        healthFill_->SetVisible(true);
    }
    // Restarted even for a bar already shown. UpdateHealthBar turns to fading out once this time
    // is up, so a bar called back with the old time would vanish again.
    healthBarTime_ = 0.0f;
}

void ZombiePlot::HideHealthBar(bool atOnce) {
    if (atOnce) {
        healthBarState_ = kHealthHidden;
        healthIcon_->SetVisible(false);
        healthBack_->SetVisible(false);
        healthFill_->SetVisible(false);
    } else if (healthBarState_ != kHealthHidden) {
        healthBarState_ = kHealthFadingOut;
    }
}

void ZombiePlot::UpdateHealthBar(float dt) {
    if (healthBarState_ == kHealthHidden) return;
    healthBarTime_ += dt;
    if (healthBarTime_ >= kHealthBarShowTime) healthBarState_ = kHealthFadingOut;
    const float s = S();
    // The fill is shortened by cropping its picture to whole pixels: a full width of 101 at half
    // health shows 50.
    healthFill_->SetTextureRect(
        {0.0f, 0.0f, static_cast<float>(static_cast<int>(saved_.Health * kBarFillWidth * s)), kBarFillHeight * s});
    // The limits belong to the lower colour: exactly 0.25 is low and exactly 0.5 is half.
    healthFill_->SetColor(saved_.Health <= 0.25 ? kHealthLow : saved_.Health <= 0.5 ? kHealthHalf : kHealthGood);
    // The back sprite's opacity is the only record of how far a fade has come. Fading out takes
    // about a second and fading in a quarter of one: a frame of 0.1 seconds adds 0.4, from 0 to
    // 102 of 255.
    float t = static_cast<float>(healthBack_->GetOpacity()) / 255.0f;
    if (healthBarState_ == kHealthFadingOut) {
        t -= dt;
        if (t <= 0.0f) {
            // Hides the sprites and sets the state, while the opacity of 0 is still written below.
            HideHealthBar(true);
            t = 0.0f;
        }
    } else if (healthBarState_ == kHealthFadingIn) {
        t += 4.0f * dt;
        if (t >= 1.0f) {
            healthBarState_ = kHealthShown;
            t = 1.0f;
        }
    }
    const auto opacity = static_cast<std::uint8_t>(static_cast<int>(t * 255.0f));
    healthIcon_->SetOpacity(opacity);
    healthBack_->SetOpacity(opacity);
    healthFill_->SetOpacity(opacity);
}
