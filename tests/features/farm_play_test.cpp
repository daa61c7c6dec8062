// The five loops around the farm played by touches from the farm itself: the extractor, the popcorn stand, the
// sacrifice, feeding and the pet's corn, each also across a restart.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie_plot.h"
#include "features/cells/cells_extractor.h"
#include "features/feature_game.h"
#include "features/feeding/ham.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/farm_pools.h"

namespace {

using namespace features_test;

// Plays whole features on a launched farm, mostly by tapping texts and pictures found on the
// screen, and then checks both what is shown and the state behind it. Stored values set up the
// farm, and a test shortens its path by calling the main layer where the touches are not its
// subject. Time passes in three ways: Wait runs the game, Away leaves it for a while and returns,
// and Restart saves, quits and launches again on the same folder with a later clock. Main has to
// be asked again after a restart.
constexpr double kHour = 3600.0;
// CountCellFlights looks at the collectors once in each step of this length.
constexpr float kFrame = 1.0f / 60.0f;

class FarmPlay : public FeatureGame {
protected:
    // Waits frame by frame and counts the cell icons that set off towards the HUD.
    int CountCellFlights(double seconds) {
        // A flight is counted when a collector is active now but was not in the step before.
        // Comparing addresses with the last set alone lets a collector that comes back later count
        // again.
        int flights = 0;
        std::set<const void*> flying;
        for (double t = 0.0; t < seconds; t += kFrame) {
            game_->Wait(kFrame);
            std::set<const void*> now;
            for (const auto& collector : Main().GetPools().cellCollectors.Active()) now.insert(collector.get());
            for (const void* c : now) flights += flying.count(c) == 0 ? 1 : 0;
            flying = now;
        }
        return flights;
    }
    // One cut: a touch that begins on the plot.
    void Cut(int plot) {
        // The plot's position is read for each cut, and the touch is released at once so that the
        // next cut can begin.
        const engine::Vec2 at = Main().GetZombiePlotPosition(plot);
        game_->Press(at);
        game_->Release(at);
    }
    // Asked for on each call, since Restart destroys the running game and a kept reference would
    // not follow it to the new one.
    PopcornStand& Stand() { return *Main().GetPopcornStand(); }
    // The farm's short-lived objects of a kind that are out now: kernels, hams.
    template <class T>
    static int OutOnTheFarm() {
        // Looks only at the main layer's direct children. Objects already marked as trashed can
        // still be among them and are not counted.
        int count = 0;
        for (const auto& child : Main().GetChildren())
            if (const auto* object = dynamic_cast<const T*>(child.get()); object && !object->IsTrashed()) ++count;
        return count;
    }
};

TEST_F(FarmPlay, TheExtractorTakesADayToPayTheCellsOfTenZombies) {
    Launch(With(Plots(1, 10), {{"Gold", "20"}}));
    TapPicture("hud_extract.png");
    game_->Wait(0.5);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Extract);
    EXPECT_TRUE(Shows("Ready"));
    EXPECT_TRUE(Shows("x10"));

    // Takes away the sounds recorded so far, so that the check below hears only what follows the
    // tap on Start.
    game_->TakeStats();
    TapText("Start");
    game_->Wait(1.0);
    const CellsExtractor& machine = *Main().GetCellsExtractor();
    EXPECT_TRUE(Shows("Extracting"));
    // The machine's button taps as the HUD's action buttons do.
    const auto sounds = game_->TakeStats().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "tap_button.wav"), sounds.end());
    // Searching backwards from position 0 makes this a test of the beginning only, because the
    // seconds after it depend on the frames run.
    EXPECT_EQ(machine.GetTimeLabel()->GetString().rfind("23h 59m", 0), 0u) << machine.GetTimeLabel()->GetString();
    EXPECT_TRUE(Shows("Finish for 10"));
    EXPECT_TRUE(Shows("-4h"));
    EXPECT_NE(machine.GetGlassZombie(), nullptr);

    // A day away: the zombies come back hungry, and once fed the machine pays.
    game_->Away(kDay);
    ASSERT_EQ(game_->Overlay(), MENU_FEED);
    TapText("Insta feed 10");
    game_->Wait(0.5);
    EXPECT_TRUE(Shows("Collect"));
    TapPicture("btn2_normal.png");
    // Seven icons fly for ten cells, so the icons do not give the amount; the wallet below does.
    // The count has to begin right after the tap, before the first icon has set off.
    EXPECT_EQ(CountCellFlights(2.0), 7);
    EXPECT_EQ(Main().State().wallet.InfectiousCells, 10u);
    EXPECT_EQ(Main().State().cells.CellsExtractionState, 0);
}

