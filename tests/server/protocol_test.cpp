// What every reply looks like, and the requests that are refused without changing anything.
#include <gtest/gtest.h>

#include <string>

#include "server_client.h"

namespace server::testing {
namespace {

using Protocol = ServerTest;

TEST_F(Protocol, EveryReplyIsStatus200WithoutATrailingNewlineOrComma) {
    const std::string cookie = JoinWithScore("ann", 50);
    JoinWithScore("bob", 70);
    const std::string bodies[] = {
        "cmd=datetime",
        SignedBody("startsession",
                   {{"userid", "ann"}, {"fbid", "f1"}, {"version", "1"}, {"os", "2"}, {"cs", "0"}, {"cl", "0"}}),
        SignedBody("restartsession", {{"userid", "cid"}, {"cs", "0"}, {"cl", "0"}}),
        SignedBody("submitscore", {{"userid", "ann"}, {"score", "9"}, {"score2", "60"}, {"cookie", cookie}}),
        SignedBody("getfriendsscore", {{"fbids", "f1,nobody"}}),
        SignedBody("getwarseasonscores", {{"userid", "ann"}, {"top", "1"}}),
        "cmd=getcampwarscores&game=moldacre&build=1.0",
        SignedBody("getdailyrewards", {{"userid", "ann"}}),
        SignedBody("getwaruserrank", {{"userid", "ann"}}),
        SignedBody("updatename", {{"userid", "ann"}, {"name", "Ann"}}),
        SignedBody("updateavatar", {{"userid", "ann"}, {"avatarid", "68"}}),
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", "f1"}, {"fbname", "Ann A."}}),
        "cmd=nosuchcommand",
        "",
        "\xff\xfe=%%%",
    };
    for (const std::string& body : bodies) {
        const Reply reply = Post(server_.Port(), body);
        EXPECT_EQ(reply.status, 200) << body;
        EXPECT_FALSE(reply.body.empty()) << body;
        if (reply.body.empty()) continue;
        EXPECT_NE(reply.body.back(), '\n') << body;
        EXPECT_NE(reply.body.back(), ',') << body;
        EXPECT_EQ(reply.body.find('\r'), std::string::npos) << body;
    }

    httplib::Client client("127.0.0.1", server_.Port());
    const auto get = client.Get(kEndpoint);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 200);
    EXPECT_EQ(get->body, "ERROR");
    const auto elsewhere = client.Post("/index.php", "cmd=datetime", "application/x-www-form-urlencoded");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 200);
    EXPECT_EQ(elsewhere->body, "ERROR");
}

TEST_F(Protocol, RefusedRequestsAnswerErrorAndChangeNothing) {
    const std::string cookie = JoinWithScore("ann", 50, "0");
    EXPECT_EQ(Send("updatefb", {{"userid", "ann"}, {"fbid", "fb-ann"}, {"fbname", "Ann"}}), "OK");
    auto snapshot = [&] {
        return Leaders("ann") + "|" + Rank("ann") + "|" + Raw("cmd=getcampwarscores&game=moldacre&build=1") + "|" +
               Send("getfriendsscore", {{"fbids", "fb-ann"}});
    };
    const std::string before = snapshot();

    const std::string score =
        SignedBody("submitscore", {{"userid", "ann"}, {"score", "1"}, {"score2", "99"}, {"cookie", cookie}});
    const std::string refused[] = {
        // The code: wrong, missing, upper-case, signed with another secret.
        score.substr(0, score.size() - 1) + (score.back() == '0' ? "1" : "0"),
        score.substr(0, score.find("&code=")),
        score.substr(0, score.find("&code=") + 6) +
            [&] {
                std::string code = score.substr(score.find("&code=") + 6);
                for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                return code;
            }(),
        SignedBody("submitscore", {{"userid", "ann"}, {"score", "1"}, {"score2", "99"}, {"cookie", cookie}},
                   "another-secret!"),
        // A field missing, empty, repeated or no number.
        SignedBody("submitscore", {{"userid", "ann"}, {"score", "1"}, {"score2", "99"}}),
        SignedBody("submitscore", {{"userid", ""}, {"score", "1"}, {"score2", "99"}, {"cookie", cookie}}),
        SignedBody("submitscore",
                   {{"userid", "ann"}, {"score", "1"}, {"score2", "99"}, {"cookie", cookie}, {"score2", "5"}}),
        SignedBody("submitscore", {{"userid", "ann"}, {"score", "1"}, {"score2", "9x"}, {"cookie", cookie}}),
        SignedBody("submitscore", {{"userid", "ann"}, {"score", "1"}, {"score2", "4294967296"}, {"cookie", cookie}}),
        SignedBody("submitscore", {{"userid", "ann"}, {"score", ""}, {"score2", "99"}, {"cookie", cookie}}),
        SignedBody("startsession",
                   {{"userid", "ann"}, {"fbid", ""}, {"version", "1"}, {"os", "two"}, {"cs", "0"}, {"cl", "0"}}),
        SignedBody("updateavatar", {{"userid", "ann"}, {"avatarid", "69"}}),
        SignedBody("updateavatar", {{"userid", "ann"}, {"avatarid", "-1"}}),
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", "fb-x"}}),
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", std::string(65, 'f')}, {"fbname", "Ann"}}),
        SignedBody("getwarseasonscores", {{"userid", "ann"}, {"top", "0"}}),
        SignedBody("updatename", {{"userid", std::string(65, 'u')}, {"name", "Long"}}),
        // Another game, no game, an unknown command.
        "cmd=getcampwarscores&game=othergame&build=1",
        "cmd=getcampwarscores&build=1",
        SignedBody("dropeverything", {{"userid", "ann"}}),
    };
    for (const std::string& body : refused) EXPECT_EQ(Raw(body), "ERROR") << body;
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Name("ann", "Ann"), "OK");  // nothing refused above set a name either
}

