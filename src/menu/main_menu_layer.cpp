/*
 * Lays out the main menu window once, on first opening, then resets and refills it each time it is
 * shown. Taps arrive in `MenuCallback`, which turns a tab's tag into a page for `SelectTab`, opens
 * another menu or leaves the tag to the base layer. `OnShow` must build before it touches any
 * picture, while `OnHide`, `update` and the badge and counter updates may run earlier and return
 * when their pictures are missing. Video purchases and shares take two calls: the first stores the
 * item or page, and the later callback takes it out again and finishes the job.
 */
#include "menu/main_menu_layer.h"

#include <array>
#include <vector>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menu/tab_item.h"
#include "model/game_model.h"
#include "model/state/achievement_group.h"
#include "toolkit/my_menu_item.h"

namespace {

// Tabs lie under the frame, so the frame covers the edge where they meet; the gear sits between
// its button at 90 and the frame at 94. Titles, pages and badge squares share 95, and badge text
// needs 96 to stay readable on its square. The two lab label values order children inside the lab
// page and do not compete with the window's own.
constexpr int kZTabs = 90;
constexpr int kZTabIcons = 94;
constexpr int kZFrame = 94;
constexpr int kZTitle = 95;
constexpr int kZPages = 95;
constexpr int kZBadge = 95;
constexpr int kZBadgeLabel = 96;
constexpr int kZGear = 93;
constexpr int kZCrossPromotion = 0;
constexpr int kZLabLabel = 1;
constexpr int kZLabLabelText = 2;

// The lengths and offsets below are unscaled: the layout code multiplies them by `S()`. The badge
// scale, the gear's speed and the colours are used as they stand.
constexpr float kFrameDown = 30.0f;
constexpr float kTitleUp = 412.0f;
constexpr engine::Vec2 kSettingsFromCorner{140.0f, 130.0f};
constexpr float kGearUp = 5.0f;
constexpr float kDailyRewardsFromLeft = 130.0f;
constexpr float kDailyRewardsDown = 20.0f;
constexpr float kPagesLeft = 68.0f;
constexpr float kPagesBottom = 54.0f;
constexpr float kPagesNarrower = 136.0f;
constexpr float kPagesLower = 156.0f;
constexpr float kLabLabelsPitch = 320.0f;
constexpr float kLabLabelsBelowTop = 40.0f;
constexpr float kCounterRight = 540.0f;
constexpr float kCounterIconLeft = 76.0f;
constexpr float kCounterTextRight = 40.0f;
constexpr float kTopTabsLeft = 180.0f;
constexpr float kTopTabsDown = 8.0f;
constexpr float kTabIconUp = 8.0f;
constexpr engine::Vec2 kZomboxBadgeOffset{-80.0f, 100.0f};
constexpr float kSideTabsBelowTop = 196.0f;
constexpr float kSideTabIconIn = 8.0f;
constexpr engine::Vec2 kNewPageBadgeOffset{160.0f, -60.0f};
constexpr engine::Vec2 kAchievementsBadgeOffset{-140.0f, 90.0f};
constexpr float kBadgeScale = 0.7f;
constexpr float kGearDegreesPerSecond = 90.0f;
constexpr float kTutorialHandRight = 100.0f;
constexpr engine::Color3B kAnimalCardsColour{167, 248, 82};
constexpr engine::Color3B kEpicCoinsColour{212, 131, 206};

// The order is tied to the tags: entry `i` belongs to the tab tagged `MAIN_MENU_TAG_HOME + i`. The
// zombox picture has to stay last, because the zombox badge and plus sign are placed from
// `topTabs_.back()`.
constexpr std::array<const char*, 5> kTopTabIcons{"ui_tab_icon_home.png", "ui_tab_icon_virus.png",
                                                  "ui_tab_icon_head.png", "ui_tab_icon_gold.png",
                                                  "ui_tab_icon_zombox.png"};
constexpr std::array<const char*, 3> kSideTabIcons{"ui_tab_icon_lab.png", "ui_tab_icon_babes.png",
                                                   "ui_tab_icon_pets.png"};
constexpr std::array<const char*, 3> kLabLabels{"REGULAR", "ANIMAL", "EPIC"};
// Runs parallel to `kSideTabIcons`: entry `i` decides whether the "!" badge of side tab `i` shows,
// so both arrays must be reordered together.
constexpr std::array<MenuNewsEntry, 3> kSidePageNews{MENU_NEWS_ZOMBIE_LAB, MENU_NEWS_BABES, MENU_NEWS_PETS};

// The maker's other games, advertised by the cross-promotion button: their pictures and store ids. The maker
// has none, so the button is never made.
struct CrossPromotedApp {
    const char* picture;
    int storeIndex;
};
const std::vector<CrossPromotedApp>& CrossPromotedApps() {
    static const std::vector<CrossPromotedApp> apps;
    return apps;
}

constexpr double kVideoTicketRefillSeconds = 8.0 * 3600.0;

// One ticket of the zombox video is used; the refill starts when the tickets were full.
void UseVideoForZomboxTicket(GameModel& model, FarmScreen& farm) {
    Tickets& tickets = model.State().tickets;
    // The test has to come before the ticket is taken, or a full stock would never be seen and no
    // refill would start. From a full stock the timer is set to 8 * 3600 = 28800 seconds; using
    // another ticket while below the maximum leaves the running time alone.
    if (tickets.VideoForZomboxTickets >= kVideoForZomboxMaxTickets)
        tickets.VideoForZomboxAddTicketTimeLeft = kVideoTicketRefillSeconds;
    // The count stops at zero instead of going negative; the farm is told of the watched video
    // either way.
    if (tickets.VideoForZomboxTickets > 0) --tickets.VideoForZomboxTickets;
    farm.VideoAdWatchedNow("zombox");
}

void Pulse(engine::Node* node, float low, float high, float seconds) {
    // Without this, each call would add another endless pulse to the same node, and the scalings
    // would fight each other.
    node->StopAllActions();
    node->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(seconds, low), engine::ScaleTo(seconds, high))));
}

}  // namespace