TEST_F(FarmPlay, TheExtractorsVideoTakesFourHoursOff) {
    // The stored state 1 starts the game in the middle of an extraction, with no need to press
    // Start.
    Launch(With(Plots(1, 10), {{"CellsExtractionState", "1"}, {"CellsExtractionRemainingTime", "50000"}}));
    TapPicture("hud_extract.png");
    // The bubble with the video offer is looked for only after the machine has had time to show
    // it.
    game_->Wait(1.5);
    const auto bubble = FindPicture("ui_small_popup_bubble.png");
    ASSERT_TRUE(bubble);
    game_->Tap(Centre(*bubble));
    game_->Wait(6.0);
    // 50000 less 14400 leaves 35600. The two waits add up to 7.5 seconds, which the tolerance
    // covers.
    EXPECT_NEAR(Main().State().cells.CellsExtractionRemainingTime, 50000.0 - 4 * kHour, 10.0);
}

TEST_F(FarmPlay, AnExtractionSurvivesARestartWithItsGlassZombie) {
    Launch(With(Plots(3, 2), {}));
    TapPicture("hud_extract.png");
    game_->Wait(0.5);
    TapText("Start");
    game_->Wait(0.5);
    // Reads the extractor through Main at each call, so the same lambda works before and after the
    // restart. The kinds are compared in order, as pairs of type and index.
    const auto glass = [] {
        std::vector<std::pair<int, int>> zombies;
        for (const auto& zombie : Main().GetCellsExtractor()->GetGlassZombies())
            zombies.emplace_back(zombie.type, zombie.index);
        return zombies;
    };
    const auto before = glass();
    // Three plots with two zombies each give three glass zombies: one for a plot, not one for a
    // zombie.
    ASSERT_EQ(before.size(), 3u);
    Restart(kHour);
    EXPECT_EQ(Main().State().cells.CellsExtractionState, 1);
    // The clock moved on an hour while the game was closed, so 86400 less 3600 leaves 82800
    // seconds.
    EXPECT_NEAR(Main().State().cells.CellsExtractionRemainingTime, kDay - kHour, 5.0);
    EXPECT_EQ(glass(), before);
}

TEST_F(FarmPlay, AVideoAtTheJumpingStandServesPopcornForFourHoursAcrossARestart) {
    Launch(With(Plots(1, 1), {}));
    // The stand needs a few seconds after the launch to reach its idle state, and the next steps
    // depend on that.
    game_->Wait(3.0);
    ASSERT_EQ(Stand().GetState(), PopcornStandState::Idle);
    TapPicture("popcorn_stand_main.png");
    EXPECT_EQ(game_->Overlay(), MENU_POPCORN);
    game_->Wait(0.5);
    EXPECT_TRUE(Shows("POPCORN"));
    TapText("Serve popcorn!");
    game_->Wait(6.0);
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_EQ(Stand().GetState(), PopcornStandState::Serving);
    EXPECT_TRUE(Shows("X4"));
    // The six seconds include the video, so the time already served is not exact and three
    // neighbouring readings are accepted.
    EXPECT_TRUE(Shows("3h 59m 59s") || Shows("3h 59m 58s") || Shows("3h 59m 57s"));
    EXPECT_GT(OutOnTheFarm<Popcorn>(), 0);

    Restart(kHour);
    game_->Wait(2.0);
    EXPECT_EQ(Stand().GetState(), PopcornStandState::Serving);
    EXPECT_TRUE(Shows("X4"));
    // The hour spent closed counts as serving time: 14400 less 3600 leaves 10800, and the
    // tolerance takes up the waits on both sides of the restart.
    EXPECT_NEAR(Main().State().timers.PopcornStandActivatedRemainingTime, 3 * kHour, 20.0);
}