TEST_F(Protocol, AHugeBodyIsRefusedAndChangesNothing) {
    const std::string cookie = JoinWithScore("ann", 50);
    const std::string before = Leaders("ann");
    const std::string huge =
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", "f"}, {"fbname", std::string(kMaxBodyBytes * 4, 'z')}});
    EXPECT_EQ(Raw(huge), "ERROR");
    const std::string longName =
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", "f"}, {"fbname", std::string(kMaxBodyBytes / 2, 'z')}});
    EXPECT_EQ(Raw(longName), "ERROR");
    EXPECT_EQ(Leaders("ann"), before);
    EXPECT_EQ(SubmitScore("ann", 51, cookie), "OK");  // and the server goes on serving
}

TEST_F(Protocol, SqlInANameIsJustAName) {
    JoinWithScore("ann", 50);
    JoinWithScore("bob", 40);
    const std::string name = "Robert'); DROP TABLE players;--";
    EXPECT_EQ(Name("bob", name), "OK");
    EXPECT_EQ(
        Send("updatefb", {{"userid", "ann"}, {"fbid", "1' OR '1'='1"}, {"fbname", "x\"; DELETE FROM entries; --"}}),
        "OK");
    EXPECT_EQ(Leaders("bob"),
              "n=x\"; DELETE FROM entries; --&fb=1' OR '1' '1&s=50&a=0&os=3,"
              "n=" +
                  name + "&fb=&s=40&a=0&os=3&me=1");
    EXPECT_EQ(Name("cid", "robert'); drop table PLAYERS;--"), "ERROR_NAME_ALREADY_IN_USE");
    EXPECT_EQ(Send("getfriendsscore", {{"fbids", "1' OR '1'='1,' OR 1=1 --"}}), "1' OR '1'='1=100");
}

TEST_F(Protocol, DateAndCampTotals) {
    EXPECT_EQ(Raw("cmd=datetime"), "d=2024-03-05 13:20:00,tz=UTC");
    JoinWithScore("ios", 5, "0");
    JoinWithScore("amazon", 7, "2");
    JoinWithScore("play", 11, "3");
    JoinWithScore("samsung", 2000000000, "0");
    JoinWithScore("opera", 2000000000, "0");
    EXPECT_EQ(Raw("cmd=getcampwarscores&game=moldacre&build=1"), "ios=4000000005&android=18");
    StartSession("ios", "3");  // a player who moves to another store takes the score along
    EXPECT_EQ(Raw("cmd=getcampwarscores&game=moldacre&build=1"), "ios=4000000000&android=23");
}

}  // namespace
}  // namespace server::testing
