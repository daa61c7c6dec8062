// "FEED THE ZOMBIES" through the whole game: hunger, the insta feeds and their prices, and the way into feed mode.
#include "app/menu_table.h"
#include "features/feature_game.h"

namespace {

using namespace features_test;

// Launches the whole game with a chosen hunger level, opens the feed dialog over it and checks
// what it shows, what a tap costs and where it leads. The helpers read a dump of what is drawn and
// recognise buttons by their picture, while the results of a tap are read from the game's overlay,
// mode and state.
class FeedDialog : public FeatureGame {
protected:
    bool CloseShown() {
        const auto dump = game_->Dump();
        return std::any_of(dump.begin(), dump.end(), [](const auto& entry) { return entry.image == "ui_close.png"; });
    }
    // Counts entries of the dump, so two disabled buttons with the same picture count as two.
    int DisabledSmallButtons() {
        const auto dump = game_->Dump();
        return static_cast<int>(std::count_if(dump.begin(), dump.end(),
                                              [](const auto& entry) { return entry.image == "btn6_disabled.png"; }));
    }
};

TEST_F(FeedDialog, StarvingZombiesMustBeFed) {
    Launch({{"ZombiesFedLevel", "0"}});
    Open(MENU_FEED);
    EXPECT_FALSE(CloseShown());
    EXPECT_TRUE(Shows("Insta feed 10"));
    EXPECT_TRUE(Shows("insta feed"));
    TapText("Feed now!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // The dialog must be gone and the farm in feed mode; either alone would leave the player stuck
    // between the two.
    EXPECT_EQ(Main().GetGameMode(), GameMode::Feed);
}

TEST_F(FeedDialog, NearlyFullZombiesCostNothingAndOfferNothing) {
    const struct {
        const char* level;
        bool feedButton;
    } rows[] = {{"0.95", true}, {"0.995", false}};
    for (const auto& row : rows) {
        Launch({{"ZombiesFedLevel", row.level}});
        Open(MENU_FEED);
        EXPECT_TRUE(CloseShown()) << row.level;
        EXPECT_TRUE(Shows("Insta feed 0")) << row.level;
        EXPECT_EQ(DisabledSmallButtons(), 2) << row.level;
        EXPECT_FALSE(Shows("insta feed")) << row.level;
        EXPECT_FALSE(Shows("50% if insta feed")) << row.level;
        EXPECT_EQ(Shows("Feed now!"), row.feedButton) << row.level;
        EXPECT_EQ(Shows("Full stomach, full virus production!"), !row.feedButton) << row.level;
        // The running game goes before the next row launches its own with another level.
        game_.reset();
    }
}

TEST_F(FeedDialog, InstaFeedForGoldPaysThePriceOrLeadsToTheGoldShop) {
    Launch({{"ZombiesFedLevel", "0.5"}, {"Gold", "7"}});
    Open(MENU_FEED);
    EXPECT_TRUE(Shows("50% if insta feed"));
    TapText("Insta feed 5");
    // Half hungry costs 5, so 7 gold leaves 2.
    EXPECT_EQ(Main().State().wallet.Gold, 2);
    EXPECT_DOUBLE_EQ(Main().State().feeding.ZombiesFedLevel, 1.0);

    // The same game goes on with its 2 gold, now too little for the price of 10 at level 0, so
    // neither gold nor hunger may change.
    Main().State().feeding.ZombiesFedLevel = 0.0;
    Open(MENU_FEED);
    TapText("Insta feed 10");
    EXPECT_EQ(game_->Overlay(), MENU_NOT_ENOUGH_GOLD);
    EXPECT_EQ(Main().State().wallet.Gold, 2);
    EXPECT_DOUBLE_EQ(Main().State().feeding.ZombiesFedLevel, 0.0);
}

}  // namespace
