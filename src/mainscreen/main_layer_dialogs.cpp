// Dialogs over the farm: opening one dims the farm and clears the HUD's buttons away; closing one brings back the
// HUD of the mode the farm is in, and may advance the tutorial, open a follow-up or return to the main menu.
// Also the HUD's buttons, which open most of them.
#include <array>
#include <optional>
#include <utility>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "app/overlay_layer.h"
#include "dialogs/revive_layer.h"
#include "engine/director.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "model/state/tutorial.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "toolkit/my_menu_item.h"

namespace {

// The claim of a zombie part dims the farm nearly black; every other dialog lets it show through.
constexpr std::uint8_t kScreenDimOpacity = 102;
constexpr std::uint8_t kClaimZombiePartDimOpacity = 237;
// A tutorial hint shown this recently comes back with the HUD.
constexpr int kRaidNoticeStaysUnder = MENU_NEXT_COMMANDO_ATTACK;
// Where the hand that teaches the first purchase in the main menu is drawn.
constexpr int kZTutorialHand = 102;
// While the commandos attack, the killed plots wait for the raid to end before they offer a revival.
// What the hint hand points at.
constexpr int kHandAtWheel = 0;
constexpr int kHandAtCinema = 1;
constexpr int kHandAtCocktailBar = 2;
// The dialogs that take the hint hand away with them, and the hand each shows.
constexpr std::array<std::pair<int, int>, 3> kHintHandOfDialog{{
    {MENU_SPIN_AND_WIN, kHandAtWheel},
    {MENU_RURUZIVURA, kHandAtCinema},
    {MENU_BRAIN_COCKTAILS, kHandAtCocktailBar},
}};
// The dialogs whose closing moves the tutorial on, and the step at which they do; the welcome at any step.
constexpr std::array<std::pair<int, std::optional<TutorialStep>>, 3> kTutorialStepOfDialog{{
    {MENU_POPCORN, TutorialStep::ServePopcorn},
    {MENU_BELLY_DANCE, TutorialStep::WatchBellyDance},
    {MENU_WELCOME_TO_MOLDACRE, std::nullopt},
}};

// The big HUD buttons and the counters' little info buttons each sound their own tap.
constexpr const char* kHUDTap = "tap_hud";
constexpr const char* kInfoTap = "tap_tab";
constexpr const char* kButtonTap = "tap_button";
// The HUD's buttons that do nothing but open their dialog.
struct HUDDialogButton {
    int tag;
    int menu;
    const char* sound;
};
constexpr std::array<HUDDialogButton, 7> kHUDDialogButtons{{
    {hud::HUD_TAG_NEXT_COMMANDO_ATTACK, MENU_NEXT_COMMANDO_ATTACK, kHUDTap},
    {hud::HUD_TAG_RANK_UP, MENU_RANK_UP_CELLS_EXTRACTOR, kHUDTap},
    {hud::HUD_TAG_INFECTION_MAP, MENU_INFECTION_MAP, kHUDTap},
    {hud::HUD_TAG_HEADS_INFO, MENU_ZOMBIE_HEADS, kInfoTap},
    {hud::HUD_TAG_CELLS_INFO, MENU_CELLS, kInfoTap},
    {hud::HUD_TAG_FED_LEVEL_INFO, MENU_FEED, kInfoTap},
    {hud::HUD_TAG_CORN_INFO, MENU_CORN, kInfoTap},
}};

MenuScene* Scene() { return Manager().GetMenuScene(); }

}  // namespace

MainLayer* MainLayer::InMenuScene() {
    const MenuScene* scene = Scene();
    return scene ? dynamic_cast<MainLayer*>(scene->GetMenuLayer(MENU_MAIN)) : nullptr;
}

bool MainLayer::IsOverlayVisible() const {
    const MenuScene* scene = Scene();
    return scene && scene->IsOverlayMenuVisible(-1);
}

bool MainLayer::IsPlayUnderWay() const {
    const MenuScene* scene = Scene();
    const auto* overlay = scene ? dynamic_cast<const OverlayLayer*>(scene->GetVisibleOverlayMenu()) : nullptr;
    return overlay && overlay->HoldsPlayUnderWay();
}

