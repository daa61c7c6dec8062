#include "server/store_postgres.h"

#include <endian.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace server {
namespace {

constexpr std::int64_t kSchemaVersion = 1;
constexpr int kMaxConnections = 32;  // for each server; more requests wait for a free one
constexpr int kBucketBits = 8;
constexpr std::int64_t kSchemaLock = 0x6d6f6c64;  // one server at a time makes the tables
constexpr const char* kUniqueViolation = "23505";

// The whole schema. Texts are kept as the bytes the games sent, whatever the database's encoding.
constexpr const char* kSchema = R"sql(
SELECT pg_advisory_xact_lock({});
CREATE TABLE IF NOT EXISTS schema_version (version int8 NOT NULL);
CREATE TABLE IF NOT EXISTS seasons (
    number int8 PRIMARY KEY,
    starts int8 NOT NULL,
    ends int8 NOT NULL);
CREATE TABLE IF NOT EXISTS players (
    id int8 GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    userid bytea NOT NULL UNIQUE,
    fbid bytea NOT NULL DEFAULT ''::bytea,
    fbname bytea NOT NULL DEFAULT ''::bytea,
    name bytea,
    name_key bytea UNIQUE,
    avatar int8 NOT NULL DEFAULT 0,
    os int8 NOT NULL DEFAULT 0,
    score int8 NOT NULL DEFAULT 0,
    calendar_start int8,
    calendars int8 NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS players_by_fbid ON players (fbid) WHERE fbid <> ''::bytea;
CREATE TABLE IF NOT EXISTS entries (
    season int8 NOT NULL,
    player int8 NOT NULL,
    cookie bytea NOT NULL,
    war_score int8 NOT NULL DEFAULT 0,
    reached int8 NOT NULL DEFAULT 0,
    greeted bool NOT NULL DEFAULT false,
    final_told bool NOT NULL DEFAULT false,
    PRIMARY KEY (season, player));
CREATE INDEX IF NOT EXISTS entries_by_rank ON entries (season, war_score DESC, reached);
CREATE TABLE IF NOT EXISTS score_buckets (
    season int8 NOT NULL,
    bucket int8 NOT NULL,
    players int8 NOT NULL,
    PRIMARY KEY (season, bucket));
CREATE TABLE IF NOT EXISTS score_counts (
    season int8 NOT NULL,
    score int8 NOT NULL,
    players int8 NOT NULL,
    PRIMARY KEY (season, score));
CREATE TABLE IF NOT EXISTS camp_totals (
    season int8 NOT NULL,
    camp int8 NOT NULL,
    stripe int8 NOT NULL,
    total int8 NOT NULL,
    PRIMARY KEY (season, camp, stripe));
CREATE SEQUENCE IF NOT EXISTS reached_order;
)sql";

// Every statement the store runs, prepared once on each connection; the enumeration indexes kSql.
enum Sql : std::size_t {
    kLatestSeason,
    kAddSeason,
    kFindPlayer,
    kAddPlayer,
    kLoadPlayer,
    kNameTaken,
    kPlayerOs,
    kSetSessionDetails,
    kSetScore,
    kSetName,
    kSetAvatar,
    kSetSocial,
    kSetCalendar,
    kScoresOfSocialIds,
    kLoadEntry,
    kFindEntry,
    kAddEntry,
    kMarkGreeted,
    kMarkFinalTold,
    kSetWarScore,
    kCountInBucket,
    kCountAtScore,
    kAddToCamp,
    kAddToCampOf,
    kRankOf,
    kLeaders,
    kTotals,
    kReadVersion,
    kWriteVersion,
    kSqlCount,
};

constexpr std::array<const char*, kSqlCount> kSql{
    "SELECT number, starts, ends FROM seasons ORDER BY number DESC LIMIT 1",
    "INSERT INTO seasons (number, starts, ends) VALUES ($1::int8, $2::int8, $3::int8) ON CONFLICT DO NOTHING",
    "SELECT id FROM players WHERE userid = $1::bytea",
    "INSERT INTO players (userid) VALUES ($1::bytea) ON CONFLICT (userid) DO NOTHING RETURNING id",
    "SELECT name, fbid, fbname, avatar, os, calendar_start, calendars FROM players WHERE id = $1::int8 FOR UPDATE",
    "SELECT 1 FROM players WHERE name_key = $1::bytea",
    "SELECT os FROM players WHERE id = $1::int8 FOR UPDATE",
    "UPDATE players SET fbid = $2::bytea, os = $3::int8 WHERE id = $1::int8",
    "UPDATE players SET score = $2::int8 WHERE id = $1::int8",
    "UPDATE players SET name = $2::bytea, name_key = $3::bytea WHERE id = $1::int8",
    "UPDATE players SET avatar = $2::int8 WHERE id = $1::int8",
    "UPDATE players SET fbid = $2::bytea, fbname = $3::bytea WHERE id = $1::int8",
    "UPDATE players SET calendar_start = $2::int8, calendars = $3::int8 WHERE id = $1::int8",
    // The ids arrive hex-encoded and joined by ",", in the order asked.
    "SELECT (SELECT max(p.score) FROM players p WHERE p.fbid = decode(i.hex, 'hex') AND p.fbid <> ''::bytea) "
    "FROM unnest(string_to_array($1::text, ',')) WITH ORDINALITY AS i (hex, position) ORDER BY i.position",
    "SELECT cookie, war_score FROM entries WHERE season = $1::int8 AND player = $2::int8 FOR UPDATE",
    "SELECT cookie, war_score FROM entries WHERE season = $1::int8 AND player = $2::int8",
    "INSERT INTO entries (season, player, cookie) VALUES ($1::int8, $2::int8, $3::bytea) ON CONFLICT DO NOTHING",
    "UPDATE entries SET greeted = true WHERE season = $1::int8 AND player = $2::int8 AND NOT greeted",
    "UPDATE entries SET final_told = true WHERE season = $1::int8 AND player = $2::int8 AND NOT final_told",
    "UPDATE entries SET war_score = $3::int8, reached = nextval('reached_order') "
    "WHERE season = $1::int8 AND player = $2::int8",
    "INSERT INTO score_buckets (season, bucket, players) VALUES ($1::int8, $2::int8, $3::int8) "
    "ON CONFLICT (season, bucket) DO UPDATE SET players = score_buckets.players + EXCLUDED.players",
    "INSERT INTO score_counts (season, score, players) VALUES ($1::int8, $2::int8, $3::int8) "
    "ON CONFLICT (season, score) DO UPDATE SET players = score_counts.players + EXCLUDED.players",
    "INSERT INTO camp_totals (season, camp, stripe, total) VALUES ($1::int8, $2::int8, $3::int8, $4::int8) "
    "ON CONFLICT (season, camp, stripe) DO UPDATE SET total = camp_totals.total + EXCLUDED.total",
    "INSERT INTO camp_totals (season, camp, stripe, total) "
    "SELECT $1::int8, CASE WHEN os IN (2, 3) THEN 1 ELSE 0 END, $2::int8 % $3::int8, $4::int8 FROM players "
    "WHERE id = $2::int8 "
    "ON CONFLICT (season, camp, stripe) DO UPDATE SET total = camp_totals.total + EXCLUDED.total",
    // Ranked above a player: everyone in a higher bucket, those of the own bucket with a higher score, and those of
    // the same score who reached it earlier.
    "SELECT e.war_score, 1 + COALESCE((SELECT sum(b.players) FROM score_buckets b "
    "WHERE b.season = $1::int8 AND b.bucket > $3::int8), 0)::int8 + COALESCE((SELECT sum(c.players) "
    "FROM score_counts c WHERE c.season = $1::int8 AND c.score > e.war_score AND c.score < $4::int8), 0)::int8 "
    "+ (SELECT count(*) FROM entries o WHERE o.season = $1::int8 AND o.war_score = e.war_score "
    "AND o.reached < e.reached) "
    "FROM entries e WHERE e.season = $1::int8 AND e.player = $2::int8 AND e.war_score = $5::int8",
    "SELECT e.player, COALESCE(p.name, p.fbname), p.fbid, e.war_score, p.avatar, p.os FROM entries e "
    "JOIN players p ON p.id = e.player WHERE e.season = $1::int8 AND e.war_score > 0 "
    "ORDER BY e.war_score DESC, e.reached LIMIT $2::int8",
    "SELECT camp, sum(total)::int8 FROM camp_totals WHERE season = $1::int8 GROUP BY camp",
    "SELECT COALESCE(max(version), 0) FROM schema_version",
    "INSERT INTO schema_version (version) SELECT $1::int8 WHERE NOT EXISTS (SELECT 1 FROM schema_version)",
};

std::int64_t CampIndex(Camp camp) { return camp == Camp::Ios ? 0 : 1; }

std::string Hex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) fmt::format_to(std::back_inserter(hex), "{:02x}", static_cast<unsigned char>(c));
    return hex;
}

