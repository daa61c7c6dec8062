// The pet's dialogs through the whole game, and the zombie the extract-mode dialog draws beside the pet.
#include "app/menu_table.h"
#include "features/feature_game.h"
#include "features/pets/pet_layers.h"

namespace {

using namespace features_test;

// Checks the pet's dialogs by launching the game with stored pet values, opening a dialog and
// reading its texts and pictures from the dump. The choice of the zombie drawn beside the pet is
// tested without a game, as a plain function of the unlocked flags, the number of plots and a
// draw.
class PetDialogs : public FeatureGame {};

TEST(PetDialogZombie, DrawsEvenlyAmongTheZombiesThatQualifyAndZombieZeroWithoutOne) {
    std::vector<bool> unlocked(45, false);
    // With nothing unlocked, even a large draw falls back to zombie 0.
    EXPECT_EQ(Pet2Layer::PickZombie(unlocked, 6, 12345), 0);
    unlocked[2] = unlocked[4] = unlocked[7] = true;  // 7 lies beyond the six unlocked plots
    std::vector<int> seen(45, 0);
    // Consecutive draws instead of random ones make the split exact: 100 draws over the two
    // candidates 2 and 4 give 50 each.
    for (int draw = 0; draw < 100; ++draw) ++seen[static_cast<std::size_t>(Pet2Layer::PickZombie(unlocked, 6, draw))];
    EXPECT_EQ(seen[2], 50);
    EXPECT_EQ(seen[4], 50);
    EXPECT_EQ(seen[7], 0);
}

TEST_F(PetDialogs, TheServeButtonSaysWhyItWaits) {
    const struct {
        const char* level;
        const char* extraction;
        const char* label;
    } rows[] = {{"0", "0", "Your pet is too small, feed it first!"},
                {"2", "1", "Cells extraction in progress!"},
                {"2", "0", "Spawn some zombies first!"}};
    for (const auto& row : rows) {
        // The remaining time is stored in every row, so the extraction state alone separates the
        // second row from the third.
        Launch({{"PetType", "1"},
                {"PetFedLevel", row.level},
                {"CellsExtractionState", row.extraction},
                {"CellsExtractionRemainingTime", "86400"}});
        Open(MENU_PET2);
        EXPECT_TRUE(Shows("FEED ZOMBIES WITH PETS"));
        EXPECT_TRUE(Shows(row.label)) << row.label;
        const auto dump = game_->Dump();
        EXPECT_TRUE(std::any_of(dump.begin(), dump.end(),
                                [](const auto& entry) { return entry.image == "btn_big_disabled.png"; }));
        // Only the ungrown pet's bonus is checked, as it is the one row with level 0.
        if (std::string(row.level) == "0") {
            EXPECT_TRUE(Shows("+0%"));
        }
        game_.reset();
    }
}

TEST_F(PetDialogs, TheFarmDialogShowsThePetSmallAndGrown) {
    Launch({{"PetType", "3"}});
    Open(MENU_PET);
    EXPECT_TRUE(Shows("FEED PET TO GROW"));
    const auto dump = game_->Dump();
    // The dialog's two figures; the pet in its pen on the farm below is not the dialog's.
    EXPECT_EQ(
        std::count_if(dump.begin(), dump.end(),
                      [](const auto& entry) { return entry.layer == MENU_PET && entry.image == "pet_goat_body.png"; }),
        2);
}

}  // namespace
