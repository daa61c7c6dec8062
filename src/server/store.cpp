#include "server/store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>

namespace server {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;

// The whole schema. Names are unique by their folded key; the leaderboard index reads a season best first.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS seasons (
    number INTEGER PRIMARY KEY,
    starts INTEGER NOT NULL,
    ends INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY,
    userid TEXT NOT NULL UNIQUE,
    fbid TEXT NOT NULL DEFAULT '',
    fbname TEXT NOT NULL DEFAULT '',
    name TEXT,
    name_key TEXT UNIQUE,
    avatar INTEGER NOT NULL DEFAULT 0,
    os INTEGER NOT NULL DEFAULT 0,
    score INTEGER NOT NULL DEFAULT 0,
    calendar_start INTEGER,
    calendars INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS players_by_fbid ON players (fbid) WHERE fbid <> '';
CREATE TABLE IF NOT EXISTS entries (
    season INTEGER NOT NULL,
    player INTEGER NOT NULL,
    cookie TEXT NOT NULL,
    war_score INTEGER NOT NULL DEFAULT 0,
    reached INTEGER NOT NULL DEFAULT 0,
    greeted INTEGER NOT NULL DEFAULT 0,
    final_told INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (season, player)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS entries_by_rank ON entries (season, war_score DESC, reached);
)sql";

// Every statement the store runs, prepared once; the enumeration indexes kSql.
enum Sql : std::size_t {
    kLatestSeason,
    kAddSeason,
    kFindPlayer,
    kAddPlayer,
    kLoadPlayer,
    kNameTaken,
    kSetSessionDetails,
    kSetScore,
    kSetName,
    kSetAvatar,
    kSetSocial,
    kSetCalendar,
    kScoreOfSocialId,
    kLoadEntry,
    kAddEntry,
    kSetGreeted,
    kSetFinalTold,
    kSetWarScore,
    kLeaders,
    kStandings,
    kLastReached,
    kBegin,
    kCommit,
    kSqlCount,
};

constexpr std::array<const char*, kSqlCount> kSql{
    "SELECT number, starts, ends FROM seasons ORDER BY number DESC LIMIT 1",
    "INSERT INTO seasons (number, starts, ends) VALUES (?1, ?2, ?3)",
    "SELECT id FROM players WHERE userid = ?1",
    "INSERT INTO players (userid) VALUES (?1)",
    "SELECT name, fbid, fbname, avatar, os, calendar_start, calendars FROM players WHERE id = ?1",
    "SELECT 1 FROM players WHERE name_key = ?1",
    "UPDATE players SET fbid = ?2, os = ?3 WHERE id = ?1",
    "UPDATE players SET score = ?2 WHERE id = ?1",
    "UPDATE players SET name = ?2, name_key = ?3 WHERE id = ?1",
    "UPDATE players SET avatar = ?2 WHERE id = ?1",
    "UPDATE players SET fbid = ?2, fbname = ?3 WHERE id = ?1",
    "UPDATE players SET calendar_start = ?2, calendars = ?3 WHERE id = ?1",
    "SELECT MAX(score) FROM players WHERE fbid = ?1 AND fbid <> ''",
    "SELECT cookie, war_score, greeted, final_told FROM entries WHERE season = ?1 AND player = ?2",
    "INSERT INTO entries (season, player, cookie) VALUES (?1, ?2, ?3)",
    "UPDATE entries SET greeted = 1 WHERE season = ?1 AND player = ?2",
    "UPDATE entries SET final_told = 1 WHERE season = ?1 AND player = ?2",
    "UPDATE entries SET war_score = ?3, reached = ?4 WHERE season = ?1 AND player = ?2",
    "SELECT e.player, COALESCE(p.name, p.fbname), p.fbid, e.war_score, p.avatar, p.os FROM entries e "
    "JOIN players p ON p.id = e.player WHERE e.season = ?1 AND e.war_score > 0 "
    "ORDER BY e.war_score DESC, e.reached, e.player LIMIT ?2",
    "SELECT e.player, e.war_score, e.reached, p.os FROM entries e JOIN players p ON p.id = e.player "
    "WHERE e.season = ?1 AND e.war_score > 0",
    "SELECT COALESCE(MAX(reached), 0) FROM entries",
    "BEGIN IMMEDIATE",
    "COMMIT",
};

}  // namespace