struct ResultFree {
    void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultFree>;

}  // namespace

std::int64_t ScoreBucket(std::int64_t score) {
    if (score < (std::int64_t{1} << kBucketBits)) return score;
    const int shift = std::bit_width(static_cast<std::uint64_t>(score)) - kBucketBits;
    return (std::int64_t{shift} << kBucketBits) + (score >> shift);
}

std::int64_t ScoreBucketEnd(std::int64_t score) {
    if (score < (std::int64_t{1} << kBucketBits)) return score + 1;
    const int shift = std::bit_width(static_cast<std::uint64_t>(score)) - kBucketBits;
    return ((score >> shift) + 1) << shift;
}

// The rows of one statement, read in the binary form: numbers as 64-bit integers, texts as their bytes.
class Rows {
public:
    explicit Rows(ResultPtr result) : result_(std::move(result)) {}
    int Count() const { return PQntuples(result_.get()); }
    bool IsNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
    std::int64_t Int(int row, int column) const {
        std::uint64_t big = 0;
        std::memcpy(&big, PQgetvalue(result_.get(), row, column), sizeof big);
        return static_cast<std::int64_t>(be64toh(big));
    }
    std::string Text(int row, int column) const {
        return std::string(PQgetvalue(result_.get(), row, column),
                           static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
    }
    // How many rows an insert or update changed.
    bool Changed() const { return std::strcmp(PQcmdTuples(result_.get()), "0") != 0; }

private:
    ResultPtr result_;
};

namespace {

// One statement to run: a prepared one with its parameters, or plain SQL.
struct Call {
    std::size_t which = kSqlCount;  // kSqlCount: `sql` instead
    const char* sql = nullptr;
    std::vector<std::string> values;  // every parameter in the binary form: a number as 8 bytes, a text as its bytes

