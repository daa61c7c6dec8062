// Shop purchases: every item of the main menu is paid and applied here, by its currency and its kind; the upgrades
// the menu offers and the marks of those the viruses pay for; the zomboxes won; the farm's production over time.
#include <array>
#include <string>

#include "model/catalogue/purchasable.h"
#include "model/economy/production.h"
#include "model/economy/upgrades.h"
#include "model/farm_plots.h"
#include "model/game_events.h"
#include "model/game_model.h"

namespace {

// These scores are added once per purchase, whatever the price was.
constexpr int kScorePerVirusPurchase = 1;
constexpr int kScorePerHeadPurchase = 2;
constexpr int kScorePerPet = 50;
constexpr int kScorePerBabe = 100;
constexpr int kScorePerZombox = 5;
constexpr double kSecondsPerHour = 3600.0;
// Babe 3 makes each head worth more, babe 4 the cycles shorter.

// Why gold was spent, for the spending event.
std::string GoldReason(const Upgrade* upgrade, const PetItem* pet, const BabeItem* babe) {
    // Asked before the purchase is applied, so the rank is still the old one: a pet not yet owned,
    // or a babe at rank 0, is a first purchase and anything above is a rank up.
    if (pet) return pet->rank == PetItem::kNotOwned ? "pet" : "pet_rankup";
    if (babe) return babe->rank == 0 ? "babe" : "babe_rankup";
    if (!upgrade) return {};
    switch (upgrade->kind) {
        case UpgradeType::TimeSkip5Hours:
            return "timeskip1";
        case UpgradeType::TimeSkip1Day:
            return "timeskip2";
        case UpgradeType::TimeSkip8Days:
            return "timeskip3";
        case UpgradeType::InstaSacrifice:
            return "insta_sacrifice";
        default:
            // An empty reason does not stop the purchase; the gold is charged all the same.
            return {};
    }
}

}  // namespace

// The farm is only pointed to, not owned: it must outlive its use here or be replaced, and null
// brings back the empty farm of Plots.
void GameModel::SetPlots(const FarmPlots* plots) { plots_ = plots; }

const FarmPlots& GameModel::Plots() const {
    // Built once on first use, so the callers get a valid reference and need no null check while
    // no farm is set.
    static const FarmPlots kNoFarm;
    return plots_ ? *plots_ : kNoFarm;
}

// --- Buying -------------------------------------------------------------------------------------------------

bool GameModel::BuyPurchasable(Purchasable& item) {
    // A cast that does not fit gives null, so the pointers tell the kind of item. The order below
    // matters: the rank limit first, then the payment, then the effect, and the listener last,
    // when the item already shows its new state. A refusal changes neither item nor wallet.
    auto* upgrade = dynamic_cast<Upgrade*>(&item);
    auto* pet = dynamic_cast<PetItem*>(&item);
    auto* babe = dynamic_cast<BabeItem*>(&item);
    // A babe or pet at the top rank has nothing left to sell (its next price reads 0).
    if ((babe && babe->rank >= BabeItem::kTopRank) || (pet && pet->rank >= PetItem::kTopRank)) return false;
    if (!PayFor(item, GoldReason(upgrade, pet, babe))) return false;
    if (upgrade)
        ApplyUpgrade(*upgrade);
    else if (pet)
        RankUpPet(*pet);
    else if (babe)
        RankUpBabe(*babe);
    listener_->OnBuyPurchasable(item);
    return true;
}

// Charges the item's price in its currency, with the score and achievement of that currency; false when short.
bool GameModel::PayFor(const Purchasable& item, const std::string& goldReason) {
    Wallet& wallet = state_.wallet;
    switch (item.currency) {
        case Currency::Gold:
            // A price equal to the balance can be paid: 10 gold buys an item for 10, while 9 is
            // refused before anything is taken or counted. The other currencies work alike.
            if (wallet.Gold < item.goldPrice) return false;
            SubGold(item.goldPrice, goldReason);
            IncrementAchievement(ACHIEVEMENT_GOLD_UPGRADES, 1);
            return true;
        case Currency::ZombieHeads:
            if (wallet.ZombieHeads < item.price) return false;
            SubZombieHeads(item.price, true);
            AddScore(kScorePerHeadPurchase, false);
            IncrementAchievement(ACHIEVEMENT_HEAD_UPGRADES, 1);
            return true;
        case Currency::Viruses:
            if (wallet.Viruses < item.price) return false;
            SubViruses(item.price);
            listener_->OnVirusesChanged();
            AddScore(kScorePerVirusPurchase, false);
            IncrementAchievement(ACHIEVEMENT_VIRUS_UPGRADES, 1);
            return true;
        // An item without a currency goes through with no charge, score or achievement.
        case Currency::None:
            return true;
    }
    return true;
}

