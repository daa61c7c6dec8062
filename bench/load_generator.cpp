/*
 * Puts an HTTP server on the loopback address under load and measures how long its answers take.
 * RunLoad deals the players out to workers, which connect before the common clock starts, then
 * runs one thread for each and merges their results after the join. In a worker, Run hands due
 * requests to idle players, epoll leads readable sockets to Read, and Answered records the time
 * and gives the freed player its next request. The workers share the plan and the request maker,
 * so the maker must bear calls from several threads at once. IdlePlayers works apart from this,
 * with blocking sends and polled reads.
 */
#include "load_generator.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <thread>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kReadBytes = 16 * 1024;
constexpr int kMaxEvents = 256;
// With 5 seconds of load, Run stops looping once 7 have passed, even if requests are still open.
constexpr double kGraceSeconds = 2;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The socket stays blocking, so its readers wait for epoll or poll to report data before they call
// recv. A failed connection throws.
int ConnectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error(fmt::format("cannot connect to port {}: {}", port, std::strerror(errno)));
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);  // as the game's client sends
    return fd;
}

void SendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take just a part of the bytes, hence the loop. Without MSG_NOSIGNAL, writing to
        // a connection the server has closed would raise SIGPIPE and end the benchmark.
        const ssize_t wrote = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) return;  // the reply that never comes counts as an error
        sent += static_cast<std::size_t>(wrote);
    }
}

// How many bytes the first whole response in `in` takes, or 0 while it is incomplete.
std::size_t ResponseLength(const std::string& in) {
    const std::size_t head = in.find("\r\n\r\n");
    if (head == std::string::npos) return 0;
    const std::size_t field = in.find("Content-Length:");
    // A missing length, or one found beyond the head and so in the body, means the response is
    // taken to end with its head.
    if (field == std::string::npos || field > head) return head + 4;
    // 15 is the length of "Content-Length:", and strtoul skips the space after it. With the blank
    // line at 56 and a length of 10 the response takes 56 + 4 + 10 = 70 bytes; while 65 are there
    // the result is 0.
    const std::size_t length = std::strtoul(in.c_str() + field + 15, nullptr, 10);
    return in.size() >= head + 4 + length ? head + 4 + length : 0;
}

// Expects a whole response. The search for ERROR begins at the blank line, so a header with that
// word does not count.
bool Refused(const std::string& response) {
    return response.rfind("HTTP/1.1 200", 0) != 0 ||
           response.find("ERROR", response.find("\r\n\r\n")) != std::string::npos;
}

struct Player {
    int fd = -1;
    int port = 0;
    std::string in;
    double due = 0;  // when the request in flight was due; below 0 when none is
};

