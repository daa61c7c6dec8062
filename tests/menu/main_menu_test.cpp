// The main menu window played through the game: what each page lists as the farm grows, the locked pages, the
// zombie lab, the babes' rank-up, the achievements, the settings and their switches, and the rows a page must
// not keep between openings.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/label.h"
#include "engine/sprite.h"
#include "mainscreen/farm_pools.h"
#include "menu/tab_item.h"
#include "menu/tab_item_achievement.h"
#include "menu/tab_item_babe.h"
#include "menu/tab_item_non_regular_zombie.h"
#include "menu/tab_item_settings.h"
#include "menu/tab_item_zombie.h"
#include "menu_fixture.h"
#include "model/catalogue/purchasable.h"
#include "toolkit/my_menu_item.h"

namespace {

// A missing row or label gives an empty string, so a failed expectation prints the two texts
// instead of the test crashing on a null pointer.
std::string Description(const TabItem* row) {
    return row && row->GetDescriptionLabel() ? row->GetDescriptionLabel()->GetString() : "";
}
// A row may have no button at all, as a pet of the top rank does; it then reads as empty text.
std::string ButtonText(const TabItem* row) {
    return row && row->GetMenuItem() ? row->GetMenuItem()->GetLabelText() : "";
}

// A node's box on the screen.
engine::Rect WorldBox(const engine::Node& node) {
    // Turns the node's own rectangle, from its corner to its content size, into screen
    // coordinates. Nodes with different parents can then be compared, or tapped, in one space.
    return node.NodeToWorldTransform().ApplyToRect({{0.0f, 0.0f}, node.GetContentSize()});
}
// How wide a stretch of a label's text is on the screen, in the label's font and scale.
float TextWidth(const engine::Label& label, const std::string& text) {
    // A label made just for measuring gives the width at scale 1. The screen scale comes from
    // passing a box of 1 by 1 through the label's transform: if it comes out 0.5 wide, a text of
    // 200 measures 100.
    return engine::Label::CreateWithBMFont(text, label.GetFontFile())->GetContentSize().width *
           label.NodeToWorldTransform().ApplyToRect({{0.0f, 0.0f}, {1.0f, 1.0f}}).size.width;
}

class MainMenu : public MenuGame {};

TEST_F(MainMenu, OpensOnTheBestUpgradesWithOneCardOfEachCurrency) {
    Launch(1);
    MainMenuLayer& menu = OpenMenu();
    EXPECT_EQ(menu.GetSelectedTab(), MAIN_MENU_TAB_HOME);
    EXPECT_EQ(menu.GetTitleLabel()->GetString(), "The best upgrades in one place");
    TabMainMenu& home = Page(MAIN_MENU_TAB_HOME);
    // Stops the test on a wrong count, because the loop below reads rows 0 to 2 without checking
    // them.
    ASSERT_EQ(home.GetItemCount(), 3);
    struct Card {
        const char* description;
        const char* price;
    };
    const Card cards[] = {{"Automate zombie #1 virus production", "500"},
                          {"All virus production X3", "10"},
                          {"Get 5 hours worth of viruses instantly!", "10"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Description(home.GetItem(i)), cards[i].description);
        EXPECT_EQ(ButtonText(home.GetItem(i)), cards[i].price);
    }
    // A new farm cannot pay the first two; gold is checked at the tap.
    EXPECT_FALSE(home.GetItem(0)->GetMenuItem()->IsEnabled());
    EXPECT_TRUE(home.GetItem(2)->GetMenuItem()->IsEnabled());
    // Three cards of 372, two gaps of 24 and a margin at both ends. The first card's centre lies
    // 220 from the edge and half a card is 186, so a margin is 34: 1116 + 48 + 68 = 1232.
    EXPECT_EQ(home.GetLayerSize(), 0.0f + 3 * 372 + 2 * 24 + 2 * (220 - 186));
}

// Each tab along the frame, and the gear, opens its own page; the tabs' tags are not numbered like the pages.
TEST_F(MainMenu, EachTabAndTheGearOpenTheirOwnPage) {
    // With nine plots none of these pages is locked, so a tap must show the page itself and not
    // the notice of a locked one.
    Launch(9);
    MainMenuLayer& menu = OpenMenu();
    struct Case {
        int tag;
        MainMenuTab page;
    };
    // Home stands last on purpose of the check: the window opens on it, so a tap on its tab proves
    // something just when another page is showing.
    const Case cases[] = {
        {MAIN_MENU_TAG_VIRUS_UPGRADES, MAIN_MENU_TAB_VIRUS_UPGRADES},
        {MAIN_MENU_TAG_HEAD_UPGRADES, MAIN_MENU_TAB_HEAD_UPGRADES},
        {MAIN_MENU_TAG_GOLD_UPGRADES, MAIN_MENU_TAB_GOLD_UPGRADES},
        {MAIN_MENU_TAG_ZOMBOXES, MAIN_MENU_TAB_ZOMBOXES},
        {MAIN_MENU_TAG_ZOMBIE_LAB, MAIN_MENU_TAB_ZOMBIE_LAB},
        {MAIN_MENU_TAG_BABES, MAIN_MENU_TAB_BABES},
        {MAIN_MENU_TAG_PETS, MAIN_MENU_TAB_PETS},
        {MAIN_MENU_TAG_ACHIEVEMENTS, MAIN_MENU_TAB_ACHIEVEMENTS},
        {MAIN_MENU_TAG_SETTINGS, MAIN_MENU_TAB_SETTINGS},
        {MAIN_MENU_TAG_HOME, MAIN_MENU_TAB_HOME},
    };
    for (const Case& c : cases) {
        const engine::Node* tab = menu.GetChildByTag(c.tag);
        ASSERT_NE(tab, nullptr) << c.tag;
        // The tab is tapped at the middle of its box on the screen, through the game's own touch
        // handling and not by calling SelectTab.
        const engine::Rect box = WorldBox(*tab);
        game_->Tap({box.MidX(), box.MidY()});
        EXPECT_EQ(menu.GetSelectedTab(), c.page) << c.tag;
        EXPECT_TRUE(Page(c.page).IsVisible()) << c.tag;
    }
}

TEST_F(MainMenu, TheVirusPageListsTenCardsOverFourThousandUnits) {
    Launch(9);
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_VIRUS_UPGRADES);
    TabMainMenu& page = Page(MAIN_MENU_TAB_VIRUS_UPGRADES);
    EXPECT_TRUE(page.IsVisible());
    EXPECT_FALSE(Page(MAIN_MENU_TAB_HOME).IsVisible());
    EXPECT_EQ(page.GetItemCount(), 10);
    // The same sum as on the home page, for ten cards: 10 * 372 + 9 * 24 + 2 * 34 = 3720 + 216 +
    // 68 = 4004.
    EXPECT_FLOAT_EQ(page.GetLayerSize(), 4004.0f);
    EXPECT_EQ(menu.GetTitleLabel()->GetString(), "Spend viruses to produce more viruses");
}

