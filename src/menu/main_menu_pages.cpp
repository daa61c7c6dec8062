// The page side of the main menu window: which page shows and how the tabs and the title follow it, what each
// page is filled with and when, the locked notices, the zombie lab's sub-pages and the refresh after a purchase.
#include <algorithm>
#include <array>

#include "app/cloud_store_manager.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menu/main_menu_layer.h"
#include "menu/tab_item.h"
#include "menu/tab_item_settings.h"
#include "model/catalogue/achievement_table.h"
#include "model/catalogue/purchasable.h"
#include "model/economy/plots.h"
#include "model/game_model.h"

namespace {

// Choosing a page goes through SelectTab, which clears away what the last page left on the frame,
// looks the new page up in the kPages table, and then either fills and shows it or puts up a
// locked notice. The fillers take a force flag: without it a page that already has items is left
// alone, so whatever changes a page's content has to call its filler with true. The home page and
// the three upgrade pages draw on the lists virusUpgrades_, headUpgrades_ and goldUpgrades_, which
// must be fetched before those pages are filled. Locked pictures, band and label are made on first
// use and afterwards only shown or hidden.
constexpr int kZTabs = 90;
// The drawing order is a ladder: a selected tab (93) rises over its neighbours (90), the page
// picture (94) covers the tabs, and the locked label (97) has to stay above the band it is written
// on (96).
constexpr int kZSelectedTab = 93;
constexpr int kZPagePicture = 94;
constexpr int kZLocked = 96;
constexpr int kZLockedLabel = 97;
constexpr float kSelectedIconScale = 1.1f;
// Lengths and offsets here are in design units and are multiplied by S() where they are used.
constexpr engine::Vec2 kZomboxAddSelectedOffset{60.0f, 60.0f};
constexpr engine::Vec2 kLockedIconOffset{4.0f, 74.0f};
constexpr float kLockedBandDown = 250.0f;
constexpr engine::Size kLockedBandSize{1326.0f, 160.0f};
constexpr engine::Color3B kLockedBandColour{0, 0, 34};
constexpr float kLockedTextWidth = 900.0f;
constexpr float kLockedTextScale = 0.6f;
constexpr float kPagePictureDown = 20.0f;

// Each page's tab, title, how it is filled and what opens it (null: always open).
struct PageLook {
    MainMenuTab page;
    int tag;  // -1: no tab
    const char* title;
    void (MainMenuLayer::*update)(bool force);
    bool (GameModel::*unlocked)() const;
};
// One row for each page. SelectTab gives up on a page without a row, and a row with an unlock
// condition also needs an entry in ShowLockedNotice, or the locked page would stay blank. The pets
// title is empty because SelectTab picks one from kPetTitles instead.
constexpr std::array<PageLook, 10> kPages{{
    {MAIN_MENU_TAB_HOME, MAIN_MENU_TAG_HOME, "The best upgrades in one place", &MainMenuLayer::UpdateHomeTab, nullptr},
    {MAIN_MENU_TAB_VIRUS_UPGRADES, MAIN_MENU_TAG_VIRUS_UPGRADES, "Spend viruses to produce more viruses",
     &MainMenuLayer::UpdateVirusUpgradesTab, nullptr},
    {MAIN_MENU_TAB_HEAD_UPGRADES, MAIN_MENU_TAG_HEAD_UPGRADES, "There can be no progress without sacrifice",
     &MainMenuLayer::UpdateHeadUpgradesTab, nullptr},
    {MAIN_MENU_TAB_GOLD_UPGRADES, MAIN_MENU_TAG_GOLD_UPGRADES, "Buy some gold and spend it on these splendid upgrades!",
     &MainMenuLayer::UpdateGoldUpgradesTab, nullptr},
    {MAIN_MENU_TAB_ZOMBOXES, MAIN_MENU_TAG_ZOMBOXES, "Get zombie body parts to unlock or rank up zombies.",
     &MainMenuLayer::UpdateZomboxesTab, &GameModel::IsZombieLabUnlocked},
    {MAIN_MENU_TAB_ZOMBIE_LAB, MAIN_MENU_TAG_ZOMBIE_LAB, "Zombie Lab", &MainMenuLayer::UpdateZombieLabTab,
     &GameModel::IsZombieLabUnlocked},
    {MAIN_MENU_TAB_BABES, MAIN_MENU_TAG_BABES, "Rank up your babes for permanent boosts!",
     &MainMenuLayer::UpdateBabesTab, &GameModel::IsBabesUnlocked},
    {MAIN_MENU_TAB_PETS, MAIN_MENU_TAG_PETS, "", &MainMenuLayer::UpdatePetsTab, &GameModel::IsPetsUnlocked},
    {MAIN_MENU_TAB_ACHIEVEMENTS, MAIN_MENU_TAG_ACHIEVEMENTS, "Unlock achievements and earn gold",
     &MainMenuLayer::UpdateAchievementsTab, nullptr},
    {MAIN_MENU_TAB_SETTINGS, -1, "Settings, stats, give your stars... and more", &MainMenuLayer::UpdateSettingsTab,
     nullptr},
}};

constexpr std::array<const char*, 6> kPetTitles{
    "Pets help zombies to infect the world! Roasted chicken for all!",
    "Pets help zombies to infect the world! Where's the beef?",
    "Pets help zombies to infect the world! Why is pork so delicious?",
    "Pets help zombies to infect the world! Spit-roasted goat anyone?",
    "Pets help zombies to infect the world! Bebek betutu!",
    "Pets help zombies to infect the world! Lamb or mutton?",
};

// Linear search of the table; null for a value that is no page, such as MAIN_MENU_TAB_KEEP, so
// callers have to check the result.
const PageLook* LookOf(MainMenuTab page) {
    for (const PageLook& look : kPages)
        if (look.page == page) return &look;
    return nullptr;
}

// The ordinal ending is part of rest, so plot has to be a number that takes "th": 8 with "th plot
// to hire babes!" gives "Unlock the 8th plot to hire babes!".
std::string LockedText(int plot, const char* rest) { return "Unlock the " + std::to_string(plot) + rest; }

// The settings page, in order; an entry whose condition fails is left out.
struct SettingsEntry {
    int id;
    const char* picture;
    const char* text;
};

// Built afresh on each call, because the platform, the cloud store and the sound switches are read
// at that moment. The music and sounds texts name the present state, so after a switch the page
// shows the old word until it is filled again with force. The texts are string literals, so the
// entries own nothing.
std::vector<SettingsEntry> SettingsEntries() {
    GameManager& manager = Manager();
    std::vector<SettingsEntry> entries{{SETTINGS_RATE, "ui_settings_rategame.png", "RATE GAME"}};
    // The three cases share one id and differ only in picture and text, so a tap is reported the
    // same way whatever the platform.
    switch (manager.GetAndroidPlatform()) {
        case ANDROID_PLATFORM_AMAZON:
            entries.push_back({SETTINGS_GAME_SERVICES, "ui_settings_gamecircle.png", "GAME CIRCLE"});
            break;
        case ANDROID_PLATFORM_GOOGLE_PLAY:
            entries.push_back({SETTINGS_GAME_SERVICES, "ui_settings_gamecircle.png", "GOOGLE PLAY"});
            break;
        default:
            entries.push_back({SETTINGS_GAME_SERVICES, "ui_settings_gamecenter.png", "GAME CENTER"});
            break;
    }
    entries.push_back({SETTINGS_STATS, "ui_settings_stats.png", "STATS"});
    if (CloudStoreManager::Get()->IsAvailable())
        entries.push_back({SETTINGS_CLOUD_SYNC, "ui_settings_cloud_sync.png", "CLOUD SYNC"});
    entries.push_back({SETTINGS_TELL_A_FRIEND, "ui_settings_tellafriend.png", "TELL A FRIEND"});
    entries.push_back({SETTINGS_MUSIC, "ui_settings_music.png", manager.IsMusicOn() ? "MUSIC ON" : "MUSIC OFF"});
    entries.push_back({SETTINGS_SOUNDS, "ui_settings_sounds.png", manager.IsSoundsOn() ? "SOUNDS ON" : "SOUNDS OFF"});
    entries.push_back({SETTINGS_FACEBOOK, "ui_settings_facebook.png", "FOLLOW US"});
    entries.push_back({SETTINGS_TWITTER, "ui_settings_twitter.png", "FOLLOW US"});
    entries.push_back({SETTINGS_SUPPORT_MAIL, "ui_settings_email.png", "PROBLEMS? SUGGESTIONS?"});
    entries.push_back({SETTINGS_WEBSITE, "ui_settings_qhg.png", "VISIT WEBSITE"});
    entries.push_back({SETTINGS_MORE_GAMES, "ui_settings_moregames.png", "MORE GAMES"});
    entries.push_back({SETTINGS_CREDITS, "ui_settings_credits.png", "CREDITS"});
    entries.push_back({SETTINGS_RESET, "ui_settings_reset.png", "RESET"});
    return entries;
}

// Gives the base-class view of a catalogue list that holds its entries by value. The pointers lead
// into the vector itself, so they go stale if that vector grows, shrinks or is replaced. T has to
// derive from Purchasable.
template <typename T>
std::vector<Purchasable*> AsItems(std::vector<T>& list) {
    std::vector<Purchasable*> items;
    items.reserve(list.size());
    for (auto& entry : list) items.push_back(&entry);
    return items;
}

// The range constructor converts each Upgrade pointer to its base; a vector of derived pointers
// cannot itself be passed as a vector of base pointers.
std::vector<Purchasable*> AsItemList(const std::vector<Upgrade*>& list) { return {list.begin(), list.end()}; }

}  // namespace