TEST_F(FarmPlay, APopcornThatRanOutWhileAwayLeavesTheStandIdle) {
    // 100 seconds are far less than the hour away, so the timer has to stop at exactly zero
    // instead of going below it.
    Launch(With(Plots(1, 1), {{"PopcornStandActivatedRemainingTime", "100"}}));
    game_->Wait(3.0);
    ASSERT_EQ(Stand().GetState(), PopcornStandState::Serving);
    game_->Away(kHour);
    EXPECT_EQ(Main().State().timers.PopcornStandActivatedRemainingTime, 0.0);
    EXPECT_NE(Stand().GetState(), PopcornStandState::Serving);
}

TEST_F(FarmPlay, FiveCutsOnEveryPlotPayTheHeadsAndEndInTheFirstResults) {
    Launch(With(Plots(6, 3),
                {{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)}}));
    TapPicture("hud_sacrifice.png");
    game_->Wait(0.5);
    EXPECT_TRUE(Shows("SACRIFICE"));
    EXPECT_TRUE(Shows("+150"));
    TapText("Do it Now!");
    ASSERT_EQ(Main().GetGameMode(), GameMode::Sacrifice);
    for (int plot = 0; plot < 6; ++plot) {
        // The fifth cut completes a plot, and the plots are finished one after another.
        for (int cut = 0; cut < 5; ++cut) Cut(plot);
        EXPECT_TRUE(Main().GetZombiePlot(plot)->IsSacrificeDone()) << plot;
    }
    // Five heads on each plot's pile, and each zombie's own head burst.
    EXPECT_EQ(Main().GetSacrificeHeadsOnGround(), 30);
    game_->Wait(1.0);
    // The wallet holds the 150 offered although 30 heads lie on the ground, so the payment does
    // not follow the size of the pile.
    EXPECT_EQ(Main().State().wallet.ZombieHeads.ToString(), "150");
    // The results open only when the pile is gone, so this wait covers the clearing of all thirty
    // heads.
    game_->Wait(8.0);
    EXPECT_EQ(Main().GetSacrificeHeadsOnGround(), 0);
    EXPECT_EQ(game_->Overlay(), MENU_SACRIFICE_RESULTS);
    EXPECT_TRUE(Shows("SACRIFICE #1 RESULTS"));
    EXPECT_TRUE(Shows("+150"));
    game_->Wait(0.5);
    TapText("Awesome!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);
    // The sacrificed plots have to be bought again, the first one included.
    EXPECT_EQ(Main().GetZombiePlot(0)->GetState(), ZombiePlotState::ForSale);
}

TEST_F(FarmPlay, ASacrificeLeftHalfDoneWhenTheGameClosesIsPaid) {
    Launch(With(Plots(6, 3),
                {{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)}}));
    // Starts without the dialog. Only plot 0 is cut to the end, and the other five are untouched
    // when the game closes.
    Main().StartSacrifice();
    for (int cut = 0; cut < 5; ++cut) Cut(0);
    Restart();
    // The whole 150 is paid, not a sixth of it for the one finished plot.
    EXPECT_EQ(Main().State().wallet.ZombieHeads.ToString(), "150");
    EXPECT_EQ(Main().State().progress.Season, 2);
    for (int plot = 0; plot < 6; ++plot) EXPECT_EQ(Main().GetZombiePlot(plot)->GetNumberOfZombies(), 0) << plot;
}

