// The plot's economy: the production cycle and its milestones, the war points of epic zombies, spawning and its
// prices, and the stacks that the player collects.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/game_manager.h"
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
#include "model/catalogue/purchasable.h"
#include "model/economy/spawning.h"
#include "model/game_model.h"

using namespace zombie_plot_look;

namespace {

engine::BigNumber Times(const engine::BigNumber& amount, std::uint64_t factor) {
    return amount * engine::BigNumber(factor);
}

// During a belly dance a dancing plot gives the dancer this many times what it pays.
constexpr int kBellyDanceStackFactor = 3;
// Points for buying a kind never bought on this plot, or one that is not among the two latest.
constexpr int kNewKindScore = 200;
// Needs at least two earlier purchases on this plot; with fewer the kind gets no freshness points.
constexpr int kFreshKindScore = 150;
// Index from which a regular zombie counts as rare; the other types are rare at every index.
constexpr int kFirstRareRegularZombie = 9;
// Spawn counts fly out at most this often.
constexpr double kSpawnFlyOutInterval = 0.05;
// The first bonus is due at the fifth collection. Later ones are due at 5 plus a random 0 to 5, so
// after 5 to 10 collections.
constexpr int kCollectBonusFirstThreshold = 5;
constexpr int kCollectBonusThresholdSpread = 6;
constexpr int kWarPointsCollectors = 5;

// A step consumed in whole periods of a timer that always restarts; returns the periods that ended.
std::uint64_t RunRestartingTimer(float& left, double dt, double period) {
    // With 3 s left, a step of 10 and a period of 4, the first period ends and 7 s remain. One
    // whole period of 4 fits in them, then 3 s run off the next, so the result is 2 periods with 1
    // s left. A timer that already stands at 0 counts as ended at once.
    const double start = left;
    double timeLeft = start - std::min(dt, start);
    double current = start;
    std::uint64_t periods = 0;
    if (timeLeft <= 0.0) {
        ++periods;
        timeLeft = current = period;
    }
    // Negative when the step was shorter than the time left; both blocks below are then skipped
    // and only the subtraction above counts.
    double rest = dt - start;
    if (rest > 0.0 && timeLeft > 0.0) {
        const auto whole = static_cast<std::uint64_t>(std::floor(rest / timeLeft));
        periods += whole;
        rest -= timeLeft * static_cast<double>(whole);
    }
    if (rest > 0.0 && timeLeft > 0.0) {
        timeLeft -= std::min(rest, current);
        // The rest is shorter than a period by now, so this catches no more than a rounding that
        // lands on zero.
        if (timeLeft <= 0.0) {
            ++periods;
            timeLeft = period;
        }
    }
    left = static_cast<float>(timeLeft);
    return periods;
}

}  // namespace

// Collected anew on each call, so nothing has to be told when a rank, an upgrade or an event
// changes. Production, the rate per second and the collect bonus all take their bonuses from here
// and so agree with each other.
economy::ProductionBonuses ZombiePlot::GetBonuses() const {
    economy::ProductionBonuses bonuses;
    bonuses.upgradesMultiplier = farm_->Model().GetPurchasedUpgradesProductionMultiplier(plotIndex_);
    bonuses.babe0Rank = farm_->Model().GetBabeRank(kVirusesBabe);
    // Looked up by index alone: an animal or epic zombie earns the rank of the regular one with its index.
    bonuses.zombieRank = farm_->Model().GetZombieRank(saved_.ZombieIndex);
    bonuses.headsBonusPercent = farm_->Model().GetZombieHeadsTotalProductionBonus();
    bonuses.friendsBonusPercent = farm_->Model().GetPlayWithFriendsProductionBonus();
    bonuses.popcorn = farm_->IsServingPopcorn();
    bonuses.bellyDance = farm_->IsBellyDancing();
    return bonuses;
}

// --- The production cycle -----------------------------------------------------------------------------------

