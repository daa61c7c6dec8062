// The saved game under the harms that a disk, a player or a desktop do to it, played from the farm. Each row
// damages a farm whose file and last good copy differ, then checks which farm loaded, what was kept, and what the
// player was told on the farm.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/menu_table.h"
#include "engine/settings.h"
#include "farm/zombie_plot.h"
#include "features/feature_game.h"

namespace {

using namespace features_test;
constexpr const char* kCopyGold = "4242";
constexpr const char* kFileGold = "7373";

class SaveDamage : public FeatureGame {
public:
    std::string File() const { return (dir_ / "settings.db").string(); }

    // The farm of six plots; its copy made at a flush with one amount of gold, the file committed with another.
    void MakeFarm(const Values& extra = {}) {
        game_.reset();
        fs::remove_all(dir_);
        engine::Settings& settings = engine::Settings::Get();
        ASSERT_EQ(settings.Open(File()), engine::SettingsOpenResult::Fresh);
        for (const auto& [key, value] : With(Plots(6, 3), extra)) settings.SetString(key, value);
        settings.SetString("CurrentTutorialStep", "13");
        settings.SetString("ZombiePlotsUnlocked", "6");
        settings.SetString("Gold", kCopyGold);
        ASSERT_TRUE(settings.Flush());
        settings.SetString("Gold", kFileGold);
        ASSERT_TRUE(settings.Commit());
        settings.Close();
    }

    // The game started on the folder as the damage left it.
    void LaunchOnTheFolder() {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kNow;
        game_ = std::make_unique<harness::Harness>(options);
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(0.5);
    }

protected:
    bool ShowsTextWith(const std::string& part) {
        const auto texts = Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&part](const std::string& text) { return text.find(part) != std::string::npos; });
    }

