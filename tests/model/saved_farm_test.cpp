// A farm saved by an earlier build of the game, with a value of every kind set (currencies far beyond 64 bits,
// nine full plots, purchases, pets, babes, achievements, the calendar, the wars, tickets and timers), loads into
// the same farm: saved again at once, every key comes back as it was stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "harness/harness.h"

namespace {

const std::filesystem::path kSavedFarm = std::filesystem::path(MOLDACRE_TEST_DATA) / "saves" / "full_farm.tsv";

// The clock the farm was saved at: the game comes back at the same moment, so nothing was earned away.
constexpr double kSavedAt = 1800000000.0;

// Countdowns and progress that the first frame moves on by its delta.
const std::set<std::string> kRunningWithTheFrame = {
    "BrainCocktailIngredientProgress0", "BrainCocktailIngredientProgress2", "CornProduceProgress",
    "RuruzivuraAddTicketTimeLeft",      "VideoForZomboxAddTicketTimeLeft",
};
constexpr double kOneFrameAtMost = 0.05;

std::vector<std::pair<std::string, std::string>> ReadSavedFarm() {
    std::vector<std::pair<std::string, std::string>> values;
    std::ifstream in(kSavedFarm);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) values.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return values;
}

bool RunsWithTheFrame(const std::string& key) {
    return kRunningWithTheFrame.contains(key) ||
           (key.starts_with("ZombiePlot") && key.ends_with("_VirusProductionTimeLeft"));
}

class SavedFarm : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("moldacre-saved-farm-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

}  // namespace

TEST_F(SavedFarm, LoadsIntoTheSameFarmKeyByKey) {
    const auto stored = ReadSavedFarm();
    ASSERT_GT(stored.size(), 300u) << kSavedFarm;

    harness::DriveOptions options;
    options.dataDir = dir_.string();
    options.now = kSavedAt;
    game_ = std::make_unique<harness::Harness>(options);
    for (const auto& [key, value] : stored) game_->Set(key, value);
    std::string error;
    ASSERT_TRUE(game_->Launch(&error)) << error;
    game_->Save();

    for (const auto& [key, value] : stored) {
        const std::optional<std::string> now = game_->Get(key);
        ASSERT_TRUE(now.has_value()) << key;
        if (key == "RateGameLaunchCounter") {
            EXPECT_EQ(std::stoi(*now), std::stoi(value) + 1) << "one more launch";
        } else if (RunsWithTheFrame(key)) {
            EXPECT_NEAR(std::strtod(now->c_str(), nullptr), std::strtod(value.c_str(), nullptr), kOneFrameAtMost)
                << key;
        } else {
            EXPECT_EQ(*now, value) << key;
        }
    }
}
