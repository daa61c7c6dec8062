// The leaderboard, ranks, names, avatars, friends and the daily rewards calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "server_client.h"

namespace server::testing {
namespace {

// Requests go through the fixture's helpers, and the text replies are compared with literal
// strings, so a change in field order or separators fails here. Each test is instantiated for both
// SQLite and Postgres, which holds the two stores to the same answers. Players come in through
// JoinWithScore, whose returned cookie a later SubmitScore has to present. Split cuts a reply at
// its commas where a test needs the number of rows or a single one. Steps within a test build on
// the state left by earlier ones, so their order matters.
class Commands : public ServerTest {};
INSTANTIATE_TEST_SUITE_P(Stores, Commands, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

// Keeps empty parts: an empty text gives one empty string, so a size of 1 does not prove that a
// reply had content. "a," gives "a" and "".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    // The loop has no step of its own. Without a further separator, end becomes text.size(), so
    // start moves to size + 1 and the loop stops after the last part.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

TEST_P(Commands, TwoPlayersSeeEachOthersNamesAndScores) {
    const std::string annCookie = JoinWithScore("ann", 120);
    JoinWithScore("bob", 80, "0");
    EXPECT_EQ(Name("ann", "Ann"), "OK");
    EXPECT_EQ(Name("bob", "Bob"), "OK");
    EXPECT_EQ(Send("updateavatar", {{"userid", "bob"}, {"avatarid", "12"}}), "OK");
    // The asker's own row carries me=1, so the same ranking reads differently for ann and bob.
    EXPECT_EQ(Leaders("ann"), "n=Ann&fb=&s=120&a=0&os=3&me=1,n=Bob&fb=&s=80&a=12&os=0");
    EXPECT_EQ(Leaders("bob"), "n=Ann&fb=&s=120&a=0&os=3,n=Bob&fb=&s=80&a=12&os=0&me=1");
    EXPECT_EQ(SubmitScore("ann", 60, annCookie), "OK");  // stored as sent, also when lower
    // Ann's drop from 120 to 60 puts her below bob's 80, so the rows swap as well as the number
    // changing.
    EXPECT_EQ(Leaders("bob"), "n=Bob&fb=&s=80&a=12&os=0&me=1,n=Ann&fb=&s=60&a=0&os=3");
    EXPECT_EQ(Rank("ann"), "2");
}

TEST_P(Commands, EqualScoresRankByWhoReachedThemFirst) {
    const std::string ann = JoinWithScore("ann", 10);
    JoinWithScore("bob", 50);
    JoinWithScore("cid", 50);
    JoinWithScore("dan", 30);
    // Ann joined before the others, yet ranks behind bob and cid: the tie is settled by when the
    // score was reached, not by when the player joined.
    EXPECT_EQ(SubmitScore("ann", 50, ann), "OK");  // reached 50 last
    EXPECT_EQ(Rank("bob"), "1");
    EXPECT_EQ(Rank("cid"), "2");
    EXPECT_EQ(Rank("ann"), "3");
    EXPECT_EQ(Rank("dan"), "4");
    EXPECT_EQ(SubmitScore("ann", 50, ann), "OK");  // the same score again keeps its place
    EXPECT_EQ(Rank("ann"), "3");
    Restart();  // and the order is the stored one
    EXPECT_EQ(Rank("ann"), "3");
    // Three rows plus one closing entry for dan, who is fourth and so outside the top 3.
    EXPECT_EQ(Split(Leaders("dan", 3), ',').size(), 4u);
    EXPECT_EQ(Split(Leaders("dan", 3), ',').back(), "mep=4&mes=30");
}

// The test keeps its own model of the ranking, sorts it by the expected rule and compares ranks
// and rows with the server's.
TEST_P(Commands, RanksFollowTheScoresAcrossEveryBandOfScores) {
    // Scores on both sides of where a store may band them, ties among them, and players who move down and up.
    const std::vector<int> scores{1,   255,  256,  256,  257,   383,   384,   385,        511, 512,
                                  513, 1000, 1023, 1024, 65535, 65536, 65537, 2000000000, 256, 512};
    struct Ranked {
        std::string user;
        int score;
        // Counts up with each change of score, and a lower number wins a tie.
        int reached;
    };
    std::vector<Ranked> ranked;
    std::vector<std::string> cookies;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        ranked.push_back({"p" + std::to_string(i), scores[i], static_cast<int>(i)});
        cookies.push_back(JoinWithScore(ranked.back().user, scores[i]));
    }
    int reached = static_cast<int>(scores.size());
    // Player 3 falls from 256 to 200, player 10 rises from 513 to tie with player 15 at 65536, and
    // player 17 falls from 2000000000 to tie with player 6 at 384. Both newcomers must rank behind
    // the player already there.
    for (const auto& [player, score] : {std::pair{3, 200}, std::pair{10, 65536}, std::pair{17, 384}}) {
        EXPECT_EQ(SubmitScore(ranked[player].user, score, cookies[player]), "OK");
        ranked[player].score = score;
        ranked[player].reached = reached++;
    }
    // Sorting has to wait until the moves are done, because until then the index in ranked is also
    // the player number and the index into cookies.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.score != b.score ? a.score > b.score : a.reached < b.reached;
    });
    std::string leaders;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        EXPECT_EQ(Rank(ranked[i].user), std::to_string(i + 1)) << ranked[i].user << " with " << ranked[i].score;
        // No names were set, hence the empty n= fields. The stranger who asks has no row, so no
        // me=1 appears either.
        leaders += (i ? ",n=&fb=&s=" : "n=&fb=&s=") + std::to_string(ranked[i].score) + "&a=0&os=3";
    }
    EXPECT_EQ(Leaders("stranger"), leaders);
    // The lowest is p0 with score 1 in place 20, which gives "mep=20&mes=1".
    EXPECT_EQ(Split(Leaders(ranked.back().user, 5), ',').back(),
              "mep=" + std::to_string(ranked.size()) + "&mes=" + std::to_string(ranked.back().score));
}

