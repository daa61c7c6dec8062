// The frame's rules where they once went wrong: the order of dialog notifications, listeners, the video gate,
// who hears a share, sounds, achievements, pictures set in the background, and dates.
#include <gtest/gtest.h>

#include "toolkit/my_menu_item.h"

#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "app/overlay_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "farm/zombox.h"
#include "harness/fresh_game.h"
#include "mainscreen/main_layer.h"
#include "online/facebook_manager.h"
#include "platform/services.h"

namespace {

// Drives dialogs, shares, videos, sounds and dates through a freshly launched game and checks what
// can be observed afterwards. Test dialogs append each notification they hear to one global list,
// so the order across several dialogs can be compared as a single sequence. Some tests build a
// small scene of their own, while others add dialogs to the running game's scene or open the
// game's own ones. The list outlives a single test, so the fixture empties it at the start, and
// again once its scene is built.
std::vector<std::string> g_calls;

// A dialog that writes down what it hears.
class Recorder : public OverlayLayer {
public:
    explicit Recorder(std::string name, bool brags = false) : name_(std::move(name)), brags_(brags) {}
    void CreateMenuItems(MenuItems& items) override {
        if (brags_) CreateBragMenuItem(items, {1024, 300});
    }
    // The base runs first because it does the real work of showing, such as taking the touch
    // listener that a later test counts. The entry is written after that work is done.
    void OnShow() override {
        OverlayLayer::OnShow();
        g_calls.push_back(name_ + " show");
    }
    void OnHide() override {
        OverlayLayer::OnHide();
        g_calls.push_back(name_ + " hide");
    }
    // These three notifications are logged without calling the base, so a dialog in these tests
    // does nothing else in answer to them.
    void OnOverlayMenuShow(int id) override { g_calls.push_back(name_ + " over " + std::to_string(id)); }
    void OnOverlayMenuHide(int id) override { g_calls.push_back(name_ + " gone " + std::to_string(id)); }
    void OnOverlayMenuHideAndShowOther(int id) override {
        g_calls.push_back(name_ + " replaced " + std::to_string(id));
    }
    // Stands where a real dialog would hand out its reward, so the counter shows how often a video
    // paid.
    void HandleVideoAdDidHide() override { ++paid; }
    void RequestVideo() {
        // As ShowVideoAd does once a video is to be had.
        videoRequested_ = true;
        // Skipped is the starting assumption: until a report says the video was watched to its
        // end, closing it pays nothing.
        videoSkipped_ = true;
    }
    void StartShare() { Share(); }
    // A dialog without a brag button counts as not shown, so the check is also valid for one made
    // with brags off.
    bool BragShown() const { return GetBragButton() && GetBragButton()->IsVisible(); }
    int paid = 0;

private:
    std::string name_;
    bool brags_;
};

class FrameRules : public harness::FreshGameTest {
protected:
    void SetUp() override {
        LaunchFresh("rules");
        g_calls.clear();
    }
    // A scene of the test's own: a base page and two dialogs.
    void BuildScene() {
        // Leaves layers_[0] as the base page, layers_[1] as "a" with id 21 and layers_[2] as "b"
        // with id 23. The last argument of AddMenuLayer is false for the base and true for the two
        // dialogs.
        scene_ = MenuScene::Create();
        for (auto [name, id] : {std::pair{"base", 0}, {"a", 21}, {"b", 23}}) {
            auto layer = std::make_shared<Recorder>(name);
            ASSERT_TRUE(layer->init());
            layers_.push_back(layer.get());
            scene_->AddMenuLayer(layer, id, id != 0);
        }
        scene_->SetDefaultMenuId(0);
        scene_->OnSceneRun(-1);
        // Running the scene may already notify the layers, so the list is emptied to let a test's
        // expectations begin with its own first step.
        g_calls.clear();
    }
    std::shared_ptr<MenuScene> scene_;
    // Plain pointers in the order of adding, valid as long as the scene keeps its layers.
    std::vector<Recorder*> layers_;
};

// Showing 21 gives "a show", then "base over 21". Showing 23 over it hides "a", tells both "a" and
// the base of the replacement, then shows "b", with no "base over 23". Showing 23 again replaces
// "b" by itself in the same way. Hiding with false ends in "base gone 23", but hiding with true
// gives just "a hide" and leaves the base untold. The unknown id 99 and the last hide, with
// nothing open, add no entries.
TEST_F(FrameRules, DialogsComeAndGoWithTheirNotificationsInOrder) {
    BuildScene();
    scene_->ShowMenu(21);
    scene_->ShowMenu(23);
    scene_->ShowMenu(23);
    scene_->HideOverlayMenu(false);
    scene_->ShowMenu(21);
    scene_->HideOverlayMenu(true);
    scene_->ShowMenu(99);
    scene_->HideOverlayMenu(false);
    const std::vector<std::string> expected{"a show",           "base over 21", "a hide", "a replaced 21",
                                            "base replaced 21", "b show",       "b hide", "b replaced 23",
                                            "base replaced 23", "b show",       "b hide", "base gone 23",
                                            "a show",           "base over 21", "a hide"};
    EXPECT_EQ(g_calls, expected);
}

// OnShow is called on the layer directly, past the scene, to force a second showing without a hide
// between. One OnHide must then bring the count back to where it began, so showings are not
// counted up.
TEST_F(FrameRules, AShownDialogHoldsOneListenerHowEverOftenItIsShown) {
    BuildScene();
    auto& touches = engine::Director::Get().GetTouchDispatcher();
    const std::size_t before = touches.GetListenerCount();
    layers_[1]->OnShow();
    layers_[1]->OnShow();
    EXPECT_EQ(touches.GetListenerCount(), before + 1);
    layers_[1]->OnHide();
    EXPECT_EQ(touches.GetListenerCount(), before);
}

TEST_F(FrameRules, ANodeTakenAwayDuringAShowingIsLeftAloneWhenTheDialogHides) {
    BuildScene();
    Recorder& dialog = *layers_[1];
    dialog.OnShow();
    std::weak_ptr<engine::Node> watch;
    {
        // The local pointer is moved into the dialog, so nothing in the test keeps the sprite
        // alive after RemoveFromParent, and the weak pointer can tell when it is gone.
        auto badge = engine::Sprite::Create("icon_gold.png");
        watch = badge;
        // As a zombox chance badge replaced while the dialog is up.
        dialog.AddForShow(std::move(badge))->RemoveFromParent();
    }
    game_->Wait(0.1);  // the frames let go of what they removed
    ASSERT_TRUE(watch.expired());
    // A weak pointer can hold on to a dead object's storage when object and control block share
    // one allocation, which could hide a stale access in OnHide.
    watch.reset();    // nothing keeps its memory now
    dialog.OnHide();  // reaches nothing that is gone
    EXPECT_EQ(g_calls.back(), "a hide");
}

TEST_F(FrameRules, AVideoPaysOnceAndOnlyWhenWatchedToTheEnd) {
    BuildScene();
    scene_->ShowMenu(21);
    Recorder& dialog = *layers_[1];
    // Plays the end of a video in the order report, then close. With no value the report is left
    // out and just the close arrives.
    const auto play = [&](std::optional<bool> completedSkipped) {
        if (completedSkipped) scene_->OnVideoAdVideoCompleted(*completedSkipped);
        scene_->OnVideoAdDidHide();
    };
    dialog.RequestVideo();
    play(std::nullopt);  // closed without a report
    EXPECT_EQ(dialog.paid, 0);
    // The request is still open after the silent close, so this report pays and brings the count
    // to 1. The second call finds the request used up and leaves it at 1.
    play(false);  // the late report still pays, once
    play(false);
    EXPECT_EQ(dialog.paid, 1);
    dialog.RequestVideo();
    play(true);
    EXPECT_EQ(dialog.paid, 1);
    // A hidden dialog hears nothing of the video.
    dialog.RequestVideo();
    // The request is made while the dialog is up and the dialog is hidden before the report, so
    // even a fully watched video leaves the count at 1.
    scene_->HideOverlayMenu(false);
    play(false);
    EXPECT_EQ(dialog.paid, 1);
}

TEST_F(FrameRules, OnlyTheDialogThatSharedHearsTheResult) {
    BuildScene();
    GameManager& manager = *GameApp::sharedGameManager();
    // The scene of the game hears the share result: put our dialogs there.
    MenuScene& game = *manager.GetMenuScene();
    auto sharer = std::make_shared<Recorder>("sharer", true);
    auto other = std::make_shared<Recorder>("other", true);
    for (auto* layer : {sharer.get(), other.get()}) ASSERT_TRUE(layer->init());
    game.AddMenuLayer(sharer, 90, true);
    game.AddMenuLayer(other, 91, true);
    sharer->OnShow();
    other->OnShow();
    // Both buttons are hidden first, so that a button coming back marks the dialog that heard the
    // result.
    sharer->HideBragMenuItem();
    other->HideBragMenuItem();
    manager.SetChosenSharePlatform(1);
    sharer->StartShare();
    // Starting a share clears the platform chosen earlier, here from 1 to 0, so an old choice
    // cannot be taken for the new share's.
    EXPECT_EQ(manager.GetChosenSharePlatform(), 0);
    manager.OnShareState({platform::ShareReport::kCancelled, "", 0});
    EXPECT_TRUE(sharer->BragShown());
    EXPECT_FALSE(other->BragShown());
    EXPECT_FALSE(manager.IsShareInProgress());
    // A late report of the same share is dropped.
    sharer->HideBragMenuItem();
    manager.OnShareState({platform::ShareReport::kCancelled, "", 0});
    EXPECT_FALSE(sharer->BragShown());
}

TEST_F(FrameRules, AShareToThePlatformThatNeverReportsSucceedsOnTheReturn) {
    GameManager& manager = *GameApp::sharedGameManager();
    MenuScene& game = *manager.GetMenuScene();
    auto sharer = std::make_shared<Recorder>("sharer", true);
    ASSERT_TRUE(sharer->init());
    game.AddMenuLayer(sharer, 90, true);
    sharer->OnShow();
    // A reference, so it follows the wallet as it changes, while the copy taken in each round
    // keeps the amount from before the share.
    const int& gold = MainLayer::InMenuScene()->State().wallet.Gold;
    // Platform 1 leaves the game and never says how it went; any other platform reports for itself.
    for (const auto& [chosen, paid] : {std::pair{2, false}, std::pair{1, true}}) {
        const int before = gold;
        sharer->HideBragMenuItem();
        sharer->StartShare();
        manager.OnShareState({platform::ShareReport::kPlatformChosen, "", chosen});
        game_->GetHost().EnterBackground();
        game_->GetHost().EnterForeground();
        // With platform 2 the return leaves the share open and the gold unchanged, until the
        // cancel report below ends it. With platform 1 the return itself ends the share and adds 3
        // gold, so the later cancel finds nothing open.
        EXPECT_EQ(manager.IsShareInProgress(), !paid) << chosen;
        EXPECT_EQ(gold, before + (paid ? 3 : 0)) << chosen;
        manager.OnShareState({platform::ShareReport::kCancelled, "", 0});
        EXPECT_FALSE(manager.IsShareInProgress());
    }
}

TEST_F(FrameRules, AShareThatNeedsTheFacebookAppSaysSoAndReturnsToTheDialogAtItsPage) {
    GameManager& manager = *GameApp::sharedGameManager();
    MainLayer& farm = *MainLayer::InMenuScene();
    bool loggedIn = false;
    // The answer may arrive during later frames, so the test runs the game for a moment before it
    // reads the flag.
    FacebookManager::Get()->LogIn([&loggedIn](bool ok) { loggedIn = ok; });
    game_->Wait(0.1);
    ASSERT_TRUE(loggedIn);
    // The main menu comes back at the page it showed; a dialog of one page comes back as it was.
    for (const auto& [dialog, page] :
         {std::pair{MENU_MAIN_MENU, MAIN_MENU_TAB_SETTINGS}, std::pair{MENU_STATS, MAIN_MENU_TAB_KEEP}}) {
        if (dialog == MENU_MAIN_MENU)
            farm.ShowMainMenu(page);
        else
            farm.ShowOverlayMenu(dialog, -1, -1);
        // Marks a share as running without starting one, so that the failure report is taken as
        // its result.
        manager.SetShareInProgress(true);
        manager.OnShareState(
            {platform::ShareReport::kFailed, "FB Dialog share need fb app", platform::ShareReport::kFacebook});
        EXPECT_EQ(game_->Overlay(), MENU_MESSAGE_BOX) << dialog;
        // The message box carries the way back in its two parameters, the dialog's id and its
        // page. Closing the box reads as a return to that dialog, and the second hide below closes
        // the dialog itself before the next round.
        EXPECT_EQ(farm.State().session.OverlayMenuParam1, dialog);
        EXPECT_EQ(farm.State().session.OverlayMenuParam2, page) << dialog;
        EXPECT_FALSE(manager.IsShareInProgress());
        manager.GetMenuScene()->HideOverlayMenu(false);
        EXPECT_EQ(game_->Overlay(), dialog);
        manager.GetMenuScene()->HideOverlayMenu(false);
    }
}

TEST_F(FrameRules, AZomboxChanceBadgeStandsInItsDialogsWindowAndGoesWithIt) {
    MenuScene& game = *GameApp::sharedGameManager()->GetMenuScene();
    // The popcorn and belly-dance offers, a side feature's dialog and a small dialog, build their badges alike.
    for (const int id : {MENU_POPCORN, MENU_BELLY_DANCE}) {
        game.ShowMenu(id);
        auto* dialog = dynamic_cast<MessageWindowLayer*>(game.GetMenuLayer(id));
        ASSERT_NE(dialog, nullptr);
        auto* badge = dynamic_cast<Zombox*>(dialog->GetZomboxChance());
        ASSERT_NE(badge, nullptr) << id;
        // In the sliding window, so that it comes, is hidden and goes with it.
        EXPECT_EQ(badge->GetParent(), dialog->GetWindow()) << id;
        EXPECT_EQ(badge->GetLocalZOrder(), OverlayLayer::kZChanceBadge);
        // From here the pointer taken above may refer to a removed node, so the check counts the
        // window's children instead of using it.
        dialog->CreateZomboxChance("x2 chance", 0.4f);  // a second replaces the first
        int badges = 0;
        for (const auto& child : dialog->GetWindow()->GetChildren())
            badges += dynamic_cast<Zombox*>(child.get()) ? 1 : 0;
        EXPECT_EQ(badges, 1) << id;
        game.HideOverlayMenu(false);
        EXPECT_EQ(dialog->GetZomboxChance(), nullptr) << id;
        for (const auto& child : dialog->GetWindow()->GetChildren())
            EXPECT_EQ(dynamic_cast<Zombox*>(child.get()), nullptr) << id;
    }
}

// The dialog must still open and simply have no badge, so code that asks for the badge has to
// accept null.
TEST_F(FrameRules, TheClosedCinemaOffersNoZombox) {
    MenuScene& game = *GameApp::sharedGameManager()->GetMenuScene();
    // A new farm's cinema has no trailer to show yet.
    game.ShowMenu(MENU_RURUZIVURA);
    auto* cinema = dynamic_cast<OverlayLayer*>(game.GetMenuLayer(MENU_RURUZIVURA));
    ASSERT_NE(cinema, nullptr);
    EXPECT_EQ(cinema->GetZomboxChance(), nullptr);
    game.HideOverlayMenu(false);
}

TEST_F(FrameRules, TheCommandoGoldBadgeReadsItsChanceAndSlidesInToRest) {
    MenuScene& game = *GameApp::sharedGameManager()->GetMenuScene();
    game.ShowMenu(MENU_POPCORN);
    // Casting to a reference throws when the layer is of another type, so no null check follows.
    auto& dialog = dynamic_cast<MessageWindowLayer&>(*game.GetMenuLayer(MENU_POPCORN));
    dialog.CreateKillCommandoGoldChance(15);
    engine::Node* badge = dialog.GetGoldChanceBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetParent(), dialog.GetWindow());
    EXPECT_EQ(badge->GetLocalZOrder(), OverlayLayer::kZChanceBadge);
    std::vector<std::string> texts;
    for (const auto& child : badge->GetChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->GetString());
    // The labels are compared in child order, so the chance has to be added to the badge before
    // the amount.
    EXPECT_EQ(texts, (std::vector<std::string>{"15% chance", "+1"}));
    EXPECT_GT(badge->GetPosition().x, Window().width);  // it starts past the right edge
    game_->Wait(2.5);
    EXPECT_LT(badge->GetPosition().x, Window().width);
    game.HideOverlayMenu(false);
    EXPECT_EQ(dialog.GetGoldChanceBadge(), nullptr);
}

