// The farm's life played through the harness: the first run's welcome and the tutorial it starts, the
// autosave's minute, the time away with its hunger, the closing touch of a dialog, the swipe's streak and the
// shop's prices.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/overlay_layer.h"
#include "dialogs/choose_zombie_layer.h"
#include "dialogs/welcome_back_layer.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "farm/zombie_plot.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "model/state/achievement_group.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "platform/local_notifications.h"
#include "platform/services.h"

namespace {
namespace fs = std::filesystem;

// The clock the launches start from, so that stored timestamps can be placed before or after it.
constexpr double kStart = 1800000000.0;
// Stored as the tutorial step when a test wants no tutorial in its way.
constexpr int kTutorialOver = 13;

// Gives a test its own data directory and one running game at a time. A second launch on the same
// directory reads what the first one stored, which the tests of saving rely on; the tests that
// loop over cases remove the directory between rounds to start from a blank farm.
class FarmLife : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("moldacre-farm-life-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // The game ends before the directory it works in is removed.
        game_.reset();
        fs::remove_all(dir_);
    }
    // A farm past the tutorial, last saved at the moment of the launch, with these values stored as well.
    harness::Harness& Launch(std::initializer_list<std::pair<std::string, std::string>> values = {},
                             bool newGame = false) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kStart;
        game_ = std::make_unique<harness::Harness>(options);
        // A new game gets neither value, so it starts from an empty directory or from exactly what
        // an earlier launch in the same test saved.
        if (!newGame) {
            game_->Set("CurrentTutorialStep", std::to_string(kTutorialOver));
            game_->Set("LastSaveTimestamp", std::to_string(kStart));
        }
        // Written after the two defaults, so a test can override them, as the autosave test does
        // with LastSaveTimestamp.
        for (const auto& [key, value] : values) game_->Set(key, value);
        std::string error;
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns a reference. A failed launch is therefore reported and the test goes on.
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static OverlayLayer& Dialog(int id) {
        // Only for ids whose layer is an OverlayLayer: the result of the cast is dereferenced
        // without a check.
        return *dynamic_cast<OverlayLayer*>(GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(id));
    }
    static engine::Vec2 ScreenCentre() {
        const engine::Size size = engine::Director::Get().GetDesignSize();
        return {size.width / 2.0f, size.height / 2.0f};
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(FarmLife, AFirstRunIsWelcomedAndYesStartsTheTutorial) {
    // With newGame set, no tutorial step is stored, which is what makes this a first run that gets
    // the welcome.
    harness::Harness& game = Launch({}, true);
    game.Wait(0.5);
    ASSERT_EQ(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
    // Left through its button only.
    EXPECT_FALSE(Dialog(MENU_WELCOME_TO_MOLDACRE).GetCloseSprite()->IsVisible());

    // The offset has to match the place of the dialog's button, 402 below the centre of the design
    // size. If the button is moved, this tap misses and the dialog stays open.
    game.Tap(ScreenCentre() + engine::Vec2{0.0f, -402.0f});
    game.Wait(0.5);
    EXPECT_EQ(game.Overlay(), std::nullopt);
    EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::SpawnFirstZombie);
    ASSERT_NE(Main().GetTutorialMessageLabel(), nullptr);
    EXPECT_EQ(Main().GetTutorialMessageLabel()->GetString(), "Spawn a zombie! Tap on the first plot to choose one.");
    EXPECT_TRUE(Main().IsTutorialHandVisible());
    EXPECT_EQ(Main().GetTutorialHand()->GetPosition(), (Main().GetZombiePlotPosition(0) + engine::Vec2{40.0f, 0.0f}));

    // The next start shows the step's hint again, not the welcome.
    game.Save();
    // Ended before the next launch opens the same directory.
    game_.reset();
    // Here newGame keeps Launch from storing the tutorial as over, which would replace the step
    // just saved. The farm itself is not new.
    harness::Harness& again = Launch({}, true);
    again.Wait(0.5);
    EXPECT_EQ(again.Overlay(), std::nullopt);
    EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::SpawnFirstZombie);
    EXPECT_TRUE(Main().GetTutorialMessageLabel()->IsVisible());
}

TEST_F(FarmLife, TheAutosaveWaitsAMinuteAfterTheScreenCameBack) {
    // The last save is an hour old; the screen has just been shown.
    harness::Harness& game = Launch({{"LastSaveTimestamp", std::to_string(kStart - 3600.0)}});
    // Half a minute after the launch nothing may be saved yet, however old the last save is. With
    // the 31 s that follow, 61 s have passed, so the save has to fall just after the minute.
    game.Wait(30.0);
    EXPECT_EQ(Main().State().timers.LastSaveTimestamp, kStart - 3600.0);
    game.Wait(31.0);
    const double saved = Main().State().timers.LastSaveTimestamp;
    EXPECT_GT(saved, kStart + 60.0);
    // Flushed: the stored value is the new one.
    EXPECT_NEAR(std::stod(game.Get("LastSaveTimestamp").value_or("0")), saved, 1e-3);
    // And then at most once a minute.
    game.Wait(30.0);
    EXPECT_EQ(Main().State().timers.LastSaveTimestamp, saved);
}

TEST_F(FarmLife, WhatWasMadeJustBeforeTheWindowClosedIsThereAtTheNextStart) {
    harness::Harness& game = Launch({{"Gold", "7"}});
    game.Wait(1.0);
    Main().AddGold(5, false);
    // Six seconds in all, well inside the autosave's minute, so the test leans on Quit to keep the
    // five gold.
    game.Wait(5.0);
    game.Quit();
    game_.reset();
    // Gold is not among the values Launch stores, so what is read is the saved 7 + 5 = 12.
    Launch();
    EXPECT_EQ(Main().State().wallet.Gold, 12);
}

TEST_F(FarmLife, TheTimeAwayFeedsTheZombiesAndTheHungryAskForFood) {
    // One farm, the seconds it is left alone, and the outcome. The first two fields are texts
    // because they go into the stored values as they stand; feedingOffered tells whether the
    // feeding dialog is open on the return.
    struct Case {
        const char* plotsUnlocked;
        const char* firstPlotState;
        double fedLevel;
        double away;
        double fedAfter;
        bool feedingOffered;
    };
    // At 1.157407407e-5 of a level a second, 3600 s eat about 0.0417 and leave 0.2083. A level of
    // 0.25 lasts 21600 s, so 100000 s away outlast it and the level stops at zero instead of going
    // below.
    const Case cases[] = {
        // An hour eats 1/24 of a level.
        {"1", "2", 0.25, 3600.0, 0.25 - 3600.0 * 1.157407407e-5, false},
        // The food runs out on the way: production stops there, and the zombies ask for food.
        {"1", "2", 0.25, 100000.0, 0.0, true},
        // Before the first zombie nobody eats.
        {"0", "1", 0.25, 100000.0, 0.25, false},
        // Nor after a sacrifice, until the first plot is bought again.
        {"6", "1", 0.25, 100000.0, 0.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotsUnlocked);
        SCOPED_TRACE(c.away);
        harness::Harness& game = Launch({{"ZombiePlotsUnlocked", c.plotsUnlocked},
                                         {"ZombiePlot0_State", c.firstPlotState},
                                         {"ZombiesFedLevel", std::to_string(c.fedLevel)}});
        game.Away(c.away);
        EXPECT_NEAR(Main().State().feeding.ZombiesFedLevel, c.fedAfter, 1e-6);
        EXPECT_EQ(game.Overlay() == MENU_FEED, c.feedingOffered);
        // The next case needs a farm without this one's saved values, so both the game and its
        // directory go.
        game_.reset();
        fs::remove_all(dir_);
    }
}

TEST_F(FarmLife, AClockSetBackTakesNothingAway) {
    // The last save lies 86400 s ahead of the clock, which makes the time away negative. Taken at
    // its word, it would shift the fed level by a whole level at the usual rate of hunger; the
    // level, the ticket count and the screen have to stay as they were.
    harness::Harness& game = Launch({{"ZombiePlotsUnlocked", "1"},
                                     {"ZombiesFedLevel", "0.5"},
                                     {"LastSaveTimestamp", std::to_string(kStart + 86400.0)},
                                     {"VideoForZomboxTickets", "1"},
                                     {"VideoForZomboxAddTicketTimeLeft", "3600"}});
    game.Wait(0.1);
    EXPECT_EQ(Main().State().feeding.ZombiesFedLevel, 0.5);
    EXPECT_EQ(Main().State().tickets.VideoForZomboxTickets, 1);
    EXPECT_EQ(game.Overlay(), std::nullopt);
}

TEST_F(FarmLife, TheStarvingAreOfferedFoodAgainUntilFed) {
    harness::Harness& game = Launch({{"ZombiePlotsUnlocked", "1"}, {"ZombiesFedLevel", "0"}});
    game.Wait(0.1);
    ASSERT_EQ(game.Overlay(), MENU_FEED);
    // Closes the dialog without feeding anyone, so the level is still zero and the offer has to
    // come again.
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    game.Wait(0.1);
    EXPECT_EQ(game.Overlay(), MENU_FEED);
}

TEST_F(FarmLife, TheTouchThatClosesADialogIsNotTheFarmsEvenWhenAnotherDialogFollows) {
    // Closing the welcome-back with starving zombies opens the feeding dialog at once.
    harness::Harness& game = Launch({{"ZombiePlotsUnlocked", "1"}, {"ZombiesFedLevel", "0.5"}});
    // Emptied only after the launch, with no frame in between. Stored as zero from the start, it
    // would bring up the feeding dialog by itself, and the welcome back could not be the dialog
    // that is closed first.
    Main().State().feeding.ZombiesFedLevel = 0.0;
    std::string error;
    ASSERT_TRUE(game.Show(MENU_WELCOME_BACK, &error)) << error;
    game.Wait(0.5);
    game.Tap(Dialog(MENU_WELCOME_BACK).GetCloseSprite()->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_FEED);
    // The closing touch itself was ignored; the player's next touch on the farm is not.
    EXPECT_FALSE(Main().GetIgnoreNextTouch());
}

TEST_F(FarmLife, ASwipeLeavesOneWhiteStreakThatFollowsTheFinger) {
    harness::Harness& game = Launch();
    game.Wait(0.1);
    // The same swipe twice, so the checks below see the farm as a repeated swipe leaves it, not
    // just the first.
    for (int swipe = 0; swipe < 2; ++swipe) {
        game.Press({300.0f, 300.0f});
        game.Move({400.0f, 320.0f});
        game.Move({500.0f, 340.0f});
        game.Release({500.0f, 340.0f});
    }
    engine::Node* streak = Main().GetSwipeStreak();
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->GetPosition(), (engine::Vec2{500.0f, 340.0f}));
    EXPECT_EQ(streak->GetColor(), engine::Color3B::White());
    EXPECT_EQ(streak->GetLocalZOrder(), 83);
    // Counts how often this very node is among the layer's children; two would mean the second
    // swipe added it again.
    int streaks = 0;
    for (const auto& child : Main().GetChildren()) streaks += child.get() == streak ? 1 : 0;
    EXPECT_EQ(streaks, 1);
}