TEST_P(Commands, UnrankedAndUnknownPlayers) {
    EXPECT_EQ(Leaders("ann"), "");
    // Rank 0 means unranked, and a player the server has never seen gets the same answer as one
    // with score 0.
    EXPECT_EQ(Rank("nobody"), "0");
    const std::string cookie = JoinWithScore("ann", 0);
    EXPECT_EQ(Rank("ann"), "0");
    EXPECT_EQ(Leaders("ann"), "");
    EXPECT_EQ(SubmitScore("ann", 5, cookie), "OK");
    EXPECT_EQ(SubmitScore("ann", 0, cookie), "OK");  // back to 0: out of the ranking
    EXPECT_EQ(Rank("ann"), "0");
    JoinWithScore("bob", 3);
    // Ann, at 0 again, gets neither a row nor a closing mep entry.
    EXPECT_EQ(Leaders("ann"), "n=&fb=&s=3&a=0&os=3");
}

TEST_P(Commands, AnAskerBelowTheTopGetsTheOwnPositionLast) {
    // Scores run from 100 for p0 down to 96 for p4, so p4 is fifth.
    for (int i = 0; i < 5; ++i) JoinWithScore("p" + std::to_string(i), 100 - i);
    EXPECT_EQ(Leaders("p4", 2), "n=&fb=&s=100&a=0&os=3,n=&fb=&s=99&a=0&os=3,mep=5&mes=96");
    // An asker already among the rows is marked there and gets no mep entry.
    EXPECT_EQ(Leaders("p1", 2), "n=&fb=&s=100&a=0&os=3,n=&fb=&s=99&a=0&os=3&me=1");
    EXPECT_EQ(Leaders("stranger", 1), "n=&fb=&s=100&a=0&os=3");
    EXPECT_EQ(Split(Leaders("p0", 1000000), ',').size(), 5u);  // top is bounded, not refused
}