bool MainLayer::CanShowOverlayMenu() const { return !IsOverlayVisible() && !IsOpeningCatGiftBox(); }

void MainLayer::ShowOverlayMenu(int menuId, int returnMenuId, int returnTab) {
    state_.session.OverlayMenuParam1 = returnMenuId;
    state_.session.OverlayMenuParam2 = returnTab;
    if (MenuScene* scene = Scene()) scene->ShowMenu(menuId);

    for (engine::Node* node : hud::NodeList{hud_.HUDTopStrip, hud_.HUDPlayerLevelBar, hud_.HUDPlayerLevel,
                                            hud_.HUDPlayerLevelLabel, hud_.HUDPlayerLevelStar, hud_.ReviveMenu})
        node->SetVisible(false);
    hud_.ScreenDim->SetVisible(true);
    hud_.ScreenDim->SetOpacity(menuId == MENU_CLAIM_ZOMBIE_PART ? kClaimZombiePartDimOpacity : kScreenDimOpacity);
    ShowStatsButtons(false);
    HideHUDMultiplayer();
    HideTutorialMessage();
    for (engine::Node* node :
         hud::NodeList{hud_.HUDMenuButton, hud_.HUDMenuWarnSquare, hud_.HUDMenuWarnLabel, hud_.HUDSpawnButton,
                       hud_.HUDExtractButton, hud_.HUDSacrificeButton, hud_.HUDTimeSkip, hud_.HUDRankUpButton,
                       hud_.HUDInfectionMapButton, hud_.HUDCloseButton})
        HideHUDElement(node);
    // The raid notice stays over its own dialog.
    if (menuId != kRaidNoticeStaysUnder) {
        HideHUDElement(hud_.HUDNextCommandoAttack);
        HideHUDElement(hud_.HUDNextCommandoAttackLabel);
    }
}

void MainLayer::ShowMessageBox(const std::string& title, const std::string& text, int returnMenuId, int returnTab) {
    MenuScene* scene = Scene();
    auto* box = scene ? dynamic_cast<MessageBoxLayer*>(scene->GetMenuLayer(MENU_MESSAGE_BOX)) : nullptr;
    if (!box) return;
    box->SetTitle(title);
    box->SetMessageText(text, 0.8f);
    ShowOverlayMenu(MENU_MESSAGE_BOX, returnMenuId, returnTab);
}

void MainLayer::MoveTutorialHand(engine::Node* parent) {
    if (!tutorialHand_ || !parent || tutorialHand_->GetParent() == parent) return;
    const engine::NodePtr hand = tutorialHand_->Self();
    tutorialHand_->RemoveFromParent();
    parent->AddChild(hand, kZTutorialHand);
}

void MainLayer::ShowMainMenu(MainMenuTab page) {
    ShowStatsButtons(false);
    // The first purchase is taught inside the window: the hand goes with it, over the window, until it closes.
    if (state_.tutorial.CurrentTutorialStep == TutorialStep::AutomateFirstPlot) {
        CreateTutorialNodes();
        tutorialHand_->SetVisible(false);
        MoveTutorialHand(MainMenuLayer::InMenuScene());
    }
    ShowOverlayMenu(MENU_MAIN_MENU, -1, -1);
    // -1 keeps the page shown last.
    if (page == -1) return;
    if (MainMenuLayer* menu = MainMenuLayer::InMenuScene()) menu->SelectTab(page);
}

void MainLayer::ShowNotEnoughGold(int returnMenuId, int returnTab) {
    state_.session.NotEnoughGoldParam1 = returnMenuId;
    state_.session.NotEnoughGoldParam2 = returnTab;
    ShowOverlayMenu(MENU_NOT_ENOUGH_GOLD, -1, -1);
}

void MainLayer::ShowPleaseWait(int returnMenuId, int returnTab) {
    state_.session.PleaseWaitParam1 = returnMenuId;
    state_.session.PleaseWaitParam2 = returnTab;
    ShowOverlayMenu(MENU_PLEASE_WAIT, -1, -1);
}

