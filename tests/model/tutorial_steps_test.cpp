// The tutorial's steps: thirteen advances from the welcome lead to the end, which stays the end, and a step is
// saved as the number a saved game holds.
#include <gtest/gtest.h>

#include "dialogs/map_store.h"
#include "model/state/archive.h"
#include "model/state/tutorial.h"

namespace {

TEST(TutorialSteps, ThirteenAdvancesLeadFromTheWelcomeToTheEndWhichStays) {
    TutorialStep step = TutorialStep::NotStarted;
    for (int advance = 0; advance < 13; ++advance) {
        EXPECT_NE(step, TutorialStep::Done) << advance;
        step = NextTutorialStep(step);
    }
    EXPECT_EQ(step, TutorialStep::Done);
    EXPECT_EQ(NextTutorialStep(step), TutorialStep::Done);
}

TEST(TutorialSteps, AStepIsSavedAsItsNumber) {
    Tutorial tutorial;
    tutorial.CurrentTutorialStep = TutorialStep::ServePopcorn;
    MapStore store;
    Archive saving = Archive::Saving(store);
    tutorial.Persist(saving);
    EXPECT_EQ(store.values["CurrentTutorialStep"], "8");
}

}  // namespace
