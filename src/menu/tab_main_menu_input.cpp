// What a touch on a main menu page does: pressing and releasing the rows' buttons, buying, unlocking animal and
// epic zombie pieces, the video zombox, bragging, the settings entries and the achievement rewards.
#include <array>
#include <vector>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menu/main_menu_farm.h"
#include "menu/main_menu_layer.h"
#include "menu/menu_queries.h"
#include "menu/tab_item.h"
#include "menu/tab_item_achievement.h"
#include "menu/tab_item_babe.h"
#include "menu/tab_item_non_regular_zombie.h"
#include "menu/tab_item_settings.h"
#include "menu/tab_main_menu.h"
#include "model/catalogue/purchasable.h"
#include "model/economy/collection.h"
#include "model/game_model.h"
#include "model/state/achievement_group.h"
#include "online/links/url_helper.h"
#include "online/social_gaming_manager.h"
#include "toolkit/my_menu_item.h"

// Where the settings page's support mail goes: a setting of the build.
#ifndef MOLDACRE_SUPPORT_EMAIL
#define MOLDACRE_SUPPORT_EMAIL "support@example.org"
#endif

namespace {

// Taken off the collect sprite's position, after scaling by S(), to get the point where the
// collected gold appears.
constexpr engine::Vec2 kCollectPickupOffset{112.0f, 72.0f};
constexpr engine::Color3B kCelebrationColour{244, 255, 0};
constexpr int kZCelebration = 93;
constexpr int kZPetGlow = 91;
constexpr float kPetGlowScale = 0.7f;
constexpr float kPetGlowSeconds = 6.0f;
constexpr float kCelebrationY = 160.0f;
constexpr float kActionButtonY = -440.0f;
constexpr const char* kSupportSubject = "Moldacre - Problem, Idea, Suggestion";

// Decides whether a touch may press a button. A row without such a button passes null, which
// counts as no.
bool IsEnabledVisible(const MyMenuItem* button) { return button && button->IsEnabled() && button->IsVisible(); }

// The selected state is the memory of a touch: it is set when the touch begins and read while it
// moves and ends. No other record of the pressed button is kept.
bool IsPressed(const MyMenuItem* button) { return button && button->IsEnabled() && button->IsSelected(); }

bool IsTaggedSprite(const engine::Node* node) {
    return dynamic_cast<const engine::Sprite*>(node) && node->GetTag() != engine::kNoTag;
}

}  // namespace

// During the tutorial step that automates the first plot the page can't be swiped, so the rows
// stay where they are.
bool TabMainMenu::AllowSwipeTouch() {
    return model_->State().tutorial.CurrentTutorialStep != TutorialStep::AutomateFirstPlot;
}

// Adds up the offsets of button, row and layer to get a point in the page's coordinates. A button
// at (0, -440) in a row at (616, 510), with the layer at (-100, 0), gives (516, 70). It expects
// the button to sit directly in the row and the row directly in the layer, and takes no account of
// scaling on the way.
engine::Vec2 TabMainMenu::PointOf(const engine::Node* button) const {
    if (!button->GetParent()) return button->GetPosition();
    return button->GetPosition() + button->GetParent()->GetPosition() + GetLayerNode()->GetPosition();
}

// Returns true when the touch hits something of the page. The first hit ends the search, so one
// touch presses at most one button.
bool TabMainMenu::OnTouchBeganForChildren(const engine::Touch& touch) {
    const engine::Vec2 point = touch.GetLocation();
    for (const auto& child : GetChildren())
        if (IsTaggedSprite(child.get()) && IsPointInNode(point, child.get(), true)) return true;
    for (TabItem* row : items_) {
        MyMenuItem* action = row->GetMenuItem();
        if (IsEnabledVisible(action) && IsPointInNode(point, action, false)) {
            // The state is changed before the row is told, so that the row can read the new state
            // from the button.
            action->Selected();
            row->OnMenuItemSelectedStateChange();
            PlaySound("tap_button");
            return true;
        }
        MyMenuItem* brag = row->GetBragMenuItem();
        if (IsEnabledVisible(brag) && IsPointInNode(point, brag, false)) {
            brag->Selected();
            row->OnBragMenuItemSelectedStateChange();
            PlaySound("tap_button");
            return true;
        }
    }
    return false;
}

