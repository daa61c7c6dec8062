// Stored settings: the whole saved game is a set of keys in one SQLite file.
//
// Values written during one frame reach the disk as one transaction (EndFrame), so a crash leaves the old
// save or the new one and never a mix. Each transaction also stores a digest of every row, so that a changed
// byte anywhere is found when the file is opened. A copy of the last good file is kept beside it, refreshed only
// from a file that passes the same check. A damaged file is set aside, never overwritten, and the copy is used; a
// full or read-only disk is reported and retried at the next commit. A second instance on the same folder is
// refused.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SettingsOpenResult {
    Fresh,               // no file yet
    Loaded,              // the file was read
    RestoredFromBackup,  // the file was damaged or missing, and the last good copy used
    DamagedNoBackup,     // the file was damaged and set aside; starting empty
    Locked,              // another instance holds the folder
    Failed,              // the folder cannot be used at all
};

// What the store last had to tell, as a value the game turns into its own words.
enum class SettingsProblem {
    None,
    MissingRestored,   // the file was gone; the last good copy was loaded
    DamagedRestored,   // the file was damaged and set aside; the last good copy was loaded
    DamagedAfresh,     // the file was damaged and set aside, and no good copy was found: an empty store
    MissingAfresh,     // the file was gone and its copy could not be used (set aside): an empty store
    SecondInstance,    // another copy of the game holds the folder
    FolderUnusable,    // the folder cannot be made or entered
    FileUnreadable,    // the file is there but its permissions forbid reading it
    CannotCreate,      // no file could be made in the folder
    DiskFull,          // a commit (or the open) found the disk full
    FileReadOnly,      // the file itself refuses writes
    FolderReadOnly,    // the folder refuses new files
    DiskReadOnly,      // the whole disk is mounted read-only
    DiskRefused,       // any other refusal of the disk
    CopyNotRefreshed,  // the values are saved, but the last good copy could not be refreshed
};

struct SettingsReport {
    SettingsProblem problem = SettingsProblem::None;
    bool fromCommit = false;  // a saving problem, cleared by the next commit that works
    std::string folder;
    std::string damagedFile;  // where a damaged file was set aside, "" when none was
    std::string damagedCopy;  // where an unusable copy was set aside, "" when none was
    double copyTime = 0.0;    // when the copy that was loaded had last been refreshed (Unix seconds)
    std::string detail;       // the system's own words, for the log
};

class Settings {
public:
    // One store for the process, opened by the desktop program or the harness.
    static Settings& Get();

    // `file` is e.g. DATA_DIR/settings.db. Reads every key into memory.
    SettingsOpenResult Open(const std::string& file);
    void Close();
    bool IsOpen() const;
    // What happened at the last open or commit.
    const SettingsReport& Report() const;
    // The same in one line for the log ("" when all is well).
    const std::string& Problem() const;

    bool GetBool(const std::string& key, bool fallback) const;
    std::int32_t GetInteger(const std::string& key, std::int32_t fallback) const;
    std::int64_t GetInteger64(const std::string& key, std::int64_t fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    double GetDouble(const std::string& key, double fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;
    // The stored text of a key, whatever type wrote it; nothing when never stored.
    std::optional<std::string> GetRaw(const std::string& key) const;
    bool Has(const std::string& key) const;

    void SetBool(const std::string& key, bool value);
    void SetInteger(const std::string& key, std::int32_t value);
    void SetInteger64(const std::string& key, std::int64_t value);
    void SetFloat(const std::string& key, float value);
    // Text with six decimals and a point, whatever the locale.
    void SetDouble(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    void Remove(const std::string& key);
    std::vector<std::string> Keys() const;

    // Commits what was written since the last commit as one transaction. Called at the end of every
    // frame, and by Flush. False when the disk refused (the values stay pending for the next try).
    bool Commit();
    // The game's explicit flush: commits, then refreshes the last good copy.
    bool Flush();

private:
    Settings();
    ~Settings();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The rows of a store's file, given whole as its bytes, as an open checks them (SQLite's own check, the table and
// the digest of the rows), in memory; nothing when an open would set the file aside as damaged.
std::optional<std::vector<std::pair<std::string, std::string>>> ReadSettingsImage(const std::string& bytes);

// The digest that a file of these rows carries: 64 hexadecimal digits, the same whatever the order given.
std::string SettingsDigest(std::vector<std::pair<std::string, std::string>> rows);

}  // namespace engine