TEST_F(MainMenu, LockedPagesNameThePlotThatOpensThem) {
    // Three plots are one short of the first of these limits, so all four pages are still closed.
    Launch(3);
    MainMenuLayer& menu = OpenMenu();
    struct Case {
        MainMenuTab page;
        const char* text;
        bool lock;
    };
    const Case cases[] = {
        {MAIN_MENU_TAB_ZOMBIE_LAB, "Unlock the 4th plot to begin discovering new types of zombies!", true},
        {MAIN_MENU_TAB_ZOMBOXES, "Unlock the 4th plot to begin opening zomboxes for new zombie parts.", false},
        {MAIN_MENU_TAB_BABES, "Unlock the 5th plot to hire babes! Your zombies will love them!", false},
        {MAIN_MENU_TAB_PETS, "Unlock the 6th plot to start feeding zombies with pets!", false},
    };
    for (const Case& c : cases) {
        menu.SelectTab(c.page);
        ASSERT_NE(menu.GetLockedLabel(), nullptr);
        EXPECT_EQ(menu.GetLockedLabel()->GetString(), c.text);
        EXPECT_TRUE(menu.GetLockedBand()->IsVisible());
        // The icon may not exist until a page that shows it has been selected, so the pointer is
        // tested before its visibility.
        EXPECT_EQ(menu.GetLockedIcon() && menu.GetLockedIcon()->IsVisible(), c.lock) << c.text;
        EXPECT_FALSE(Page(c.page).IsVisible());
        // A locked page is not merely hidden: it holds no rows either.
        EXPECT_EQ(Page(c.page).GetItemCount(), 0);
    }
    // Back on an open page the notice is gone.
    menu.SelectTab(MAIN_MENU_TAB_ACHIEVEMENTS);
    EXPECT_FALSE(menu.GetLockedLabel()->IsVisible());
}