// Cancels a press once the finger leaves the button. Nothing here selects it again, so sliding
// back and letting go does not trigger it.
void TabMainMenu::OnTouchMovedForChildren(const engine::Touch& touch) {
    const engine::Vec2 point = touch.GetLocation();
    for (TabItem* row : items_) {
        MyMenuItem* action = row->GetMenuItem();
        if (IsPressed(action) && !IsPointInNode(point, action, false)) {
            action->Unselected();
            row->OnMenuItemSelectedStateChange();
        }
        MyMenuItem* brag = row->GetBragMenuItem();
        if (IsPressed(brag) && !IsPointInNode(point, brag, false)) {
            brag->Unselected();
            row->OnBragMenuItemSelectedStateChange();
        }
    }
}

void TabMainMenu::OnTouchEndedForChildren(const engine::Touch& touch) {
    const engine::Vec2 point = touch.GetLocation();
    // Copied: a purchase may rebuild the page.
    const std::vector<TabItem*> rows = items_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TabItem* row = rows[i];
        MyMenuItem* action = row->GetMenuItem();
        // Only a button that is still pressed and still under the finger counts. One that was
        // cancelled on the way is no longer selected and fails the first test.
        if (IsPressed(action) && IsPointInNode(point, action, false)) {
            action->Unselected();
            row->OnMenuItemSelectedStateChange();
            OnActionButtonReleased(row);
            // Leaves at once, because the action may have rebuilt the page and the remaining
            // pointers in the copy could be stale.
            return;
        }
        MyMenuItem* brag = row->GetBragMenuItem();
        if (IsPressed(brag) && IsPointInNode(point, brag, false)) {
            brag->Unselected();
            row->OnBragMenuItemSelectedStateChange();
            // The index goes along because StartBrag may have to scroll to the row.
            StartBrag(row, static_cast<int>(i));
        }
    }
}

void TabMainMenu::StartBrag(TabItem* row, int index) {
    // Stays -1 for a row with nothing to brag about, and the method then ends without touching the
    // row.
    int kind = -1;
    if (dynamic_cast<TabItemNonRegularZombie*>(row)) {
        kind = BRAG_ANIMAL_ZOMBIE;
    } else if (dynamic_cast<TabItemBabe*>(row)) {
        // Jumps there without animation, so the row is already in place when the screen is
        // captured further down.
        FocusTabItem(index, false);
        kind = BRAG_BABE_RANK;
    } else if (auto* pet = dynamic_cast<PetItem*>(row->GetPurchasable())) {
        FocusTabItem(index, false);
        // Rank 0 is a pet that was unlocked but not yet ranked up, so it gets the new-pet brag.
        kind = pet->rank != 0 ? BRAG_PET_RANK : BRAG_NEW_PET;
    }
    if (kind < 0) return;
    // Must come before the capture, which takes the screen as the row has prepared it.
    row->PrepareForScreenCaptureAndShare();
    // Remembered before the capture starts, so that OnSocialShareDone finds the row whenever the
    // result arrives.
    shareItem_ = row;
    if (MainMenuLayer* window = GetWindow()) window->CaptureScreenAndShare(static_cast<EBragKind>(kind), this);
}

// The button's tag tells the two uses apart: the unlock tag opens a zombie piece, and anything
// else is a purchase. The row must have a button, which holds for the caller since it has just
// found it pressed.
void TabMainMenu::OnActionButtonReleased(TabItem* row) {
    MyMenuItem* button = row->GetMenuItem();
    if (button->GetTag() == TabItemNonRegularZombie::kUnlockTag) {
        auto* zombie = dynamic_cast<TabItemNonRegularZombie*>(row);
        if (!zombie) return;
        const GameState& state = model_->State();
        const menu::ZombieKind kind = zombie->GetKind();
        // Without a card the press leads to another menu instead, and nothing is unlocked. Epic
        // zombies do the same below when there are fewer coins than one piece costs.
        if (kind == menu::ZombieKind::Animal && state.wallet.AnimalCards == 0) {
            farm_->ShowOverlayMenu(MENU_BRAIN_COCKTAILS, -1, -1);
            return;
        }
        if (kind == menu::ZombieKind::Epic && state.wallet.EpicCoins < economy::kEpicCoinsPerPiece) {
            farm_->ShowOverlayMenu(MENU_EPIC_MEMORY_GAME, -1, -1);
            return;
        }
        // A card or the coins buy a locked piece at random.
        const std::vector<int> locked =
            economy::GetNonRegularZombieLockedPieces(state.collection, int(kind), zombie->GetZombieIndex());
        // Nothing is left to unlock. The return also keeps the modulo below from dividing by zero.
        if (locked.empty()) return;
        // The cast to an unsigned type keeps the index in range even for a negative random number.
        // With 5 locked pieces, a draw of 17 picks entry 17 % 5 = 2.
        const int piece = locked[static_cast<std::size_t>(engine::Random::Next()) % locked.size()];
        // The farm menu unlocks the piece first, then the row shows that same piece. Both calls
        // must get the same number, so it is drawn just once.
        menuFarm_->UnlockNonRegularZombiePiece(int(kind), zombie->GetZombieIndex(), piece);
        zombie->UnlockPiece(piece);
        if (MainMenuLayer* window = GetWindow()) {
            if (kind == menu::ZombieKind::Epic)
                window->UpdateEpicCoins();
            else
                window->UpdateAnimalCards();
        }
        return;
    }
    Buy(row, PointOf(button));
}