TEST_F(FrameRules, SoundsWithoutAFileOrAnIdPlayNothing) {
    GameManager& manager = *GameApp::sharedGameManager();
    // The answer -1 means that nothing was played, and passing it on as an id yields a null
    // wrapper.
    EXPECT_EQ(manager.PlayRandomAudio("girl_dance_start", 0, ""), -1);
    EXPECT_EQ(manager.GetLoopedAudioWrapper(-1), nullptr);
    manager.SetSoundsOn(false);
    EXPECT_EQ(manager.PlayAudio("tap_button", false, 1.0f, false), -1);
    manager.SetSoundsOn(true);
}

TEST_F(FrameRules, APictureSetInTheBackgroundOutlivesItsSprite) {
    GameManager& manager = *GameApp::sharedGameManager();
    game_->GetHost().EnterBackground();
    std::weak_ptr<engine::Node> watch;
    {
        auto sprite = engine::Sprite::Create("star.png");
        watch = sprite;
        manager.SpriteSetTexture(sprite.get(), "ui_close.png");
        // Two pictures are set for one sprite while the game is away. The test's own pointer ends
        // with this block, so the sprite lives on through what the manager holds until the return,
        // which lets go of it without a further frame.
        manager.SpriteSetTexture(sprite.get(), "icon_gold.png");
    }
    ASSERT_FALSE(watch.expired());
    game_->GetHost().EnterForeground();
    EXPECT_TRUE(watch.expired());
}

TEST_F(FrameRules, DaysCountCalendarDates) {
    GameManager& manager = *GameApp::sharedGameManager();
    // Two seconds apart but across midnight counts as 1 day, and the reverse order as -1.
    EXPECT_EQ(manager.GetDaysBetweenDateTimes("2027-01-01 23:59:59", "2027-01-02 00:00:01"), 1);
    EXPECT_EQ(manager.GetDaysBetweenDateTimes("2027-01-02 00:00:01", "2027-01-01 23:59:59"), -1);
    // Text without a time of day is not read as midnight, which would give 1, but answers -1. The
    // same number therefore also means one day back.
    EXPECT_EQ(manager.GetDaysBetweenDateTimes("2027-01-01", "2027-01-02 00:00:01"), -1);
    // The seconds count from 1970 in UTC: 1800000000 is 20833 whole days and 28800 seconds, which
    // is eight in the morning.
    EXPECT_EQ(manager.FormatTimeToDate(1800000000.0), "2027-01-15 08:00:00");
}

}  // namespace
