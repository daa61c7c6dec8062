// The visitors' rewards in the real game: the time-skip offer and the main screen's own videos, the dance's bar
// and the collect hint, the revive dialog, punches along a swipe, the raid's dialogs and roses, the farm's
// murmurs, a reset that sends the visitors away, and the cinema that opens even when its tutorial step passed
// during a dance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/double_cat_gift_layer.h"
#include "dialogs/revive_layer.h"
#include "dialogs/ruruzivura_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/commando.h"
#include "farm/zombie.h"
#include "farm/zombie_plot.h"
#include "features/feature_game.h"
#include "model/economy/visitors.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::BigNumber;
using engine::Vec2;
using features_test::FeatureGame;
using features_test::kNow;
namespace fs = std::filesystem;

using Keys = std::vector<std::pair<std::string, std::string>>;

// Plots 0 and 1 with twelve zombies each, not automated.
Keys StockedFarm(Keys more = {}) {
    // The plots' keys are built from their index, so plot 1 gets "ZombiePlot1_State",
    // "ZombiePlot1_NumberOfZombies" and so on: four keys a plot, eight in all.
    Keys keys;
    for (int plot = 0; plot < 2; ++plot) {
        const std::string key = "ZombiePlot" + std::to_string(plot) + "_";
        keys.insert(keys.end(), {{key + "State", "2"},
                                 {key + "NumberOfZombies", "12"},
                                 {key + "ZombieType", "0"},
                                 {key + "ZombieIndex", "0"}});
    }
    // The caller's keys follow the eight built here; with the default {} the list is the plain
    // stocked farm.
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Shorthands over the game the base fixture launches. They look the wallet and the scene up at
// each call, so they stay right when a test closes its game and launches another.
class Rewards : public FeatureGame {
protected:
    static BigNumber Viruses() { return Main().State().wallet.Viruses; }
    static MenuScene& Scene() { return *GameApp::sharedGameManager()->GetMenuScene(); }
    // Takes the game's stats to count, so a count covers what has played since the last take.
    // Tests that want a clean start call TakeStats first and drop the result.
    int CountSounds(const std::string& prefix) {
        const auto sounds = game_->TakeStats().sounds;
        // rfind with position 0 can match nowhere but at the start, which makes it a prefix test:
        // "collect_virus" counts any sound whose name begins so, whatever number or extension
        // follows.
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                              [&](const std::string& name) { return name.rfind(prefix, 0) == 0; }));
    }
};

// --- The time-skip offer --------------------------------------------------------------------------------------

TEST_F(Rewards, ATimeSkipOfferPaysFiveMinutesOfProductionForAWatchedVideo) {
    // The saved time lies one second before the launch, so the offer is already due when the farm
    // opens and half a second is enough to see it.
    harness::Harness& game = Launch(StockedFarm({{"NextTimeSkipWithVideoAdTime", std::to_string(kNow - 1)}}));
    game.Wait(0.5);
    engine::Node* offer = Main().HUD().HUDTimeSkip;
    ASSERT_TRUE(offer->IsVisible());
    // Five minutes are 300 seconds, multiplied by what both stocked plots make in a second
    // together. The sum is taken from the live plots, so it follows any change in the production
    // figures.
    const BigNumber expected =
        (Main().GetZombiePlot(0)->GetVirusProductionPerSec() + Main().GetZombiePlot(1)->GetVirusProductionPerSec()) *
        BigNumber(300);
    // With a production of zero, the comparisons below would hold without anything having been
    // paid.
    ASSERT_FALSE(expected.IsZero());
    EXPECT_EQ(Main().GetTimeSkipWithVideoAdViruses(), expected);
    EXPECT_EQ(Main().HUD().HUDTimeSkipValueLabel->GetString(),
              GameManager::FormatBigNumberTextShortWithPostfix(expected, false, true));
    // The next offer is due an hour after this one began.
    EXPECT_NEAR(Main().State().timers.NextTimeSkipWithVideoAdTime, kNow + 3600.0, 1.0);

    // The difference can be compared exactly because the plots are not automated: the seven
    // seconds of waiting bring no income of their own, and what is added is the reward.
    const BigNumber before = Viruses();
    const int score = Main().State().online.Score;
    game.Tap(offer->GetPosition());
    game.Wait(7.0);
    EXPECT_EQ(Viruses() - before, expected);
    EXPECT_EQ(Main().State().online.Score - score, 30);
    // A start time of 0.0 means no offer is running. The skipped-video test below relies on the
    // opposite: there the time stays nonzero because the offer was not paid.
    EXPECT_EQ(Main().State().timers.TimeSkipWithVideoAdStartTime, 0.0);
    EXPECT_FALSE(offer->IsVisible());
}

