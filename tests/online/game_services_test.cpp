// Achievements and leaderboards, on the Amazon build's game services and on everyone else's.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/store_build.h"
#include "engine/settings.h"
#include "online/mp_surroundings.h"
#include "online/social_gaming_manager.h"
#include "platform/desktop/desktop_services.h"
#include "platform/services.h"

namespace {
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Writes each request down as a line of text, so that a test can compare a whole course of calls
// in order.
class RecordingGames final : public platform::GameServices {
public:
    explicit RecordingGames(Strings& asked) : asked_(asked) {}
    // Tests change this after the installation, through the reference that Build returns.
    bool signedIn = true;
    bool IsAvailable() const override { return true; }
    bool IsSignedIn() const override { return signedIn; }
    void SignIn() override { asked_.push_back("sign in"); }
    void UnlockAchievement(const std::string& name) override { asked_.push_back("unlock " + name); }
    void SubmitAchievement(const std::string& name, float percent) override {
        // The cast cuts the fraction, so 33.3 is noted as 33.
        asked_.push_back("percent " + name + " " + std::to_string(static_cast<int>(percent)));
    }
    void SubmitScore(const std::string& board, std::int64_t score) override {
        asked_.push_back("score " + board + " " + std::to_string(score));
    }
    void IncrementAchievement(const std::string& name, double amount) override {
        asked_.push_back("increment " + name + " " + std::to_string(static_cast<int>(amount)));
    }
    void ShowLeaderboard(const std::string& name) override { asked_.push_back("show board '" + name + "'"); }
    void ShowAllLeaderboards() override { asked_.push_back("show all boards"); }
    void ShowAchievements() override { asked_.push_back("show achievements"); }
    void RequestSavedGameNames() override {}
    void RequestSavedGame(const std::string&) override {}
    void WriteSavedGame(const std::string&, const std::vector<std::uint8_t>&) override {}

private:
    // The list belongs to the fixture. It can still be read when the services have been replaced
    // and this object is gone.
    Strings& asked_;
};

class GameServicesOn : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-games-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::Settings::Get().Open((dir_ / "settings.db").string());
    }
    void TearDown() override {
        // The recorder is dropped while the list it refers to still exists, and the store is
        // forgotten so that the next test's choice counts.
        platform::InstallServices({});
        ForgetStoreBuild();
        engine::Settings::Get().Close();
        fs::remove_all(dir_);
    }
    // Takes the desktop's full set for the given store and swaps only the game services for the
    // recorder. The reference it returns is good until other services are installed.
    RecordingGames& Build(platform::desktop::StoreBuild store) {
        platform::ServiceSet services = platform::desktop::MakeDesktopServices({dir_.string(), store, {}});
        auto games = std::make_unique<RecordingGames>(asked);
        RecordingGames& raw = *games;
        services.gameServices = std::move(games);
        platform::InstallServices(std::move(services));
        // The store is remembered once it has been asked for, so it has to be forgotten after each
        // change of services.
        ForgetStoreBuild();
        return raw;
    }
    SocialGamingManager& Games() { return *SocialGamingManager::Get(); }
    Strings asked;

private:
    fs::path dir_;
};

TEST_F(GameServicesOn, GooglePlayGetsWholeStepsFromTheStoredProgress) {
    Build(platform::desktop::StoreBuild::Google);
    const struct {
        float percent;
        const char* asked;  // "" when nothing is reported
        float stored;
    } steps[] = {
        {0.5f, "", 0.0f},
        {1.0f, "increment A 1", 1.0f},
        {33.3f, "increment A 32", 33.3f},
        {50.0f, "increment A 16", 50.0f},
        {20.0f, "", 50.0f},  // lower, after a reset that kept the settings
        {50.9f, "", 50.0f},
    };
    for (const auto& s : steps) {
        asked.clear();
        Games().SubmitAchievement("A", s.percent);
        EXPECT_EQ(asked, *s.asked ? Strings{s.asked} : Strings{}) << s.percent;
        EXPECT_FLOAT_EQ(engine::Settings::Get().GetFloat("Achievement_A_progress", 0.0f), s.stored) << s.percent;
    }
    // Progress is stored under the achievement's name, so the steps of A leave no trace for B.
    EXPECT_FALSE(engine::Settings::Get().Has("Achievement_B_progress"));
    Games().UnlockAchievement("B");
    Games().SubmitScore("War", 1234, "");
    // The server client's score reaches the platform's leaderboard too.
    MakeGameSurroundings()->SubmitLeaderboardScore("TopScores", 77);
    EXPECT_EQ(asked, (Strings{"unlock B", "score War 1234", "score TopScores 77"}));
}

TEST_F(GameServicesOn, GooglePlayShowsItsScreensOnlyWhenSignedIn) {
    RecordingGames& games = Build(platform::desktop::StoreBuild::Google);
    // An empty name means all the boards on this store, and a name means that one board.
    Games().ShowLeaderboard("");
    Games().ShowLeaderboard("War");
    // From here on both screens give way to a request to sign in.
    games.signedIn = false;
    Games().ShowLeaderboard("");
    Games().ShowAchievements();
    EXPECT_EQ(asked, (Strings{"show all boards", "show board 'War'", "sign in", "sign in"}));
}

TEST_F(GameServicesOn, AmazonTakesPercentsAndNamesEvenAnEmptyBoard) {
    RecordingGames& games = Build(platform::desktop::StoreBuild::Amazon);
    games.signedIn = false;
    Games().SubmitAchievement("A", 33.3f);
    Games().UnlockAchievement("B");
    Games().IncrementAchievement("A", 5);
    Games().ShowLeaderboard("");
    // Nobody is signed in, yet everything goes through and no sign-in is asked for. An unlock is
    // sent as 100 percent. The increment is missing: four calls leave three entries.
    EXPECT_EQ(asked, (Strings{"percent A 33", "percent B 100", "show board ''"}));
    // Amazon takes the percentage itself, so no progress has to be kept to work out steps.
    EXPECT_FALSE(engine::Settings::Get().Has("Achievement_A_progress"));
}

TEST_F(GameServicesOn, NoGameServicesAtAllMeansNotSignedInAndNoCrash) {
    // An empty set leaves no game services at all, so each call on the manager has to check for
    // them before using them.
    platform::InstallServices({});
    EXPECT_FALSE(Games().IsSignedIn());
    Games().SubmitAchievement("A", 50.0f);
    Games().ShowLeaderboard("");
    // The progress is not stored either. Had the 50 been kept without being sent, a later report
    // would count its steps from there.
    EXPECT_FALSE(engine::Settings::Get().Has("Achievement_A_progress"));
}

}  // namespace