TEST_F(FarmLife, BabesAndPetsCostTheirRanksInGoldAndStopAtTheTop) {
    harness::Harness& game = Launch({{"Gold", "1000"}});
    game.Wait(0.1);
    GameState& state = Main().State();
    // The score is compared as a difference from here. For 330 gold, nine babe ranks and six pet
    // purchases it comes to 4950 + 900 + 300 = 6150.
    const int scoreBefore = state.online.Score;
    BabeItem& babe = state.catalogue.BabeItems[0];
    PetItem& pet = state.catalogue.PetItems[0];
    for (int rank = 0; rank < BabeItem::kTopRank; ++rank) EXPECT_TRUE(Main().BuyPurchasable(&babe, {}));
    // One purchase more than the top rank: six purchases end at rank 5, where the babe's nine end
    // at rank 9. Hence the <= here and the < above.
    for (int rank = 0; rank <= PetItem::kTopRank; ++rank) EXPECT_TRUE(Main().BuyPurchasable(&pet, {}));
    // 10 + 15 + ... + 50 for the babe, 15 + 3 + 6 + 9 + 12 + 15 for the pet.
    const int spent = 270 + 60;
    EXPECT_EQ(state.wallet.Gold, 1000 - spent);
    EXPECT_EQ(babe.rank, BabeItem::kTopRank);
    EXPECT_EQ(pet.rank, PetItem::kTopRank);
    // 15 points a gold, 100 a babe rank, 50 a pet rank.
    EXPECT_EQ(state.online.Score - scoreBefore, 15 * spent + 100 * 9 + 50 * 6);
    // Nothing is left to buy at the top rank.
    EXPECT_FALSE(Main().BuyPurchasable(&babe, {}));
    EXPECT_FALSE(Main().BuyPurchasable(&pet, {}));
    // A refused purchase must not take gold either.
    EXPECT_EQ(state.wallet.Gold, 1000 - spent);
}

