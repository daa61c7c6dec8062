// Shop purchases: every item of the main menu is paid and applied here.
#include "mainscreen/main_layer.h"

// TODO: the purchases are being written with the main loop; until they land nothing is sold.
bool MainLayer::BuyPurchasable(Purchasable*, engine::Vec2) { return false; }

// TODO: the head-upgrade confirmation lands with the purchases.
void MainLayer::ShowConfirmHeadUpgradePurchase(Purchasable*, int, engine::Vec2) {}