// The players of one thread and the requests they owe.
class Worker {
public:
    Worker(const LoadPlan& plan, int index, const RequestMaker& make)
        : plan_(plan), make_(make), random_(static_cast<unsigned>(index) * 7919u + 1u), epoll_(::epoll_create1(0)) {
        // Players are dealt out by stride: with 1000 players and 4 threads, worker 1 holds 1, 5, 9
        // and so on to 997. The plan needs at least one port, for the modulo below.
        for (int p = index; p < plan.players; p += plan.threads) {
            Player player;
            player.port = plan.ports[static_cast<std::size_t>(p) % plan.ports.size()];
            player.fd = ConnectLoopback(player.port);
            player.due = -1;
            players_.push_back(std::move(player));
        }
        for (std::size_t i = 0; i < players_.size(); ++i) Watch(i);
        for (std::size_t i = 0; i < players_.size(); ++i) idle_.push_back(i);
        result_.ms.reserve(1 << 16);
    }
    ~Worker() {
        for (const Player& player : players_) ::close(player.fd);
        ::close(epoll_);
    }
    // The worker owns its sockets; a copy would close them a second time.
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    LoadResult Run(Clock::time_point start);

private:
    void Watch(std::size_t i) {
        epoll_event event{};
        event.events = EPOLLIN;
        // The index, unlike the descriptor, still names the same player after a reconnect.
        event.data.u64 = i;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, players_[i].fd, &event);
    }
    // The player must be idle, since its due time is overwritten. Due at 1.200 s and sent at
    // 1.203, a request is 3 ms late.
    void Ask(std::size_t i, double due, double now) {
        players_[i].due = due;
        result_.lateMs.push_back((now - due) * 1000.0);
        SendAll(players_[i].fd, make_(random_));
    }
    void Reconnect(std::size_t i) {
        ::close(players_[i].fd);
        // Closing the old socket took it out of epoll, so the new one has to be watched again. The
        // buffer is emptied lest half an old answer be read as the start of the next.
        players_[i].fd = ConnectLoopback(players_[i].port);
        players_[i].in.clear();
        Watch(i);
    }
    void Read(std::size_t i, double now);
    void Answered(std::size_t i, double now, bool refused);

    // Held by reference: the plan and the maker must outlive the worker.
    const LoadPlan& plan_;
    const RequestMaker& make_;
    std::mt19937 random_;
    int epoll_;
    std::vector<Player> players_;
    // Between events a player is listed here exactly when its due time is below 0. Taking from the
    // front and adding at the back passes the work round the connections.
    std::deque<std::size_t> idle_;
    std::deque<double> owed_;  // due requests that wait for a free player
    LoadResult result_;
};

void Worker::Answered(std::size_t i, double now, bool refused) {
    if (refused) ++result_.errors;
    // A refused answer is timed as well, so it appears both here and among the errors.
    result_.ms.push_back((now - players_[i].due) * 1000.0);
    players_[i].due = -1;
    if (plan_.perSecond <= 0) {
        if (now < plan_.seconds) return Ask(i, now, now);
        return idle_.push_back(i);
    }
    if (!owed_.empty()) {
        // The oldest owed request goes first and keeps its own due time: due at 2.00 s, sent at
        // 2.30 and answered at 2.35, it counts as 350 ms, not 50.
        const double due = owed_.front();
        owed_.pop_front();
        return Ask(i, due, now);
    }
    idle_.push_back(i);
}

void Worker::Read(std::size_t i, double now) {
    char buffer[kReadBytes];
    // One recv is enough for a wake-up: epoll is level-triggered here and reports the socket again
    // while bytes remain.
    const ssize_t got = ::recv(players_[i].fd, buffer, sizeof buffer, 0);
    if (got <= 0) {
        // The server closed the connection: a request in flight is lost, and the player connects again.
        const bool asking = players_[i].due >= 0;
        if (asking) ++result_.errors;
        Reconnect(i);
        // The request goes out again under its first due time, so the lost attempt is part of the
        // time it finally gets.
        if (asking) Ask(i, players_[i].due, now);
        return;
    }
    Player& player = players_[i];
    player.in.append(buffer, static_cast<std::size_t>(got));
    if (const std::size_t length = ResponseLength(player.in); length > 0 && player.due >= 0) {
        const bool refused = Refused(player.in.substr(0, length));
        player.in.erase(0, length);
        Answered(i, now, refused);
    }
}

