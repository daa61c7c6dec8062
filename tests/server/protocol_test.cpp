// What every reply looks like, and the requests that are refused without changing anything.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "server_client.h"

namespace server::testing {
namespace {

class Protocol : public ServerTest {};
INSTANTIATE_TEST_SUITE_P(Stores, Protocol, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

// A connection to the server that sends what it is given and then waits.
int Connect(int port, const std::string& sends) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    if (!sends.empty()) {
        EXPECT_EQ(::send(fd, sends.data(), sends.size(), 0), static_cast<ssize_t>(sends.size()));
    }
    return fd;
}

// What the server sends on a connection until it closes it.
std::string ReadToEnd(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

TEST_P(Protocol, EveryReplyIsStatus200WithoutATrailingNewlineOrComma) {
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

TEST_P(Protocol, RefusedRequestsAnswerErrorAndChangeNothing) {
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

TEST_P(Protocol, AHugeBodyIsRefusedAndChangesNothing) {
    const std::string cookie = JoinWithScore("ann", 50);
    const std::string before = Leaders("ann");
    const std::string huge =
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", "f"}, {"fbname", std::string(kMaxBodyBytes * 4, 'z')}});
    EXPECT_EQ(Raw(huge), "ERROR");
    const std::string longName =
        SignedBody("updatefb", {{"userid", "ann"}, {"fbid", "f"}, {"fbname", std::string(kMaxBodyBytes / 2, 'z')}});
    EXPECT_EQ(Raw(longName), "ERROR");
    // A body sent in chunks is only found too large on the way.
    const std::string chunk(kMaxBodyBytes, 'z');
    const std::string reply = ReadToEnd(
        Connect(server_.Port(), fmt::format("POST {} HTTP/1.1\r\nHost: farm\r\nConnection: close\r\n"
                                            "Transfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n1\r\nz\r\n0\r\n\r\n",
                                            kEndpoint, chunk.size(), chunk)));
    EXPECT_EQ(reply.substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(reply.substr(reply.size() - 9), "\r\n\r\nERROR");
    EXPECT_EQ(Leaders("ann"), before);
    EXPECT_EQ(SubmitScore("ann", 51, cookie), "OK");  // and the server goes on serving
}

TEST_P(Protocol, IdleAndSlowPlayersDoNotHoldOthersUp) {
    // Games that keep their connection open and say nothing, and clients that send half a request and stall.
    constexpr int kIdle = 300;
    constexpr int kStalled = 100;
    std::vector<int> held;
    for (int i = 0; i < kIdle; ++i) held.push_back(Connect(server_.Port(), ""));
    for (int i = 0; i < kStalled; ++i)
        held.push_back(Connect(server_.Port(), "POST /scripts/mpserver.php HTTP/1.1\r\nHost: farm\r\nContent-Le"));
    const auto start = std::chrono::steady_clock::now();
    httplib::Client client("127.0.0.1", server_.Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as the game's client sends
    for (int i = 0; i < 20; ++i) {
        const auto reply = client.Post(kEndpoint, "cmd=datetime", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body.rfind("d=", 0), 0u);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    for (const int fd : held) ::close(fd);
}

TEST_P(Protocol, AnAddressInUseIsRefusedNotShared) {
    HttpServer second([](std::string_view) { return std::string("OK"); }, 1);
    std::string error;
    EXPECT_EQ(second.Bind("127.0.0.1", server_.Port(), &error), -1);
    EXPECT_NE(error.find("already in use"), std::string::npos) << error;
    EXPECT_EQ(Raw("cmd=datetime").rfind("d=", 0), 0u);
}

TEST_P(Protocol, SqlInANameIsJustAName) {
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

TEST_P(Protocol, DateAndCampTotals) {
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