void MainLayer::ShowReviveMenuIfNeeded() {
    if (DancerHasStackToCollect() || state_.raid.CommandoAttackState == kRaidAttack) {
        hud_.ReviveMenu->SetVisible(false);
        return;
    }
    bool any = false;
    for (int plot = 0; plot < kPlotCount; ++plot) {
        const bool killed = IsZombiePlotBought(plot) && GetZombiePlotZombieCount(plot) == 0;
        hud_.ReviveButtons[plot]->SetVisible(killed);
        any = any || killed;
    }
    hud_.ReviveMenu->SetVisible(any);
}

void MainLayer::OnHideOverlayMenu() {
    const GameMode mode = GetGameMode();
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    hud_.ScreenDim->SetVisible(false);
    if (mode == GameMode::Normal && !DancerHasStackToCollect() && IsHUDLinksAllowed()) ShowStatsButtons(true);
    for (engine::Node* node : hud::NodeList{hud_.HUDTopStrip, hud_.HUDPlayerLevelBar, hud_.HUDPlayerLevel,
                                            hud_.HUDPlayerLevelLabel, hud_.HUDPlayerLevelStar})
        node->SetVisible(true);

    const hud::Layout L = GetLayout();
    switch (mode) {
        case GameMode::Normal:
            ShowReviveMenuIfNeeded();
            if (step != TutorialStep::Done && state_.tutorial.TutorialMessageTime < kTutorialMessageReadSeconds)
                SetupTutorialStep(false, false);
            ShowNormalModeButtons();
            return;
        case GameMode::Extract:
            ShowHUDElement(hud_.HUDRankUpButton, L.H - hud::kButtonFromEdge * L.s - L.dY, true, false);
            ShowHUDElement(hud_.HUDInfectionMapButton, L.H - hud::kButtonFromEdge * L.s - L.dY, true, false);
            ShowHUDElement(hud_.HUDCloseButton, 130 * L.s + L.dY, true, false);
            return;
        case GameMode::Spawn:
            // Only the spawn mode's own HUD comes back: its close button (the plots' buttons never left).
            ShowHUDElement(hud_.HUDCloseButton, 130 * L.s + L.dY, true, false);
            return;
        default:
            // The belly dance, the sacrifice, the feeding and the served cocktail keep the farm to themselves.
            return;
    }
}

void MainLayer::OnOverlayMenuHide(int menuId) {
    OnHideOverlayMenu();
    for (const auto& [menu, hand] : kHintHandOfDialog)
        if (menu == menuId && state_.tutorial.HandState == hand) HideHand();
    for (const auto& [menu, step] : kTutorialStepOfDialog) {
        if (menu != menuId) continue;
        if (step)
            model_->CompleteTutorialStep(*step);
        else
            SetupTutorialStep(true, true);
    }
    AfterDialogClosed(menuId);
    ReturnToOpener();
}

void MainLayer::AfterDialogClosed(int menuId) {
    using Step = void (MainLayer::*)();
    static constexpr std::array<std::pair<int, Step>, 13> kAfterClosing{{
        {MENU_MAIN_MENU, &MainLayer::AfterMainMenuClosed},
        {MENU_WELCOME_BACK, &MainLayer::AfterWelcomeBackClosed},
        {MENU_SACRIFICE_RESULTS, &MainLayer::AfterSacrificeResultsClosed},
        {MENU_NOT_ENOUGH_GOLD, &MainLayer::ReturnFromNotEnoughGold},
        {MENU_SPIN_AND_WIN, &MainLayer::AfterFirstSpin},
        {MENU_CLAIM_ZOMBIE_PART, &MainLayer::AfterZombiePartClaimed},
        {MENU_CONFIRM_HEAD_UPGRADE, &MainLayer::AfterHeadUpgradeConfirmed},
        {MENU_CREDITS, &MainLayer::ReturnToSettings},
        {MENU_STATS, &MainLayer::ReturnToSettings},
        {MENU_TELL_A_FRIEND, &MainLayer::ReturnToSettings},
        {MENU_DAILY_REWARDS, &MainLayer::OnDailyRewardsClosed},
        {MENU_CLOUD_SYNC, &MainLayer::AfterCloudSyncClosed},
        {MENU_CHOOSE_AVATAR, &MainLayer::ReturnToProfile},
    }};
    for (const auto& [menu, step] : kAfterClosing)
        if (menu == menuId) (this->*step)();
}

