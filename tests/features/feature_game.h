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
    // A farm of six plots with the tutorial done, plus the given stored values.
    harness::Harness& Launch(std::vector<std::pair<std::string, std::string>> values = {},
                             harness::VideoChoice video = harness::VideoChoice::Complete) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kNow;
        options.video = video;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        game_->Set("ZombiePlotsUnlocked", "6");
        for (const auto& [key, value] : values) game_->Set(key, value);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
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
        game_->Tap(
            {entry->box.origin.x + entry->box.size.width / 2.0f, entry->box.origin.y + entry->box.size.height / 2.0f});
    }
    static MainLayer& Main() { return *GameApp::sharedGameManager()->GetMainLayer(); }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

}  // namespace features_test
