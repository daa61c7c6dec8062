// A game talking to the server over loopback: it signs its forms as the client does, and a clock that the test
// moves stands in for the days passing. Every test runs on both stores: a SQLite file, and a schema of its own in the
// PostgreSQL cluster named by MOLDACRE_TEST_POSTGRES (scripts/test starts one; without it those runs are skipped).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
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

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "sqlite" : "postgres";
}

// The cluster that the tests may use; empty when there is none.
inline std::string TestPostgres() {
    const char* address = std::getenv("MOLDACRE_TEST_POSTGRES");
    return address ? address : "";
}

// Runs SQL of the test's own making on the test cluster.
inline void PostgresExecute(const std::string& sql) {
    PGconn* connection = PQconnectdb(TestPostgres().c_str());
    ASSERT_EQ(PQstatus(connection), CONNECTION_OK) << PQerrorMessage(connection);
    PGresult* result = PQexec(connection, ("SET client_min_messages = warning; " + sql).c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
}

// Where a test keeps its data: a folder for SQLite files, and for PostgreSQL one schema per database it names.
class TestData {
public:
    TestData(StoreKind kind, const std::string& test) : kind_(kind) {
        std::string tag = test + "-" + std::to_string(::getpid());
        for (char& c : tag)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        folder_ = std::filesystem::temp_directory_path() / ("moldacre-server-" + tag);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        schemaPrefix_ = "t" + std::to_string(std::hash<std::string>{}(tag)) + "_";
    }
    ~TestData() {
        for (const std::string& schema : schemas_) PostgresExecute("DROP SCHEMA " + schema + " CASCADE");
        std::filesystem::remove_all(folder_);
    }
    // The `--db` of a store called `name`, made empty on the first call.
    std::string Db(const std::string& name = "server") {
        if (kind_ == StoreKind::Sqlite) return (folder_ / (name + ".db")).string();
        const std::string schema = schemaPrefix_ + name;
        if (std::find(schemas_.begin(), schemas_.end(), schema) == schemas_.end()) {
            PostgresExecute("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
            schemas_.push_back(schema);
        }
        return TestPostgres() + "&options=-csearch_path%3D" + schema;
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    StoreKind kind_;
    std::filesystem::path folder_;
    std::string schemaPrefix_;
    std::vector<std::string> schemas_;
};

// Skips a test on PostgreSQL when no cluster is there.
#define MOLDACRE_NEEDS_STORE(kind)                                                  \
    if ((kind) == StoreKind::Postgres && TestPostgres().empty()) {                  \
        GTEST_SKIP() << "no PostgreSQL cluster: MOLDACRE_TEST_POSTGRES is not set"; \
    }

// Fresh data and a server on it, whose clock the test sets.
class ServerTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        MOLDACRE_NEEDS_STORE(GetParam());
        data_.emplace(GetParam(), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder_ = data_->Folder();
        Start();
    }
    void TearDown() override {
        server_.Stop();
        data_.reset();
    }

    void Start() {
        ASSERT_GT(server_.Start(DataFile(), kTestSecret, [this] { return now_.load(); }), 0) << server_.Error();
    }
    void Restart() {
        server_.Stop();
        Start();
    }
    std::string DataFile() { return data_->Db(); }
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

    std::optional<TestData> data_;
    std::filesystem::path folder_;
    std::atomic<double> now_ = kStartTime;
    EmbeddedServer server_;
};

}  // namespace server::testing
