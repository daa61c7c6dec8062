#include "engine/settings.h"

#include <fcntl.h>
#include <mbedtls/sha256.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::unordered_map<std::string, std::string>;

constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kLockSuffix = ".lock";
// Files are built under this suffix and renamed into place, so a name only ever holds a whole database.
constexpr const char* kBuildSuffix = ".new";
constexpr const char* kDamagedInfix = ".damaged-";
// SQLite's files beside a database; they belong to it and move with it.
constexpr std::array kCompanionSuffixes{"-wal", "-shm", "-journal"};
constexpr int kBusyTimeoutMs = 2000;
constexpr int kSynchronousFull = 2;
constexpr int kDoubleDecimals = 6;
// Owner read and write, which the game needs on what it makes whatever the save file's own bits.
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;
constexpr mode_t kPermissionBits = 07777;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";
// The digest of every row lives in a table of its own, which a build that does not know it never reads; the
// header's user version says that the file carries one, so that a file whose digest table was lost is damaged.
constexpr const char* kCreateDigestTable =
    "CREATE TABLE IF NOT EXISTS settings_digest (id INTEGER PRIMARY KEY CHECK (id = 1), sha256 TEXT NOT NULL)";
constexpr const char* kMarkDigested = "PRAGMA user_version = 1";
constexpr const char* kUndigestedVersion = "0";
constexpr const char* kUpsertDigest = "INSERT OR REPLACE INTO settings_digest (id, sha256) VALUES (1, ?1)";
constexpr const char* kSelectDigest = "SELECT sha256 FROM settings_digest WHERE id = 1";
constexpr const char* kFindDigestTable =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings_digest'";
constexpr const char* kFindTable = "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'";

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// What an existing file turned out to be.
enum class Health {
    Good,
    Damaged,   // not a database, failing its check or its digest, or without our table: set it aside
    Unusable,  // could not be read now (busy, no permission, out of memory): leave it alone
};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Db OpenDatabase(const std::string& path, int flags, int* rc) {
    sqlite3* raw = nullptr;
    *rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_EXRESCODE, nullptr);
    Db db(raw);
    if (*rc != SQLITE_OK) return nullptr;
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

Statement Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* raw = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The first column of the first row of a query, "" when there is none.
std::string QueryText(sqlite3* db, const char* sql, int* rc) {
    Statement statement = Prepare(db, sql, rc);
    if (*rc != SQLITE_OK) return {};
    *rc = sqlite3_step(statement.get());
    if (*rc != SQLITE_ROW) {
        if (*rc == SQLITE_DONE) *rc = SQLITE_OK;
        return {};
    }
    *rc = SQLITE_OK;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? text : "";
}

Health HealthOf(int rc) { return IsDamage(rc) ? Health::Damaged : Health::Unusable; }

// A plain error from one of our own fixed queries means SQLite cannot make sense of the file (a header in an
// unsupported format, a broken schema): the file is damaged. Busy, locked, out of memory and I/O are for now.
Health HealthOfRead(int rc) { return (rc & 0xff) == SQLITE_ERROR ? Health::Damaged : HealthOf(rc); }

using Row = std::pair<const std::string*, const std::string*>;

std::string DigestOfRows(std::vector<Row>& rows) {
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return *a.first < *b.first; });
    // Each text is framed by its length, so that no two sets of rows give the same bytes.
    std::string framed;
    std::size_t size = 0;
    for (const Row& row : rows) size += row.first->size() + row.second->size() + 2 * 12;
    framed.reserve(size);
    const auto frame = [&framed](const std::string& text) {
        std::array<char, 24> length{};
        const auto end = std::to_chars(length.data(), length.data() + length.size(), text.size()).ptr;
        framed.append(length.data(), end).append(1, ':').append(text);
    };
    for (const Row& row : rows) {
        frame(*row.first);
        frame(*row.second);
    }
    std::array<unsigned char, 32> digest{};
    mbedtls_sha256_ret(reinterpret_cast<const unsigned char*>(framed.data()), framed.size(), digest.data(), 0);
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0f];
    }
    return hex;
}