TEST_F(Rewards, AFarmThatNeverHadAnOfferGetsItsFirstFifteenSecondsAfterItOpens) {
    harness::Harness& game = Launch(StockedFarm());
    // The saved keys hold no offer time here, so the launch itself has to set one. The second of
    // tolerance covers the time the launch takes.
    EXPECT_NEAR(Main().State().timers.NextTimeSkipWithVideoAdTime, kNow + 15.0, 1.0);
    game.Wait(16.0);
    EXPECT_TRUE(Main().HasTimeSkipWithVideoAd(false));
    EXPECT_TRUE(Main().HUD().HUDTimeSkip->IsVisible());
    // Set by hand, the next offer comes in an hour, or soon.
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    // The argument picks the delay: false adds 3600 seconds, true adds 15. The sums match exactly
    // because no Wait comes between reading the clock and the two calls.
    Main().SetNextTimeSkipWithVideoAdTime(false);
    EXPECT_DOUBLE_EQ(Main().State().timers.NextTimeSkipWithVideoAdTime, now + 3600.0);
    Main().SetNextTimeSkipWithVideoAdTime(true);
    EXPECT_DOUBLE_EQ(Main().State().timers.NextTimeSkipWithVideoAdTime, now + 15.0);
}

TEST_F(Rewards, OnlyACompletionReportPaysAndAnotherScreensVideoDropsTheRequest) {
    // The offer is due at launch, as in the first test, and the cinema has tickets, so that its
    // play button can be pressed further down. Skip makes the videos end without a completion
    // report.
    harness::Harness& game = Launch(StockedFarm({{"NextTimeSkipWithVideoAdTime", std::to_string(kNow - 1)},
                                                 {"RuruzivuraTickets", "3"},
                                                 {"RuruzivuraFirstTicketsDone", "true"}}),
                                    harness::VideoChoice::Skip);
    game.Wait(0.5);
    const BigNumber before = Viruses();
    // Compares with the balance taken above, so any change of the wallet counts as a payment,
    // whatever its amount.
    const auto paid = [&] { return Viruses() != before; };
    // A video closed before any report pays nothing.
    Main().RequestMainVideo(VideoPurpose::TimeSkip);
    // The hide is delivered by hand straight after the request, before the video had any time to
    // report.
    Main().OnVideoAdDidHide();
    EXPECT_FALSE(paid());
    // A skipped one neither, and its request stays for a late report...
    game.Wait(7.0);
    EXPECT_FALSE(paid());
    // ...until another screen starts a video: a report that comes after that pays only that screen.
    Open(MENU_RURUZIVURA);
    // The cast is to a reference, so a layer of another type throws std::bad_cast here instead of
    // being used as a cinema.
    auto& cinema = dynamic_cast<RuruzivuraLayer&>(*Scene().GetMenuLayer(MENU_RURUZIVURA));
    cinema.MenuCallback(cinema.GetPlayButton());
    // A completion followed by a hide is the order of a video watched to its end. Were the time
    // skip's request still standing, this report would pay it.
    Main().OnVideoAdVideoCompleted(false);
    Main().OnVideoAdDidHide();
    game.Wait(7.0);
    EXPECT_FALSE(paid());
    // Dropping the request does not end the offer: its start time is still set, so it was neither
    // paid nor cleared.
    EXPECT_NE(Main().State().timers.TimeSkipWithVideoAdStartTime, 0.0);
}

// --- The belly dance's bar and its collect hint ---------------------------------------------------------------