// --- Selecting a page ---------------------------------------------------------------------------------------

std::optional<MainMenuTab> MainMenuLayer::PageOfTab(int tag) {
    // The test for a tag of 0 or more keeps the settings page, whose row holds -1, from being
    // found by a node that carries -1 as its tag.
    for (const PageLook& look : kPages)
        if (look.tag >= 0 && look.tag == tag) return look.page;
    return std::nullopt;
}

// Marks the tab with this tag and leaves the others as they are, so ShowAllTabsUnselected has to
// run first or two tabs would look chosen. An unknown tag changes nothing.
void MainMenuLayer::SelectTabButton(int tag) {
    auto select = [tag](engine::Sprite* tab, engine::Sprite* icon, const char* picture) {
        if (tab->GetTag() != tag) return;
        Manager().SpriteSetTexture(tab, picture);
        tab->SetLocalZOrder(kZSelectedTab);
        icon->SetScale(kSelectedIconScale);
    };
    for (std::size_t i = 0; i < topTabs_.size(); ++i) select(topTabs_[i], topTabIcons_[i], "ui_tab_top_selected.png");
    for (std::size_t i = 0; i < sideTabs_.size(); ++i)
        select(sideTabs_[i], sideTabIcons_[i], "ui_tab_side_selected.png");
    select(achievementsTab_, achievementsTabIcon_, "ui_tab_side_selected.png");
}

