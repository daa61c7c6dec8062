// A game whose server is gone or answers rubbish plays on: the multiplayer button carries the no-connection sign,
// and the loop asks again only after each request's pause.
#include <httplib.h>
#include <stdlib.h>

#include <map>
#include <mutex>
#include <thread>

#include "engine/sprite.h"
#include "multiplayer_game.h"

namespace mptest {
namespace {

// Answers every request with a page that is no reply of the game server, and counts the commands.
class RubbishServer {
public:
    RubbishServer() {
        http_.Post("/scripts/mpserver.php", [this](const httplib::Request& request, httplib::Response& response) {
            const std::size_t start = request.body.find("cmd=") + 4;
            std::lock_guard lock(mutex_);
            ++commands_[request.body.substr(start, request.body.find('&', start) - start)];
            response.set_content("<html>OKAY? not today</html>", "text/html");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~RubbishServer() {
        while (!http_.is_running()) std::this_thread::yield();
        http_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Count(const std::string& command) {
        std::lock_guard lock(mutex_);
        return commands_[command];
    }

private:
    httplib::Server http_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, int> commands_;
    int port_ = 0;
};

class ServerTrouble : public MultiplayerGame {
protected:
    void SetUp() override {
        MultiplayerGame::SetUp();
        ::setenv("MOLDACRE_SECRET", kSecret, 1);
    }
    void TearDown() override {
        MultiplayerGame::TearDown();
        ::unsetenv("MOLDACRE_SECRET");
    }
    harness::Harness& LaunchWith(const std::string& server) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kLaunch;
        options.server = *desktop::ParseServer(server);
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        game_->Set("ZombiePlotsUnlocked", "3");
        game_->Set("PlayerName", "Zed");
        game_->Set("PlayerNameTemp", "Zedd");
        game_->Set("AvatarIdTemp", "5");
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    bool ShowsNoConnection() { return Main().HUD().HUDNoInternetIcon->IsVisible(); }
};

TEST_F(ServerTrouble, RubbishRepliesAreRetriedOnlyAfterEachPause) {
    RubbishServer server;
    harness::Harness& game = LaunchWith(server.Url());
    game.Wait(1.0);
    EXPECT_TRUE(ShowsNoConnection());
    for (int minute = 0; minute < 5; ++minute) game.Wait(60.0);
    // Five minutes and a second: the name a minute after the start and then once a minute, the avatar every two
    // minutes, the session once a minute after its failure.
    EXPECT_EQ(server.Count("updatename"), 5);
    EXPECT_EQ(server.Count("updateavatar"), 2);
    EXPECT_GE(server.Count("startsession"), 4);
    EXPECT_LE(server.Count("startsession"), 6);
    EXPECT_LE(server.Count("getdailyrewards"), 11);
    EXPECT_EQ(server.Count("getwaruserrank"), 0) << "no rank while the session failed";
    EXPECT_EQ(Main().Server().Profile().PlayerNameTemp, "Zedd") << "kept for the next attempt";
    EXPECT_TRUE(ShowsNoConnection());
    // The farm plays on.
    EXPECT_EQ(game.Overlay(), std::nullopt);
}

TEST_F(ServerTrouble, AStoppedServerShowsTheNoConnectionSign) {
    // Nothing listens on port 1 of loopback: every request is refused.
    harness::Harness& game = LaunchWith("http://127.0.0.1:1");
    game.Wait(2.0);
    EXPECT_TRUE(ShowsNoConnection());
    EXPECT_NE(Main().Server().GetStartSessionFailedTime(), 0.0);
}

}  // namespace
}  // namespace mptest