TEST_F(MainMenu, TheLabListsEveryZombieBySubPage) {
    Launch(4);
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_ZOMBIE_LAB);
    TabMainMenu& lab = Page(MAIN_MENU_TAB_ZOMBIE_LAB);
    ASSERT_EQ(lab.GetItemCount(), 45);
    auto* first = dynamic_cast<TabItemZombie*>(lab.GetItem(0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->GetNameLabel(), nullptr);  // the first zombie of each plot is owned from the start
    EXPECT_EQ(first->GetNameLabel()->GetString(), "Jayjay");
    EXPECT_FALSE(menu.GetAnimalCardsLabel()->IsVisible());

    struct Case {
        ZombieLabTab subPage;
        int rows;
        bool animalCounter, epicCounter;
    };
    for (const Case& c : {Case{ZOMBIE_LAB_TAB_ANIMAL, 9, true, false}, Case{ZOMBIE_LAB_TAB_EPIC, 5, false, true}}) {
        // The page is scrolled away by hand first; otherwise finding it at 0 would not show that
        // changing the sub-page resets the scroll.
        lab.GetLayerNode()->SetPositionX(-500.0f);
        menu.SelectZombieLabTab(c.subPage);
        ASSERT_EQ(lab.GetItemCount(), c.rows);
        EXPECT_EQ(lab.GetLayerNode()->GetPosition().x, 0.0f);
        for (int i = 0; i < c.rows; ++i) {
            auto* row = dynamic_cast<TabItemNonRegularZombie*>(lab.GetItem(i));
            ASSERT_NE(row, nullptr);
            // A card covers each piece that is still to be found, and a new farm has found none,
            // so all 25 are there.
            EXPECT_EQ(row->CountCards(), 25);
            // The button reads "-1 (card) for N (price)": the card stays in the gap between "-1" and "for", and
            // the price icon after the text.
            const engine::Label& label = *row->GetMenuItem()->GetLabel();
            // The label, the card and the price icon are measured on the screen, because their own
            // positions are relative to different nodes.
            const engine::Rect text = WorldBox(label);
            const engine::Rect card = WorldBox(*row->GetCardIcon());
            EXPECT_GE(card.MinX(), text.MinX() + TextWidth(label, "-1")) << "row " << i;
            // The text leaves eight spaces after "-1" for the card. Its left edge may not touch
            // the "-1", and its right edge may not go beyond the last of those spaces, where "for"
            // begins.
            EXPECT_LE(card.MaxX(), text.MinX() + TextWidth(label, "-1        ")) << "row " << i;
            EXPECT_GE(WorldBox(*row->GetMenuItemIcon()).MinX(), text.MaxX()) << "row " << i;
        }
        EXPECT_EQ(menu.GetAnimalCardsLabel()->IsVisible(), c.animalCounter);
        EXPECT_EQ(menu.GetEpicCoinsLabel()->IsVisible(), c.epicCounter);
    }
    // Asking again for the sub-page on show keeps its rows and scroll.
    TabItem* kept = lab.GetItem(0);
    // A scroll other than 0 is needed here: a needless refill would put it back to 0 and replace
    // the first row, and both are checked.
    lab.GetLayerNode()->SetPositionX(-300.0f);
    menu.SelectZombieLabTab(ZOMBIE_LAB_TAB_EPIC);
    EXPECT_EQ(lab.GetItem(0), kept);
    EXPECT_EQ(lab.GetLayerNode()->GetPosition().x, -300.0f);
}

TEST_F(MainMenu, AnEpicPieceCostsTenCoinsAndTheLastCompletesTheZombie) {
    Launch(4);
    // Exactly the price of one piece, so the wallet must end at 0.
    Main().State().wallet.EpicCoins = 10;
    // All but one piece of the first epic zombie are already uncovered.
    auto& pieces = Main().State().collection.EpicZombiePiecesUnlocked[0];
    // The pieces are set before the window opens, since the row lays out its cards from them when
    // it is built. With piece 7 alone missing, one card is left.
    pieces.fill(true);
    pieces[7] = false;
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_ZOMBIE_LAB);
    menu.SelectZombieLabTab(ZOMBIE_LAB_TAB_EPIC);
    auto* row = dynamic_cast<TabItemNonRegularZombie*>(Page(MAIN_MENU_TAB_ZOMBIE_LAB).GetItem(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->CountCards(), 1);
    EXPECT_EQ(ButtonText(row), "-1        for 10");
    const int score = Main().State().online.Score;
    // The first call changes the game: it takes the coins, uncovers piece 7 of zombie 0 and gives
    // the score. The second brings the row on show up to date, which can then name the completed
    // zombie.
    Main().UnlockNonRegularZombiePiece(2, 0, 7);
    row->UnlockPiece(7);
    EXPECT_EQ(Main().State().wallet.EpicCoins, 0);
    EXPECT_EQ(Main().State().online.Score, score + 15000);
    // A row without its name is one not yet completed, so the label appearing is itself part of
    // the result.
    ASSERT_NE(row->GetNameLabel(), nullptr);
    EXPECT_EQ(row->GetNameLabel()->GetString(), "Minotaur");
    EXPECT_FALSE(row->GetMenuItem()->IsVisible());
    // When "UNLOCKED!" has faded, the brag button comes.
    game_->Wait(6.0);
    ASSERT_NE(row->GetBragMenuItem(), nullptr);
    EXPECT_TRUE(row->GetBragMenuItem()->IsVisible());
    EXPECT_EQ(row->GetBragMenuItem()->GetLabelText(), "Brag & earn +3");
}