void GameModel::ApplyUpgrade(Upgrade& upgrade) {
    if (upgrade.oneTime) upgrade.purchased = true;
    MarkProductionDirty(upgrade);
    // Null for an upgrade that is no zombox offer; such an upgrade is done after the listener
    // call, with no zombox event.
    const economy::ZomboxOffer* offer = economy::FindZomboxOffer(upgrade.kind);
    if (offer && offer->unclaimed > 0) {
        // Added directly and not through AcquireZombox, which would also add its score. The menu
        // mark has to follow by hand.
        state_.progress.UnclaimedZomboxCount += offer->unclaimed;
        OnUnclaimedZomboxesChanged();
    }
    CountUpgrade(upgrade);
    listener_->OnBuyUpgrade(upgrade);
    if (!offer) return;
    game_events::SendAppEvent(offer->appEvent);
    game_events::LogEvent("zombox_acquire", {{"item_name", offer->source}});
}

// The production figures that an upgrade changes are worked out again.
void GameModel::MarkProductionDirty(const Upgrade& upgrade) {
    // Only flags are raised here; no figure is worked out in this method.
    ProductionCache& cache = state_.production;
    switch (upgrade.kind) {
        case UpgradeType::Automate:
            cache.ProductionCacheChanged = true;
            break;
        case UpgradeType::ProductionMultiplier:
            // The target is either kAllPlots, which touches the shared multiplier, or a plot's
            // index; any other number marks nothing.
            if (upgrade.target == kAllPlots)
                cache.AllUpgradesMultiplierDirty = true;
            else if (upgrade.target >= 0 && upgrade.target < kPlotCount)
                cache.PlotUpgradesMultiplierDirty[upgrade.target] = true;
            break;
        case UpgradeType::ProductionTimeHalved:
            cache.SpeedMultiplierDirty = true;
            break;
        case UpgradeType::SmarterHeads:
            cache.ZombieHeadsBonusPerHeadDirty = true;
            break;
        default:
            break;
    }
}

// What an upgrade counts beyond its price: the zombox exchanged, the hours skipped.
void GameModel::CountUpgrade(const Upgrade& upgrade) {
    // The viruses were already taken by PayFor, so only the zombox and the exchange count are left
    // to add.
    if (upgrade.kind == UpgradeType::ZomboxForViruses) ExchangeVirusForZombox();
    if (!economy::IsTimeSkip(upgrade.kind)) return;
    // The value is in seconds and the achievement counts whole hours: 18000 gives 5, and a part of
    // an hour is dropped.
    IncrementAchievement(ACHIEVEMENT_SKIP_TIME, static_cast<std::uint64_t>(upgrade.value / kSecondsPerHour));
    game_events::SendAppEvent("Time Skip");
}

void GameModel::RankUpPet(PetItem& pet) {
    // The rank rises before the price is set up, because the new price is for the step after this
    // one. The listener then sees both up to date.
    ++pet.rank;
    pet.SetupPriceForNextRank();
    listener_->OnBuyPetItem(pet);
    AddScore(kScorePerPet, false);
}

void GameModel::RankUpBabe(BabeItem& babe) {
    ++babe.rank;
    babe.SetupPriceForNextRank();
    listener_->OnBuyBabeItem(babe);
    if (babe.kind == kHeadsBabe) state_.production.ZombieHeadsBonusPerHeadDirty = true;
    // The speed goes out through the listener, while the heads babe only raises a flag in the
    // production cache.
    if (babe.kind == kSpeedBabe) listener_->OnVirusProductionSpeedChange();
    AddScore(kScorePerBabe, false);
}

// --- The upgrades offered -----------------------------------------------------------------------------------