// Runs its checks in a fixed order: tutorial, gold, heads, video, and last the direct purchase.
// The point is where the button stood and is passed on with the item.
void TabMainMenu::Buy(TabItem* row, engine::Vec2 point) {
    Purchasable* item = row->GetPurchasable();
    if (!item) return;
    const GameState& state = model_->State();
    // In this tutorial step only items priced in viruses can be bought; any other press ends with
    // the "disabled" sound.
    if (state.tutorial.CurrentTutorialStep == TutorialStep::AutomateFirstPlot && item->currency != Currency::Viruses) {
        PlaySound("disabled");
        return;
    }
    // Gold rows stay pressable without enough gold, so the shortage is caught here.
    if (item->currency == Currency::Gold && item->goldPrice > state.wallet.Gold) {
        farm_->ShowNotEnoughGold(MENU_MAIN_MENU, GetMainMenuPage());
        return;
    }
    // This branch returns in both cases, so a head item never gets to the purchase at the end.
    if (item->currency == Currency::ZombieHeads) {
        // Costly head upgrades, above half the heads owned, ask first.
        halfHeads_ = state.wallet.ZombieHeads / engine::BigNumber(2);
        // Exactly half still buys at once: with 100 heads, a price of 50 goes through and 51 asks
        // for confirmation.
        if (item->price > halfHeads_)
            menuFarm_->ShowConfirmHeadUpgradePurchase(item, GetMainMenuPage(), point);
        else
            menuFarm_->BuyPurchasable(item, point);
        return;
    }
    const auto* upgrade = dynamic_cast<const Upgrade*>(item);
    // The video offer goes to the window, which is given the item and the point, instead of being
    // bought directly.
    if (upgrade && upgrade->kind == UpgradeType::ZomboxForVideo) {
        if (MainMenuLayer* window = GetWindow()) window->OnWatchAdForPurchasable(item, point);
        return;
    }
    menuFarm_->BuyPurchasable(item, point);
}

// Works in two passes: first the tagged sprites of the page itself, which are the lab's sub-page
// labels, then the tagged sprite of each row.
void TabMainMenu::HandleTouch(const engine::Touch& touch) {
    const engine::Vec2 point = touch.GetLocation();
    // A copy, so the loops below keep their footing if selecting a sub-page changes the children.
    const auto children = GetChildren();
    for (const auto& child : children) {
        if (!IsTaggedSprite(child.get()) || !IsPointInNode(point, child.get(), true)) continue;
        const int tag = child->GetTag();
        // The place in kLabLabelTags is the sub-page's number: tag 66 is entry 1 and selects the
        // second sub-page.
        for (int sub = 0; sub < int(std::size(kLabLabelTags)); ++sub) {
            if (tag != kLabLabelTags[sub]) continue;
            // Goes over all labels, not just the tapped one, so the label selected before gets its
            // normal picture back.
            for (const auto& other : children) {
                for (int labelTag : kLabLabelTags) {
                    if (other->GetTag() == labelTag) {
                        // The cast is unchecked, so the label tags may be given to sprites only.
                        Manager().SpriteSetTexture(
                            static_cast<engine::Sprite*>(other.get()),
                            labelTag == tag ? "ui_lab_label_selected.png" : "ui_lab_label_normal.png");
                    }
                }
            }
            // The labels stand in the order of the sub-pages.
            if (MainMenuLayer* window = GetWindow()) window->SelectZombieLabTab(static_cast<ZombieLabTab>(sub));
            PlaySound("tap_select");
        }
    }
    // Read after the first pass, so it holds the rows as a change of sub-page has left them.
    const std::vector<TabItem*> rows = items_;
    for (TabItem* row : rows) {
        // A row offers at most one tagged sprite here. Rows with none, with an untagged one or
        // with a hidden one are passed over.
        engine::Sprite* target = row->GetSpriteWithTag();
        if (!target || target->GetTag() == engine::kNoTag || !target->IsVisible() ||
            !IsPointInNode(point, target, false))
            continue;
        const int tag = target->GetTag();
        if (tag == kCollectTag) {
            CollectAchievement(row);
            continue;
        }
        // Relies on the settings tags forming one unbroken range from SETTINGS_RATE to
        // SETTINGS_RESET. Once a dialog has opened the remaining rows are skipped; other entries
        // let the loop run on.
        if (tag >= SETTINGS_RATE && tag <= SETTINGS_RESET && HandleSettingsTag(row, tag)) return;
    }
}