TEST_F(MainMenu, ARankedUpBabeLightsAStarAndOffersABragForSevenSeconds) {
    Launch(5);
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_BABES);
    TabMainMenu& babes = Page(MAIN_MENU_TAB_BABES);
    ASSERT_EQ(babes.GetItemCount(), 5);
    auto* jessica = dynamic_cast<TabItemBabe*>(babes.GetItem(0));
    ASSERT_NE(jessica, nullptr);
    EXPECT_EQ(jessica->GetBonusLabel()->GetString(), "x1");
    EXPECT_EQ(ButtonText(jessica), "10");
    // The purchase raises the rank and sets the next price, then tells the window.
    BabeItem& item = Main().State().catalogue.BabeItems[0];
    ++item.rank;
    item.SetupPriceForNextRank();
    // The window is given the catalogue's own item, so it can find the row that shows it. The row
    // pointer taken earlier stays in use below: this page has to keep its rows through a babe's
    // purchase.
    menu.OnBuyPurchasable(&item);
    EXPECT_EQ(jessica->GetStar(0)->GetColor(), (engine::Color3B{244, 255, 0}));
    EXPECT_EQ(jessica->GetBonusLabel()->GetString(), "x2");
    ASSERT_NE(jessica->GetRankUpLabel(), nullptr);
    EXPECT_EQ(jessica->GetRankUpLabel()->GetString(), "RANKED UP!");
    ASSERT_NE(jessica->GetBragMenuItem(), nullptr);
    EXPECT_EQ(jessica->GetBragMenuItem()->GetLabelText(), "Brag & earn +3");
    // The brag button takes the place of the buy button, so the two are not seen together.
    EXPECT_FALSE(jessica->GetMenuItem()->IsVisible());
    // Slightly more than the brag's seven seconds, after which the buy button returns with the
    // price of the next rank, 15 instead of 10.
    game_->Wait(7.2);
    EXPECT_FALSE(jessica->GetBragMenuItem()->IsVisible());
    EXPECT_TRUE(jessica->GetMenuItem()->IsVisible());
    EXPECT_EQ(ButtonText(jessica), "15");
}

TEST_F(MainMenu, TheAchievementsScrollThroughThirtyRowsAndACollectAdvancesOne) {
    Launch(3);
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_ACHIEVEMENTS);
    TabMainMenu& page = Page(MAIN_MENU_TAB_ACHIEVEMENTS);
    // The rows are read by fixed indices up to 29 below, so a shorter page must stop the test
    // here.
    ASSERT_EQ(page.GetItemCount(), 30);
    EXPECT_EQ(page.GetScrollDirection(), Tab::kVertical);
    EXPECT_EQ(Description(page.GetItem(29)), "Get 500K bonus viruses from tapping/swiping viruses from zombies.");
    EXPECT_EQ(Description(page.GetItem(13)), "Skip time for 7 days.");
    EXPECT_EQ(Description(page.GetItem(26)), "Finish the war season in the top 100 one times.");
    EXPECT_EQ(Description(page.GetItem(11)), "Infect 1.000.000 humans in total.");
    // Three plots reach the first step of the plots achievement.
    auto* plots = dynamic_cast<TabItemAchievement*>(page.GetItem(0));
    ASSERT_NE(plots, nullptr);
    // The progress is set behind the window's back, so the rows built earlier do not show it; the
    // page is emptied and filled again for that.
    Main().State().achievements[0].SetProgress(3);
    page.RemoveAllItems();
    menu.UpdateAchievementsTab(true);
    // The row fetched before went with RemoveAllItems, so its pointer must not be used again and
    // is replaced.
    plots = dynamic_cast<TabItemAchievement*>(page.GetItem(0));
    ASSERT_NE(plots->GetSpriteWithTag(), nullptr);
    EXPECT_EQ(plots->GetSpriteWithTag()->GetTag(), TabMainMenu::kCollectTag);
    EXPECT_EQ(plots->GetRewardLabel()->GetString(), "1");
    const int gold = Main().State().wallet.Gold;
    engine::Touch tap;
    // HandleTouch is given a point in the space of the rows, hence the sprite's position plus its
    // row's. Start and location are the same, which makes the touch a tap and not a swipe.
    tap.location = tap.start = plots->GetSpriteWithTag()->GetPosition() + plots->GetPosition();
    page.HandleTouch(tap);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 1);
    EXPECT_EQ(plots->GetCurrentStep(), 1);
    // Once collected, the sprite loses its collect tag. Three plots do not reach the next step of
    // six, so there is nothing more to collect.
    EXPECT_EQ(plots->GetSpriteWithTag()->GetTag(), engine::kNoTag);
    EXPECT_EQ(Description(plots), "Purchase first 6 zombie plots.");
}