    template <typename... Values>
    static Call Of(std::size_t which, const Values&... values) {
        Call call;
        call.which = which;
        (call.values.push_back(Bytes(values)), ...);
        return call;
    }
    static Call Plain(const char* sql) {
        Call call;
        call.sql = sql;
        return call;
    }
    const char* Text() const { return which == kSqlCount ? sql : kSql[which]; }

private:
    static std::string Bytes(std::string_view text) { return std::string(text); }
    static std::string Bytes(std::int64_t number) {
        const std::uint64_t big = htobe64(static_cast<std::uint64_t>(number));
        return std::string(reinterpret_cast<const char*>(&big), sizeof big);
    }
};

}  // namespace

// One connection of the pool, with the statements it has prepared. Writes whose rows nobody reads are held back and
// sent in one go with the next statement that is read, or with the commit: one round trip instead of many.
class PostgresStore::Connection {
public:
    explicit Connection(const std::string& address) : conn_(PQconnectdb(address.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            const std::string failure = conn_ ? PQerrorMessage(conn_) : "no memory";
            PQfinish(conn_);
            throw StoreError(fmt::format("cannot reach the database: {}", failure));
        }
        // The database's notices ("already exists, skipping") are not the operator's concern.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Healthy() const { return !broken_ && PQstatus(conn_) == CONNECTION_OK; }

    // A statement without parameters.
    void Execute(const char* sql) { Check(Through(Call::Plain(sql))); }
    // Like Execute; the error's state code instead of an exception. Whatever was held back is dropped.
    std::string TryExecute(const char* sql) {
        held_.clear();
        ResultPtr result(PQexec(conn_, sql));
        return Failed(result.get()) ? State(result.get()) : std::string();
    }
    // Sends what was held back.
    void Flush() {
        if (!held_.empty()) Execute("SELECT 1");
    }
    // Holds a write back until the next statement that is read.
    void Hold(Call call) {
        if (call.which != kSqlCount) Prepare(call.which);
        held_.push_back(std::move(call));
    }

    template <typename... Values>
    Rows Run(std::size_t which, const Values&... values) {
        ResultPtr result = Through(Call::Of(which, values...));
        Check(result);
        return Rows(std::move(result));
    }
    // Like Run; the error's state code instead of an exception, with no rows.
    template <typename... Values>
    std::string TryRun(std::size_t which, const Values&... values) {
        Flush();  // what was held back goes first, and its failure is an exception
        ResultPtr result = Through(Call::Of(which, values...));
        return Failed(result.get()) ? State(result.get()) : std::string();
    }

private:
    static bool Failed(const PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        return status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK;
    }
    static std::string State(const PGresult* result) {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return state ? state : "?";
    }
    void Check(const ResultPtr& result) const {
        if (!Failed(result.get())) return;
        const char* message = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_);
        throw StoreError(fmt::format("the database refused a statement: {}", message));
    }
    void Prepare(std::size_t which) {
        if (prepared_[which]) return;
        Check(ResultPtr(PQprepare(conn_, fmt::format("s{}", which).c_str(), kSql[which], 0, nullptr)));
        prepared_[which] = true;
    }
    bool Send(const Call& call);
    ResultPtr Exec(const Call& call);
    ResultPtr Through(Call last);