TEST_F(FarmLife, ATimeSkipOfFiveHoursCostsTenGoldAndCountsFiveHours) {
    // Exactly the price of one skip, so the second attempt at the end fails for want of gold.
    harness::Harness& game = Launch({{"Gold", "10"}});
    game.Wait(0.1);
    GameState& state = Main().State();
    const int scoreBefore = state.online.Score;
    Upgrade& skip = state.catalogue.GoldUpgrades[0];
    // The test picks the upgrade by its place in the catalogue; if the order changes, it stops
    // here instead of buying something else.
    ASSERT_EQ(skip.kind, UpgradeType::TimeSkip5Hours);
    EXPECT_TRUE(Main().BuyPurchasable(&skip, {}));
    EXPECT_EQ(state.wallet.Gold, 0);
    // Ten gold at 15 points each.
    EXPECT_EQ(state.online.Score - scoreBefore, 150);
    // This achievement counts the hours skipped, the next one the purchases, so one skip gives 5
    // and 1.
    EXPECT_EQ(state.achievements[ACHIEVEMENT_SKIP_TIME].GetProgressCounter(), 5u);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_GOLD_UPGRADES].GetProgressCounter(), 1u);
    EXPECT_FALSE(Main().BuyPurchasable(&skip, {}));
}

}  // namespace

namespace {

// Counts the sprites among the picker's nodes that show exactly this picture. Labels and other
// nodes fail the cast and are passed over.
int CountShown(const ChooseZombieLayer& picker, const std::string& picture) {
    int count = 0;
    for (engine::Node* node : picker.GetShownNodes()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite && sprite->GetPictureName() == picture) ++count;
    }
    return count;
}

TEST_F(FarmLife, TheFirstPlotsPickerShowsOneLiveZombieAndTheRestLocked) {
    harness::Harness& game = Launch();
    auto& picker = dynamic_cast<ChooseZombieLayer&>(Dialog(MENU_CHOOSE_ZOMBIE));
    picker.SetupForPlot(0);
    std::string error;
    ASSERT_TRUE(game.Show(MENU_CHOOSE_ZOMBIE, &error)) << error;
    ASSERT_NE(picker.GetFigure(0), nullptr);
    // Slot 0 alone holds a live figure; the locked ones show a silhouette picture and have no
    // Zombie behind them.
    for (int slot = 1; slot < ChooseZombieLayer::kSlots; ++slot) EXPECT_EQ(picker.GetFigure(slot), nullptr) << slot;
    // Five grey stars and no bonus under the one zombie owned.
    EXPECT_EQ(CountShown(picker, "star.png"), 5);
    for (engine::Node* node : picker.GetShownNodes()) {
        const auto* star = dynamic_cast<const engine::Sprite*>(node);
        if (!star || star->GetPictureName() != "star.png") continue;
        EXPECT_EQ(star->GetColor(), (engine::Color3B{128, 128, 128}));
        EXPECT_EQ(star->GetOpacity(), 150);
    }
    // Becomes true once a label reads "+0%"; the |= keeps it true whatever labels follow.
    bool noBonus = false;
    for (engine::Node* node : picker.GetShownNodes())
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) noBonus |= label->GetString() == "+0%";
    EXPECT_TRUE(noBonus);
    for (const char* silhouette : {"lab_zombie10_silhouette.png", "lab_zombie19_silhouette.png",
                                   "lab_zombie28_silhouette.png", "lab_zombie37_silhouette.png"})
        EXPECT_EQ(CountShown(picker, silhouette), 1) << silhouette;
    EXPECT_EQ(CountShown(picker, "lab_animal_zombie01.png"), 1);
    EXPECT_EQ(CountShown(picker, "animal_card.png"), 25);
    // Five epic cards to each of the 25 animal cards, 125 in all.
    EXPECT_EQ(CountShown(picker, "epic_card.png"), 5 * 25);

    // A choice hands the plot to the farm and closes the picker.
    const Zombie* figure = picker.GetFigure(0);
    // The figure's position is in its parent's space, so the parent's transform turns it into the
    // world point a tap needs. The 60 is added before the transform and so scales with the parent.
    game.Tap(figure->GetParent()->NodeToWorldTransform().Apply(figure->GetPosition() + engine::Vec2{0.0f, 60.0f}));
    EXPECT_EQ(game.Overlay(), std::nullopt);
    EXPECT_EQ(Main().State().progress.ZombiePlotsUnlocked, 1);
    EXPECT_TRUE(picker.GetShownNodes().empty());
}

