// The real game launched on a farm of six plots with the tutorial done, for the side features' scenario tests.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/dump.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"

namespace features_test {
namespace fs = std::filesystem;

constexpr double kNow = 1800000000.0;
constexpr double kDay = 86400.0;

class FeatureGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-features-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    using Values = std::vector<std::pair<std::string, std::string>>;

    // A farm of six plots with the tutorial done, plus the given stored values.
    harness::Harness& Launch(Values values = {}, harness::VideoChoice video = harness::VideoChoice::Complete) {
        values.insert(values.begin(), {{"CurrentTutorialStep", "13"}, {"ZombiePlotsUnlocked", "6"}});
        return Start(values, video, kNow);
    }
    // Plots 0 to count - 1 bought, each with `zombies` zombies of its own regular kind.
    static Values Plots(int count, int zombies) {
        Values values;
        for (int plot = 0; plot < count; ++plot) {
            const std::string p = "ZombiePlot" + std::to_string(plot) + "_";
            values.insert(values.end(), {{p + "State", "2"},
                                         {p + "NumberOfZombies", std::to_string(zombies)},
                                         {p + "ZombieType", "0"},
                                         {p + "ZombieIndex", std::to_string(plot)},
                                         {p + "TotalZombiesSpawned", std::to_string(zombies)}});
        }
        return values;
    }
    static Values With(Values values, const Values& more) {
        values.insert(values.end(), more.begin(), more.end());
        return values;
    }
    // A game never played: the empty store of a first start.
    harness::Harness& LaunchNewGame() { return Start({}, harness::VideoChoice::Complete, kNow); }
    // Saved as the autosave does, closed, and started again on the same folder.
    harness::Harness& Restart(double secondsAway = 0.0) {
        const double now = game_->TakeStats().now;
        game_->Save();
        game_->Quit();
        return Start({}, video_, now + secondsAway, false);
    }
    void Open(int menu) {
        std::string error;
        ASSERT_TRUE(game_->Show(menu, &error)) << error;
        game_->Wait(0.3);
    }
    // The dialog's visible texts.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (!entry.text.empty()) texts.push_back(entry.text);
        return texts;
    }
    bool Shows(const std::string& text) {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // A disabled big button shows its grey picture.
    bool ShowsDisabledButton() {
        const auto dump = game_->Dump();
        return std::any_of(dump.begin(), dump.end(),
                           [](const engine::DumpEntry& entry) { return entry.image == "btn_big_disabled.png"; });
    }
    // The first visible node with that text.
    std::optional<engine::DumpEntry> Find(const std::string& text) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.text == text) return entry;
        return std::nullopt;
    }
    void TapText(const std::string& text) {
        const auto entry = Find(text);
        ASSERT_TRUE(entry) << text;
        game_->Tap(Centre(*entry));
    }
    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    // The centre of a node's box on the screen.
    static engine::Vec2 Centre(const engine::DumpEntry& entry) {
        return {entry.box.origin.x + entry.box.size.width / 2.0f, entry.box.origin.y + entry.box.size.height / 2.0f};
    }
    // The first visible picture of that name.
    std::optional<engine::DumpEntry> FindPicture(const std::string& image) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.image == image) return entry;
        return std::nullopt;
    }
    void TapPicture(const std::string& image) {
        const auto entry = FindPicture(image);
        ASSERT_TRUE(entry) << image;
        game_->Tap(Centre(*entry));
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
    harness::VideoChoice video_ = harness::VideoChoice::Complete;

private:
    harness::Harness& Start(const Values& values, harness::VideoChoice video, double now, bool fresh = true) {
        // A launch starts from an empty folder; a restart keeps what the last run saved.
        game_.reset();
        if (fresh) fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = now;
        options.video = video_ = video;
        game_ = std::make_unique<harness::Harness>(options);
        for (const auto& [key, value] : values) game_->Set(key, value);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
};

}  // namespace features_test