    PGconn* conn_;
    std::array<bool, kSqlCount> prepared_{};
    std::vector<Call> held_;
    bool broken_ = false;  // left in a state that the next request cannot use
};

namespace {

struct Parameters {
    std::vector<const char*> data;
    std::vector<int> lengths;
    std::vector<int> formats;
    explicit Parameters(const Call& call) {
        for (const std::string& value : call.values) {
            data.push_back(value.data());
            lengths.push_back(static_cast<int>(value.size()));
            formats.push_back(1);
        }
    }
};

}  // namespace

bool PostgresStore::Connection::Send(const Call& call) {
    const Parameters p(call);
    if (call.which == kSqlCount) return PQsendQueryParams(conn_, call.sql, 0, nullptr, nullptr, nullptr, nullptr, 1);
    const std::string name = fmt::format("s{}", call.which);
    return PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(p.data.size()), p.data.data(), p.lengths.data(),
                               p.formats.data(), 1);
}

ResultPtr PostgresStore::Connection::Exec(const Call& call) {
    if (call.which == kSqlCount) return ResultPtr(PQexec(conn_, call.sql));
    Prepare(call.which);
    const Parameters p(call);
    const std::string name = fmt::format("s{}", call.which);
    return ResultPtr(PQexecPrepared(conn_, name.c_str(), static_cast<int>(p.data.size()), p.data.data(),
                                    p.lengths.data(), p.formats.data(), 1));
}

// Sends what was held back and then `last` in one pipeline; the result of `last`. The first failure among the held
// writes is an exception, since the transaction is lost with it.
ResultPtr PostgresStore::Connection::Through(Call last) {
    if (held_.empty()) return Exec(last);
    if (last.which != kSqlCount) Prepare(last.which);
    std::vector<Call> calls = std::move(held_);
    held_.clear();
    calls.push_back(std::move(last));
    bool sent = PQenterPipelineMode(conn_) == 1;
    for (const Call& call : calls) sent = sent && Send(call);
    sent = sent && PQpipelineSync(conn_) == 1;
    std::string failure;
    ResultPtr result;
    for (std::size_t i = 0; sent && i < calls.size(); ++i) {
        ResultPtr one(PQgetResult(conn_));
        while (PGresult* more = PQgetResult(conn_)) PQclear(more);  // the end of this statement's results
        if (i + 1 == calls.size()) {
            result = std::move(one);
        } else if (failure.empty() && Failed(one.get())) {
            failure = one ? PQresultErrorMessage(one.get()) : "no result";
        }
    }
    if (sent) ResultPtr(PQgetResult(conn_));  // the pipeline's end
    if (PQexitPipelineMode(conn_) != 1) broken_ = true;
    if (!sent) throw StoreError(fmt::format("the database could not be sent statements: {}", PQerrorMessage(conn_)));
    if (!failure.empty()) throw StoreError(fmt::format("the database refused a statement: {}", failure));
    return result;
}