namespace {

// The settings entries that open a dialog over the farm.
struct SettingsDialog {
    int tag;
    int menuId;
};
// Searched by HandleSettingsTag before anything else. A further dialog needs only a line here, as
// long as its tag lies within the range HandleTouch lets through.
constexpr std::array kSettingsDialogs{
    SettingsDialog{SETTINGS_STATS, MENU_STATS}, SettingsDialog{SETTINGS_CLOUD_SYNC, MENU_CLOUD_SYNC},
    SettingsDialog{SETTINGS_TELL_A_FRIEND, MENU_TELL_A_FRIEND}, SettingsDialog{SETTINGS_CREDITS, MENU_CREDITS},
    SettingsDialog{SETTINGS_RESET, MENU_RESET}};

// The settings entries that open one of the maker's pages.
struct SettingsLink {
    int tag;
    // A pointer to a member function, called on the shared URLHelper. Its bool result is not used.
    bool (URLHelper::*open)();
};
constexpr std::array kSettingsLinks{SettingsLink{SETTINGS_FACEBOOK, &URLHelper::OpenFacebookURL},
                                    SettingsLink{SETTINGS_TWITTER, &URLHelper::OpenTwitterURL},
                                    SettingsLink{SETTINGS_WEBSITE, &URLHelper::OpenHomePageURL},
                                    SettingsLink{SETTINGS_MORE_GAMES, &URLHelper::OpenDeveloperAppStoreURL}};

// The manager's setting decides the direction, and the row's text names the state after the
// switch.
void ToggleMusic(TabItem* row) {
    GameManager& manager = Manager();
    if (manager.IsMusicOn()) {
        manager.SetMusicOn(false);
        row->SetDescription("MUSIC OFF");
        manager.StopMusic();
    } else {
        manager.SetMusicOn(true);
        row->SetDescription("MUSIC ON");
        manager.PlayMusic();
    }
}

void ToggleSounds(TabItem* row) {
    GameManager& manager = Manager();
    manager.SetSoundsOn(!manager.IsSoundsOn());
    // Asks the manager again after the change, so the text shows the setting that now holds.
    row->SetDescription(manager.IsSoundsOn() ? "SOUNDS ON" : "SOUNDS OFF");
}

}  // namespace

// True when the entry opened a dialog, which ends the handling of the tap.
bool TabMainMenu::HandleSettingsTag(TabItem* row, int tag) {
    PlaySound("tap_select");
    for (const SettingsDialog& entry : kSettingsDialogs) {
        if (entry.tag != tag) continue;
        farm_->ShowOverlayMenu(entry.menuId, -1, -1);
        return true;
    }
    for (const SettingsLink& link : kSettingsLinks) {
        if (link.tag != tag) continue;
        (URLHelper::Get()->*link.open)();
        // False, because no dialog covers the page and HandleTouch may go on with its rows.
        return false;
    }
    GameManager& manager = Manager();
    // Only entries found in neither table get here; an unknown tag does nothing but play the tap
    // sound.
    switch (tag) {
        case SETTINGS_RATE:
            manager.RateAppByUserDidSignificantEvent();
            manager.RateApp();
            break;
        case SETTINGS_GAME_SERVICES:
            // On the Amazon platform the farm is told of the external task before the leaderboard
            // is opened.
            if (manager.GetAndroidPlatform() == ANDROID_PLATFORM_AMAZON) farm_->OnExternalTaskBegin(true);
            SocialGamingManager::Get()->ShowLeaderboard("");
            break;
        case SETTINGS_SUPPORT_MAIL:
            manager.SendEmail(MOLDACRE_SUPPORT_EMAIL, kSupportSubject, "");
            break;
        case SETTINGS_MUSIC:
            ToggleMusic(row);
            break;
        case SETTINGS_SOUNDS:
            ToggleSounds(row);
            break;
        default:
            break;
    }
    return false;
}

