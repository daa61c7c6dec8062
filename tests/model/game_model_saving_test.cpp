// Saving and loading through the model alone, and the seasons: a saved model loads into another key by key, the
// cloud's copies count themselves, and a sacrifice begins the next season.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/clock.h"
#include "model/game_model.h"
#include "model/memory_store.h"
#include "online/mp_server.h"

using engine::BigNumber;

namespace {

constexpr double kNow = 1800000000.0;

class GameModelSaving : public testing::Test {
protected:
    // The models are built inside the test bodies, so this clock is already in place when each is
    // constructed.
    void SetUp() override { engine::Clock::Install(std::make_unique<engine::ManualClock>(kNow)); }
    void TearDown() override { engine::Clock::Install(nullptr); }
};

// A model some way into the game, with values away from their defaults in several concerns.
void Play(GameModel& model) {
    // Each value set here has to survive a save and a load, or is the starting point of a
    // sacrifice: season 3 becomes 4, and the achievement goes from 1 to 2.
    GameState& state = model.State();
    state.wallet.Gold = 42;
    state.wallet.Viruses = BigNumber(123456789);
    state.progress.Season = 3;
    state.progress.PlayerLevelCollectStarsStackMax = 6;
    state.progress.PlayTimeStartTime = kNow - 86400.0;
    state.tutorial.CurrentTutorialStep = TutorialStep::Collect100KViruses;
    state.calendar.Slots[4] = {1, 7, 2, true};
    state.calendar.DailyRewardsStartDateTime = "2027-01-15 09:30:00";
    state.collection.ZombieRank[12] = 3;
    state.achievements[ACHIEVEMENT_SACRIFICE].SetProgress(1);
}

}  // namespace

TEST_F(GameModelSaving, ASavedModelLoadsIntoAnotherKeyByKey) {
    GameModel played;
    Play(played);
    MemoryStore saved;
    // The flag tells a cloud copy (true) from a device copy (false). Saving also stamps the model
    // itself, and the store receives that same stamp.
    played.SaveGame(saved, false);
    EXPECT_EQ(played.State().timers.LastSaveTimestamp, kNow);
    // std::to_string writes a double with six decimals, so the stored text is "1800000000.000000".
    EXPECT_EQ(saved.values.at("LastSaveTimestamp"), std::to_string(kNow));

    GameModel loaded;
    loaded.LoadGame(saved, false);
    MemoryStore again;
    // Saving the loaded model again turns the check into a comparison of two stores: a key that is
    // written but not read back would show up here with its default. The save stamps agree because
    // the manual clock stands still.
    loaded.SaveGame(again, false);
    // The sizes are compared before the loop because again.values[key] inserts an empty entry for
    // a key that is absent.
    EXPECT_EQ(again.values.size(), saved.values.size());
    for (const auto& [key, value] : saved.values) EXPECT_EQ(again.values[key], value) << key;
    EXPECT_EQ(loaded.GetTutorialStep(), TutorialStep::Collect100KViruses);
    EXPECT_TRUE(loaded.State().calendar.Slots[4].Claimed);
    // What is worked out from the keys follows them, and nothing of the load lingers.
    EXPECT_TRUE(loaded.State().production.ZombieHeadsTotalProductionBonusDirty);
    EXPECT_FALSE(loaded.State().session.LoadStateRunning);
    // Raised by a load from the cloud only, as the next test shows.
    EXPECT_FALSE(loaded.State().online.WSCL);
}

TEST_F(GameModelSaving, TheCloudsCopiesCountThemselvesAndAFirstLoadStartsThePlayTime) {
    GameModel model;
    MemoryStore cloud, device;
    // The device save falls between two cloud saves to show that it writes the counter without
    // raising it: the cloud goes from 1 to 2, the device holds 1.
    model.SaveGame(cloud, true);
    model.SaveGame(device, false);
    model.SaveGame(cloud, true);
    EXPECT_EQ(cloud.values.at("CSCounter"), "2");
    EXPECT_EQ(device.values.at("CSCounter"), "1");

    GameModel restored;
    restored.LoadGame(cloud, true);
    EXPECT_TRUE(restored.State().online.WSCL);
    EXPECT_EQ(restored.State().progress.CLCounter, 1);

    MemoryStore empty;
    GameModel fresh;
    // An empty store is a valid load: the start of play falls back to the present and the season
    // to 1.
    fresh.LoadGame(empty, false);
    EXPECT_EQ(fresh.State().progress.PlayTimeStartTime, kNow);
    EXPECT_EQ(fresh.State().progress.Season, 1);
}