void Store::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

// One prepared statement, kept for the life of the store.
class Store::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
            throw StoreError(fmt::format("cannot prepare a statement: {}", sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... Values>
    Cursor Run(const Values&... values);

private:
    friend class Cursor;
    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
    void Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    void Check(int result) const {
        if (result != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The rows of one run of a statement; the statement is reset when the cursor goes.
class Store::Cursor {
public:
    explicit Cursor(Statement& statement) : statement_(statement) {}
    ~Cursor() { sqlite3_reset(statement_.statement_); }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Moves to the next row; false when there is none.
    bool Next() {
        const int result = sqlite3_step(statement_.statement_);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        throw StoreError(sqlite3_errmsg(statement_.db_));
    }
    // Runs a statement that returns no rows.
    void Finish() {
        while (Next()) {
        }
    }
    bool IsNull(int column) const { return sqlite3_column_type(statement_.statement_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_.statement_, column); }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(statement_.statement_, column);
        const int size = sqlite3_column_bytes(statement_.statement_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
    }

private:
    Statement& statement_;
};

template <typename... Values>
Store::Cursor Store::Statement::Run(const Values&... values) {
    sqlite3_reset(statement_);
    Check(sqlite3_clear_bindings(statement_));
    int index = 0;
    (Bind(++index, values), ...);
    return Cursor(*this);
}

Store::Store(const std::string& path) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(db);
    if (opened != SQLITE_OK)
        throw StoreError(fmt::format("cannot open the database {}: {}", path, db ? sqlite3_errmsg(db) : "no memory"));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // The file is held exclusively from the first transaction on, so a second server on it stops at once; every
    // commit reaches the disk before its reply is sent.
    try {
        Execute("PRAGMA locking_mode = EXCLUSIVE");
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = FULL");
        Execute("BEGIN EXCLUSIVE");
    } catch (const StoreError& error) {
        if ((sqlite3_errcode(db) & 0xFF) == SQLITE_BUSY)
            throw StoreError(fmt::format("the database {} is in use by another server", path));
        throw StoreError(fmt::format("cannot use the database {}: {}", path, error.what()));
    }
    statements_.resize(kSqlCount);
    int version = 0;
    {
        Statement check(db, "PRAGMA user_version");
        Cursor row = check.Run();
        if (row.Next()) version = static_cast<int>(row.Int(0));
    }
    if (version > kSchemaVersion) throw StoreError(fmt::format("the database {} was written by a newer server", path));
    Execute(kSchema);
    Execute(fmt::format("PRAGMA user_version = {}", kSchemaVersion).c_str());
    Execute("COMMIT");
}

Store::~Store() = default;

void Store::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_.get());
        sqlite3_free(message);
        throw StoreError(text);
    }
}

Store::Statement& Store::Prepared(std::size_t which) {
    if (!statements_[which]) statements_[which] = std::make_unique<Statement>(db_.get(), kSql[which]);
    return *statements_[which];
}

Store::Transaction::Transaction(Store& store) : store_(store) { store_.Prepared(kBegin).Run().Finish(); }