TEST_F(FarmLife, NewPlotsOpenFeaturesAndAPlotBoughtAgainTakesNoStepBack) {
    // Overrides the finished tutorial that Launch stores, so the first choice of a zombie also has
    // a step to move on from.
    harness::Harness& game = Launch({{"CurrentTutorialStep", "1"}});
    game.Wait(0.1);
    GameState& state = Main().State();
    Main().OnChooseZombieForPlot(0, 0, 0);
    EXPECT_EQ(state.tutorial.CurrentTutorialStep, TutorialStep::CollectTenViruses);
    EXPECT_EQ(state.progress.ZombiePlotsUnlocked, 1);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_PLOTS].GetProgressCounter(), 1u);

    // The third plot announces the wars half a second later and schedules the first time-skip offer.
    Main().OnChooseZombieForPlot(2, 0, 2);
    // The count follows the plot's index, not the number of choices: index 2 gives 3, although
    // plot 1 was never chosen here.
    EXPECT_EQ(state.progress.ZombiePlotsUnlocked, 3);
    // The second of tolerance takes in the time already waited since kStart.
    EXPECT_NEAR(state.timers.NextTimeSkipWithVideoAdTime, kStart + 15.0, 1.0);
    // Just past the half second after which the announcement is due.
    game.Wait(0.6);
    EXPECT_EQ(game.Overlay(), MENU_FEATURE_UNLOCKED);

    // After a sacrifice plot 0 is bought again: the six plots once owned still count.
    state.achievements[ACHIEVEMENT_PLOTS].SetProgress(6);
    Main().OnChooseZombieForPlot(0, 0, 0);
    // Plot 0 alone would count as 1; progress once reached must not drop back to that.
    EXPECT_EQ(state.achievements[ACHIEVEMENT_PLOTS].GetProgressCounter(), 6u);
}

TEST_F(FarmLife, ABragThatWantedALoginOpensTheWarsWindowOnItsFriendsTab) {
    harness::Harness& game = Launch();
    GameManager& manager = *GameApp::sharedGameManager();
    auto& window = dynamic_cast<MultiplayerLayer&>(Dialog(MENU_MULTIPLAYER));
    // Other answers change nothing.
    Main().OnSocialShareDone(SHARE_FAILED);
    game.Wait(0.1);
    EXPECT_EQ(game.Overlay(), std::nullopt);
    Main().OnSocialShareDone(SHARE_NEEDS_LOGIN);
    game.Wait(0.1);
    EXPECT_EQ(game.Overlay(), MENU_MULTIPLAYER);
    EXPECT_EQ(window.GetCurrentTab(), MP_TAB_FRIENDS);
    // Closed again, so that the next opening can be told from this one.
    manager.GetMenuScene()->HideOverlayMenu(false);
    // The answer came while the game was away: the window waits for the return.
    manager.OnApplicationEnterBackground();
    Main().OnSocialShareDone(SHARE_NEEDS_LOGIN);
    // Checked before the return to the foreground: the answer is kept, but no window opens yet.
    EXPECT_EQ(game.Overlay(), std::nullopt);
    manager.OnApplicationEnterForeground();
    game.Wait(0.1);
    EXPECT_EQ(game.Overlay(), MENU_MULTIPLAYER);
    EXPECT_EQ(window.GetCurrentTab(), MP_TAB_FRIENDS);
}

// Records the reminders the game asks the system for, as the phone would hold them.
class RecordedReminders final : public platform::LocalNotifier {
public:
    // Holds references to the test's own variables, so that they can be read after the notifier is
    // handed over. Both must outlive it.
    RecordedReminders(std::map<std::string, int>& pending, int& asked) : pending_(pending), asked_(asked) {}
    bool IsAvailable() override { return true; }
    void Schedule(const std::string& key, const std::string& text, int delay, const std::string&) override {
        EXPECT_FALSE(text.empty()) << key;
        // One notice is held for a key: asking again replaces the delay, while asked_ still counts
        // the request.
        pending_[key] = delay;
        ++asked_;
    }
    void Cancel(const std::string& key) override { pending_.erase(key); }
    void CancelAll() override { pending_.clear(); }

private:
    std::map<std::string, int>& pending_;
    int& asked_;
};