void ZombiePlot::Update(double dt) {
    const auto mode = static_cast<GameMode>(GetMode());
    const bool withZombies = saved_.NumberOfZombies > 0;
    // A time left of zero means that the plot is idle, and only StartCycle gets it going again.
    // Without food or during a sacrifice the countdown is skipped but keeps its value, so the
    // cycle resumes where it stopped.
    if (withZombies && saved_.VirusProductionTimeLeft > 0.0 && mode != GameMode::Sacrifice &&
        farm_->Model().State().feeding.ZombiesFedLevel > 0.0) {
        const bool automated = farm_->Model().IsPurchasedAutomateProductionUpgrade(plotIndex_);
        const double cycle = GetVirusProductionTime();
        const economy::CycleRun run =
            economy::RunProductionCycles(saved_.VirusProductionTimeLeft, dt, automated, cycle);
        saved_.VirusProductionTimeLeft = run.timeLeft;
        if (run.cycles > 0) {
            // The restarted cycle runs at the current length. RescaleRunningCycle divides by this
            // field, so it has to match the cycle that is under way.
            if (automated) virusProductionTime_ = cycle;
            // All cycles that ended in this step are paid in one call, so a long step costs no
            // more than a short one.
            GenerateViruses(run.cycles);
        }
    }
    // Production goes on in the other modes too, apart from a sacrifice; the bar is just not
    // advanced there.
    if (withZombies && (mode == GameMode::Normal || mode == GameMode::BellyDance)) UpdateProgressBar(dt);
    UpdateWarPoints(dt);
    UpdateTimers(dt);
    UpdateExtractionLook(dt);
    UpdateHealthBar(static_cast<float>(dt));
}

void ZombiePlot::UpdateWarPoints(double dt) {
    // When one of these conditions fails the timer stands still and keeps its remaining time.
    if (saved_.NumberOfZombies <= 0 || static_cast<GameMode>(GetMode()) == GameMode::Sacrifice ||
        saved_.ZombieType != static_cast<int>(ZombieType::Epic) || !farm_->Model().CanParticipateInWar()) {
        return;
    }
    // The step is capped, so a very long one yields no more points than kMaxWarPointsStep allows.
    const std::uint64_t periods =
        RunRestartingTimer(saved_.WarPointsGenerateTimeLeft, std::min(dt, kMaxWarPointsStep), kWarPointsPeriod);
    if (periods > 0) GenerateWarPoints(periods);
}

// The length a cycle would have now. It can differ from virusProductionTime_, which holds the
// length that the running cycle is measured against until RescaleRunningCycle brings the two
// together.
double ZombiePlot::GetVirusProductionTime() const {
    return economy::GetVirusProductionTime(baseProductionTime_, saved_.MilestonesReached,
                                           farm_->Model().GetBabeRank(kSpeedBabe),
                                           farm_->Model().GetPurchasedUpgradesProductionSpeedMultiplier());
}

engine::BigNumber ZombiePlot::GetVirusProductionMultiplier(bool withoutMilestones) const {
    return economy::GetVirusProductionMultiplier(saved_.MilestonesReached, withoutMilestones, GetBonuses());
}

void ZombiePlot::ApplyMultipliers(engine::BigNumber& amount, bool forCollectBonus) const {
    economy::ApplyMultipliers(amount, saved_.MilestonesReached, forCollectBonus, GetBonuses());
}

// With 3 zombies, 10 viruses each and 2 cycles, the stack gains 60 before the multipliers. Every
// cycle of the batch is paid with the zombies and bonuses of this moment. The zombie count must
// not be negative, since the cast would turn it into a huge factor.
void ZombiePlot::GenerateViruses(std::uint64_t cycles) {
    engine::BigNumber amount = Times(virusesPerZombie_, static_cast<std::uint64_t>(saved_.NumberOfZombies));
    ApplyMultipliers(amount, false);
    if (cycles > 1) amount *= engine::BigNumber(cycles);
    saved_.VirusesOnStack += amount;
    // The replay's amount goes on the stack and is also noted here, so that
    // AddOfflineVirusesToStack can add the same amount a second time.
    if (farm_->Model().State().session.OfflineReplayRunning) offlineViruses_ += amount;
    OnStackChanged();
}

void ZombiePlot::GenerateWarPoints(std::uint64_t periods) {
    const std::uint64_t points =
        periods * static_cast<std::uint64_t>(farm_->GetEpicZombieWarPoints(saved_.ZombieIndex));
    // Summed in 64 bits and then cut to the largest int, so a full stack stays at its maximum
    // instead of turning negative.
    const std::uint64_t total = static_cast<std::uint64_t>(saved_.WarPointsOnStack) + points;
    saved_.WarPointsOnStack = static_cast<int>(std::min<std::uint64_t>(total, std::numeric_limits<int>::max()));
    OnWarPointStackChanged(false);
}

void ZombiePlot::OnMilestoneReached() {
    // Raised first, because the production time and the multiplier below are both read for the new
    // count.
    ++saved_.MilestonesReached;
    ++milestonesInBatch_;
    // The first kSpeedMilestones milestones shorten the cycle; the later ones multiply what it
    // yields and leave its length alone.
    if (saved_.MilestonesReached > economy::kSpeedMilestones) {
        farm_->OnMilestoneProductionChange(economy::GetProductionMultiplierForMilestone(saved_.MilestonesReached));
    } else {
        RescaleRunningCycle();
        farm_->OnMilestoneProductionSpeedChange();
    }
    // One sound for a batch of spawns that passes several milestones.
    if (milestonesInBatch_ == 1) PlaySound("levelup");
}

