// "CORN FOR PETS" through the whole game: the stack's count, and one more corn for gold.
#include <algorithm>
#include <string>

#include "app/menu_table.h"
#include "engine/label.h"
#include "features/feature_game.h"

namespace {

using namespace features_test;

// The run of blanks is the room for the coin, which is a picture of its own. Texts are compared
// whole, so the blank at the end counts too.
constexpr const char* kGoldPrice = "Pay 1        for 1 ";

// How wide a text is in the buttons' font, in the font's own units.
float TextWidth(const std::string& text) {
    // Useful only in proportion to another width from here, as the button may draw its text at a
    // different scale.
    return engine::Label::CreateWithBMFont(text, "font.fnt")->GetContentSize().width;
}

class CornDialog : public FeatureGame {
protected:
    // Counts by picture, since a disabled button is drawn with one of its own.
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
    // The coin stands between "Pay 1" and "for 1", touching neither.
    const auto dump = game_->Dump();
    const auto price = std::find_if(dump.begin(), dump.end(), [](const auto& e) { return e.text == kGoldPrice; });
    const auto coin =
        std::find_if(dump.begin(), dump.end(), [](const auto& e) { return e.image == "btn_icon_gold.png"; });
    ASSERT_NE(price, dump.end());
    ASSERT_NE(coin, dump.end());
    // Drawn width over font width gives the scale of the text on screen. Scaled, the widths of
    // "Pay 1" without and with the blanks are the left and right edges of the gap.
    const float scale = price->box.size.width / TextWidth(kGoldPrice);
    EXPECT_GE(coin->box.MinX(), price->box.MinX() + TextWidth("Pay 1") * scale);
    EXPECT_LE(coin->box.MaxX(), price->box.MinX() + TextWidth("Pay 1        ") * scale);
    TapText(kGoldPrice);
    EXPECT_EQ(Main().State().feeding.Corn, 3);
    EXPECT_EQ(Main().State().wallet.Gold, 0);
    EXPECT_TRUE(Shows("CORN FOR PETS (3/4)"));
    // The only gold went into the first corn, so this tap opens the other dialog and the corn
    // stays at 3.
    TapText(kGoldPrice);
    EXPECT_EQ(game_->Overlay(), MENU_NOT_ENOUGH_GOLD);
    EXPECT_EQ(Main().State().feeding.Corn, 3);
}

}  // namespace