TEST_F(FarmLife, LeavingAsksForTheComeBackAndRaidRemindersAndReturningCancelsThem) {
    std::map<std::string, int> pending;
    int asked = 0;
    // Installed before the launch, so requests made while the game starts are recorded too.
    platform::LocalNotifications::Install(std::make_unique<RecordedReminders>(pending, asked));
    harness::Harness& game = Launch({{"ZombiePlotsUnlocked", "1"}});
    // A raid in its attack phase with 1000 s spent: its retreat is the one notice, besides the four reminders.
    Main().State().raid.CommandoAttackState = 3;
    // With 1000 s spent, the retreat is expected in 6200 s, so the attack phase lasts 7200 s.
    Main().State().raid.CommandoAttackTime = 1000.0;
    Main().OnApplicationEnterBackground();
    // Delays in seconds: the four come-back reminders stand for 2, 4, 7 and 14 days.
    const std::map<std::string, int> expected{{"kCommandoRetreatPushNotification", 6200},
                                              {"kComeBack1PushNotificationName", 172800},
                                              {"kComeBack2PushNotificationName", 345600},
                                              {"kComeBack3PushNotificationName", 604800},
                                              {"kComeBack4PushNotificationName", 1209600}};
    // The free spin's reminder is taken out of a copy, as it is checked by itself further down;
    // pending stays as the game left it.
    std::map<std::string, int> scheduled = pending;
    scheduled.erase("SpinAndWinLocalPushNotification");
    EXPECT_EQ(scheduled, expected);
    // The window minimised and back again: the game asked anew, and the return cancels all but the free games'
    // reminders.
    const int askedBefore = asked;
    game.Away(60.0);
    EXPECT_GT(asked, askedBefore);
    for (const auto& [key, delay] : pending) EXPECT_EQ(key, "SpinAndWinLocalPushNotification");
    // A video spin waits half a day for the next free one, and says so.
    Main().SetNextFreeSpinAndWinTime(true, false);
    Main().SetNextFreeEpicMemGameTime(true, false);
    // The subscript adds a missing key with the value 0, so a reminder never asked for fails the
    // comparison. The expected waits are 12 hours for the spin and 8 for the other game.
    EXPECT_EQ(pending["SpinAndWinLocalPushNotification"], 43200);
    EXPECT_EQ(pending["EpicMemGamePushNotification"], 28800);
    // The notifier refers to pending and asked, which end with this test body, while the game runs
    // on until TearDown. It has to be taken out before that.
    platform::LocalNotifications::Install(nullptr);
}

// Records the analytics events the game reports.
class RecordedEvents final : public platform::Analytics {
public:
    explicit RecordedEvents(std::vector<std::string>& events) : events_(events) {}
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override {
        std::string line = name;
        // A std::map goes through its keys in alphabetical order, so the recorded line is the same
        // each time, with item_name before value.
        for (const auto& [key, value] : parameters) line.append(" ").append(key).append("=").append(value);
        events_.push_back(line);
    }

private:
    std::vector<std::string>& events_;
};

TEST_F(FarmLife, GoldEarnedAndSpentLevelsAndVideosAreReported) {
    Launch();
    std::vector<std::string> events;
    auto& analytics = platform::Services().analytics;
    // The exchange comes after the launch, so events from the start of the game are not recorded.
    // The installed object is put back before the checks, since the recorder refers to a vector
    // that ends with this test.
    std::unique_ptr<platform::Analytics> installed = std::move(analytics);
    analytics = std::make_unique<RecordedEvents>(events);
    // Gold added with true is reported as earned, the 3 added with false is not; hence two events
    // for three calls. The balance counts them all: 12 + 3 - 8 = 7.
    Main().AddGold(12, true);
    Main().AddGold(3, false);
    Main().Model().SubGold(8, "zombox");
    analytics = std::move(installed);
    const std::vector<std::string> expected{
        "earn_virtual_currency value=12 virtual_currency_name=gold",
        "spend_virtual_currency item_name=zombox value=8 virtual_currency_name=gold"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Main().State().wallet.Gold, 7);
}

// Records what reaches the platform's game services.
class RecordedGameServices final : public platform::GameServices {
public:
    explicit RecordedGameServices(std::vector<std::string>& calls) : calls_(calls) {}
    // Available and signed in, so the game has no reason to hold its achievements back.
    bool IsAvailable() const override { return true; }
    bool IsSignedIn() const override { return true; }
    void SignIn() override {}
    void UnlockAchievement(const std::string& name) override { calls_.push_back("unlock " + name); }
    void SubmitAchievement(const std::string& name, float percent) override {
        // Two decimals fix the text of a fraction: two plots of three become 66.67.
        calls_.push_back(fmt::format("submit {} {:.2f}", name, percent));
    }
    // Scores and saved games are dropped, so the record holds achievements alone.
    void SubmitScore(const std::string&, std::int64_t) override {}
    void RequestSavedGameNames() override {}
    void RequestSavedGame(const std::string&) override {}
    void WriteSavedGame(const std::string&, const std::vector<std::uint8_t>&) override {}

private:
    std::vector<std::string>& calls_;
};

TEST_F(FarmLife, AnAchievementStepReachesTheGameServicesAsEachStoreTakesIt) {
    struct Case {
        desktop::Store store;
        std::vector<std::string> calls;  // after two of three plots, then the third given twice
    };
    // The steps need 3, 6 and 9 plots. Two plots make 66.67, 33.33 and 22.22 percent, three make
    // 100, 50 and 33.33. The third plot is given twice, yet each percentage is expected once.
    const Case cases[] = {
        // The other builds hear of a step once it is complete.
        {desktop::Store::Google, {"unlock Three"}},
        // The Amazon build takes each percent a step reaches, once; the plots count towards all three steps.
        {desktop::Store::Amazon,
         {"submit Three 66.67", "submit Six 33.33", "submit Nine 22.22", "submit Three 100.00", "submit Six 50.00",
          "submit Nine 33.33"}},
    };
    for (const Case& c : cases) {
        // Built here instead of through Launch, which offers no choice of store.
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kStart;
        options.store = c.store;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", std::to_string(kTutorialOver));
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        std::vector<std::string> calls;
        auto& services = platform::Services().gameServices;
        // Exchanged after the launch and put back before the game ends, as the recorder refers to
        // a vector local to this round.
        std::unique_ptr<platform::GameServices> installed = std::move(services);
        services = std::make_unique<RecordedGameServices>(calls);
        AchievementGroup& plots = Main().State().achievements[ACHIEVEMENT_PLOTS];
        plots.SetProgress(2);
        // Frames run between the second plot and the third, so both values have their chance to be
        // reported.
        game_->Wait(0.1);
        plots.SetProgress(3);
        plots.SetProgress(3);
        game_->Wait(0.1);
        services = std::move(installed);
        EXPECT_EQ(calls, c.calls);
        game_.reset();
        fs::remove_all(dir_);
    }
}