// Changes the length of the running cycle but keeps the share of it that is done. Returns false
// when the length is unchanged.
bool ZombiePlot::RescaleRunningCycle() {
    const double time = GetVirusProductionTime();
    if (time == virusProductionTime_) return false;
    // Zero means that no cycle length has been set yet, and the division below needs one.
    if (virusProductionTime_ > 0.0) {
        // With 4 s left of 10 and a new length of 5, 2 s are left. An idle plot has 0 left and
        // stays idle.
        saved_.VirusProductionTimeLeft = time * (saved_.VirusProductionTimeLeft / virusProductionTime_);
    }
    virusProductionTime_ = time;
    return true;
}

void ZombiePlot::OnVirusProductionSpeedChange() { RescaleRunningCycle(); }

// Length and time left start out equal, which makes the cycle a full one. The zero step at the end
// refreshes the bar at once rather than on the next update.
void ZombiePlot::StartCycle() {
    virusProductionTime_ = GetVirusProductionTime();
    saved_.VirusProductionTimeLeft = virusProductionTime_;
    progressBack_->SetVisible(true);
    progressFill_->SetVisible(true);
    UpdateProgressBar(0.0);
}

// Does nothing while a cycle runs, so repeated calls can't set the countdown back.
void ZombiePlot::Activate() {
    if (saved_.NumberOfZombies > 0 && saved_.VirusProductionTimeLeft <= 0.0) StartCycle();
}

// The gain is kept aside in virusesWithTimeSkip_; neither the stack nor the running cycle changes
// here. Fractions of a second are dropped, so 90.7 counts as 90.
void ZombiePlot::OnTimeSkip(float seconds) {
    // A second skip adds to what the first has not yet paid out.
    virusesWithTimeSkip_ += economy::GetTimeSkipViruses(GetVirusProductionPerSec(), std::trunc(seconds));
}

engine::BigNumber ZombiePlot::GetVirusesPerSecPerZombie() const {
    return economy::GetVirusesPerSecPerZombie(virusesPerZombie_, GetVirusProductionTime());
}

engine::BigNumber ZombiePlot::GetVirusProductionPerSec() const {
    return economy::GetVirusProductionPerSec(virusesPerZombie_, saved_.NumberOfZombies, GetVirusProductionTime(),
                                             saved_.MilestonesReached, GetBonuses());
}

// --- Spawning -----------------------------------------------------------------------------------------------

engine::BigNumber ZombiePlot::GetSpawnPrice() const {
    // spawnPrice_ holds the price before the babe's rank is taken into account. The rank is
    // applied on each reading, so it never gets mixed into the price growth.
    return economy::GetChargedSpawnPrice(spawnSimulation_ ? simulatedSpawnPrice_ : spawnPrice_,
                                         farm_->Model().GetBabeRank(kLevelUpPriceBabe));
}

void ZombiePlot::CheckMilestone() {
    // Tests for equality, so it has to run after every single zombie. If a milestone needs 25, a
    // jump from 24 to 26 would pass it unnoticed.
    if (saved_.NumberOfZombies == economy::GetMilestoneRequiredNumOfZombies(saved_.MilestonesReached + 1)) {
        OnMilestoneReached();
    }
}

void ZombiePlot::Spawn() {
    // A simulated spawn touches just the simulated balance and price: no zombie, no milestone, no
    // callback to the farm.
    if (spawnSimulation_) {
        // Charged before the price grows, in the same order as the real purchase below.
        simulatedViruses_ -= GetSpawnPrice();
        simulatedSpawnPrice_ = economy::GrowSpawnPrice(simulatedSpawnPrice_, priceGrowthPercent_);
        return;
    }
    ++saved_.NumberOfZombies;
    ++saved_.TotalZombiesSpawned;
    CheckMilestone();
    farm_->OnZombieSpawned(plotIndex_);
    // GetSpawnPrice has to be read before spawnPrice_ grows, or the player would pay the price of
    // the next zombie.
    farm_->Model().SubViruses(GetSpawnPrice());
    spawnPrice_ = economy::GrowSpawnPrice(spawnPrice_, priceGrowthPercent_);
    // Within a batch the labels and the bar wait for OnSpawnTouchEnded, so they are refreshed once
    // and not for each zombie.
    if (!spawnBatchPending_) OnSpawnEnd();
}

// Has to come before the Spawn calls of a purchase. Clearing the milestone count lets the first
// milestone of the new batch play its sound.
void ZombiePlot::BeginSpawn(bool batch) {
    spawnBatchPending_ = batch;
    milestonesInBatch_ = 0;
}