// --- Building the window ------------------------------------------------------------------------------------

engine::Sprite* MainMenuLayer::AddSprite(const std::string& name, engine::Vec2 position, int z, int tag) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetPosition(position);
    // The layer takes over the sprite here, so later changes go through the returned pointer,
    // which the members keep without owning.
    return Add(std::move(sprite), z, tag);
}

engine::Label* MainMenuLayer::AddText(const std::string& text, engine::Vec2 position, float scale, int z) {
    auto label = engine::Label::CreateWithBMFont(text, "font.fnt");
    label->SetPosition(position);
    label->SetScale(scale);
    return Add(std::move(label), z);
}

MainMenuLayer* MainMenuLayer::InMenuScene() {
    // Gives null when there is no menu scene, or when the layer registered as the main menu is of
    // another class; callers must check.
    const MenuScene* scene = Manager().GetMenuScene();
    return scene ? dynamic_cast<MainMenuLayer*>(scene->GetMenuLayer(MENU_MAIN_MENU)) : nullptr;
}

bool MainMenuLayer::init() {
    if (!OverlayLayer::init()) return false;
    GetBackdrop()->SetVisible(false);
    return true;
}

// The window is built when it first opens: the layout follows the sizes of its pictures, and a game that never
// opens the menu asks for none of them.
void MainMenuLayer::Build() {
    // The frame doubles as the "already built" mark, so repeated openings keep the same nodes.
    if (windowSprite_) return;
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const float k = S();
    const float dx = Farm().GetContentDeltaX();
    const float dy = Farm().GetContentDeltaY();

    windowSprite_ =
        AddSprite("ui_main_window.png", {screen.width / 2.0f, screen.height / 2.0f - kFrameDown * k}, kZFrame);
    ui::HidesWhatLiesUnder(*windowSprite_);
    titleLabel_ = AddText("title", windowSprite_->GetPosition() + engine::Vec2{0.0f, kTitleUp * k}, 0.5f, kZTitle);
    settingsButton_ =
        AddSprite("btn_circle.png", {screen.width - (dx + kSettingsFromCorner.x * k), dy + kSettingsFromCorner.y * k},
                  kZTabs, MAIN_MENU_TAG_SETTINGS);
    settingsGear_ =
        AddSprite("icon_settings.png", settingsButton_->GetPosition() + engine::Vec2{0.0f, kGearUp * k}, kZGear);
    // The gear turns about its anchor, here a little above the middle of the picture, at 53% of
    // its height.
    settingsGear_->SetAnchorPoint({0.5f, 0.53f});
    dailyRewardsButton_ = AddSprite("ui_icon_dailyrewards.png",
                                    {dx + kDailyRewardsFromLeft * k, screen.height / 2.0f - kDailyRewardsDown * k},
                                    kZTabs, MAIN_MENU_TAG_DAILY_REWARDS);
    // The frame and title must exist by now: pages and tabs are measured from the frame, and the
    // counters from the title.
    BuildPages();
    BuildCounters();
    BuildTabs();
    // While the list is empty the button stays null, and both `OnShow` and `update` skip their
    // cross-promotion steps.
    if (!CrossPromotedApps().empty() && Manager().GetAndroidPlatform() == ANDROID_PLATFORM_GOOGLE_PLAY) {
        auto button = std::make_shared<engine::Sprite>();
        button->init();
        button->SetPosition(screen.width - (dx + 120.0f * k), screen.height - (dy + 120.0f * k));
        crossPromoButton_ = Add(std::move(button), kZCrossPromotion, MAIN_MENU_TAG_CROSS_PROMOTION);
    }
}