TEST_F(Rewards, TheDanceBarEmptiesAndTheStackIsCollectedUnderItsHint) {
    harness::Harness& game = Launch(StockedFarm({{"ZombiePlot0_VirusesOnStack", "10000"}}));
    const hud::HudNodes& hud = Main().HUD();
    // The width constant is in unscaled units while the bar's texture rectangle is on the screen's
    // scale, hence the factor.
    const float fullBar = hud::kCollectBonusBarWidth * GameApp::sharedGameManager()->GetScaleUnitFactor();
    Main().BellyDance();
    game.Wait(0.1);
    EXPECT_TRUE(hud.HUDCollectBonusBar->IsVisible());
    EXPECT_EQ(hud.HUDCollectBonusLabel->GetString(), "Collect quickly for X4 viruses!");
    // With the 0.1 seconds above, 15 of the dance's 30 seconds have gone, so the bar should be at
    // half its width, give or take a hundredth of the full one.
    game.Wait(14.9);
    EXPECT_NEAR(hud.HUDCollectBonusBar->GetTextureRect().size.width, fullBar / 2.0f, fullBar / 100.0f);
    // Harvesting during the dance is what leaves a stack with the dancer. The balance is read
    // right after it, so later differences show her stack alone.
    Main().GetZombiePlot(0)->CollectViruses();
    const BigNumber afterHarvest = Viruses();

    // This brings the time since the start to 30.5 seconds, just past the dance's end, where the
    // bar gives way to the hint.
    game.Wait(15.5);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);
    EXPECT_FALSE(hud.HUDCollectBonusBar->IsVisible());
    EXPECT_TRUE(hud.HUDCollectHintLabel->IsVisible());
    // The label shows hundredths of the stored amount: the 30000 paid below reads as 300. That is
    // three times the plot's 10000, which together with one share at the harvest makes the
    // promised X4.
    EXPECT_EQ(hud.HUDCollectAmountLabel->GetString(), "300");
    // Her stack keeps the farm to itself: a tap elsewhere collects nothing from her.
    game.Tap({100.0f, 100.0f});
    EXPECT_EQ(Viruses(), afterHarvest);
    game.Wait(2.0);
    // Drops the sounds of the dance and the harvest, so that the five counted below belong to this
    // collection.
    game.TakeStats();
    // The green rays take the tap.
    game.Tap(hud.HUDCollectGlow->GetPosition() - Vec2{0.0f, 60.0f});
    EXPECT_EQ(Viruses() - afterHarvest, BigNumber(30000));
    EXPECT_FALSE(Main().GetBellyDancer()->CanCollectVirusesFromStack());
    // The money is in the wallet at the tap, but the sounds and the fading of the hint take a
    // moment longer.
    game.Wait(1.0);
    EXPECT_EQ(CountSounds("collect_virus"), 5);
    EXPECT_FALSE(hud.HUDCollectHintLabel->IsVisible());
    EXPECT_FALSE(hud.HUDCollectGlow->IsVisible());
}

// --- The revive dialog ----------------------------------------------------------------------------------------

TEST_F(Rewards, AGraveOffersItsZombiesBackForTwoGold) {
    struct Case {
        int gold;
        bool revived;
    };
    // The two cases sit on both sides of the price: one gold is one short, two is exactly enough
    // and leaves an empty wallet.
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.gold);
        harness::Harness& game = Launch(StockedFarm({{"Gold", std::to_string(c.gold)}}));
        ZombiePlot& plot = *Main().GetZombiePlot(1);
        plot.KillZombies();
        Main().ShowReviveMenuIfNeeded();
        game.Wait(0.1);
        MyMenuItem* grave = Main().HUD().ReviveButtons[1];
        ASSERT_TRUE(grave->IsVisible());
        // The grave's position is relative to its parent, while Tap wants a point on the screen.
        game.Tap(grave->GetParent()->ConvertToWorldSpace(grave->GetPosition()));
        ASSERT_EQ(game.Overlay(), MENU_REVIVE);
        game.Wait(0.5);
        auto& revive = dynamic_cast<ReviveLayer&>(*Scene().GetMenuLayer(MENU_REVIVE));
        EXPECT_EQ(revive.GetPlot(), 1);
        EXPECT_EQ(revive.GetCountLabel()->GetString(), "+12");
        ASSERT_NE(revive.GetZombie(), nullptr);
        EXPECT_EQ(revive.GetZombie()->GetType(), ZombieType::Regular);
        EXPECT_TRUE(Shows("Revive killed zombies for 2"));

        revive.MenuCallback(revive.GetReviveButton());
        game.Wait(0.5);
        // A refusal must change nothing: with one gold the plot stays at 0 zombies and the gold
        // stays 1. With two, all 12 return and the gold is 0.
        EXPECT_EQ(plot.GetNumberOfZombies(), c.revived ? 12 : 0);
        EXPECT_EQ(Main().State().wallet.Gold, c.revived ? 0 : c.gold);
        if (c.revived)
            EXPECT_FALSE(game.Overlay().has_value());
        else
            EXPECT_EQ(game.Overlay(), MENU_NOT_ENOUGH_GOLD);
        // The second case needs a farm untouched by the first, so the game is closed and then its
        // directory deleted. The references taken above die with the game, which is why this comes
        // last in the loop.
        game_.reset();
        fs::remove_all(dir_);
    }
}