void MainMenuLayer::HidePictures() {
    // These nodes are made on first use, so any of them may still be null. The casts are needed
    // because the list mixes sprites and a label, and its element type could not be deduced
    // otherwise.
    for (engine::Node* node :
         {static_cast<engine::Node*>(lockedIcon_), static_cast<engine::Node*>(lockedBand_),
          static_cast<engine::Node*>(lockedLabel_), static_cast<engine::Node*>(labPicture_),
          static_cast<engine::Node*>(babesLockedPicture_), static_cast<engine::Node*>(petsLockedPicture_),
          static_cast<engine::Node*>(zomboxesLockedPicture_)})
        if (node) node->SetVisible(false);
}

// The pointer is taken by reference so that the new sprite is stored in the caller's member and
// found again next time. The name counts only on the first call; later calls just show the sprite
// that is there.
engine::Sprite* MainMenuLayer::ShowPicture(engine::Sprite*& picture, const char* name) {
    if (!picture) {
        picture =
            AddSprite(name, windowSprite_->GetPosition() - engine::Vec2{0.0f, kPagePictureDown * S()}, kZPagePicture);
    }
    picture->SetVisible(true);
    return picture;
}

void MainMenuLayer::SelectTab(MainMenuTab page) {
    // Recorded before the window check, so a page chosen before the window is built is remembered
    // even though nothing can be drawn yet.
    selectedTab_ = page;
    if (!windowSprite_) return;
    ShowAllTabsUnselected();
    // The chosen page is not hidden, so selecting the page already on show does not close it
    // first. The loop follows kPageOrder because pages_ has an unused slot.
    for (MainMenuTab other : kPageOrder)
        if (other != page && pages_[other]->IsVisible()) pages_[other]->Hide();
    // Has to come before the new page's pictures are shown, or it would hide them again.
    HidePictures();
    ShowCounter(false, false);

    const PageLook* look = LookOf(page);
    // A value without a row, such as MAIN_MENU_TAB_KEEP, ends here with no tab marked, no page
    // shown and the old title still in place.
    if (!look) return;
    if (look->tag >= 0) SelectTabButton(look->tag);
    if (page != MAIN_MENU_TAB_PETS) SetTitle(look->title);
    // The zombox tab is the last of the top tabs. Its "+" moves from an offset of 50 to 60 while
    // the tab is selected; ShowAllTabsUnselected puts it back on the next change.
    if (page == MAIN_MENU_TAB_ZOMBOXES)
        zomboxAddIcon_->SetPosition(topTabs_.back()->GetPosition() + kZomboxAddSelectedOffset * S());
    // The lab's picture lies under its page, locked or not.
    if (page == MAIN_MENU_TAB_ZOMBIE_LAB) ShowPicture(labPicture_, "ui_lab.png");
    // A null condition means always open. The page is filled before it is shown, and without
    // force, so one that already has items keeps them. A locked page is neither filled nor shown.
    if (!look->unlocked || (Model().*look->unlocked)()) {
        (this->*look->update)(false);
        pages_[page]->Show();
    } else {
        ShowLockedNotice(page);
    }
    // Picked anew on each visit, locked or not. The remainder keeps the index within the table: 13
    // % 6 is 1, the second title.
    if (page == MAIN_MENU_TAB_PETS) SetTitle(kPetTitles[engine::Random::Next() % kPetTitles.size()]);
}