void MainMenuLayer::BuildPages() {
    const float k = S();
    const engine::Vec2 centre = windowSprite_->GetPosition();
    const float hw = GetSpriteHalfWidth(windowSprite_);
    const float hh = GetSpriteHalfHeight(windowSprite_);
    const engine::Size size = windowSprite_->GetContentSize();
    // The area in which rows are visible, inset from the frame. For a 1000 by 800 frame at scale 1
    // it starts 68 from the left and 54 from the bottom and measures 864 by 644, which leaves 68
    // on the right and 102 at the top.
    const engine::Rect clip{centre.x - hw + kPagesLeft * k, centre.y - hh + kPagesBottom * k,
                            size.width - kPagesNarrower * k, size.height - kPagesLower * k};
    for (MainMenuTab page : kPageOrder) {
        // `MenuFarm()` dereferences a pointer that starts null, so `HandMainMenu` must have been
        // called before the window first opens.
        auto tab = TabMainMenu::create(Model(), Farm(), MenuFarm(), page);
        tab->SetClipRect(clip);
        if (page == MAIN_MENU_TAB_ACHIEVEMENTS) tab->SetScrollDirection(Tab::kVertical);
        pages_[page] = Add(std::move(tab), kZPages);
    }
    // The lab's sub-page labels stand on the lab page itself, so they stay while its rows scroll.
    TabMainMenu* lab = pages_[MAIN_MENU_TAB_ZOMBIE_LAB];
    for (int i = 0; i < int(kLabLabels.size()); ++i) {
        auto label = engine::Sprite::Create("ui_lab_label_normal.png");
        // `i - 1` centres the three labels on the page: with the middle at 500 and scale 1 they
        // stand at 180, 500 and 820.
        label->SetPosition(clip.MidX() + kLabLabelsPitch * k * float(i - 1), clip.MaxY() - kLabLabelsBelowTop * k);
        // Read before the label is moved into the page, since the local pointer is empty
        // afterwards and the text needs the same spot.
        const engine::Vec2 at = label->GetPosition();
        lab->Add(std::move(label), kZLabLabel, TabMainMenu::kLabLabelTags[i]);
        auto text = engine::Label::CreateWithBMFont(kLabLabels[i], "font.fnt");
        text->SetPosition(at);
        text->SetScale(0.5f);
        text->SetAnchorPoint({0.5f, 0.45f});
        lab->Add(std::move(text), kZLabLabelText);
    }
}

void MainMenuLayer::BuildCounters() {
    const float k = S();
    // Both counters are built on this one spot, so showing them together would draw one over the
    // other. `ShowCounter` switches them separately, and both start hidden.
    const engine::Vec2 at = titleLabel_->GetPosition() + engine::Vec2{kCounterRight * k, 0.0f};
    auto counter = [&](const char* icon, float iconScale, engine::Color3B colour, engine::Sprite*& back,
                       engine::Sprite*& picture, engine::Label*& text) {
        back = AddSprite("label3.png", at, kZTitle);
        back->SetColor(engine::Color3B::Black());
        picture = AddSprite(icon, at - engine::Vec2{kCounterIconLeft * k, 0.0f}, kZBadgeLabel);
        picture->SetScale(iconScale);
        text = AddText("x0", picture->GetPosition() + engine::Vec2{kCounterTextRight * k, 0.0f}, 0.7f, kZBadgeLabel);
        // Anchored at its left edge, the number grows to the right as digits are added and does
        // not run into the icon.
        text->SetAnchorPoint({0.0f, 0.5f});
        text->SetColor(colour);
    };
    counter("animal_card.png", 0.6f, kAnimalCardsColour, animalCardsBack_, animalCardsIcon_, animalCardsLabel_);
    counter("icon_epic_coin.png", 0.8f, kEpicCoinsColour, epicCoinsBack_, epicCoinsIcon_, epicCoinsLabel_);
    ShowCounter(false, false);
}