void ZombiePlot::OnSpawnTouchEnded() {
    // The flag is cleared on the first call, so a second touch end doesn't refresh or pop the
    // label again.
    if (!spawnBatchPending_) return;
    spawnBatchPending_ = false;
    OnSpawnEnd();
}

void ZombiePlot::OnSpawnEnd() {
    farm_->OnVirusesChanged();
    farm_->OnZombieCountChanged();
    OnStackChanged();
    UpdateProgressBar(0.0);
    PopStackLabel(0.4f, false);
    if (figure_ && !figure_->IsVisible()) figure_->SetVisible(true);
    // Only an automated plot starts by itself here; any other idle plot waits for Activate.
    if (saved_.NumberOfZombies > 0 && saved_.VirusProductionTimeLeft <= 0.0 &&
        farm_->Model().IsPurchasedAutomateProductionUpgrade(plotIndex_)) {
        StartCycle();
    }
}

void ZombiePlot::PopStackLabel(float duration, bool elastic) {
    // Drops a pop that is still running, so that quick spawns don't leave several actions pulling
    // at the same scale.
    stackLabel_->StopAllActions();
    stackLabel_->SetScale(kLabelPopScale);
    auto shrink = engine::ScaleTo(duration, kLabelScale);
    stackLabel_->Run(elastic ? engine::EaseElasticOut(std::move(shrink), 0.3f) : std::move(shrink));
}

void ZombiePlot::OnSpawned(int count) {
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    // Limits the flying counts to about 20 a second. The sound below is not limited.
    if (now - lastSpawnFlyOutTime_ > kSpawnFlyOutInterval) {
        const double turn = 25.0 * engine::Random::Unit();
        // The remainders 0 to 48 turn clockwise, which is 49 of 100.
        const bool clockwise = engine::Random::Next() % 100 <= 48;
        const double radians = (clockwise ? -turn : turn) * M_PI / 180.0;
        // Straight up, turned by as much as 25 degrees to either side; a turn of 0 gives {0, 1}.
        const engine::Vec2 direction{static_cast<float>(-std::sin(radians)), static_cast<float>(std::cos(radians))};
        farm_->SpawnItemCollect(&farm_->FarmNode(),
                                stackLabel_->GetPosition() + engine::Vec2{0.0f, kSpawnCountAboveStack * S()},
                                "+" + std::to_string(count), "", kWhite, 1.0f, 2.0f, 0.6f, direction);
        lastSpawnFlyOutTime_ = now;
    }
    PlaySound("tap_levelup");
}

// Copies the balance and the price that Spawn and GetSpawnPrice use until EndSpawnSimulation. Each
// quote needs a fresh start, because GetSpawnPriceMultiSpawn uses up both copies.
void ZombiePlot::BeginSpawnSimulation() {
    simulatedViruses_ = farm_->Model().State().wallet.Viruses;
    simulatedSpawnPrice_ = spawnPrice_;
    spawnSimulation_ = true;
}

engine::BigNumber ZombiePlot::GetSpawnPriceMultiSpawn() {
    // Without a simulation the Spawn calls below would buy real zombies, so a zero price is
    // returned instead.
    if (!spawnSimulation_) return {};
    const int choice = static_cast<int>(farm_->Model().State().session.SpawnMultiplierIndex);
    const bool asManyAsAffordable = choice == static_cast<int>(SpawnMultiplier::Max);
    const int count = economy::GetSpawnCount(choice);
    engine::BigNumber total;
    int bought = 0;
    // Say the charged prices run 40, 44, 48.4 and the player owns 100. The Max choice buys two,
    // has 16 left, stops at the third and returns 84. A fixed choice adds up its full count,
    // whether or not the player can afford it.
    for (; bought < count; ++bought) {
        const engine::BigNumber price = GetSpawnPrice();
        if (asManyAsAffordable && simulatedViruses_ < price) break;
        total += price;
        Spawn();
    }
    // Not even the first is affordable: the button shows its price.
    if (asManyAsAffordable && bought == 0) total = GetSpawnPrice();
    return total;
}

// Until this is called, Spawn buys nothing and GetSpawnPrice shows the simulated price.
void ZombiePlot::EndSpawnSimulation() { spawnSimulation_ = false; }

void ZombiePlot::GrowSpawnPriceForZombies(int zombies) {
    // The first zombie comes with the plot and doesn't raise the price, so 10 zombies mean 9 steps
    // of growth. spawnPrice_ must still be at its starting value, since a second call would grow
    // it again.
    spawnPrice_ = economy::GrowSpawnPriceTimes(spawnPrice_, priceGrowthPercent_, zombies - 1);
}

