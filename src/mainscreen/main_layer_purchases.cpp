// Shop purchases: every item of the main menu is paid and applied here, by its currency and its kind.
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "farm/zombie_plot.h"
#include "farm/zombie_plot_look.h"
#include "features/pets/pet.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "model/catalogue/purchasable.h"
#include "model/economy/upgrades.h"
#include "online/facebook_manager.h"
#include "platform/services.h"

namespace {

constexpr int kScorePerVirusPurchase = 1;
constexpr int kScorePerHeadPurchase = 2;
constexpr int kScorePerPet = 50;
constexpr int kScorePerBabe = 100;
constexpr double kSecondsPerHour = 3600.0;
constexpr float kTimeSkipPayoutDelay = 0.1f;
// Babe 3 makes each head worth more, babe 4 the cycles shorter.
constexpr int kHeadsBabe = 3;
constexpr int kSpeedBabe = 4;

// The voice of each pet kind, heard when an owned pet ranks up.
constexpr const char* kPetVoices[] = {"chicken_voice", "cow_voice",  "pig_voice",
                                      "goat_voice",    "duck_voice", "sheep_voice"};

bool IsTimeSkip(UpgradeType kind) {
    return kind == UpgradeType::TimeSkip5Hours || kind == UpgradeType::TimeSkip1Day ||
           kind == UpgradeType::TimeSkip8Days;
}

// Why gold was spent, for the spending event.
std::string GoldReason(const Upgrade* upgrade, const PetItem* pet, const BabeItem* babe) {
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
            return {};
    }
}

// What a zombox offer shows as it is bought, and the events it sends.
struct ZomboxPickup {
    UpgradeType kind;
    const char* text;
    const char* appEvent;
    const char* source;
};
constexpr ZomboxPickup kZomboxPickups[] = {
    {UpgradeType::ZomboxForVideo, "+1", "Zombox - video ad", "videoad"},
    {UpgradeType::OneZombox, "+1", "Zombox - buy 1", "buy1"},
    {UpgradeType::ThreeZomboxes, "+3", "Zombox - buy 3", "buy3"},
    {UpgradeType::UniqueZombox, "+1", "Zombox - buy unique", "buy_unique"},
    {UpgradeType::ZomboxForViruses, "+1", "Zombox - exchange", "buy_with_viruses"},
};

// How many zomboxes an upgrade puts in the player's hands to claim.
int ZomboxesBought(UpgradeType kind) {
    switch (kind) {
        case UpgradeType::ZomboxForVideo:
        case UpgradeType::OneZombox:
            return 1;
        case UpgradeType::ThreeZomboxes:
            return 3;
        default:
            return 0;
    }
}

void SendAppEvent(const std::string& name) {
    FacebookManager* facebook = FacebookManager::Get();
    if (facebook->IsLoggedIn()) facebook->OnAppEvent(name);
}

}  // namespace

bool MainLayer::BuyPurchasable(Purchasable* item, engine::Vec2 point) {
    if (!item) return false;
    auto* upgrade = dynamic_cast<Upgrade*>(item);
    auto* pet = dynamic_cast<PetItem*>(item);
    auto* babe = dynamic_cast<BabeItem*>(item);
    // A babe or pet at the top rank has nothing left to sell (its next price reads 0).
    if ((babe && babe->rank >= BabeItem::kTopRank) || (pet && pet->rank >= PetItem::kTopRank)) return false;
    if (!PayFor(*item, GoldReason(upgrade, pet, babe))) return false;
    if (upgrade)
        ApplyUpgrade(*upgrade);
    else if (pet)
        RankUpPet(*pet);
    else if (babe)
        RankUpBabe(*babe);
    if (MainMenuLayer* menu = Manager().GetMainMenuLayer()) menu->OnBuyPurchasable(item);
    if (upgrade) ShowUpgradePickup(*upgrade, point);
    return true;
}