// Puts back everything SelectTabButton changes (texture, drawing order and icon scale) as well as
// the place of the zombox "+".
void MainMenuLayer::ShowAllTabsUnselected() {
    const auto unselect = [](engine::Sprite* tab, engine::Sprite* icon, const char* picture) {
        Manager().SpriteSetTexture(tab, picture);
        tab->SetLocalZOrder(kZTabs);
        icon->SetScale(1.0f);
    };
    for (std::size_t i = 0; i < topTabs_.size(); ++i) unselect(topTabs_[i], topTabIcons_[i], "ui_tab_top_normal.png");
    for (std::size_t i = 0; i < sideTabs_.size(); ++i)
        unselect(sideTabs_[i], sideTabIcons_[i], "ui_tab_side_normal.png");
    unselect(achievementsTab_, achievementsTabIcon_, "ui_tab_side_normal.png");
    zomboxAddIcon_->SetPosition(topTabs_.back()->GetPosition() + kZomboxAddOffset * S());
}

// A locked page tells which plot opens it, over the band and, for most, a picture of what waits there.
void MainMenuLayer::ShowLockedNotice(MainMenuTab page) {
    struct LockedPage {
        MainMenuTab page;
        int plot;
        const char* text;
        bool showLock;
        // A pointer to the member that keeps the picture, so that ShowPicture can store the sprite
        // there. It is null for the lab, whose picture SelectTab has already shown.
        engine::Sprite* MainMenuLayer::*picture;
        const char* pictureName;
    };
    static constexpr std::array<LockedPage, 4> kLockedPages{{
        {MAIN_MENU_TAB_ZOMBOXES, economy::kZombieLabFromPlots,
         "th plot to begin opening zomboxes for new zombie parts.", false, &MainMenuLayer::zomboxesLockedPicture_,
         "ui_zomboxes_locked.png"},
        {MAIN_MENU_TAB_ZOMBIE_LAB, economy::kZombieLabFromPlots, "th plot to begin discovering new types of zombies!",
         true, nullptr, nullptr},
        {MAIN_MENU_TAB_BABES, economy::kBabesFromPlots, "th plot to hire babes! Your zombies will love them!", false,
         &MainMenuLayer::babesLockedPicture_, "ui_babes_locked.png"},
        {MAIN_MENU_TAB_PETS, economy::kPetsFromPlots, "th plot to start feeding zombies with pets!", false,
         &MainMenuLayer::petsLockedPicture_, "ui_pets_locked.png"},
    }};
    // A page without an entry passes through with nothing shown.
    for (const LockedPage& locked : kLockedPages) {
        if (locked.page != page) continue;
        CreateLockedInfo(LockedText(locked.plot, locked.text), true, locked.showLock);
        if (locked.picture) ShowPicture(this->*locked.picture, locked.pictureName);
    }
}

