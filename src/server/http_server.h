// The game server on HTTP: every request is a POST of a form to the one endpoint, and every reply, an error too,
// is status 200 with plain text, because the client reads no failed response. The games keep their connections
// open, so connections are held by a few event-driven threads rather than a thread each: an idle or slow player
// costs a socket, never a worker.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "server/game_server.h"

struct MHD_Daemon;

namespace server {

constexpr const char* kEndpoint = "/scripts/mpserver.php";
constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;

// The reply text to one request body; called from any of the server's threads at once.
using RequestHandler = std::function<std::string(std::string_view body)>;

class HttpServer {
public:
    // `threads` is how many requests are worked on at once; each thread holds any number of connections.
    HttpServer(RequestHandler handler, int threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address (port 0: a free one) for this server alone: an address that another program holds is
    // refused, never shared. The bound port, or -1 with `error` saying why.
    int Bind(const std::string& host, int port, std::string* error);
    // Begins serving on the bound address from the server's own threads; false, with `error`, when it cannot.
    bool Start(std::string* error);
    // Stops serving and closes every connection; safe to call more than once.
    void Stop();

    // How many connections are open now.
    unsigned Connections() const;

    // The handler's reply to one body; "ERROR" when it fails.
    std::string ReplyTo(const std::string& body) const;

    struct Pending;

private:
    RequestHandler handler_;
    int threads_;
    int listener_ = -1;
    MHD_Daemon* daemon_ = nullptr;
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
    int port_ = 0;
    std::string error_;
};

}  // namespace server