LoadResult Worker::Run(Clock::time_point start) {
    const double interval = plan_.perSecond > 0 ? plan_.threads / plan_.perSecond : 0;
    // At 2000 requests a second, 4 threads send one each 2 ms. A random start within that interval
    // keeps them from sending in step.
    double next = Since(start) + interval * std::uniform_real_distribution<double>(0, 1)(random_);
    if (plan_.perSecond <= 0) {
        for (const std::size_t i : idle_) Ask(i, Since(start), Since(start));
        idle_.clear();
    }
    epoll_event events[kMaxEvents];
    for (double now = Since(start); now < plan_.seconds + kGraceSeconds; now = Since(start)) {
        // After its time the load stops, and what is in flight or owed has a little longer to be answered.
        if (now >= plan_.seconds && owed_.empty() && idle_.size() == players_.size()) break;
        // Catches up on all that fell due since the last turn: with next at 1.000, an interval of
        // 2 ms and now at 1.007, four requests are handled, each with its own due time.
        for (; interval > 0 && next <= now && next < plan_.seconds; next += interval) {
            if (idle_.empty()) {
                owed_.push_back(next);
                continue;
            }
            const std::size_t i = idle_.front();
            idle_.pop_front();
            Ask(i, next, now);
        }
        // Sleeps until the next request is due, or 10 ms when none is scheduled, so that the end
        // is noticed. Rounding up to whole milliseconds avoids spinning on a timeout of 0; the
        // delay shows in lateMs.
        const double wait = interval > 0 && next < plan_.seconds ? std::max(0.0, next - Since(start)) : 0.01;
        const int ready = ::epoll_wait(epoll_, events, kMaxEvents, static_cast<int>(std::ceil(wait * 1000)));
        for (int e = 0; e < ready; ++e) Read(events[e].data.u64, Since(start));
    }
    // What is still in flight or owed now went unanswered.
    for (const Player& player : players_) result_.errors += player.due >= 0 ? 1 : 0;
    result_.errors += owed_.size();
    result_.seconds = plan_.seconds;
    // The result is moved out, so a worker can run once.
    return std::move(result_);
}

}  // namespace

double LoadResult::Percentile(double fraction) const { return PercentileOf(ms, fraction); }

double LoadResult::LatePercentile(double fraction) const { return PercentileOf(lateMs, fraction); }

double PercentileOf(const std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    // Takes the nearest rank, for a fraction from 0 to 1: among 5 values 0.9 gives round(3.6) = 4,
    // the largest. nth_element puts just that rank in place, and works on a copy because it
    // reorders.
    const auto at = static_cast<std::size_t>(std::lround(fraction * static_cast<double>(sorted.size() - 1)));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

double LoadResult::Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }

LoadResult RunLoad(const LoadPlan& plan, const RequestMaker& make) {
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < plan.threads; ++t) workers.push_back(std::make_unique<Worker>(plan, t, make));
    std::vector<LoadResult> results(workers.size());
    std::vector<std::thread> threads;
    const Clock::time_point start = Clock::now();
    // Each thread writes to its own slot of a vector sized beforehand, so no lock is needed. t is
    // captured by value because the loop goes on changing it.
    for (std::size_t t = 0; t < workers.size(); ++t)
        threads.emplace_back([&, t] { results[t] = workers[t]->Run(start); });
    for (std::thread& thread : threads) thread.join();
    LoadResult all;
    all.seconds = plan.seconds;
    for (const LoadResult& result : results) {
        all.ms.insert(all.ms.end(), result.ms.begin(), result.ms.end());
        all.lateMs.insert(all.lateMs.end(), result.lateMs.begin(), result.lateMs.end());
        all.errors += result.errors;
    }
    return all;
}

IdlePlayers::IdlePlayers(int port, int count, const std::string& request) {
    for (int i = 0; i < count; ++i) {
        fds_.push_back(ConnectLoopback(port));
        // All the requests are sent before any reply is read, so the server has the whole crowd at
        // once.
        SendAll(fds_.back(), request);
    }
    for (const int fd : fds_) {
        std::string in;
        char buffer[kReadBytes];
        pollfd wait{fd, POLLIN, 0};
        // The 2 seconds limit the wait for each piece of a reply, not the whole of it. A
        // connection that times out stays open but is not counted as answered.
        while (ResponseLength(in) == 0 && ::poll(&wait, 1, 2000) > 0) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            in.append(buffer, static_cast<std::size_t>(got));
        }
        if (ResponseLength(in) > 0) ++answered_;
    }
}

IdlePlayers::~IdlePlayers() {
    for (const int fd : fds_) ::close(fd);
}

std::string PostRequest(const std::string& body) {
    // Nothing is escaped here: the body must already be form-encoded, and its size in bytes tells
    // the server where the request ends.
    return fmt::format(
        "POST /scripts/mpserver.php HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
        body.size(), body);
}

}  // namespace bench
