// Zomboxes played through the game: the opening's show and what it pays, a claim cut short, the dropped zombox
// and the chance badge, the fourth plot's announcement with its free zombox, and the costly head upgrade that
// asks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu_item_tags.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/claim_zombie_part_layer.h"
#include "dialogs/feature_unlocked_layer.h"
#include "dialogs/zombie_heads_layer.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "farm/zombox.h"
#include "mainscreen/farm_pools.h"
#include "menu/tab_item.h"
#include "menu_fixture.h"
#include "model/catalogue/purchasable.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

// The same number ends the key "ZombieRank20" that is read back from the save below.
constexpr int kLockedZombie20 = 20;
// The four parts of a set, numbered from 0 without gaps, so a loop over 0 to 3 visits them all.
constexpr int kHead = 0, kBody = 1, kArm1 = 2, kArm2 = 3;

class Zomboxes : public MenuGame {
protected:
    // The helpers look the scene up on each call, so they follow a relaunch but need a launched
    // game.
    static MenuScene& Scene() { return *GameApp::sharedGameManager()->GetMenuScene(); }
    template <typename T>
    static T& Dialog(int id) {
        // `T` has to be the real type of the layer with this id, as the cast's result is used
        // unchecked.
        return *dynamic_cast<T*>(Scene().GetMenuLayer(id));
    }
    static ClaimZombiePartLayer& Claim() { return Dialog<ClaimZombiePartLayer>(MENU_CLAIM_ZOMBIE_PART); }
    // Adds the parts directly, without an opening or its show.
    static void GiveParts(int zombie, std::initializer_list<int> parts) {
        for (int part : parts) Main().AcquireZombiePart(zombie, part);
    }
    // The centre of a node on screen.
    static engine::Vec2 OnScreen(const engine::Node* node) {
        // A node's position is given in its parent's space, so the parent does the converting and
        // the node must have one.
        return node->GetParent()->ConvertToWorldSpace(node->GetPosition());
    }
    // Searches the direct children only, and gives null when none has the tag or the one found is
    // no MyMenuItem.
    static MyMenuItem* Button(engine::Node* menu, int tag) {
        for (const auto& child : menu->GetChildren())
            if (child->GetTag() == tag) return dynamic_cast<MyMenuItem*>(child.get());
        return nullptr;
    }
};

TEST_F(Zomboxes, TheOpeningRevealsItsPartAfterAboutFiveSecondsAndOnlyThenOffersTheClose) {
    Launch(4);
    // Three of the four parts are held, so the one in the zombox completes the set.
    GiveParts(kLockedZombie20, {kHead, kBody, kArm1});
    Main().OpenZombox(kLockedZombie20, kArm2);
    EXPECT_EQ(game_->Overlay(), MENU_CLAIM_ZOMBIE_PART);
    game_->Wait(4.0);
    // The comparison relies on the states being numbered in the order of the show, with kDone
    // after those seen here.
    EXPECT_LT(Claim().GetState(), ClaimZombiePartLayer::kDone);
    EXPECT_FALSE(Claim().GetCloseSprite()->IsVisible());
    // The unlock is held back too: at four seconds the part has not been paid out yet.
    EXPECT_FALSE(Main().IsZombieUnlocked(kLockedZombie20));
    EXPECT_GT(Claim().GetConfettiCount(), 0);

    game_->Wait(2.0);
    EXPECT_EQ(Claim().GetState(), ClaimZombiePartLayer::kDone);
    EXPECT_TRUE(Claim().GetCloseSprite()->IsVisible());
    EXPECT_EQ(Claim().GetMessageLabel()->GetString(), "New zombie unlocked!");
    ASSERT_TRUE(Claim().GetBragButton()->IsVisible());
    EXPECT_EQ(Claim().GetBragButton()->GetLabelText(), "Brag & earn +3");
    // Rank 0 is the first unlocked rank, below it stands kLockedZombie. Completing the set also
    // uses up its parts, the head among them.
    EXPECT_EQ(Main().Model().GetZombieRank(kLockedZombie20), 0);
    EXPECT_FALSE(Main().HasZombiePart(kLockedZombie20, kHead));

    // Closing leaves nothing of the show behind and goes back to the zombox page.
    game_->Tap(Claim().GetCloseSprite()->GetPosition());
    game_->Wait(0.1);
    EXPECT_EQ(Claim().GetConfettiCount(), 0);
    EXPECT_EQ(Claim().GetSparkleCount(), 0);
    EXPECT_EQ(game_->Overlay(), kMainMenu);
    EXPECT_EQ(Menu().GetSelectedTab(), MAIN_MENU_TAB_ZOMBOXES);
}