// Starts farms whose plots already hold zombies. Plot gives the stored values of one plot, a test
// joins the lists of several and adds ZombiePlotsUnlocked itself, since Plot does not set it, and
// LaunchWith stores everything before the game starts.
class FarmWithPlots : public FarmLife {
protected:
    // Takes a vector, which a test can put together step by step, where Launch needs its values
    // written out in the call. Here too the given values are stored last and win over the
    // defaults.
    harness::Harness& LaunchWith(const std::vector<std::pair<std::string, std::string>>& values) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kStart;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", std::to_string(kTutorialOver));
        game_->Set("LastSaveTimestamp", std::to_string(kStart));
        for (const auto& [key, value] : values) game_->Set(key, value);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    // One kind of zombie on a bought plot; automated unless said otherwise.
    static std::vector<std::pair<std::string, std::string>> Plot(int plot, int zombies, bool automated = true) {
        // For plot 1 the keys begin with "ZombiePlot1_".
        const std::string p = "ZombiePlot" + std::to_string(plot) + "_";
        std::vector<std::pair<std::string, std::string>> values{
            {p + "State", "2"},
            {p + "NumberOfZombies", std::to_string(zombies)},
            {p + "ZombieType", "0"},
            {p + "ZombieIndex", std::to_string(plot)},
            {p + "TotalZombiesSpawned", std::to_string(zombies)},
            // A cycle under way.
            {p + "VirusProductionTimeLeft", zombies > 0 ? "0.5" : "0"},
        };
        // Automation is a purchase stored apart from the plot's own keys, for plot 1 under
        // PurchasedPlotVirusUpgrades1. Without it the plot is bought but not automated.
        if (automated) values.push_back({"PurchasedPlotVirusUpgrades" + std::to_string(plot), "0"});
        return values;
    }
    // Two plots bought and the 10 gold of the first time skip.
    harness::Harness& LaunchWithGoldForATimeSkip(std::vector<std::pair<std::string, std::string>> first,
                                                 const std::vector<std::pair<std::string, std::string>>& second) {
        // The first list is a copy, so the second plot and the shared values can be appended
        // without touching the caller's.
        first.insert(first.end(), second.begin(), second.end());
        first.push_back({"ZombiePlotsUnlocked", "2"});
        first.push_back({"Gold", "10"});
        harness::Harness& game = LaunchWith(first);
        game.Wait(0.1);
        return game;
    }
    static std::string WelcomeBackAmount() {
        // A cast to a reference throws when the layer is of another type, so a wrong dialog fails
        // the test here instead of giving a null pointer.
        return dynamic_cast<WelcomeBackLayer&>(Dialog(MENU_WELCOME_BACK)).GetAmountLabel()->GetString();
    }
};

TEST_F(FarmWithPlots, AnHourAwayWithTenZombiesOnTheFirstPlotMakes60K) {
    auto values = Plot(0, 10);
    values.push_back({"ZombiePlotsUnlocked", "1"});
    harness::Harness& game = LaunchWith(values);
    game.Wait(0.1);
    // The 60K expected for these 3600 s come to about 16.7 viruses a second for the ten zombies.
    game.Away(3600.0);
    ASSERT_EQ(game.Overlay(), MENU_WELCOME_BACK);
    EXPECT_EQ(WelcomeBackAmount(), "60K");
    // The viruses wait on the plot's stack, not in the balance.
    EXPECT_TRUE(Main().State().wallet.Viruses < engine::BigNumber(100000));
}

