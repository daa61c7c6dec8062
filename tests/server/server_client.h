// A game talking to the server over loopback: it signs its forms as the client does, and a clock that the test
// moves stands in for the days passing.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "server/http_server.h"
#include "server/wire.h"

namespace server::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kTestSecret = "Sh4red-s3cret!!";
constexpr double kDay = 86400;
// 2024-03-05 13:20:00 UTC, a Tuesday afternoon.
constexpr double kFirstDay = 1709596800;
constexpr double kStartTime = kFirstDay + 13 * 3600 + 20 * 60;

// The form body as the client sends it: every value percent-encoded, the code over the raw values.
inline std::string SignedBody(const std::string& command, const Fields& fields,
                              const std::string& secret = kTestSecret) {
    std::string body = "cmd=" + command + "&game=moldacre&build=1.0";
    std::string signedText;
    for (const auto& [key, value] : fields) {
        body += "&" + key + "=" + httplib::detail::encode_query_param(value);
        signedText += value;
    }
    return body + "&code=" + Sha1Hex(signedText + secret);
}

struct Reply {
    int status = 0;
    std::string body;
};

inline Reply Post(int port, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Post(kEndpoint, body, "application/x-www-form-urlencoded");
    if (!result) return {};
    return {result->status, result->body};
}

// The value of key in a reply of ","-separated records; empty when there is none.
inline std::string ValueOf(const std::string& reply, const std::string& key) {
    for (std::size_t start = 0; start <= reply.size();) {
        const std::size_t end = std::min(reply.find(',', start), reply.size());
        const std::string record = reply.substr(start, end - start);
        if (record.rfind(key + "=", 0) == 0) return record.substr(key.size() + 1);
        start = end + 1;
    }
    return {};
}

inline std::string CookieOf(const std::string& sessionReply) { return ValueOf(sessionReply, "c"); }

// A fresh data folder and a server on it, whose clock the test sets.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("moldacre-server-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Start();
    }
    void TearDown() override {
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }

    void Start() {
        ASSERT_GT(server_.Start(DataFile(), kTestSecret, [this] { return now_.load(); }), 0) << server_.Error();
    }
    void Restart() {
        server_.Stop();
        Start();
    }
    std::string DataFile() const { return (folder_ / "server.db").string(); }
    void Advance(double seconds) { now_ = now_ + seconds; }

    std::string Send(const std::string& command, const Fields& fields) { return Raw(SignedBody(command, fields)); }
    std::string Raw(const std::string& body) {
        const Reply reply = Post(server_.Port(), body);
        EXPECT_EQ(reply.status, 200) << body;
        return reply.body;
    }

    // The client's commands, with the values a game on a Google Play build sends.
    std::string StartSession(const std::string& user, const std::string& os = "3") {
        return Send("startsession",
                    {{"userid", user}, {"fbid", ""}, {"version", "1.0"}, {"os", os}, {"cs", "0"}, {"cl", "0"}});
    }
    std::string SubmitScore(const std::string& user, int warScore, const std::string& cookie, int score = 100) {
        return Send("submitscore", {{"userid", user},
                                    {"score", std::to_string(score)},
                                    {"score2", std::to_string(warScore)},
                                    {"cookie", cookie}});
    }
    std::string Leaders(const std::string& user, int top = 100) {
        return Send("getwarseasonscores", {{"userid", user}, {"top", std::to_string(top)}});
    }
    std::string Rank(const std::string& user) { return Send("getwaruserrank", {{"userid", user}}); }
    std::string Name(const std::string& user, const std::string& name) {
        return Send("updatename", {{"userid", user}, {"name", name}});
    }
    std::string Calendar(const std::string& user) { return Send("getdailyrewards", {{"userid", user}}); }

    // A player who has started a session and holds a war score; the cookie of the running season.
    std::string JoinWithScore(const std::string& user, int warScore, const std::string& os = "3") {
        const std::string cookie = CookieOf(StartSession(user, os));
        EXPECT_EQ(SubmitScore(user, warScore, cookie), "OK");
        return cookie;
    }

    std::filesystem::path folder_;
    std::atomic<double> now_ = kStartTime;
    EmbeddedServer server_;
};

}  // namespace server::testing