// Adds zombies without charging for them. Both ways start an idle cycle, even on a plot that is
// not automated.
void ZombiePlot::SpawnZombies(int count, bool revive) {
    if (revive) {
        // The dead come back all at once, however many they were: no price grows and no milestone is new.
        saved_.TotalZombiesSpawned = economy::AddZombies(saved_.TotalZombiesSpawned, count);
        saved_.NumberOfZombies = economy::AddZombies(saved_.NumberOfZombies, count);
    }
    // One at a time, because CheckMilestone must see each count on the way. The price grows here
    // as it does for paid spawns, although nothing is paid.
    for (int i = 0; !revive && i < count; ++i) {
        saved_.TotalZombiesSpawned = economy::AddZombies(saved_.TotalZombiesSpawned, 1);
        saved_.NumberOfZombies = economy::AddZombies(saved_.NumberOfZombies, 1);
        CheckMilestone();
        spawnPrice_ = economy::GrowSpawnPrice(spawnPrice_, priceGrowthPercent_);
    }
    // Told once for the whole group, whereas Spawn reports every zombie.
    farm_->OnZombieSpawned(plotIndex_);
    farm_->OnZombieCountChanged();
    UpdateProgressBar(0.0);
    if (revive && !figure_) CreateZombie();
    if (figure_ && !figure_->IsVisible()) figure_->SetVisible(true);
    if (saved_.NumberOfZombies > 0 && saved_.VirusProductionTimeLeft <= 0.0) StartCycle();
    // What follows is the show of a revival: the gravestone goes, particles and light appear, and
    // the stack is drawn again.
    if (!revive) return;
    if (ripSprite_) ripSprite_->SetVisible(false);
    StartParticleBurst(10, kBurstRevive);
    ShowEffect(reviveLight_, kReviveLight, kPictureLight);
    const float s = S();
    reviveLight_->SetPosition(GetPlotPosition() - engine::Vec2{0.0f, kFigureBelowPlot * s});
    const float screenHeight = farm_->FarmNode().GetContentSize().height;
    const float height = reviveLight_->GetContentSize().height;
    // Stretches the light from its place up to the top of the screen. On a screen 960 high, with
    // the light at 300 and a picture 220 high, the scale is 660 / 220 = 3.
    if (height > 0.0f) reviveLight_->SetScaleY((screenHeight - reviveLight_->GetPosition().y) / height);
    reviveLight_->Run(engine::Sequence(engine::DelayTime(0.9f), engine::FadeOut(1.4f), engine::Hide()));
    OnStackChanged();
    PlaySound("revive");
}

void ZombiePlot::PurchaseAndSpawnZombie(int zombieType, int zombieIndex) {
    // An active plot without zombies is one whose zombies were killed, as a new plot is not active
    // yet.
    if (IsActive() && saved_.NumberOfZombies == 0) {
        // A killed plot starts over; the main screen has charged the start-over price.
        if (ripSprite_) ripSprite_->SetVisible(false);
        Prices prices = setup_;
        prices.purchasePrice = farm_->Model().GetZombiePlotPurchasePrice(plotIndex_);
        // Sets the plot up again from its stored prices, with just the purchase price read afresh
        // from the model.
        SetupPlay(prices);
    } else {
        // A first purchase is charged here, unlike a start-over.
        farm_->Model().SubViruses(purchasePrice_);
    }
    saved_.State = ZombiePlotState::Active;
    saved_.Killed = 0;
    // Set directly, with no milestone check and no price growth; GrowSpawnPriceForZombies counts
    // on this first zombie being free of growth.
    saved_.NumberOfZombies = 1;
    // A full period, so an epic zombie's first points don't come at once.
    saved_.WarPointsGenerateTimeLeft = static_cast<float>(kWarPointsPeriod);
    ++saved_.TotalZombiesSpawned;
    farm_->OnVirusesChanged();
    farm_->OnZombieSpawned(plotIndex_);
    farm_->OnZombieCountChanged();
    SpawnZombie(zombieType, zombieIndex);
    OnStackChanged();
    saved_.StartOverPrice = engine::BigNumber();
    virusIcon_->SetVisible(false);

    char token[16];
    // Type 1 with index 7 gives "1_07". This is the form stored in the saved history, so changing
    // it would make older entries look like unknown kinds.
    std::snprintf(token, sizeof token, "%d_%02d", zombieType, zombieIndex);
    // Judged before the token joins the history; the other way round every kind would already be
    // known.
    AddScoreBonusFromHistory(token);
    std::string& history = saved_.ZombiesSpawnHistory;
    // The newest comes first, separated by commas. AddScoreBonusFromHistory relies on this when it
    // takes the first two entries as the latest.
    history = history.empty() ? std::string(token) : std::string(token) + "," + history;
}

