// The game server's twelve commands: it reads a request form, checks its code against the shared secret, answers
// from the store and replies with plain text. Whatever carries the requests (HTTP here) calls Handle from any
// number of threads; each request is one transaction of the store, so several servers on one database agree.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/store.h"

namespace server {

// Unix seconds. The server may call it from any of its threads.
using Clock = std::function<double()>;

constexpr std::size_t kSecretLength = 15;
constexpr std::int64_t kDefaultSeasonDays = 7;
constexpr std::int64_t kMaxSeasonDays = 3650;

struct ServerSettings {
    std::string db;      // a SQLite file, or a postgresql:// address
    std::string secret;  // shared with the game, never sent
    std::int64_t seasonDays = kDefaultSeasonDays;
    Clock clock;  // the system clock when empty
};

// What is wrong with a signing secret, for the operator; empty when it will do.
std::string SecretProblem(std::string_view secret);

// A fresh secret for a game that runs its own server.
std::string MakeSecret();

class GameServer {
public:
    // Opens the store and brings the seasons up to date; throws std::runtime_error with a message for the operator.
    explicit GameServer(ServerSettings settings);

    // The reply to one request body. Anything refused is "ERROR" and changes nothing.
    std::string Handle(std::string_view body);

private:
    class Request;
    struct Command;
    struct Greeting;

    std::int64_t Now() const;
    Season SeasonAt(std::int64_t now);
    Greeting Greet(Transaction& store, const Season& season, PlayerId player, bool cookieOutdated);

    std::string DateTime(const Request& request);
    std::string StartSession(const Request& request);
    std::string RestartSession(const Request& request);
    std::string Session(const Request& request, std::optional<std::int64_t> os);
    std::string SubmitScore(const Request& request);
    std::string FriendsScores(const Request& request);
    std::string WarSeasonScores(const Request& request);
    std::string CampWarScores(const Request& request);
    std::string DailyRewards(const Request& request);
    std::string WarUserRank(const Request& request);
    std::string UpdateName(const Request& request);
    std::string UpdateAvatar(const Request& request);
    std::string UpdateSocial(const Request& request);

    const ServerSettings settings_;
    std::unique_ptr<Store> store_;
    std::mutex seasonMutex_;
    Season season_;  // the running season, as this server last saw it
};

}  // namespace server