TEST_F(FarmWithPlots, AVideoDoublesWhatTheZombiesMadeAwayOnceInTwoHours) {
    auto values = Plot(0, 10);
    values.push_back({"ZombiePlotsUnlocked", "1"});
    values.push_back({"PlayTimeStartTime", std::to_string(kStart - 86400.0)});
    harness::Harness& game = LaunchWith(values);
    game.Wait(0.1);
    game.Away(3600.0);
    ASSERT_EQ(game.Overlay(), MENU_WELCOME_BACK);
    // Both amounts are read before the video, as the doubling is measured against them: the stack
    // as it stood, and the part of it made while away.
    const engine::BigNumber away = Main().GetZombiePlot(0)->GetOfflineViruses();
    const engine::BigNumber stack = Main().GetZombiePlot(0)->GetVirusesOnStack();
    game.Wait(0.5);
    // Finds the first entry on screen with exactly this text, or nothing. It takes a new dump at
    // each call, so the same question can be asked before and after the video.
    const auto find = [&game](const std::string& text) {
        for (const engine::DumpEntry& entry : game.Dump())
            if (entry.text == text) return std::optional<engine::DumpEntry>(entry);
        return std::optional<engine::DumpEntry>();
    };
    const auto button = find("Double idle viruses?!");
    const auto gone = find("You were gone for:");
    ASSERT_TRUE(button && gone);
    // A big button's label: 0.8 against the texts' 0.7.
    EXPECT_NEAR(button->box.size.height / gone->box.size.height, 0.8f / 0.7f, 0.01f);
    game.TakeStats();
    // The box is given by its origin and size, so half the size is added to hit the middle of the
    // label.
    game.Tap({button->box.origin.x + button->box.size.width / 2, button->box.origin.y + button->box.size.height / 2});
    game.Wait(6.0);  // the video

    // The stack holds the time away a second time, beside what the plot made during the video's seconds.
    const engine::BigNumber doubled = Main().GetZombiePlot(0)->GetVirusesOnStack();
    EXPECT_TRUE(doubled >= stack + away) << doubled.ToString() << " " << stack.ToString() << " " << away.ToString();
    // At about 16.7 viruses a second the plot makes little more than a hundred during the wait and
    // the video. The margin of 20000 covers that with ease, yet stays far below the 60K that a
    // second payment would add.
    EXPECT_TRUE(doubled < stack + away + engine::BigNumber(20000)) << doubled.ToString();
    EXPECT_TRUE(find("+60K"));
    EXPECT_FALSE(find("Double idle viruses?!"));
    const std::vector<std::string> sounds = game.TakeStats().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "dailydouble.wav"), sounds.end());
    EXPECT_TRUE(Main().IsDoubleOfflineVirusesAvailable() == false);

    // Within two hours the next welcome back offers nothing.
    game.Tap(Dialog(MENU_WELCOME_BACK).GetCloseSprite()->GetPosition());
    // One more hour, so the video was watched less than two hours ago when the player returns.
    game.Away(3600.0);
    ASSERT_EQ(game.Overlay(), MENU_WELCOME_BACK);
    game.Wait(0.5);
    EXPECT_FALSE(find("Double idle viruses?!"));
}

TEST_F(FarmWithPlots, FoodRunsOutOnTheWayAndTheFeedingFollowsTheWelcomeBack) {
    // Plot 0 is bought but empty, so the second plot is the only producer.
    auto values = Plot(1, 1);
    // Bought, with no zombies and no automation, so it adds nothing to the amount.
    for (auto& value : Plot(0, 0, false)) values.push_back(value);
    values.push_back({"ZombiePlotsUnlocked", "2"});
    values.push_back({"ZombiesFedLevel", "0.25"});
    harness::Harness& game = LaunchWith(values);
    game.Wait(0.1);
    // 100000 s are 86400 + 3 * 3600 + 46 * 60 + 40, the day, hours, minutes and seconds expected
    // in the time label.
    game.Away(100000.0);
    ASSERT_EQ(game.Overlay(), MENU_WELCOME_BACK);
    // A fed level of 0.25 lasts 21600 s. One zombie on this plot makes 2.4 viruses a second, which
    // gives 51840; the rest of the 100000 s adds nothing.
    EXPECT_EQ(WelcomeBackAmount(), "51.8K");
    // The whole time away is reported.
    EXPECT_EQ(dynamic_cast<WelcomeBackLayer&>(Dialog(MENU_WELCOME_BACK)).GetTimeLabel()->GetString(),
              "1 days, 3 hours, 46 mins, 40 secs");
    game.Wait(0.5);
    game.Tap(Dialog(MENU_WELCOME_BACK).GetCloseSprite()->GetPosition());
    EXPECT_EQ(game.Overlay(), MENU_FEED);
    // Closing the welcome back has also cleared the sum of what was made away.
    EXPECT_TRUE(Main().GetOfflineVirusesSum().IsZero());
}

TEST_F(FarmWithPlots, ASwipeCollectsEachPlotItEntersOnce) {
    auto values = Plot(0, 5);
    for (auto& value : Plot(1, 5)) values.push_back(value);
    values.push_back({"ZombiePlot0_VirusesOnStack", "1000"});
    values.push_back({"ZombiePlot1_VirusesOnStack", "2000"});
    values.push_back({"ZombiePlotsUnlocked", "2"});
    harness::Harness& game = LaunchWith(values);
    // The plots' cycles have 0.5 s left, so this short wait completes none and the stacks still
    // hold 1000 and 2000.
    game.Wait(0.1);
    const engine::Vec2 plot0 = Main().GetZombiePlotPosition(0);
    const engine::Vec2 plot1 = Main().GetZombiePlotPosition(1);
    const engine::BigNumber before = Main().State().wallet.Viruses;
    // Into plot 0, about inside it, on to plot 1 and back into plot 0, whose stack is empty by then.
    game.Press(plot0);
    game.Move(plot0 + engine::Vec2{10.0f, 5.0f});
    game.Move(plot1);
    game.Move(plot0);
    game.Release(plot0);
    // Exactly the two stacks together. No frame is waited for between the touches, so nothing is
    // produced in the meantime.
    EXPECT_EQ(Main().State().wallet.Viruses - before, engine::BigNumber(3000));
    EXPECT_TRUE(Main().GetZombiePlot(0)->IsVirusStackEmpty());
    EXPECT_TRUE(Main().GetZombiePlot(1)->IsVirusStackEmpty());
    EXPECT_NE(Main().GetSwipeStreak(), nullptr);
}

TEST_F(FarmWithPlots, ATapOnTheFirstPlotForSaleOpensThePicker) {
    // A tutorial still at step 1 and no stored plots, so the first plot is for sale.
    harness::Harness& game = LaunchWith({{"CurrentTutorialStep", "1"}});
    game.Wait(0.5);
    game.Tap(Main().GetZombiePlotPosition(0));
    EXPECT_EQ(game.Overlay(), MENU_CHOOSE_ZOMBIE);
    EXPECT_EQ(dynamic_cast<ChooseZombieLayer&>(Dialog(MENU_CHOOSE_ZOMBIE)).GetPlot(), 0);
}