TEST_P(Commands, ARowWithoutANameShowsTheSocialNameWithoutSeparators) {
    JoinWithScore("ann", 10);
    EXPECT_EQ(Send("updatefb", {{"userid", "ann"}, {"fbid", "fb,1"}, {"fbname", "Ann, & Co=\nLtd"}}), "OK");
    // Each separator or line break becomes one space, without merging: ", & " turns into four
    // spaces and "=\n" into two. The social id is treated the same way.
    EXPECT_EQ(Leaders("ann"), "n=Ann    Co  Ltd&fb=fb 1&s=10&a=0&os=3&me=1");
    // A name the player sets takes the place of the social one, while the fb field stays.
    EXPECT_EQ(Name("ann", "Annie"), "OK");
    EXPECT_EQ(Leaders("ann"), "n=Annie&fb=fb 1&s=10&a=0&os=3&me=1");
}

TEST_P(Commands, NamesAreSetOnceAndUniqueIgnoringAsciiCase) {
    struct Step {
        const char* user;
        std::string name;
        const char* reply;
    };
    // The steps run in order against one state: bob's refusals need ann's earlier success. The
    // length limit of 32 counts characters, not bytes: 33 letters fail, but a two-byte letter with
    // 31 more passes at 33 bytes.
    const Step steps[] = {
        {"ann", "", "ERROR_NAME_EMPTY"},
        {"ann", "  ", "ERROR_NAME_EMPTY"},
        {"ann", "Ann,Lee", "ERROR_INVALID_NAME"},
        {"ann", "Ann&Lee", "ERROR_INVALID_NAME"},
        {"ann", "Ann=Lee", "ERROR_INVALID_NAME"},
        {"ann", "Ann\x01", "ERROR_INVALID_NAME"},
        {"ann", std::string(33, 'A'), "ERROR_INVALID_NAME"},
        {"ann", "Ann", "OK"},
        {"ann", "Ann", "WARNING_SAME_NAME"},
        {"ann", "ANN", "ERROR_CANT_CHANGE_NAME"},
        {"ann", "Other", "ERROR_CANT_CHANGE_NAME"},
        {"ann", "", "ERROR_NAME_EMPTY"},
        {"bob", "aNN", "ERROR_NAME_ALREADY_IN_USE"},
        {"bob", "Ann", "ERROR_NAME_ALREADY_IN_USE"},
        {"bob", "\xc3\x89mile", "OK"},
        {"cid", "\xc3\xa9mile", "OK"},  // only ASCII letters fold
        {"dan", "\xc3\xa9" + std::string(31, 'x'), "OK"},
        {"eve", "Tom & Jerry", "ERROR_INVALID_NAME"},
        {"eve", "Tom+Jerry 100%", "OK"},  // arrives percent-encoded
    };
    for (const Step& step : steps) EXPECT_EQ(Name(step.user, step.name), step.reply) << step.user << " " << step.name;
    JoinWithScore("eve", 1);
    EXPECT_EQ(Leaders("eve"), "n=Tom+Jerry 100%&fb=&s=1&a=0&os=3&me=1");
}

