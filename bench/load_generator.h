// Players for the server benchmark: each holds one kept-alive connection, as the game's client does, and asks one
// thing at a time. Requests leave on a schedule of their own (so many a second, whatever the server does), and a
// request's time runs from the moment it was due, so a server that falls behind is seen to.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace bench {

// The whole HTTP request a player sends next.
using RequestMaker = std::function<std::string(std::mt19937& random)>;

struct LoadResult {
    std::vector<double> ms;      // every answered request's time
    std::vector<double> lateMs;  // how late each request left the generator: its own delay, not the server's
    std::size_t errors = 0;      // refused, failed or unanswered requests
    double seconds = 0;
    double PerSecond() const { return static_cast<double>(ms.size()) / seconds; }
    double Percentile(double fraction) const;
    double LatePercentile(double fraction) const;
    double Worst() const;
};

struct LoadPlan {
    std::vector<int> ports;  // the players are dealt out among them, as a balancer would
    int players = 1000;      // connections held open
    double perSecond = 0;    // requests a second; 0 asks again as soon as an answer comes
    double seconds = 5;
    int threads = 4;
};

LoadResult RunLoad(const LoadPlan& plan, const RequestMaker& make);

double PercentileOf(const std::vector<double>& values, double fraction);

// Connections that are opened, ask once, and then stay idle; closed when the value goes.
class IdlePlayers {
public:
    IdlePlayers(int port, int count, const std::string& request);
    ~IdlePlayers();
    IdlePlayers(const IdlePlayers&) = delete;
    IdlePlayers& operator=(const IdlePlayers&) = delete;
    std::size_t Answered() const { return answered_; }

private:
    std::vector<int> fds_;
    std::size_t answered_ = 0;
};

// A POST of a form to the server's endpoint.
std::string PostRequest(const std::string& body);

}  // namespace bench
