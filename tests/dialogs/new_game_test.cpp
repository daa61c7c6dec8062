// Starting over, on the state alone: every saved key of a late game goes back to a new game's value, except
// the ones that outlive a farm.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "map_store.h"
#include "model/state/archive.h"
#include "model/state/game_state.h"
#include "model/state/new_game.h"

namespace {

// A late game: every key read back as something other than its default (a range may still refuse it).
class LateGameStore : public MapStore {
public:
    // Each getter derives its answer from the fallback it is given: false reads as true, 0 as 2,
    // 0.0f as 2.5 and 0.0 as 1000. A field that the reset forgets therefore differs from its value
    // in a new game and shows up in the comparison.
    bool GetBool(const std::string&, bool fallback) override { return !fallback; }
    int GetInteger(const std::string&, int fallback) override { return fallback + 2; }
    float GetFloat(const std::string&, float fallback) override { return fallback + 2.5f; }
    double GetDouble(const std::string&, double fallback) override { return fallback + 1000.0; }
    // The fallback is ignored here. The setters stay those of MapStore, but the test uses this
    // store for loading and does its saving through Saved.
    std::string GetString(const std::string& key, const std::string& fallback) override {
        // Big numbers, piece lists and ids alike take digits.
        return key.find("Pieces") != std::string::npos ? std::string(25, '1') : "12345";
    }
};

// Keys whose late value must survive the reset. A saved key that is neither here nor in kDrawn is
// held to the new game's value, so a new field that should outlive a farm needs its entry in this
// set.
const std::set<std::string> kKept{"CSCounter",
                                  "CLCounter",
                                  "WSCL",
                                  "MeWarRank",
                                  "MeWarRankPrev",
                                  "MeBestWarRank",
                                  "MeBestWarRankSeason",
                                  "MeBestWarRankScore",
                                  "MPLastGetMeRankTimestamp",
                                  "FacebookConnectRewardDone",
                                  "FacebookLikeDone",
                                  "CloudSyncIntroDone",
                                  "FirstSpinAndWinDone",
                                  "NewFreeEpicMemoryGame",
                                  "EpicMemoryGameCanPlayAgainWithVideoAd",
                                  "TimeSkipWithVideoAdStartTime",
                                  "VirusCollectBonusInfoDoneCount",
                                  "VirusCollectBonusInfoNextCounter",
                                  "AvatarId",
                                  "AvatarIdTemp",
                                  "WarSeason",
                                  "EndedSeasonRank",
                                  "EndedSeasonScore",
                                  "WarSeasonDateTime",
                                  "WarSeasonTimeZone",
                                  "WarParticipatedInAtLeastOneSeason",
                                  "RateGameOfferTime",
                                  "RateGameLaunchCounter",
                                  "RateGameDoneForBuild",
                                  "AwardWarTrophy1stCount",
                                  "AwardWarTrophy2ndCount",
                                  "AwardWarTrophy3rdCount",
                                  "AwardWarMedalCount",
                                  "AwardsHC",
                                  "DoubleCatGiftNextCounter",
                                  "CommandoAttackVirusesCollected",
                                  "CommandoAttackCellsCollected",
                                  "CommandoAttackWarPointsCollected",
                                  "UserId",
                                  "PlayerName",
                                  "PlayerNameTemp",
                                  "FBUserId",
                                  "FBUserName",
                                  "FBUserNameTemp",
                                  "FBAddedFriendsCount",
                                  "FBAddedFriendsId1",
                                  "FBAddedFriendsId2",
                                  "UpdateFBFriendsProfilePicturesCache",
                                  "UpdateFBFriendsProfilePicturesCacheTimestamp",
                                  "UpdateFBWarProfilePicturesCache",
                                  "UpdateFBWarProfilePicturesCacheTimestamp"};
// Drawn anew for every game.
const std::set<std::string> kDrawn{"PlayerLevelCollectStarsStackMax"};

// Compares three saves key by key: the late game before the reset, the same game after it, and a
// game that never was anything but new.
TEST(NewGame, ALateGameStartsOverKeepingOnlyWhatOutlivesAFarm) {
    GameState late;
    LateGameStore store;
    Archive load = Archive::Loading(store);
    late.Persist(load);
    // The cookie stands for a server session, without which the war score is left out of a save.
    // It is set after the load, and on the fresh state too, so that both are saved under the same
    // condition.
    late.online.ServerCookie = "cookie";
    const std::map<std::string, std::string> before = Saved(late);

    // ResetForNewGame changes its argument in place, so it works on a copy of the late state.
    GameState reset = late;
    ResetForNewGame(reset);
    const std::map<std::string, std::string> after = Saved(reset);

    // The yardstick is built without ResetForNewGame: a resetting archive run through Persist
    // gives the new game's values, so the reset is not measured against itself.
    GameState fresh;
    Archive first = Archive::Resetting();
    fresh.Persist(first);
    fresh.online.ServerCookie = "cookie";
    const std::map<std::string, std::string> newGame = Saved(fresh);

    int kept = 0;
    for (const auto& [key, value] : after) {
        // These values may differ between two new games, so neither save can predict them.
        if (kDrawn.count(key)) continue;
        if (kKept.count(key)) {
            EXPECT_EQ(value, before.at(key)) << key << " is kept";
            ++kept;
        } else {
            // Asserted before the lookup, so that a key unknown to a new game fails with its name
            // instead of an exception from at().
            ASSERT_TRUE(newGame.count(key)) << key;
            EXPECT_EQ(value, newGame.at(key)) << key << " starts over";
        }
    }
    // The loop sees just the keys present in the save. This floor fails the test if kept keys stop
    // being written, which the comparisons above would pass over in silence.
    EXPECT_GE(kept, 40);
    EXPECT_EQ(reset.online.ServerCookie, "cookie");
}

// The reset owes one save of the war score, and that save pays it. Saving is thus not a pure read
// here: two calls of Saved on the same state give different maps.
TEST(NewGame, TheFirstSaveAfterAResetWritesTheWarScoreZeroEvenWithoutASession) {
    GameState state;
    state.online.WarScore = 4200;
    ResetForNewGame(state);
    std::map<std::string, std::string> saved = Saved(state);
    // The cookie is empty in this test, so an ordinary save would leave the score out, and an
    // older 4200 could stay in a store that is merely added to.
    EXPECT_EQ(saved.at("WarScore"), "0");
    EXPECT_EQ(saved.at("WarScoreH"), "");
    // Once written, the rule is the usual one again: no session, no war score.
    saved = Saved(state);
    // Counts the key instead of reading it, because a missing score and a score of "0" are
    // different results.
    EXPECT_EQ(saved.count("WarScore"), 0u);
}

}  // namespace
