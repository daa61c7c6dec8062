#include "engine/settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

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
    Damaged,   // not a database, failing its check, or without our table: set it aside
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

// Reads the whole table, after SQLite's own check of the file.
Health Load(sqlite3* db, std::unordered_map<std::string, std::string>* values) {
    int rc = SQLITE_OK;
    const std::string check = QueryText(db, "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    if (check != "ok") return Health::Damaged;
    // A file without our table (an emptied file is a valid empty database) holds no save.
    const std::string table =
        QueryText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'settings'", &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    if (table.empty()) return Health::Damaged;

    Statement select = Prepare(db, kSelectAll, &rc);
    if (rc != SQLITE_OK) return HealthOfRead(rc);
    values->clear();
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
        if (!key || !value) continue;
        values->insert_or_assign(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0))),
                                 std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1))));
    }
    if (rc != SQLITE_DONE) {
        values->clear();
        return HealthOfRead(rc);
    }
    return Health::Good;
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

// Moves `from` to `to` unless `to` exists: a damaged save is never written over.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0;
    if (errno == EEXIST) return false;
    std::error_code ec;
    if (fs::exists(to, ec)) return false;
    fs::rename(from, to, ec);  // a file system without hard links
    return !ec;
}

std::string DamagedName(const std::string& file, int attempt) {
    const auto now = static_cast<std::time_t>(Clock::Get().Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = file + kDamagedInfix + stamp;
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    return name;
}

// Sets a damaged file aside, with SQLite's files beside it, under a new name; that name, or "" when it could not.
std::string SetAside(const std::string& file) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string aside = DamagedName(file, attempt);
        std::error_code ec;
        if (fs::exists(aside, ec) || fs::exists(aside + kCompanionSuffixes[0], ec)) continue;
        if (!MoveWithoutReplacing(file, aside)) continue;
        for (const char* suffix : kCompanionSuffixes) {
            // A companion left behind would be read into the next file of this name.
            if (fs::exists(file + suffix, ec) && !MoveWithoutReplacing(file + suffix, aside + suffix)) return {};
        }
        SyncDirectory(fs::path(file).parent_path());
        return aside;
    }
    return {};
}

void RemoveWithCompanions(const std::string& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kCompanionSuffixes) fs::remove(file + suffix, ec);
}

// Writes a copy of `source` to `target` through a temporary name, so `target` is the old copy or the new.
bool CopyDatabase(sqlite3* source, const std::string& target, const char* journalMode) {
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
        if (rc != SQLITE_DONE) {
            copy.reset();
            RemoveWithCompanions(temp);
            return false;
        }
        std::string mode = QueryText(copy.get(), journalMode, &rc);
        std::unordered_map<std::string, std::string> scratch;
        if (rc != SQLITE_OK || Load(copy.get(), &scratch) != Health::Good) {
            copy.reset();
            RemoveWithCompanions(temp);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        RemoveWithCompanions(temp);
        return false;
    }
    SyncDirectory(fs::path(target).parent_path());
    return true;
}

// A held lock on the folder's lock file; released when the process ends, however it ends.
class FolderLock {
public:
    enum class Result { Held, Busy, Unavailable };
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    Result Acquire(const std::string& path) {
        Release();
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder
        if (fd_ < 0) return Result::Unavailable;
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
        const bool busy = errno == EWOULDBLOCK;
        Release();
        return busy ? Result::Busy : Result::Unavailable;
    }
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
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

}  // namespace

struct Settings::Impl {
    std::string file;
    FolderLock lock;
    Db db;
    Statement upsert;
    Statement erase;
    std::unordered_map<std::string, std::string> values;
    std::unordered_set<std::string> pending;
    std::string problem;
    bool problemFromCommit = false;
    std::string refusal;  // why the file could not be opened

    std::string Backup() const { return file + kBackupSuffix; }
    std::string Folder() const {
        const fs::path parent = fs::path(file).parent_path();
        return parent.empty() ? std::string(".") : parent.string();
    }