TEST_F(Zomboxes, EachPartTellsWhatItDid) {
    struct Case {
        const char* what;
        int zombie;
        int rank;  // before the claim
        std::initializer_list<int> held;
        int part;
        const char* message;
        int gold;  // gained
        int rankAfter;
        int partsAfter;
    };
    // In the last row parts 0, 1 and 3 are held and 2 is opened: the set is full, rank 4 becomes 5
    // and no part is left. A duplicate leaves the parts alone and pays 1 gold instead.
    const Case cases[] = {
        {"duplicate", kLockedZombie20, kLockedZombie, {kHead}, kHead, "Duplicate part.", 1, kLockedZombie, 1},
        {"first part of a locked zombie",
         kLockedZombie20,
         kLockedZombie,
         {},
         kBody,
         "New zombie part!",
         0,
         kLockedZombie,
         1},
        {"third part towards a star", 0, 2, {kHead, kBody}, kArm1, "Only one more!", 0, 2, 3},
        {"fourth part at rank 4", 0, 4, {kHead, kBody, kArm2}, kArm1, "Zombie ranked up!", 0, 5, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty data directory, so neither parts nor gold carry over from
        // the one before.
        Launch(4);
        Main().State().collection.ZombieRank[c.zombie] = c.rank;
        GiveParts(c.zombie, c.held);
        // Read after the setup and just before the opening, so the difference is what the claim
        // alone pays.
        const int gold = Main().State().wallet.Gold;
        Main().OpenZombox(c.zombie, c.part);
        // Past the five seconds or so that the show takes; message and payment are settled by
        // then.
        game_->Wait(6.0);
        EXPECT_EQ(Claim().GetMessageLabel()->GetString(), c.message) << c.what;
        EXPECT_EQ(Main().State().wallet.Gold, gold + c.gold) << c.what;
        EXPECT_EQ(Main().Model().GetZombieRank(c.zombie), c.rankAfter) << c.what;
        int parts = 0;
        // Each part held adds one, as true counts as 1.
        for (int part = 0; part < 4; ++part) parts += Main().HasZombiePart(c.zombie, part);
        EXPECT_EQ(parts, c.partsAfter) << c.what;
    }
}

TEST_F(Zomboxes, AClaimCutShortIsPaidOnceBeforeTheSave) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing and Scene() is
        // static.
        void (*interrupt)(harness::Harness&);
    };
    const Case cases[] = {
        {"hidden", [](harness::Harness&) { Scene().HideOverlayMenu(false); }},
        {"background", [](harness::Harness& game) { game.Away(60.0); }},
        {"saved", [](harness::Harness& game) { game.Save(); }},
    };
    for (const Case& c : cases) {
        Launch(4);
        GiveParts(kLockedZombie20, {kHead, kBody, kArm1});
        Main().OpenZombox(kLockedZombie20, kArm2);
        // One second in, the show is far from its reveal, so a rank found now was paid by the
        // interruption.
        game_->Wait(1.0);
        c.interrupt(*game_);
        EXPECT_EQ(Main().Model().GetZombieRank(kLockedZombie20), 0) << c.what;
        // Read back from the save as well: a payment made only after the state was written would
        // be missing there.
        game_->Save();
        EXPECT_EQ(game_->Get("ZombieRank20"), "0") << c.what;
        // The rest of the show, if it goes on, pays nothing more.
        const int score = Main().State().online.Score;
        // Longer than what remains of the show, so a second payment at its regular end would
        // appear in the score.
        game_->Wait(6.0);
        EXPECT_EQ(Main().State().online.Score, score) << c.what;
        EXPECT_EQ(Main().Model().GetZombieRank(kLockedZombie20), 0) << c.what;
    }
}