// --- The commandos ---------------------------------------------------------------------------------------------

TEST_F(Rewards, ASwipePunchesACommandoOnceEachTimeItEntersHim) {
    harness::Harness& game = Launch(StockedFarm());
    Main().State().raid.CommandoAttackState = 2;
    Commando& commando = *Main().GetCommando(0);
    commando.Spawn(0);
    game.Wait(1.0);
    ASSERT_EQ(commando.GetState(), CommandoState::Preparing);
    const float s = GameApp::sharedGameManager()->GetScaleUnitFactor();
    // Both points are measured from the commando and scaled with the screen. The asserts after
    // them make a change in his shape or size fail here, not later as a puzzling punch count.
    const Vec2 on = commando.GetPosition() + Vec2{0.0f, 40.0f * s};
    const Vec2 off = commando.GetPosition() + Vec2{0.0f, -200.0f * s};
    ASSERT_TRUE(commando.IsPointInside(on));
    ASSERT_FALSE(commando.IsPointInside(off));

    // The finger goes down outside him, so the first move on is an entry. The next move of two
    // points stays inside and must add nothing.
    game.Press(off);
    game.Move(on);
    game.Move(on + Vec2{2.0f, 2.0f});
    EXPECT_EQ(commando.GetPunchesTaken(), 1);
    // Starts at 2 because one punch has been counted already: leaving and coming back 29 times
    // makes thirty entries in one unbroken swipe.
    for (int entry = 2; entry <= Commando::kPunchesPerReward; ++entry) {
        game.Move(off);
        game.Move(on);
    }
    game.Release(on);
    // The thirtieth paid ten seconds of production and started the count again.
    EXPECT_EQ(commando.GetPunchesTaken(), 0);
    EXPECT_FALSE(Main().State().raid.CommandoAttackVirusesCollected.IsZero());
}

TEST_F(Rewards, ASacrificeSendsAPreparingRaidHome) {
    harness::Harness& game = Launch(StockedFarm());
    auto& raid = Main().State().raid;
    raid.CommandoAttackState = 2;
    for (int index = 0; index < 2; ++index) Main().GetCommando(index)->Spawn(index);
    game.Wait(1.0);
    Main().StartSacrifice();
    // No wait comes before these checks, so the sacrifice has to turn the raid and both commandos
    // around within the call itself.
    EXPECT_EQ(raid.CommandoAttackState, 4);
    for (int index = 0; index < 2; ++index) EXPECT_EQ(Main().GetCommando(index)->GetState(), CommandoState::Retreating);
}

TEST_F(Rewards, TheRaidsDialogsAndRosesWaitForTheFarmInView) {
    harness::Harness& game = Launch(StockedFarm());
    Main().OfferCommandosIntro();
    game.Wait(0.1);
    EXPECT_EQ(game.Overlay(), MENU_COMMANDOS_INTRO);
    EXPECT_TRUE(Main().State().tutorial.CommandosIntroDone);
    EXPECT_TRUE(Main().State().tutorial.CommandosNewIntroDone);
    // The summary waits for the introduction to close.
    Main().OfferCommandoAttackAftermath();
    game.Wait(0.5);
    EXPECT_EQ(game.Overlay(), MENU_COMMANDOS_INTRO);
    Scene().HideOverlayMenu(false);
    game.Wait(0.5);
    EXPECT_EQ(game.Overlay(), MENU_COMMANDO_ATTACK_AFTERMATH);
    Scene().HideOverlayMenu(false);
    game.Wait(1.0);

    // A rose for the idle dancer.
    ASSERT_EQ(Main().GetBellyDancer()->GetState(), BellyDancerState::Idle);
    Main().StartRoseOffers(0.1f);
    game.Wait(0.2);
    // Either commando may be the one who offers the rose, so the check accepts both.
    EXPECT_TRUE(Main().GetCommando(0)->IsOfferingRoseToBellyDancer() ||
                Main().GetCommando(1)->IsOfferingRoseToBellyDancer());
}