void ZombiePlot::AddScoreBonusFromHistory(const std::string& token) {
    std::vector<std::string> tokens;
    for (std::size_t start = 0; start < saved_.ZombiesSpawnHistory.size();) {
        const std::size_t comma = saved_.ZombiesSpawnHistory.find(',', start);
        const std::size_t end = comma == std::string::npos ? saved_.ZombiesSpawnHistory.size() : comma;
        tokens.push_back(saved_.ZombiesSpawnHistory.substr(start, end - start));
        start = end + 1;
    }
    const bool known = std::find(tokens.begin(), tokens.end(), token) != tokens.end();
    // Reads the saved type and index and not the token, so SpawnZombie must already have stored
    // the new zombie.
    const bool rare =
        saved_.ZombieType != static_cast<int>(ZombieType::Regular) || saved_.ZombieIndex >= kFirstRareRegularZombie;
    int bonus = 0;
    std::string label;
    // A rare kind that is new here gets 200, and this case wins over the fresh one. Otherwise a
    // kind missing from the two latest gets 150: with the history "0_02,0_05,0_07", a common
    // "0_07" earns it although it was bought before.
    if (!known && rare) {
        bonus = kNewKindScore;
        label = "new +";
    } else if (tokens.size() >= 2 && tokens[0] != token && tokens[1] != token) {
        bonus = kFreshKindScore;
        label = "fresh +";
    }
    if (bonus == 0) return;
    farm_->SpawnItemCollect(&farm_->FarmNode(), GetPlotPosition() + engine::Vec2{0.0f, kBonusLabelAbovePlot * S()},
                            label + std::to_string(bonus), kPictureWarPoint, kWhite, 0.7f, 1.0f, 0.7f, {0.0f, 1.0f});
    farm_->AddScore(bonus, true);
}

void ZombiePlot::SpawnZombie(int zombieType, int zombieIndex) {
    // Stored before CreateZombie, which builds the figure from these two fields.
    saved_.ZombieType = zombieType;
    saved_.ZombieIndex = zombieIndex;
    CreateZombie();
    plotSprite_->SetPicture(kPicturePlot);
    progressBack_->SetVisible(true);
    progressFill_->SetVisible(true);
    stackLabel_->SetVisible(true);
    purchasePriceLabel_->SetVisible(false);
}

void ZombiePlot::CreateZombie() {
    // A plot started over gets a new figure; the old one goes, not left hidden and moving.
    RemoveZombieFigure();
    figure_ = engine::Node::Make<Zombie>();
    // The plot works without a figure too, which is why other methods test figure_ before they use
    // it.
    if (!figure_) return;
    figure_->Setup(static_cast<ZombieType>(saved_.ZombieType), saved_.ZombieIndex);
    figure_->SetPosition(GetPlotPosition() - engine::Vec2{0.0f, kFigureBelowPlot * S()});
    farm_->FarmNode().AddChild(figure_, farm_->GetZombiePlotZOrder(plotIndex_));
}

void ZombiePlot::OnBuyUpgrade(const Upgrade& upgrade) {
    switch (upgrade.kind) {
        case UpgradeType::Automate:
            if (saved_.NumberOfZombies > 0 && saved_.VirusProductionTimeLeft <= 0.0) StartCycle();
            break;
        case UpgradeType::ProductionTimeHalved:
            // The purchase is not applied here but read back through GetVirusProductionTime, so
            // the model must already hold it.
            OnVirusProductionSpeedChange();
            break;
        case UpgradeType::InstaSpawn:
            // Reaches one plot only, while a time skip pays every plot that receives the call.
            if (upgrade.target == plotIndex_) SpawnZombies(upgrade.value, false);
            break;
        case UpgradeType::TimeSkip5Hours:
        case UpgradeType::TimeSkip1Day:
        case UpgradeType::TimeSkip8Days:
            OnTimeSkip(static_cast<float>(upgrade.value));
            break;
        default:
            break;
    }
}

// --- Stacks and collecting ----------------------------------------------------------------------------------