TEST_F(Zomboxes, OpeningAnUnclaimedZomboxUsesItUp) {
    Launch(4);
    // The type of the first argument matters: a number says how many zomboxes to add, while a
    // bool, used further down, says whether to add one quietly.
    Main().AcquireZombox(1, "");
    EXPECT_TRUE(Main().State().session.MenuNews[MENU_NEWS_ZOMBOX]);
    Main().ClaimZombiePart(false);
    // The last unclaimed zombox takes the news mark on the menu with it.
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 0);
    EXPECT_FALSE(Main().State().session.MenuNews[MENU_NEWS_ZOMBOX]);
    EXPECT_EQ(game_->Overlay(), MENU_CLAIM_ZOMBIE_PART);
    // The unique zombox is bought as it opens and spends none.
    Scene().HideOverlayMenu(false);
    // Two are in store, so the unique opening would show at once if it took one of them: the count
    // stays 2.
    Main().AcquireZombox(2, "");
    Main().ClaimZombiePart(true);
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 2);
}

// An exchange gives one zombox, takes no viruses, and makes the next exchange a thousand times dearer.
TEST_F(Zomboxes, AnExchangeGivesAZomboxAndRaisesTheNextPrice) {
    Launch(4);
    Main().State().wallet.Viruses = engine::BigNumber(7);
    // Has to be read before the exchange, which raises the price.
    const engine::BigNumber first = Main().Model().GetExchangeVirusForZomboxPrice();
    Main().ExchangeVirusForZombox();
    // Two separate counters: the zomboxes waiting to be opened, and the exchanges made so far.
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 1);
    EXPECT_EQ(Main().State().progress.ExchangeVirusForZomboxCount, 1);
    EXPECT_EQ(Main().State().wallet.Viruses, engine::BigNumber(7));
    EXPECT_EQ(Main().Model().GetExchangeVirusForZomboxPrice(), first * engine::BigNumber(1000));
}

TEST_F(Zomboxes, AWonZomboxDropsFliesToTheCornerAndIsKeptForTheNext) {
    Launch(4);
    const int score = Main().State().online.Score;
    Main().AcquireZombox(false, "popcorn");
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 1);
    // Winning a zombox is worth 5 points.
    EXPECT_EQ(Main().State().online.Score, score + 5);
    auto& pool = Main().GetPools().zomboxes;
    ASSERT_EQ(pool.ActiveCount(), 1u);
    // Kept to recognise the object later; it goes back to the pool's free list rather than being
    // destroyed, so the pointer stays good.
    Zombox* dropped = pool.Active().front().get();
    game_->Wait(2.6);
    EXPECT_EQ(dropped->GetState(), Zombox::kFlying);
    // The result is dropped on purpose: it clears out the earlier sounds, so those read next
    // belong to the arrival at the corner.
    game_->TakeStats();
    game_->Wait(0.6);
    // At the corner: the sound and the "+1" pick-up, then it shrinks away.
    const std::vector<std::string> sounds = game_->TakeStats().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "zombox_acquire.wav"), sounds.end());
    EXPECT_EQ(Main().GetPools().itemCollects.ActiveCount(), 1u);
    // About 4.2 s after the drop it has shrunk away; the pool has it back and its box is gone.
    game_->Wait(1.0);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(dropped->GetBox(), nullptr);

    // A quiet zombox counts and shows nothing; the next dropped one reuses the first and rebuilds it.
    Main().AcquireZombox(true, "cat");
    EXPECT_EQ(pool.ActiveCount(), 0u);
    Main().AcquireZombox(false, "corn");
    ASSERT_EQ(pool.ActiveCount(), 1u);
    EXPECT_EQ(pool.Active().front().get(), dropped);
    EXPECT_NE(dropped->GetBox(), nullptr);
    // Dropped, quiet, dropped: each of the three counts one, whether it was shown or not.
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 3);
}

TEST_F(Zomboxes, TheChanceBadgeReadsItsTextAndNeverEnds) {
    Launch(4);
    auto badge = Zombox::create();
    // The farm is handed over before Setup, here and for the dropped one below.
    badge->HandFarm(Main());
    badge->Setup(Zombox::kChanceBadge, 30);
    EXPECT_EQ(badge->GetChanceLabel()->GetString(), "30% chance");
    // Setup may be called again on the same badge and replaces the text. A number is written out
    // as a percentage, a string is taken as it stands, with its scale.
    badge->Setup(Zombox::kChanceBadge, "x2", 0.4f);
    EXPECT_EQ(badge->GetChanceLabel()->GetString(), "x2");
    EXPECT_FLOAT_EQ(badge->GetChanceLabel()->GetScale(), 0.4f);
    // Ten seconds of frames; Tick returning false would mean the badge is finished.
    for (int frame = 0; frame < 600; ++frame) ASSERT_TRUE(badge->Tick(1.0f / 60.0f));
    EXPECT_EQ(badge->GetState(), Zombox::kAtRest);

    auto dropped = Zombox::create();
    dropped->HandFarm(Main());
    // A dropped zombox takes the same arguments but builds no label from them.
    dropped->Setup(Zombox::kDropped, "ignored", 0.4f);
    EXPECT_EQ(dropped->GetChanceLabel(), nullptr);
}