    void SetProblem(std::string text, bool fromCommit) {
        if (text != problem) Log("settings: %s", text.c_str());
        problem = std::move(text);
        problemFromCommit = fromCommit;
    }

    void Disconnect() {
        upsert.reset();
        erase.reset();
        db.reset();
    }

    // Opens the file in place and reads it into `into`; the connection replaces the old one only when it works.
    Health Connect(std::unordered_map<std::string, std::string>* into) {
        int rc = SQLITE_OK;
        Db opened = OpenDatabase(file, SQLITE_OPEN_READWRITE, &rc);
        if (!opened) return Refused(rc);
        const Health health = Load(opened.get(), into);
        if (health != Health::Good) return health == Health::Damaged ? health : Refused(ErrorOf(opened.get()));
        if (!MakeDurable(opened.get())) Log("settings: could not make %s durable", file.c_str());
        Statement newUpsert = Prepare(opened.get(), kUpsert, &rc);
        if (rc != SQLITE_OK) return Refused(rc);
        Statement newErase = Prepare(opened.get(), kDelete, &rc);
        if (rc != SQLITE_OK) return Refused(rc);
        Disconnect();
        db = std::move(opened);
        upsert = std::move(newUpsert);
        erase = std::move(newErase);
        return Health::Good;
    }

    static int ErrorOf(sqlite3* connection) { return sqlite3_extended_errcode(connection); }
    Health Refused(int rc) {
        refusal = sqlite3_errstr(rc);
        return HealthOf(rc);
    }

