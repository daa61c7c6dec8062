// The one clock and the one random source (tests replace both), and a time of the clock as text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock seconds since the Unix epoch; time the computer slept counts.
    virtual double Now() const = 0;
    // Seconds since an arbitrary start, never going back; drives frame deltas.
    virtual double Monotonic() const = 0;

    static Clock& Get();
    // Replaces the clock; null restores the system clock.
    static void Install(std::unique_ptr<Clock> clock);
};

// The installed clock's wall-clock seconds: what most callers ask of it.
inline double Now() { return Clock::Get().Now(); }

// A clock that moves only when told to: the harness and the tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(double now = 0.0) : now_(now) {}
    double Now() const override { return now_; }
    double Monotonic() const override { return monotonic_; }
    void Advance(double seconds) {
        now_ += seconds;
        monotonic_ += seconds > 0 ? seconds : 0;
    }
    // Moves the wall clock only (a jump while away, also backwards).
    void SetNow(double now) { now_ = now; }

private:
    double now_;
    double monotonic_ = 0.0;
};

// A wall-clock time, cut to whole seconds, as UTC text in a strftime format ("%Y-%m-%d %H:%M:%S").
std::string FormatUtc(double seconds, const char* format);

// rand() with 2^31 values, 0 to kRandMax, seeded by the game.
class Random {
public:
    static constexpr std::int32_t kRandMax = 0x7fffffff;
    static void Seed(std::uint32_t seed);
    static std::int32_t Next();
    // Uniform in [0, 1), worked out in double so that it stays below 1.
    static double Unit();
    // a + r * b, the game's way of drawing intervals.
    static double Between(double a, double b) { return a + Unit() * b; }
};

}  // namespace engine
