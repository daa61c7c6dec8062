// What the client sends, field by field, and what it makes of replies that are refused, damaged or never come.
#include <gtest/gtest.h>

#include <functional>

#include "mp_fixture.h"
#include "server/wire.h"

namespace mptest {
namespace {

using ClientRequests = ScriptedServerTest;

// Sends requests from a TestClient over loopback and checks both the bodies that arrive and the
// state the client is left in. The scripted server stores each body and answers with whatever
// Reply last set, so Reply has to come before the request. Finish must run before bodies,
// callbacks or the profile are examined, since replies are handled only while it drains them.
// KeysOf lists a body's field names in their sent order, which a lookup by name could not show.
// The last test runs without a server and expects the same orderly failure.
std::vector<std::string> KeysOf(const std::string& body) {
    std::vector<std::string> keys;
    // The <= lets an empty last field count: "a=1&" gives the keys "a" and "". Without a further
    // "&", end becomes the body's size, and start then moves one past it and ends the loop.
    for (std::size_t start = 0; start <= body.size();) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string field = body.substr(start, end - start);
        // A field without "=" is its own key, since substr then takes the whole field.
        keys.push_back(field.substr(0, field.find('=')));
        start = end + 1;
    }
    return keys;
}

// A player with a name, a Facebook login, scores and a session, whose values need encoding.
void Dress(TestClient& client) {
    MPProfile& profile = client.Profile();
    // This value and the ones below hold "&", "=", "+", "%" and spaces, characters that would
    // split or alter a form if they were sent unencoded.
    profile.FBUserId = "10&20";
    profile.FBUserNameTemp = "Ann Fox=";
    profile.PlayerName = "Ann";
    profile.PlayerNameTemp = "Zed+Ann 100%";
    profile.AvatarIdTemp = 12;
    profile.Score = 300;
    profile.WarScore = 45;
    client.Profile().ServerCookie = "Ck9";
    // The list must not be empty, because without friends the friends request is never sent.
    client.game.friends = {{"f1", -1}, {"f2", -1}};
    client.game.store = ANDROID_PLATFORM_AMAZON;
}

TEST_F(ClientRequests, EveryRequestSendsItsFieldsInOrderWithTheCodeOverTheRawValues) {
    struct Case {
        const char* cmd;
        std::function<void(TestClient&)> send;
        std::vector<std::string> fields;  // after cmd, game and build; the signed ones, in order
        bool signedRequest = true;
    };
    // The order of this table matters: the checks after the loop pick bodies by index, for example
    // 2 for submitscore and 10 for updatefb. A new case belongs at the end, or those indexes have
    // to move.
    const Case cases[] = {
        {"startsession",
         [](TestClient& c) { c.MPStartSession({}, MPSessionMode::Start); },
         {"userid", "fbid", "version", "os", "cs", "cl"}},
        {"restartsession", [](TestClient& c) { c.MPStartSession({}, MPSessionMode::Restart); }, {"userid", "cs", "cl"}},
        {"submitscore", [](TestClient& c) { c.MPSubmitScore({}); }, {"userid", "score", "score2", "cookie"}},
        {"getfriendsscore", [](TestClient& c) { c.MPGetFriendsScores({}); }, {"fbids"}},
        {"getwarseasonscores", [](TestClient& c) { c.MPGetWarSeasonScores({}, 100); }, {"userid", "top"}},
        {"getcampwarscores", [](TestClient& c) { c.MPGetCampWarScores(); }, {}, false},
        {"getdailyrewards", [](TestClient& c) { c.MPGetDailyRewards({}); }, {"userid"}},
        {"getwaruserrank", [](TestClient& c) { c.MPGetWarUserRank("other id", {}); }, {"userid"}},
        {"updatename", [](TestClient& c) { c.MPUpdateName({}); }, {"userid", "name"}},
        {"updateavatar", [](TestClient& c) { c.MPUpdateAvatar({}); }, {"userid", "avatarid"}},
        {"updatefb", [](TestClient& c) { c.MPUpdateUserFBDetails(); }, {"userid", "fbid", "fbname"}},
    };
    for (const Case& c : cases) {
        // A fresh client per case keeps a flag or profile change left by one request from
        // affecting the next.
        TestClient client("user 1&x");
        Dress(client);
        const std::size_t before = Bodies().size();
        c.send(client);
        Finish();
        const auto bodies = Bodies();
        // Exactly one body more than before shows that the call sent its request once and set off
        // no further one.
        ASSERT_EQ(bodies.size(), before + 1) << c.cmd;
        const std::string& body = bodies.back();
        EXPECT_EQ(body.find(kSecret), std::string::npos) << body;

        std::vector<std::string> keys{"cmd", "game", "build"};
        keys.insert(keys.end(), c.fields.begin(), c.fields.end());
        if (c.signedRequest) keys.push_back("code");
        // Compares names and order together, with code last. An extra, missing or moved field
        // fails here even if the values below would match.
        EXPECT_EQ(KeysOf(body), keys) << body;

        // ParseForm undoes the encoding, so the values joined below are the raw ones that the
        // client should have hashed.
        const server::Form form = server::ParseForm(body);
        EXPECT_EQ(*form.Find("cmd"), c.cmd);
        EXPECT_EQ(*form.Find("game"), "moldacre");
        EXPECT_EQ(*form.Find("build"), "1.0.0 (7)");
        std::string signedText;
        // The signed values are joined in field order without separators, and cmd, game and build
        // stay out. For getwaruserrank the text is just "other id", and the secret follows it in
        // the hash.
        for (const std::string& key : c.fields) signedText += *form.Find(key);
        if (c.signedRequest) {
            EXPECT_EQ(*form.Find("code"), server::Sha1Hex(signedText + kSecret)) << c.cmd;
        }
    }

    // The loop compares names and codes, which would still agree if the client signed a wrong
    // value. These checks tie single fields to what Dress put into the profile.
    const std::vector<std::string> bodies = Bodies();
    const server::Form session = server::ParseForm(bodies[0]);
    EXPECT_EQ(*session.Find("userid"), "user 1&x");
    EXPECT_EQ(*session.Find("fbid"), "10&20");
    EXPECT_EQ(*session.Find("os"), "2");
    EXPECT_EQ(*session.Find("cs"), "0");
    EXPECT_EQ(*server::ParseForm(bodies[2]).Find("score2"), "45");
    // The friends' ids travel as one field joined by a comma, in the order of the list.
    EXPECT_EQ(*server::ParseForm(bodies[3]).Find("fbids"), "f1,f2");
    // The id comes from the call's argument, not from the client's own profile.
    EXPECT_EQ(*server::ParseForm(bodies[7]).Find("userid"), "other id");
    EXPECT_EQ(*server::ParseForm(bodies[8]).Find("name"), "Zed+Ann 100%");
    EXPECT_EQ(*server::ParseForm(bodies[9]).Find("avatarid"), "12");
    EXPECT_EQ(*server::ParseForm(bodies[10]).Find("fbname"), "Ann Fox=");
}

TEST_F(ClientRequests, TheDateRequestCarriesTheCommandAloneAndIsSentAlsoWhileOneRuns) {
    TestClient client("u");
    client.MPGetDate();
    client.MPGetDate();
    Finish();
    // Whole bodies are compared, so an added game, build or code field would show up here.
    EXPECT_EQ(Bodies(), (std::vector<std::string>{"cmd=datetime", "cmd=datetime"}));
}

TEST_F(ClientRequests, ARequestOfAKindUnderWayIsDroppedWithoutAWord) {
    TestClient client("u");
    Answer<bool> first, second;
    client.MPGetWarSeasonScores(first.Callback(), 100);
    client.MPGetWarSeasonScores(second.Callback(), 100);
    // The flag is up as soon as the call returns, before any reply, which is what makes the second
    // call of the same kind drop out.
    EXPECT_TRUE(client.IsMPProcessInProgress(MPRequest::WarSeasonScores));
    client.MPStartSession({}, MPSessionMode::Start);
    client.MPStartSession({}, MPSessionMode::Start);
    Finish();
    // Four calls leave two bodies: one for the board and one for the session. Different kinds
    // don't block each other.
    EXPECT_EQ(Bodies().size(), 2u);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_FALSE(client.IsMPAnyProcessInProgress());

    // No friends: nothing is sent, no flag is set and the callback never comes.
    Answer<bool> friends;
    // This client was not dressed, so its friends list is empty. A caller that waits for this
    // callback would wait forever.
    client.MPGetFriendsScores(friends.Callback());
    EXPECT_FALSE(client.IsMPAnyProcessInProgress());
    Finish();
    EXPECT_EQ(friends.calls, 0);
    EXPECT_EQ(Bodies().size(), 2u);
}

TEST_F(ClientRequests, AReplyForAClientThatIsGoneIsDropped) {
    // Declared outside the block because the callback points at it, so a late call would still
    // find a live object to count in.
    Answer<bool> answer;
    {
        TestClient client("u");
        client.MPStartSession(answer.Callback(), MPSessionMode::Start);
    }
    Finish();
    // The request itself still reaches the server. Destroying the client only stops the handling
    // of the reply.
    EXPECT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(answer.calls, 0);
}

TEST_F(ClientRequests, AScoreIsSubmittedOnceChangedAndOnlyToTheServerForANamedPlayerOutsideTheCloud) {
    TestClient client("u");
    Answer<bool> answer;
    // Without a ServerCookie the update is refused before the score is looked at.
    EXPECT_FALSE(client.MPUpdateScore(answer.Callback(), "Top"));  // no session yet
    client.Profile().ServerCookie = "Ck9";
    client.Profile().Score = 10;

    // True means that the score was new and has been taken, not that the server was told: no body
    // has arrived by the check further down.
    EXPECT_TRUE(client.MPUpdateScore(answer.Callback(), "Top"));   // no name, no Facebook: the platform only
    EXPECT_FALSE(client.MPUpdateScore(answer.Callback(), "Top"));  // unchanged
    client.Profile().PlayerName = "Ann";
    client.Profile().WSCL = true;
    client.Profile().Score = 20;
    // With WSCL set the score is marked as submitted although nothing is sent, so 20 would not be
    // offered again later. The empty leaderboard name also keeps it from the platform.
    EXPECT_TRUE(client.MPUpdateScore(answer.Callback(), ""));
    EXPECT_EQ(client.Profile().ScoreSubmitted, 20);
    Finish();
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(answer.calls, 0);
    // Only the first update named a leaderboard while its score was new. The refused, unchanged
    // and unnamed updates add nothing.
    EXPECT_EQ(client.game.leaderboardScores, (std::vector<std::pair<std::string, int>>{{"Top", 10}}));

    client.Profile().WSCL = false;
    client.Profile().Score = 30;
    EXPECT_TRUE(client.MPUpdateScore(answer.Callback(), ""));
    // The manual clock moves only through Advance, so the recorded time can be compared exactly.
    EXPECT_EQ(client.GetLastScoreSubmissionTime(), kStartTime);
    Finish();
    EXPECT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(answer.calls, 1);
}

TEST_F(ClientRequests, NameRulesBeforeSending) {
    TestClient client("u");
    client.Profile().PlayerName = "Ann";
    // A name equal to the present one is refused, which spares the server a pointless request.
    EXPECT_FALSE(client.MPSetPlayerName("Ann", {}));
    EXPECT_FALSE(client.MPSetPlayerName("", {}));
    client.game.loggedIn = true;
    EXPECT_TRUE(client.MPSetPlayerName("", {}));  // a Facebook player may clear the name
    EXPECT_EQ(client.GetLastNameUpdateTime(), kStartTime);
    EXPECT_FALSE(client.MPSetAvatarId(0, {}));

    struct Case {
        const char* name;
        bool valid;
    };
    // A valid name needs at least one character that isn't a space, so " a" passes and "   "
    // doesn't. The names are written straight into the profile, since MPSetPlayerName could refuse
    // them first.
    for (const Case c : {Case{"", false}, Case{"   ", false}, Case{" a", true}, Case{"Zed", true}}) {
        client.Profile().PlayerName = c.name;
        EXPECT_EQ(client.MPIsPlayerNameValid(), c.valid) << '"' << c.name << '"';
    }
    // Game id 1 gives "moldacre" in the requests above, while an id that isn't known gives an
    // empty parameter.
    client.game.gameId = 7;
    EXPECT_EQ(client.MPGetGameParam(), "");
}

// Whatever comes back, every request ends: each callback is called once, no flag stays up, and what the
// player had stays.
TEST_F(ClientRequests, RefusedDamagedAndHostileRepliesGiveSoundDefaults) {
    struct Case {
        const char* reply;
        int status;
        bool answersUpdates;  // the name, avatar and Facebook requests take it as an answer
    };
    // The third column is true where a reply begins with a word the update requests understand,
    // even if the rest is damaged: "OK,s=abc,mep=" still confirms a name. Such rows may rightly
    // change the profile.
    const Case cases[] = {
        {"", 200, false},
        {"ERROR", 200, false},
        {"ERROR_NAME_ALREADY_IN_USE", 200, true},
        {"OK", 500, false},  // a proxy's failure page is never read
        {"<html><body>502 Bad Gateway</body></html>", 200, false},
        {"OK,s=abc,mep=,c=,d=,tz=", 200, true},
        {",,,&&&===,,mep=2147483648&s=-&a=99999999999", 200, false},
        {"\xff\xfe\x01garbage", 200, false},
        {"OK_NEW_SEASON,s=99999999999999999999,mep=x", 200, true},
    };
    for (const Case& c : cases) {
        // The previous round has already been drained, so the new reply can't reach one of its
        // requests.
        Reply(c.reply, c.status);
        TestClient client("u");
        Dress(client);
        client.Profile().AvatarId = 3;
        client.Profile().WarSeason = 2;
        client.Profile().EndedSeasonRank = 7;  // a reward not yet collected
        Answer<bool> session, score, friends, board, rewards, avatar;
        Answer<int> rank;
        Answer<MPUpdateNameResult> name;
        // The eleven requests are of different kinds and may all be under way together. Those
        // without a callback are judged later by the state they leave.
        client.MPStartSession(session.Callback(), MPSessionMode::Start);
        client.MPSubmitScore(score.Callback());
        client.MPGetFriendsScores(friends.Callback());
        client.MPGetWarSeasonScores(board.Callback(), 100);
        client.MPGetCampWarScores();
        client.MPGetDailyRewards(rewards.Callback());
        client.MPGetWarUserRank("u", rank.Callback());
        client.MPUpdateName(name.Callback());
        client.MPUpdateAvatar(avatar.Callback());
        client.MPUpdateUserFBDetails();
        client.MPGetDate();
        Finish();

        SCOPED_TRACE(c.reply);
        for (const int calls : {session.calls, score.calls, friends.calls, board.calls, rewards.calls, rank.calls,
                                name.calls, avatar.calls})
            EXPECT_EQ(calls, 1);
        EXPECT_FALSE(client.IsMPAnyProcessInProgress());
        // None of the replies starts with a number, so the callback gets -1 in place of a rank.
        EXPECT_EQ(rank.value, -1);
        // The time is stamped even though no rank came.
        EXPECT_EQ(client.Profile().MPLastGetMeRankTimestamp, kStartTime);
        // For the other rows a changed name or avatar is a correct outcome, so these checks hold
        // only where the updates must have failed. The Temp values staying put means that the
        // player's wish is kept for another try.
        if (!c.answersUpdates) {
            EXPECT_EQ(name.value, MPUpdateNameResult::Failed);
            EXPECT_EQ(client.Profile().PlayerName, "Ann");
            EXPECT_EQ(client.Profile().PlayerNameTemp, "Zed+Ann 100%");
            EXPECT_FALSE(avatar.value);
            EXPECT_EQ(client.Profile().AvatarId, 3);
            EXPECT_EQ(client.Profile().AvatarIdTemp, 12);
            EXPECT_EQ(client.Profile().FBUserName, "");
        }
        EXPECT_FALSE(client.IsCampWarScoresValid());
        EXPECT_EQ(client.GetServerDate(), "");
        // The OK_NEW_SEASON row does pass as a session reply, but its "mep=x" holds no digits, so
        // the 7 must survive it.
        EXPECT_EQ(client.Profile().EndedSeasonRank, 7);  // no reply gave a usable final position
        // Damaged text may still produce board rows. A position such as 2147483648 is out of range
        // and reads as none, so the row is ranked by its place, counted from 1.
        for (const MPUserDetails& row : client.GetWarSeasonRows()) EXPECT_GE(row.rank, 1);
    }
}

TEST_F(ClientRequests, AnHttpFailureIsAFailedSessionAndAFailedCalendarWithoutAHook) {
    // The body says OK on purpose: only the status 503 marks the failure, so a client that read
    // the text first would take this for success.
    Reply("OK", 503);
    TestClient client("u");
    Answer<bool> session, rewards;
    client.MPStartSession(session.Callback(), MPSessionMode::Start);
    client.MPGetDailyRewards(rewards.Callback());
    Finish();
    EXPECT_FALSE(session.value);
    EXPECT_EQ(client.GetStartSessionFailedTime(), kStartTime);
    EXPECT_FALSE(rewards.value);
    // The hook and the save belong to a refusal by the server itself. A transport failure reaches
    // only the callback.
    EXPECT_TRUE(client.calendarFailures.empty());
    EXPECT_EQ(client.saves, 0);

    // Reply's status falls back to 200, so this time the text is read and its ERROR goes to the
    // hook.
    Reply("ERROR");
    client.MPGetDailyRewards(rewards.Callback());
    Finish();
    EXPECT_EQ(client.calendarFailures, (std::vector<std::string>{"ERROR"}));
    EXPECT_EQ(client.saves, 1);
}

// With no server at all (none chosen, or one that is down), every request fails on a later frame and the game
// keeps what it had.
class NoServer : public ClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoServer, EveryRequestFailsSoundly) {
    // Has to come before the client is made, because TestClient takes its secret from the link
    // when it is constructed.
    SetGameServerLink({GetParam(), kSecret});
    TestClient client("u");
    Dress(client);
    Answer<bool> session, avatar, rewards;
    Answer<int> rank;
    Answer<MPUpdateNameResult> name;
    client.MPStartSession(session.Callback(), MPSessionMode::Start);
    client.MPGetWarUserRank("u", rank.Callback());
    client.MPUpdateName(name.Callback());
    client.MPUpdateAvatar(avatar.Callback());
    client.MPGetDailyRewards(rewards.Callback());
    client.MPGetDate();
    client.MPGetCampWarScores();
    // Even an empty address must not fail on the spot, or a caller would get its callback while
    // still inside the call that started the request.
    EXPECT_EQ(session.calls + rank.calls + name.calls, 0);  // never from inside the call
    Finish();

