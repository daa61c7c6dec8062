/*
 * Turns lifetime viruses into zombie heads, heads into a production bonus, and scores into short
 * text. The head yield is a square root worked out in one of three ranges, in double, 64-bit or
 * big arithmetic, by how large the amount is. A sacrifice then pays that yield less the heads
 * already held.
 */
#include "model/economy/score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/big_number_text.h"

namespace economy {

std::string FormatScore(int score) {
    std::string digits = std::to_string(score);
    const std::size_t n = digits.size();
    if (n <= 3) return digits;
    const std::size_t groups = n / 3;
    const std::size_t rest = n % 3;
    const std::size_t head = rest != 0 ? rest : 3;
    // Digits are cut, not rounded: 123456 has rest 0, so head is 3 and the text 123.4 with postfix
    // index 2; 1234 has rest 1 and gives 1.234, also with index 2.
    std::string text = digits.substr(0, head) + "." + digits.substr(head, 4 - head);
    // Up to three trailing zeros go, and then a point left alone.
    for (int zeros = 0; zeros < 3 && text.back() == '0'; ++zeros) text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + GetPostfixAsText(static_cast<int>(rest != 0 ? groups + 1 : groups));
}

namespace {

constexpr int kFirstLevelStars = 500;
constexpr int kStarsPerLevel = 90;
constexpr int kMostStars = 5000;
constexpr double kHeadsPerRoot = 150.0;
constexpr std::uint64_t kDoubleLimit = 1000000000000000ULL;       // whole viruses, worked out in double below
constexpr std::uint64_t kHeadsDivisor = 20000000000000ULL;        // 2e13
constexpr std::uint64_t kHeadsBorderDivisor = 40000000000000ULL;  // 4e13 above the border
const engine::BigNumber& HeadsBorder() {
    static const engine::BigNumber border = engine::BigNumber::FromString("18000000000000000000");
    return border;
}

engine::BigNumber TruncatedHeads(double heads) {
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    return engine::BigNumber(static_cast<std::uint64_t>(std::clamp(heads, 0.0, kMax)));
}

}  // namespace

int GetPlayerNextLevelCounter(int playerLevel) {
    // The product is worked out in long long so that a huge level can't overflow before the cap;
    // level 50 is the first to reach 5000.
    const long long stars = kFirstLevelStars + static_cast<long long>(std::max(playerLevel, 0)) * kStarsPerLevel;
    return static_cast<int>(std::min<long long>(stars, kMostStars));
}

engine::BigNumber CalcZombieHeadsFromLifetimeViruses(const engine::BigNumber& lifetimeViruses) {
    const engine::BigNumber viruses = lifetimeViruses / engine::BigNumber(100);
    if (viruses <= engine::BigNumber(kDoubleLimit)) {
        const double v = viruses.ToDouble();
        return TruncatedHeads(kHeadsPerRoot * std::sqrt(v / static_cast<double>(kHeadsDivisor)));
    }
    // The border still fits in 64 bits. The division drops its remainder before the root: at
    // 1.8e19 the quotient is 900000 and the heads 142302.
    if (viruses <= HeadsBorder()) {
        const std::uint64_t quotient = viruses.ToUint64() / kHeadsDivisor;
        return TruncatedHeads(kHeadsPerRoot * std::sqrt(static_cast<double>(quotient)));
    }
    const engine::BigNumber quotient = viruses / engine::BigNumber(kHeadsBorderDivisor);
    // The root is whole before it is multiplied, so heads come in steps of 150 here: a quotient of
    // 450000 has root 670 and gives 100500.
    return quotient.Sqrt() * engine::BigNumber(static_cast<std::uint64_t>(kHeadsPerRoot));
}

engine::BigNumber CalcSacrificeZombieHeads(const engine::BigNumber& lifetimeViruses,
                                           const engine::BigNumber& zombieHeads) {
    const engine::BigNumber heads = CalcZombieHeadsFromLifetimeViruses(lifetimeViruses);
    if (heads.IsZero() || heads <= zombieHeads) return {};
    return heads - zombieHeads;
}

engine::BigNumber GetZombieHeadsTotalProductionBonus(int bonusPerHead, const engine::BigNumber& zombieHeads) {
    // A negative bonus counts as 0, since the unsigned cast would make it huge.
    return zombieHeads * engine::BigNumber(static_cast<std::uint64_t>(std::max(bonusPerHead, 0)));
}

}  // namespace economy
