// Shop purchases on the farm: what the player sees and hears of an item bought. The rules of paying and applying
// are the model's (model/game_model_purchases.cpp).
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

namespace {

constexpr float kTimeSkipPayoutDelay = 0.1f;

// The voice of each pet kind, heard when an owned pet ranks up.
constexpr const char* kPetVoices[] = {"chicken_voice", "cow_voice",  "pig_voice",
                                      "goat_voice",    "duck_voice", "sheep_voice"};

}  // namespace

bool MainLayer::BuyPurchasable(Purchasable* item, engine::Vec2 point) {
    if (!item || !model_->BuyPurchasable(*item)) return false;
    if (const auto* upgrade = dynamic_cast<const Upgrade*>(item)) ShowUpgradePickup(*upgrade, point);
    return true;
}

void MainLayer::OnBuyPurchasable(Purchasable& item) {
    if (MainMenuLayer* menu = MainMenuLayer::InMenuScene()) menu->OnBuyPurchasable(&item);
}

// What the menu shows flying from the buy button: the zombox bought, or the zombies of an insta-spawn.
void MainLayer::ShowUpgradePickup(const Upgrade& upgrade, engine::Vec2 point) {
    if (const economy::ZomboxOffer* offer = economy::FindZomboxOffer(upgrade.kind))
        SpawnItemCollect(MainMenuLayer::InMenuScene(), point, "+" + std::to_string(offer->shown), "icon_zombox.png");
    // An insta-spawn shows its zombies coming, with the target plot's own zombie.
    if (upgrade.kind == UpgradeType::InstaSpawn) {
        if (const ZombiePlot* plot = GetZombiePlot(upgrade.target))
            SpawnItemCollect(MainMenuLayer::InMenuScene(), point, "+" + std::to_string(upgrade.value),
                             zombie_plot_look::ZombieIconName(plot->GetZombieType(), plot->GetZombieIndex()));
    }
}

void MainLayer::ExchangeVirusForZombox() { model_->ExchangeVirusForZombox(); }

// What the farm shows and plays of an upgrade the model has applied and counted.
void MainLayer::OnBuyUpgrade(Upgrade& upgrade) {
    switch (upgrade.kind) {
        case UpgradeType::OpenZombox:
            ClaimZombiePart(false);
            return;
        case UpgradeType::UniqueZombox:
            ClaimZombiePart(true);
            break;
        case UpgradeType::ZomboxForViruses:
            break;
        default:
            for (int plot = 0; plot < kPlotCount; ++plot) {
                ZombiePlot* zombiePlot = GetZombiePlot(plot);
                if (zombiePlot && (upgrade.target == plot || upgrade.target == kAllPlots))
                    zombiePlot->OnBuyUpgrade(upgrade);
            }
            break;
    }
    if (economy::IsTimeSkip(upgrade.kind)) {
        if (MenuScene* scene = Manager().GetMenuScene()) scene->HideOverlayMenu(false);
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

void MainLayer::OnVirusProductionSpeedChange() {
    for (const auto& plot : zombiePlots_)
        if (plot) plot->OnVirusProductionSpeedChange();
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
