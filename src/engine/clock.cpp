#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

class SystemClock : public Clock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
    // CLOCK_BOOTTIME would count sleep; frame deltas must not, so this is steady time.
    double Monotonic() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

std::unique_ptr<Clock>& Installed() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

// 31 bits a draw, as the C library's rand() gives, from a state of our own that nothing else can disturb.
std::uint64_t g_randomState = 1;

}  // namespace

Clock& Clock::Get() { return *Installed(); }

void Clock::Install(std::unique_ptr<Clock> clock) {
    Installed() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

std::string FormatUtc(double seconds, const char* format) {
    const auto whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[64];
    return std::strftime(text, sizeof text, format, &utc) > 0 ? text : "";
}

void Random::Seed(std::uint32_t seed) { g_randomState = 0x9E3779B97F4A7C15ull ^ seed; }

std::int32_t Random::Next() {
    // A 64-bit linear congruential step; its top 31 bits are well mixed.
    g_randomState = g_randomState * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::int32_t>(g_randomState >> 33);
}

double Random::Unit() { return static_cast<double>(Next()) / (static_cast<double>(kRandMax) + 1.0); }

}  // namespace engine