void MainMenuLayer::BuildTabs() {
    const float k = S();
    const engine::Vec2 c = windowSprite_->GetPosition();
    const float hw = GetSpriteHalfWidth(windowSprite_);
    const float hh = GetSpriteHalfHeight(windowSprite_);
    auto badge = [&](engine::Vec2 at, const char* text, engine::Sprite*& square, engine::Label*& label) {
        square = AddSprite("hud_icon_square.png", at, kZBadge);
        square->SetScale(kBadgeScale);
        label = AddText(text, at, kBadgeScale, kZBadgeLabel);
    };
    for (int i = 0; i < int(topTabs_.size()); ++i) {
        const int tag = MAIN_MENU_TAG_HOME + i;
        // Created without a position, because the place depends on the picture's own width, known
        // only once it is loaded.
        engine::Sprite* tab = AddSprite("ui_tab_top_normal.png", {}, kZTabs, tag);
        tab->SetAnchorPoint({0.5f, 0.0f});
        const float tw = tab->GetContentSize().width;
        // Tabs are placed by their centres. The first four follow each other from the left edge,
        // while the zombox tab is measured from the right. With the frame from 100 to 1500, tabs
        // 200 wide and scale 1, the centres are 280, 480, 680, 880 and 1120.
        const float x = tag == MAIN_MENU_TAG_ZOMBOXES ? c.x + hw - (tw + kTopTabsLeft * k)
                                                      : c.x - hw + kTopTabsLeft * k + float(i) * tw;
        tab->SetPosition(x, c.y + hh - kTopTabsDown * k);
        topTabs_[i] = tab;
        topTabIcons_[i] =
            AddSprite(kTopTabIcons[i], tab->GetPosition() + engine::Vec2{0.0f, kTabIconUp * k}, kZTabIcons, tag);
        topTabIcons_[i]->SetAnchorPoint({0.5f, 0.0f});
    }
    const engine::Vec2 zomboxes = topTabs_.back()->GetPosition();
    zomboxAddIcon_ = AddSprite("hud_icon_add.png", zomboxes + kZomboxAddOffset * k, kZBadge);
    badge(zomboxes + kZomboxBadgeOffset * k, "0", zomboxBadge_, zomboxBadgeLabel_);

    // Declared outside the loop because the achievements tab needs the height too: two heights
    // below the first side tab puts it level with the third, on the opposite edge.
    float th = 0.0f;
    for (int i = 0; i < int(sideTabs_.size()); ++i) {
        const int tag = MAIN_MENU_TAG_ZOMBIE_LAB + i;
        engine::Sprite* tab = AddSprite("ui_tab_side_normal.png", {}, kZTabs, tag);
        tab->SetAnchorPoint({0.0f, 0.5f});
        th = tab->GetContentSize().height;
        tab->SetPosition(c.x + hw, c.y + hh - kSideTabsBelowTop * k - float(i) * th);
        sideTabs_[i] = tab;
        sideTabIcons_[i] =
            AddSprite(kSideTabIcons[i], tab->GetPosition() + engine::Vec2{kSideTabIconIn * k, 0.0f}, kZTabIcons, tag);
        sideTabIcons_[i]->SetAnchorPoint(tag == MAIN_MENU_TAG_PETS ? engine::Vec2{0.16f, 0.5f}
                                                                   : engine::Vec2{0.0f, 0.5f});
        badge(tab->GetPosition() + kNewPageBadgeOffset * k, "!", newPageBadges_[i], newPageBadgeLabels_[i]);
    }
    achievementsTab_ = AddSprite("ui_tab_side_normal.png", {c.x - hw, c.y + hh - kSideTabsBelowTop * k - 2.0f * th},
                                 kZTabs, MAIN_MENU_TAG_ACHIEVEMENTS);
    // The side picture is mirrored and anchored at its right edge, so it sticks out to the left of
    // the frame as the other side tabs do to the right.
    achievementsTab_->SetFlippedX(true);
    achievementsTab_->SetAnchorPoint({1.0f, 0.5f});
    achievementsTabIcon_ = AddSprite("ui_tab_icon_achievements.png",
                                     achievementsTab_->GetPosition() - engine::Vec2{kSideTabIconIn * k, 0.0f},
                                     kZTabIcons, MAIN_MENU_TAG_ACHIEVEMENTS);
    achievementsTabIcon_->SetAnchorPoint({1.0f, 0.5f});
    badge(achievementsTabIcon_->GetPosition() + kAchievementsBadgeOffset * k, "0", achievementsBadge_,
          achievementsBadgeLabel_);
}