    EXPECT_FALSE(session.value);
    EXPECT_FALSE(client.MPIsConnected());
    EXPECT_EQ(rank.value, -1);
    EXPECT_EQ(client.Profile().MPLastGetMeRankTimestamp, kStartTime);  // asked again only after the pause
    EXPECT_EQ(name.value, MPUpdateNameResult::Failed);
    EXPECT_EQ(client.Profile().PlayerNameTemp, "Zed+Ann 100%");
    EXPECT_FALSE(avatar.value);
    EXPECT_EQ(client.Profile().AvatarIdTemp, 12);
    EXPECT_FALSE(rewards.value);
    // No save is made, as the calendar request failed in transport and was not refused by a
    // server.
    EXPECT_EQ(client.saves, 0);
    EXPECT_FALSE(client.IsCampWarScoresValid());
    EXPECT_FALSE(client.IsMPAnyProcessInProgress());
    Advance(61);
    // The failed date request must not count as an answer: once the clock has moved on 61 seconds,
    // the client wants the date again.
    EXPECT_TRUE(client.MPNeedToUpdateDate());
}

INSTANTIATE_TEST_SUITE_P(NoneOrDown, NoServer, ::testing::Values("", "http://127.0.0.1:1"));

}  // namespace
}  // namespace mptest