void MainLayer::AfterMainMenuClosed() {
    MoveTutorialHand(this);
    if (state_.tutorial.CurrentTutorialStep == TutorialStep::AutomateFirstPlot) {
        const hud::Layout L = GetLayout();
        ShowTutorialHand({hud_.HUDMenuButton->GetPosition().x - 20 * L.s, L.H - 130 * L.s}, true);
        if (model_->IsPurchasedAutomateProductionUpgrade(0))
            model_->CompleteTutorialStep(TutorialStep::AutomateFirstPlot);
        ShowHUDElement(hud_.HUDSpawnButton, hud::kButtonFromEdge * L.s, true, false);
    }
    if (IsHUDLinksAllowed()) ShowStatsButtons(true);
}

void MainLayer::AfterWelcomeBackClosed() {
    ClearOfflineViruses();
    OfferFeedingOnReturn();
}

void MainLayer::AfterSacrificeResultsClosed() {
    if (GetGameMode() != GameMode::Sacrifice) return;
    // The farm starts over: the first plot is for sale again.
    if (ZombiePlot* first = GetZombiePlot(0)) first->Unlock();
    SetGameMode(GameMode::Normal);
    UpdateHUDVirusesPerSec(false);
}

void MainLayer::ReturnFromNotEnoughGold() {
    auto& session = state_.session;
    if (session.NotEnoughGoldParam1 == -1) return;
    const int returnMenu = session.NotEnoughGoldParam1;
    const int returnPage = session.NotEnoughGoldParam2;
    session.NotEnoughGoldParam1 = session.NotEnoughGoldParam2 = -1;
    if (returnMenu == MENU_MAIN_MENU)
        ShowMainMenu(static_cast<MainMenuTab>(returnPage));
    else
        ShowOverlayMenu(returnMenu, -1, -1);
}

void MainLayer::AfterFirstSpin() { state_.tickets.FirstSpinAndWinDone = true; }

void MainLayer::AfterZombiePartClaimed() {
    model_->OnUnclaimedZomboxesChanged();
    ShowMainMenu(MAIN_MENU_TAB_ZOMBOXES);
}

void MainLayer::AfterHeadUpgradeConfirmed() {
    // Bought or not, the player is back in the list the upgrade came from.
    confirmItem_ = nullptr;
    ShowMainMenu(confirmPage_);
}

void MainLayer::ReturnToSettings() {
    if (state_.session.OverlayMenuParam1 != -1)
        ShowOverlayMenu(state_.session.OverlayMenuParam1, -1, -1);
    else
        ShowMainMenu(MAIN_MENU_TAB_SETTINGS);
}

// The cloud dialog opens the game for a new player, and the settings page for everyone else after the first time.
void MainLayer::AfterCloudSyncClosed() {
    auto& tutorial = state_.tutorial;
    if (tutorial.CurrentTutorialStep == TutorialStep::NotStarted)
        ShowOverlayMenu(MENU_WELCOME_TO_MOLDACRE, -1, -1);
    else if (tutorial.CloudSyncIntroDone)
        ShowMainMenu(MAIN_MENU_TAB_SETTINGS);
    else
        tutorial.CloudSyncIntroDone = true;
}

