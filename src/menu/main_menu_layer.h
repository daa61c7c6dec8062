// The main menu window: the framed dialog in which the player buys upgrades, zomboxes, babes and pets, follows the
// zombie lab and the achievements and changes the settings. Ten pages, one shown at a time, chosen by the tabs
// along the top and the sides of the frame; badges tell where news waits.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/overlay_layer.h"
#include "engine/geometry.h"
#include "menu/main_menu_farm.h"
#include "menu/tab_main_menu.h"

class Purchasable;
class Upgrade;

// The zombie lab's sub-pages.
enum ZombieLabTab { ZOMBIE_LAB_TAB_REGULAR = 0, ZOMBIE_LAB_TAB_ANIMAL = 1, ZOMBIE_LAB_TAB_EPIC = 2 };

// The window's own buttons and tabs.
enum MainMenuButtonTag {
    MAIN_MENU_TAG_HOME = 52,
    MAIN_MENU_TAG_VIRUS_UPGRADES = 53,
    MAIN_MENU_TAG_HEAD_UPGRADES = 54,
    MAIN_MENU_TAG_GOLD_UPGRADES = 55,
    MAIN_MENU_TAG_ZOMBOXES = 56,
    MAIN_MENU_TAG_ZOMBIE_LAB = 58,
    MAIN_MENU_TAG_BABES = 59,
    MAIN_MENU_TAG_PETS = 60,
    MAIN_MENU_TAG_ACHIEVEMENTS = 61,
    MAIN_MENU_TAG_RATE = 133,
    MAIN_MENU_TAG_DAILY_REWARDS = 148,
    MAIN_MENU_TAG_SETTINGS = 151,
    MAIN_MENU_TAG_CROSS_PROMOTION = 168,
};

// It is handed the model, the farm and the farm's menu face when it is made, and hands them on to its pages.
class MainMenuLayer : public OverlayLayer, public MainMenuScreen {
public:
    static constexpr int kPageCount = kMainMenuPageCount;
    static constexpr const auto& kPageOrder = kMainMenuPageOrder;

    // The window in the running game's menu scene; none before the scene is built.
    static MainMenuLayer* InMenuScene();

    void update(float dt) override;
    bool init() override;
    void OnShow() override;
    void OnHide() override;
    void OnSocialShareDone(EShareResult result) override;
    int GetShownPage() const override { return GetSelectedTab(); }
    void MenuCallback(engine::Node* sender) override;
    void HandleVideoAdDidHide() override;

    // --- Pages (main_menu_pages.cpp) -----------------------------------------------------------------------
    void SelectTab(MainMenuTab page);
    void SelectZombieLabTab(ZombieLabTab subPage);
    void CreateLockedInfo(const std::string& text, bool showBand, bool showLock);
    // The title line of the page, kept on its ribbon.
    void SetTitle(const std::string& text);
    void UpdateHomeTab(bool force);
    void UpdateVirusUpgradesTab(bool force);
    void UpdateHeadUpgradesTab(bool force);
    void UpdateGoldUpgradesTab(bool force);
    void UpdateZomboxesTab(bool force);
    void UpdateZombieLabTab(bool force);
    void UpdateBabesTab(bool force);
    void UpdatePetsTab(bool force);
    void UpdateAchievementsTab(bool force);
    void UpdateSettingsTab(bool force);
    void OnBuyPurchasable(Purchasable* item);

    // --- Badges, counters, videos and shares (main_menu_layer.cpp) ------------------------------------------
    // The page last chosen, MAIN_MENU_TAB_KEEP before any.
    MainMenuTab GetSelectedTab() const { return selectedTab_; }
    // The page on show, none when none is.
    TabMainMenu* GetVisiblePage() const;
    TabMainMenu* GetPage(MainMenuTab page) const;
    ZombieLabTab GetZombieLabTab() const { return zombieLabTab_; }
    void UpdatePendingAchievementsReward();
    void UpdatePendingUnclaimedZombieParts();
    void RunWarnNewAnimActions(engine::Node* square, engine::Node* label);
    void UpdateAnimalCards();
    void UpdateEpicCoins();
    void OnWatchAdForPurchasable(Purchasable* item, engine::Vec2 point);
    void CaptureScreenAndShare(EBragKind kind, TabMainMenu* page);

