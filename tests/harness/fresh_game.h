// A scenario fixture that plays a new game in a data folder of its own, emptied before the game starts and
// removed after the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "harness/harness.h"

namespace harness {

class FreshGameTest : public ::testing::Test {
protected:
    // Launches the game on the empty folder "moldacre-<name>-<pid>"; the folder is the one setting of `options`
    // made here.
    void LaunchFresh(const std::string& name, DriveOptions options = {}) {
        dir_ = std::filesystem::temp_directory_path() / ("moldacre-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        options.dataDir = dir_.string();
        game_ = std::make_unique<Harness>(options);
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
    }
    void TearDown() override {
        game_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Harness> game_;
};

}  // namespace harness