Store::Transaction::~Transaction() {
    if (!open_) return;
    // A failed commit may already have ended the transaction; rolling back then is harmless.
    if (!sqlite3_get_autocommit(store_.db_.get()))
        sqlite3_exec(store_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Store::Transaction::Commit() {
    store_.Prepared(kCommit).Run().Finish();
    open_ = false;
}

std::optional<Season> Store::LatestSeason() {
    Cursor row = Prepared(kLatestSeason).Run();
    if (!row.Next()) return std::nullopt;
    return Season{row.Int(0), row.Int(1), row.Int(2)};
}

void Store::AddSeason(const Season& season) {
    Prepared(kAddSeason).Run(season.number, season.starts, season.ends).Finish();
}

std::optional<PlayerId> Store::FindPlayer(std::string_view userid) {
    Cursor row = Prepared(kFindPlayer).Run(userid);
    if (!row.Next()) return std::nullopt;
    return row.Int(0);
}

PlayerId Store::FindOrAddPlayer(std::string_view userid) {
    if (const auto found = FindPlayer(userid)) return *found;
    Prepared(kAddPlayer).Run(userid).Finish();
    return sqlite3_last_insert_rowid(db_.get());
}

Player Store::LoadPlayer(PlayerId id) {
    Cursor row = Prepared(kLoadPlayer).Run(id);
    if (!row.Next()) throw StoreError(fmt::format("player {} vanished", id));
    Player player;
    player.id = id;
    if (!row.IsNull(0)) player.name = row.Text(0);
    player.fbid = row.Text(1);
    player.fbname = row.Text(2);
    player.avatar = row.Int(3);
    player.os = row.Int(4);
    if (!row.IsNull(5)) player.calendarStart = row.Int(5);
    player.calendars = row.Int(6);
    return player;
}

bool Store::NameTaken(std::string_view nameKey) { return Prepared(kNameTaken).Run(nameKey).Next(); }

void Store::SetSessionDetails(PlayerId player, std::string_view fbid, std::int64_t os) {
    Prepared(kSetSessionDetails).Run(player, fbid, os).Finish();
}

void Store::SetScore(PlayerId player, std::int64_t score) { Prepared(kSetScore).Run(player, score).Finish(); }

void Store::SetName(PlayerId player, std::string_view name, std::string_view nameKey) {
    Prepared(kSetName).Run(player, name, nameKey).Finish();
}

void Store::SetAvatar(PlayerId player, std::int64_t avatar) { Prepared(kSetAvatar).Run(player, avatar).Finish(); }

void Store::SetSocial(PlayerId player, std::string_view fbid, std::string_view fbname) {
    Prepared(kSetSocial).Run(player, fbid, fbname).Finish();
}

void Store::SetCalendar(PlayerId player, std::int64_t start, std::int64_t calendars) {
    Prepared(kSetCalendar).Run(player, start, calendars).Finish();
}

std::optional<std::int64_t> Store::ScoreOfSocialId(std::string_view fbid) {
    Cursor row = Prepared(kScoreOfSocialId).Run(fbid);
    if (!row.Next() || row.IsNull(0)) return std::nullopt;
    return row.Int(0);
}

std::optional<Entry> Store::LoadEntry(std::int64_t season, PlayerId player) {
    Cursor row = Prepared(kLoadEntry).Run(season, player);
    if (!row.Next()) return std::nullopt;
    return Entry{row.Text(0), row.Int(1), row.Int(2) != 0, row.Int(3) != 0};
}

void Store::AddEntry(std::int64_t season, PlayerId player, std::string_view cookie) {
    Prepared(kAddEntry).Run(season, player, cookie).Finish();
}

void Store::SetGreeted(std::int64_t season, PlayerId player) { Prepared(kSetGreeted).Run(season, player).Finish(); }

void Store::SetFinalTold(std::int64_t season, PlayerId player) { Prepared(kSetFinalTold).Run(season, player).Finish(); }

void Store::SetWarScore(std::int64_t season, PlayerId player, std::int64_t score, std::int64_t reached) {
    Prepared(kSetWarScore).Run(season, player, score, reached).Finish();
}

std::vector<RankedRow> Store::Leaders(std::int64_t season, std::int64_t count) {
    std::vector<RankedRow> rows;
    Cursor row = Prepared(kLeaders).Run(season, count);
    while (row.Next()) rows.push_back({row.Int(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4), row.Int(5)});
    return rows;
}

std::vector<Standing> Store::Standings(std::int64_t season) {
    std::vector<Standing> standings;
    Cursor row = Prepared(kStandings).Run(season);
    while (row.Next()) standings.push_back({row.Int(0), row.Int(1), row.Int(2), row.Int(3)});
    return standings;
}

std::int64_t Store::LastReached() {
    Cursor row = Prepared(kLastReached).Run();
    return row.Next() ? row.Int(0) : 0;
}

}  // namespace server