TEST_F(Zomboxes, TheFourthPlotAnnouncesTheZomboxesWithOneToOpen) {
    Launch(3);
    // With three plots bought, numbered 0 to 2, number 3 is the fourth.
    Main().OnChooseZombieForPlot(3, 0, 3);
    // Nothing is given at once; the free zombox comes together with the announcement, within the
    // next 0.6 s.
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 0);
    game_->Wait(0.6);
    ASSERT_EQ(game_->Overlay(), MENU_FEATURE_UNLOCKED);
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, 1);
    EXPECT_EQ(Main().GetPools().zomboxes.ActiveCount(), 1u);
    auto& dialog = Dialog<FeatureUnlockedLayer>(MENU_FEATURE_UNLOCKED);
    EXPECT_EQ(dialog.GetTitle()->GetString(), "NEW FEATURE UNLOCKED!");
    EXPECT_EQ(dialog.GetFeature(), FEATURE_ZOMBOXES);
    // Gives the window time to come in, so that the button is at its final place when its position
    // is read.
    game_->Wait(0.3);
    game_->Tap(OnScreen(Button(dialog.GetMenu(), FeatureUnlockedLayer::kDiscoverTag)));
    EXPECT_EQ(game_->Overlay(), kMainMenu);
    // Discover leads to the lab page, whereas closing a claim leads to the zombox page.
    EXPECT_EQ(Menu().GetSelectedTab(), MAIN_MENU_TAB_ZOMBIE_LAB);
}

TEST_F(Zomboxes, DiscoverLeadsToEachFeature) {
    struct Case {
        int feature;
        int overlay;
        int page;
    };
    // A page of -1 marks a feature that opens an overlay of its own, where no main menu tab is
    // checked.
    const Case cases[] = {{FEATURE_WARS, MENU_MULTIPLAYER, -1},
                          {FEATURE_BABES, kMainMenu, MAIN_MENU_TAB_BABES},
                          {FEATURE_PETS, kMainMenu, MAIN_MENU_TAB_PETS}};
    for (const Case& c : cases) {
        Launch(6);
        auto& dialog = Dialog<FeatureUnlockedLayer>(MENU_FEATURE_UNLOCKED);
        // The dialog is told its feature before it is shown.
        dialog.SetupForFeature(c.feature);
        Main().ShowOverlayMenu(MENU_FEATURE_UNLOCKED, -1, -1);
        game_->Wait(0.3);
        game_->Tap(OnScreen(Button(dialog.GetMenu(), FeatureUnlockedLayer::kDiscoverTag)));
        EXPECT_EQ(game_->Overlay(), c.overlay) << c.feature;
        if (c.page != -1) {
            EXPECT_EQ(Menu().GetSelectedTab(), c.page) << c.feature;
        }
    }
}