// The icon is shown or hidden to match showLock, but a false showBand leaves the band as it was;
// HidePictures is what hides it. The label is always shown with the new text.
void MainMenuLayer::CreateLockedInfo(const std::string& text, bool showBand, bool showLock) {
    const float k = S();
    const engine::Vec2 c = windowSprite_->GetPosition();
    if (showLock) {
        if (!lockedIcon_) lockedIcon_ = AddSprite("ui_locked.png", c + kLockedIconOffset * k, kZLocked);
        lockedIcon_->SetVisible(true);
    } else if (lockedIcon_) {
        lockedIcon_->SetVisible(false);
    }
    if (showBand) {
        if (!lockedBand_) {
            // The band is a plain texture whose rectangle is set to the wanted size and then
            // tinted, so it needs no picture of its own.
            lockedBand_ = AddSprite("empty_texture.png", c - engine::Vec2{0.0f, kLockedBandDown * k}, kZLocked);
            lockedBand_->SetTextureRect({0.0f, 0.0f, kLockedBandSize.width * k, kLockedBandSize.height * k});
            lockedBand_->SetColor(kLockedBandColour);
        }
        lockedBand_->SetVisible(true);
    }
    if (!lockedLabel_) {
        auto label = engine::Label::CreateWithBMFont(text, "font.fnt", kLockedTextWidth, engine::TextAlign::Center);
        label->SetPosition(c - engine::Vec2{0.0f, kLockedBandDown * k});
        label->SetScale(kLockedTextScale);
        // The line width is measured before scaling, hence the division: with S() at 1, 900 / 0.6
        // = 1500 units, which drawn at 0.6 take up 900.
        label->SetMaxLineWidth(kLockedTextWidth * k / kLockedTextScale);
        lockedLabel_ = Add(std::move(label), kZLockedLabel);
    }
    lockedLabel_->SetString(text);
    lockedLabel_->SetVisible(true);
}

// --- Filling the pages ------------------------------------------------------------------------------------

void MainMenuLayer::RefreshUpgradeLists() {
    virusUpgrades_.clear();
    headUpgrades_.clear();
    goldUpgrades_.clear();
    virusUpgrades_ = Model().GetFirst10VirusUpgrades();
    headUpgrades_ = Model().GetFirst10HeadUpgrades();
    goldUpgrades_ = Model().GetFirst10GoldUpgrades();
}

void MainMenuLayer::FillPage(MainMenuTab page, bool force, const std::vector<Purchasable*>& items) {
    TabMainMenu* tab = pages_[page];
    if (!tab) return;
    // An empty page is filled even without force, so the first visit always does the work.
    // Clearing before adding keeps a forced refill from doubling the items.
    if (!force && tab->GetItemCount() > 0) return;
    tab->RemoveAllItems();
    for (Purchasable* item : items) tab->AddItem(item);
}

// Takes the front of each upgrade list and skips empty ones, so the page holds at most three
// items: with no head upgrades left it shows two. The lists have to be up to date before this
// runs.
void MainMenuLayer::UpdateHomeTab(bool force) {
    std::vector<Purchasable*> firsts;
    for (const auto* list : {&virusUpgrades_, &headUpgrades_, &goldUpgrades_})
        if (!list->empty()) firsts.push_back(list->front());
    FillPage(MAIN_MENU_TAB_HOME, force, firsts);
}

