// The server program itself: what it says without a secret, and that an acknowledged write outlives kill -9.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server_client.h"

// Most tests here start the real server binary as a child process, talk to it over a loopback port
// and judge it by its replies, exit code and standard error. ServerProcess owns one child and
// reaps it, while the Program fixture provides a scratch folder and Launch, which polls until the
// server answers. State that must outlive a process sits in the database, so tests kill a server,
// launch another on the same data and compare replies. The Postgres test runs two servers on one
// database and checks that they agree, even under concurrent writes. The SQLite log test instead
// uses an embedded server inside the test process.
extern char** environ;

namespace server::testing {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(MOLDACRE_BUILD_DIR) + "/moldacre-server";
// With the 25 ms pause this allows about 5 seconds of waiting, plus the time the attempts
// themselves take.
constexpr int kReadyTries = 200;
constexpr auto kReadyPause = std::chrono::milliseconds(25);

// A loopback port that is free now.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so sin_port is 0 and the kernel picks a free port at bind. getsockname then reads
    // back which one, and the socket is closed so that the server can bind it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("no loopback port to bind");
    // In and out: getsockname needs the size of the buffer on entry.
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The server program as a child process, with the given secret (none: unset) and its standard error in a file.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& arguments, const char* secret, const fs::path& errors) {
        // An inherited MOLDACRE_SECRET is dropped first, or a value in the developer's shell would
        // defeat the test for an unset one. A null secret leaves it unset, while "" sets it to
        // empty.
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            if (std::string(*variable).rfind("MOLDACRE_SECRET=", 0) != 0) environment.emplace_back(*variable);
        if (secret) environment.push_back(std::string("MOLDACRE_SECRET=") + secret);
        std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // These pointers lead into the strings of environment, so that vector must not change from
        // here until the spawn.
        std::vector<char*> envp;
        envp.reserve(environment.size());
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard error goes to the file, which is emptied at each start. Two live
        // servers therefore need different files if both outputs matter.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_EQ(posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // A test that leaves early through a failed ASSERT still leaves no server running.
    ~ServerProcess() {
        if (pid_ > 0) Kill(SIGKILL);
    }
    // Waits for the end; its exit code, or -1 when a signal ended it.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Marks the child as reaped. The destructor then does nothing; otherwise it could signal
        // an unrelated process that had been given the same id.
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void Kill(int signal) {
        ::kill(pid_, signal);
        // Returning only after the child has ended means its port and its hold on the database are
        // released before a test launches the next server.
        Wait();
    }

private:
    pid_t pid_ = 0;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        folder_ = fs::temp_directory_path() / ("moldacre-server-program-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Reads the file afresh on each call, so it can be polled while the server is still writing.
    std::string Errors(const char* name = "errors.txt") const {
        std::ifstream file(folder_ / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::vector<std::string> Arguments(int port) const {
        return {"--listen", "127.0.0.1:" + std::to_string(port), "--db", (folder_ / "server.db").string()};
    }
    // Starts the program and waits until it answers.
    std::unique_ptr<ServerProcess> Launch(int port, std::vector<std::string> arguments = {},
                                          const char* errors = "errors.txt") {
        // An empty list stands for the default: this port and server.db in the test's folder.
        if (arguments.empty()) arguments = Arguments(port);
        auto process = std::make_unique<ServerProcess>(arguments, kTestSecret, folder_ / errors);
        // While nothing listens yet, Post yields a status other than 200 and the loop goes on.
        // When the tries run out the process is returned all the same, and the caller's own checks
        // report the failure.
        for (int i = 0; i < kReadyTries && Post(port, "cmd=datetime").status != 200; ++i)
            std::this_thread::sleep_for(kReadyPause);
        return process;
    }

    fs::path folder_;
};

TEST_F(Program, RefusesToStartWithoutAProperSecret) {
    struct Case {
        const char* secret;
        const char* says;
    };
    // Unset and empty are reported alike, while a secret of the wrong length gets a message of its
    // own.
    for (const Case& c : {Case{nullptr, "MOLDACRE_SECRET is not set"}, Case{"", "MOLDACRE_SECRET is not set"},
                          Case{"too-short", "exactly 15 characters"}}) {
        ServerProcess process(Arguments(FreePort()), c.secret, folder_ / "errors.txt");
        // Exit code 2 stands for a bad secret; the refusals over a busy database or address end
        // with 1.
        EXPECT_EQ(process.Wait(), 2);
        EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
        EXPECT_EQ(Errors().find("too-short"), std::string::npos);  // a secret is never shown
    }
    // The secret is checked before the database is opened, so a refused start leaves no file
    // behind.
    EXPECT_FALSE(fs::exists(folder_ / "server.db"));
}

TEST_F(Program, AnAcknowledgedWriteSurvivesKillNine) {
    const int port = FreePort();
    auto server = Launch(port);
    auto send = [port](const std::string& command, const Fields& fields) {
        return Post(port, SignedBody(command, fields)).body;
    };
    const std::string session = send(
        "startsession", {{"userid", "ann"}, {"fbid", ""}, {"version", "1"}, {"os", "3"}, {"cs", "0"}, {"cl", "0"}});
    const std::string cookie = CookieOf(session);
    ASSERT_FALSE(cookie.empty()) << session;
    ASSERT_EQ(send("updatename", {{"userid", "ann"}, {"name", "Ann"}}), "OK");
    ASSERT_EQ(send("submitscore", {{"userid", "ann"}, {"score", "7"}, {"score2", "42"}, {"cookie", cookie}}), "OK");
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. What the
    // next server finds was already stored when "OK" was sent.
    server->Kill(SIGKILL);

    server = Launch(port);
    // The ranking shows score2, the 42, and not the 7 sent as score.
    EXPECT_EQ(send("getwarseasonscores", {{"userid", "ann"}, {"top", "10"}}), "n=Ann&fb=&s=42&a=0&os=3&me=1");
    // The cookie comes back unchanged from a new process, so it too was read from what the first
    // one stored.
    EXPECT_EQ(CookieOf(send("restartsession", {{"userid", "ann"}, {"cs", "0"}, {"cl", "0"}})), cookie);
    // A second server on the same data refuses, and says why.
    ServerProcess second(Arguments(FreePort()), kTestSecret, folder_ / "errors.txt");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(Errors().find("in use by another server"), std::string::npos) << Errors();
    server->Kill(SIGTERM);
}

TEST_F(Program, ASecondServerOnATakenAddressIsRefused) {
    const int port = FreePort();
    auto server = Launch(port);
    const std::string ready = "ready, serving on 127.0.0.1:" + std::to_string(port);
    for (int i = 0; i < kReadyTries && Errors().find(ready) == std::string::npos; ++i)
        std::this_thread::sleep_for(kReadyPause);  // the line may follow the first answer by a moment
    EXPECT_NE(Errors().find(ready), std::string::npos) << Errors();
    // Here the database differs and only the address clashes. The separate second.txt keeps the
    // first server's output from being emptied.
    ServerProcess second({"--listen", "127.0.0.1:" + std::to_string(port), "--db", (folder_ / "other.db").string()},
                         kTestSecret, folder_ / "second.txt");
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(Errors("second.txt").find("127.0.0.1:" + std::to_string(port) + " is already in use"), std::string::npos)
        << Errors("second.txt");
    // The refused start must not disturb the server that holds the address.
    EXPECT_EQ(Post(port, "cmd=datetime").body.rfind("d=", 0), 0u);
    server->Kill(SIGTERM);
}

TEST(SqliteLog, IsCopiedIntoTheFileWhileTheServerRuns) {
    // Declared before the server, so it is destroyed after it and the data outlives its user.
    TestData data(StoreKind::Sqlite, "log-copy");
    const std::string db = data.Db();
    EmbeddedServer server;
    ASSERT_GT(server.Start(db, kTestSecret, {}), 0) << server.Error();
    // Taken after Start, so that whatever the server writes while opening does not count as
    // growth.
    const auto before = fs::file_size(db);
    // The names alone come to 200 times 200, or 40000 bytes, which is more than the 32768 of
    // growth awaited below.
    for (int i = 0; i < 200; ++i) {
        const std::string user = "player" + std::to_string(i);
        ASSERT_EQ(Post(server.Port(),
                       SignedBody("updatefb", {{"userid", user}, {"fbid", user}, {"fbname", std::string(200, 'x')}}))
                      .body,
                  "OK");
    }
    // The writes went to the log; a moment later they are in the file itself, without a request having copied them.
    for (int i = 0; i < kReadyTries && fs::file_size(db) < before + 32 * 1024; ++i)
        std::this_thread::sleep_for(kReadyPause);
    EXPECT_GE(fs::file_size(db), before + 32 * 1024);
}

std::string Send(int port, const std::string& command, const Fields& fields) {
    return Post(port, SignedBody(command, fields)).body;
}

std::string StartSession(int port, const std::string& user) {
    return Send(port, "startsession",
                {{"userid", user}, {"fbid", ""}, {"version", "1"}, {"os", "3"}, {"cs", "0"}, {"cl", "0"}});
}

// Only the war score varies, because it is the one that ranks; score is fixed at 1.
std::string SubmitScore(int port, const std::string& user, int warScore, const std::string& cookie) {
    return Send(port, "submitscore",
                {{"userid", user}, {"score", "1"}, {"score2", std::to_string(warScore)}, {"cookie", cookie}});
}

// Players who start on one server and score on the other, all at once, with ties among their scores.
std::vector<int> PlayOnBoth(const int (&ports)[2], int players) {
    // Sized before the threads start, so each one writes only its own elements and no lock is
    // needed.
    std::vector<int> scores(static_cast<std::size_t>(players));
    std::vector<std::thread> games;
    for (int t = 0; t < 8; ++t) {
        games.emplace_back([&, t] {
            // Thread t takes players t, t + 8, t + 16 and so on. Player 9 belongs to thread 1,
            // starts on ports[1], scores on ports[0] and gets 10 + 9 % 7 = 12.
            for (int p = t; p < players; p += 8) {
                const std::string user = "p" + std::to_string(p);
                scores[static_cast<std::size_t>(p)] = 10 + p % 7;
                const std::string session = StartSession(ports[p % 2], user);
                EXPECT_EQ(SubmitScore(ports[(p + 1) % 2], user, 10 + p % 7, CookieOf(session)), "OK");
            }
        });
    }
    // The scores may be read only once all threads have finished.
    for (std::thread& game : games) game.join();
    return scores;
}

// Both servers give every player the same rank, among the players of the same score, and no rank twice.
void ExpectOneRanking(const int (&ports)[2], const std::vector<int>& scores) {
    // The order within a tie depends on thread timing, so a range is checked instead of an exact
    // rank. With 40 players, five have 16 and five have 15: the first group must hold ranks 1 to
    // 5, the second 6 to 10. This assumes that nobody else in the database has a score.
    std::vector<int> ranks;
    for (std::size_t p = 0; p < scores.size(); ++p) {
        const Fields user{{"userid", "p" + std::to_string(p)}};
        const std::string rank = Send(ports[0], "getwaruserrank", user);
        EXPECT_EQ(Send(ports[1], "getwaruserrank", user), rank);
        const auto better = std::count_if(scores.begin(), scores.end(), [&](int s) { return s > scores[p]; });
        const auto equal = std::count(scores.begin(), scores.end(), scores[p]);
        EXPECT_GT(std::stoi(rank), better) << p;
        EXPECT_LE(std::stoi(rank), better + equal) << p;
        ranks.push_back(std::stoi(rank));
    }
    std::sort(ranks.begin(), ranks.end());
    // After sorting, equal ranks would be neighbours, so finding no such pair proves them all
    // distinct.
    EXPECT_EQ(std::adjacent_find(ranks.begin(), ranks.end()), ranks.end());
    // A top of 100 covers all 40 players, so the order within ties is compared between the servers
    // as well.
    const Fields top{{"userid", "p0"}, {"top", "100"}};
    EXPECT_EQ(Send(ports[0], "getwarseasonscores", top), Send(ports[1], "getwarseasonscores", top));
    EXPECT_EQ(Post(ports[0], "cmd=getcampwarscores&game=moldacre&build=1").body,
              Post(ports[1], "cmd=getcampwarscores&game=moldacre&build=1").body);
}

// A name claimed on both servers at once goes to one player.
void ExpectOneOwnerOfAName(const int (&ports)[2]) {
    for (int round = 0; round < 5; ++round) {
        // Fresh for each round. The threads write to them by reference, one slot each, and are
        // joined before the replies are read.
        std::string replies[2];
        std::thread claims[2];
        for (int s = 0; s < 2; ++s)
            claims[s] = std::thread([&, s] {
                // Round 3 sets claimer6 against claimer7 for "Champion3", so no player or name
                // comes back in a later round.
                replies[s] = Send(ports[s], "updatename",
                                  {{"userid", "claimer" + std::to_string(round * 2 + s)},
                                   {"name", "Champion" + std::to_string(round)}});
            });
        for (std::thread& claim : claims) claim.join();
        // Either server may win. Sorting puts "ERROR..." before "OK", so the checks hold whichever
        // it was.
        std::sort(std::begin(replies), std::end(replies));
        EXPECT_EQ(replies[0], "ERROR_NAME_ALREADY_IN_USE");
        EXPECT_EQ(replies[1], "OK");
    }
}

// Several servers behind a balancer: a player's requests land on any of them.
TEST_F(Program, TwoServersOnOneDatabaseGiveOneRankingOneCookieAndOneCalendar) {
    MOLDACRE_NEEDS_STORE(StoreKind::Postgres);
    TestData data(StoreKind::Postgres, "two-servers");
    const int ports[] = {FreePort(), FreePort()};
    // Declared after data, so the servers are killed before the database they use is given up.
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (const int port : ports)
        servers.push_back(Launch(port, {"--listen", "127.0.0.1:" + std::to_string(port), "--db", data.Db()},
                                 port == ports[0] ? "first.txt" : "second.txt"));

    // One cookie, and the new season told once, wherever the player comes in.
    const std::string first = StartSession(ports[0], "ann");
    EXPECT_EQ(first.rfind("OK_NEW_SEASON,", 0), 0u) << first;
    // From the first comma on, the reply must match the first server's. Only the status differs,
    // as the season was already announced through the other server.
    EXPECT_EQ(StartSession(ports[1], "ann"), "OK" + first.substr(first.find(',')));
    EXPECT_EQ(CookieOf(Send(ports[1], "restartsession", {{"userid", "ann"}, {"cs", "0"}, {"cl", "0"}})),
              CookieOf(first));

    ExpectOneRanking(ports, PlayOnBoth(ports, 40));
    ExpectOneOwnerOfAName(ports);
    const Fields calendar{{"userid", "ann"}};
    // The first request creates ann's calendar and the second server must answer with that one,
    // not build its own.
    EXPECT_EQ(Send(ports[0], "getdailyrewards", calendar), Send(ports[1], "getdailyrewards", calendar));
}

}  // namespace
}  // namespace server::testing
