// The server's data: players, seasons and each player's part in a season, with the ranking of every season. Two
// kinds hold it: one SQLite file that this server alone has open (store_sqlite), or a PostgreSQL database that any
// number of servers share (store_postgres). Every value reaches SQL as a bound parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

using PlayerId = std::int64_t;

// A failed read or write; the request that met it is answered with an error and changes nothing.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Camps by the store code of a player's build: 2 and 3 are Android, every other code iOS.
enum class Camp { Ios, Android };
Camp CampOf(std::int64_t os);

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

// Where a player stands in a season: rank 1 is the best, 0 not ranked. Players with a war score above 0 are
// ranked, the highest first; of equal scores, the one reached earlier.
struct Place {
    std::int64_t rank = 0;
    std::int64_t warScore = 0;
};

struct CampTotals {
    std::int64_t ios = 0;
    std::int64_t android = 0;
};

// What is read and written for one request, all at once or not at all. A transaction that ends without Commit
// leaves the data as it found it.
class Transaction {
public:
    virtual ~Transaction() = default;

    // Returns once what was written is durable: a reply is sent only after that.
    virtual void Commit() = 0;

    virtual std::optional<Season> LatestSeason() = 0;
    // Adds a season unless one of that number is there already.
    virtual void AddSeason(const Season& season) = 0;

    virtual std::optional<PlayerId> FindPlayer(std::string_view userid) = 0;
    virtual PlayerId FindOrAddPlayer(std::string_view userid) = 0;
    // The player, whom no other request changes until this transaction ends.
    virtual Player LoadPlayer(PlayerId player) = 0;
    // The build's details a session names; a ranked score in `season` moves along to the camp of the new build.
    virtual void SetSessionDetails(PlayerId player, std::string_view fbid, std::int64_t os, std::int64_t season) = 0;
    virtual void SetScore(PlayerId player, std::int64_t score) = 0;
    // False, changing nothing, when another player holds the name key.
    virtual bool SetName(PlayerId player, std::string_view name, std::string_view nameKey) = 0;
    virtual void SetAvatar(PlayerId player, std::int64_t avatar) = 0;
    virtual void SetSocial(PlayerId player, std::string_view fbid, std::string_view fbname) = 0;
    virtual void SetCalendar(PlayerId player, std::int64_t start, std::int64_t calendars) = 0;
    // For each social id, the best lifetime score of the players who have it; none for an unknown id.
    virtual std::vector<std::optional<std::int64_t>> ScoresOfSocialIds(const std::vector<std::string>& fbids) = 0;

    // The player's part in the season, which no other request changes until this transaction ends.
    virtual std::optional<Entry> LoadEntry(std::int64_t season, PlayerId player) = 0;
    // The player's part in the season, made with this cookie when there is none yet.
    virtual Entry EnsureEntry(std::int64_t season, PlayerId player, std::string_view cookie) = 0;
    // Marks the player as told that the season is new; true for the one request that marked it.
    virtual bool MarkGreeted(std::int64_t season, PlayerId player) = 0;
    // Marks the player as told the final position in the season; true for the one request that marked it.
    virtual bool MarkFinalTold(std::int64_t season, PlayerId player) = 0;
    // A new war score in place of the one loaded with LoadEntry, reached now.
    virtual void SetWarScore(std::int64_t season, PlayerId player, std::int64_t from, std::int64_t to) = 0;

    virtual Place PlaceOf(std::int64_t season, PlayerId player) = 0;
    virtual std::vector<RankedRow> Leaders(std::int64_t season, std::int64_t count) = 0;
    virtual CampTotals TotalsOf(std::int64_t season) = 0;
};

// What a request means to do; a read asks for no durability and takes no lock that a write would wait for.
enum class Access { Read, Write };

class Store {
public:
    virtual ~Store() = default;
    // Any number of threads may hold transactions at once; the store decides how many run side by side.
    virtual std::unique_ptr<Transaction> Begin(Access access) = 0;
};

// The store that `--db` names: a `postgresql://` or `postgres://` address, else a SQLite file. Throws StoreError
// with a message for the operator when it cannot be opened.
std::unique_ptr<Store> OpenStore(const std::string& db);

// How the store is named in a log line: an address without its password.
std::string StoreLabel(const std::string& db);

}  // namespace server
