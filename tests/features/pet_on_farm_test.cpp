// The pet as the main screen keeps it: chosen, fed with corn, and served to the zombies for bonus cells.
#include "features/feature_game.h"
#include "features/pets/pet.h"

namespace {

using namespace features_test;

class PetOnFarm : public FeatureGame {};

TEST_F(PetOnFarm, AServedPetAddsItsBonusToTheNextExtractionAndLeavesThePen) {
    Launch();
    Main().SetupSideFeatures();
    Main().State().catalogue.PetItems[4].rank = 0;
    Main().OnChoosePet(4);
    ASSERT_TRUE(Main().GetPet()->IsVisible());
    EXPECT_EQ(Main().State().feeding.PetType, 4);
    EXPECT_TRUE(Main().State().feeding.CornAllowed);
    for (int corn = 0; corn < 3; ++corn) Main().FeedPet();
    EXPECT_EQ(Main().State().feeding.PetFeedProgress, 3);
    EXPECT_FLOAT_EQ(Main().GetPetCellBonusInPct(), 30.0f);

    Main().FeedZombiesWithPet();
    game_->Wait(4.0);
    EXPECT_FALSE(Main().GetPet()->IsVisible());
    EXPECT_FLOAT_EQ(Main().State().cells.CellsExtractionPetBonus, 30.0f);
    EXPECT_EQ(Main().State().feeding.PetType, -1);
}

}  // namespace