// The harness's save is the autosave's: a sacrifice under way goes on past it, and the save of a game that closes
// finishes it.
TEST_F(FarmPlay, TheAutosaveLeavesASacrificeUnderWayAndClosingFinishesIt) {
    Launch(With(Plots(6, 3),
                {{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)}}));
    Main().StartSacrifice();
    for (int cut = 0; cut < 5; ++cut) Cut(0);
    game_->Save();
    EXPECT_EQ(Main().GetGameMode(), GameMode::Sacrifice);
    // Plot 1 must still be open after the save, or the cuts that follow would prove nothing.
    EXPECT_FALSE(Main().GetZombiePlot(1)->IsSacrificeDone());
    for (int cut = 0; cut < 5; ++cut) Cut(1);
    EXPECT_TRUE(Main().GetZombiePlot(1)->IsSacrificeDone());

    game_->SaveAsClosing();
    // Plots 2 to 5 were never cut, so closing has to finish them by itself.
    for (int plot = 0; plot < 6; ++plot) EXPECT_TRUE(Main().GetZombiePlot(plot)->IsSacrificeDone()) << plot;
}

// Away in the middle of a sacrifice with the food running out: the return finishes the sacrifice's results
// before the hungry zombies are fed, so that no head stays on the ground.
TEST_F(FarmPlay, ASacrificeLeftForADayShowsItsResultsBeforeTheHungryZombiesAreFed) {
    // A full level lasts a day, so 0.01 is used up in 864 seconds. The day away empties it, which
    // would otherwise bring up the feeding dialog on return.
    Launch(With(Plots(6, 3), {{"LifetimeViruses", "2000000000000000"},
                              {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)},
                              {"ZombiesFedLevel", "0.01"}}));
    Main().StartSacrifice();
    for (int cut = 0; cut < 5; ++cut) Cut(0);
    game_->Away(kDay);
    EXPECT_NE(game_->Overlay(), MENU_FEED);
    // The return itself does not end the mode; the results come during the wait below.
    EXPECT_EQ(Main().GetGameMode(), GameMode::Sacrifice);
    game_->Wait(15.0);
    EXPECT_EQ(Main().GetSacrificeHeadsOnGround(), 0);
    EXPECT_EQ(game_->Overlay(), MENU_SACRIFICE_RESULTS);
    EXPECT_EQ(Main().State().wallet.ZombieHeads.ToString(), "150");
}

TEST_F(FarmPlay, ASacrificeWithNoHeadOnTheGroundShowsItsResultsAtOnce) {
    // No plot is bought here, so there is nothing to cut and no head can fall, yet the full
    // payment is made.
    Launch({{"LifetimeViruses", "2000000000000000"}});
    Main().StartSacrifice();
    game_->Wait(0.1);
    EXPECT_EQ(game_->Overlay(), MENU_SACRIFICE_RESULTS);
    EXPECT_EQ(Main().State().wallet.ZombieHeads.ToString(), "150");
}

TEST_F(FarmPlay, FeedingThrowsTheFirstHamAfterHalfASecondAndFullZombiesGetNone) {
    Launch(With(Plots(1, 1), {{"ZombiesFedLevel", "0.5"}}));
    Open(MENU_FEED);
    TapText("Feed now!");
    ASSERT_EQ(Main().GetGameMode(), GameMode::Feed);
    // 0.4 seconds and then 0.2 more lie on either side of the half second at which the first ham
    // is due.
    game_->Wait(0.4);
    EXPECT_EQ(OutOnTheFarm<Ham>(), 0);
    game_->Wait(0.2);
    EXPECT_EQ(OutOnTheFarm<Ham>(), 1);
    game_.reset();

    // Zombies full when a ham is due get none, and the farm comes back at once.
    Launch(With(Plots(1, 1), {{"ZombiesFedLevel", "0.5"}}));
    Main().StartFeed();
    // Forty frames are about 0.67 seconds, past the time of the first ham. The level is filled
    // again before each frame, because hunger would lower it.
    for (int frame = 0; frame < 40; ++frame) {
        Main().State().feeding.ZombiesFedLevel = 1.0;
        game_->Wait(kFrame);
    }
    EXPECT_EQ(OutOnTheFarm<Ham>(), 0);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);
}