TEST_F(MainMenu, TheMusicSwitchOfTheSettingsSurvivesARestart) {
    Launch(1);
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_SETTINGS);
    TabMainMenu& settings = Page(MAIN_MENU_TAB_SETTINGS);
    ASSERT_EQ(settings.GetItemCount(), 13);
    EXPECT_EQ(Description(settings.GetItem(1)), "GOOGLE PLAY");
    // Columns of two, the first entry on top.
    EXPECT_GT(settings.GetItem(0)->GetPosition().y, settings.GetItem(1)->GetPosition().y);
    EXPECT_EQ(settings.GetItem(0)->GetPosition().x, settings.GetItem(1)->GetPosition().x);
    TabItem* music = nullptr;
    // The music switch is found by its tag and not by its place, so adding or moving an entry does
    // not break the search.
    for (int i = 0; i < settings.GetItemCount(); ++i)
        if (settings.GetItem(i)->GetSpriteWithTag()->GetTag() == SETTINGS_MUSIC) music = settings.GetItem(i);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Description(music), "MUSIC ON");
    engine::Touch tap;
    tap.location = tap.start = music->GetPosition() + music->GetSpriteWithTag()->GetPosition();
    settings.HandleTouch(tap);
    EXPECT_EQ(Description(music), "MUSIC OFF");
    // The switch must be in the save before the second launch, which reads it back: the true
    // passed there keeps the saved game instead of starting a new farm.
    game_->Save();

    Launch(1, true);
    OpenMenu().SelectTab(MAIN_MENU_TAB_SETTINGS);
    // The page and rows of the first launch belonged to the game that is gone, so the page is
    // looked up again.
    TabMainMenu& again = Page(MAIN_MENU_TAB_SETTINGS);
    bool found = false;
    for (int i = 0; i < again.GetItemCount(); ++i) {
        if (again.GetItem(i)->GetSpriteWithTag()->GetTag() == SETTINGS_MUSIC) {
            EXPECT_EQ(Description(again.GetItem(i)), "MUSIC OFF");
            found = true;
        }
    }
    // Without this, a page that had lost its music entry would pass, as the loop would have
    // compared nothing.
    EXPECT_TRUE(found);
}

TEST_F(MainMenu, EveryOpeningStartsFromEmptyPages) {
    Launch(1);
    MainMenuLayer& menu = OpenMenu();
    // Shows that the first opening did fill the page, so that there are rows which could be left
    // behind.
    TabItem* before = Page(MAIN_MENU_TAB_HOME).GetItem(0);
    ASSERT_NE(before, nullptr);
    game_->Tap(Menu().GetCloseSprite()->GetPosition());
    game_->Wait(0.1);
    // A purchase while the window is closed rebuilds the home page with rows of that moment.
    Main().State().wallet.Viruses = engine::BigNumber(100000);
    menu.OnBuyPurchasable(Main().State().catalogue.PlotVirusUpgrades[0].data());
    OpenMenu();
    // Three and not six: rows made while the window was closed must be cleared before the page is
    // filled again.
    ASSERT_EQ(Page(MAIN_MENU_TAB_HOME).GetItemCount(), 3);
    EXPECT_TRUE(Page(MAIN_MENU_TAB_HOME).GetItem(0)->GetMenuItem()->IsEnabled());
}

TEST_F(MainMenu, AShareResultAfterItsRowIsGoneIsIgnored) {
    Launch(6);
    // Rank 0 is a pet just bought. The test sets the result of the purchase itself and then
    // reports it to the window.
    Main().State().catalogue.PetItems[0].rank = 0;
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_PETS);
    TabMainMenu& pets = Page(MAIN_MENU_TAB_PETS);
    ASSERT_EQ(pets.GetItemCount(), 6);
    menu.OnBuyPurchasable(&Main().State().catalogue.PetItems[0]);
    // Fetched after the purchase, because that fills the pets page with new rows.
    TabItem* chicken = pets.GetItem(0);
    ASSERT_NE(chicken->GetBragMenuItem(), nullptr);
    EXPECT_EQ(chicken->GetBragMenuItem()->GetLabelText(), "Brag +3");
    // Starts a share for the row that brags; its result arrives later through the window, by which
    // time the row may no longer exist.
    menu.CaptureScreenAndShare(BRAG_NEW_PET, &pets);
    const int gold = Main().State().wallet.Gold;
    pets.RemoveAllItems();
    // Emptying the page also forgets the row waiting for the share. Even a successful result then
    // finds nobody to pay, and the gold stays as it was.
    EXPECT_EQ(pets.GetShareItem(), nullptr);
    menu.OnSocialShareDone(SHARE_DONE);
    EXPECT_EQ(Main().State().wallet.Gold, gold);
}