TEST_F(Zomboxes, ACostlyHeadUpgradeAsksFirstAndEitherAnswerReturnsToItsPage) {
    struct Case {
        const char* what;
        int price;
        bool asks;
        bool confirm;
        int headsAfter;
    };
    // The question comes when the price is more than half of the heads. Of 1001 heads, 500 doubled
    // is 1000 and is paid at once, leaving 501; 501 doubled is 1002 and asks first.
    const Case cases[] = {
        {"half of the heads", 500, false, false, 501},
        {"one head more, confirmed", 501, true, true, 500},
        {"one head more, closed", 501, true, false, 1001},
    };
    for (const Case& c : cases) {
        Launch(4);
        Main().State().wallet.ZombieHeads = engine::BigNumber(1001);
        MainMenuLayer& menu = OpenMenu();
        menu.SelectTab(MAIN_MENU_TAB_HEAD_UPGRADES);
        TabItem* row = Page(MAIN_MENU_TAB_HEAD_UPGRADES).GetItem(0);
        ASSERT_NE(row, nullptr) << c.what;
        // The price is set on the row's own purchasable, so the case doesn't depend on what the
        // catalogue charges.
        row->GetPurchasable()->price = engine::BigNumber(c.price);
        game_->Tap(OnScreen(row->GetMenuItem()));
        if (c.asks) {
            ASSERT_EQ(game_->Overlay(), MENU_CONFIRM_HEAD_UPGRADE) << c.what;
            auto& ask = Dialog<MessageWindowLayer>(MENU_CONFIRM_HEAD_UPGRADE);
            EXPECT_EQ(ask.GetTitle()->GetString(), "BE SMART!");
            game_->Wait(0.3);
            if (c.confirm)
                game_->Tap(OnScreen(Button(ask.GetMenu(), MENU_ITEM_YES)));
            else
                game_->Tap(ask.GetCloseSprite()->GetPosition());
        }
        // All three cases end on the same page, and the close leaves the 1001 heads untouched.
        EXPECT_EQ(game_->Overlay(), kMainMenu) << c.what;
        EXPECT_EQ(Menu().GetSelectedTab(), MAIN_MENU_TAB_HEAD_UPGRADES) << c.what;
        EXPECT_EQ(Main().State().wallet.ZombieHeads, engine::BigNumber(c.headsAfter)) << c.what;
    }
}

TEST_F(Zomboxes, ShortOfGoldThePlayerGoesBackToThePageOrOnToTheCinema) {
    for (const bool getMore : {false, true}) {
        Launch(4);
        OpenMenu();
        // The two arguments name the overlay and page to return to; the test itself doesn't select
        // that page, so finding it afterwards is the notice's work.
        Main().ShowNotEnoughGold(kMainMenu, MAIN_MENU_TAB_GOLD_UPGRADES);
        ASSERT_EQ(game_->Overlay(), MENU_NOT_ENOUGH_GOLD);
        auto& notice = Dialog<MessageWindowLayer>(MENU_NOT_ENOUGH_GOLD);
        EXPECT_EQ(notice.GetTitle()->GetString(), "NOT ENOUGH GOLD");
        game_->Wait(0.3);
        if (getMore) {
            game_->Tap(OnScreen(Button(notice.GetMenu(), MENU_ITEM_GET_GOLD)));
            EXPECT_EQ(game_->Overlay(), MENU_RURUZIVURA);
        } else {
            game_->Tap(notice.GetCloseSprite()->GetPosition());
            EXPECT_EQ(game_->Overlay(), kMainMenu);
            EXPECT_EQ(Menu().GetSelectedTab(), MAIN_MENU_TAB_GOLD_UPGRADES);
        }
    }
}

TEST_F(Zomboxes, TheHeadsDialogGivesTheBonusPerHeadAndOfAllHeads) {
    struct Case {
        int heads;
        const char* total;
    };
    for (const Case& c : {Case{0, "0%"}, Case{150, "300%"}}) {
        Launch(4);
        Main().State().wallet.ZombieHeads = engine::BigNumber(c.heads);
        // The heads are written straight into the wallet, so the total must be marked out of date
        // by hand, or an older sum could be shown.
        Main().State().production.ZombieHeadsTotalProductionBonusDirty = true;
        std::string error;
        ASSERT_TRUE(game_->Show(MENU_ZOMBIE_HEADS, &error)) << error;
        auto& dialog = Dialog<ZombieHeadsLayer>(MENU_ZOMBIE_HEADS);
        // 2% a head gives 150 * 2 = 300% in total; with no heads the total is 0% but the rate
        // still reads 2%.
        EXPECT_EQ(dialog.GetPerHeadLabel()->GetString(), "2%");
        EXPECT_EQ(dialog.GetTotalLabel()->GetString(), c.total);
        // The pointer swings once the window is in, never past 20 units right of the centre.
        const float centre = dialog.GetPointer()->GetPosition().x;
        float rightmost = centre;
        // Sixty looks 0.05 s apart follow the pointer for three seconds.
        for (int step = 0; step < 60; ++step) {
            game_->Wait(0.05);
            rightmost = std::max(rightmost, dialog.GetPointer()->GetPosition().x);
        }
        // Equality checks both sides: the pointer has to reach 20 units, and no look may find it
        // further out.
        EXPECT_FLOAT_EQ(rightmost, centre + 20.0f);
    }
}

}  // namespace
