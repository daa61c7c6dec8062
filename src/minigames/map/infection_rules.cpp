#include "minigames/map/infection_rules.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace infection {
namespace {

struct Rgb {
    float r, g, b;
};
constexpr Rgb kHealthy{0.2f, 0.2f, 0.2f};
constexpr Rgb kInfected{0.996f, 0.188f, 0.251f};
// The colour's time stops just short of its last key.
constexpr float kLastTime = 1.0f - 0.0001f;

// Below each threshold a share shows one more decimal.
struct Precision {
    float atLeast;
    int decimals;
};
constexpr std::array<Precision, 5> kSmallShares{{
    {0.001f, 3},
    {0.0001f, 4},
    {0.00001f, 5},
    {0.000001f, 6},
    {0.0000001f, 7},
}};

std::uint8_t Channel(float from, float to, float t) {
    return static_cast<std::uint8_t>((from + (to - from) * t) * 255.0f);
}

}  // namespace

engine::Color3B GetContinentColour(float share) {
    const float t = std::clamp(share, 0.0f, kLastTime);
    return {Channel(kHealthy.r, kInfected.r, t), Channel(kHealthy.g, kInfected.g, t),
            Channel(kHealthy.b, kInfected.b, t)};
}

std::string FormatInfectionPercentage(float percent) {
    if (percent >= 0.01f || percent == 0.0f) {
        std::string text = fmt::format("{:.2f}", percent);
        if (const auto cut = text.find(".00"); cut != std::string::npos) text.erase(cut);
        return text + "%";
    }
    for (const Precision& precision : kSmallShares) {
        if (percent < precision.atLeast) continue;
        std::string text = fmt::format("{:.{}f}", percent, precision.decimals);
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        return text + "%";
    }
    return "0%";  // above 0 but too small to show a digit
}

}  // namespace infection
