#include "server/store_sqlite.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace server {
namespace {

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 1000;
constexpr auto kCheckpointPause = std::chrono::milliseconds(250);
// A log that a steady stream of writes keeps from draining is begun anew once it holds this many pages (128 MiB):
// the few pages still to copy then are copied while requests wait, a few milliseconds every several seconds at most.
constexpr int kLogPagesToRestart = 32768;
constexpr std::size_t kSeasonsKept = 2;
constexpr int kSyncsAtOnce = 2;
constexpr const char* kInMemory = ":memory:";  // SQLite's name for a database that lives and dies with the server  //
                                               // the running season and the one before, whose final positions are told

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
    kMarkGreeted,
    kMarkFinalTold,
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
    "INSERT OR IGNORE INTO seasons (number, starts, ends) VALUES (?1, ?2, ?3)",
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
    "SELECT cookie, war_score FROM entries WHERE season = ?1 AND player = ?2",
    "INSERT INTO entries (season, player, cookie) VALUES (?1, ?2, ?3)",
    "UPDATE entries SET greeted = 1 WHERE season = ?1 AND player = ?2 AND greeted = 0",
    "UPDATE entries SET final_told = 1 WHERE season = ?1 AND player = ?2 AND final_told = 0",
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

std::string Failure(sqlite3* db) { return sqlite3_errmsg(db); }

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteStore::FileLock::~FileLock() {
    if (fd >= 0) ::close(fd);
}

// One prepared statement, kept for the life of the store.
class SqliteStore::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
            throw StoreError(fmt::format("cannot prepare a statement: {}", Failure(db)));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    template <typename... Values>
    Cursor Run(const Values&... values);
    // Rows that the last run changed.
    int Changes() const { return sqlite3_changes(db_); }

private:
    friend class Cursor;
    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
    void Bind(int index, std::string_view text) {
        Check(sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    void Check(int result) const {
        if (result != SQLITE_OK) throw StoreError(Failure(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The rows of one run of a statement; the statement is reset when the cursor goes.
class SqliteStore::Cursor {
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
        throw StoreError(Failure(statement_.db_));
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
SqliteStore::Cursor SqliteStore::Statement::Run(const Values&... values) {
    sqlite3_reset(statement_);
    Check(sqlite3_clear_bindings(statement_));
    int index = 0;
    (Bind(++index, values), ...);
    return Cursor(*this);
}

// One transaction: it holds the store from Begin to its end.
class SqliteStore::Work final : public Transaction {
public:
    Work(SqliteStore& store, Access access) : store_(store), lock_(store.mutex_), writes_(access == Access::Write) {
        if (writes_) Run(kBegin).Finish();
    }
    ~Work() override {
        if (!writes_ || committed_) return;
        // A failed commit may already have ended the transaction; rolling back then is harmless. The rankings may
        // have followed what is undone, so they are rebuilt.
        if (!sqlite3_get_autocommit(store_.db_.get()))
            sqlite3_exec(store_.db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        store_.rankings_.clear();
    }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    void Commit() override {
        if (!writes_) return;
        Run(kCommit).Finish();
        committed_ = true;
        const std::uint64_t commit = store_.NoteCommitted();
        lock_.unlock();  // the next request goes ahead while this one waits for the disk
        store_.WaitDurable(commit);
    }

    std::optional<Season> LatestSeason() override {
        Cursor row = Run(kLatestSeason);
        if (!row.Next()) return std::nullopt;
        return Season{row.Int(0), row.Int(1), row.Int(2)};
    }
    void AddSeason(const Season& season) override {
        Run(kAddSeason, season.number, season.starts, season.ends).Finish();
    }

    std::optional<PlayerId> FindPlayer(std::string_view userid) override {
        Cursor row = Run(kFindPlayer, userid);
        if (!row.Next()) return std::nullopt;
        return row.Int(0);
    }
    PlayerId FindOrAddPlayer(std::string_view userid) override {
        if (const auto found = FindPlayer(userid)) return *found;
        Run(kAddPlayer, userid).Finish();
        return sqlite3_last_insert_rowid(store_.db_.get());
    }
    Player LoadPlayer(PlayerId id) override;
    void SetSessionDetails(PlayerId player, std::string_view fbid, std::int64_t os, std::int64_t season) override {
        Run(kSetSessionDetails, player, fbid, os).Finish();
        store_.RankingOf(season).SetCamp(player, CampOf(os));
    }
    void SetScore(PlayerId player, std::int64_t score) override { Run(kSetScore, player, score).Finish(); }
    bool SetName(PlayerId player, std::string_view name, std::string_view nameKey) override {
        if (Run(kNameTaken, nameKey).Next()) return false;
        Run(kSetName, player, name, nameKey).Finish();
        return true;
    }
    void SetAvatar(PlayerId player, std::int64_t avatar) override { Run(kSetAvatar, player, avatar).Finish(); }
    void SetSocial(PlayerId player, std::string_view fbid, std::string_view fbname) override {
        Run(kSetSocial, player, fbid, fbname).Finish();
    }
    void SetCalendar(PlayerId player, std::int64_t start, std::int64_t calendars) override {
        Run(kSetCalendar, player, start, calendars).Finish();
    }
    std::vector<std::optional<std::int64_t>> ScoresOfSocialIds(const std::vector<std::string>& fbids) override {
        std::vector<std::optional<std::int64_t>> scores;
        for (const std::string& fbid : fbids) {
            Cursor row = Run(kScoreOfSocialId, std::string_view(fbid));
            scores.push_back(row.Next() && !row.IsNull(0) ? std::optional(row.Int(0)) : std::nullopt);
        }
        return scores;
    }

    std::optional<Entry> LoadEntry(std::int64_t season, PlayerId player) override {
        Cursor row = Run(kLoadEntry, season, player);
        if (!row.Next()) return std::nullopt;
        return Entry{row.Text(0), row.Int(1)};
    }
    Entry EnsureEntry(std::int64_t season, PlayerId player, std::string_view cookie) override {
        if (auto entry = LoadEntry(season, player)) return *entry;
        Run(kAddEntry, season, player, cookie).Finish();
        return Entry{std::string(cookie), 0};
    }
    bool MarkGreeted(std::int64_t season, PlayerId player) override { return Changed(kMarkGreeted, season, player); }
    bool MarkFinalTold(std::int64_t season, PlayerId player) override {
        return Changed(kMarkFinalTold, season, player);
    }
    void SetWarScore(std::int64_t season, PlayerId player, std::int64_t, std::int64_t to) override {
        const std::int64_t reached = ++store_.lastReached_;
        Run(kSetWarScore, season, player, to, reached).Finish();
        store_.RankingOf(season).Set(player, to, reached, CampOf(LoadPlayer(player).os));
    }

    Place PlaceOf(std::int64_t season, PlayerId player) override {
        const Ranking& ranking = store_.RankingOf(season);
        return {ranking.RankOf(player), ranking.ScoreOf(player)};
    }
    std::vector<RankedRow> Leaders(std::int64_t season, std::int64_t count) override {
        std::vector<RankedRow> rows;
        Cursor row = Run(kLeaders, season, count);
        while (row.Next()) rows.push_back({row.Int(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4), row.Int(5)});
        return rows;
    }
    CampTotals TotalsOf(std::int64_t season) override {
        const Ranking& ranking = store_.RankingOf(season);
        return {ranking.CampTotal(Camp::Ios), ranking.CampTotal(Camp::Android)};
    }

private:
    template <typename... Values>
    Cursor Run(std::size_t which, const Values&... values) {
        return store_.Prepared(which).Run(values...);
    }
    template <typename... Values>
    bool Changed(std::size_t which, const Values&... values) {
        Statement& statement = store_.Prepared(which);
        statement.Run(values...).Finish();
        return statement.Changes() > 0;
    }

    SqliteStore& store_;
    std::unique_lock<std::mutex> lock_;
    const bool writes_;
    bool committed_ = false;
};

Player SqliteStore::Work::LoadPlayer(PlayerId id) {
    Cursor row = Run(kLoadPlayer, id);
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

SqliteStore::SqliteStore(const std::string& path) {
    const bool inMemory = path == kInMemory;
    if (!inMemory) {
        // The lock is taken on the file itself, apart from the database's own locks, before anything is read.
        lock_.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lock_.fd < 0) throw StoreError(fmt::format("cannot open the database {}: {}", path, std::strerror(errno)));
        if (::flock(lock_.fd, LOCK_EX | LOCK_NB) != 0)
            throw StoreError(fmt::format("the database {} is in use by another server", path));
    }
    Open(path, inMemory);
    if (!inMemory) {
        logFd_ = ::open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
        if (logFd_ < 0)
            throw StoreError(fmt::format("cannot open the log of the database {}: {}", path, std::strerror(errno)));
    }
    {
        // The rankings that requests will ask for first are rebuilt before the first request.
        Work work(*this, Access::Read);
        Cursor last = Prepared(kLastReached).Run();
        lastReached_ = last.Next() ? last.Int(0) : 0;
        if (const auto season = work.LatestSeason()) {
            RankingOf(season->number - 1);
            RankingOf(season->number);
        }
    }
    if (!inMemory) checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(syncMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
    statements_.clear();
    checkpointDb_.reset();
    db_.reset();
    if (logFd_ >= 0) ::close(logFd_);
}

void SqliteStore::Open(const std::string& path, bool inMemory) {
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(db);
    if (opened != SQLITE_OK)
        throw StoreError(fmt::format("cannot open the database {}: {}", path, db ? Failure(db) : "no memory"));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    statements_.resize(kSqlCount);
    try {
        // Commits are written to the log without a sync of their own (the syncer makes them durable before any
        // reply), and the log is copied into the file by the checkpointer rather than by a request.
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA wal_autocheckpoint = 0");
        Execute("PRAGMA synchronous = FULL");
        Execute("BEGIN IMMEDIATE");
        int version = 0;
        {
            Statement check(db, "PRAGMA user_version");
            Cursor row = check.Run();
            if (row.Next()) version = static_cast<int>(row.Int(0));
        }
        if (version > kSchemaVersion)
            throw StoreError(fmt::format("the database {} was written by a newer server", path));
        Execute(kSchema);
        Execute(fmt::format("PRAGMA user_version = {}", kSchemaVersion).c_str());
        Execute("COMMIT");
        Execute("PRAGMA synchronous = NORMAL");
    } catch (const StoreError& error) {
        throw StoreError(fmt::format("cannot use the database {}: {}", path, error.what()));
    }
    if (inMemory) return;  // nothing to sync or copy
    sqlite3* checkpoint = nullptr;
    const int second = sqlite3_open_v2(path.c_str(), &checkpoint, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    checkpointDb_.reset(checkpoint);
    // A connection learns that the file keeps a log only once it has read it; until then it would copy nothing.
    if (second != SQLITE_OK ||
        sqlite3_exec(checkpoint, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw StoreError(fmt::format("cannot open the database {} twice: {}", path, Failure(checkpoint)));
}

void SqliteStore::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : Failure(db_.get());
        sqlite3_free(message);
        throw StoreError(text);
    }
}

SqliteStore::Statement& SqliteStore::Prepared(std::size_t which) {
    if (!statements_[which]) statements_[which] = std::make_unique<Statement>(db_.get(), kSql[which]);
    return *statements_[which];
}

std::unique_ptr<Transaction> SqliteStore::Begin(Access access) { return std::make_unique<Work>(*this, access); }

// Called with the store held.
Ranking& SqliteStore::RankingOf(std::int64_t season) {
    if (const auto found = rankings_.find(season); found != rankings_.end()) return found->second;
    Ranking& ranking = rankings_[season];
    try {
        Cursor row = Prepared(kStandings).Run(season);
        while (row.Next()) ranking.Set(row.Int(0), row.Int(1), row.Int(2), CampOf(row.Int(3)));
    } catch (...) {
        rankings_.erase(season);
        throw;
    }
    // Seasons older than the one before the latest are no longer asked for.
    const std::int64_t latest = rankings_.rbegin()->first;
    for (auto it = rankings_.begin(); it != rankings_.end();) {
        if (it->first + static_cast<std::int64_t>(kSeasonsKept) <= latest && it->first != season) {
            it = rankings_.erase(it);
        } else {
            ++it;
        }
    }
    return ranking;
}

std::uint64_t SqliteStore::NoteCommitted() {
    std::lock_guard lock(syncMutex_);
    return ++committed_;
}

// One sync of the log makes every commit before it durable, however many requests wait for it. The first request
// to wait syncs for all that committed before it began, and the others wait for it; a second sync may start while
// one runs, so that a commit that comes meanwhile does not wait for two.
void SqliteStore::WaitDurable(std::uint64_t commit) {
    if (logFd_ < 0) return;  // a database in memory
    std::unique_lock lock(syncMutex_);
    while (synced_ < commit) {
        if (started_ >= commit || syncing_ >= kSyncsAtOnce) {
            syncDone_.wait(lock);
            continue;
        }
        const std::uint64_t target = committed_;
        started_ = target;
        ++syncing_;
        lock.unlock();
        const bool synced = ::fdatasync(logFd_) == 0;
        lock.lock();
        --syncing_;
        if (synced) synced_ = std::max(synced_, target);
        if (!synced) started_ = synced_;  // whoever waits next tries again
        syncDone_.notify_all();
        if (!synced)
            throw StoreError(fmt::format("the database's log cannot be written to disk: {}", std::strerror(errno)));
    }
}

// Copies the log into the file while requests go on. Under a steady stream of writes the log never drains, so once
// it is long the last few pages are copied with the store held, and the next write begins the log anew.
void SqliteStore::CheckpointLoop() {
    std::unique_lock lock(syncMutex_);
    while (!checkpointWake_.wait_for(lock, kCheckpointPause, [this] { return stopping_; })) {
        lock.unlock();
        int logPages = 0;
        int copied = 0;
        sqlite3_wal_checkpoint_v2(checkpointDb_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (logPages >= kLogPagesToRestart) {
            std::lock_guard store(mutex_);
            sqlite3_wal_checkpoint_v2(checkpointDb_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        lock.lock();
    }
}

}  // namespace server