// Charges the item's price in its currency, with the score and achievement of that currency; false when short.
bool MainLayer::PayFor(const Purchasable& item, const std::string& goldReason) {
    Wallet& wallet = state_.wallet;
    switch (item.currency) {
        case Currency::Gold:
            if (wallet.Gold < item.goldPrice) return false;
            model_->SubGold(item.goldPrice, goldReason);
            model_->IncrementAchievement(ACHIEVEMENT_GOLD_UPGRADES, 1);
            return true;
        case Currency::ZombieHeads:
            if (wallet.ZombieHeads < item.price) return false;
            model_->SubZombieHeads(item.price, true);
            AddScore(kScorePerHeadPurchase, false);
            model_->IncrementAchievement(ACHIEVEMENT_HEAD_UPGRADES, 1);
            return true;
        case Currency::Viruses:
            if (wallet.Viruses < item.price) return false;
            model_->SubViruses(item.price);
            OnVirusesChanged();
            AddScore(kScorePerVirusPurchase, false);
            model_->IncrementAchievement(ACHIEVEMENT_VIRUS_UPGRADES, 1);
            return true;
        case Currency::None:
            return true;
    }
    return true;
}

void MainLayer::ApplyUpgrade(Upgrade& upgrade) {
    if (upgrade.oneTime) upgrade.purchased = true;
    MarkProductionDirty(upgrade);
    if (const int boxes = ZomboxesBought(upgrade.kind)) {
        state_.progress.UnclaimedZomboxCount += boxes;
        OnUnclaimedZomboxesChanged();
    }
    OnBuyUpgrade(upgrade);
}