void MainMenuLayer::UpdateVirusUpgradesTab(bool force) {
    FillPage(MAIN_MENU_TAB_VIRUS_UPGRADES, force, AsItemList(virusUpgrades_));
}
void MainMenuLayer::UpdateHeadUpgradesTab(bool force) {
    FillPage(MAIN_MENU_TAB_HEAD_UPGRADES, force, AsItemList(headUpgrades_));
}
void MainMenuLayer::UpdateGoldUpgradesTab(bool force) {
    FillPage(MAIN_MENU_TAB_GOLD_UPGRADES, force, AsItemList(goldUpgrades_));
}

void MainMenuLayer::UpdateZomboxesTab(bool force) {
    FillPage(MAIN_MENU_TAB_ZOMBOXES, force, AsItems(Model().State().catalogue.ZombiePartUpgrades));
}

void MainMenuLayer::UpdatePetsTab(bool force) {
    FillPage(MAIN_MENU_TAB_PETS, force, AsItems(Model().State().catalogue.PetItems));
}

// Keeps FillPage's rule but cannot use it, since babes are added through a call of their own. The
// loop is by reference because the page is given the address of the catalogue's own entry, not of
// a copy.
void MainMenuLayer::UpdateBabesTab(bool force) {
    TabMainMenu* tab = pages_[MAIN_MENU_TAB_BABES];
    if (!tab || (!force && tab->GetItemCount() > 0)) return;
    tab->RemoveAllItems();
    for (BabeItem& babe : Model().State().catalogue.BabeItems) tab->AddItemBabe(&babe);
}

void MainMenuLayer::UpdateAchievementsTab(bool force) {
    TabMainMenu* tab = pages_[MAIN_MENU_TAB_ACHIEVEMENTS];
    if (!tab || (!force && tab->GetItemCount() > 0)) return;
    tab->RemoveAllItems();
    // One row for each achievement group, not for each achievement.
    for (int group = 0; group < kAchievementGroupCount; ++group)
        tab->AddItemAchievement(group, TabMainMenu::kCollectTag);
}

void MainMenuLayer::UpdateSettingsTab(bool force) {
    TabMainMenu* tab = pages_[MAIN_MENU_TAB_SETTINGS];
    if (!tab || (!force && tab->GetItemCount() > 0)) return;
    tab->RemoveAllItems();
    for (const SettingsEntry& entry : SettingsEntries()) tab->AddItemSettings(entry.id, entry.picture, entry.text);
}

// Fills the page for the sub-page in zombieLabTab_, so that has to be set first. An unforced call
// returns before the sub-page labels are touched, which is why a change of sub-page must force the
// refill.
void MainMenuLayer::UpdateZombieLabTab(bool force) {
    TabMainMenu* tab = pages_[MAIN_MENU_TAB_ZOMBIE_LAB];
    if (!tab || (!force && tab->GetItemCount() > 0)) return;
    tab->RemoveAllItems();
    int rows = 0;
    switch (zombieLabTab_) {
        case ZOMBIE_LAB_TAB_REGULAR:
            rows = kRegularZombies;
            break;
        case ZOMBIE_LAB_TAB_ANIMAL:
            rows = kAnimalZombies;
            break;
        case ZOMBIE_LAB_TAB_EPIC:
            rows = kEpicZombies;
            break;
        default:
            return;
    }
    for (int i = 0; i < rows; ++i) {
        if (zombieLabTab_ == ZOMBIE_LAB_TAB_REGULAR)
            tab->AddItemZombie(i);
        else
            tab->AddItemNonRegularZombie(zombieLabTab_, i);
    }
    // The position in kLabLabelTags doubles as the ZombieLabTab value, so both have to keep the
    // same order. A label that is missing or is no sprite is skipped.
    for (int sub = 0; sub < int(std::size(TabMainMenu::kLabLabelTags)); ++sub) {
        if (auto* label = dynamic_cast<engine::Sprite*>(tab->GetChildByTag(TabMainMenu::kLabLabelTags[sub])))
            Manager().SpriteSetTexture(label,
                                       sub == zombieLabTab_ ? "ui_lab_label_selected.png" : "ui_lab_label_normal.png");
    }
}