TEST_F(MainMenu, ABragsGoldFliesOnTheWindowAndOutlivesItsRow) {
    Launch(6);
    Main().State().catalogue.PetItems[0].rank = 0;
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_PETS);
    TabMainMenu& pets = Page(MAIN_MENU_TAB_PETS);
    menu.OnBuyPurchasable(&Main().State().catalogue.PetItems[0]);
    TabItem* chicken = pets.GetItem(0);
    const int gold = Main().State().wallet.Gold;
    // The result goes straight to the row here, as the share itself is not what is being checked.
    chicken->OnSocialShareDone(SHARE_DONE);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 3);
    // A reference to the live list, so the size read after the wait is the current one. The size
    // is asserted first, as front() of an empty list is undefined.
    const auto& pickUps = Main().GetPools().itemCollects.Active();
    ASSERT_EQ(pickUps.size(), 1u);
    // This is why the pick-up survives: it hangs on the window and not on the row, which is
    // removed next.
    EXPECT_EQ(pickUps.front()->GetParent(), &menu);
    // A purchase refills the page while the "+3" still rises.
    pets.RemoveAllItems();
    game_->Wait(0.5);
    ASSERT_EQ(pickUps.size(), 1u);
    EXPECT_EQ(pickUps.front()->GetLabel()->GetString(), "+3");
}

TEST_F(MainMenu, ABoughtPetsBragIconSitsOnItsButtonClearOfTheDescription) {
    Launch(6);
    Main().State().catalogue.PetItems[0].rank = 0;
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_PETS);
    menu.OnBuyPurchasable(&Main().State().catalogue.PetItems[0]);
    TabItem* chicken = Page(MAIN_MENU_TAB_PETS).GetItem(0);
    ASSERT_NE(chicken->GetBragIcon(), nullptr);
    // Gives the brag button and its icon time to settle before their places are measured.
    game_->Wait(0.6);
    // The owned pet's four lines of description stay readable above the small brag button.
    const engine::Rect icon = WorldBox(*chicken->GetBragIcon());
    EXPECT_FALSE(icon.Intersects(WorldBox(*chicken->GetDescriptionLabel())));
    const engine::Rect card = WorldBox(*chicken->GetHolder());
    // For an upright box it is enough that two opposite corners lie inside the card; the other two
    // then do as well.
    EXPECT_TRUE(card.Contains(icon.origin) && card.Contains({icon.MaxX(), icon.MaxY()}));
    EXPECT_TRUE(icon.Intersects(WorldBox(*chicken->GetBragMenuItem())));
}

TEST_F(MainMenu, OnlyTheRowsNearTheWindowAreDrawn) {
    Launch(4);
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_ZOMBIE_LAB);
    TabMainMenu& lab = Page(MAIN_MENU_TAB_ZOMBIE_LAB);
    ASSERT_EQ(lab.GetItemCount(), 45);
    game_->Wait(0.1);
    // Collects the indices of the visible rows in order, so front() and back() are the ends of the
    // stretch being drawn. It is called again after scrolling.
    const auto shown = [&lab] {
        std::vector<int> rows;
        for (int i = 0; i < lab.GetItemCount(); ++i)
            if (lab.GetItem(i)->IsVisible()) rows.push_back(i);
        return rows;
    };
    std::vector<int> rows = shown();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 0);
    EXPECT_LT(rows.back(), 6);
    // At the far end the first rows give way to the last.
    lab.GetLayerNode()->SetPositionX(-(lab.GetLayerSize() - lab.GetClipRectangle().size.width));
    game_->Wait(0.1);
    rows = shown();
    ASSERT_FALSE(rows.empty());
    // The mirror of the first check: at the start the rows drawn are among 0 to 5, at the end
    // among 39 to 44.
    EXPECT_GT(rows.front(), 38);
    EXPECT_EQ(rows.back(), 44);
}

