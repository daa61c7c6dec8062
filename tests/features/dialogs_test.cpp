// The side features' dialogs played through the whole game: what they offer, and what their buttons and videos do.
#include "app/menu_table.h"
#include "features/feature_game.h"

namespace {

using namespace features_test;
class Dialogs : public FeatureGame {};

TEST_F(Dialogs, TheCellsButtonLeadsToTheInfectionMap) {
    Launch();
    Open(MENU_CELLS);
    EXPECT_TRUE(Shows("INFECTIOUS CELLS"));
    TapText("Infect humans now! Hooray for zombies!");
    EXPECT_EQ(game_->Overlay(), MENU_INFECTION_MAP);
}

TEST_F(Dialogs, APopcornVideoServesFourHoursAndAnotherExtendsUpToThirtyTwo) {
    Launch();
    Open(MENU_POPCORN);
    EXPECT_TRUE(Shows("POPCORN"));
    EXPECT_TRUE(Shows("4"));
    TapText("Serve popcorn!");
    game_->Wait(7.0);  // the video and its hiding
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // The timer may already run during the seven seconds of waiting, hence the tolerance of ten.
    EXPECT_NEAR(Main().State().timers.PopcornStandActivatedRemainingTime, 14400.0, 10.0);

    // 110000 plus another 14400 would make 124400, past the limit, so the 115200 expected below
    // shows the cap and not a plain sum.
    Main().State().timers.PopcornStandActivatedRemainingTime = 110000.0;
    Open(MENU_POPCORN);
    EXPECT_TRUE(Shows("+4"));
    TapText("View to extend!");
    game_->Wait(7.0);
    EXPECT_NEAR(Main().State().timers.PopcornStandActivatedRemainingTime, 115200.0, 10.0);
}

TEST_F(Dialogs, WithoutVideosThePopcornButtonSaysSo) {
    Launch({}, harness::VideoChoice::None);
    Open(MENU_POPCORN);
    EXPECT_TRUE(Shows("No ads available."));
    EXPECT_TRUE(ShowsDisabledButton());
}

TEST_F(Dialogs, TwentyTrillionLifetimeVirusesAndTheWaitOverOfferAHundredAndFiftyHeads) {
    Launch(With(Plots(6, 1),
                {{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)}}));
    Open(MENU_SACRIFICE);
    EXPECT_TRUE(Shows("+150"));
    EXPECT_TRUE(Shows("Do it Now!"));
    EXPECT_FALSE(Shows("Can sacrifice in:"));
    TapText("Do it Now!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Sacrifice);
}

TEST_F(Dialogs, TheSacrificeWaitOffersTheVideoFromFourHoursOn) {
    // The rows lie a minute on each side of four hours, so the short wait in Open cannot carry the
    // first over the limit.
    const struct {
        double since;
        const char* button;
        bool enabled;
    } rows[] = {{4 * 3600.0 - 60.0, "Come back later!", false},
                {4 * 3600.0 + 60.0, "Wait or view ad to sacrifice now!", true}};
    for (const auto& row : rows) {
        Launch({{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - row.since)}});
        Open(MENU_SACRIFICE);
        EXPECT_TRUE(Shows(row.button));
        EXPECT_EQ(ShowsDisabledButton(), !row.enabled) << row.button;
        EXPECT_TRUE(Shows("Can sacrifice in:"));
        EXPECT_FALSE(Shows("Do it Now!"));
        game_.reset();
    }
}

TEST_F(Dialogs, TheSacrificeOfferOpensWhenTheDayEndsWhileItIsOpen) {
    // One second of the day is left. Open uses 0.3 of it, so the countdown still shows, and the
    // 1.5 seconds waited below run past the end without reopening the dialog.
    Launch({{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - kDay + 1.0)}});
    Open(MENU_SACRIFICE);
    EXPECT_TRUE(Shows("Can sacrifice in:"));
    game_->Wait(1.5);
    EXPECT_TRUE(Shows("Do it Now!"));
    EXPECT_FALSE(Shows("Can sacrifice in:"));
}

TEST_F(Dialogs, WithNoVirusesSinceTheLastSacrificeTheWaitSaysWhyAndNeverGoesNegative) {
    // The day's wait ended two days ago, but no lifetime viruses are stored, so the dialog still
    // refuses. The overrun is shown as zero.
    Launch({{"LastSacrificeTime", std::to_string(kNow - 3 * kDay)}});
    Open(MENU_SACRIFICE);
    EXPECT_TRUE(Shows("There are no zombies!"));
    EXPECT_TRUE(Shows("0 seconds"));
}

TEST_F(Dialogs, TheFirstSacrificesResultsCloseOnceWithAwesome) {
    Launch({{"LifetimeViruses", "2000000000000000"}});
    // Calls the sacrifice directly, without cuts, so the season and the heads are settled before
    // the results dialog is opened.
    Main().Sacrifice(false);
    EXPECT_EQ(Main().State().progress.Season, 2);
    EXPECT_EQ(Main().State().wallet.ZombieHeads, engine::BigNumber(150));
    Open(MENU_SACRIFICE_RESULTS);
    EXPECT_TRUE(Shows("SACRIFICE #1 RESULTS"));
    EXPECT_TRUE(Shows("+150"));
    TapText("Awesome!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // The farm takes the player's next tap.
    EXPECT_FALSE(Main().GetIgnoreNextTouch());
}

}  // namespace