    // Puts a new file in place, empty or copied from the last good copy.
    bool Install(sqlite3* source) {
        const std::string temp = file + kBuildSuffix;
        if (source) {
            if (!CopyDatabase(source, file, "PRAGMA journal_mode = WAL")) return false;
        } else {
            RemoveWithCompanions(temp);
            {
                int rc = SQLITE_OK;
                Db fresh = OpenDatabase(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
                if (!fresh || !MakeDurable(fresh.get()) || !Exec(fresh.get(), kCreateTable)) {
                    fresh.reset();
                    RemoveWithCompanions(temp);
                    return false;
                }
            }
            std::error_code ec;
            fs::rename(temp, file, ec);
            if (ec) return false;
            SyncDirectory(Folder());
        }
        return Connect(&values) == Health::Good;
    }

    // The last good copy, checked; set aside too when it is itself damaged.
    bool RestoreFromBackup() {
        std::error_code ec;
        if (!fs::exists(Backup(), ec)) return false;
        int rc = SQLITE_OK;
        Db backup = OpenDatabase(Backup(), SQLITE_OPEN_READONLY, &rc);
        std::unordered_map<std::string, std::string> scratch;
        const Health health = backup ? Load(backup.get(), &scratch) : HealthOf(rc);
        if (health != Health::Good) {
            backup.reset();
            if (health == Health::Damaged) SetAside(Backup());
            return false;
        }
        return Install(backup.get());
    }

    SettingsOpenResult Fail(std::string text) {
        Disconnect();
        SetProblem(std::move(text), false);
        return SettingsOpenResult::Failed;
    }

    SettingsOpenResult Open(const std::string& path) {
        file = path;
        std::error_code ec;
        fs::create_directories(Folder(), ec);
        if (!fs::is_directory(Folder(), ec)) return Fail("The save folder " + Folder() + " cannot be created.");

        switch (lock.Acquire(file + kLockSuffix)) {
            case FolderLock::Result::Held:
                break;
            case FolderLock::Result::Busy:
                SetProblem("Another copy of the game is already running with the save folder " + Folder() + ".", false);
                return SettingsOpenResult::Locked;
            case FolderLock::Result::Unavailable:
                Log("settings: cannot lock %s%s; a second copy would not be noticed", file.c_str(), kLockSuffix);
                break;
        }

        if (!fs::exists(file, ec)) {
            // Only an interrupted restore leaves the copy without the file.
            if (RestoreFromBackup()) {
                SetProblem("The save file was missing; the last good copy was loaded.", false);
                return SettingsOpenResult::RestoredFromBackup;
            }
            if (!Install(nullptr)) return Fail("The save file " + file + " cannot be created.");
            return SettingsOpenResult::Fresh;
        }

        switch (Connect(&values)) {
            case Health::Good:
                if (!fs::exists(Backup(), ec)) RefreshBackup();
                return SettingsOpenResult::Loaded;
            case Health::Unusable:
                return Fail("The save file " + file + " cannot be read: " + refusal + ".");
            case Health::Damaged:
                break;
        }

        Disconnect();
        values.clear();
        const std::string aside = SetAside(file);
        if (aside.empty()) return Fail("The save file " + file + " is damaged and cannot be set aside.");
        if (RestoreFromBackup()) {
            SetProblem("The save file was damaged. It was kept as " + aside + " and the last good copy was loaded.",
                       false);
            return SettingsOpenResult::RestoredFromBackup;
        }
        values.clear();
        if (!Install(nullptr)) return Fail("The save file " + file + " is damaged and a new one cannot be created.");
        SetProblem("The save file was damaged and no good copy was found. It was kept as " + aside +
                       "; the game starts afresh.",
                   false);
        return SettingsOpenResult::DamagedNoBackup;
    }

    // SQLite's code says little about the disk itself, so the folder is asked as well.
    std::string DiskProblem() const {
        const int rc = sqlite3_extended_errcode(db.get()) & 0xff;
        const int error = sqlite3_system_errno(db.get());
        struct statvfs disk {};
        const bool known = ::statvfs(Folder().c_str(), &disk) == 0;
        const std::string retry = " The game could not be saved in " + Folder() + "; it will try again.";
        if (rc == SQLITE_FULL || error == ENOSPC || error == EDQUOT || (known && disk.f_bavail == 0))
            return "The disk is full." + retry;
        if (rc == SQLITE_READONLY || error == EROFS || error == EACCES || (known && (disk.f_flag & ST_RDONLY)) ||
            ::access(file.c_str(), W_OK) != 0)
            return "The save folder is read-only." + retry;
        return "The disk refused the save (" + std::string(sqlite3_errmsg(db.get())) + ")." + retry;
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
            SetProblem("The game could not be saved: no save file is open.", true);
            return false;
        }
        // A connection that opened read-only is opened again, in case the disk was made writable.
        if (sqlite3_db_readonly(db.get(), "main") == 1) {
            std::unordered_map<std::string, std::string> stored;
            Connect(&stored);
        }
        bool written = Exec(db.get(), "BEGIN IMMEDIATE");
        for (auto key = pending.begin(); written && key != pending.end(); ++key) written = Write(*key);
        written = written && Exec(db.get(), "COMMIT");
        if (!written) {
            SetProblem(DiskProblem(), true);
            if (!sqlite3_get_autocommit(db.get())) Exec(db.get(), "ROLLBACK");
            return false;
        }
        pending.clear();
        if (problemFromCommit) problem.clear();
        return true;
    }

    bool RefreshBackup() {
        if (!db) return false;
        if (!CopyDatabase(db.get(), Backup(), "PRAGMA journal_mode = DELETE")) {
            SetProblem("The copy of the save in " + Folder() + " could not be refreshed.", true);
            return false;
        }
        if (problemFromCommit) problem.clear();
        return true;
    }

    void Close() {
        if (db && !Commit()) Log("settings: closing with unsaved values");
        Disconnect();
        lock.Release();
        values.clear();
        pending.clear();
        problem.clear();
        problemFromCommit = false;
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

bool Settings::Flush() { return impl_->Commit() && impl_->RefreshBackup(); }

}  // namespace engine