void ZombiePlot::CollectViruses() {
    // With 100 on the stack the player gets 100 now, and on a dancing plot the dancer gets 300.
    // The stack is emptied only after both have been read from it.
    farm_->Model().AddViruses(saved_.VirusesOnStack);
    farm_->OnVirusesChanged();
    // A dancing plot hands the dancer three times its harvest, the player's once her stack is collected.
    if (dancing_ && farm_->IsBellyDancing())
        farm_->CollectVirusForBellyDance(saved_.VirusesOnStack * engine::BigNumber(kBellyDanceStackFactor));
    saved_.VirusesOnStack = engine::BigNumber();
    OnStackChanged();
    farm_->OnCollectViruses(plotIndex_);
    // Early in the tutorial a collection neither counts towards the bonus nor adds to it.
    if (farm_->Model().State().tutorial.CurrentTutorialStep < TutorialStep::SpawnMoreZombies) return;

    // Each collection adds its share to a bonus that stays out of sight until enough collections
    // have been made.
    ++saved_.VirusCollectBonusCounter;
    engine::BigNumber bonus = economy::GetCollectBonusBase(farm_->Model().State().progress.PlayerLevel);
    ApplyMultipliers(bonus, true);
    bonus *= engine::BigNumber(economy::GetCollectBonusZombiesFactor(farm_->GetZombiesCountOnPlots()));
    saved_.VirusCollectBonusOnStack += bonus;
    // Below 1 means that no threshold has been drawn yet. PayCollectBonus puts it back to 0, so
    // each bonus gets its own draw.
    if (virusCollectBonusThreshold_ < 1) {
        const bool bubbleSeen = farm_->Model().State().tutorial.VirusCollectBonusInfoDoneCount >= 1;
        virusCollectBonusThreshold_ =
            kCollectBonusFirstThreshold + (bubbleSeen ? engine::Random::Next() % kCollectBonusThresholdSpread : 0);
    }
    if (saved_.VirusCollectBonusCounter >= virusCollectBonusThreshold_) PayCollectBonus();
}

void ZombiePlot::PayCollectBonus() {
    // A copy, so the achievement and the label show the amount that was really paid.
    const engine::BigNumber bonus = saved_.VirusCollectBonusOnStack;
    farm_->Model().AddViruses(bonus);
    farm_->OnVirusesChanged();
    farm_->OnVirusCollectBonus(plotIndex_, bonus);
    farm_->Model().IncrementAchievement(ACHIEVEMENT_VIRUS_COLLECT_BONUS, bonus);
    farm_->SpawnItemCollect(&farm_->FarmNode(), GetPlotPosition() + engine::Vec2{0.0f, kCollectBonusAbovePlot * S()},
                            "+" + FormatBigNumberTextShortWithPostfix(bonus, false, true), kPictureVirus, kWhite, 0.9f,
                            1.5f, 0.9f, {0.0f, 1.0f});
    saved_.VirusCollectBonusOnStack = engine::BigNumber();
    saved_.VirusCollectBonusCounter = 0;
    virusCollectBonusThreshold_ = 0;
    PlaySound("collect_cell");
}

void ZombiePlot::CollectWarPoints() {
    // Kept because the stack is zeroed further down, and it has to be zero before
    // OnWarPointStackChanged so that the icon is hidden.
    const int points = saved_.WarPointsOnStack;
    farm_->AddScore(points, false);
    farm_->OnCollectWarPoints(points);
    farm_->SpawnItemCollect(&farm_->FarmNode(), warPointsIcon_->GetPosition(), "+" + std::to_string(points),
                            kPictureWarPoint, kWhite, 1.0f, 1.0f, 1.0f, {0.0f, 1.0f});
    saved_.WarPointsOnStack = 0;
    warPointsCollectorsToSpawn_ = kWarPointsCollectors;
    warPointsCollectorTimer_ = 0.0f;
    OnWarPointStackChanged(true);
    PlaySound("collect_war_points");
}

void ZombiePlot::OnWarPointStackChanged(bool animateHide) {
    // Acts only when the icon and the stack disagree, so more points on a stack already shown
    // don't restart the animation. Points that arrive outside the normal mode stay hidden until a
    // later call in that mode.
    const bool waiting = saved_.WarPointsOnStack > 0;
    if (!warPointsIcon_->IsVisible() && waiting && static_cast<GameMode>(GetMode()) == GameMode::Normal) {
        const auto popIn = [](engine::Sprite* sprite, float scale, float rotation) {
            sprite->StopAllActions();
            sprite->SetVisible(true);
            sprite->SetScale(0.0f);
            sprite->SetRotation(rotation);
            sprite->Run(engine::EaseElasticOut(engine::ScaleTo(2.0f, scale), 0.3f));
        };
        popIn(warPointsIcon_, 1.0f, 0.0f);
        popIn(firstGlow_, kFirstGlowScale, 0.0f);
        popIn(secondGlow_, kSecondGlowScale, kSecondGlowRotation);
        warPointsPulseTimer_ = static_cast<float>(engine::Random::Between(2.0, 1.0));
    } else if (warPointsIcon_->IsVisible() && !waiting) {
        for (auto [sprite, scale] : {std::pair{warPointsIcon_, 2.0f}, std::pair{firstGlow_, 2.0f * kFirstGlowScale},
                                     std::pair{secondGlow_, 2.0f * kSecondGlowScale}}) {
            sprite->StopAllActions();
            // A collected stack swells to twice its size and vanishes; otherwise the icon and both
            // glows disappear at once.
            if (animateHide) {
                sprite->Run(engine::Sequence(engine::ScaleTo(0.1f, scale), engine::Hide()));
            } else {
                sprite->SetVisible(false);
            }
        }
    }
}