TEST_F(FarmPlay, NearlyStarvingZombiesMakeTheFedLevelPulse) {
    Launch(With(Plots(1, 1), {{"ZombiesFedLevel", "0.05"}}));
    // The limit for the pulse lies between the two launches: 0.05 runs an action on the icon and
    // 0.06 runs none.
    EXPECT_GT(Main().HUD().HUDFedLevelIcon->GetNumberOfRunningActions(), 0);
    game_.reset();
    Launch(With(Plots(1, 1), {{"ZombiesFedLevel", "0.06"}}));
    EXPECT_EQ(Main().HUD().HUDFedLevelIcon->GetNumberOfRunningActions(), 0);
}

// A full stomach lasts a day and never goes below empty; without the first plot the zombies do not get hungry.
TEST_F(FarmPlay, TheFedLevelRunsDownOverADayOnlyOnceTheFirstPlotIsBought) {
    Launch(With(Plots(1, 1), {{"ZombiesFedLevel", "1"}}));
    // Half of 86400 seconds uses up half of a full level.
    Main().UpdateFedLevel(43200.0f);
    EXPECT_NEAR(Main().State().feeding.ZombiesFedLevel, 0.5, 1e-6);
    // One second uses about 0.0000116, slightly more than is left here, so a plain subtraction
    // would end below zero.
    Main().State().feeding.ZombiesFedLevel = 0.00001;
    Main().UpdateFedLevel(1.0f);
    EXPECT_EQ(Main().State().feeding.ZombiesFedLevel, 0.0);
    game_.reset();
    // No plot is stored this time, so the same half day must leave the level as it was.
    Launch({{"ZombiesFedLevel", "0.5"}});
    Main().UpdateFedLevel(43200.0f);
    EXPECT_EQ(Main().State().feeding.ZombiesFedLevel, 0.5);
}

// What the farm tells of its plots: their states, a start-over price, the kinds they raise; and of the world.
TEST_F(FarmPlay, TheFarmTellsOfItsPlotsAndTheWorld) {
    // The values added here come after those of Plots and replace them. Plot 1 becomes type 2 with
    // index 4, plot 2 becomes type 2 and keeps index 2, and plot 0 stays type 0.
    Launch(With(Plots(3, 2), {{"ZombiePlot1_ZombieType", "2"},
                              {"ZombiePlot1_ZombieIndex", "4"},
                              {"ZombiePlot2_ZombieType", "2"},
                              {"ZombiePlot2_StartOverPrice", "12345"},
                              {"ContinentInfectedPopulation3", "1000"}}));
    EXPECT_EQ(Main().GetZombiePlotState(0), ZombiePlotState::Active);
    EXPECT_EQ(Main().GetZombiePlotState(8), ZombiePlotState::Locked);
    EXPECT_EQ(Main().GetZombiePlotState(9), ZombiePlotState::Locked);
    EXPECT_EQ(Main().GetPlotStartOverPrice(2).ToString(), "12345");
    // A negative plot number gives a price of zero.
    EXPECT_TRUE(Main().GetPlotStartOverPrice(-1).IsZero());
    EXPECT_EQ(Main().GetZombieTypeSpawnedOnPlotCount(2), 2);
    EXPECT_EQ(Main().GetZombieTypeSpawnedOnPlotCount(0), 1);
    EXPECT_TRUE(Main().IsZombieAlreadySpawned(2, 4));
    EXPECT_FALSE(Main().IsZombieAlreadySpawned(2, 3));

    EXPECT_EQ(Main().GetTotalPopulation(5), 40467040u);
    // An index past the last continent gives 0, while the call with no argument gives the whole
    // world.
    EXPECT_EQ(Main().GetTotalPopulation(6), 0u);
    EXPECT_EQ(Main().GetTotalPopulation(), 7471516607u);
    EXPECT_EQ(Main().GetInfectedPopulation(3), 1000u);
    // Only one continent has infected people stored, so the world's sum equals its 1000.
    EXPECT_EQ(Main().GetInfectedPopulation(), 1000u);
}

