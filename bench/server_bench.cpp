// How many players the game server holds, beside the HTTP floor (a bare server of the same HTTP layer answering "OK").
// Players keep their connection open as the game's client does, and ask on a schedule the busy hour's mix: score
// writes, rank reads, top-100 reads and session starts. The servers are the real program, on SQLite and on
// PostgreSQL (one process, and four behind the generator's own balancing), at 10,000, 100,000 and 1,000,000 players.
// PostgreSQL runs when MOLDACRE_TEST_POSTGRES names a cluster (scripts/bench starts one). Loopback only; every phase
// runs for a few seconds. MOLDACRE_SERVER_BENCH_PLAYERS=N stops after the sizes up to N.
#include <fcntl.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "load_generator.h"
#include "server/game_server.h"
#include "server/http_server.h"
#include "server/store_postgres.h"
#include "server/wire.h"

// POSIX leaves this declaration to the program. ServerProcess walks the list to pass the bench's
// own environment on.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Keep these ascending: main stops at the first size above its limit, takes the first for the idle
// test and the last as the default limit.
constexpr std::array kPlayerCounts{10000, 100000, 1000000};
constexpr int kConnectedPlayers = 1000;
constexpr int kIdlePlayers = 1000;
// Scores run from 1 to 50,000, so a million players average 20 to a score.
constexpr int kMaxWarScore = 50000;  // so that many scores tie
constexpr int kTop = 100;
// The lone PostgreSQL server is asked for this rate too, though its result does not count towards
// the exit code.
constexpr double kSqliteRate = 2000;  // requests a second that one SQLite server must serve
// Together they are asked for 3 * 2000 = 6000 requests a second.
constexpr int kPostgresServers = 4;   // which together must serve three times as much
constexpr double kPostgresFactor = 3;
constexpr double kMaxP99Ms = 20.0;
constexpr double kMaxIdleWorstMs = 1000.0;
constexpr double kPhaseSeconds = 6;
constexpr double kFloorSeconds = 3;
constexpr int kFloorPlayers = 64;
// The idle test listens here. ServeAndRun counts up from the next port, so four servers take 18701
// to 18704.
constexpr int kFirstPort = 18700;
// Body signs with this and ServerProcess hands the same value to the servers, so that both sides
// work out the same code.
constexpr const char* kSecret = "bench-secret-15";
const std::string kServerProgram = std::string(MOLDACRE_BUILD_DIR) + "/moldacre-server";

// The busy hour of a game with a million daily players, in requests of each kind out of 200.
enum class Ask { Score, Rank, Top, Session };
// The shares must add up to 200, the range MixOf draws from: 87 + 87 + 17 + 9. At 2000 requests a
// second that makes 870 score writes, 870 rank reads, 170 top reads and 90 session starts. main
// prints the shares by index, so a new order here needs its text changed as well.
constexpr std::array<std::pair<Ask, int>, 4> kMix{
    {{Ask::Score, 87}, {Ask::Rank, 87}, {Ask::Top, 17}, {Ask::Session, 9}}};

// The code is the SHA-1 of the values alone, joined in the order given and followed by the secret.
// The keys, the command, the game and the build are not part of it. The order of `fields`
// therefore matters: swapping two of them changes the code.
std::string Body(const std::string& command, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body = "cmd=" + command + "&game=moldacre&build=bench";
    std::string signedText;
    for (const auto& [key, value] : fields) {
        body += "&" + key + "=" + value;  // the bench's values need no encoding
        signedText += value;
    }
    return body + "&code=" + server::Sha1Hex(signedText + kSecret);
}

