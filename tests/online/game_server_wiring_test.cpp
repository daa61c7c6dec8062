// The game server that the game plays with: its own on loopback by default, following the game's clock; one named
// by its address only with the shared secret; or none.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/clock.h"
#include "harness/harness.h"
#include "mp_fixture.h"
#include "server/wire.h"

namespace mptest {
namespace {
namespace fs = std::filesystem;

// A fixed start makes the dates in the tests exact.
constexpr double kLaunchTime = 1800000000.0;  // 2027-01-15 08:00:00 UTC

class GameServerWiring : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-wiring-" + std::to_string(::getpid()));
        // A server.db left by an earlier run under the same process id would spoil the checks on
        // whether the file exists.
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // The game goes first, because its data lies in the folder that is removed next.
        game_.reset();
        fs::remove_all(dir_);
    }
    // Only builds the game. The test launches it, so that it can also look at a launch that fails.
    harness::Harness& Make(const std::string& server) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kLaunchTime;
        // The result is used unchecked, so only texts that ParseServer accepts may be passed in.
        options.server = *desktop::ParseServer(server);
        game_ = std::make_unique<harness::Harness>(options);
        return *game_;
    }
    // What the server says the time is, as the game's client asks for it.
    static std::string ServerDate() {
        TestClient client("player-1");
        client.MPGetDate();
        // The answer does not come from inside the request, so it is waited for before the date is
        // read. Without a server the date stays empty.
        Finish();
        return client.GetServerDate();
    }
    static std::string GameDate() {
        // The server's dates have whole seconds, so the clock's fraction is cut: 1800000000.9
        // counts as 1800000000.
        return server::FormatDate(static_cast<std::int64_t>(std::floor(engine::Clock::Get().Now())));
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(GameServerWiring, TheGameRunsItsOwnServerOnItsClockWithItsDataInTheGamesFolder) {
    harness::Harness& game = Make("embedded");
    std::string error;
    ASSERT_TRUE(game.Launch(&error)) << error;
    EXPECT_TRUE(fs::exists(dir_ / "server.db"));
    EXPECT_TRUE(GetGameServerLink().baseUrl.starts_with("http://127.0.0.1:"));
    EXPECT_EQ(GetGameServerLink().secret.size(), 15u);

    EXPECT_EQ(ServerDate(), GameDate());
    game.Away(86400 + 3600);  // the requests of the return already see the time away
    EXPECT_EQ(ServerDate(), GameDate());
    // 86400 + 3600 seconds are a day and an hour, which takes 08:00 on the 15th to 09:00 on the
    // 16th. The seconds are left out, since the game's clock may run on a little.
    EXPECT_TRUE(GameDate().starts_with("2027-01-16 09:00:"));

    game.Quit();
    EXPECT_EQ(GetGameServerLink().baseUrl, "");
}

TEST_F(GameServerWiring, WithoutAServerTheGamePlaysOn) {
    harness::Harness& game = Make("none");
    std::string error;
    ASSERT_TRUE(game.Launch(&error)) << error;
    EXPECT_EQ(GetGameServerLink().baseUrl, "");
    EXPECT_FALSE(fs::exists(dir_ / "server.db"));
    EXPECT_EQ(ServerDate(), "");
    game.Wait(1);
}

TEST_F(GameServerWiring, AServerElsewhereNeedsTheSharedSecret) {
    ::unsetenv("MOLDACRE_SECRET");
    std::string error;
    EXPECT_FALSE(Make("http://127.0.0.1:1").Launch(&error));
    EXPECT_NE(error.find("MOLDACRE_SECRET"), std::string::npos) << error;
    // Make builds the new game before it lets go of the old one, so without this line two would
    // exist at once on the same folder.
    game_.reset();

    ::setenv("MOLDACRE_SECRET", kSecret, 1);
    harness::Harness& game = Make("http://127.0.0.1:1/");
    ASSERT_TRUE(game.Launch(&error)) << error;
    // The slash at the end of the address is cut, so that the endpoint's path does not begin with
    // two.
    EXPECT_EQ(GetGameServerLink().baseUrl, "http://127.0.0.1:1");
    EXPECT_EQ(GameServerEndpoint(), "http://127.0.0.1:1/scripts/mpserver.php");
    EXPECT_EQ(GetGameServerLink().secret, kSecret);
    ::unsetenv("MOLDACRE_SECRET");
}

}  // namespace
}  // namespace mptest