// The replay has already put this amount on the stack, so this doubles it: 500 earned offline
// become 1000. Zeroing the sum keeps a second call from adding more.
void ZombiePlot::AddOfflineVirusesToStack() {
    saved_.VirusesOnStack += offlineViruses_;
    OnStackChanged();
    offlineViruses_ = engine::BigNumber();
}

void ZombiePlot::ClearVirusesWithTimeSkip() {
    // The sum is dropped without being paid here, so it has to be read before this call.
    virusesWithTimeSkip_ = engine::BigNumber();
    StartParticleBurst(5, kBurstTimeSkip);
}

int ZombiePlot::GetUnextractedInfectiousCellsWithoutBonus() const {
    // Both are lifetime counts, so a zombie that has died still counts until its cells are
    // extracted.
    const int cells = saved_.TotalZombiesSpawned - saved_.TotalZombiesExtracted;
    return cells > 0 ? cells : 0;
}

// Each bonus is taken from the result of the one before and rounded up. With 10 zombies, rank 1,
// pet 10%, animals 5% and extractor rank 10%: 20, then 22, then 24, then 27 cells.
std::uint64_t ZombiePlot::GetUnextractedInfectiousCells() const {
    const int zombies = GetUnextractedInfectiousCellsWithoutBonus();
    if (zombies <= 0) return 0;
    std::uint64_t cells =
        static_cast<std::uint64_t>(zombies) * static_cast<std::uint64_t>(farm_->Model().GetBabeRank(kCellsBabe) + 1);
    const float petBonus = farm_->Model().State().cells.CellsExtractionPetBonus;
    if (petBonus > 0.0f) cells += static_cast<std::uint64_t>(std::ceil(static_cast<double>(cells) * petBonus / 100.0));
    const float animalBonus = farm_->GetCellsExtractionAnimalZombiesBonus();
    if (animalBonus > 0.0f) {
        const float product = animalBonus * static_cast<float>(cells);
        cells += static_cast<std::uint64_t>(std::ceil(product / 100.0f));
    }
    const int rankBonus = farm_->GetCellsExtractorRankBonus(-1);
    if (rankBonus >= 1) {
        const std::uint64_t product = cells * static_cast<std::uint64_t>(rankBonus);
        // Rounds up in whole numbers: 24 cells at 10% give (240 + 99) / 100 = 3.
        cells += (product + 99) / 100;
    }
    return cells;
}

void ZombiePlot::ExtractCells() {
    if (saved_.NumberOfZombies <= 0) return;
    // Only marks the cells as taken. GetUnextractedInfectiousCells returns 0 from here on, so the
    // amount has to be read first.
    saved_.TotalZombiesExtracted = saved_.TotalZombiesSpawned;
    OnStackChanged();
}

void ZombiePlot::OnCellsBonusChanged() {
    if (saved_.NumberOfZombies < 1) return;
    // With nothing left to extract, the bonus doesn't change the label, so just the effects play.
    if (saved_.TotalZombiesExtracted < saved_.TotalZombiesSpawned) {
        OnStackChanged();
        PopStackLabel(1.1f, true);
    }
    StartParticleBurst(10, kBurstCells);
    ShowEffect(cellsPulse_, kCellsPink, kPictureHalfSphere);
    const float height = cellsPulse_->GetContentSize().height;
    cellsPulse_->SetScaleX(1.2f);
    // Gives the pulse a height of 440 whatever the picture's size, so a picture 220 high is scaled
    // by 2.
    cellsPulse_->SetScaleY(height > 0.0f ? 440.0f / height : 1.0f);
    cellsPulse_->Run(engine::Sequence(engine::DelayTime(0.9f), engine::FadeOut(1.4f), engine::Hide()));
}

void ZombiePlot::OnBrainCocktailServed() {
    if (saved_.NumberOfZombies == 0) return;
    StartParticleBurst(7, kBurstCocktail);
    ShowEffect(cocktailPulse_, kCocktailGreen, kPictureHalfSphere);
    const float height = cocktailPulse_->GetContentSize().height;
    cocktailPulse_->SetScaleX(1.2f);
    // Starts flat, because the action below springs it up to its height; the cells pulse appears
    // at full height instead.
    cocktailPulse_->SetScaleY(0.0f);
    cocktailPulse_->Run(
        engine::Sequence(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.2f, height > 0.0f ? 440.0f / height : 1.0f)),
                         engine::DelayTime(0.4f), engine::FadeOut(1.1f), engine::Hide()));
}