TEST_F(FarmWithPlots, AFiveHourTimeSkipPaysWhatFiveHoursOfTheSecondPlotMake) {
    // Plot 0 is bought but empty, so whatever the skip pays comes from the five zombies on plot 1.
    harness::Harness& game = LaunchWithGoldForATimeSkip(Plot(0, 0, false), Plot(1, 5));
    GameState& state = Main().State();
    const engine::BigNumber before = state.wallet.Viruses;
    ASSERT_TRUE(Main().BuyPurchasable(&state.catalogue.GoldUpgrades[0], {}));
    // The purchase does not pay at once; the viruses fly in over the next moments.
    game.Wait(1.0);
    EXPECT_EQ(state.wallet.Gold, 0);
    // 216000 viruses over five hours, 18000 s, are 12 a second, or 2.4 for each of the five
    // zombies.
    EXPECT_EQ(GameManager::FormatBigNumberTextShortWithPostfix(state.wallet.Viruses - before, false, true), "216K");
    EXPECT_TRUE(Main().GetZombiePlot(1)->GetVirusesWithTimeSkip().IsZero());
}

// The viruses of a time skip fly in plot by plot, a tenth of a second apart; a save in between pays the rest at
// once, since the plots' share of a time skip is not saved.
TEST_F(FarmWithPlots, AGameClosedWhileATimeSkipsVirusesFlyInKeepsThemAll) {
    constexpr std::uint64_t kFiveHours = 5ULL * 3600ULL;  // the first gold time skip
    harness::Harness& game = LaunchWithGoldForATimeSkip(Plot(0, 5), Plot(1, 5));
    GameState& state = Main().State();
    const engine::BigNumber before = state.wallet.Viruses;
    // Worked out from the plots' rates before the purchase: both plots together, times 18000 s.
    const engine::BigNumber skipped =
        (Main().GetZombiePlot(0)->GetVirusProductionPerSec() + Main().GetZombiePlot(1)->GetVirusProductionPerSec()) *
        engine::BigNumber(kFiveHours);
    ASSERT_TRUE(Main().BuyPurchasable(&state.catalogue.GoldUpgrades[0], {}));
    game.Wait(0.15);  // the first plot is paid, the second is still to come
    game.Quit();
    game_.reset();
    // No plot values are passed, so the farm comes from what the closed game saved.
    LaunchWith({});
    // Read through Main again, since the reference taken above belonged to the game that has
    // ended. The short form shown to the player is compared, so small differences in the last
    // digits do not count.
    EXPECT_EQ(GameManager::FormatBigNumberTextShortWithPostfix(Main().State().wallet.Viruses - before, false, true),
              GameManager::FormatBigNumberTextShortWithPostfix(skipped, false, true));
}

TEST_F(FarmWithPlots, LevelStarsFlyTwoAtATimeToTheLevelCounter) {
    harness::Harness& game = LaunchWith({{"PlayerLevelCollectStarsRemaining", "3"}, {"PlayerLevelCounter", "10"}});
    // Long enough for the first flight to leave but not the second, so 3 - 2 = 1 star is still
    // waiting.
    game.Wait(0.05);
    // The first flight takes two, the next the one left.
    EXPECT_EQ(Main().State().progress.PlayerLevelCollectStarsRemaining, 1);
    game.Wait(1.0);
    EXPECT_EQ(Main().State().progress.PlayerLevelCollectStarsRemaining, 0);
    // All three arrive, 10 + 3, although the last flight carries only one.
    EXPECT_EQ(Main().State().progress.PlayerLevelCounter, 13);
}

TEST_F(FarmWithPlots, ADamagedValueOfTheFarmsLifeStillLoadsAndPlays) {
    // One damaged value a round: far out of range, negative, not a number at all, or pointing at a
    // step or plot high above the usual ones. The nan matters because it compares false with
    // everything and so slips through a plain range check.
    const std::pair<const char*, const char*> damaged[] = {
        {"LastSaveTimestamp", "-1e300"},
        {"LastSaveTimestamp", "rubbish"},
        {"ZombiesFedLevel", "-3"},
        {"VideoForZomboxAddTicketTimeLeft", "-1e30"},
        {"CurrentTutorialStep", "99"},
        {"PopcornStandActivatedRemainingTime", "nan"},
        {"PlayerLevelCollectStarsFromPlot", "12"},
        {"PlayerLevelCollectStarsRemaining", "-7"},
    };
    for (const auto& [key, value] : damaged) {
        SCOPED_TRACE(std::string(key) + "=" + value);
        auto values = Plot(0, 3);
        values.push_back({"ZombiePlotsUnlocked", "1"});
        // Added last, so it replaces a sound value stored under the same key, such as the
        // LastSaveTimestamp from LaunchWith.
        values.push_back({key, value});
        harness::Harness& game = LaunchWith(values);
        game.Wait(0.5);
        game.Away(3600.0);
        // Whether a dialog opens after the time away depends on the damage. One that did is
        // closed, so the tap below reaches the plot.
        if (game.Overlay()) GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
        game.Tap(Main().GetZombiePlotPosition(0));
        game.Wait(1.0);
        // The test asks only that the game gets this far with its main screen shown; what a
        // damaged value is turned into is not checked.
        EXPECT_TRUE(Main().IsShownOnce());
        game_.reset();
        fs::remove_all(dir_);
    }
}

}  // namespace
