#include "server/http_server.h"

#include <httplib.h>

#include <exception>
#include <thread>

namespace server {
namespace {

constexpr const char* kContentType = "text/plain; charset=utf-8";
constexpr const char* kLoopback = "127.0.0.1";
constexpr int kEmbeddedWorkers = 4;
constexpr std::size_t kRequestsPerConnection = 1000;
constexpr time_t kTimeoutSeconds = 5;

void ReplyError(httplib::Response& response) {
    response.status = 200;
    response.set_content("ERROR", kContentType);
}

}  // namespace

HttpServer::HttpServer(GameServer& game, int workers) : http_(std::make_unique<httplib::Server>()) {
    // The server deletes the queue it is handed.
    http_->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
    http_->set_payload_max_length(kMaxBodyBytes);
    http_->set_tcp_nodelay(true);  // a reply's head and body leave at once
    http_->set_keep_alive_max_count(kRequestsPerConnection);
    http_->set_read_timeout(kTimeoutSeconds, 0);
    http_->set_write_timeout(kTimeoutSeconds, 0);
    http_->Post(kEndpoint, [&game](const httplib::Request& request, httplib::Response& response) {
        response.set_content(game.Handle(request.body), kContentType);
    });
    // Other paths, methods, oversized bodies and malformed requests.
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            ReplyError(response);
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, const std::exception_ptr&) { ReplyError(response); });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& host, int port) {
    if (port == 0) return http_->bind_to_any_port(host);
    return http_->bind_to_port(host, port) ? port : -1;
}

bool HttpServer::Serve() {
    serveBegun_ = true;
    const bool served = stopAsked_ || http_->listen_after_bind();
    serveEnded_ = true;
    return served;
}

void HttpServer::Stop() {
    stopAsked_ = true;
    // A stop that comes while Serve is starting waits until there is a listening loop to end.
    while (serveBegun_ && !serveEnded_ && !http_->is_running()) std::this_thread::yield();
    http_->stop();
}

EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() { Stop(); }

int EmbeddedServer::Start(const std::string& dbFile, const std::string& secret, Clock clock) {
    Stop();
    error_.clear();
    try {
        game_ = std::make_unique<GameServer>(ServerSettings{dbFile, secret, kDefaultSeasonDays, std::move(clock)});
    } catch (const std::exception& failure) {
        error_ = failure.what();
        return 0;
    }
    http_ = std::make_unique<HttpServer>(*game_, kEmbeddedWorkers);
    const int port = http_->Bind(kLoopback, 0);
    if (port <= 0) {
        error_ = "no free loopback port for the game server";
        http_.reset();
        game_.reset();
        return 0;
    }
    port_ = port;
    thread_ = std::thread([this] { http_->Serve(); });
    return port_;
}

void EmbeddedServer::Stop() {
    if (thread_.joinable()) {
        http_->Stop();
        thread_.join();
    }
    http_.reset();
    game_.reset();
    port_ = 0;
}

}  // namespace server
