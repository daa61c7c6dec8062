// The game server on HTTP: every request is a POST of a form to the one endpoint, and every reply, an error too,
// is status 200 with plain text, because the client reads no failed response.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/game_server.h"

namespace httplib {
class Server;
}

namespace server {

constexpr const char* kEndpoint = "/scripts/mpserver.php";
constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;

class HttpServer {
public:
    // `workers` is how many connections are served at once.
    HttpServer(GameServer& game, int workers);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address (port 0: a free one); the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop, on the calling thread; false when it could not.
    bool Serve();
    // Ends Serve from any thread, also before it has begun.
    void Stop();

private:
    std::unique_ptr<httplib::Server> http_;
    std::atomic<bool> serveBegun_ = false;
    std::atomic<bool> serveEnded_ = false;
    std::atomic<bool> stopAsked_ = false;
};

// The game server inside the game: its own threads, a free loopback port, the game's data file and clock.
class EmbeddedServer {
public:
    EmbeddedServer();
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Starts serving on 127.0.0.1; the bound port, or 0 with Error() saying why. The clock is called from the
    // server's threads.
    int Start(const std::string& dbFile, const std::string& secret, Clock clock);
    void Stop();
    int Port() const { return port_; }
    const std::string& Error() const { return error_; }

private:
    std::unique_ptr<GameServer> game_;
    std::unique_ptr<HttpServer> http_;
    std::thread thread_;
    int port_ = 0;
    std::string error_;
};

}  // namespace server