// One transaction on a connection of its own; a read runs its statements one by one, without a transaction.
class PostgresStore::Work final : public Transaction {
public:
    Work(PostgresStore& store, Access access)
        : store_(store), connection_(store.Take()), writes_(access == Access::Write) {
        try {
            if (writes_) connection_->Hold(Call::Plain("BEGIN"));
        } catch (...) {
            store_.Give(std::move(connection_));
            throw;
        }
    }
    ~Work() override {
        if (writes_ && !committed_) connection_->TryExecute("ROLLBACK");
        store_.Give(std::move(connection_));
    }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    void Commit() override {
        if (!writes_) return;
        connection_->Execute("COMMIT");
        committed_ = true;
    }

    // The tables, made by one server at a time; a database of a newer server is refused.
    void MakeSchema() {
        connection_->Flush();
        connection_->Execute(fmt::format(kSchema, kSchemaLock).c_str());
        if (Run(kReadVersion).Int(0, 0) > kSchemaVersion)
            throw StoreError("the database was written by a newer server");
        Run(kWriteVersion, kSchemaVersion);
    }

    std::optional<Season> LatestSeason() override {
        const Rows rows = Run(kLatestSeason);
        if (rows.Count() == 0) return std::nullopt;
        return Season{rows.Int(0, 0), rows.Int(0, 1), rows.Int(0, 2)};
    }
    void AddSeason(const Season& season) override { Run(kAddSeason, season.number, season.starts, season.ends); }

    std::optional<PlayerId> FindPlayer(std::string_view userid) override {
        const Rows rows = Run(kFindPlayer, userid);
        if (rows.Count() == 0) return std::nullopt;
        return rows.Int(0, 0);
    }
    PlayerId FindOrAddPlayer(std::string_view userid) override {
        if (const auto found = FindPlayer(userid)) return *found;
        const Rows added = Run(kAddPlayer, userid);
        if (added.Count() > 0) return added.Int(0, 0);
        // Another server added the player meanwhile.
        if (const auto found = FindPlayer(userid)) return *found;
        throw StoreError("a player could not be added");
    }
    Player LoadPlayer(PlayerId id) override;
    void SetSessionDetails(PlayerId player, std::string_view fbid, std::int64_t os, std::int64_t season) override;
    void SetScore(PlayerId player, std::int64_t score) override { Hold(kSetScore, player, score); }
    bool SetName(PlayerId player, std::string_view name, std::string_view nameKey) override;
    void SetAvatar(PlayerId player, std::int64_t avatar) override { Hold(kSetAvatar, player, avatar); }
    void SetSocial(PlayerId player, std::string_view fbid, std::string_view fbname) override {
        Hold(kSetSocial, player, fbid, fbname);
    }
    void SetCalendar(PlayerId player, std::int64_t start, std::int64_t calendars) override {
        Hold(kSetCalendar, player, start, calendars);
    }
    std::vector<std::optional<std::int64_t>> ScoresOfSocialIds(const std::vector<std::string>& fbids) override {
        std::string hexIds;
        for (const std::string& fbid : fbids) hexIds += (hexIds.empty() ? "" : ",") + Hex(fbid);
        std::vector<std::optional<std::int64_t>> scores;
        if (fbids.empty()) return scores;
        const Rows rows = Run(kScoresOfSocialIds, std::string_view(hexIds));
        for (int row = 0; row < rows.Count(); ++row)
            scores.push_back(rows.IsNull(row, 0) ? std::nullopt : std::optional(rows.Int(row, 0)));
        scores.resize(fbids.size());
        return scores;
    }