    engine::Label* GetTitleLabel() const { return titleLabel_; }
    engine::Sprite* GetWindowSprite() const { return windowSprite_; }
    engine::Label* GetLockedLabel() const { return lockedLabel_; }
    engine::Sprite* GetLockedIcon() const { return lockedIcon_; }
    engine::Sprite* GetLockedBand() const { return lockedBand_; }
    engine::Sprite* GetAchievementsBadge() const { return achievementsBadge_; }
    engine::Label* GetAchievementsBadgeLabel() const { return achievementsBadgeLabel_; }
    engine::Sprite* GetZomboxBadge() const { return zomboxBadge_; }
    engine::Label* GetZomboxBadgeLabel() const { return zomboxBadgeLabel_; }
    engine::Sprite* GetDailyRewardsButton() const { return dailyRewardsButton_; }
    engine::Label* GetAnimalCardsLabel() const { return animalCardsLabel_; }
    engine::Label* GetEpicCoinsLabel() const { return epicCoinsLabel_; }

private:
    // The "+" over the zombox tab, from the tab's centre.
    static constexpr engine::Vec2 kZomboxAddOffset{50.0f, 50.0f};

    void Build();
    void BuildTabs();
    void BuildCounters();
    engine::Sprite* AddSprite(const std::string& name, engine::Vec2 position, int z, int tag = engine::kNoTag);
    engine::Label* AddText(const std::string& text, engine::Vec2 position, float scale, int z);
    void BuildPages();
    void HidePictures();
    engine::Sprite* ShowPicture(engine::Sprite*& picture, const char* name);
    void SelectTabButton(int tag);
    void ShowAllTabsUnselected();
    void ShowLockedNotice(MainMenuTab page);
    void FillPage(MainMenuTab page, bool force, const std::vector<Purchasable*>& items);
    // The page a tab along the frame opens, by the tab's tag; none for the window's other buttons.
    static std::optional<MainMenuTab> PageOfTab(int tag);
    void RefreshUpgradeLists();
    void ShowCounter(bool animal, bool epic);
    bool IsTutorialFirstPurchase() const;

    MainMenuTab selectedTab_ = MAIN_MENU_TAB_KEEP;
    engine::Sprite* windowSprite_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* settingsButton_ = nullptr;
    engine::Sprite* settingsGear_ = nullptr;
    engine::Sprite* dailyRewardsButton_ = nullptr;
    engine::Sprite* lockedIcon_ = nullptr;
    engine::Sprite* lockedBand_ = nullptr;
    engine::Label* lockedLabel_ = nullptr;
    engine::Sprite* labPicture_ = nullptr;
    engine::Sprite* babesLockedPicture_ = nullptr;
    engine::Sprite* petsLockedPicture_ = nullptr;
    engine::Sprite* zomboxesLockedPicture_ = nullptr;
    engine::Sprite* animalCardsBack_ = nullptr;
    engine::Sprite* animalCardsIcon_ = nullptr;
    engine::Label* animalCardsLabel_ = nullptr;
    engine::Sprite* epicCoinsBack_ = nullptr;
    engine::Sprite* epicCoinsIcon_ = nullptr;
    engine::Label* epicCoinsLabel_ = nullptr;
    std::array<engine::Sprite*, 5> topTabs_{};
    std::array<engine::Sprite*, 5> topTabIcons_{};
    engine::Sprite* zomboxAddIcon_ = nullptr;
    engine::Sprite* zomboxBadge_ = nullptr;
    engine::Label* zomboxBadgeLabel_ = nullptr;
    std::array<engine::Sprite*, 3> sideTabs_{};
    std::array<engine::Sprite*, 3> sideTabIcons_{};
    std::array<engine::Sprite*, 3> newPageBadges_{};
    std::array<engine::Label*, 3> newPageBadgeLabels_{};
    engine::Sprite* achievementsTab_ = nullptr;
    engine::Sprite* achievementsTabIcon_ = nullptr;
    engine::Sprite* achievementsBadge_ = nullptr;
    engine::Label* achievementsBadgeLabel_ = nullptr;
    // The maker has no other games to advertise, so the cross-promotion button is never made.
    engine::Sprite* crossPromoButton_ = nullptr;
    int crossPromoAppIndex_ = 0;
    ZombieLabTab zombieLabTab_ = ZOMBIE_LAB_TAB_REGULAR;
    Purchasable* videoItem_ = nullptr;
    engine::Vec2 videoItemPoint_;
    // By page number; there is no page 5.
    std::array<TabMainMenu*, kPageCount + 1> pages_{};
    TabMainMenu* sharePage_ = nullptr;
    std::vector<Upgrade*> virusUpgrades_;
    std::vector<Upgrade*> headUpgrades_;
    std::vector<Upgrade*> goldUpgrades_;
};