TEST_P(Commands, AvatarsAndFriendsScores) {
    EXPECT_EQ(Send("updateavatar", {{"userid", "ann"}, {"avatarid", "0"}}), "OK");
    EXPECT_EQ(Send("updateavatar", {{"userid", "ann"}, {"avatarid", "68"}}), "OK");
    // 68 is the highest avatar accepted.
    EXPECT_EQ(Send("updateavatar", {{"userid", "ann"}, {"avatarid", "69"}}), "ERROR");
    const std::string cookie = CookieOf(StartSession("ann"));
    EXPECT_EQ(Send("updatefb", {{"userid", "ann"}, {"fbid", "1001"}, {"fbname", "Ann"}}), "OK");
    EXPECT_EQ(Send("updatefb", {{"userid", "bob"}, {"fbid", "1002"}, {"fbname", "Bob"}}), "OK");
    SubmitScore("ann", 3, cookie, 4500);
    // The unknown 9999 is left out, the repeated 1001 is answered once and the trailing comma adds
    // nothing. Ann's value is the 4500 passed last to SubmitScore, not the 3, and bob, who has not
    // scored, shows 0.
    EXPECT_EQ(Send("getfriendsscore", {{"fbids", "1002,9999,1001,1001,"}}), "1002=0,1001=4500");
    EXPECT_EQ(Send("getfriendsscore", {{"fbids", "9999"}}), "");
    EXPECT_EQ(Send("getfriendsscore", {{"fbids", ""}}), "");
    // A session names the social id the game holds now.
    Send("startsession", {{"userid", "ann"}, {"fbid", ""}, {"version", "1"}, {"os", "3"}, {"cs", "0"}, {"cl", "0"}});
    // The session above sent an empty fbid, which unlinked 1001 from ann.
    EXPECT_EQ(Send("getfriendsscore", {{"fbids", "1001,1002"}}), "1002=0");
}

TEST_P(Commands, ACalendarStartsOnTheAskingDayAndRunsFourteenDays) {
    const std::string calendar = Calendar("ann");
    const std::vector<std::string> days = Split(calendar, ',');
    ASSERT_EQ(days.size(), 14u);
    EXPECT_EQ(days.front(), "rt=0&rc=2&fm=1&d=2024-03-05 00:00:00&tz=UTC");
    EXPECT_EQ(days[6], "rt=0&rc=3&fm=2");
    EXPECT_EQ(days.back(), "rt=10&rc=1&fm=1&zt=0&zi=36");
    EXPECT_EQ(calendar,
              "rt=0&rc=2&fm=1&d=2024-03-05 00:00:00&tz=UTC,rt=6&rc=2&fm=1,rt=2&rc=1&fm=1,rt=4&rc=2&fm=1,"
              "rt=8&rc=200&fm=1,rt=9&rc=2&fm=1,rt=0&rc=3&fm=2,rt=1&rc=1&fm=1,rt=5&rc=2&fm=1,rt=11&rc=10&fm=1,"
              "rt=7&rc=10&fm=1,rt=4&rc=5&fm=1,rt=3&rc=1&fm=1,rt=10&rc=1&fm=1&zt=0&zi=36");

    // Thirteen days on is still the fourteenth and last day, counting the first.
    Advance(13 * kDay);
    Restart();
    EXPECT_EQ(Calendar("ann"), calendar);  // the same calendar until its fourteen days are over
    // Each new calendar features the next zombie, 36 to 44 and round again.
    std::vector<std::string> zombies;
    for (int i = 0; i < 10; ++i) {
        // The extra hour puts the request surely past the running calendar. Time spent away uses
        // up no zombie: the first pass asks 27 days after the start and still gets 37.
        Advance(14 * kDay + 3600);
        const std::vector<std::string> next = Split(Calendar("ann"), ',');
        zombies.push_back(next.back().substr(next.back().find("zi=") + 3));
        // "d=" takes 2 characters, the date 10 and the space 1, so the time begins 13 after "d=".
        // It must be midnight although the request comes at a later hour.
        EXPECT_EQ(next.front().find("00:00:00"), next.front().find("d=") + 13);
    }
    EXPECT_EQ(zombies, (std::vector<std::string>{"37", "38", "39", "40", "41", "42", "43", "44", "36", "37"}));
    EXPECT_EQ(Split(Calendar("bob"), ',').back(), "rt=10&rc=1&fm=1&zt=0&zi=36");  // every player starts at 36
}

}  // namespace
}  // namespace server::testing