// --- Opening and closing ------------------------------------------------------------------------------------

bool MainMenuLayer::IsTutorialFirstPurchase() const {
    return Model().State().tutorial.CurrentTutorialStep == TutorialStep::AutomateFirstPlot;
}

void MainMenuLayer::OnShow() {
    // Everything below uses the window's nodes without checking them, so this has to come first.
    Build();
    OverlayLayer::OnShow();
    settingsGear_->SetRotation(0.0f);
    const bool dailyRewards = Model().IsDailyRewardsAllowed() && Model().HasDailyRewards(true);
    dailyRewardsButton_->SetVisible(dailyRewards);
    dailyRewardsButton_->StopAllActions();
    if (dailyRewards) Pulse(dailyRewardsButton_, 0.9f, 1.0f, 0.5f);
    RefreshUpgradeLists();
    selectedTab_ = MAIN_MENU_TAB_KEEP;
    zombieLabTab_ = ZOMBIE_LAB_TAB_REGULAR;
    // Forgets a share or video purchase left from an earlier opening; a late callback for it then
    // finds null and does nothing here.
    sharePage_ = nullptr;
    videoItem_ = nullptr;
    // A purchase made while the window was closed (a time skip closes it) may have filled pages with rows that
    // are out of date by now: every opening starts from empty pages.
    for (MainMenuTab page : kPageOrder) {
        pages_[page]->RemoveAllItems();
        pages_[page]->ResetLayerNodePosition();
    }
    if (crossPromoButton_ && !CrossPromotedApps().empty()) {
        const auto& apps = CrossPromotedApps();
        // The remainder keeps the index inside the list, for example 7 % 3 = 1; the emptiness
        // check above also rules out a division by zero.
        const CrossPromotedApp& app = apps[static_cast<std::size_t>(engine::Random::Next()) % apps.size()];
        Manager().SpriteSetTexture(crossPromoButton_, app.picture);
        crossPromoAppIndex_ = app.storeIndex;
        crossPromoButton_->StopAllActions();
        crossPromoButton_->SetScale(0.0f);
        crossPromoButton_->SetRotation(0.0f);
        crossPromoButton_->Run(engine::EaseBackOut(engine::ScaleTo(0.4f, 0.8f)));
    }
    SelectTab(MAIN_MENU_TAB_HOME);
    UpdatePendingAchievementsReward();
    UpdatePendingUnclaimedZombieParts();
    for (int i = 0; i < int(kSidePageNews.size()); ++i) {
        const bool news = Model().State().session.MenuNews[kSidePageNews[i]];
        newPageBadges_[i]->SetVisible(news);
        newPageBadgeLabels_[i]->SetVisible(news);
        if (news) RunWarnNewAnimActions(newPageBadges_[i], newPageBadgeLabels_[i]);
    }
    if (IsTutorialFirstPurchase()) {
        TabMainMenu* home = pages_[MAIN_MENU_TAB_HOME];
        // The pages were emptied above, so there is a first row only if selecting the home page
        // has filled it. Without a row, or with its button disabled, no hand is shown and the
        // close button is left alone. That matters because during this step `MenuCallback` refuses
        // every tag but the close one.
        TabItem* first = home->GetItem(0);
        MyMenuItem* button = first ? first->GetMenuItem() : nullptr;
        if (button && button->IsEnabled()) {
            // The button's position is relative to its row, and the row's to the scrolling layer,
            // so the three are added up. With x values of 250, 0 and 40 at scale 1, the hand
            // points at 390.
            const engine::Vec2 layer = home->GetLayerNode()->GetPosition();
            const engine::Vec2 row = button->GetParent()->GetPosition();
            MenuFarm().ShowTutorialHand({button->GetPosition().x + row.x + layer.x + kTutorialHandRight * S(),
                                         button->GetPosition().y + row.y + layer.y},
                                        false);
            GetCloseSprite()->SetVisible(false);
        }
    }
    ScheduleUpdate();
}