public:
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(SaveDamage, EachHarmLoadsAWholeFarmAndThePlayerIsToldOnTheFarm) {
    const struct {
        const char* name;
        std::function<void(SaveDamage&)> harm;
        const char* gold;   // the gold that loaded: the file's, the copy's, or none
        const char* title;  // the message window's title, "" for none
        const char* says;   // a part of its text
    } cases[] = {
        {"one changed digit of the gold",
         [](SaveDamage& t) {
             std::string bytes = t.Read(t.File());
             const std::size_t at = bytes.find(kFileGold);
             ASSERT_NE(at, std::string::npos);
             bytes[at] = '8';
             t.Write(t.File(), bytes);
         },
         kCopyGold, "FARM RESTORED", "was damaged"},
        {"half the file", [](SaveDamage& t) { fs::resize_file(t.File(), fs::file_size(t.File()) / 2); }, kCopyGold,
         "FARM RESTORED", "was damaged"},
        {"no file, the log of a killed game left beside it",
         [](SaveDamage& t) {
             const pid_t child = ::fork();
             if (child == 0) {
                 engine::Settings& settings = engine::Settings::Get();
                 if (settings.Open(t.File()) != engine::SettingsOpenResult::Loaded) ::_exit(1);
                 settings.SetString("Gold", "1");
                 ::_exit(settings.Commit() ? 0 : 1);
             }
             int status = 0;
             ::waitpid(child, &status, 0);
             ASSERT_TRUE(fs::exists(t.File() + "-wal"));
             fs::remove(t.File());
         },
         kCopyGold, "FARM RESTORED", "was missing"},
        {"a FIFO for a copy and a damaged file",
         [](SaveDamage& t) {
             fs::remove(t.File() + ".bak");
             ASSERT_EQ(::mkfifo((t.File() + ".bak").c_str(), 0600), 0);
             t.Write(t.File(), "rubbish");
         },
         "", "A NEW FARM", ".damaged-"},
        {"a file untouched", [](SaveDamage&) {}, kFileGold, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFarm();
        c.harm(*this);
        LaunchOnTheFolder();
        EXPECT_EQ(game_->Get("Gold").value_or(""), c.gold);
        const bool farmKept = *c.gold != '\0';
        EXPECT_EQ(Main().GetZombiePlot(5)->GetNumberOfZombies(), farmKept ? 3 : 0);
        if (*c.title) {
            EXPECT_EQ(game_->Overlay(), MENU_MESSAGE_BOX);
            EXPECT_TRUE(Shows(c.title));
            EXPECT_TRUE(ShowsTextWith(c.says));
        } else {
            EXPECT_EQ(game_->Overlay(), std::nullopt);
        }
        // What was damaged lies beside the save, named in the message.
        const std::string damaged = engine::Settings::Get().Report().damagedFile;
        if (!damaged.empty()) {
            EXPECT_TRUE(ShowsTextWith(damaged));
        }
        // A new farm's welcome follows the message.
        if (!farmKept) {
            TapPicture("ui_close.png");
            game_->Wait(0.5);
            EXPECT_EQ(game_->Overlay(), MENU_WELCOME_TO_MOLDACRE);
        }
        game_.reset();
    }
}

// Values no save writes: each is held to what the game can play, the launch is as quick as any, and the next
// save writes the held value in place of the stored one.
TEST_F(SaveDamage, AbsurdValuesAreHeldToTheirRangesAndLaunchAtOnce) {
    MakeFarm({{"ZombiePlot0_NumberOfZombies", "2147483647"},
              {"ZombiePlot0_Killed", "2147483647"},
              {"VirusCollectBonusInfoDoneCount", "50"}});
    {
        engine::Settings& settings = engine::Settings::Get();
        ASSERT_EQ(settings.Open(File()), engine::SettingsOpenResult::Loaded);
        settings.SetString("CurrentTutorialStep", "99");
        settings.SetString("Gold", "abc");
        ASSERT_TRUE(settings.Flush());
        settings.Close();
    }
    const auto start = std::chrono::steady_clock::now();
    LaunchOnTheFolder();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "the launch hung";
    EXPECT_EQ(Main().GetZombiePlot(0)->GetNumberOfZombies(), 2147483647);
    EXPECT_EQ(Main().State().tutorial.CurrentTutorialStep, TutorialStep::Done) << "a finished tutorial, not a new one";
    EXPECT_EQ(Main().State().wallet.Gold, 0);
    game_->Save();
    EXPECT_EQ(game_->Get("Gold"), "0");
    EXPECT_EQ(game_->Get("CurrentTutorialStep"), "13");
    EXPECT_EQ(game_->Get("VirusCollectBonusInfoDoneCount"), "3");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
}

// A sacrifice cut halfway when the minute's autosave comes, and the game killed: the farm loads with the cut
// zombies still there (or, once the results began, with their heads paid), never with neither.
TEST_F(SaveDamage, AKillInTheMiddleOfASacrificeLosesNoZombieUnpaid) {
    MakeFarm({{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)}});
    LaunchOnTheFolder();
    game_->Save();
    Main().StartSacrifice();
    for (int cut = 0; cut < 5; ++cut) {
        const engine::Vec2 at = Main().GetZombiePlotPosition(0);
        game_->Press(at);
        game_->Release(at);
    }
    ASSERT_EQ(Main().GetZombiePlot(0)->GetNumberOfZombies(), 0);
    game_->Wait(70.0);  // past the once-a-minute autosave
    // Killed now: what lies on the disk is what the next start finds.
    const fs::path killed = dir_.string() + "-killed";
    fs::remove_all(killed);
    fs::create_directories(killed);
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("settings.db", 0) == 0 &&
            entry.path().filename().string().find(".lock") == std::string::npos)
            fs::copy_file(entry.path(), killed / entry.path().filename());
    game_.reset();
    fs::remove_all(dir_);
    fs::rename(killed, dir_);
    LaunchOnTheFolder();
    const bool zombiesThere = Main().GetZombiePlot(0)->GetNumberOfZombies() == 3;
    const bool headsPaid = Main().State().wallet.ZombieHeads.ToString() != "0";
    EXPECT_TRUE(zombiesThere || headsPaid) << "the cut zombies are gone and their heads were never paid";
    EXPECT_EQ(game_->Get("Gold").value_or(""), kFileGold);
}

}  // namespace