// What the farm tells of its pets: one owned and its level, the corn, and whether pets are in the game at all.
TEST_F(FarmPlay, TheFarmTellsOfItsPetsAndCorn) {
    Launch(
        With(Plots(6, 1), {{"PetItem1_Rank", "2"}, {"PetType", "1"}, {"PetFedLevel", "2"}, {"CornAllowed", "true"}}));
    EXPECT_TRUE(Main().IsAPetUnlocked());
    EXPECT_EQ(Main().GetPetFedLevel(), 2);
    EXPECT_TRUE(Main().IsCornAllowed());
    EXPECT_TRUE(Main().IsPetsAllowed());
    game_.reset();
    // The later 5 replaces the 6 that Launch stores first, so this farm is one plot short of
    // having pets.
    Launch(With(Plots(5, 1), {{"ZombiePlotsUnlocked", "5"}}));
    EXPECT_FALSE(Main().IsAPetUnlocked());
    EXPECT_FALSE(Main().IsCornAllowed());
    // Five plots are not enough.
    EXPECT_FALSE(Main().IsPetsAllowed());
}

TEST_F(FarmPlay, TenCornThrownFromTheStackGrowANewPetToItsFullPulsingLevel) {
    Launch(With(Plots(6, 1), {{"PetItem0_Rank", "0"}, {"PetType", "0"}, {"CornAllowed", "true"}, {"Corn", "10"}}));
    const Pet& pet = *Main().GetPet();
    ASSERT_TRUE(pet.IsVisible());
    const engine::Vec2 stack = Main().FarmScene().CornSprite->GetPosition();
    // A second between taps gives each corn time to reach the pet before the next is thrown.
    for (int corn = 0; corn < 10; ++corn) {
        game_->Tap(stack + engine::Vec2{0.0f, 40.0f});
        game_->Wait(1.0);
    }
    EXPECT_EQ(Main().State().feeding.Corn, 0);
    EXPECT_EQ(Main().FarmScene().CornCountLabel->GetString(), "0");
    EXPECT_EQ(pet.GetFedLevel(), 1);
    EXPECT_EQ(Main().State().feeding.PetFedLevel, 1);
    // 126 is the width of the full bar, the same as for the pet launched full in the next test.
    EXPECT_FLOAT_EQ(pet.GetBarFill()->GetTextureRect().size.width, 126.0f);
    // Two readings a tenth of a second apart have to differ, which shows that the full bar is
    // pulsing.
    const int before = pet.GetBarFill()->GetOpacity();
    game_->Wait(0.1);
    EXPECT_NE(pet.GetBarFill()->GetOpacity(), before);
    // An empty stack opens the corn dialog instead.
    game_->Tap(stack + engine::Vec2{0.0f, 40.0f});
    EXPECT_EQ(game_->Overlay(), MENU_CORN);
}

TEST_F(FarmPlay, ABoughtRankLetsTheFullPetGrowAgain) {
    Launch(With(Plots(6, 1), {{"PetItem0_Rank", "0"}, {"PetType", "0"}, {"PetFedLevel", "1"}, {"Gold", "10"}}));
    const Pet& pet = *Main().GetPet();
    EXPECT_FLOAT_EQ(pet.GetBarFill()->GetTextureRect().size.width, 126.0f);
    // Lets the pulse of the full bar run for a moment, so that the 255 checked below shows the
    // purchase ending it and restoring the opacity.
    game_->Wait(0.2);
    ASSERT_TRUE(Main().BuyPurchasable(&Main().State().catalogue.PetItems[0], {}));
    EXPECT_TRUE(pet.CanFeed());
    // The pet's level stays, but the new rank gives it a further level to reach, so the bar starts
    // again from empty.
    EXPECT_EQ(pet.GetBarFill()->GetTextureRect().size.width, 0.0f);
    EXPECT_EQ(pet.GetBarFill()->GetOpacity(), 255);
}