void MainMenuLayer::OnHide() {
    OverlayLayer::OnHide();
    // Closing a window that was never built ends here, as there are no pages or pictures to clear.
    if (!windowSprite_) return;
    // `Build` does not make these pictures, so they are removed at each closing, while the frame,
    // tabs and pages stay for the next opening.
    RemoveAndForget(lockedIcon_);
    RemoveAndForget(lockedBand_);
    RemoveAndForget(lockedLabel_);
    RemoveAndForget(labPicture_);
    RemoveAndForget(babesLockedPicture_);
    RemoveAndForget(petsLockedPicture_);
    RemoveAndForget(zomboxesLockedPicture_);
    dailyRewardsButton_->StopAllActions();
    for (MainMenuTab page : kPageOrder) {
        pages_[page]->Hide();
        pages_[page]->RemoveAllItems();
    }
}

void MainMenuLayer::update(float dt) {
    OverlayLayer::update(dt);
    if (!settingsGear_) return;
    // Scaled by the frame time, so the speed does not depend on the frame rate: a full turn takes
    // four seconds.
    settingsGear_->SetRotation(settingsGear_->GetRotation() + kGearDegreesPerSecond * dt);
    // Waits until the pop-in from `OnShow` has ended, then starts the wobble once, as an endless
    // action keeps the count above zero. The turns of 10, -20 and 10 degrees cancel out, so the
    // button does not drift; one round lasts 1.4 seconds.
    if (crossPromoButton_ && crossPromoButton_->GetNumberOfRunningActions() == 0) {
        crossPromoButton_->Run(
            engine::RepeatForever(engine::Sequence(engine::RotateBy(0.1f, 10.0f), engine::RotateBy(0.2f, -20.0f),
                                                   engine::RotateBy(0.1f, 10.0f), engine::DelayTime(1.0f))));
    }
}

// --- Taps -------------------------------------------------------------------------------------------------

void MainMenuLayer::MenuCallback(engine::Node* sender) {
    // A sender of another kind gets no tag, so its number cannot be mistaken for a tab or button.
    // During the first purchase it is refused like the rest.
    const bool button = dynamic_cast<engine::Sprite*>(sender) || dynamic_cast<MyMenuItem*>(sender);
    const int tag = button ? sender->GetTag() : engine::kNoTag;
    if (IsTutorialFirstPurchase() && tag != MENU_ITEM_CLOSE) {
        PlaySound("disabled");
        return;
    }
    // Tabs are handled before the switch and return on their own; both paths still pass the tap on
    // to the base layer.
    if (const std::optional<MainMenuTab> page = PageOfTab(tag)) {
        SelectTab(*page);
        PlaySound("tap_tab");
        OverlayLayer::MenuCallback(sender);
        return;
    }
    // The window's other buttons.
    switch (tag) {
        case MAIN_MENU_TAG_SETTINGS:
            SelectTab(MAIN_MENU_TAB_SETTINGS);
            PlaySound("tap_hud");
            break;
        case MAIN_MENU_TAG_DAILY_REWARDS:
            Farm().ShowOverlayMenu(MENU_DAILY_REWARDS, MENU_MAIN_MENU, selectedTab_);
            PlaySound("tap_hud");
            break;
        case MAIN_MENU_TAG_RATE:
            Farm().ShowOverlayMenu(MENU_HAVING_FUN_QUESTION, -1, -1);
            break;
        case MAIN_MENU_TAG_CROSS_PROMOTION:
            Manager().OpenAppStore(crossPromoAppIndex_, true);
            PlaySound("tap_tab");
            break;
        default:
            break;
    }
    OverlayLayer::MenuCallback(sender);
}

// --- Badges and counters ------------------------------------------------------------------------------------