TEST_F(MainMenu, APetAtTheTopRankHasNoButtonAndAllStarsLit) {
    Launch(6);
    // The rank and then its price are set before the window opens, because whether the row gets a
    // button is decided when it is built.
    Main().State().catalogue.PetItems[2].rank = PetItem::kTopRank;
    Main().State().catalogue.PetItems[2].SetupPriceForNextRank();
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_PETS);
    TabItem* pig = Page(MAIN_MENU_TAB_PETS).GetItem(2);
    ASSERT_NE(pig, nullptr);
    EXPECT_EQ(pig->GetMenuItem(), nullptr);
    // Its celebration, timeout and share all pass over the missing button. A purchase fills the page anew: the
    // celebrated row is the one the page shows now.
    menu.OnBuyPurchasable(&Main().State().catalogue.PetItems[2]);
    pig = Page(MAIN_MENU_TAB_PETS).GetItem(2);
    ASSERT_NE(pig, nullptr);
    // Longer than the seven seconds of a brag, so its timeout has run too, with no buy button to
    // bring back.
    game_->Wait(7.5);
    // A cancelled share is the other path that would restore the button, and it must not create
    // one either.
    pig->OnSocialShareDone(SHARE_CANCELLED);
    EXPECT_EQ(pig->GetMenuItem(), nullptr);
}

TEST_F(MainMenu, AVideoZomboxStaysOffWhileNoZombieCanGain) {
    Launch(4);
    for (int& rank : Main().State().collection.ZombieRank) rank = kTopZombieRank;
    // Tickets are at hand, so a lack of them cannot be the reason for the disabled button.
    Main().State().tickets.VideoForZomboxTickets = 3;
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_ZOMBOXES);
    TabMainMenu& page = Page(MAIN_MENU_TAB_ZOMBOXES);
    TabItem* video = nullptr;
    for (int i = 0; i < page.GetItemCount(); ++i) {
        // Not all the page's items need be upgrades; for the others the cast gives null and the
        // kind is not read.
        if (auto* upgrade = dynamic_cast<Upgrade*>(page.GetItem(i)->GetPurchasable());
            upgrade && upgrade->kind == UpgradeType::ZomboxForVideo)
            video = page.GetItem(i);
    }
    ASSERT_NE(video, nullptr);
    // The button's state is refreshed while the game runs, so some frames have to pass before it
    // is read.
    game_->Wait(0.2);
    EXPECT_FALSE(video->GetMenuItem()->IsEnabled());
    EXPECT_EQ(ButtonText(video), "Watch ad");
}

}  // namespace

namespace {

class ZombieCollectionLab : public MenuGame {};

TEST_F(ZombieCollectionLab, PartsUnlockAZombieThenFillItsNextStarAndRankItUp) {
    Launch(4);
    constexpr int kZombie = 20;
    MainLayer& main = Main();
    ASSERT_FALSE(main.IsZombieUnlocked(kZombie));
    // Parts are numbered 0 to 3. With two of the four the zombie stays locked, and the row shows a
    // silhouette and no name.
    main.AcquireZombiePart(kZombie, 0);
    main.AcquireZombiePart(kZombie, 2);
    main.AcquireZombiePart(kZombie, 9);  // no such part
    MainMenuLayer& menu = OpenMenu();
    menu.SelectTab(MAIN_MENU_TAB_ZOMBIE_LAB);
    auto* row = dynamic_cast<TabItemZombie*>(Page(MAIN_MENU_TAB_ZOMBIE_LAB).GetItem(kZombie));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->GetSilhouette(), nullptr);
    EXPECT_EQ(row->GetNameLabel(), nullptr);

    // These two complete the set. Unlocking then uses the parts up, which the cleared head shows,
    // and leaves the zombie at rank 0, the lowest one it can have when owned.
    main.AcquireZombiePart(kZombie, 1);
    main.AcquireZombiePart(kZombie, 3);
    const int score = main.State().online.Score;
    main.UnlockZombie(kZombie);
    EXPECT_EQ(main.Model().GetZombieRank(kZombie), 0);
    EXPECT_FALSE(main.State().collection.ZombiePartHead[kZombie]);
    EXPECT_EQ(main.State().online.Score, score + 500);

    // Parts gathered after the unlocking count towards the next star: three of the four light
    // three parts of it.
    for (int part : {0, 1, 2}) main.AcquireZombiePart(kZombie, part);
    menu.UpdateZombieLabTab(true);
    // The forced update builds the rows anew, so the earlier pointer is replaced before anything
    // is read from it.
    row = dynamic_cast<TabItemZombie*>(Page(MAIN_MENU_TAB_ZOMBIE_LAB).GetItem(kZombie));
    EXPECT_EQ(row->GetPartStarCount(), 3);
    ASSERT_NE(row->GetNameLabel(), nullptr);
    EXPECT_EQ(row->GetNameLabel()->GetString(), "Scherriff");

