// The tutorial's progress on the model alone: a virus goal moves its step on and tells the listener, the bar
// reads the goal of the step, and the cinema's first tickets come once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/game_model.h"

using engine::BigNumber;

namespace {

// Keeps the step that was left, not the one reached, in the order of the calls.
struct TutorialListener : GameModelListener {
    std::vector<TutorialStep> advancedFrom;
    void OnTutorialAdvanced(TutorialStep from) override { advancedFrom.push_back(from); }
};

}  // namespace

TEST(GameModelTutorial, AVirusGoalMovesItsStepOnOnceReached) {
    struct Case {
        TutorialStep step;
        std::uint64_t viruses;  // hundredths
        TutorialStep after;
    };
    // The goals are met at the exact amount: 999 hundredths are 9.99 viruses and stay below ten,
    // 1000 are ten and move on. In the same way 9999999 is one hundredth short of 100K, and
    // 2000000000 is exactly 20M.
    const Case cases[] = {
        {TutorialStep::CollectTenViruses, 999, TutorialStep::CollectTenViruses},
        {TutorialStep::CollectTenViruses, 1000, TutorialStep::SpawnMoreZombies},
        {TutorialStep::Collect500Viruses, 50000, TutorialStep::AutomateFirstPlot},
        {TutorialStep::Collect100KViruses, 9999999, TutorialStep::Collect100KViruses},
        {TutorialStep::Collect100KViruses, 10000000, TutorialStep::WatchBellyDance},
        {TutorialStep::Collect20MViruses, 2000000000, TutorialStep::UnlockSixthPlot},
        // Steps whose goal is not a count of viruses, and the end, stay.
        {TutorialStep::UnlockSecondPlot, 2000000000, TutorialStep::UnlockSecondPlot},
        {TutorialStep::ServePopcorn, 2000000000, TutorialStep::ServePopcorn},
        {TutorialStep::Done, 2000000000, TutorialStep::Done},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.step)) + " with " + std::to_string(c.viruses);
        GameModel model;
        TutorialListener listener;
        model.SetListener(&listener);
        model.State().tutorial.CurrentTutorialStep = c.step;
        // A value other than 0, so that a move, which sets the message time back to 0, can be told
        // from a step that stays and must leave it alone.
        model.State().tutorial.TutorialMessageTime = 12.0;
        model.State().wallet.Viruses = BigNumber(c.viruses);

        model.CheckTutorialVirusGoals();

        EXPECT_EQ(model.GetTutorialStep(), c.after) << what;
        const bool moved = c.after != c.step;
        // A step that moves is told exactly once, and one that stays is not told at all.
        EXPECT_EQ(listener.advancedFrom, moved ? std::vector{c.step} : std::vector<TutorialStep>{}) << what;
        EXPECT_EQ(model.State().tutorial.TutorialMessageTime, moved ? 0.0 : 12.0) << what;
        model.SetListener(nullptr);
    }
}

TEST(GameModelTutorial, AStepMovesOnOnlyWhenWhatItAskedIsDone) {
    GameModel model;
    TutorialListener listener;
    model.SetListener(&listener);
    // Completing takes the step the caller believes is being finished and moves on only if that is
    // the current one. This keeps a late or unrelated dialog from skipping a step.
    model.State().tutorial.CurrentTutorialStep = TutorialStep::ServePopcorn;
    // The dance's dialog closing, or the popcorn's with a video to be had, does not pass the popcorn's step.
    EXPECT_FALSE(model.CompleteTutorialStep(TutorialStep::WatchBellyDance));
    // The argument says whether a video can be had. If so, the step has to wait for it and nothing
    // moves.
    EXPECT_FALSE(model.PassTutorialVideoStep(true));
    EXPECT_EQ(model.GetTutorialStep(), TutorialStep::ServePopcorn);
    EXPECT_TRUE(model.CompleteTutorialStep(TutorialStep::ServePopcorn));
    EXPECT_EQ(model.GetTutorialStep(), TutorialStep::Collect100KViruses);
    // Without a video the dance's step is passed at once; a step that needs none is not.
    EXPECT_FALSE(model.PassTutorialVideoStep(false));
    // Set directly in the state, which tells the listener nothing; the list checked at the end
    // therefore holds only the two moves made through the model.
    model.State().tutorial.CurrentTutorialStep = TutorialStep::WatchBellyDance;
    EXPECT_TRUE(model.PassTutorialVideoStep(false));
    EXPECT_EQ(model.GetTutorialStep(), TutorialStep::Collect20MViruses);
    EXPECT_EQ(listener.advancedFrom, (std::vector{TutorialStep::ServePopcorn, TutorialStep::WatchBellyDance}));
    model.SetListener(nullptr);
}