// --- The farm's murmurs ----------------------------------------------------------------------------------------

TEST_F(Rewards, ZombiesMurmurNowAndThenAndBelchAfterTheirMeal) {
    harness::Harness& game = Launch(StockedFarm());
    // Drops what played during the launch. CountSounds then takes the stats again after the wait,
    // so the meal's count starts from nothing as well.
    game.TakeStats();
    game.Wait(25.5);
    EXPECT_GE(CountSounds("zombie_idle"), 1);
    Main().QueueAmbientEating();
    game.Wait(1.0);
    EXPECT_EQ(CountSounds("zombie_eat"), 1);
    game.Wait(2.1);
    // Two prefixes are looked for, so the sounds are taken once and searched together; a second
    // CountSounds would find the stats already emptied by the first.
    const auto sounds = game.TakeStats().sounds;
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& name) {
        return name.rfind("belch", 0) == 0 || name.rfind("fart", 0) == 0;
    }));
}

// --- A reset -----------------------------------------------------------------------------------------------------

TEST_F(Rewards, AResetSendsTheVisitorsAwayMidDance) {
    harness::Harness& game = Launch(StockedFarm({{"ZombiePlot0_VirusesOnStack", "10000"}}));
    Main().State().raid.CommandoAttackState = 2;
    Main().GetCommando(0)->Spawn(0);
    Main().BellyDance();
    game.Wait(0.5);
    Main().GetZombiePlot(0)->CollectViruses();
    // Makes sure there is a stack to lose; otherwise the check after the reset would prove nothing
    // about it.
    ASSERT_TRUE(Main().GetBellyDancer()->CanCollectVirusesFromStack());
    Main().ResetGame();
    game.Wait(0.5);
    const BellyDancer& dancer = *Main().GetBellyDancer();
    EXPECT_EQ(dancer.GetState(), BellyDancerState::Hidden);
    EXPECT_FALSE(dancer.CanCollectVirusesFromStack());
    EXPECT_FALSE(Main().IsBellyDancing());
    EXPECT_EQ(Main().GetCommando(0)->GetState(), CommandoState::Hidden);
    EXPECT_FALSE(Main().HUD().HUDCollectBonusBar->IsVisible());
}

// --- The tutorial and the cinema -------------------------------------------------------------------------------

TEST_F(Rewards, TheCinemaOpensWhenItsStepPassedDuringTheFirstDance) {
    harness::Harness& game = Launch(StockedFarm());
    game.Wait(0.5);
    // At step 10 the dance's video closes its dialog, which moves the tutorial on; no progress bar was made.
    Main().State().tutorial.CurrentTutorialStep = TutorialStep::WatchBellyDance;
    Main().BellyDance();
    // The dance is already running when the step is set up, which is the order that leaves the
    // progress bar out.
    Main().SetupTutorialStep(true, true);
    game.Wait(0.5);
    ASSERT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::Collect20MViruses);
    EXPECT_FALSE(Main().State().tickets.RuruzivuraFirstTicketsDone);
    // 20M viruses before the dance ends.
    Main().Model().AddViruses(BigNumber(2000000000));
    Main().OnVirusesChanged();
    game.Wait(0.5);
    EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::UnlockSixthPlot);
    EXPECT_TRUE(Main().State().tickets.RuruzivuraFirstTicketsDone);
    EXPECT_EQ(Main().State().tickets.RuruzivuraTickets, 6);
}

}  // namespace

