// The model's rules played on the model alone, without a screen: the wallet and the score, and what the model tells
// its listener.
#include <gtest/gtest.h>

#include <string>

#include "model/game_model.h"
#include "online/mp_server.h"

namespace {

// Counts the calls and does nothing else, so a test can tell one notice from none or from several.
struct CountingListener : GameModelListener {
    int warScoreChanges = 0;
    int scoreSounds = 0;
    void OnWarScoreChanged() override { ++warScoreChanges; }
    void OnScoreCollected() override { ++scoreSounds; }
};

}  // namespace

TEST(GameModelWallet, GoldSpentScoresFifteenAPieceAndCountsForTheWarOnlyWhileOneCanBeFought) {
    struct Case {
        const char* what;
        int warSeason;
        std::string name;
        std::string cookie;
        int warScoreAfter;
        int warScoreChanges;
    };
    // Each row spends 2 of 5 gold, which leaves 3 and scores 2 * 15 = 30. The player's own score
    // gets the 30 in every row; the war score gets them, with one notice, only in the row with a
    // season above 0 and a name that is more than spaces.
    const Case cases[] = {
        {"no name and no login: no war", -1, "", "cookie", 0, 0},
        {"a name and a session", 3, "Mo", "cookie", 30, 1},
        {"a blank name is no name", 3, "   ", "cookie", 0, 0},
        {"season 0 runs no war", 0, "Mo", "cookie", 0, 0},
    };
    for (const Case& c : cases) {
        GameModel model;
        CountingListener listener;
        model.SetListener(&listener);
        MPProfile& online = model.State().online;
        online.WarSeason = c.warSeason;
        online.PlayerName = c.name;
        online.ServerCookie = c.cookie;
        model.State().wallet.Gold = 5;

        model.SubGold(2, "test");

        EXPECT_EQ(model.State().wallet.Gold, 3) << c.what;
        EXPECT_EQ(online.Score, 30) << c.what;
        EXPECT_EQ(online.WarScore, c.warScoreAfter) << c.what;
        EXPECT_EQ(listener.warScoreChanges, c.warScoreChanges) << c.what;
        // Points that come from spending are silent; the sound is asked for by the flag to
        // AddScore.
        EXPECT_EQ(listener.scoreSounds, 0) << c.what;
        // The listener is declared after the model and destroyed first, so it is detached while
        // both still exist.
        model.SetListener(nullptr);
    }
}

TEST(GameModelWallet, VirusesCountForTheSeasonTheLifetimeAndTheEarningsAchievement) {
    GameModel model;
    model.AddViruses(engine::BigNumber(1200));
    // Spending touches the wallet alone: 1200 - 200 leaves 1000, while the season, the lifetime
    // and the achievement keep the 1200 earned.
    model.SubViruses(engine::BigNumber(200));
    const Wallet& wallet = model.State().wallet;
    EXPECT_EQ(wallet.Viruses, engine::BigNumber(1000));
    EXPECT_EQ(wallet.SeasonViruses, engine::BigNumber(1200));
    EXPECT_EQ(wallet.LifetimeViruses, engine::BigNumber(1200));
    EXPECT_EQ(model.State().achievements[ACHIEVEMENT_EARNINGS].GetProgressNumber(), engine::BigNumber(1200));
}

TEST(GameModelWallet, CollectedPointsAskForTheirSound) {
    GameModel model;
    CountingListener listener;
    model.SetListener(&listener);
    model.AddScore(5, true);
    EXPECT_EQ(model.State().online.Score, 5);
    EXPECT_EQ(listener.scoreSounds, 1);
    model.SetListener(nullptr);
}