int GameModel::HasEnoughVirusForANewUpgrade() {
    const engine::BigNumber& viruses = state_.wallet.Viruses;
    // One mark changes at a time: the first upgrade whose mark disagrees with the viruses.
    const auto flip = [&viruses](std::vector<Upgrade>& list) {
        for (Upgrade& upgrade : list) {
            // A purchased upgrade keeps its old mark and makes no news.
            if (upgrade.purchased) continue;
            const bool affordable = viruses >= upgrade.price;
            if (affordable == upgrade.affordable) continue;
            upgrade.affordable = affordable;
            return affordable ? 1 : -1;
        }
        return 0;
    };
    Catalogue& catalogue = state_.catalogue;
    // The walk ends at the first plot that is not active, so the plots behind it are not looked
    // at. The upgrades for all plots come last, once no plot has a change to report.
    for (int plot = 0; plot < kPlotCount && Plots().GetZombiePlotState(plot) == ZombiePlotState::Active; ++plot)
        if (const int change = flip(catalogue.PlotVirusUpgrades[plot])) return change;
    return flip(catalogue.AllVirusUpgrades);
}

void GameModel::UpdateAffordableUpgradeNews() {
    const int affordable = HasEnoughVirusForANewUpgrade();
    // A 0 means nothing changed and leaves the menu mark alone; otherwise 1 sets it and -1 clears
    // it.
    if (affordable != 0) state_.session.MenuNews[MENU_NEWS_UPGRADE_AFFORDABLE] = affordable > 0;
}

std::vector<Upgrade*> GameModel::GetFirst10Upgrades(economy::UpgradeList list) {
    std::vector<bool> plotBought(kPlotCount);
    // Plots are bought in order, so the count is enough: with 3 unlocked, plots 0, 1 and 2 are
    // bought.
    for (int plot = 0; plot < kPlotCount; ++plot) plotBought[plot] = plot < state_.progress.ZombiePlotsUnlocked;
    return economy::GetFirst10Upgrades(state_.catalogue, list, plotBought);
}

std::vector<Upgrade*> GameModel::GetFirst10VirusUpgrades() {
    std::vector<Upgrade*> upgrades = GetFirst10Upgrades(economy::UpgradeList::Viruses);
    economy::MarkAffordableUpgrades(upgrades, state_.wallet.Viruses);
    return upgrades;
}

std::vector<Upgrade*> GameModel::GetFirst10HeadUpgrades() { return GetFirst10Upgrades(economy::UpgradeList::Heads); }

std::vector<Upgrade*> GameModel::GetFirst10GoldUpgrades() { return GetFirst10Upgrades(economy::UpgradeList::Gold); }

// --- Zomboxes -----------------------------------------------------------------------------------------------

void GameModel::ExchangeVirusForZombox() {
    AcquireZombox(1, "exchange");
    ++state_.progress.ExchangeVirusForZomboxCount;
}

void GameModel::AcquireZombox(int count, const std::string& source) {
    // The score below is added once per call, not per zombox: a count of 3 still adds 5. An empty
    // source skips the event.
    state_.progress.UnclaimedZomboxCount += count;
    OnUnclaimedZomboxesChanged();
    AddScore(kScorePerZombox, false);
    if (!source.empty()) game_events::LogEvent("zombox_acquire", {{"item_name", source}});
}

void GameModel::OnUnclaimedZomboxesChanged() {
    // Works both ways, setting the mark and clearing it when the last zombox is used, so it has to
    // be called after each change of the count, as DrawZomboxPart does too.
    state_.session.MenuNews[MENU_NEWS_ZOMBOX] = state_.progress.UnclaimedZomboxCount > 0;
}

// --- Production ---------------------------------------------------------------------------------------------

engine::BigNumber GameModel::GetVirusProductionPerTime(int seconds, bool allPlots) const {
    const FarmPlots& plots = Plots();
    std::array<economy::PlotOutput, kPlotCount> outputs;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        // A plot without zombies keeps its default entry and is not asked for its production. The
        // entry's place in the array is the plot's index.
        if (const int zombies = plots.GetZombiePlotZombieCount(plot); zombies > 0)
            outputs[plot] = {plots.GetZombiePlotProductionPerSec(plot), zombies,
                             IsPurchasedAutomateProductionUpgrade(plot)};
    }
    return economy::GetFarmProductionPerTime(outputs, seconds, allPlots);
}