std::string DigestOf(const Values& values) {
    std::vector<Row> rows;
    rows.reserve(values.size());
    for (const auto& [key, value] : values) rows.emplace_back(&key, &value);
    return DigestOfRows(rows);
}

// The rows must match the digest stored with them. A file without a digest is one of an older build, unless
// its header says that it had one.
Health CheckDigest(sqlite3* db, const Values& values, bool* digested) {
    int rc = SQLITE_OK;
    const std::string table = QueryText(db, kFindDigestTable, &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    const std::string version = QueryText(db, "PRAGMA user_version", &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    if (table.empty()) {
        *digested = false;
        return version == kUndigestedVersion ? Health::Good : Health::Damaged;
    }
    const std::string stored = QueryText(db, kSelectDigest, &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    *digested = true;
    return stored == DigestOf(values) ? Health::Good : Health::Damaged;
}

Health ReadRows(sqlite3* db, Values* values) {
    int rc = SQLITE_OK;
    Statement select = Prepare(db, kSelectAll, &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    values->clear();
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        if (!key || !value) return Health::Damaged;
        values->insert_or_assign(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0))),
                                 std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1))));
    }
    if (rc != SQLITE_DONE) {
        values->clear();
        return HealthOfRead(rc);
    }
    return Health::Good;
}

// Reads the whole table, after SQLite's own check of the file and before the check of the rows' digest.
Health Load(sqlite3* db, Values* values, bool* digested) {
    int rc = SQLITE_OK;
    const std::string check = QueryText(db, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    if (check != "ok") return Health::Damaged;
    // A file without our table (an emptied file is a valid empty database) holds no save.
    const std::string table = QueryText(db, kFindTable, &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    if (table.empty()) return Health::Damaged;
    const Health rows = ReadRows(db, values);
    if (rows != Health::Good) return rows;
    const Health digest = CheckDigest(db, *values, digested);
    if (digest != Health::Good) values->clear();
    return digest;
}

// Stores the digest of `values`, which are the rows once the open transaction commits.
bool WriteDigest(sqlite3* db, const Values& values, bool digested) {
    if (!digested && (!Exec(db, kCreateDigestTable) || !Exec(db, kMarkDigested))) return false;
    int rc = SQLITE_OK;
    Statement upsert = Prepare(db, kUpsertDigest, &rc);
    if (rc != SQLITE_OK) return false;
    const std::string digest = DigestOf(values);
    sqlite3_bind_text(upsert.get(), 1, digest.data(), static_cast<int>(digest.size()), SQLITE_STATIC);
    return sqlite3_step(upsert.get()) == SQLITE_DONE;
}

// WAL with full syncs: each commit is one fsync'd append, and a killed process leaves the old or the new.
bool MakeDurable(sqlite3* db) {
    int rc = SQLITE_OK;
    std::string mode = QueryText(db, "PRAGMA journal_mode = WAL", &rc);
    if (mode != "wal") {
        Log("settings: the file system refuses a write-ahead log (%s); using a rollback journal", mode.c_str());
        mode = QueryText(db, "PRAGMA journal_mode = DELETE", &rc);
        if (mode != "delete") return false;
    }
    if (!Exec(db, "PRAGMA synchronous = FULL")) return false;
    return QueryText(db, "PRAGMA synchronous", &rc) == std::to_string(kSynchronousFull);
}

void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// What lies under a name: nothing, a regular file the game can read, one it may not read, or anything else (a
// FIFO, a folder, a link where a copy should be), which is never opened, since that could block or mislead.
enum class Entry { Absent, Readable, Unreadable, Odd };

Entry Inspect(const std::string& path, bool followLink) {
    struct stat st {};
    const int found = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (found != 0) return errno == ENOENT ? Entry::Absent : Entry::Odd;
    if (!S_ISREG(st.st_mode)) return Entry::Odd;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) return Entry::Unreadable;
    ::close(fd);
    return Entry::Readable;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<mode_t> ModeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_mode & kPermissionBits;
}

// What a new file gets when there is no save file to follow: the process's default.
mode_t DefaultMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Moves `from` to `to` unless `to` exists: a damaged save is never written over.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    if (Exists(to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;  // a folder, or a file system without hard links
}

std::string DamagedName(const std::string& file, int attempt) {
    std::string name = file + kDamagedInfix + FormatUtc(Clock::Get().Now(), "%Y%m%d-%H%M%S");
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    return name;
}

bool AnyUnder(const std::string& base) {
    if (Exists(base)) return true;
    return std::any_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(),
                       [&base](const char* suffix) { return Exists(base + suffix); });
}

// Sets a file aside, with SQLite's files beside it, under a new name; that name, or "" when it could not. A
// companion whose file is missing is set aside alone, so that it is never read into the next file of the name.
std::string SetAside(const std::string& file) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string aside = DamagedName(file, attempt);
        if (AnyUnder(aside)) continue;
        if (Exists(file) && !MoveWithoutReplacing(file, aside)) continue;
        for (const char* suffix : kCompanionSuffixes) {
            if (Exists(file + suffix) && !MoveWithoutReplacing(file + suffix, aside + suffix)) return {};
        }
        SyncDirectory(fs::path(file).parent_path());
        return aside;
    }
    return {};
}