    std::optional<Entry> LoadEntry(std::int64_t season, PlayerId player) override {
        return EntryOf(Run(kLoadEntry, season, player));
    }
    Entry EnsureEntry(std::int64_t season, PlayerId player, std::string_view cookie) override {
        if (auto entry = EntryOf(Run(kFindEntry, season, player))) return *entry;
        Hold(kAddEntry, season, player, cookie);
        if (auto entry = EntryOf(Run(kFindEntry, season, player))) return *entry;  // ours, or another server's
        throw StoreError("a season entry could not be added");
    }
    bool MarkGreeted(std::int64_t season, PlayerId player) override {
        return Run(kMarkGreeted, season, player).Changed();
    }
    bool MarkFinalTold(std::int64_t season, PlayerId player) override {
        return Run(kMarkFinalTold, season, player).Changed();
    }
    void SetWarScore(std::int64_t season, PlayerId player, std::int64_t from, std::int64_t to) override;

    Place PlaceOf(std::int64_t season, PlayerId player) override;
    std::vector<RankedRow> Leaders(std::int64_t season, std::int64_t count) override {
        const Rows rows = Run(kLeaders, season, count);
        std::vector<RankedRow> leaders;
        for (int row = 0; row < rows.Count(); ++row)
            leaders.push_back({rows.Int(row, 0), rows.Text(row, 1), rows.Text(row, 2), rows.Int(row, 3),
                               rows.Int(row, 4), rows.Int(row, 5)});
        return leaders;
    }
    CampTotals TotalsOf(std::int64_t season) override {
        const Rows rows = Run(kTotals, season);
        CampTotals totals;
        for (int row = 0; row < rows.Count(); ++row)
            (rows.Int(row, 0) == CampIndex(Camp::Ios) ? totals.ios : totals.android) = rows.Int(row, 1);
        return totals;
    }

private:
    template <typename... Values>
    Rows Run(std::size_t which, const Values&... values) {
        return connection_->Run(which, values...);
    }
    // A write whose rows are not read: it goes to the database with the next statement that is, or the commit.
    template <typename... Values>
    void Hold(std::size_t which, const Values&... values) {
        connection_->Hold(Call::Of(which, values...));
    }
    static std::optional<Entry> EntryOf(const Rows& rows) {
        if (rows.Count() == 0) return std::nullopt;
        return Entry{rows.Text(0, 0), rows.Int(0, 1)};
    }
    void MoveCount(std::size_t which, std::int64_t season, std::optional<std::int64_t> from,
                   std::optional<std::int64_t> to);

    PostgresStore& store_;
    std::unique_ptr<Connection> connection_;
    const bool writes_;
    bool committed_ = false;
};

Player PostgresStore::Work::LoadPlayer(PlayerId id) {
    const Rows rows = Run(kLoadPlayer, id);
    if (rows.Count() == 0) throw StoreError(fmt::format("player {} vanished", id));
    Player player;
    player.id = id;
    if (!rows.IsNull(0, 0)) player.name = rows.Text(0, 0);
    player.fbid = rows.Text(0, 1);
    player.fbname = rows.Text(0, 2);
    player.avatar = rows.Int(0, 3);
    player.os = rows.Int(0, 4);
    if (!rows.IsNull(0, 5)) player.calendarStart = rows.Int(0, 5);
    player.calendars = rows.Int(0, 6);
    return player;
}

void PostgresStore::Work::SetSessionDetails(PlayerId player, std::string_view fbid, std::int64_t os,
                                            std::int64_t season) {
    const Rows before = Run(kPlayerOs, player);
    Hold(kSetSessionDetails, player, fbid, os);
    if (before.Count() == 0) return;
    const Camp from = CampOf(before.Int(0, 0));
    const Camp to = CampOf(os);
    if (from == to) return;
    const auto entry = EntryOf(Run(kFindEntry, season, player));
    if (!entry || entry->warScore <= 0) return;
    // The camp rows are always changed in the same order, so two such moves never wait for each other.
    const std::int64_t stripe = player % kCampStripes;
    const std::int64_t sign = from == Camp::Ios ? -1 : 1;
    Hold(kAddToCamp, season, CampIndex(Camp::Ios), stripe, sign * entry->warScore);
    Hold(kAddToCamp, season, CampIndex(Camp::Android), stripe, -sign * entry->warScore);
}

