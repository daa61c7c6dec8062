// A server client as the main screen makes one, with the game around it played by the test, and two servers to
// talk to over loopback: the real game server, and a stand-in that answers whatever the test wants and keeps the
// forms it was sent.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/http.h"
#include "online/game_server_link.h"
#include "online/mp_server.h"
#include "server/http_server.h"

namespace mptest {

constexpr const char* kSecret = "Sh4red-s3cret!!";
// 2024-03-05 13:20:00 UTC.
constexpr double kStartTime = 1709644800.0;
// Longest a reply over loopback may take before the test counts it as lost.
constexpr double kReplySeconds = 10.0;

// The build, the store, the Facebook login and the platform's leaderboards, as the test sets them.
struct FakeGame {
    int gameId = 1;
    std::string build = "1.0.0 (7)";
    std::string version = "1.0.0";
    EAndroidPlatform store = ANDROID_PLATFORM_GOOGLE_PLAY;
    bool loggedIn = false;
    std::string meId;
    int meScore = -1;
    std::vector<std::pair<std::string, int>> friends;  // id, score (-1 none yet)
    std::vector<std::pair<std::string, int>> leaderboardScores;
};

class FakeSurroundings : public MPSurroundings {
public:
    explicit FakeSurroundings(std::shared_ptr<FakeGame> game) : game_(std::move(game)) {}

    int GameId() const override { return game_->gameId; }
    std::string AppBuild() const override { return game_->build; }
    std::string AppVersion() const override { return game_->version; }
    EAndroidPlatform StoreBuild() const override { return game_->store; }
    bool IsFacebookLoggedIn() const override { return game_->loggedIn; }
    std::string FacebookMeUserId() const override { return game_->meId; }
    void SetFacebookMeScore(int score) override { game_->meScore = score; }
    std::vector<std::string> FacebookFriendIds() const override {
        std::vector<std::string> ids;
        for (const auto& entry : game_->friends) ids.push_back(entry.first);
        return ids;
    }
    void SetFacebookFriendScore(const std::string& id, int score) override {
        for (auto& entry : game_->friends)
            if (entry.first == id) {
                entry.second = score;
                return;
            }
    }
    void SubmitLeaderboardScore(const std::string& id, int score) override {
        game_->leaderboardScores.emplace_back(id, score);
    }

private:
    std::shared_ptr<FakeGame> game_;
};

// The main screen's side of the client: the secret from the game's setting, and a record of the hooks.
class TestClient : public MPServer {
public:
    explicit TestClient(std::string userId, std::string secret = GetGameServerLink().secret,
                        std::shared_ptr<FakeGame> fake = std::make_shared<FakeGame>())
        : MPServer(std::make_unique<FakeSurroundings>(fake)), game(*fake), fake_(fake), secret_(std::move(secret)) {
        Profile().UserId = std::move(userId);
    }

    std::string MPGetCookie() override { return secret_; }
    void MPOnSaveData() override { ++saves; }
    void MPOnDailyRewardsProcessData(const std::string& text) override { calendar = text; }
    void MPOnDailyRewardsFailed(const std::string& text) override { calendarFailures.push_back(text); }

    FakeGame& game;
    int saves = 0;
    std::string calendar;
    std::vector<std::string> calendarFailures;

private:
    std::shared_ptr<FakeGame> fake_;
    std::string secret_;
};

// Counts the calls of a callback and keeps the last value.
template <typename T>
struct Answer {
    int calls = 0;
    T value{};
    auto Callback() {
        return [this](T v) {
            ++calls;
            value = v;
        };
    }
};

// Every reply in flight is answered and handled.
inline void Finish() { engine::HttpClient::Get().Drain(kReplySeconds); }

// A test clock for the client; the servers read the same time.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto clock = std::make_unique<engine::ManualClock>(kStartTime);
        clock_ = clock.get();
        engine::Clock::Install(std::move(clock));
    }
    void TearDown() override {
        Finish();
        engine::HttpClient::Get().Shutdown();  // as the game does before it stops its server
        SetGameServerLink({});
        engine::Clock::Install(nullptr);
    }
    void Advance(double seconds) {
        clock_->Advance(seconds);
        now_ = clock_->Now();
    }

    engine::ManualClock* clock_ = nullptr;
    std::atomic<double> now_ = kStartTime;
};

// The real game server on a fresh data file.
class RealServerTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("moldacre-online-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const int port = server_.Start((folder_ / "server.db").string(), kSecret, [this] { return now_.load(); });
        ASSERT_GT(port, 0) << server_.Error();
        SetGameServerLink({"http://127.0.0.1:" + std::to_string(port), kSecret});
    }
    void TearDown() override {
        ClientTest::TearDown();
        server_.Stop();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    server::EmbeddedServer server_;
};

// A server that answers every request with the reply the test sets, and keeps the bodies it was sent.
class ScriptedServerTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        http_.Post(server::kEndpoint, [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(request.body);
            response.status = status_;
            response.set_content(reply_, "text/plain");
        });
        const int port = http_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        SetGameServerLink({"http://127.0.0.1:" + std::to_string(port), kSecret});
    }
    void TearDown() override {
        ClientTest::TearDown();
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }
    void Reply(std::string text, int status = 200) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(text);
        status_ = status;
    }
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

    httplib::Server http_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::string reply_ = "OK";
    int status_ = 200;
};

}  // namespace mptest
