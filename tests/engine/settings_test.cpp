/*
 * Checks the settings store against real files: what it keeps, when it writes, and what it does
 * after kills, damage, refused writes and a second instance. Values set live in memory until
 * Commit writes them to the SQLite file; Flush also refreshes the last good copy beside it, with
 * the ending .bak. Open then reports whether it loaded the file, fell back to the copy or started
 * afresh. Settings::Get returns one instance for the whole process, so each test has to close it
 * before the next, and tests that need another instance fork a child.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, which is why it needs a string of
        // its own that can be changed.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The folder "save" does not exist yet; opening the store has to create it.
        file_ = (dir_ / "save" / "settings.db").string();
    }
    void TearDown() override {
        // Closed before the folder goes, since the one instance outlives the test and would
        // otherwise stay open on a deleted file.
        Settings::Get().Close();
        fs::remove_all(dir_);
    }

    static Settings& S() { return Settings::Get(); }

    // The values on disk, read past the store through a connection of its own.
    std::map<std::string, std::string> OnDisk() const {
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        // Names SQLite's ordinary Unix file system outright, so this connection goes around any
        // other one registered as the default, such as the failing disk further down.
        EXPECT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, "unix"), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr), SQLITE_OK);
        while (sqlite3_step(select) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> names;
        // Damaged files are set aside in the save file's own folder, so searching that one folder
        // by name finds them.
        for (const auto& entry : fs::directory_iterator(fs::path(file_).parent_path()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                names.push_back(entry.path().string());
        return names;
    }

    fs::path dir_;
    std::string file_;
};

TEST_F(SettingsTest, EveryTypeSurvivesAReopen) {
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
    EXPECT_EQ(S().Problem(), "");
    S().SetBool("MusicOn", false);
    // The ends of the integer ranges show that the text form loses no digits and that parsing
    // accepts the extremes.
    S().SetInteger("Gold", std::numeric_limits<std::int32_t>::min());
    S().SetInteger64("Viruses", std::numeric_limits<std::int64_t>::max());
    S().SetFloat("Volume", 0.1f);
    S().SetDouble("LastSeen", 1.5);
    S().SetDouble("Rounded", 0.1234567);
    // Quotes and SQL inside a value must be stored as plain text; if they were pasted into a
    // statement, the table would be gone after the reopen.
    S().SetString("Name", "Zoë's \"farm\"'); DROP TABLE settings; --");
    S().SetString("Empty", "");
    S().SetString("Gone", "soon");
    // Set and removed before the same commit, so the key must be absent after the reopen.
    S().Remove("Gone");
    ASSERT_TRUE(S().Commit());
    S().Close();

    ASSERT_EQ(S().Open(file_), SettingsOpenResult::Loaded);
    EXPECT_FALSE(S().GetBool("MusicOn", true));
    EXPECT_EQ(S().GetInteger("Gold", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(S().GetInteger64("Viruses", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(S().GetFloat("Volume", 0), 0.1f);
    EXPECT_EQ(S().GetDouble("LastSeen", 0), 1.5);
    // Doubles are written with six decimals: 1.5 becomes "1.500000", and 0.1234567 is rounded to
    // "0.123457".
    EXPECT_EQ(S().GetRaw("LastSeen"), "1.500000");
    EXPECT_EQ(S().GetRaw("Rounded"), "0.123457");
    EXPECT_EQ(S().GetRaw("MusicOn"), "false");
    EXPECT_EQ(S().GetString("Name", ""), "Zoë's \"farm\"'); DROP TABLE settings; --");
    // An empty value still counts as present, unlike a removed key.
    EXPECT_TRUE(S().Has("Empty"));
    EXPECT_FALSE(S().Has("Gone"));
    EXPECT_EQ(S().GetRaw("Never"), std::nullopt);
    // The keys come back sorted, not in the order they were set.
    EXPECT_EQ(S().Keys(), (std::vector<std::string>{"Empty", "Gold", "LastSeen", "MusicOn", "Name", "Rounded",
                                                    "Viruses", "Volume"}));
}

TEST_F(SettingsTest, TextThatDoesNotParseGivesTheFallback) {
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
    // A text must parse as a whole: "12abc" and " 7" give the fallback, not 12 and 7. "3000000000"
    // does not fit 32 bits, so the integer falls back while the double reads 3e9. As the bool's
    // fallback is true, a true in that column may be either the value or the fallback.
    const struct {
        std::string text;
        bool asBool;
        std::int32_t asInteger;
        double asDouble;
    } cases[] = {
        // The fallbacks below are true, -1 and -1.
        {"true", true, -1, -1},      {"false", false, -1, -1},      {"13", true, 13, 13},    {"0.25", true, -1, 0.25},
        {"1.500000", true, -1, 1.5}, {"3000000000", true, -1, 3e9}, {"12abc", true, -1, -1}, {" 7", true, -1, -1},
        {"", true, -1, -1},          {"TRUE", true, -1, -1},
    };
    for (const auto& c : cases) {
        S().SetString("k", c.text);
        EXPECT_EQ(S().GetBool("k", true), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(S().GetInteger("k", -1), c.asInteger) << '"' << c.text << '"';
        EXPECT_EQ(S().GetDouble("k", -1), c.asDouble) << '"' << c.text << '"';
    }
    EXPECT_EQ(S().GetDouble("absent", 2.25), 2.25);
}

TEST_F(SettingsTest, ValuesReachTheDiskOnlyAtCommit) {
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
    S().SetInteger("a", 1);
    S().SetInteger("b", 1);
    // The table is already there after Open, but it has no rows until the first commit.
    EXPECT_TRUE(OnDisk().empty());
    ASSERT_TRUE(S().Commit());
    S().SetInteger("a", 2);
    S().SetInteger("b", 2);
    // The key is changed and then removed between two commits. The disk keeps its old value of 1
    // until the second commit, which then drops the row without 2 ever appearing there.
    S().Remove("a");
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "1"}}));
    ASSERT_TRUE(S().Commit());
    EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"b", "2"}}));
}

// The writer of the kill test: generation after generation of equal values, committed, and now and then flushed.
[[noreturn]] void WriteGenerations(const std::string& file, int ready) {
    constexpr int kKeys = 24;
    constexpr int kFlushEvery = 5;
    constexpr std::int64_t kMaxGenerations = 1'000'000;
    Settings& settings = Settings::Get();
    // _exit is used throughout the child, so that it does not run the exit handlers or flush the
    // output buffers it inherited from the test process. The differing codes tell the failures
    // apart.
    if (settings.Open(file) != SettingsOpenResult::Loaded && !settings.IsOpen()) ::_exit(2);
    // Goes on from the generation found on disk, so the numbers keep growing from one killed
    // writer to the next.
    std::int64_t generation = settings.GetInteger64("key0", 0);
    const char byte = 1;
    // Tells the parent that opening is over, so the kill falls into the writing and not into the
    // start.
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    while (++generation < kMaxGenerations) {
        for (int key = 0; key < kKeys; ++key) {
            // All keys get the same number before one commit, so a commit that was torn apart
            // would show as two generations side by side.
            settings.SetInteger64("key" + std::to_string(key), generation);
            // Texts of changing length, so that pages split and merge.
            settings.SetString("text" + std::to_string(key),
                               std::string(generation % 97, 'x') + std::to_string(generation));
        }
        settings.Commit();
        // Every fifth generation also refreshes the copy, so that some kills can fall into that
        // work too.
        if (generation % kFlushEvery == 0) settings.Flush();
    }
    ::_exit(0);
}

// One generation throughout, or nothing at all; the generation found.
std::int64_t CheckOneGeneration() {
    Settings& settings = Settings::Get();
    // An empty store gives 0 and has no keys to check, so a writer killed before its first commit
    // passes as well.
    const std::int64_t generation = settings.GetInteger64("key0", 0);
    for (const std::string& key : settings.Keys()) {
        // The "key" values are the bare number; the "text" values end with it, after their filling
        // of x's.
        const std::string value = settings.GetString(key, "");
        const bool matches =
            key.starts_with("key") ? value == std::to_string(generation) : value.ends_with(std::to_string(generation));
        EXPECT_TRUE(matches) << key << " = " << value << " in generation " << generation;
    }
    return generation;
}

TEST_F(SettingsTest, AKilledWriterLeavesOneGenerationThroughout) {
    constexpr int kKills = 30;
    constexpr int kLongestRunMicroseconds = 20'000;
    // The fixed seed repeats the same delays on every run, though where in the writing each kill
    // falls still depends on the machine.
    std::mt19937 random(7);
    std::int64_t lastGeneration = 0;
    // Creates the file, so that the first writer already finds one to load. It is closed again
    // before the fork, because an SQLite connection must not be carried into a child process.
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
    S().Close();
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            WriteGenerations(file_, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        // Waits for the writer's signal. The parent has closed its own writing end, so if the
        // child dies early the read returns 0 and fails here instead of hanging.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(random() % kLongestRunMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that ended through _exit was not killed, which means that opening or signalling
        // failed or that it ran out of generations.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        ASSERT_EQ(S().Open(file_), SettingsOpenResult::Loaded) << S().Problem();
        const std::int64_t generation = CheckOneGeneration();
        // Equal is allowed, as the kill may come before the first new commit. A smaller number
        // would mean that a committed generation was lost.
        EXPECT_GE(generation, lastGeneration);
        lastGeneration = generation;
        S().Close();
    }
    EXPECT_GT(lastGeneration, 0);

    // The last good copy, refreshed under the same kills, is whole too.
    std::ofstream(file_, std::ios::trunc) << "rubbish";
    // With the file overwritten by text that is no database, Open has to turn to the copy.
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::RestoredFromBackup);
    // The copy is refreshed at every fifth generation, so it may lag behind the file but cannot be
    // ahead of it.
    EXPECT_LE(CheckOneGeneration(), lastGeneration);
}

TEST_F(SettingsTest, ADamagedFileIsKeptAsideAndTheLastGoodCopyUsed) {
    enum class Damage { TruncatedToHalf, Emptied, Rubbish, RubbishOverTheSecondHalf, RubbishInTheHeader };
    const struct {
        Damage damage;
        bool withCopy;
    } cases[] = {
        {Damage::TruncatedToHalf, true},
        {Damage::Emptied, true},
        {Damage::Rubbish, true},
        {Damage::RubbishOverTheSecondHalf, true},
        {Damage::Rubbish, false},
        {Damage::TruncatedToHalf, false},
        // A header that still names the format but holds nonsense: SQLite calls it an unsupported format.
        {Damage::RubbishInTheHeader, true},
        {Damage::RubbishInTheHeader, false},
    };
    // 300 values of 100 bytes spread the data over many pages, so that damage to the second half
    // hits stored data.
    constexpr int kKeys = 300;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << round);
        // Each round gets a folder of its own, so the check for exactly one file set aside does
        // not count those of earlier rounds.
        file_ = (dir_ / std::to_string(round++) / "settings.db").string();
        ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
        for (int key = 0; key < kKeys; ++key) S().SetString("key" + std::to_string(key), std::string(100, 'g'));
        // The flush makes the copy, the commit after it changes the file alone. Reading key0 later
        // tells which of the two was loaded.
        ASSERT_TRUE(S().Flush());
        S().SetString("key0", "after the flush");  // committed, but newer than the copy
        ASSERT_TRUE(S().Commit());
        S().Close();
        if (!c.withCopy) fs::remove(file_ + ".bak");

        // Taken after Close, when the file is no longer being written and has its final size.
        const auto size = fs::file_size(file_);
        switch (c.damage) {
            case Damage::TruncatedToHalf:
                fs::resize_file(file_, size / 2);
                break;
            case Damage::Emptied:
                fs::resize_file(file_, 0);
                break;
            case Damage::Rubbish:
                std::ofstream(file_, std::ios::trunc) << std::string(size, '\x5a');
                break;
            case Damage::RubbishOverTheSecondHalf: {
                // Opened for both reading and writing, since opening for writing alone would empty
                // the file and lose the intact first half.
                std::fstream out(file_, std::ios::in | std::ios::out | std::ios::binary);
                out.seekp(static_cast<std::streamoff>(size / 2));
                out << std::string(size / 2, '\x5a');
                break;
            }
            case Damage::RubbishInTheHeader: {
                constexpr std::streamoff kSchemaFormat = 44;
                std::fstream out(file_, std::ios::in | std::ios::out | std::ios::binary);
                out.seekp(kSchemaFormat);
                // Fills bytes 44 to 91 of SQLite's 100-byte header and leaves the format name at
                // its start as it is.
                out << std::string(48, '\xaf');
                break;
            }
        }
        std::ifstream damagedIn(file_, std::ios::binary);
        // The bytes are read before Open moves the file away, for comparison with the one kept
        // aside. The extra parentheses make this a variable; without them it would declare a
        // function.
        const std::string damaged((std::istreambuf_iterator<char>(damagedIn)), std::istreambuf_iterator<char>());

        if (c.withCopy) {
            ASSERT_EQ(S().Open(file_), SettingsOpenResult::RestoredFromBackup);
            EXPECT_EQ(S().Keys().size(), static_cast<std::size_t>(kKeys));
            // The copy was made before "after the flush" was stored, so key0 must have its earlier
            // value.
            EXPECT_EQ(S().GetString("key0", ""), std::string(100, 'g'));
        } else {
            ASSERT_EQ(S().Open(file_), SettingsOpenResult::DamagedNoBackup);
            EXPECT_TRUE(S().Keys().empty());
        }
        const std::vector<std::string> aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The message has to name the file set aside, so that the player can find it.
        EXPECT_NE(S().Problem().find(aside[0]), std::string::npos) << S().Problem();
        std::ifstream keptIn(aside[0], std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(keptIn)), std::istreambuf_iterator<char>()), damaged);

        // The store goes on normally from there.
        S().SetBool("after", true);
        ASSERT_TRUE(S().Commit());
        S().Close();
        // The damage is reported once; after a commit and a close the new file opens as an
        // ordinary one.
        ASSERT_EQ(S().Open(file_), SettingsOpenResult::Loaded);
        EXPECT_TRUE(S().GetBool("after", false));
        S().Close();
    }
}

TEST_F(SettingsTest, ASecondInstanceOnTheFolderIsRefused) {
    // The child reports through this pipe once its Open has finished, so the parent does not try
    // the folder before the lock is taken.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child holds the store open and waits until it is killed. It is also set to die with its
    // parent, so an assertion that ends the test early leaves no process behind for longer than
    // the test program runs.
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Sends 1 if the store was opened anew, 0 otherwise, so the parent can stop when there is
        // no lock to test against.
        const char byte = Settings::Get().Open(file_) == SettingsOpenResult::Fresh ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(S().Open(file_), SettingsOpenResult::Locked);
    EXPECT_FALSE(S().IsOpen());
    // A refused Open leaves the store closed but gives a reason that can be shown.
    EXPECT_NE(S().Problem(), "");

    // The lock goes with the process, however it ends.
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The refused instance can try again on the same object, and it finds the file the killed
    // child had created.
    EXPECT_EQ(S().Open(file_), SettingsOpenResult::Loaded);
}

// A disk that can be made to refuse writes: SQLite's own file system, with a switch in front of every write.
class FailingDisk {
public:
    // Starts from a copy of the default file system and replaces the name, the file size, the user
    // data and the open call, so everything else goes to the original functions. It is registered
    // as the default, so it has to exist before the store opens its file; connections already open
    // keep the file system they have.
    FailingDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "failing-disk";
        // SQLite allocates this many bytes for each open file. They hold the wrapper first and the
        // real file's data directly behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Makes the original file system the default again. Files opened through this one must be
    // closed by then, as they point back to this object.
    ~FailingDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // From now on, after `writesLeft` more writes, every write fails with `rc`.
    void Fail(int rc, int writesLeft) {
        rc_ = rc;
        writesLeft_ = writesLeft;
    }
    void Mend() { rc_ = SQLITE_OK; }

private:
    // What SQLite sees as its file. The base has to come first, because SQLite hands over a
    // pointer to it that is cast back to the whole struct.
    struct File {
        sqlite3_file base;
        FailingDisk* disk;
        sqlite3_file* real;
    };

    static FailingDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FailingDisk*>(vfs->pAppData); }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    // Counts down only while an error is set. With writesLeft at 1 the first write passes and
    // takes the count to 0; the second and all later ones are refused until Mend.
    bool Refuses() { return rc_ != SQLITE_OK && writesLeft_-- <= 0; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FailingDisk& disk = Of(vfs);
        auto* wrapper = reinterpret_cast<File*>(file);
        wrapper->disk = &disk;
        // Points just past the wrapper, into the room added to szOsFile for the real file.
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        const int rc = disk.real_->xOpen(disk.real_, name, wrapper->real, flags, outFlags);
        // SQLite takes a null method table to mean that there is nothing to close. After a failed
        // open the wrapper therefore has to repeat what the real file says.
        wrapper->base.pMethods = wrapper->real->pMethods ? &kMethods : nullptr;
        return rc;
    }
    // Asks the switch first, so a refused write leaves the real file untouched and SQLite gets the
    // chosen error code.
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        FailingDisk& disk = *reinterpret_cast<File*>(file)->disk;
        if (disk.Refuses()) return disk.rc_;
        return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
    }
    // Syncing uses up the same count as writing, so a commit can also break off at the moment its
    // data should reach the disk.
    static int Sync(sqlite3_file* file, int flags) {
        FailingDisk& disk = *reinterpret_cast<File*>(file)->disk;
        if (disk.Refuses()) return disk.rc_;
        return Real(file)->pMethods->xSync(Real(file), flags);
    }

    // The entries stand in the order SQLite's struct declares them. The 3 is the table's version,
    // which says that the shared memory and mapping calls at the end are present too; all but
    // Write and Sync pass straight through.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), d, n, o); },
        &Write,
        [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); },
        [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); },
        [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
        [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
            return Real(f)->pMethods->xShmMap(Real(f), p, s, e, m);
        },
        [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); },
        [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
    };

    // The original default, kept both for forwarding the opens and for registering it again at the
    // end.
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    int rc_ = SQLITE_OK;
    // Has a meaning only while rc_ holds an error; Fail sets the two together.
    int writesLeft_ = 0;
};

TEST_F(SettingsTest, AFullOrReadOnlyDiskIsReportedAndRetried) {
    // Each case gives the error, how many writes and syncs still pass before it, and a word the
    // message must contain. A count above zero lets a commit begin and then break off.
    const struct {
        int rc;
        int writesLeft;
        const char* says;
    } cases[] = {
        {SQLITE_FULL, 0, "full"},
        {SQLITE_FULL, 1, "full"},  // the commit breaks off halfway
        {SQLITE_READONLY, 0, "read-only"},
        {SQLITE_IOERR_WRITE, 2, "refused"},
    };
    // Built before the first Open, so that the store's connection goes through it.
    FailingDisk disk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        fs::remove_all(fs::path(file_).parent_path());
        ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
        for (const char* key : {"a", "b", "c"}) S().SetString(key, "old");
        ASSERT_TRUE(S().Commit());

        // From here on a write would be refused, so the two commits that follow can succeed just
        // by writing nothing.
        disk.Fail(c.rc, c.writesLeft);
        EXPECT_TRUE(S().Commit()) << "a frame with nothing to save touches no disk";
        S().SetString("a", "old");
        EXPECT_TRUE(S().Commit()) << "an unchanged value is nothing to save";
        // Three values of 3000 bytes do not fit one page of SQLite's usual 4096 bytes, so the
        // commit needs several writes and the cases with a count above zero fail partway.
        for (const char* key : {"a", "b", "c"}) S().SetString(key, std::string(3000, 'n'));
        EXPECT_FALSE(S().Commit());
        EXPECT_NE(S().Problem().find(c.says), std::string::npos) << S().Problem();
        EXPECT_FALSE(S().Commit()) << "tried again, and refused again";
        // The failed commits do not roll back the values in memory; the game goes on with the new
        // ones.
        EXPECT_EQ(S().GetString("b", ""), std::string(3000, 'n'));
        // On disk all three keys must still be old. A mixture would mean that half a commit had
        // become visible.
        EXPECT_EQ(OnDisk(), (std::map<std::string, std::string>{{"a", "old"}, {"b", "old"}, {"c", "old"}}));

        disk.Mend();
        // Nothing is set again here: the store itself has to remember what is still unsaved.
        EXPECT_TRUE(S().Commit());
        EXPECT_EQ(S().Problem(), "");
        EXPECT_EQ(OnDisk().at("c"), std::string(3000, 'n'));
        // Closed within the round, so no open file still refers to the failing disk when that is
        // destroyed.
        S().Close();
    }
}

// A farm whose file and last good copy differ: the copy holds the farm as it was at the last flush, the file the
// farm of a later commit. Each damage must load one of the two whole, and say which.
class DamagedFarmTest : public SettingsTest {
protected:
    static constexpr int kKeys = 200;

    // Every value carries the generation's name, so a farm put together from both file and copy
    // would differ from either one as a whole.
    static std::map<std::string, std::string> Farm(const std::string& generation) {
        std::map<std::string, std::string> farm;
        for (int key = 0; key < kKeys; ++key) farm["key" + std::to_string(key)] = generation + std::string(60, 'z');
        farm["Gold"] = generation;
        return farm;
    }
    static std::map<std::string, std::string> Loaded() {
        std::map<std::string, std::string> loaded;
        for (const std::string& key : S().Keys()) loaded[key] = S().GetString(key, "");
        return loaded;
    }
    static void Store(const std::map<std::string, std::string>& farm) {
        for (const auto& [key, value] : farm) S().SetString(key, value);
    }

    // The file holds the later farm, the copy the earlier; both closed, so that the file is whole on the disk.
    void MakeFarm() {
        fs::remove_all(fs::path(file_).parent_path());
        ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
        // The order matters: Flush makes both file and copy hold "copy", and the later Commit
        // moves the file alone on to "file".
        Store(Farm("copy"));
        ASSERT_TRUE(S().Flush());
        Store(Farm("file"));
        ASSERT_TRUE(S().Commit());
        S().Close();
    }

    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // A writer killed after a commit: its log and index stay beside the file.
    void LeaveALogOf(const std::map<std::string, std::string>& farm) {
        // Forked while the store is closed, as MakeFarm leaves it, so the child opens a connection
        // of its own.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit without closing. A proper close would move the log
            // into the file and delete it, and there would be nothing left to test.
            if (S().Open(file_) != SettingsOpenResult::Loaded) ::_exit(1);
            Store(farm);
            ::_exit(S().Commit() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Makes sure the log is really there, or the case would turn into that of a plainly
        // missing file.
        ASSERT_TRUE(fs::exists(file_ + "-wal"));
    }
};

TEST_F(DamagedFarmTest, AnyChangedByteLoadsTheFileUnchangedOrTheCopyWithAMessage) {
    MakeFarm();
    const std::string pristine = Read(file_);
    const std::string copy = Read(file_ + ".bak");
    std::mt19937 random(22);
    constexpr int kFlips = 600;
    constexpr std::size_t kHeader = 100;
    int found = 0;
    // Each round flips one bit, and the open must either load the later farm whole or fall back to
    // the earlier one. Which of the two happens depends on whether the bit matters, so the test
    // accepts both but checks that result, contents and report agree.
    for (int flip = 0; flip < kFlips; ++flip) {
        // Every byte of the header, then bytes anywhere.
        const std::size_t at = flip < static_cast<int>(kHeader) ? flip : random() % pristine.size();
        std::string damaged = pristine;
        // Exclusive or with a single bit changes the byte whatever it held, so no round leaves the
        // file as it was.
        damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        Write(file_, damaged);
        // File, copy and the files set aside are all reset, so that no round builds on what the
        // previous open restored or moved away.
        Write(file_ + ".bak", copy);
        for (const std::string& aside : SetAsideFiles()) fs::remove(aside);

        SCOPED_TRACE(testing::Message() << "bit flip at byte " << at);
        // The check in memory, as the fuzzer runs it, finds what the open finds.
        const bool passes = ReadSettingsImage(damaged).has_value();
        const SettingsOpenResult opened = S().Open(file_);
        // The check in memory and the open must agree in both directions: neither may accept an
        // image the other refuses.
        EXPECT_EQ(passes, opened == SettingsOpenResult::Loaded);
        if (opened == SettingsOpenResult::Loaded) {
            // A flip in a part that holds no data may go unnoticed, but then every value has to be
            // intact.
            EXPECT_EQ(Loaded(), Farm("file"));
            EXPECT_EQ(S().Report().problem, SettingsProblem::None);
        } else {
            ASSERT_EQ(opened, SettingsOpenResult::RestoredFromBackup);
            ++found;
            EXPECT_EQ(Loaded(), Farm("copy"));
            EXPECT_EQ(S().Report().problem, SettingsProblem::DamagedRestored);
            EXPECT_GT(S().Report().copyTime, 0.0);
            EXPECT_EQ(Read(S().Report().damagedFile), damaged) << "the damaged file is kept as it was";
        }
        S().Close();
    }
    // More than 60 of the 600 flips have to be noticed; with fewer, the branch for the restored
    // copy would hardly have been tested.
    EXPECT_GT(found, kFlips / 10);
}

TEST_F(DamagedFarmTest, EachDamageLoadsAWholeFarmAndSaysWhich) {
    enum class Damage { Truncated, Missing, MissingWithItsLog, CopyFifo, CopyFolder, CopyLink, LegacyFile };
    // fileDamaged decides what happens to the main file after the switch: true overwrites it with
    // rubbish, false removes it, except for the older build's file, which stays in place. The
    // damage itself mostly concerns the copy or the log.
    const struct {
        const char* name;
        Damage damage;
        bool fileDamaged;
        SettingsOpenResult opens;
        SettingsProblem told;
        const char* farm;  // "" for a new farm
    } cases[] = {
        {"half the file", Damage::Truncated, true, SettingsOpenResult::RestoredFromBackup,
         SettingsProblem::DamagedRestored, "copy"},
        {"no file", Damage::Missing, false, SettingsOpenResult::RestoredFromBackup, SettingsProblem::MissingRestored,
         "copy"},
        {"no file, its log left", Damage::MissingWithItsLog, false, SettingsOpenResult::RestoredFromBackup,
         SettingsProblem::MissingRestored, "copy"},
        {"a FIFO for a copy, file damaged", Damage::CopyFifo, true, SettingsOpenResult::DamagedNoBackup,
         SettingsProblem::DamagedAfresh, ""},
        {"a FIFO for a copy, no file", Damage::CopyFifo, false, SettingsOpenResult::DamagedNoBackup,
         SettingsProblem::MissingAfresh, ""},
        {"a folder for a copy, file damaged", Damage::CopyFolder, true, SettingsOpenResult::DamagedNoBackup,
         SettingsProblem::DamagedAfresh, ""},
        {"a link for a copy, no file", Damage::CopyLink, false, SettingsOpenResult::DamagedNoBackup,
         SettingsProblem::MissingAfresh, ""},
        {"a file of an older build", Damage::LegacyFile, false, SettingsOpenResult::Loaded, SettingsProblem::None,
         "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFarm();
        switch (c.damage) {
            case Damage::MissingWithItsLog:
                // The log holds a third farm. Once its file is gone it belongs to nothing, so the
                // expected result is the copy and no trace of "log".
                LeaveALogOf(Farm("log"));
                break;
            case Damage::CopyFifo:
                fs::remove(file_ + ".bak");
                // Opening a FIFO for reading normally waits for a writer, so the store has to
                // notice the kind of file before it reads, or this case would hang.
                ASSERT_EQ(::mkfifo((file_ + ".bak").c_str(), 0600), 0);
                break;
            case Damage::CopyFolder:
                fs::remove(file_ + ".bak");
                fs::create_directory(file_ + ".bak");
                break;
            case Damage::CopyLink:
                fs::rename(file_ + ".bak", file_ + ".elsewhere");
                // The link leads to a perfectly good copy, yet it must be refused: what counts is
                // that the copy is itself a regular file.
                fs::create_symlink(file_ + ".elsewhere", file_ + ".bak");
                break;
            case Damage::LegacyFile: {
                // Without its digest and its mark, as an older build wrote it.
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
                // Takes out the digest table and sets the version mark to 0. Such a file has
                // nothing to be checked against and must still load without a complaint.
                ASSERT_EQ(
                    sqlite3_exec(db, "DROP TABLE settings_digest; PRAGMA user_version = 0", nullptr, nullptr, nullptr),
                    SQLITE_OK);
                sqlite3_close(db);
                break;
            }
            default:
                break;
        }
        // Kept for comparison: the file set aside must hold exactly these bytes.
        const std::string kept = c.fileDamaged ? std::string("rubbish") : std::string();
        if (c.fileDamaged)
            Write(file_, kept);
        else if (c.damage != Damage::LegacyFile)
            fs::remove(file_);

        ASSERT_EQ(S().Open(file_), c.opens) << S().Problem();
        EXPECT_EQ(S().Report().problem, c.told);
        const std::map<std::string, std::string> none;
        // An empty farm name in the table stands for a new farm, which has no keys at all.
        EXPECT_EQ(Loaded(), *c.farm ? Farm(c.farm) : none);
        if (c.fileDamaged) {
            EXPECT_EQ(Read(S().Report().damagedFile), kept);
        }
        // A copy that could not be used is kept aside, not replaced by the next flush.
        const bool oddCopy =
            c.damage == Damage::CopyFifo || c.damage == Damage::CopyFolder || c.damage == Damage::CopyLink;
        if (oddCopy) {
            // symlink_status looks at the entry itself. Following the link would show the regular
            // file behind it and make the next check fail.
            EXPECT_TRUE(fs::exists(fs::symlink_status(S().Report().damagedCopy)));
            EXPECT_NE(fs::symlink_status(S().Report().damagedCopy).type(), fs::file_type::regular);
        }
        S().SetString("Gold", "after");
        // The flush has to succeed in every case, even where a FIFO, folder or link stood in the
        // copy's place.
        ASSERT_TRUE(S().Flush());
        S().Close();
        ASSERT_EQ(S().Open(file_), SettingsOpenResult::Loaded) << S().Problem();
        EXPECT_EQ(S().GetString("Gold", ""), "after");
        S().Close();
        if (c.damage == Damage::LegacyFile) {
            // The next commit gave it its digest; a changed value is now found.
            EXPECT_EQ(Read(file_).find("settings_digest") != std::string::npos, true);
        }
    }
}

TEST_F(SettingsTest, WhatTheGameMakesTakesTheSaveFilesPermissions) {
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::Fresh);
    S().SetString("Gold", "1");
    ASSERT_TRUE(S().Commit());
    // Narrowed between the commit and the flush, so that the copy made next has a mode other than
    // the usual one to take over.
    ASSERT_EQ(::chmod(file_.c_str(), 0600), 0);
    ASSERT_TRUE(S().Flush());
    S().Close();
    EXPECT_EQ(fs::status(file_ + ".bak").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Restored from that copy, the new file is the player's alone too.
    std::ofstream(file_, std::ios::trunc) << "rubbish";
    // The damaged file now has 0640 and the copy 0600. The restored file is expected to have 0640,
    // so it follows the file it replaces and not the copy it was made from.
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    ASSERT_EQ(S().Open(file_), SettingsOpenResult::RestoredFromBackup);
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsTest, ASecondInstanceIsRefusedEvenWithoutItsLockFile) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The child has to hold the store open before the lock file is removed, or there would be
        // no first instance to collide with.
        const char byte = Settings::Get().Open(file_) == SettingsOpenResult::Fresh ? 1 : 0;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    // Without the old lock file a second instance could create and lock a new one unhindered, so
    // the refusal has to come from somewhere else than that file.
    fs::remove(file_ + ".lock");
    EXPECT_EQ(S().Open(file_), SettingsOpenResult::Locked);
    EXPECT_EQ(S().Report().problem, SettingsProblem::SecondInstance);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

// Runs `scenario` in a child process as a user without privileges (the tests may run as root, who may read and
// write anything), in a folder of that user's; the failures it reports come back as this test's.
void AsAPlayer(const fs::path& folder, const std::function<std::string()>& scenario) {
    // The conventional number of the user "nobody", used as both user and group.
    constexpr uid_t kNobody = 65534;
    fs::create_directories(folder);
    // Only root can give the folder away, and only root needs to. The parent folder was made for
    // its owner alone, so 0711 lets the other user pass through it without listing it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(folder.parent_path().c_str(), 0711), 0);
    }
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
        // The scenario returns its failure as text, since a failed assertion in the child would
        // not reach the parent's test result.
        const std::string failure = scenario();
        if (!failure.empty() && ::write(report[1], failure.data(), failure.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string failure;
    char buffer[256];
    // Reads until the child's end of the pipe closes, and before waiting for the child: a long
    // message could otherwise fill the pipe and leave both waiting for each other.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        failure.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Catches a child that crashed or could not change its user, which might leave no message
    // behind.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failure, "");
}

TEST_F(SettingsTest, AnUnreadableCopyIsKeptAsideAndAReadOnlyFileSavesOnceWritable) {
    const std::string file = file_;
    // The steps build on each other: the store is closed and opened again between the stages, and
    // the first unmet condition ends the run with its description.
    AsAPlayer(fs::path(file).parent_path(), [&file]() -> std::string {
        Settings& s = Settings::Get();
        if (s.Open(file) != SettingsOpenResult::Fresh) return "no fresh start";
        s.SetString("Gold", "copy");
        if (!s.Flush()) return "no first flush";
        s.Close();
        // The copy unreadable and the file gone: a new farm, and the copy kept, never replaced.
        ::chmod((file + ".bak").c_str(), 0);
        // With the file gone and the copy unreadable there is nothing to load, but the store must
        // tell this from a first start, where no copy exists either.
        fs::remove(file);
        if (s.Open(file) != SettingsOpenResult::DamagedNoBackup) return "the unreadable copy was not noticed";
        if (s.Report().problem != SettingsProblem::MissingAfresh) return "not told of the copy";
        const std::string copy = s.Report().damagedCopy;
        // The copy must have left its usual place, or the flush that follows would overwrite it.
        if (copy.empty() || fs::exists(file + ".bak")) return "the copy was not set aside";
        s.SetString("Gold", "new");
        if (!s.Flush()) return "no flush on the new farm";
        // The mode was set to none above, so any other mode would mean that the store had changed
        // the file it promised to keep.
        if (fs::status(copy).permissions() != fs::perms::none) return "the kept copy was touched";
        s.Close();

        // A read-only file loads and says so; once writable again, the next flush saves.
        ::chmod(file.c_str(), 0444);
        if (s.Open(file) != SettingsOpenResult::Loaded) return "the read-only file did not load";
        if (s.Report().problem != SettingsProblem::FileReadOnly) return "not told that the file is read-only";
        s.SetString("Gold", "later");
        // Both halves are needed: the flush must fail, and the report must still give the reason
        // after the attempt.
        if (s.Flush() || s.Report().problem != SettingsProblem::FileReadOnly) return "a read-only save succeeded";
        ::chmod(file.c_str(), 0644);
        // The same open store saves once the mode allows it, without a new Open and without the
        // value being set again.
        if (!s.Flush()) return "the writable file was not saved to: " + s.Problem();
        if (s.Report().problem != SettingsProblem::None) return "the problem stayed";
        s.Close();
        // The final reopen proves that the retried save reached the disk and was not just reported
        // as done.
        if (s.Open(file) != SettingsOpenResult::Loaded || s.GetString("Gold", "") != "later") return "lost";
        s.Close();
        return {};
    });
}

}  // namespace
}  // namespace engine
