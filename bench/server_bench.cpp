// How fast the game server answers: 100,000 ranked players in the running season, 16 games asking at once over
// loopback, every command in turn. Each command must answer within 20 ms at the 99th percentile.
#include <fmt/format.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/game_server.h"
#include "server/http_server.h"
#include "server/wire.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRankedPlayers = 100000;
constexpr int kClients = 16;
constexpr int kRoundsPerClient = 150;
constexpr int kWorkers = 32;
constexpr int kTop = 100;
constexpr int kFriendsAsked = 20;
constexpr int kMaxWarScore = 50000;  // so that many scores tie
constexpr double kMaxP99Ms = 20.0;
constexpr const char* kSecret = "bench-secret-15";

// The running season's players, written straight into a new data file in one transaction.
void FillRankedPlayers(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* entry = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO players (id, userid, fbid, fbname, name, name_key, avatar, os, score) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, lower(?5), ?6, ?7, ?8)",
                       -1, &player, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries (season, player, cookie, war_score, reached, greeted) "
                       "VALUES (1, ?1, ?2, ?3, ?1, 1)",
                       -1, &entry, nullptr);
    std::mt19937 random(7);
    for (int id = 1; id <= kRankedPlayers; ++id) {
        const std::string userid = fmt::format("ranked-{}", id);
        const std::string fbid = fmt::format("{}", 100000 + id);
        const std::string name = fmt::format("Farmer{}", id);
        sqlite3_bind_int(player, 1, id);
        sqlite3_bind_text(player, 2, userid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(player, 3, fbid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(player, 4, "Social Farmer", -1, SQLITE_STATIC);
        if (id % 3 == 0) {
            sqlite3_bind_null(player, 5);
        } else {
            sqlite3_bind_text(player, 5, name.c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_bind_int(player, 6, id % 69);
        sqlite3_bind_int(player, 7, id % 4);
        sqlite3_bind_int(player, 8, static_cast<int>(random() % 1000000));
        sqlite3_step(player);
        sqlite3_reset(player);
        sqlite3_bind_int(entry, 1, id);
        sqlite3_bind_text(entry, 2, fmt::format("cookie{}", id).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(entry, 3, 1 + static_cast<int>(random() % kMaxWarScore));
        sqlite3_step(entry);
        sqlite3_reset(entry);
    }
    sqlite3_finalize(player);
    sqlite3_finalize(entry);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::string Body(const std::string& command, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body = "cmd=" + command + "&game=moldacre&build=bench";
    std::string signedText;
    for (const auto& [key, value] : fields) {
        body += "&" + key + "=" + httplib::detail::encode_query_param(value);
        signedText += value;
    }
    return body + "&code=" + server::Sha1Hex(signedText + kSecret);
}

using Timings = std::map<std::string, std::vector<double>>;

// One game: a player of its own who goes through every command, round after round.
Timings PlayOneGame(int port, int client) {
    httplib::Client http("127.0.0.1", port);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    Timings timings;
    std::mt19937 random(static_cast<unsigned>(client));
    const std::string user = fmt::format("bench-client-{}", client);
    std::string cookie;
    auto ask = [&](const std::string& command, const std::string& body) {
        const auto start = Clock::now();
        const auto result = http.Post(server::kEndpoint, body, "application/x-www-form-urlencoded");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        timings[command].push_back(ms);
        if (!result || result->status != 200 || result->body.rfind("ERROR", 0) == 0)
            fmt::print(stderr, "{} failed: {}\n", command, result ? result->body : "no reply");
        return result ? result->body : std::string();
    };
    for (int round = 0; round < kRoundsPerClient; ++round) {
        const std::string player = fmt::format("ranked-{}", 1 + random() % kRankedPlayers);
        ask("datetime", "cmd=datetime");
        const std::string session = ask("startsession", Body("startsession", {{"userid", user},
                                                                              {"fbid", fmt::format("fb-{}", client)},
                                                                              {"version", "1.0"},
                                                                              {"os", std::to_string(round % 4)},
                                                                              {"cs", "0"},
                                                                              {"cl", "0"}}));
        const std::size_t c = session.find(",c=");
        if (c != std::string::npos) cookie = session.substr(c + 3, session.find(',', c + 3) - c - 3);
        ask("restartsession", Body("restartsession", {{"userid", player}, {"cs", "0"}, {"cl", "0"}}));
        ask("submitscore", Body("submitscore", {{"userid", user},
                                                {"score", std::to_string(round * 10)},
                                                {"score2", std::to_string(1 + random() % kMaxWarScore)},
                                                {"cookie", cookie}}));
        std::string friends;
        for (int i = 0; i < kFriendsAsked; ++i)
            friends += fmt::format("{}{}", i ? "," : "", 100000 + 1 + random() % (kRankedPlayers + 1000));
        ask("getfriendsscore", Body("getfriendsscore", {{"fbids", friends}}));
        ask("getwarseasonscores", Body("getwarseasonscores", {{"userid", player}, {"top", std::to_string(kTop)}}));
        ask("getcampwarscores", "cmd=getcampwarscores&game=moldacre&build=bench");
        ask("getdailyrewards", Body("getdailyrewards", {{"userid", player}}));
        ask("getwaruserrank", Body("getwaruserrank", {{"userid", player}}));
        ask("updatename", Body("updatename", {{"userid", fmt::format("namer-{}-{}", client, round)},
                                              {"name", fmt::format("Grower {} {}", client, round)}}));
        ask("updateavatar", Body("updateavatar", {{"userid", user}, {"avatarid", std::to_string(round % 69)}}));
        ask("updatefb",
            Body("updatefb", {{"userid", user}, {"fbid", fmt::format("fb-{}", client)}, {"fbname", "Bench Farmer"}}));
    }
    return timings;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / fmt::format("moldacre-bench-server-{}", ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "server.db").string();
    { server::GameServer make({path, kSecret, server::kDefaultSeasonDays, {}}); }  // the schema and season 1
    const auto fillStart = Clock::now();
    FillRankedPlayers(path);
    const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStart).count();

    const auto openStart = Clock::now();
    server::GameServer game({path, kSecret, server::kDefaultSeasonDays, {}});
    const double openSeconds = std::chrono::duration<double>(Clock::now() - openStart).count();
    server::HttpServer http([&game](std::string_view body) { return game.Handle(body); }, kWorkers);
    std::string error;
    const int port = http.Bind("127.0.0.1", 0, &error);
    http.Start(&error);

    std::vector<Timings> results(kClients);
    std::vector<std::thread> clients;
    const auto runStart = Clock::now();
    clients.reserve(kClients);
    for (int client = 0; client < kClients; ++client)
        clients.emplace_back([&results, port, client] { results[client] = PlayOneGame(port, client); });
    for (std::thread& client : clients) client.join();
    const double runSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
    http.Stop();

    Timings all;
    for (const Timings& timings : results)
        for (const auto& [command, values] : timings)
            all[command].insert(all[command].end(), values.begin(), values.end());
    std::size_t requests = 0;
    bool within = true;
    fmt::print("game server: {} ranked players (filled in {:.1f} s, loaded in {:.2f} s), {} clients at once\n",
               kRankedPlayers, fillSeconds, openSeconds, kClients);
    fmt::print("{:<20} {:>8} {:>9} {:>9} {:>9}\n", "command", "requests", "p50 ms", "p99 ms", "max ms");
    for (const auto& [command, values] : all) {
        const double p99 = Percentile(values, 0.99);
        within = within && p99 <= kMaxP99Ms;
        requests += values.size();
        fmt::print("{:<20} {:>8} {:>9.2f} {:>9.2f} {:>9.2f}\n", command, values.size(), Percentile(values, 0.5), p99,
                   *std::max_element(values.begin(), values.end()));
    }
    fmt::print("{} requests in {:.2f} s, {:.0f} a second; every p99 within {} ms: {}\n", requests, runSeconds,
               static_cast<double>(requests) / runSeconds, kMaxP99Ms, within ? "yes" : "NO");
    fs::remove_all(folder);
    return within ? 0 : 1;
}
