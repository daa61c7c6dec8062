// The server's data on disk: players, seasons and each player's part in a season, in one SQLite file that this
// server alone holds open. Every value reaches SQL as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/ranking.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// A failed read or write; the request that met it is answered with an error and changes nothing.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Season {
    std::int64_t number = 0;
    std::int64_t starts = 0;  // Unix seconds
    std::int64_t ends = 0;
};

struct Player {
    PlayerId id = 0;
    std::optional<std::string> name;  // none until the player picks one
    std::string fbid;
    std::string fbname;
    std::int64_t avatar = 0;
    std::int64_t os = 0;
    std::optional<std::int64_t> calendarStart;  // the start of the running calendar
    std::int64_t calendars = 0;                 // how many calendars the player has been given
};

// A player's part in one season.
struct Entry {
    std::string cookie;
    std::int64_t warScore = 0;
    bool greeted = false;    // the player has been told that this season is new
    bool finalTold = false;  // the player has been told the final position in this season
};

// One row of a season's leaderboard.
struct RankedRow {
    PlayerId player = 0;
    std::string shownName;  // the player name, else the social name
    std::string fbid;
    std::int64_t warScore = 0;
    std::int64_t avatar = 0;
    std::int64_t os = 0;
};

// A ranked player's place, as a ranking is rebuilt from it.
struct Standing {
    PlayerId player = 0;
    std::int64_t warScore = 0;
    std::int64_t reached = 0;
    std::int64_t os = 0;
};

class Store {
public:
    // Opens or creates the file; throws StoreError with a message for the operator when that fails.
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // All or nothing: what a transaction wrote is undone unless Commit returns, and Commit returns once the
    // write is on disk.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Store& store_;
        bool open_ = true;
    };

    std::optional<Season> LatestSeason();
    void AddSeason(const Season& season);

    std::optional<PlayerId> FindPlayer(std::string_view userid);
    PlayerId FindOrAddPlayer(std::string_view userid);
    Player LoadPlayer(PlayerId player);
    bool NameTaken(std::string_view nameKey);
    void SetSessionDetails(PlayerId player, std::string_view fbid, std::int64_t os);
    void SetScore(PlayerId player, std::int64_t score);
    void SetName(PlayerId player, std::string_view name, std::string_view nameKey);
    void SetAvatar(PlayerId player, std::int64_t avatar);
    void SetSocial(PlayerId player, std::string_view fbid, std::string_view fbname);
    void SetCalendar(PlayerId player, std::int64_t start, std::int64_t calendars);
    // The best lifetime score of the players with this social id.
    std::optional<std::int64_t> ScoreOfSocialId(std::string_view fbid);

    std::optional<Entry> LoadEntry(std::int64_t season, PlayerId player);
    void AddEntry(std::int64_t season, PlayerId player, std::string_view cookie);
    void SetGreeted(std::int64_t season, PlayerId player);
    void SetFinalTold(std::int64_t season, PlayerId player);
    void SetWarScore(std::int64_t season, PlayerId player, std::int64_t score, std::int64_t reached);

    std::vector<RankedRow> Leaders(std::int64_t season, std::int64_t count);
    std::vector<Standing> Standings(std::int64_t season);
    // The latest moment of the write order that any stored score was reached at.
    std::int64_t LastReached();

private:
    class Statement;
    class Cursor;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };

    void Execute(const char* sql);
    Statement& Prepared(std::size_t which);

    std::unique_ptr<sqlite3, DbCloser> db_;
    std::vector<std::unique_ptr<Statement>> statements_;
};

}  // namespace server