    // The fourth part makes the star complete, and the rank-up that follows moves the achievement
    // on by one.
    main.AcquireZombiePart(kZombie, 3);
    main.RankUpZombie(kZombie);
    EXPECT_EQ(main.Model().GetZombieRank(kZombie), 1);
    EXPECT_EQ(main.State().achievements[ACHIEVEMENT_RANK_UP_ZOMBIES].GetProgressCounter(), 1u);
}

}  // namespace

namespace {

class FirstPurchaseTutorial : public MenuGame {};

TEST_F(FirstPurchaseTutorial, OnlyTheFirstVirusCardCanBeTouched) {
    Launch(1);
    // The step and the wallet are set before the window opens, since it decides then whether to
    // hide its close button and hold the page still.
    Main().State().tutorial.CurrentTutorialStep = TutorialStep::AutomateFirstPlot;
    Main().State().wallet.Viruses = engine::BigNumber(100000);
    MainMenuLayer& menu = OpenMenu();
    EXPECT_FALSE(menu.GetCloseSprite()->IsVisible());
    TabMainMenu& home = Page(MAIN_MENU_TAB_HOME);
    EXPECT_FALSE(home.AllowSwipeTouch());
    ASSERT_TRUE(home.GetItem(0)->GetMenuItem()->IsEnabled());
    // Drops the sounds of opening the window, so that the refusal's sound is the one found below.
    game_->TakeStats();
    // A tab only says no.
    auto tab = engine::Sprite::Create("empty_texture.png");
    // The callback recognises a tab by its tag, so a bare sprite carrying that tag is enough to
    // stand for one.
    tab->SetTag(MAIN_MENU_TAG_ACHIEVEMENTS);
    menu.MenuCallback(tab.get());
    EXPECT_EQ(menu.GetSelectedTab(), MAIN_MENU_TAB_HOME);
    const auto sounds = game_->TakeStats().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "disabled.wav"), sounds.end());
}

}  // namespace

namespace {

class FirstPurchaseHand : public MenuGame {};

TEST_F(FirstPurchaseHand, TheHandPointsOverTheWindowAndGoesBackToTheFarmWithIt) {
    Launch(1, false, desktop::Store::Google, 7);
    Main().State().wallet.Viruses = engine::BigNumber(100000);
    // The window is opened by a tap on the farm's button and not through OpenMenu, so that the
    // hand follows the same path as in play.
    game_->Tap(Main().HUD().HUDMenuButton->GetPosition());
    ASSERT_EQ(game_->Overlay(), kMainMenu);
    ASSERT_NE(Main().GetTutorialHand(), nullptr);
    // The hand becomes a child of the window while it is open; left on the farm it would be drawn
    // beneath it.
    EXPECT_EQ(Main().GetTutorialHand()->GetParent(), &Menu());
    EXPECT_TRUE(Main().GetTutorialHand()->IsVisible());

    MyMenuItem* buy = Page(MAIN_MENU_TAB_HOME).GetItem(0)->GetMenuItem();
    game_->Tap(buy->GetParent()->ConvertToWorldSpace(buy->GetPosition()));
    EXPECT_TRUE(Main().Model().IsPurchasedAutomateProductionUpgrade(0));
    // The close button is hidden during this step and must come back with the purchase, or there
    // would be no way out of the window.
    EXPECT_TRUE(Menu().GetCloseSprite()->IsVisible());
    game_->Wait(0.5);
    game_->Tap(Menu().GetCloseSprite()->GetPosition());
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    ASSERT_NE(Main().GetTutorialHand(), nullptr);
    // Closing has to give the hand back to the farm, where the next step, serving popcorn, needs
    // it.
    EXPECT_EQ(Main().GetTutorialHand()->GetParent(), &Main());
    EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::ServePopcorn);
}

TEST_F(FirstPurchaseHand, EveryTitleStaysOnItsRibbon) {
    Launch(9);
    MainMenuLayer& menu = OpenMenu();
    for (MainMenuTab page : MainMenuLayer::kPageOrder) {
        menu.SelectTab(page);
        const engine::Label* title = menu.GetTitleLabel();
        // The content size does not include the label's scale, so the drawn width is the product
        // of both. At the largest scale allowed, 0.5, a title up to 1480 wide fits the 740; a
        // longer one has to shrink further.
        EXPECT_LE(title->GetContentSize().width * title->GetScale(), 740.0f) << title->GetString();
        EXPECT_LE(title->GetScale(), 0.5f);
    }
}

}  // namespace
