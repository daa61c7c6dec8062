#include "server/http_server.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>

#include "server/wire.h"

namespace server {
namespace {

constexpr const char* kContentType = "text/plain; charset=utf-8";
constexpr const char* kLoopback = "127.0.0.1";
constexpr std::string_view kRefused = "ERROR";
constexpr int kEmbeddedThreads = 4;
// Connections that arrive at once wait in the kernel's queue rather than for a retried handshake.
constexpr int kListenBacklog = 4096;
constexpr unsigned kMaxConnections = 100000;  // in the end the process's file limit decides
constexpr unsigned kIdleSeconds = 5;          // a connection that says nothing for this long is closed
// What one connection may hold of request line and headers; a longer head is refused.
constexpr std::size_t kConnectionMemory = std::size_t{16} * 1024;
constexpr std::size_t kMaxDrainedBytes = 16 * kMaxBodyBytes;

bool IsEndpoint(const char* url, const char* method) {
    return std::strcmp(method, MHD_HTTP_METHOD_POST) == 0 && std::strcmp(url, kEndpoint) == 0;
}

// A body announced as larger than the server reads.
bool AnnouncesTooMuch(MHD_Connection* connection) {
    const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
    if (!length) return false;
    return !ParseInteger(length, 0, static_cast<std::int64_t>(kMaxBodyBytes)).has_value();
}

MHD_Result Reply(MHD_Connection* connection, std::string_view text) {
    MHD_Response* response =
        MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, kContentType);
    const MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
}

}  // namespace

// What one request has sent of its body so far.
struct HttpServer::Pending {
    std::string body;
    std::size_t received = 0;
};

namespace {

MHD_Result Answer(void* server, MHD_Connection* connection, const char* url, const char* method, const char*,
                  const char* upload, std::size_t* uploadSize, void** state) {
    auto* pending = static_cast<HttpServer::Pending*>(*state);
    if (!pending) {
        pending = new HttpServer::Pending;
        *state = pending;
        // Refused at once, before a body is read.
        if (!IsEndpoint(url, method) || AnnouncesTooMuch(connection)) return Reply(connection, kRefused);
        return MHD_YES;  // the body follows
    }
    if (*uploadSize > 0) {
        pending->received += *uploadSize;
        if (pending->received > kMaxBodyBytes) {
            pending->body.clear();
            // A body sent in chunks is only known to be too large on the way; it is read to its end and refused,
            // unless it goes on and on.
            if (pending->received > kMaxDrainedBytes) return MHD_NO;
        } else {
            pending->body.append(upload, *uploadSize);
        }
        *uploadSize = 0;
        return MHD_YES;
    }
    if (pending->received > kMaxBodyBytes) return Reply(connection, kRefused);
    return Reply(connection, static_cast<HttpServer*>(server)->ReplyTo(pending->body));
}

void Completed(void*, MHD_Connection*, void** state, MHD_RequestTerminationCode) {
    delete static_cast<HttpServer::Pending*>(*state);
    *state = nullptr;
}

}  // namespace

HttpServer::HttpServer(RequestHandler handler, int threads) : handler_(std::move(handler)), threads_(threads) {}

HttpServer::~HttpServer() {
    Stop();
    if (listener_ >= 0) ::close(listener_);
}

std::string HttpServer::ReplyTo(const std::string& body) const {
    try {
        return handler_(body);
    } catch (const std::exception&) {
        return std::string(kRefused);
    }
}

int HttpServer::Bind(const std::string& host, int port, std::string* error) {
    const std::string where = fmt::format("{}:{}", host, port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int failed = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); failed != 0) {
        *error = fmt::format("cannot listen on {}: {}", where, ::gai_strerror(failed));
        return -1;
    }
    const int fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    // Only a port that is being let go of may be taken again at once; one that another server listens on is never
    // shared, since the kernel would deal the connections out between the two.
    const int reuse = 1;
    const bool bound = fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
                       ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, kListenBacklog) == 0;
    const int failure = errno;
    ::freeaddrinfo(found);
    if (!bound) {
        if (fd >= 0) ::close(fd);
        *error = failure == EADDRINUSE ? fmt::format("{} is already in use by another program", where)
                                       : fmt::format("cannot listen on {}: {}", where, std::strerror(failure));
        return -1;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (listener_ >= 0) ::close(listener_);
    listener_ = fd;
    const auto* words = reinterpret_cast<const sockaddr_in*>(&address);  // the port lies alike in v4 and v6
    return ntohs(words->sin_port);
}

bool HttpServer::Start(std::string* error) {
    if (listener_ < 0 || daemon_) {
        *error = daemon_ ? "the server is already serving" : "no address is bound";
        return false;
    }
    daemon_ = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, &Answer, this, MHD_OPTION_LISTEN_SOCKET, listener_,
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(threads_ > 1 ? threads_ : 0), MHD_OPTION_CONNECTION_LIMIT,
        kMaxConnections, MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        kConnectionMemory, MHD_OPTION_NOTIFY_COMPLETED, &Completed, nullptr, MHD_OPTION_END);
    if (!daemon_) {
        *error = "the HTTP server could not start its threads";
        return false;
    }
    listener_ = -1;  // the daemon closes it when it stops
    return true;
}

void HttpServer::Stop() {
    if (!daemon_) return;
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
}

unsigned HttpServer::Connections() const {
    if (!daemon_) return 0;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_CURRENT_CONNECTIONS);
    return info ? info->num_connections : 0;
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
    GameServer* game = game_.get();
    http_ =
        std::make_unique<HttpServer>([game](std::string_view body) { return game->Handle(body); }, kEmbeddedThreads);
    const int port = http_->Bind(kLoopback, 0, &error_);
    if (port <= 0 || !http_->Start(&error_)) {
        http_.reset();
        game_.reset();
        return 0;
    }
    port_ = port;
    return port_;
}

void EmbeddedServer::Stop() {
    http_.reset();
    game_.reset();
    port_ = 0;
}

}  // namespace server
