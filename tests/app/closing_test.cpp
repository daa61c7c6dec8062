// Closing the game: a game closed in the middle of a rewarded video leaves nothing of itself alive, as a quiet
// one does not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/node.h"
#include "harness/harness.h"
#include "platform/desktop/online_services.h"
#include "platform/desktop/video_ads.h"

namespace {

namespace fs = std::filesystem;

// The live nodes once a game on `dir` was launched, played a moment and closed, with or without a video playing.
std::size_t NodesLeftAfter(const fs::path& dir, bool closedDuringAVideo) {
    harness::DriveOptions options;
    options.dataDir = dir.string();
    options.server.kind = desktop::ServerChoice::Kind::None;
    harness::Harness game(options);
    std::string error;
    EXPECT_TRUE(game.Launch(&error)) << error;
    if (closedDuringAVideo) {
        EXPECT_TRUE(platform::desktop::GetIntermissionPlayer()->Play([] {}, [](bool) {}));
        game.Wait(1.0);
        EXPECT_TRUE(platform::desktop::GetIntermissionPlayer()->IsPlaying());
    } else {
        game.Wait(1.0);
    }
    game.Quit();
    return engine::Node::GetLiveCount();
}

TEST(Closing, AGameClosedDuringAVideoLeavesNoMoreAliveThanAQuietOne) {
    const fs::path dir = fs::temp_directory_path() / ("moldacre-closing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::size_t afterAQuietGame = NodesLeftAfter(dir, false);
    EXPECT_EQ(NodesLeftAfter(dir, true), afterAQuietGame);
    fs::remove_all(dir);
}

}  // namespace
