// The client against the real game server over loopback: sessions and seasons, scores, names, avatars, the
// leaderboard seen by another game, friends, camps, the calendar and the date.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/state/hash_string.h"
#include "mp_fixture.h"
#include "server/wire.h"

namespace mptest {
namespace {

using ServerSessions = RealServerTest;

// Finish() runs between the call and the reading of the answer, because the result only arrives
// through the callback. A callback that runs twice, or not at all, fails the check on calls. The
// check is an EXPECT because gtest's ASSERT macros can't be used in a function that returns a
// value.
bool StartSession(TestClient& client, MPSessionMode mode = MPSessionMode::Start) {
    Answer<bool> answer;
    client.MPStartSession(answer.Callback(), mode);
    Finish();
    EXPECT_EQ(answer.calls, 1);
    return answer.value;
}

// Two results are at work: the immediate bool says that the request was taken, the answer says
// what the server made of the name. A name turned down on the spot fails here, so a test that
// expects this calls MPSetPlayerName itself.
MPUpdateNameResult SetName(TestClient& client, const std::string& name) {
    Answer<MPUpdateNameResult> answer;
    EXPECT_TRUE(client.MPSetPlayerName(name, answer.Callback()));
    Finish();
    EXPECT_EQ(answer.calls, 1);
    return answer.value;
}

// A named player in the season with war points on the server.
void JoinWar(TestClient& client, const std::string& name, int warScore) {
    // An ASSERT that fails in here leaves only JoinWar; the calling test runs on with a player who
    // has not fully joined.
    ASSERT_TRUE(StartSession(client));
    ASSERT_EQ(SetName(client, name), MPUpdateNameResult::Ok);
    // Set after the session has started: a fresh client that brings a war score without its
    // matching hash has it zeroed by the session. The total score grows by the same amount.
    client.Profile().WarScore = warScore;
    client.Profile().Score += warScore;
    Answer<bool> submitted;
    ASSERT_TRUE(client.MPUpdateScore(submitted.Callback(), ""));
    Finish();
    ASSERT_EQ(submitted.calls, 1);
    ASSERT_TRUE(submitted.value);
}

TEST_F(ServerSessions, TheFirstContactStartsTheSeasonOnceAndTheCookieStaysForTheSeason) {
    TestClient first("player-1");
    ASSERT_TRUE(StartSession(first));
    EXPECT_TRUE(first.SeasonNews().NewSeasonStarted);
    // The clock stands on 2024-03-05, so the season's date, 2024-03-12 at midnight, is its end:
    // seven days counted from the start of the first day.
    EXPECT_EQ(first.Profile().WarSeason, 1);
    EXPECT_EQ(first.Profile().WarSeasonTimeZone, "UTC");
    EXPECT_EQ(first.Profile().WarSeasonDateTime, "2024-03-12 00:00:00");
    EXPECT_FALSE(first.Profile().ServerCookie.empty());
    EXPECT_TRUE(first.MPIsConnected());
    // 0.0 means that no session has failed; a refused one leaves the time of the failure here.
    EXPECT_EQ(first.GetStartSessionFailedTime(), 0.0);

    // A second client with the same player id plays a later run of the same game. Its profile
    // starts without a cookie, so the equal cookie below must have come from the server again.
    TestClient again("player-1");
    again.Profile().WarSeason = 1;  // as the saved game holds it
    ASSERT_TRUE(StartSession(again));
    EXPECT_FALSE(again.SeasonNews().NewSeasonStarted);
    EXPECT_EQ(again.Profile().WarSeason, 1);
    EXPECT_EQ(again.Profile().ServerCookie, first.Profile().ServerCookie);
    EXPECT_FALSE(again.SeasonNews().RestartSessionRequested);
}

TEST_F(ServerSessions, ASessionNamingAnotherSeasonAsksForARestart) {
    TestClient client("player-1");
    ASSERT_TRUE(StartSession(client));
    client.Profile().WarSeason = 3;  // held from a season the server has left behind
    ASSERT_TRUE(StartSession(client));
    // A season mismatch is no failed session: the answer is still true, the flag is raised and the
    // season drops to 0. The client doesn't restart by itself here; the caller has to open the
    // Restart session, which then takes up season 1.
    EXPECT_TRUE(client.SeasonNews().RestartSessionRequested);
    EXPECT_EQ(client.Profile().WarSeason, 0);
    ASSERT_TRUE(StartSession(client, MPSessionMode::Restart));
    EXPECT_EQ(client.Profile().WarSeason, 1);
}

// The war score is checked against its saved hash; the score that grew during the run is not lost by a second
// session, and pending points join it, but a changed cookie or an altered pair still zeroes it.
TEST_F(ServerSessions, TheWarScoreSurvivesWithItsCookieOnly) {
    TestClient client("player-1");
    ASSERT_TRUE(StartSession(client));
    // Copied now because the profile's cookie is overwritten further down, while the table of
    // hashes needs the one the server gave.
    const std::string cookie = client.Profile().ServerCookie;

    client.Profile().WarScore = 40;
    client.SeasonNews().PendingWarPoints = 5;
    // Retry adds the pending points: 40 + 5 = 45. The Start session below drops the next 5, so the
    // score stays at 45 and doesn't reach 50.
    ASSERT_TRUE(StartSession(client, MPSessionMode::Retry));
    EXPECT_EQ(client.Profile().WarScore, 45);

    client.SeasonNews().PendingWarPoints = 5;
    ASSERT_TRUE(StartSession(client, MPSessionMode::Start));  // a first start forgets pending points
    EXPECT_EQ(client.Profile().WarScore, 45);

    // The profile now holds a cookie that differs from the one the server answers with, so the 45
    // points are taken as belonging elsewhere and go to 0.
    client.Profile().ServerCookie = "another0season";
    ASSERT_TRUE(StartSession(client));
    EXPECT_EQ(client.Profile().WarScore, 0);

    struct Loaded {
        int warScore;
        std::string hash;
        int expected;
    };
    // The hash covers the score as decimal text together with the cookie. Only the first row has a
    // matching pair and keeps its 40; the others have an altered score, a hash made with another
    // cookie and no hash.
    const Loaded loads[] = {
        {40, HashString("40", cookie), 40},
        {41, HashString("40", cookie), 0},
        {40, HashString("40", "another0season"), 0},
        {40, "", 0},
    };
    // Each row needs a fresh client, so that no score or cookie is left from the row before. The
    // same player id brings the same cookie from the server, the one the hashes were made with.
    for (const Loaded& load : loads) {
        TestClient loaded("player-1");
        loaded.Profile().WarScore = load.warScore;
        loaded.Profile().WarScoreH = load.hash;
        ASSERT_TRUE(StartSession(loaded));
        EXPECT_EQ(loaded.Profile().WarScore, load.expected) << load.warScore << " " << load.hash;
    }
}

TEST_F(ServerSessions, AWrongSecretIsRefusedAndTheSessionCountsAsFailed) {
    TestClient client("player-1", "not-the-secret!");
    EXPECT_FALSE(StartSession(client));
    EXPECT_EQ(client.GetStartSessionFailedTime(), kStartTime);
    EXPECT_FALSE(client.MPIsConnected());
}

using ServerWar = RealServerTest;

TEST_F(ServerWar, TwoGamesSeeEachOthersNamesScoresAndRanks) {
    TestClient ann("player-1");
    TestClient other("player-2");
    // The plus sign, space and percent sign have meanings of their own in URL encoding. The name
    // has to come back unchanged in the other player's list, so sending and reading must agree on
    // the escaping.
    JoinWar(ann, "Zed+Ann 100%", 120);
    JoinWar(other, "TERROR", 50);
    EXPECT_EQ(ann.Profile().PlayerName, "Zed+Ann 100%");
    EXPECT_EQ(ann.Profile().ScoreSubmitted, 120);

    Answer<bool> avatar;
    ASSERT_TRUE(ann.MPSetAvatarId(5, avatar.Callback()));
    Finish();
    EXPECT_TRUE(avatar.value);
    EXPECT_EQ(ann.Profile().AvatarId, 5);
    // -1 stands for no avatar waiting; the confirmed 5 has moved to AvatarId.
    EXPECT_EQ(ann.Profile().AvatarIdTemp, -1);

    Answer<bool> listed;
    other.MPGetWarSeasonScores(listed.Callback(), 100);
    Finish();
    ASSERT_TRUE(listed.value);
    const auto& rows = other.GetWarSeasonRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Zed+Ann 100%");
    EXPECT_EQ(rows[0].score, 120);
    EXPECT_EQ(rows[0].avatarId, 5);
    EXPECT_EQ(rows[0].os, 3);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_FALSE(rows[0].me);
    EXPECT_EQ(rows[1].name, "TERROR");
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_TRUE(rows[1].me);

    Answer<int> ownRank, annRank;
    other.MPGetWarUserRank("player-2", ownRank.Callback());
    Finish();
    EXPECT_EQ(ownRank.value, 2);
    EXPECT_EQ(other.Profile().MPLastGetMeRankTimestamp, kStartTime);
    ann.MPGetWarUserRank("player-2", annRank.Callback());
    Finish();
    EXPECT_EQ(annRank.value, 2);
    EXPECT_EQ(ann.Profile().MPLastGetMeRankTimestamp, 0.0);  // another player's rank is no own rank

    ann.MPGetCampWarScores();
    Finish();
    EXPECT_TRUE(ann.IsCampWarScoresValid());
    // Both players are on the Android side: 120 + 50 = 170.
    EXPECT_EQ(ann.GetAndroidCampTotal(), 170);
    EXPECT_EQ(ann.GetIosCampTotal(), 0);
}

TEST_F(ServerWar, TheOwnRowBelowTheTopShowsThePlayersOwnLook) {
    TestClient first("player-1");
    TestClient second("player-2");
    JoinWar(first, "First", 90);
    JoinWar(second, "Second", 10);
    // Avatar and store change only on the client, after JoinWar, and no call here submits them.
    // The 7 and the 2 expected in the own row therefore show that it is filled from the local
    // player.
    second.Profile().AvatarId = 7;
    second.game.store = ANDROID_PLATFORM_AMAZON;

    Answer<bool> listed;
    // One row is asked for and two come back: the top player, then the own row appended with its
    // true rank.
    second.MPGetWarSeasonScores(listed.Callback(), 1);
    Finish();
    const auto& rows = second.GetWarSeasonRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rank, 2);
    EXPECT_TRUE(rows[1].me);
    EXPECT_EQ(rows[1].name, "Second");
    EXPECT_EQ(rows[1].score, 10);
    EXPECT_EQ(rows[1].avatarId, 7);
    EXPECT_EQ(rows[1].os, 2);
}

TEST_F(ServerWar, NamesAreRefusedByTheServersRulesAndAnAvatarOutsideTheRangeStaysPending) {
    TestClient ann("player-1");
    TestClient bob("player-2");
    ASSERT_TRUE(StartSession(ann));
    ASSERT_TRUE(StartSession(bob));

    // An "&" or "=" in a name reaches the server as part of the name, which refuses it, and adds no field.
    EXPECT_EQ(SetName(ann, "A&userid=player-2"), MPUpdateNameResult::InvalidName);
    // A refused name is also dropped from the waiting field, unlike the refused avatar at the end
    // of this test, which stays there as 99.
    EXPECT_EQ(ann.Profile().PlayerNameTemp, "");
    EXPECT_EQ(SetName(ann, "   "), MPUpdateNameResult::NameEmpty);
    EXPECT_EQ(SetName(ann, "Ann"), MPUpdateNameResult::Ok);
    // The total after a session start and three answered names, refusals included.
    EXPECT_EQ(ann.saves, 3);
    // Names are compared without regard to case, so "ANN" collides with "Ann".
    EXPECT_EQ(SetName(bob, "ANN"), MPUpdateNameResult::NameAlreadyInUse);
    EXPECT_EQ(SetName(ann, "Annie"), MPUpdateNameResult::CantChangeName);
    EXPECT_EQ(ann.Profile().PlayerName, "Ann");
    EXPECT_EQ(bob.Profile().PlayerName, "");
    // The name the player already has is turned down at once with false; "Annie" above did get as
    // far as the server's answer.
    EXPECT_FALSE(ann.MPSetPlayerName("Ann", {}));

    Answer<bool> avatar;
    ASSERT_TRUE(ann.MPSetAvatarId(99, avatar.Callback()));
    Finish();
    EXPECT_EQ(avatar.calls, 1);
    EXPECT_FALSE(avatar.value);
    EXPECT_EQ(ann.Profile().AvatarId, 0);
    EXPECT_EQ(ann.Profile().AvatarIdTemp, 99);
}

// A name, avatar or Facebook name chosen while another is on its way stays pending for its own request.
TEST_F(ServerWar, AReplyConfirmsTheValueThatWasSentAndNotOneChosenSince) {
    TestClient ann("player-1");
    ASSERT_TRUE(StartSession(ann));
    // No Finish() comes between the three requests, so each waiting field is changed while its
    // request is still unanswered. Were a reply to confirm the waiting field instead of the sent
    // value, PlayerName would become "Bob", which the server never received.
    ASSERT_TRUE(ann.MPSetPlayerName("Ann", {}));
    ann.Profile().PlayerNameTemp = "Bob";
    ASSERT_TRUE(ann.MPSetAvatarId(4, {}));
    ann.Profile().AvatarIdTemp = 7;
    ann.Profile().FBUserId = "1234";
    ann.Profile().FBUserNameTemp = "Ann F.";
    ann.MPUpdateUserFBDetails();
    ann.Profile().FBUserNameTemp = "Ann Fox";
    Finish();

    EXPECT_EQ(ann.Profile().PlayerName, "Ann");
    EXPECT_EQ(ann.Profile().PlayerNameTemp, "Bob");
    EXPECT_EQ(ann.Profile().AvatarId, 4);
    EXPECT_EQ(ann.Profile().AvatarIdTemp, 7);
    EXPECT_EQ(ann.Profile().FBUserName, "Ann F.");
    EXPECT_EQ(ann.Profile().FBUserNameTemp, "Ann Fox");
}

TEST_F(ServerWar, FriendsScoresComeBackForTheKnownIds) {
    TestClient ann("player-1");
    ann.game.loggedIn = true;
    ASSERT_TRUE(StartSession(ann));
    ann.Profile().FBUserId = "1001";
    ann.Profile().FBUserNameTemp = "Ann";
    ann.MPUpdateUserFBDetails();
    Finish();
    EXPECT_EQ(ann.Profile().FBUserName, "Ann");
    ann.Profile().Score = 300;
    ASSERT_TRUE(ann.MPUpdateScore({}, "TopScores"));
    Finish();
    EXPECT_EQ(ann.game.leaderboardScores, (std::vector<std::pair<std::string, int>>{{"TopScores", 300}}));

    TestClient bob("player-2");
    bob.Profile().Score = 12;
    // -1 marks a score not yet known. The server knows 1001 through Ann's Facebook details and
    // fills in 300; 2002 belongs to nobody there and keeps its -1.
    bob.game.friends = {{"1001", -1}, {"2002", -1}};
    Answer<bool> scores;
    bob.MPGetFriendsScores(scores.Callback());
    Finish();
    EXPECT_TRUE(scores.value);
    EXPECT_EQ(bob.game.friends, (std::vector<std::pair<std::string, int>>{{"1001", 300}, {"2002", -1}}));
    // Bob never submitted his 12 points, so his own score comes from his profile.
    EXPECT_EQ(bob.game.meScore, 12);
}

using ServerCalendar = RealServerTest;

TEST_F(ServerCalendar, TheDailyRewardsGoToTheMainScreenAndAreSaved) {
    TestClient client("player-1");
    Answer<bool> rewards;
    client.MPGetDailyRewards(rewards.Callback());
    // Checked before Finish(): the time is noted when the request goes out, not when the reply
    // arrives.
    EXPECT_EQ(client.GetLastDailyRewardsRequestTime(), kStartTime);
    Finish();
    EXPECT_TRUE(rewards.value);
    EXPECT_EQ(std::count(client.calendar.begin(), client.calendar.end(), ','), 13);
    EXPECT_TRUE(client.calendar.starts_with("rt=0&rc=2&fm=1&d=2024-03-05 00:00:00&tz=UTC,")) << client.calendar;
    EXPECT_EQ(client.saves, 1);
}

TEST_F(ServerCalendar, TheServersDateIsAskedForAgainAfterAnHour) {
    TestClient client("player-1");
    EXPECT_TRUE(client.MPNeedToUpdateDate());
    client.MPGetDate();
    Finish();
    EXPECT_EQ(client.GetServerDate(), "2024-03-05 13:20:00");
    EXPECT_EQ(client.GetServerTimeZone(), "UTC");
    // 3599 seconds are one short of the hour, and two more make 3601, so the test brackets the
    // limit without resting on the exact second.
    Advance(3599);
    EXPECT_FALSE(client.MPNeedToUpdateDate());
    Advance(2);
    EXPECT_TRUE(client.MPNeedToUpdateDate());
}

}  // namespace
}  // namespace mptest
