// The real game with its own server on loopback, and other players of the same server played by the test through
// server clients of their own: for the multiplayer window, the seasons and the server upkeep of the main loop.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/clock.h"
#include "engine/dump.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "mp_fixture.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/tab_mp_settings.h"
#include "rival_players.h"

namespace mptest {

namespace fs = std::filesystem;

constexpr double kLaunch = 1800000000.0;  // 2027-01-15 08:00:00 UTC, in season 1 of a server made that day
constexpr double kDay = 86400.0;
constexpr double kSeason = 7.0 * kDay;

class MultiplayerGame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-mpgame-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        others_.Clear();
        game_.reset();
        fs::remove_all(dir_);
    }

    // A farm of three plots with the tutorial done; a later launch goes on with the same folder and server data.
    harness::Harness& Launch(std::vector<std::pair<std::string, std::string>> values = {}, double now = kLaunch) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = now;
        options.server.kind = desktop::ServerChoice::Kind::Embedded;
        game_ = std::make_unique<harness::Harness>(options);
        if (values.empty() || values.front().first != "keep") {
            game_->Set("CurrentTutorialStep", "13");
            game_->Set("ZombiePlotsUnlocked", "3");
        }
        for (const auto& [key, value] : values)
            if (key != "keep") game_->Set(key, value);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(0.5);
        return *game_;
    }
    // Closes the game as the window does, and starts it again where the clock stands.
    harness::Harness& Relaunch() {
        const double now = engine::Clock::Get().Now();
        others_.Clear();
        game_->Quit();
        game_.reset();
        return Launch({{"keep", ""}}, now);
    }

    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static MultiplayerLayer& Window() {
        return *dynamic_cast<MultiplayerLayer*>(
            GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_MULTIPLAYER));
    }
    template <typename T>
    static T& Dialog(int menu) {
        return *dynamic_cast<T*>(GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(menu));
    }

    void Open(int menu = MENU_MULTIPLAYER) {
        std::string error;
        ASSERT_TRUE(game_->Show(menu, &error)) << error;
        game_->Wait(0.5);
    }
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
    bool ShowsPicture(const std::string& image) {
        const auto dump = game_->Dump();
        return std::any_of(dump.begin(), dump.end(), [&](const engine::DumpEntry& e) { return e.image == image; });
    }
    void TapNode(const engine::Node* node) {
        ASSERT_TRUE(node);
        const engine::Size size = node->GetContentSize();
        game_->Tap(node->ConvertToWorldSpace({size.width / 2.0f, size.height / 2.0f}));
    }
    // The window's settings tab, opened by its button.
    TabMPSettings& OpenSettingsTab() {
        TapNode(Window().GetChildByTag(MultiplayerLayer::kSettingsTag));
        return static_cast<TabMPSettings&>(*Window().GetTab(MP_TAB_SETTINGS));
    }
    void TapText(const std::string& text) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.text == text) {
                game_->Tap({entry.box.origin.x + entry.box.size.width / 2.0f,
                            entry.box.origin.y + entry.box.size.height / 2.0f});
                return;
            }
        ADD_FAILURE() << "no " << text << " on screen";
    }

    // Another player of the same server, named and with war points in the running season.
    TestClient& OtherPlayer(const std::string& id, const std::string& name, int warScore) {
        return others_.Join(id, name, warScore);
    }
    // On a new day the calendar offers itself; this player closes it at once.
    void CloseTheCalendar() {
        if (game_->Overlay() == MENU_DAILY_REWARDS)
            GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    }
    // Weeks away leave the zombies hungry and a daily reward waiting: those offers come first and are closed.
    void FeedTheZombies() {
        Main().InstaFeed(false);
        for (int i = 0; i < 5; ++i) {
            const auto overlay = game_->Overlay();
            if (overlay != MENU_FEED && overlay != MENU_DAILY_REWARDS && overlay != MENU_WELCOME_BACK) break;
            GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(true);
            game_->Wait(0.2);
        }
    }
    // War points for the game's player, submitted by the main loop a minute later.
    void EarnWarPoints(int points) {
        Main().AddScore(points, false);
        for (int second = 0; second < 61; ++second) {
            game_->Wait(1.0);
            CloseTheCalendar();
        }
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
    RivalPlayers others_;
};

}  // namespace mptest