namespace {

// --- The farm's attractions --------------------------------------------------------------------------------------

TEST_F(Rewards, TheAttractionsOpenAtATapAndAHandPointsOnceAtTheWheel) {
    harness::Harness& game = Launch(StockedFarm({{"SpinAndWinSpinsCount", "1"}}));
    game.Wait(4.0);
    // A spin waits: the wheel's icon pops, and the hand shows it once.
    EXPECT_TRUE(Main().State().tutorial.SpinAndWinHandIntroDone);
    EXPECT_TRUE(Main().IsHandVisible());
    const hud::FarmSceneNodes& farm = Main().FarmScene();
    struct Case {
        const engine::Sprite* sprite;
        int menu;
    };
    for (const Case& c : {Case{farm.SpinAndWinSign, MENU_SPIN_AND_WIN}, Case{farm.RuruzivuraSign, MENU_RURUZIVURA},
                          Case{farm.ArcadeMachine, MENU_EPIC_MEMORY_GAME},
                          Case{farm.BrainCocktailsSign, MENU_BRAIN_COCKTAILS_LOCKED}}) {
        SCOPED_TRACE(c.menu);
        game.Tap(c.sprite->GetPosition());
        EXPECT_EQ(game.Overlay(), c.menu);
        // Each dialog has to be closed before the next tap, or it would still cover the sign that
        // comes next.
        Scene().HideOverlayMenu(false);
        game.Wait(0.5);
    }
    // Closing the wheel took its hand away for good.
    EXPECT_FALSE(Main().IsHandVisible() && Main().State().tutorial.HandState == 0);
}

// The wheel's hint is of the plain farm: spawning puts it away, and back on the plain farm it points again.
TEST_F(Rewards, TheWheelsHintWaitsOutAnotherModeAndPointsAgain) {
    harness::Harness& game = Launch(StockedFarm({{"SpinAndWinSpinsCount", "1"}}));
    game.Wait(4.0);
    ASSERT_TRUE(Main().IsHandVisible());
    ASSERT_EQ(Main().State().tutorial.HandState, 0);
    Main().SetGameMode(GameMode::Spawn);
    game.Wait(0.5);
    EXPECT_FALSE(Main().IsHandVisible());
    // Clearing this flag is what lets the hint come back: left set, it would mean the hand had
    // already done its pointing.
    EXPECT_FALSE(Main().State().tutorial.SpinAndWinHandIntroDone) << "to be offered again";
    Main().SetGameMode(GameMode::Normal);
    game.Wait(4.0);
    EXPECT_TRUE(Main().IsHandVisible());
    EXPECT_EQ(Main().State().tutorial.HandState, 0);
}

}  // namespace

namespace {

// --- The double cat gift ---------------------------------------------------------------------------------------

TEST_F(Rewards, TwoCornsFromTheCatAreOfferedTwiceForAVideo) {
    // The corn starts at 0, so the 2 found at the end is exactly one gift's worth.
    harness::Harness& game = Launch(StockedFarm({{"Corn", "0"}, {"CornAllowed", "true"}}));
    auto& dialog = dynamic_cast<DoubleCatGiftLayer&>(*Scene().GetMenuLayer(MENU_DOUBLE_CAT_GIFT));
    // The gift is described before the dialog opens, so that its texts and picture are those of
    // two corns when they are looked for.
    dialog.SetGift(static_cast<int>(economy::CatGiftKind::Corn), 2, BigNumber(0));
    Open(MENU_DOUBLE_CAT_GIFT);
    EXPECT_TRUE(Shows("DOUBLE GIFT?"));
    EXPECT_TRUE(Shows("x2"));
    EXPECT_TRUE(Shows("30% chance"));
    const auto dump = game.Dump();
    EXPECT_TRUE(std::any_of(dump.begin(), dump.end(), [](const engine::DumpEntry& entry) {
        return entry.image == "spinandwin_reward_corn2.png";
    }));
    // "Get" stands level with its video icon.
    const auto centreY = [&dump](auto match) {
        const auto it = std::find_if(dump.begin(), dump.end(), match);
        return it == dump.end() ? -1.0f : it->box.origin.y + it->box.size.height / 2;
    };
    EXPECT_NEAR(centreY([](const engine::DumpEntry& entry) { return entry.text == "Get"; }),
                centreY([](const engine::DumpEntry& entry) { return entry.image == "btn_icon_videoad.png"; }), 1.0f);
    TapText("Get");
    game.Wait(6.0);
    EXPECT_EQ(Main().State().feeding.Corn, 2);
    // The farm's corn counter shows the cobs at once.
    EXPECT_EQ(Main().FarmScene().CornCountLabel->GetString(), "2");
    EXPECT_FALSE(Shows("Get"));
}

}  // namespace