// One request of the mix, from one of the stored players.
bench::RequestMaker MixOf(int players) {
    // The closure holds only the player count. The generator passes in the random source.
    return [players](std::mt19937& random) {
        // Ids run from 1 to `players`, the same range both fill functions store.
        const int id = 1 + static_cast<int>(random() % static_cast<unsigned>(players));
        const std::string user = fmt::format("ranked-{}", id);
        int pick = static_cast<int>(random() % 200);
        Ask ask = Ask::Score;
        // Walks the shares, taking each one off the draw until it fits. A draw of 180 leaves 93
        // after Score and 6 after Rank, and 6 is below 17, so it asks for Top. A draw of 195
        // leaves 21, then 4 after Top, and becomes a Session.
        for (const auto& [kind, share] : kMix) {
            if (pick < share) {
                ask = kind;
                break;
            }
            pick -= share;
        }
        switch (ask) {
            case Ask::Score:
                // The cookie has to follow the pattern the fill wrote into the player's entry.
                // `score2` stays within the range of the stored war scores.
                return bench::PostRequest(Body("submitscore", {{"userid", user},
                                                               {"score", std::to_string(random() % 1000000)},
                                                               {"score2", std::to_string(1 + random() % kMaxWarScore)},
                                                               {"cookie", fmt::format("cookie{}", id)}}));
            case Ask::Rank:
                return bench::PostRequest(Body("getwaruserrank", {{"userid", user}}));
            case Ask::Top:
                return bench::PostRequest(
                    Body("getwarseasonscores", {{"userid", user}, {"top", std::to_string(kTop)}}));
            // Leaves the switch for the return below it, so that the function ends in a return
            // whatever the value.
            case Ask::Session:
                break;
        }
        // `fbid` and `os` are worked out from the id just as the fill functions do, so a session
        // start repeats what is already stored for that player.
        return bench::PostRequest(Body("startsession", {{"userid", user},
                                                        {"fbid", std::to_string(100000 + id)},
                                                        {"version", "1.0"},
                                                        {"os", std::to_string(id % 4)},
                                                        {"cs", "0"},
                                                        {"cl", "0"}}));
    };
}

// The first field of the file is the load average over the last minute. It is kept as text because
// it is only printed, and it is empty if the file cannot be read.
std::string MachineLoad() {
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one;
}

// The running season's players, written straight into a new SQLite file in one transaction.
void FillSqlite(const std::string& path, int players) {
    { server::GameServer make({path, kSecret, server::kDefaultSeasonDays, {}}); }  // the schema and season 1
    // The game server that made the schema has been destroyed by the end of its own block, so this
    // connection does not share the file with it.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Without a transaction around the loop, SQLite would commit each insert on its own, two for
    // every player.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* entry = nullptr;
    // ?1 is the id and the source of nearly every column. Each third player has no name: ids 3, 6
    // and 9 get NULL in both name columns, while id 4 becomes 'Farmer4' with the key 'farmer4'.
    // The id is written explicitly so that the entry can refer to it.
    sqlite3_prepare_v2(db,
                       "INSERT INTO players (id, userid, fbid, fbname, name, name_key, avatar, os, score) "
                       "VALUES (?1, 'ranked-' || ?1, 100000 + ?1, 'Social Farmer', "
                       "CASE WHEN ?1 % 3 = 0 THEN NULL ELSE 'Farmer' || ?1 END, "
                       "CASE WHEN ?1 % 3 = 0 THEN NULL ELSE 'farmer' || ?1 END, ?1 % 69, ?1 % 4, ?2)",
                       -1, &player, nullptr);
    // `reached` takes the id, which gives every entry a different value even where war scores tie.
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries (season, player, cookie, war_score, reached, greeted) "
                       "VALUES (1, ?1, 'cookie' || ?1, ?2, ?1, 1)",
                       -1, &entry, nullptr);
    // A fixed seed gives the same scores on every run, so runs can be compared.
    std::mt19937 random(7);
    for (int id = 1; id <= players; ++id) {
        sqlite3_bind_int(player, 1, id);
        sqlite3_bind_int(player, 2, static_cast<int>(random() % 1000000));
        sqlite3_step(player);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(player);
        sqlite3_bind_int(entry, 1, id);
        sqlite3_bind_int(entry, 2, 1 + static_cast<int>(random() % kMaxWarScore));
        sqlite3_step(entry);
        sqlite3_reset(entry);
    }
    sqlite3_finalize(player);
    sqlite3_finalize(entry);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Several statements in one string run as a single transaction unless they contain transaction