// Back to the profile that opened the avatar picker.
void MainLayer::ReturnToProfile() {
    if (auto* window = Scene() ? dynamic_cast<MultiplayerLayer*>(Scene()->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr)
        window->SetTabToOpen(MP_TAB_SETTINGS);
    ShowOverlayMenu(MENU_MULTIPLAYER, -1, -1);
}

// The dialog was opened from somewhere the player goes back to.
void MainLayer::ReturnToOpener() {
    auto& session = state_.session;
    if (session.OverlayMenuParam1 == -1) return;
    const int returnMenu = session.OverlayMenuParam1;
    const int returnPage = session.OverlayMenuParam2;
    session.OverlayMenuParam1 = session.OverlayMenuParam2 = -1;
    if (returnMenu == MENU_MAIN_MENU && returnPage != -1)
        ShowMainMenu(static_cast<MainMenuTab>(returnPage));
    else
        ShowOverlayMenu(returnMenu, -1, -1);
}

// --- The HUD's buttons -----------------------------------------------------------------------------------------

void MainLayer::MenuCallback(engine::Node* item) {
    if (!item || IsOverlayVisible()) return;
    if (!dynamic_cast<engine::Sprite*>(item) && !dynamic_cast<MyMenuItem*>(item)) return;
    const int tag = item->GetTag();
    if (tag >= hud::HUD_TAG_LEVEL_UP_FIRST && tag <= hud::HUD_TAG_LEVEL_UP_LAST) {
        OnSpawnEvent(tag - hud::HUD_TAG_LEVEL_UP_FIRST);
    } else if (tag >= hud::HUD_TAG_REVIVE_FIRST && tag <= hud::HUD_TAG_REVIVE_LAST) {
        OfferRevival(tag - hud::HUD_TAG_REVIVE_FIRST);
    } else if (const char* sound = OnHUDButton(tag)) {
        PlaySound(sound);
    }
}

const char* MainLayer::OnHUDButton(int tag) {
    for (const HUDDialogButton& button : kHUDDialogButtons) {
        if (button.tag != tag) continue;
        ShowOverlayMenu(button.menu, -1, -1);
        return button.sound;
    }
    switch (tag) {
        case hud::HUD_TAG_MENU:
            ShowMainMenu(MAIN_MENU_TAB_KEEP);
            state_.session.MenuNews.fill(false);
            hudMenuWarnShown_ = false;
            return kHUDTap;
        case hud::HUD_TAG_MULTIPLAYER:
            state_.session.HUDMultiplayerWarnNeeded = false;
            warRankMessageTime_ = 0.0f;
            ShowOverlayMenu(MENU_MULTIPLAYER, -1, -1);
            return kHUDTap;
        case hud::HUD_TAG_SPAWN:
            SetGameMode(GameMode::Spawn);
            return kHUDTap;
        case hud::HUD_TAG_EXTRACT:
            SetGameMode(GameMode::Extract);
            return kHUDTap;
        case hud::HUD_TAG_SACRIFICE:
            ShowOverlayMenu(IsSomeZombiePlotRIP() ? MENU_SACRIFICE_NOT_ALLOWED : MENU_SACRIFICE, -1, -1);
            return kHUDTap;
        case hud::HUD_TAG_EXTRACTOR_ACTION:
            HandleCellsExtractorAction();
            return kButtonTap;
        case hud::HUD_TAG_ADD_VIRUSES:
            ShowMainMenu(MAIN_MENU_TAB_GOLD_UPGRADES);
            return kInfoTap;
        case hud::HUD_TAG_CLOSE:
            if (GetGameMode() == GameMode::Spawn || GetGameMode() == GameMode::Extract) SetGameMode(GameMode::Normal);
            return kHUDTap;
        default:
            return nullptr;
    }
}

void MainLayer::OfferRevival(int plot) {
    MenuScene* scene = Scene();
    if (auto* revive = scene ? dynamic_cast<ReviveLayer*>(scene->GetMenuLayer(MENU_REVIVE)) : nullptr)
        revive->SetPlot(plot, GetZombiePlot(plot)->GetKilled());
    ShowOverlayMenu(MENU_REVIVE, -1, -1);
}

void MainLayer::MenuOnSelectedCallback(engine::Node* item) {
    if (!item) return;
    const int tag = item->GetTag();
    if (tag >= hud::HUD_TAG_REVIVE_FIRST && tag <= hud::HUD_TAG_REVIVE_LAST) PlaySound("tap_button");
}

void MainLayer::MenuOnUnselectedCallback(engine::Node* item) {
    if (!dynamic_cast<MyMenuItem*>(item)) return;
    const int tag = item->GetTag();
    if (tag < hud::HUD_TAG_LEVEL_UP_FIRST || tag > hud::HUD_TAG_LEVEL_UP_LAST) return;
    // The plot finishes the spawn that the presses started.
    if (ZombiePlot* plot = GetZombiePlot(tag - hud::HUD_TAG_LEVEL_UP_FIRST)) plot->OnSpawnTouchEnded();
}