void MainMenuLayer::UpdatePendingAchievementsReward() {
    if (!achievementsBadge_) return;
    int count = 0;
    for (const AchievementGroup& group : Model().State().achievements) {
        for (int step = 0; step < kAchievementSteps; ++step) {
            if (group.IsStepCompleted(step) && !group.IsRewardCollected(step)) {
                ++count;
                // Counts groups, not steps: a group with two finished but uncollected steps adds
                // one to the badge.
                break;
            }
        }
    }
    achievementsBadge_->SetVisible(count >= 1);
    achievementsBadgeLabel_->SetVisible(count >= 1);
    if (count >= 1) achievementsBadgeLabel_->SetString(std::to_string(count));
}

void MainMenuLayer::UpdatePendingUnclaimedZombieParts() {
    if (!zomboxBadge_) return;
    const int count = Model().State().progress.UnclaimedZomboxCount;
    zomboxBadge_->SetVisible(count > 0);
    zomboxBadgeLabel_->SetVisible(count > 0);
    if (count > 0) zomboxBadgeLabel_->SetString(std::to_string(count));
}

void MainMenuLayer::RunWarnNewAnimActions(engine::Node* square, engine::Node* label) {
    // The arguments are swapped on purpose of effect: the badge first grows to 0.9, then returns
    // to 0.7, the scale it was built with. Square and label get equal timings so that they move as
    // one.
    Pulse(square, 0.9f, 0.7f, 0.3f);
    Pulse(label, 0.9f, 0.7f, 0.3f);
}

void MainMenuLayer::UpdateAnimalCards() {
    if (!animalCardsLabel_) return;
    animalCardsLabel_->SetString("x" + std::to_string(Model().State().wallet.AnimalCards));
}

void MainMenuLayer::UpdateEpicCoins() {
    if (!epicCoinsLabel_) return;
    epicCoinsLabel_->SetString("x" + std::to_string(Model().State().wallet.EpicCoins));
}

void MainMenuLayer::ShowCounter(bool animal, bool epic) {
    // The casts give the list a single element type, as sprites and labels have different pointer
    // types. There is no null check, so the counters must have been built.
    for (engine::Node* node :
         {static_cast<engine::Node*>(animalCardsBack_), static_cast<engine::Node*>(animalCardsIcon_),
          static_cast<engine::Node*>(animalCardsLabel_)})
        node->SetVisible(animal);
    for (engine::Node* node : {static_cast<engine::Node*>(epicCoinsBack_), static_cast<engine::Node*>(epicCoinsIcon_),
                               static_cast<engine::Node*>(epicCoinsLabel_)})
        node->SetVisible(epic);
}

TabMainMenu* MainMenuLayer::GetPage(MainMenuTab page) const {
    // Values outside the array give null, and so may a valid page before the window is built.
    return page >= 0 && page < int(pages_.size()) ? pages_[page] : nullptr;
}

TabMainMenu* MainMenuLayer::GetVisiblePage() const {
    for (MainMenuTab page : kPageOrder)
        if (pages_[page] && pages_[page]->IsVisible()) return pages_[page];
    return nullptr;
}

// --- The zombox video and the shares ------------------------------------------------------------------------

void MainMenuLayer::OnWatchAdForPurchasable(Purchasable* item, engine::Vec2 point) {
    // Stored before the video is asked for, since `HandleVideoAdDidHide` recognises a zombox video
    // by this item. The pointer is not owned and must stay valid until the video closes.
    videoItem_ = item;
    videoItemPoint_ = point;
    ShowVideoAd();
}

void MainMenuLayer::HandleVideoAdDidHide() {
    OverlayLayer::HandleVideoAdDidHide();
    if (!videoItem_) return;
    Purchasable* item = videoItem_;
    // Cleared before the purchase, so a second hide event cannot buy the item again.
    videoItem_ = nullptr;
    UseVideoForZomboxTicket(Model(), Farm());
    MenuFarm().BuyPurchasable(item, videoItemPoint_);
}

void MainMenuLayer::CaptureScreenAndShare(EBragKind kind, TabMainMenu* page) {
    bragKind_ = kind;
    // Nothing is captured here; the request is only noted, together with the page that will
    // receive the result.
    capturePending_ = true;
    sharePage_ = page;
}

void MainMenuLayer::OnSocialShareDone(EShareResult result) {
    if (!sharePage_) return;
    TabMainMenu* page = sharePage_;
    // Cleared before the page is told, so a new share started from its handler is not wiped out
    // afterwards.
    sharePage_ = nullptr;
    page->OnSocialShareDone(result);
}