// The production figures that an upgrade changes are worked out again.
void MainLayer::MarkProductionDirty(const Upgrade& upgrade) {
    ProductionCache& cache = state_.production;
    switch (upgrade.kind) {
        case UpgradeType::Automate:
            cache.ProductionCacheChanged = true;
            break;
        case UpgradeType::ProductionMultiplier:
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

void MainLayer::RankUpPet(PetItem& pet) {
    ++pet.rank;
    pet.SetupPriceForNextRank();
    OnBuyPetItem(pet);
    AddScore(kScorePerPet, false);
}

void MainLayer::RankUpBabe(BabeItem& babe) {
    ++babe.rank;
    babe.SetupPriceForNextRank();
    OnBuyBabeItem(babe);
    if (babe.kind == kHeadsBabe) state_.production.ZombieHeadsBonusPerHeadDirty = true;
    if (babe.kind == kSpeedBabe)
        for (int plot = 0; plot < kPlotCount; ++plot)
            if (ZombiePlot* zombiePlot = GetZombiePlot(plot)) zombiePlot->OnVirusProductionSpeedChange();
    AddScore(kScorePerBabe, false);
}

// What the menu shows flying from the buy button: the zombox bought, or the zombies of an insta-spawn.
void MainLayer::ShowUpgradePickup(const Upgrade& upgrade, engine::Vec2 point) {
    for (const ZomboxPickup& pickup : kZomboxPickups) {
        if (pickup.kind != upgrade.kind) continue;
        SendAppEvent(pickup.appEvent);
        if (auto& analytics = platform::Services().analytics)
            analytics->LogEvent("zombox_acquire", {{"item_name", pickup.source}});
        SpawnItemCollect(Manager().GetMainMenuLayer(), point, pickup.text, "icon_zombox.png");
    }
    // An insta-spawn shows its zombies coming, with the target plot's own zombie.
    if (upgrade.kind == UpgradeType::InstaSpawn) {
        if (const ZombiePlot* plot = GetZombiePlot(upgrade.target))
            SpawnItemCollect(Manager().GetMainMenuLayer(), point, "+" + std::to_string(upgrade.value),
                             zombie_plot_look::ZombieIconName(plot->GetZombieType(), plot->GetZombieIndex()));
    }
}

void MainLayer::ExchangeVirusForZombox() {
    AcquireZombox(1, "exchange");
    ++state_.progress.ExchangeVirusForZomboxCount;
}

void MainLayer::OnBuyUpgrade(Upgrade& upgrade) {
    switch (upgrade.kind) {
        case UpgradeType::OpenZombox:
            ClaimZombiePart(false);
            return;
        case UpgradeType::UniqueZombox:
            ClaimZombiePart(true);
            break;
        case UpgradeType::ZomboxForViruses:
            ExchangeVirusForZombox();
            break;
        default:
            for (int plot = 0; plot < kPlotCount; ++plot) {
                ZombiePlot* zombiePlot = GetZombiePlot(plot);
                if (zombiePlot && (upgrade.target == plot || upgrade.target == kAllPlots))
                    zombiePlot->OnBuyUpgrade(upgrade);
            }
            break;
    }
    if (IsTimeSkip(upgrade.kind)) {
        if (MenuScene* scene = Manager().GetMenuScene()) scene->HideOverlayMenu(false);
        model_->IncrementAchievement(ACHIEVEMENT_SKIP_TIME,
                                     static_cast<std::uint64_t>(upgrade.value / kSecondsPerHour));
        SendAppEvent("Time Skip");
        timeSkipCollectTimer_ = kTimeSkipPayoutDelay;
        PlaySound("timeskip");
        return;
    }
    if (upgrade.kind == UpgradeType::InstaSacrifice) {
        Sacrifice(true);
        ShowOverlayMenu(MENU_SACRIFICE_RESULTS, -1, -1);
    }
    PlaySound("buy_upgrade");
}

void MainLayer::OnBuyPetItem(PetItem& item) {
    PlaySound("buy_upgrade");
    // A rank gained by a pet already owned.
    if (item.rank > 0 && item.kind >= 0 && item.kind < kPetKinds) PlaySound(kPetVoices[item.kind]);
    if (Pet* pet = GetPet(); pet && pet->IsVisible() && pet->GetKind() == item.kind) pet->OnRankUp();
}

void MainLayer::OnBuyBabeItem(BabeItem& item) {
    PlaySound(item.rank == BabeItem::kTopRank ? "achieved_something" : "buy_upgrade");
}

int MainLayer::HasEnoughVirusForANewUpgrade() {
    const engine::BigNumber& viruses = state_.wallet.Viruses;
    // One mark changes at a time: the first upgrade whose mark disagrees with the viruses.
    const auto flip = [&viruses](std::vector<Upgrade>& list) {
        for (Upgrade& upgrade : list) {
            if (upgrade.purchased) continue;
            const bool affordable = viruses >= upgrade.price;
            if (affordable == upgrade.affordable) continue;
            upgrade.affordable = affordable;
            return affordable ? 1 : -1;
        }
        return 0;
    };
    Catalogue& catalogue = state_.catalogue;
    for (int plot = 0; plot < kPlotCount && IsZombiePlotBought(plot); ++plot)
        if (const int change = flip(catalogue.PlotVirusUpgrades[plot])) return change;
    return flip(catalogue.AllVirusUpgrades);
}

void MainLayer::ShowConfirmHeadUpgradePurchase(Purchasable* item, MainMenuTab page, engine::Vec2 point) {
    confirmItem_ = item;
    confirmPage_ = page;
    confirmPoint_ = point;
    ShowOverlayMenu(MENU_CONFIRM_HEAD_UPGRADE, -1, -1);
}

void MainLayer::ConfirmHeadUpgradePurchase() {
    if (confirmItem_) BuyPurchasable(confirmItem_, confirmPoint_);
}

std::vector<Upgrade*> MainLayer::GetFirst10Upgrades(economy::UpgradeList list) {
    std::vector<bool> plotBought(kPlotCount);
    for (int plot = 0; plot < kPlotCount; ++plot) plotBought[plot] = plot < state_.progress.ZombiePlotsUnlocked;
    return economy::GetFirst10Upgrades(state_.catalogue, list, plotBought);
}

std::vector<Upgrade*> MainLayer::GetFirst10VirusUpgrades() {
    std::vector<Upgrade*> upgrades = GetFirst10Upgrades(economy::UpgradeList::Viruses);
    economy::MarkAffordableUpgrades(upgrades, state_.wallet.Viruses);
    return upgrades;
}

std::vector<Upgrade*> MainLayer::GetFirst10HeadUpgrades() { return GetFirst10Upgrades(economy::UpgradeList::Heads); }

std::vector<Upgrade*> MainLayer::GetFirst10GoldUpgrades() { return GetFirst10Upgrades(economy::UpgradeList::Gold); }