bool PostgresStore::Work::SetName(PlayerId player, std::string_view name, std::string_view nameKey) {
    if (Run(kNameTaken, nameKey).Count() > 0) return false;
    // Another server may take the name between the look and the write; the database then refuses the second.
    connection_->Execute("SAVEPOINT name_claim");
    const std::string failure = connection_->TryRun(kSetName, player, name, nameKey);
    if (failure.empty()) {
        connection_->Execute("RELEASE SAVEPOINT name_claim");
        return true;
    }
    connection_->Execute("ROLLBACK TO SAVEPOINT name_claim");
    if (failure == kUniqueViolation) return false;
    throw StoreError(fmt::format("a name could not be set ({})", failure));
}

// One ranked player fewer in the row of `from`, one more in that of `to`. The rows are changed lowest first, so two
// writes never wait for each other's rows.
void PostgresStore::Work::MoveCount(std::size_t which, std::int64_t season, std::optional<std::int64_t> from,
                                    std::optional<std::int64_t> to) {
    if (from == to) return;
    std::vector<std::pair<std::int64_t, std::int64_t>> changes;
    if (from) changes.emplace_back(*from, -1);
    if (to) changes.emplace_back(*to, 1);
    std::sort(changes.begin(), changes.end());
    for (const auto& [key, players] : changes) Hold(which, season, key, players);
}

void PostgresStore::Work::SetWarScore(std::int64_t season, PlayerId player, std::int64_t from, std::int64_t to) {
    Hold(kSetWarScore, season, player, to);
    auto bucket = [](std::int64_t score) { return score > 0 ? std::optional(ScoreBucket(score)) : std::nullopt; };
    auto exact = [](std::int64_t score) { return score > 0 ? std::optional(score) : std::nullopt; };
    MoveCount(kCountInBucket, season, bucket(from), bucket(to));
    MoveCount(kCountAtScore, season, exact(from), exact(to));
    const std::int64_t change = std::max<std::int64_t>(to, 0) - std::max<std::int64_t>(from, 0);
    if (change != 0) Hold(kAddToCampOf, season, player, kCampStripes, change);
}

Place PostgresStore::Work::PlaceOf(std::int64_t season, PlayerId player) {
    const auto entry = EntryOf(Run(kFindEntry, season, player));
    if (!entry || entry->warScore <= 0) return {};
    const std::int64_t score = entry->warScore;
    const Rows rows = Run(kRankOf, season, player, ScoreBucket(score), ScoreBucketEnd(score), score);
    if (rows.Count() == 0) return PlaceOf(season, player);  // the score changed between the two looks
    return {rows.Int(0, 1), rows.Int(0, 0)};
}

PostgresStore::PostgresStore(std::string address) : address_(std::move(address)) {
    Work work(*this, Access::Write);
    work.MakeSchema();
    work.Commit();
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<Transaction> PostgresStore::Begin(Access access) { return std::make_unique<Work>(*this, access); }

std::unique_ptr<PostgresStore::Connection> PostgresStore::Take() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty() || open_ < kMaxConnections; });
    if (!idle_.empty()) {
        std::unique_ptr<Connection> connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    ++open_;
    lock.unlock();
    try {
        return std::make_unique<Connection>(address_);
    } catch (...) {
        lock.lock();
        --open_;
        freed_.notify_one();
        throw;
    }
}

// A connection that broke is closed; the next request opens a new one.
void PostgresStore::Give(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    if (connection && connection->Healthy()) {
        idle_.push_back(std::move(connection));
    } else {
        --open_;
    }
    freed_.notify_one();
}

}  // namespace server