TEST_F(GameModelSaving, ASacrificeBeginsTheNextSeason) {
    // The flag stands for the two kinds of sacrifice. Both pay zombie heads, raise the season and
    // clear the season's counts; they differ in the viruses kept and the points given.
    for (const bool instant : {false, true}) {
        GameModel model;
        Play(model);
        Wallet& wallet = model.State().wallet;
        wallet.SeasonViruses = wallet.LifetimeViruses = BigNumber(100000000000000ull);
        wallet.SeasonAcquiredZombieHeads = BigNumber(7);
        // A copy, because `wallet` refers to the live state that the call below changes.
        const BigNumber headsBefore = wallet.ZombieHeads;
        const int scoreBefore = model.State().online.Score;

        const BigNumber gained = model.StartNewSeason(instant);

        EXPECT_GT(gained, BigNumber()) << instant;
        EXPECT_EQ(wallet.ZombieHeads, headsBefore + gained) << instant;
        EXPECT_EQ(model.State().progress.Season, 4) << instant;
        EXPECT_EQ(model.State().timers.LastSacrificeTime, kNow) << instant;
        EXPECT_EQ(wallet.SeasonViruses, BigNumber()) << instant;
        EXPECT_EQ(wallet.SeasonAcquiredZombieHeads, BigNumber()) << instant;
        // An instant sacrifice leaves the 123456789 from Play in the wallet, while the ordinary
        // one empties it. Only the ordinary one adds 50 points.
        EXPECT_EQ(wallet.Viruses, instant ? BigNumber(123456789) : BigNumber()) << instant;
        EXPECT_EQ(model.State().online.Score, scoreBefore + (instant ? 0 : 50)) << instant;
        EXPECT_EQ(model.State().achievements[ACHIEVEMENT_SACRIFICE].GetProgressCounter(), 2u) << instant;
    }
}

TEST_F(GameModelSaving, AWarSeasonsEndIsToldOnce) {
    struct Case {
        int endedRank;
        bool newSeason;
        bool participated;
        WarSeasonEnd news;
    };
    // A rank wins over everything else, so the third row is Ranked although a new season began and
    // the player is not marked as having taken part. Without a rank the new season decides: Missed
    // for a player who took part before, FirstSeason for one who did not, None when no season
    // began.
    const Case cases[] = {
        {kNoRank, false, true, WarSeasonEnd::None},
        {4, false, true, WarSeasonEnd::Ranked},
        {4, true, false, WarSeasonEnd::Ranked},
        {kNoRank, true, true, WarSeasonEnd::Missed},
        {kNoRank, true, false, WarSeasonEnd::FirstSeason},
    };
    for (const Case& c : cases) {
        GameModel model;
        MPProfile& online = model.State().online;
        online.EndedSeasonRank = c.endedRank;
        online.WarParticipatedInAtLeastOneSeason = c.participated;
        // This flag is kept by the server object and not in the game state, so telling the news
        // has to clear it there.
        model.Server().SeasonNews().NewSeasonStarted = c.newSeason;
        // Any rank but kNoRank will do, so that the clearing below can be seen.
        model.State().war.MeWarRank = 12;
        EXPECT_EQ(model.GetWarSeasonEnd(), c.news) << static_cast<int>(c.news);

        // Clears the new-season flag and marks the player as having taken part, but leaves the
        // ended season's rank alone. That is why the rows with rank 4 still answer Ranked
        // afterwards.
        model.OnWarSeasonEndTold();
        EXPECT_FALSE(model.Server().SeasonNews().NewSeasonStarted);
        EXPECT_TRUE(online.WarParticipatedInAtLeastOneSeason);
        EXPECT_EQ(model.State().war.MeWarRank, kNoRank);
        EXPECT_EQ(online.MPLastGetMeRankTimestamp, kNow);
        // A reward waits until the season-end dialog collects it; other news is told once.
        EXPECT_EQ(model.GetWarSeasonEnd(), c.endedRank == kNoRank ? WarSeasonEnd::None : WarSeasonEnd::Ranked);
    }
}