TEST_F(FarmPlay, AGrownPetTappedInExtractModeIsServedToTheZombies) {
    Launch(With(Plots(6, 1), {{"PetItem1_Rank", "2"}, {"PetType", "1"}, {"PetFedLevel", "2"}}));
    TapPicture("hud_extract.png");
    game_->Wait(0.5);
    TapPicture("pet_cow_body.png");
    ASSERT_EQ(game_->Overlay(), MENU_PET2);
    game_->Wait(0.5);
    TapText("Feed zombies with your pet now!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // The pet leaves the pen only after it has been served, which takes a few seconds.
    game_->Wait(4.0);
    EXPECT_FALSE(Main().GetPet()->IsVisible());
    EXPECT_EQ(Main().State().feeding.PetType, -1);
    EXPECT_FLOAT_EQ(Main().State().cells.CellsExtractionPetBonus, 300.0f);
    // The pen is empty again, and the machine counts the bonus in.
    EXPECT_TRUE(Main().FarmScene().PetSilhouette->IsVisible());
    // Six plots with one zombie each give 6 cells, and the 300 percent bonus adds 18, which makes
    // 24.
    EXPECT_TRUE(Shows("x24"));
}

TEST_F(FarmPlay, ANewGameStartsWithAnEmptyPen) {
    Launch(With(Plots(6, 1), {{"PetItem1_Rank", "2"}, {"PetType", "1"}, {"CornAllowed", "true"}}));
    ASSERT_TRUE(Main().GetPet()->IsVisible());
    // The reset happens in the running game, so the pet, its icon and the corn already on the
    // screen must be hidden as well as cleared from the state.
    Main().ResetGame();
    game_->Wait(0.5);
    EXPECT_FALSE(Main().GetPet()->IsVisible());
    EXPECT_FALSE(Main().FarmScene().PetQuestionIcon->IsVisible());
    EXPECT_FALSE(Main().FarmScene().CornSprite->IsVisible());
}

TEST_F(FarmPlay, CornGrowsEveryFourHoursUpToTheStackWhileAway) {
    Launch(With(Plots(1, 1), {{"PetItem0_Rank", "0"}, {"ZombiesFedLevel", "1"}}));
    // Twelve hours give three corn; the extra minute keeps the third clear of its exact due time.
    game_->Away(3 * 4 * kHour + 60.0);
    EXPECT_EQ(Main().State().feeding.Corn, 3);
    game_->Away(100 * kHour);
    // 100 hours would be enough for 25 more, but growth stops when the stack holds 5.
    EXPECT_EQ(Main().State().feeding.Corn, 5);
}

TEST_F(FarmPlay, TheEmptyPenOffersThePickerOrThePetsPage) {
    // Only the third pet has a rank, so the picker shows the pig as a picture and the cow as a
    // silhouette.
    Launch(With(Plots(6, 1), {{"PetItem2_Rank", "2"}}));
    TapPicture("pet_silhouette.png");
    ASSERT_EQ(game_->Overlay(), MENU_CHOOSE_PET);
    game_->Wait(0.5);
    EXPECT_TRUE(Shows("CHOOSE A PET"));
    // A silhouette says no and keeps the picker open; the pig goes into the pen.
    TapPicture("ui_pet_cow_silhouette.png");
    EXPECT_EQ(game_->Overlay(), MENU_CHOOSE_PET);
    TapPicture("ui_pet_pig.png");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_EQ(Main().State().feeding.PetType, 2);
    EXPECT_TRUE(Main().GetPet()->IsVisible());
    // Choosing a pet also allows corn, which no stored value did here.
    EXPECT_TRUE(Main().State().feeding.CornAllowed);
    EXPECT_FALSE(Main().FarmScene().PetSilhouette->IsVisible());
    EXPECT_TRUE(Main().FarmScene().CornSprite->IsVisible());

    game_.reset();
    // With no pet owned there is nothing to choose, so the same tap opens the main menu instead of
    // the picker.
    Launch(With(Plots(6, 1), {}));
    TapPicture("pet_silhouette.png");
    EXPECT_EQ(game_->Overlay(), MENU_MAIN_MENU);
}

TEST_F(FarmPlay, TheRankUpDialogFollowsTheRankAndSellsNothingAtTheTop) {
    Launch({{"CellsExtractorRank", "3"}, {"Gold", "30"}});
    Open(MENU_RANK_UP_CELLS_EXTRACTOR);
    EXPECT_TRUE(Shows("EXTRACTOR RANK UP"));
    // The explanation hangs from its place under the title.
    const auto text =
        Find("Rank up the extractor to get more cells from your zombies! More cells mean more infected humans!");
    ASSERT_TRUE(text);
    // The box starts at its lower edge, so its origin plus its height is the top edge, which is
    // measured from the middle of the screen.
    EXPECT_NEAR(text->box.origin.y + text->box.size.height,
                engine::Director::Get().GetDesignSize().height / 2 + 338 * S(), 2.0f);
    EXPECT_TRUE(Shows("+300%  >>>  +400%"));
    // The price is 6 gold times the next rank: 24 for rank 4, which leaves 6 of the 30.
    EXPECT_TRUE(Shows("Next rank for 24"));
    TapText("Next rank for 24");
    EXPECT_EQ(Main().State().cells.CellsExtractionState, 3);
    EXPECT_EQ(Main().State().wallet.Gold, 6);
    // The gold paid is not lost to a restart: the rank-up goes on.
    Restart(kHour);
    EXPECT_EQ(Main().State().cells.CellsExtractionState, 3);
    EXPECT_NEAR(Main().State().cells.CellsExtractionRemainingTime, kDay - kHour, 5.0);
    EXPECT_EQ(Main().State().wallet.Gold, 6);

    // A rank-up that ends while the dialog is open shows the new rank and price at once.
    Main().State().cells.CellsExtractionRemainingTime = 1.0;
    Open(MENU_RANK_UP_CELLS_EXTRACTOR);
    EXPECT_TRUE(ShowsDisabledButton());
    game_->Wait(2.0);
    EXPECT_EQ(Main().State().cells.CellsExtractorRank, 4);
    EXPECT_TRUE(Shows("+400%  >>>  +500%"));
    EXPECT_TRUE(Shows("Next rank for 30"));
    // The 6 gold left do not cover the price of 30, so it was the running rank-up that disabled
    // the button, not the lack of gold.
    EXPECT_FALSE(ShowsDisabledButton());
}

TEST_F(FarmPlay, AtTheTopRankTheButtonGoesAndComesBackAfterAReset) {
    Launch({{"CellsExtractorRank", "10"}, {"Gold", "100"}});
    Open(MENU_RANK_UP_CELLS_EXTRACTOR);
    EXPECT_TRUE(Shows("max rank = +1000%"));
    EXPECT_FALSE(Shows("next rank bonus"));
    // 66 would be the price of an eleventh rank by the same rule, and it must not be offered.
    EXPECT_FALSE(Find("Next rank for 66"));
    EXPECT_FALSE(FindPicture("btn_icon_gold.png"));
    // The rank is put back in the same running game, so the dialog that has just hidden its button
    // has to bring it back when opened again.
    Main().State().cells.CellsExtractorRank = 0;
    Open(MENU_RANK_UP_CELLS_EXTRACTOR);
    EXPECT_TRUE(Shows("Next rank for 6"));
    EXPECT_TRUE(Shows("+0%  >>>  +100%"));
}

}  // namespace
