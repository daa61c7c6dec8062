// "CORN FOR PETS" through the whole game: the stack's count, and one more corn for gold.
#include "app/menu_table.h"
#include "features/feature_game.h"

namespace {

using namespace features_test;

class CornDialog : public FeatureGame {
protected:
    int DisabledButtons() {
        const auto dump = game_->Dump();
        return static_cast<int>(std::count_if(dump.begin(), dump.end(),
                                              [](const auto& entry) { return entry.image == "btn_big_disabled.png"; }));
    }
    bool TimerShown() {
        const auto texts = Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [](const std::string& text) { return text.rfind("next free corn in:", 0) == 0; });
    }
};

TEST_F(CornDialog, AFullStackOffersNothingAndHidesTheTimer) {
    Launch({{"Corn", "4"}});
    Open(MENU_CORN);
    EXPECT_TRUE(Shows("CORN FOR PETS (4/4)"));
    EXPECT_EQ(DisabledButtons(), 2);
    EXPECT_FALSE(TimerShown());
}

TEST_F(CornDialog, OneGoldBuysOneCornAndTheStackShowsIt) {
    Launch({{"Corn", "2"}, {"Gold", "1"}});
    Open(MENU_CORN);
    EXPECT_TRUE(Shows("CORN FOR PETS (2/4)"));
    EXPECT_TRUE(TimerShown());
    TapText("Pay 1        for 1 ");
    EXPECT_EQ(Main().State().feeding.Corn, 3);
    EXPECT_EQ(Main().State().wallet.Gold, 0);
    EXPECT_TRUE(Shows("CORN FOR PETS (3/4)"));
    TapText("Pay 1        for 1 ");
    EXPECT_EQ(game_->Overlay(), MENU_NOT_ENOUGH_GOLD);
    EXPECT_EQ(Main().State().feeding.Corn, 3);
}

}  // namespace