// commands of their own. PQexec returns the result of the last one, or of the one that failed, so
// one status check covers them all. The message is read from the connection and so outlives the
// cleared result.
void Execute(PGconn* db, const std::string& sql) {
    PGresult* result = PQexec(db, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(fmt::format("bench fill: {}", PQerrorMessage(db)));
}

// The same players in a schema of their own, with the ranking's buckets and camp totals worked out from them.
std::string FillPostgres(const std::string& cluster, int players) {
    // Each size has its own schema, such as bench_10000, which is dropped and made anew here, so
    // nothing is left from an earlier run.
    const std::string schema = fmt::format("bench_{}", players);
    PGconn* db = PQconnectdb(cluster.c_str());
    Execute(db, fmt::format("SET client_min_messages = warning; DROP SCHEMA IF EXISTS {0} CASCADE; CREATE SCHEMA {0}",
                            schema));
    // %3D is an encoded "=", so the option reads -csearch_path=bench_10000 and whoever connects
    // with this address lands in the schema. Because the text starts with "&", `cluster` must be a
    // connection URI that already has a "?" part.
    const std::string address = cluster + "&options=-csearch_path%3D" + schema;
    { server::GameServer make({address, kSecret, server::kDefaultSeasonDays, {}}); }
    // This connection was opened with the plain cluster address, so it has to choose the schema
    // itself.
    Execute(db, fmt::format("SET search_path = {}", schema));
    // The entries refer to players by g, which relies on the new table numbering them from 1 in
    // the order of the series. `reached` uses up 1 to `players`, so setval moves the sequence
    // there and its next value is one higher. Camp totals are split into 16 stripes by player id:
    // player 18 has os 18 % 4 = 2, which puts its score into camp 1, stripe 2.
    Execute(db,
            fmt::format("INSERT INTO players (userid, fbid, fbname, name, name_key, avatar, os, score) "
                        "SELECT convert_to('ranked-' || g, 'UTF8'), convert_to((100000 + g)::text, 'UTF8'), "
                        "'Social Farmer'::bytea, CASE WHEN g % 3 = 0 THEN NULL ELSE convert_to('Farmer' || g, 'UTF8') "
                        "END, CASE WHEN g % 3 = 0 THEN NULL ELSE convert_to('farmer' || g, 'UTF8') END, g % 69, g % 4, "
                        "(random() * 1000000)::int8 FROM generate_series(1, {0}) g;"
                        "INSERT INTO entries (season, player, cookie, war_score, reached, greeted) "
                        "SELECT 1, g, convert_to('cookie' || g, 'UTF8'), 1 + (random() * ({1} - 1))::int8, g, true "
                        "FROM generate_series(1, {0}) g;"
                        "SELECT setval('reached_order', {0});"
                        "INSERT INTO score_counts (season, score, players) SELECT 1, war_score, count(*) FROM entries "
                        "GROUP BY war_score;"
                        "INSERT INTO camp_totals (season, camp, stripe, total) SELECT 1, CASE WHEN p.os IN (2, 3) "
                        "THEN 1 ELSE 0 END, e.player % 16, sum(e.war_score) FROM entries e JOIN players p ON p.id = "
                        "e.player GROUP BY 2, 3;",
                        players, kMaxWarScore));
    // The bucket of a score comes from a C++ function, so the sums are made here. Grouping by
    // score first keeps this to 50,000 rows at most, even for a million players.
    PGresult* counts = PQexec(db, "SELECT war_score, count(*) FROM entries GROUP BY war_score");
    std::map<std::int64_t, std::int64_t> buckets;
    for (int row = 0; row < PQntuples(counts); ++row)
        buckets[server::ScoreBucket(std::atoll(PQgetvalue(counts, row, 0)))] += std::atoll(PQgetvalue(counts, row, 1));
    PQclear(counts);
    std::string insert = "INSERT INTO score_buckets (season, bucket, players) VALUES ";
    // The map holds each bucket once and in order, so only the row whose key equals the first one
    // goes without a leading comma.
    for (const auto& [bucket, count] : buckets)
        insert += fmt::format("{}(1, {}, {})", bucket == buckets.begin()->first ? "" : ",", bucket, count);
    Execute(db, insert);
    // Gives the planner statistics on the rows just loaded, so that it does not plan the measured
    // queries without them.
    Execute(db, "ANALYZE");
    PQfinish(db);
    return address;
}

// The server program, until the value goes.
class ServerProcess {
public:
    ServerProcess(const std::string& db, int port, const fs::path& log) : port_(port) {
        // The bench's secret goes in first and an inherited one is left out below, so the server
        // sees exactly one value.
        std::vector<std::string> environment{std::string("MOLDACRE_SECRET=") + kSecret};
        for (char** variable = environ; *variable; ++variable)
            if (std::string(*variable).rfind("MOLDACRE_SECRET=", 0) != 0) environment.emplace_back(*variable);
        // The pointers are taken only once `environment` is complete: adding a string could move
        // the others and leave earlier pointers dangling.
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        // argv wants writable characters, so the listen address and the store get local copies
        // that live until posix_spawn has returned.
        std::string listen = fmt::format("127.0.0.1:{}", port);
        std::string dbArgument = db;
        std::vector<char*> argv{const_cast<char*>(kServerProgram.c_str()),
                                const_cast<char*>("--listen"),
                                listen.data(),
                                const_cast<char*>("--db"),
                                dbArgument.data(),
                                nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // All servers of a run append to the same log, which main searches at the end.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // posix_spawn returns an error number rather than setting errno. Since a throwing
        // constructor leaves no object, the destructor does not run and sends no signal to process
        // id 0, which would mean the bench's own process group.
        if (posix_spawn(&pid_, kServerProgram.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            throw std::runtime_error("cannot start " + kServerProgram);
        posix_spawn_file_actions_destroy(&actions);
    }
    // Waiting after the signal reaps the child and makes sure it has gone before the next phase
    // starts a server on the same port.
    ~ServerProcess() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and wait for the same process a second time.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    // Waits until the server answers; false when it does not within a minute.
    bool Ready() const {
        // 600 tries with a pause of 100 ms make up the minute. An exception from the probe counts
        // as "not yet", because connecting can fail while the server is still starting.
        for (int i = 0; i < 600; ++i) {
            try {
                bench::IdlePlayers probe(port_, 1, bench::PostRequest("cmd=datetime"));
                if (probe.Answered() == 1) return true;
            } catch (const std::exception&) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    int port_;
    pid_t pid_ = 0;
};

// Both the settings of a phase and the first columns of its line. `asked` is the rate for all
// servers together, not for each.
struct Row {
    std::string store;
    int players = 0;
    int servers = 0;
    double asked = 0;
};

// The served rate is checked as well, so that quick answers to too few requests do not pass. For
// 2000 asked, at least 1960 must be served.
bool Within(const bench::LoadResult& result, double asked) {
    return result.errors == 0 && result.Percentile(0.99) <= kMaxP99Ms && result.PerSecond() >= 0.98 * asked;
}

// One phase of the mix against running servers; its line in the table. True when it met 20 ms at p99.
bool RunPhase(const Row& row, const std::vector<int>& ports, double floor) {
    // Read before the phase starts, so that the phase's own work is not in the figure.
    const std::string load = MachineLoad();
    const bench::LoadResult result =
        bench::RunLoad({ports, kConnectedPlayers, row.asked, kPhaseSeconds, 4}, MixOf(row.players));
    const bool within = Within(result, row.asked);
    // The widths match the header that main prints, so change the two together.
    fmt::print("{:<10} {:>9} {:>7} {:>8.0f} {:>8.0f} {:>7.2f} {:>7.2f} {:>8.1f} {:>6} {:>7.3f} {:>6} {:>7.2f}  {}\n",
               row.store, row.players, row.servers, row.asked, result.PerSecond(), result.Percentile(0.5),
               result.Percentile(0.99), result.Worst(), result.errors, result.PerSecond() / floor, load,
               result.LatePercentile(0.99), within ? "yes" : "NO");
    // Shows each line as soon as its phase ends, even when the output goes to a file or a pipe.
    std::fflush(stdout);
    return within;
}

// The disk's own floor for a durable write: a page appended and synced, again and again, for a moment.
void DiskSyncs(const fs::path& folder) {
    // Written in the folder that also holds the SQLite files, so the figures are for the same
    // disk.
    const fs::path file = folder / "syncs";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    std::vector<double> ms;
    const std::string page(4096, 'x');
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        // The write comes before the clock is read, so only the sync is timed. A failed write ends
        // the loop early.
        if (::write(fd, page.data(), page.size()) < 0) break;
        const auto before = std::chrono::steady_clock::now();
        ::fdatasync(fd);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    ::close(fd);
    fs::remove(file);
    fmt::print(
        "the disk: {} syncs of an appended page in 3 s, p50 {:.2f} ms, p99 {:.2f} ms, p99.9 {:.2f} ms, worst "
        "{:.2f} ms\n",
        ms.size(), bench::PercentileOf(ms, 0.5), bench::PercentileOf(ms, 0.99), bench::PercentileOf(ms, 0.999),
        bench::PercentileOf(ms, 1.0));
}

// The HTTP layer answering "OK" to players who ask again as soon as they are answered.
double HttpFloor() {
    server::HttpServer http([](std::string_view) { return std::string("OK"); }, 16);
    std::string error;
    // Port 0 lets the system pick a free one, which Bind returns. A negative value means failure,
    // with the reason in `error`.
    const int port = http.Bind("127.0.0.1", 0, &error);
    if (port < 0 || !http.Start(&error)) throw std::runtime_error(error);
    const std::string load = MachineLoad();
    // The rate of 0 stands for no schedule: the next request follows the answer to the last.
    const auto result = bench::RunLoad({{port}, kFloorPlayers, 0, kFloorSeconds, 4},
                                       [](std::mt19937&) { return bench::PostRequest("cmd=datetime"); });
    fmt::print(
        "HTTP floor: {:.0f} requests a second from {} players asking back to back, p50 {:.2f} ms, p99 {:.2f} "
        "ms (machine load {})\n",
        result.PerSecond(), kFloorPlayers, result.Percentile(0.5), result.Percentile(0.99), load);
    // RunPhase divides by this for the "/floor" column.
    return result.PerSecond();
}

// A thousand players connected and idle, and one more who plays.
bool IdleAndOneMore(const std::string& db, const fs::path& log) {
    ServerProcess server(db, kFirstPort, log);
    if (!server.Ready()) throw std::runtime_error("the server did not start");
    // Lives until the function returns, so the idle connections stay open during the run below. As
    // it is declared after the server, it is destroyed first.
    const bench::IdlePlayers idle(kFirstPort, kIdlePlayers, bench::PostRequest("cmd=datetime"));
    // The player count has to be that of the store main filled for this test. One player asking 50
    // times a second for 4 seconds makes about 200 requests.
    const auto result = bench::RunLoad({{kFirstPort}, 1, 50, 4, 1}, MixOf(kPlayerCounts.front()));
    // With so few requests, p99 can miss one or two very slow answers, so the worst one has a
    // limit of its own.
    const bool within = result.errors == 0 && result.Percentile(0.99) <= kMaxP99Ms && result.Worst() <= kMaxIdleWorstMs;
    fmt::print(
        "{} idle players connected ({} answered), one more asking 50 a second: p99 {:.2f} ms, worst {:.2f} ms, "
        "{} errors; within {} ms and {} ms: {}\n",
        kIdlePlayers, idle.Answered(), result.Percentile(0.99), result.Worst(), result.errors, kMaxP99Ms,
        kMaxIdleWorstMs, within ? "yes" : "NO");
    return within;
}

// Starts `count` servers on the store and runs one phase against them all.
bool ServeAndRun(const Row& row, const std::string& db, double floor, const fs::path& log) {
    // Held by pointer because a ServerProcess can be neither copied nor moved. They are all
    // stopped when this function returns, which lets the caller delete the store afterwards.
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<int> ports;
    for (int s = 0; s < row.servers; ++s) {
        ports.push_back(kFirstPort + 1 + s);
        servers.push_back(std::make_unique<ServerProcess>(db, ports.back(), log));
    }
    // Waits only after every server has been started, so that they start up side by side.
    for (const auto& server : servers)
        if (!server->Ready()) throw std::runtime_error("a server did not start; see " + log.string());
    return RunPhase(row, ports, floor);
}

}  // namespace

int main() {
    // The process id in the name keeps runs at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / fmt::format("moldacre-bench-server-{}", ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path log = folder / "servers.log";
    const char* cluster = std::getenv("MOLDACRE_TEST_POSTGRES");
    // MOLDACRE_SERVER_BENCH_PLAYERS stops at a smaller game, for a quick look.
    const char* most = std::getenv("MOLDACRE_SERVER_BENCH_PLAYERS");
    // Without the variable the limit is the largest size, so none is skipped.
    const int maxPlayers = most ? std::atoi(most) : kPlayerCounts.back();
    bool within = true;
    try {
        fmt::print(
            "game server: {} players keep their connection; a second of the mix is {} score writes, {} rank "
            "reads, {} top-{} reads and {} session starts in 200\n",
            kConnectedPlayers, kMix[0].second, kMix[1].second, kMix[2].second, kTop, kMix[3].second);
        // Has to come first, since every later phase is set against it.
        const double floor = HttpFloor();
        DiskSyncs(folder);
        const std::string small = (folder / "idle.db").string();
        FillSqlite(small, kPlayerCounts.front());
        // The call stands left of && so that it runs even after an earlier miss, while `within`
        // stays false once it has become so. The same holds for the phases below.
        within = IdleAndOneMore(small, log) && within;
        // "late" is how late the generator itself sent, at p99: on a busy machine it is part of every time above.
        fmt::print("{:<10} {:>9} {:>7} {:>8} {:>8} {:>7} {:>7} {:>8} {:>6} {:>7} {:>6} {:>7}  {}\n", "store", "players",
                   "servers", "asked/s", "served/s", "p50 ms", "p99 ms", "max ms", "errors", "/floor", "load",
                   "late ms", "p99 within 20 ms");
        for (const int players : kPlayerCounts) {
            if (players > maxPlayers) break;
            const std::string file = (folder / fmt::format("server-{}.db", players)).string();
            FillSqlite(file, players);
            within = ServeAndRun({"sqlite", players, 1, kSqliteRate}, file, floor, log) && within;
            // Frees the space before the next, larger store is written.
            fs::remove(file);
            if (!cluster) continue;
            const std::string address = FillPostgres(cluster, players);
            // Only for comparison: the line is printed, but the result is not added to `within`.
            // The four servers then run on the store as this phase left it.
            ServeAndRun({"postgresql", players, 1, kSqliteRate}, address, floor, log);
            within = ServeAndRun({"postgresql", players, kPostgresServers, kPostgresFactor * kSqliteRate}, address,
                                 floor, log) &&
                     within;
        }
        if (!cluster) fmt::print("PostgreSQL: not measured, MOLDACRE_TEST_POSTGRES names no cluster\n");
    } catch (const std::exception& failure) {
        fmt::print(stderr, "server bench: {}\n", failure.what());
        // A failure counts as a missed target, but the log is still searched and the folder
        // removed.
        within = false;
    }
    fmt::print("every target met: {}\n", within ? "yes" : "NO");
    // What the servers complained of, for a run that missed.
    std::ifstream complaints(log);
    // Must come before the folder is removed, because the log lies inside it.
    for (std::string line; std::getline(complaints, line);)
        if (line.find("failed") != std::string::npos) fmt::print(stderr, "{}\n", line);
    fs::remove_all(folder);
    return within ? 0 : 1;
}