// Pays out the current step of an achievement group. The order matters: the reward is read first,
// the gold added next, and the row told last.
void TabMainMenu::CollectAchievement(TabItem* row) {
    auto* achievement = dynamic_cast<TabItemAchievement*>(row);
    // Rows of another kind, and groups whose steps have all been collected, give nothing.
    if (!achievement || achievement->GetCurrentStep() == TabItemAchievement::kAllCollected) return;
    const AchievementGroup& group = model_->State().achievements[achievement->GetGroup()];
    // Looked up for the current step before OnCollectReward is called, so gold and label refer to
    // the step just tapped.
    const int reward = group.GetReward(achievement->GetCurrentStep());
    farm_->AddGold(reward, true);
    // The same sum of sprite, row and layer positions as in PointOf, then moved by the scaled
    // offset.
    const engine::Vec2 at = achievement->GetSpriteWithTag()->GetPosition() + row->GetPosition() +
                            GetLayerNode()->GetPosition() - kCollectPickupOffset * S();
    // Without a window only the pickup effect is left out; the gold has already been added.
    if (MainMenuLayer* window = GetWindow())
        farm_->SpawnItemCollect(window, at, "+" + std::to_string(reward), "icon_gold.png");
    achievement->OnCollectReward();
    PlaySound("collect_gold");
}

// Finds the row of a bought item and lets it respond. If the page no longer shows the item, or the
// item is an ordinary upgrade, nothing happens.
void TabMainMenu::OnBuyPurchasable(Purchasable* item) {
    if (!item) return;
    TabItem* row = nullptr;
    for (TabItem* candidate : items_)
        if (candidate->GetPurchasable() == item) row = candidate;
    if (!row) return;
    // Tested before the pet case; a babe row handles its own rank-up and the method ends there.
    if (auto* babe = dynamic_cast<TabItemBabe*>(row)) {
        babe->OnRankUp();
        return;
    }
    if (dynamic_cast<PetItem*>(item)) CelebratePet(row);
}

void TabMainMenu::CelebratePet(TabItem* row) {
    // The cast is unchecked: the row's item must be a pet. The caller makes sure of it by testing
    // the very item it found the row with.
    const auto* pet = static_cast<const PetItem*>(row->GetPurchasable());
    const float s = S();
    row->CreateFXSprite({0.0f, 0.0f}, kPetGlowScale, kZPetGlow, kPetGlowSeconds);
    // The top rank is tested first. Below it, rank 0 means the pet has just been unlocked, and
    // rank 1 or more that it has moved up.
    const char* text = pet->rank >= PetItem::kTopRank ? "MAX RANK!" : (pet->rank == 0 ? "UNLOCKED!" : "RANKED UP!");
    auto label = engine::Label::CreateWithBMFont(text, "font_outlined.fnt");
    label->SetPosition(0.0f, kCelebrationY * s);
    // Starts at scale 0 so that the label is not seen until the first action below makes it grow.
    label->SetScale(0.0f);
    label->SetColor(kCelebrationColour);
    row->Add(std::move(label), kZCelebration)
        ->Run(engine::Sequence(engine::EaseElasticOut(engine::ScaleTo(1.5f, 0.6f), 0.3f), engine::DelayTime(5.0f),
                               engine::FadeOut(1.0f), engine::Hide()));
    // The brag button is put in the row before it is shown, and the row's action button is hidden
    // after that, leaving bragging as the row's offer.
    row->CreateBragMenuItem({0.0f, kActionButtonY * s}, true, true);
    row->ShowBragMenuItem(true);
    row->HideMenuItem();
}

void TabMainMenu::OnSocialShareDone(int result) {
    if (!shareItem_) return;
    TabItem* row = shareItem_;
    // Cleared before the row is told, so a second result for the same share finds nothing and is
    // ignored. The local copy keeps the row for the call below.
    shareItem_ = nullptr;
    row->OnSocialShareDone(result);
}