bool HasCompanions(const std::string& file) {
    return std::any_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(),
                       [&file](const char* suffix) { return Exists(file + suffix); });
}

void RemoveWithCompanions(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kCompanionSuffixes) fs::remove(file + suffix, ec);
}

// Puts a finished file in place under `target` with the permissions given.
bool Publish(const std::string& temp, const std::string& target, mode_t mode) {
    if (::chmod(temp.c_str(), mode) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
        RemoveWithCompanions(temp);
        return false;
    }
    SyncDirectory(fs::path(target).parent_path());
    return true;
}

// Writes a copy of `source` to `target` through a temporary name, so `target` is the old copy or the new. The
// copy must pass the same checks as a file being opened, its digest included.
bool CopyDatabase(sqlite3* source, const std::string& target, const char* journalMode, mode_t mode) {
    const std::string temp = target + kBuildSuffix;
    RemoveWithCompanions(temp);
    {
        int rc = SQLITE_OK;
        Db copy = OpenDatabase(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
        if (!copy || !Exec(copy.get(), "PRAGMA synchronous = FULL")) return false;
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
        if (!backup) return false;
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        bool good = rc == SQLITE_DONE;
        if (good) {
            QueryText(copy.get(), journalMode, &rc);
            Values scratch;
            bool digested = false;
            good = rc == SQLITE_OK && Load(copy.get(), &scratch, &digested) == Health::Good;
        }
        if (!good) {
            copy.reset();
            RemoveWithCompanions(temp);
            return false;
        }
    }
    return Publish(temp, target, mode);
}

// An empty store, with its digest, built under a temporary name and put in place.
bool CreateEmpty(const std::string& file, mode_t mode) {
    const std::string temp = file + kBuildSuffix;
    RemoveWithCompanions(temp);
    {
        int rc = SQLITE_OK;
        Db fresh = OpenDatabase(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
        const bool made = fresh && MakeDurable(fresh.get()) && Exec(fresh.get(), "BEGIN IMMEDIATE") &&
                          Exec(fresh.get(), kCreateTable) && WriteDigest(fresh.get(), {}, false) &&
                          Exec(fresh.get(), "COMMIT");
        if (!made) {
            fresh.reset();
            RemoveWithCompanions(temp);
            return false;
        }
    }
    return Publish(temp, file, mode);
}

// A held lock on the folder itself and on its lock file; released when the process ends, however it ends. The
// folder's own lock keeps a second game off even when the lock file was deleted; the file's lock is the one
// that older builds look for.
class FolderLock {
public:
    enum class Result { Held, Busy, Unavailable };
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    Result Acquire(const std::string& folder, const std::string& lockFile) {
        Release();
        const Result onFolder = Take(folderFd_, ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (onFolder == Result::Busy) return Busy();
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
        const Result onFile = Take(fileFd_, fd);
        if (onFile == Result::Busy) return Busy();
        return onFolder == Result::Held || onFile == Result::Held ? Result::Held : Result::Unavailable;
    }
    void Release() {
        for (int* fd : {&folderFd_, &fileFd_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

private:
    static Result Take(int& slot, int fd) {
        if (fd < 0) return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            slot = fd;
            return Result::Held;
        }
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Result::Busy : Result::Unavailable;
    }
    Result Busy() {
        Release();
        return Result::Busy;
    }

    int folderFd_ = -1;
    int fileFd_ = -1;
};

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

template <typename T, typename... Format>
std::string FormatNumber(T value, Format... format) {
    std::array<char, 512> buffer;  // room for the largest double in fixed notation
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

// The report in one line for the log.
std::string Describe(const SettingsReport& report, const std::string& file) {
    const std::string retry = " The game could not be saved in " + report.folder + "; it will try again.";
    const std::string copy =
        " the last good copy, of " + FormatUtc(report.copyTime, "%Y-%m-%d %H:%M:%S") + " UTC, was loaded.";
    switch (report.problem) {
        case SettingsProblem::None:
            return {};
        case SettingsProblem::MissingRestored:
            return "The save file was missing;" + copy;
        case SettingsProblem::DamagedRestored:
            return "The save file was damaged. It was kept as " + report.damagedFile + " and" + copy;
        case SettingsProblem::MissingAfresh:
            return "The save file was missing and its copy could not be read. The copy was kept as " +
                   report.damagedCopy + "; the game starts afresh.";
        case SettingsProblem::DamagedAfresh:
            return "The save file was damaged and no good copy was found. It was kept as " + report.damagedFile +
                   "; the game starts afresh.";
        case SettingsProblem::SecondInstance:
            return "Another copy of the game is already running with the save folder " + report.folder + ".";
        case SettingsProblem::FolderUnusable:
            return "The save folder " + report.folder + " cannot be used: " + report.detail + ".";
        case SettingsProblem::FileUnreadable:
            return "The save file " + file + " cannot be read: its permissions forbid it.";
        case SettingsProblem::CannotCreate:
            return "The save file " + file + " cannot be created: " + report.detail + ".";
        case SettingsProblem::DiskFull:
            return "The disk is full." + retry;
        case SettingsProblem::FileReadOnly:
            return "The save file " + file + " is read-only." + retry;
        case SettingsProblem::FolderReadOnly:
            return "The save folder " + report.folder + " is read-only." + retry;
        case SettingsProblem::DiskReadOnly:
            return "The disk that holds " + report.folder + " is read-only." + retry;
        case SettingsProblem::DiskRefused:
            return "The disk refused the save (" + report.detail + ")." + retry;
        case SettingsProblem::CopyNotRefreshed:
            return "The copy of the save in " + report.folder + " could not be refreshed.";
    }
    return {};
}

}  // namespace

struct Settings::Impl {
    std::string file;
    FolderLock lock;
    Db db;
    Statement upsert;
    Statement erase;
    Values values;
    std::unordered_set<std::string> pending;
    bool digested = false;  // the open file carries its digest (an older build's does not, until the next commit)
    SettingsReport report;
    std::string problem;
    std::optional<mode_t> savedMode;  // the save file's permissions as found at the open
    bool copyHeld = false;            // a copy that could not be read or set aside is never replaced
    int refusalRc = SQLITE_OK;        // why the file could not be opened
    int refusalErrno = 0;

    std::string Backup() const { return file + kBackupSuffix; }
    std::string Folder() const {
        const fs::path parent = fs::path(file).parent_path();
        return parent.empty() ? std::string(".") : parent.string();
    }

    void SetProblem(SettingsProblem what, bool fromCommit, std::string detail = {}) {
        report.problem = what;
        report.fromCommit = fromCommit;
        report.detail = std::move(detail);
        std::string text = Describe(report, file);
        if (text != problem) Log("settings: %s", text.c_str());
        problem = std::move(text);
    }
    void ClearCommitProblem() {
        if (!report.fromCommit) return;
        report.problem = SettingsProblem::None;
        report.fromCommit = false;
        report.detail.clear();
        problem.clear();
    }

    void Disconnect() {
        upsert.reset();
        erase.reset();
        db.reset();
    }

    // SQLite gives its log and index the file's permissions when it makes them, but keeps them when the file's
    // change: a file made writable again would stay unsaveable behind a read-only index.
    void MatchCompanionModes() const {
        const std::optional<mode_t> mode = ModeOf(file);
        if (!mode) return;
        const bool writable = ::access(file.c_str(), W_OK) == 0;
        for (const std::string suffix : {"-wal", "-shm"}) {
            const std::string companion = file + suffix;
            const std::optional<mode_t> own = ModeOf(companion);
            if (!own || *own == *mode) continue;
            ::chmod(companion.c_str(), *mode);
            // The index is rebuilt from the log; with the folder locked nobody else has it open.
            if (writable && suffix == "-shm" && ::access(companion.c_str(), W_OK) != 0) ::unlink(companion.c_str());
        }
    }

    // Opens the file in place and reads it into `into`; the connection replaces the old one only when it works.
    Health Connect(Values* into) {
        if (!db) MatchCompanionModes();
        int rc = SQLITE_OK;
        Db opened = OpenDatabase(file, SQLITE_OPEN_READWRITE, &rc);
        if (!opened) return Refused(nullptr, rc);
        bool fileDigested = false;
        const Health health = Load(opened.get(), into, &fileDigested);
        if (health != Health::Good)
            return health == Health::Damaged ? health : Refused(opened.get(), sqlite3_extended_errcode(opened.get()));
        if (WritableYetRefused(opened.get())) return Health::Damaged;
        if (!MakeDurable(opened.get())) Log("settings: could not make %s durable", file.c_str());
        Statement newUpsert = Prepare(opened.get(), kUpsert, &rc);
        if (rc != SQLITE_OK) return Refused(opened.get(), rc);
        Statement newErase = Prepare(opened.get(), kDelete, &rc);
        if (rc != SQLITE_OK) return Refused(opened.get(), rc);
        Disconnect();
        db = std::move(opened);
        upsert = std::move(newUpsert);
        erase = std::move(newErase);
        digested = fileDigested;
        return Health::Good;
    }

    // A header that forbids writing (a version from the future) on a file, folder and disk that allow it.
    bool WritableYetRefused(sqlite3* connection) const {
        if (sqlite3_db_readonly(connection, "main") != 1) return false;
        struct statvfs disk {};
        const bool readOnlyDisk = ::statvfs(Folder().c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY);
        return !readOnlyDisk && ::access(file.c_str(), W_OK) == 0 && ::access(Folder().c_str(), W_OK) == 0;
    }

    Health Refused(sqlite3* connection, int rc) {
        refusalRc = rc;
        refusalErrno = connection ? sqlite3_system_errno(connection) : errno;
        return HealthOf(rc);
    }

    // SQLite's code says little about the disk itself, so the disk, the folder and the file are asked as well.
    SettingsProblem DiskProblemOf(int rc, int error) const {
        struct statvfs disk {};
        const bool known = ::statvfs(Folder().c_str(), &disk) == 0;
        if ((rc & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT || (known && disk.f_bavail == 0))
            return SettingsProblem::DiskFull;
        if (error == EROFS || (known && (disk.f_flag & ST_RDONLY))) return SettingsProblem::DiskReadOnly;
        if (Exists(file) && ::access(file.c_str(), W_OK) != 0) return SettingsProblem::FileReadOnly;
        if (::access(Folder().c_str(), W_OK) != 0) return SettingsProblem::FolderReadOnly;
        if ((rc & 0xff) == SQLITE_READONLY || error == EACCES || error == EPERM) return SettingsProblem::FileReadOnly;
        return SettingsProblem::DiskRefused;
    }

    // Why a file that is there could not be opened.
    SettingsProblem OpenProblem() const {
        if (Exists(file) && ::access(file.c_str(), R_OK) != 0) return SettingsProblem::FileUnreadable;
        return DiskProblemOf(refusalRc, refusalErrno);
    }

    // Puts a new file in place, empty or copied from the last good copy, with the permissions of the one it
    // replaces.
    bool Install(sqlite3* source) {
        const mode_t mode = savedMode.value_or(DefaultMode()) | kOwnerReadWrite;
        const bool put =
            source ? CopyDatabase(source, file, "PRAGMA journal_mode = WAL", mode) : CreateEmpty(file, mode);
        return put && Connect(&values) == Health::Good;
    }

    // A copy that cannot be read is kept like a damaged file; one that cannot even be moved is left alone.
    void SetCopyAside() {
        report.damagedCopy = SetAside(Backup());
        if (report.damagedCopy.empty()) {
            copyHeld = true;
            Log("settings: the copy %s cannot be used or moved; it is left as it is", Backup().c_str());
        }
    }

    // The last good copy, checked; set aside when it is damaged or odd.
    bool RestoreFromBackup() {
        switch (Inspect(Backup(), false)) {
            case Entry::Absent:
                return false;
            case Entry::Odd:
            case Entry::Unreadable:
                SetCopyAside();
                return false;
            case Entry::Readable:
                break;
        }
        struct stat st {};
        const double copyTime = ::stat(Backup().c_str(), &st) == 0 ? static_cast<double>(st.st_mtime) : 0.0;
        int rc = SQLITE_OK;
        Db backup = OpenDatabase(Backup(), SQLITE_OPEN_READONLY, &rc);
        Values scratch;
        bool copyDigested = false;
        const Health health = backup ? Load(backup.get(), &scratch, &copyDigested) : HealthOf(rc);
        if (health != Health::Good) {
            backup.reset();
            if (health == Health::Damaged)
                SetCopyAside();
            else
                copyHeld = true;
            return false;
        }
        if (!Install(backup.get())) return false;
        report.copyTime = copyTime;
        return true;
    }

    SettingsOpenResult Fail(SettingsProblem what, std::string detail = {}) {
        Disconnect();
        values.clear();
        SetProblem(what, false, std::move(detail));
        return SettingsOpenResult::Failed;
    }

    SettingsOpenResult Open(const std::string& path) {
        file = path;
        report = SettingsReport{};
        report.folder = Folder();
        std::error_code ec;
        fs::create_directories(Folder(), ec);
        if (!fs::is_directory(Folder(), ec) || ::access(Folder().c_str(), R_OK | X_OK) != 0)
            return Fail(SettingsProblem::FolderUnusable, ec ? ec.message() : std::string(std::strerror(errno)));
        switch (lock.Acquire(Folder(), file + kLockSuffix)) {
            case FolderLock::Result::Held:
                break;
            case FolderLock::Result::Busy:
                SetProblem(SettingsProblem::SecondInstance, false);
                return SettingsOpenResult::Locked;
            case FolderLock::Result::Unavailable:
                Log("settings: cannot lock %s; a second copy would not be noticed", Folder().c_str());
                break;
        }
        savedMode = ModeOf(file);
        switch (Inspect(file, true)) {
            case Entry::Absent:
                return OpenMissing();
            case Entry::Unreadable:
                return Fail(SettingsProblem::FileUnreadable);
            case Entry::Odd:
                return OpenDamaged();
            case Entry::Readable:
                break;
        }
        switch (Connect(&values)) {
            case Health::Good:
                AfterLoad();
                return SettingsOpenResult::Loaded;
            case Health::Unusable:
                return Fail(OpenProblem(), sqlite3_errstr(refusalRc));
            case Health::Damaged:
                break;
        }
        return OpenDamaged();
    }

    void AfterLoad() {
        if (!Exists(Backup())) RefreshBackup();
        // A file that opened read-only is loaded, and the player told that it will not be saved.
        if (sqlite3_db_readonly(db.get(), "main") == 1) SetProblem(DiskProblemOf(SQLITE_READONLY, 0), true);
    }

    SettingsOpenResult OpenMissing() {
        // The log and index of a missing file belong to it: read into the copy, they would mix two saves.
        if (HasCompanions(file) && SetAside(file).empty())
            return Fail(DiskProblemOf(SQLITE_OK, errno), "the files of a missing save cannot be moved");
        if (RestoreFromBackup()) {
            SetProblem(SettingsProblem::MissingRestored, false);
            return SettingsOpenResult::RestoredFromBackup;
        }
        values.clear();
        if (!Install(nullptr)) return Fail(SettingsProblem::CannotCreate, sqlite3_errstr(refusalRc));
        if (report.damagedCopy.empty()) return SettingsOpenResult::Fresh;
        SetProblem(SettingsProblem::MissingAfresh, false);
        return SettingsOpenResult::DamagedNoBackup;
    }

    SettingsOpenResult OpenDamaged() {
        Disconnect();
        values.clear();
        report.damagedFile = SetAside(file);
        if (report.damagedFile.empty())
            return Fail(DiskProblemOf(SQLITE_OK, errno), "the damaged save file cannot be set aside");
        if (RestoreFromBackup()) {
            SetProblem(SettingsProblem::DamagedRestored, false);
            return SettingsOpenResult::RestoredFromBackup;
        }
        values.clear();
        if (!Install(nullptr)) return Fail(SettingsProblem::CannotCreate, sqlite3_errstr(refusalRc));
        SetProblem(SettingsProblem::DamagedAfresh, false);
        return SettingsOpenResult::DamagedNoBackup;
    }

    bool Write(const std::string& key) {
        const auto found = values.find(key);
        sqlite3_stmt* statement = found != values.end() ? upsert.get() : erase.get();
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found != values.end())
            sqlite3_bind_text(statement, 2, found->second.data(), static_cast<int>(found->second.size()),
                              SQLITE_STATIC);
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    }

    bool Commit() {
        if (pending.empty()) return true;
        if (!db) {
            SetProblem(SettingsProblem::DiskRefused, true, "no save file is open");
            return false;
        }
        bool written = Exec(db.get(), "BEGIN IMMEDIATE");
        for (auto key = pending.begin(); written && key != pending.end(); ++key) written = Write(*key);
        written = written && WriteDigest(db.get(), values, digested) && Exec(db.get(), "COMMIT");
        if (!written) {
            const int rc = sqlite3_extended_errcode(db.get());
            SetProblem(DiskProblemOf(rc, sqlite3_system_errno(db.get())), true, sqlite3_errmsg(db.get()));
            if (!sqlite3_get_autocommit(db.get())) Exec(db.get(), "ROLLBACK");
            return false;
        }
        pending.clear();
        digested = true;
        ClearCommitProblem();
        return true;
    }

    // A connection that could not write is opened again once the file is writable, so that the next save
    // reaches it.
    void ReconnectIfWritableAgain() {
        if (!db || ::access(file.c_str(), W_OK) != 0) return;
        const bool refusedWrites = report.fromCommit && (report.problem == SettingsProblem::FileReadOnly ||
                                                         report.problem == SettingsProblem::FolderReadOnly ||
                                                         report.problem == SettingsProblem::DiskReadOnly);
        if (sqlite3_db_readonly(db.get(), "main") != 1 && !refusedWrites) return;
        Disconnect();
        Values stored;
        if (Connect(&stored) != Health::Good) Log("settings: %s cannot be opened again", file.c_str());
    }

    bool RefreshBackup() {
        if (!db || copyHeld) return false;
        const Entry entry = Inspect(Backup(), false);
        if (entry == Entry::Odd || entry == Entry::Unreadable) {
            SetCopyAside();
            if (copyHeld) return false;
        }
        const mode_t mode = ModeOf(file).value_or(DefaultMode()) | S_IRUSR;
        if (!CopyDatabase(db.get(), Backup(), "PRAGMA journal_mode = DELETE", mode)) {
            SetProblem(SettingsProblem::CopyNotRefreshed, true);
            return false;
        }
        ClearCommitProblem();
        return true;
    }

    void Close() {
        if (db && !Commit()) Log("settings: closing with unsaved values");
        Disconnect();
        lock.Release();
        values.clear();
        pending.clear();
        report = SettingsReport{};
        problem.clear();
        digested = false;
        copyHeld = false;
        savedMode.reset();
        file.clear();
    }

    const std::string* Find(const std::string& key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    void Put(const std::string& key, std::string text) {
        const auto found = values.find(key);
        if (found != values.end() && found->second == text) return;
        values.insert_or_assign(key, std::move(text));
        pending.insert(key);
    }

    template <typename T>
    T Number(const std::string& key, T fallback) const {
        const std::string* text = Find(key);
        if (!text) return fallback;
        return ParseNumber<T>(*text).value_or(fallback);
    }
};

Settings& Settings::Get() {
    static Settings settings;
    return settings;
}

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
Settings::~Settings() { impl_->Close(); }

SettingsOpenResult Settings::Open(const std::string& file) {
    Close();
    return impl_->Open(file);
}

void Settings::Close() { impl_->Close(); }
bool Settings::IsOpen() const { return impl_->db != nullptr; }
const SettingsReport& Settings::Report() const { return impl_->report; }
const std::string& Settings::Problem() const { return impl_->problem; }

bool Settings::GetBool(const std::string& key, bool fallback) const {
    const std::string* text = impl_->Find(key);
    if (text && *text == "true") return true;
    if (text && *text == "false") return false;
    return fallback;
}

std::int32_t Settings::GetInteger(const std::string& key, std::int32_t fallback) const {
    return impl_->Number(key, fallback);
}
std::int64_t Settings::GetInteger64(const std::string& key, std::int64_t fallback) const {
    return impl_->Number(key, fallback);
}
float Settings::GetFloat(const std::string& key, float fallback) const { return impl_->Number(key, fallback); }
double Settings::GetDouble(const std::string& key, double fallback) const { return impl_->Number(key, fallback); }

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    const std::string* text = impl_->Find(key);
    return text ? *text : fallback;
}

std::optional<std::string> Settings::GetRaw(const std::string& key) const {
    const std::string* text = impl_->Find(key);
    if (!text) return std::nullopt;
    return *text;
}

bool Settings::Has(const std::string& key) const { return impl_->Find(key) != nullptr; }

void Settings::SetBool(const std::string& key, bool value) { impl_->Put(key, value ? "true" : "false"); }
void Settings::SetInteger(const std::string& key, std::int32_t value) { impl_->Put(key, FormatNumber(value)); }
void Settings::SetInteger64(const std::string& key, std::int64_t value) { impl_->Put(key, FormatNumber(value)); }
// The shortest text that reads back as the same float.
void Settings::SetFloat(const std::string& key, float value) { impl_->Put(key, FormatNumber(value)); }
void Settings::SetDouble(const std::string& key, double value) {
    impl_->Put(key, FormatNumber(value, std::chars_format::fixed, kDoubleDecimals));
}
void Settings::SetString(const std::string& key, const std::string& value) { impl_->Put(key, value); }

void Settings::Remove(const std::string& key) {
    if (impl_->values.erase(key) > 0) impl_->pending.insert(key);
}

std::vector<std::string> Settings::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->values.size());
    for (const auto& entry : impl_->values) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool Settings::Commit() { return impl_->Commit(); }

bool Settings::Flush() {
    impl_->ReconnectIfWritableAgain();
    return impl_->Commit() && impl_->RefreshBackup();
}

std::string SettingsDigest(std::vector<std::pair<std::string, std::string>> rows) {
    std::vector<Row> pointers;
    pointers.reserve(rows.size());
    for (const auto& [key, value] : rows) pointers.emplace_back(&key, &value);
    return DigestOfRows(pointers);
}

std::optional<std::vector<std::pair<std::string, std::string>>> ReadSettingsImage(const std::string& bytes) {
    constexpr std::size_t kWriteVersion = 18;
    constexpr std::size_t kReadVersion = 19;
    constexpr char kWalVersion = 2;
    constexpr char kRollbackVersion = 1;
    int rc = SQLITE_OK;
    Db db = OpenDatabase(":memory:", SQLITE_OPEN_READWRITE, &rc);
    if (!db || bytes.empty()) return std::nullopt;
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (!image) return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), image);
    // A file whose log was folded in reads the same in rollback mode, which is all that memory offers.
    if (bytes.size() > kReadVersion && image[kWriteVersion] == kWalVersion && image[kReadVersion] == kWalVersion)
        image[kWriteVersion] = image[kReadVersion] = kRollbackVersion;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    if (sqlite3_deserialize(db.get(), "main", image, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        return std::nullopt;
    Values values;
    bool digested = false;
    if (Load(db.get(), &values, &digested) != Health::Good) return std::nullopt;
    // Memory is writable: a header that forbids writing is damaged, as on a writable disk.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> rows(values.begin(), values.end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace engine