TEST(GameModelTutorial, TheBarReadsTheStepsGoalUpToWhatItCanShow) {
    struct Case {
        TutorialStep step;
        std::uint64_t viruses;  // hundredths
        std::optional<std::uint64_t> shown;
        const char* suffix;
        float fraction;
    };
    // The bar shows whole viruses: 550 hundredths are 5.5, shown as 5, and the fraction is 5 / 10
    // and not 0.55. The second row shows 250000 against a goal of 100K, with the fraction held at
    // 1. In the third, nine billion viruses are shown as 3500000001, one above the goal, which is
    // the most that step displays.
    const Case cases[] = {
        {TutorialStep::CollectTenViruses, 550, 5, " / 10", 0.5f},
        {TutorialStep::Collect100KViruses, 25000000, 250000, " / 100K", 1.0f},
        {TutorialStep::UnlockSixthPlot, 900000000000ull, 3500000001ull, " / 3.5B", 1.0f},
        {TutorialStep::SpawnMoreZombies, 550, std::nullopt, "", 0.0f},
    };
    for (const Case& c : cases) {
        GameModel model;
        model.State().tutorial.CurrentTutorialStep = c.step;
        model.State().wallet.Viruses = BigNumber(c.viruses);
        const std::optional<TutorialProgressInfo> progress = model.GetTutorialProgress();
        // The static check must agree with what the model returns, since it answers from the step
        // alone without a wallet.
        EXPECT_EQ(GameModel::HasTutorialStepProgressInfo(c.step), c.shown.has_value()) << c.suffix;
        ASSERT_EQ(progress.has_value(), c.shown.has_value()) << c.suffix;
        // Both optionals are empty here, so there is nothing to dereference in the checks below.
        if (!progress) continue;
        EXPECT_EQ(progress->viruses, *c.shown) << c.suffix;
        // The suffix is a C string, so the text is compared and not the pointer.
        EXPECT_STREQ(progress->suffix, c.suffix);
        EXPECT_FLOAT_EQ(progress->fraction, c.fraction) << c.suffix;
    }
}

TEST(GameModelTutorial, TheMessageMayBeHiddenBeforeTheTutorialAtThe100KStepAndFromThe20MStep) {
    for (int step = 0; step <= static_cast<int>(TutorialStep::Done); ++step) {
        GameModel model;
        model.State().tutorial.CurrentTutorialStep = static_cast<TutorialStep>(step);
        // Written with the steps' numbers: 9 is the 100K step, 10 the belly dance, where the
        // message must stay, and 11 the 20M step. A step inserted before these shifts them, and
        // the numbers have to follow.
        const bool hideable = step == 0 || step == 9 || step >= 11;
        EXPECT_EQ(model.CanHideTutorialMessage(), hideable) << step;
    }
}

TEST(GameModelTutorial, TheCinemasFirstTicketsComeOnceAndTheEndStays) {
    GameModel model;
    Tickets& tickets = model.State().tickets;
    model.GiveFirstCinemaTickets();
    EXPECT_EQ(tickets.RuruzivuraTickets, 6);
    // Lowered from the six just given, so that a second gift by FinishTutorial would show as a
    // change.
    tickets.RuruzivuraTickets = 2;
    model.FinishTutorial();  // the tickets were given on the way: none more
    EXPECT_EQ(tickets.RuruzivuraTickets, 2);

    TutorialListener listener;
    model.SetListener(&listener);
    model.State().tutorial.CurrentTutorialStep = TutorialStep::Done;
    // Done is the last step, so advancing from it must not run past the end of the enumeration.
    model.AdvanceTutorial();
    EXPECT_EQ(model.GetTutorialStep(), TutorialStep::Done);
    model.SetListener(nullptr);
}
