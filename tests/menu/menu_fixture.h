// A running game for the main menu's tests: a farm with so many plots, and a look into the main menu window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"

class MenuGame : public ::testing::Test {
protected:
    static constexpr int kMainMenu = 1;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("moldacre-menu-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Launches a farm with `plots` bought and the tutorial done (or at `tutorialStep`); `keep` plays on the saved
    // game of the last run.
    harness::Harness& Launch(int plots, bool keep = false, desktop::Store store = desktop::Store::Google,
                             int tutorialStep = 13) {
        game_.reset();
        if (!keep) std::filesystem::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.store = store;
        game_ = std::make_unique<harness::Harness>(options);
        if (!keep) {
            game_->Set("CurrentTutorialStep", std::to_string(tutorialStep));
            game_->Set("ZombiePlotsUnlocked", std::to_string(plots));
        }
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(0.2);
        return *game_;
    }

    MainMenuLayer& OpenMenu() {
        std::string error;
        EXPECT_TRUE(game_->Show(kMainMenu, &error)) << error;
        game_->Wait(0.1);
        return Menu();
    }

    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static MainMenuLayer& Menu() { return *MainMenuLayer::InMenuScene(); }
    static TabMainMenu& Page(MainMenuTab page) { return *Menu().GetPage(page); }

    std::filesystem::path dir_;
    std::unique_ptr<harness::Harness> game_;
};