void MainMenuLayer::SelectZombieLabTab(ZombieLabTab subPage) {
    if (subPage == zombieLabTab_) return;
    // Set before the window check, so an early choice holds, and before the refill below, which
    // reads it.
    zombieLabTab_ = subPage;
    if (!windowSprite_) return;
    pages_[MAIN_MENU_TAB_ZOMBIE_LAB]->ResetLayerNodePosition();
    // At most one counter shows: cards for animals, coins for epics, and none for the regular
    // sub-page. SelectTab hides both.
    ShowCounter(subPage == ZOMBIE_LAB_TAB_ANIMAL, subPage == ZOMBIE_LAB_TAB_EPIC);
    if (subPage == ZOMBIE_LAB_TAB_ANIMAL) UpdateAnimalCards();
    if (subPage == ZOMBIE_LAB_TAB_EPIC) UpdateEpicCoins();
    // Forced, because the page still holds the rows of the former sub-page and would otherwise
    // keep them.
    UpdateZombieLabTab(true);
}

// --- After a purchase ---------------------------------------------------------------------------------------

void MainMenuLayer::OnBuyPurchasable(Purchasable* item) {
    if (!item) return;
    switch (item->currency) {
        case Currency::Viruses:
            // The list is fetched before the home page is refilled, because that page shows the
            // list's first entry.
            virusUpgrades_ = Model().GetFirst10VirusUpgrades();
            UpdateHomeTab(true);
            UpdateVirusUpgradesTab(true);
            UpdateZomboxesTab(true);
            break;
        case Currency::ZombieHeads:
            headUpgrades_ = Model().GetFirst10HeadUpgrades();
            UpdateHomeTab(true);
            UpdateHeadUpgradesTab(true);
            break;
        case Currency::Gold:
            UpdateHomeTab(true);
            UpdateGoldUpgradesTab(true);
            UpdatePetsTab(true);
            break;
        case Currency::None:
            break;
    }
    // Items that are not upgrades give null here and are skipped. The kinds are compared as a
    // range, so OpenZombox to ZomboxForViruses must stay together in UpgradeType, and a kind
    // placed between them counts as a zombox too.
    if (const auto* upgrade = dynamic_cast<const Upgrade*>(item);
        upgrade && upgrade->kind >= UpgradeType::OpenZombox && upgrade->kind <= UpgradeType::ZomboxForViruses) {
        UpdateZomboxesTab(true);
        UpdatePendingUnclaimedZombieParts();
    }
    // Comes after the refills, so the page gets the call with its new items in place.
    if (TabMainMenu* page = GetVisiblePage()) page->OnBuyPurchasable(item);
    // On the tutorial's first purchase the close button is brought up and the hand is placed by
    // it: with the button at x = 1000 and S() at 1, the hand goes to (1060, 150).
    if (IsTutorialFirstPurchase()) {
        ShowCloseButton();
        MenuFarm().ShowTutorialHand({GetCloseSprite()->GetPosition().x + 60.0f * S(), 150.0f * S()}, false);
    }
}

void MainMenuLayer::SetTitle(const std::string& text) {
    // A long title is drawn smaller, so that it stays on the ribbon.
    constexpr float kTitleScale = 0.5f;
    constexpr float kRibbonWidth = 740.0f;
    titleLabel_->SetString(text);
    const float width = titleLabel_->GetContentSize().width;
    // The width has to be read after the new text is set. With S() at 1, a title 2000 wide gets
    // 740 / 2000 = 0.37, while one 1000 wide would get 0.74 and is held to 0.5. An empty title has
    // no width, so it takes the normal scale instead of dividing by zero.
    const float fit = width > 0.0f ? kRibbonWidth * S() / width : kTitleScale;
    titleLabel_->SetScale(std::min(kTitleScale, fit));
}
