/*
 * Draws the wheel's nine prizes and does the angle arithmetic for spinning it, keeping no state
 * between calls. DrawPrizes pools six currency prizes, one zombox or corn prize and two extras or
 * fallbacks, then deals them out at random, one per slot. The steps share the caller's generator,
 * so reordering them or their rolls changes what a given number sequence yields. For landing and
 * ticks, slots run clockwise from the start line and the pointer stands at 270 degrees.
 */
#include "minigames/wheel/wheel_rules.h"

#include <cmath>
#include <vector>

namespace wheel {
namespace {

using enum Payout;

// Rows are looked up by SpinAndWinRewardKind, so their order must match the enum: REWARD_ZOMBOX is
// 9 and its row has index 9.
constexpr std::array<Prize, REWARD_KINDS> kPrizes{{
    {"spinandwin_reward_virus1.png", "1h VIRUS PROD.", "icon_virus.png", Viruses, 3600},
    {"spinandwin_reward_virus2.png", "3h VIRUS PROD.", "icon_virus.png", Viruses, 10800},
    {"spinandwin_reward_virus3.png", "5h VIRUS PROD.", "icon_virus.png", Viruses, 18000},
    {"spinandwin_reward_gold1.png", "1 GOLD", "icon_gold.png", Gold, 1},
    {"spinandwin_reward_gold2.png", "3 GOLD", "icon_gold.png", Gold, 3},
    {"spinandwin_reward_gold3.png", "5 GOLD", "icon_gold.png", Gold, 5},
    {"spinandwin_reward_corn1.png", "1 CORN", "icon_corn.png", Corn, 1},
    {"spinandwin_reward_corn2.png", "3 CORN", "icon_corn.png", Corn, 3},
    {"spinandwin_reward_corn3.png", "5 CORN", "icon_corn.png", Corn, 5},
    {"spinandwin_reward_zombox.png", "ZOMBOX", "icon_zombox.png", Zombox, 1},
    {"spinandwin_reward_water.png", "WATER", "icon_ingredient_water.png", Ingredient, 0},
    {"spinandwin_reward_blood.png", "BLOOD", "icon_ingredient_blood.png", Ingredient, 1},
    {"spinandwin_reward_brain.png", "BRAIN", "icon_ingredient_brain.png", Ingredient, 2},
    {"spinandwin_reward_eye.png", "EYE", "icon_ingredient_eye.png", Ingredient, 3},
    {"spinandwin_reward_flesh.png", "FLESH", "icon_ingredient_flesh.png", Ingredient, 4},
    {"spinandwin_reward_worms.png", "WORMS", "icon_ingredient_worms.png", Ingredient, 5},
    {"spinandwin_reward_ice.png", "ICE", "icon_ingredient_ice.png", Extra, 0},
    {"spinandwin_reward_lemon.png", "LEMON", "icon_ingredient_lemon.png", Extra, 1},
    {"spinandwin_reward_pepper.png", "PEPPER", "icon_ingredient_pepper.png", Extra, 2},
    {"spinandwin_reward_animal_card.png", "ANIMAL CARD", "animal_card.png", AnimalCards, 1},
    {"spinandwin_reward_epic_coin.png", "EPIC COINS", "icon_epic_coin.png", EpicCoins, 5},
}};

// Kinds are formed as a family's first value plus an offset below these counts, so each family
// must stay consecutive in the enum.
constexpr int kVirusKinds = 3;
constexpr int kGoldKinds = 3;
constexpr int kExtras = 3;

struct Draw {
    const Situation& situation;
    const RandomSource& next;
    std::vector<int> pool;

    // n must be above 0 and next must give non-negative numbers, since % keeps the sign: -5 % 3 is
    // -2.
    int Roll(int n) const { return next() % n; }
    bool AnimalCardsLeft() const { return !situation.allAnimals && situation.lab; }
    bool EpicCoinsLeft() const { return !situation.allEpics && situation.lab; }

    // 29 in 100 a virus prize (or an animal card), 30 a gold prize (or epic coins), 41 a zombox.
    int Fallback() const {
        const int d = Roll(100);
        if (d <= 28) {
            // The roll comes before the check, so a number is used up even when no card can be
            // given. With cards left, 39 of 100 rolls here give one.
            const bool card = Roll(100) <= 38 && AnimalCardsLeft();
            return card ? REWARD_ANIMAL_CARD : REWARD_VIRUS_1H + Roll(kVirusKinds);
        }
        if (d <= 58) {
            const bool coins = Roll(100) <= 38 && EpicCoinsLeft();
            return coins ? REWARD_EPIC_COINS : REWARD_GOLD_1 + Roll(kGoldKinds);
        }
        return REWARD_ZOMBOX;
    }

    void AddCurrencies() {
        for (int i = 0; i < (situation.allAnimals ? 3 : 2); ++i) pool.push_back(REWARD_VIRUS_1H + Roll(kVirusKinds));
        if (!situation.allAnimals) pool.push_back(REWARD_ANIMAL_CARD);
        for (int i = 0; i < (situation.allEpics ? 3 : 2); ++i) pool.push_back(REWARD_GOLD_1 + Roll(kGoldKinds));
        if (!situation.allEpics) pool.push_back(REWARD_EPIC_COINS);
    }

    // A zombox, or as much corn as the stack has room for.
    void AddZomboxOrCorn() {
        std::vector<int> picks{REWARD_ZOMBOX};
        if (situation.pets) {
            const int c = situation.corn;
            const int m = situation.cornMax;
            if (c < m) picks.push_back(REWARD_CORN_1);
            if (c <= m - 2) picks.push_back(REWARD_CORN_3);
            if (c <= m - 3) picks.push_back(REWARD_CORN_5);
        }
        pool.push_back(picks[static_cast<std::size_t>(Roll(static_cast<int>(picks.size())))]);
    }

    // The extras that run short, twice when very short; the fallback table makes up for too few.
    void AddExtras() {
        std::vector<int> extras;
        if (!situation.allAnimals && situation.lab) {
            for (int e = 0; e < kExtras; ++e) {
                const int n = situation.extrasOnStack[static_cast<std::size_t>(e)];
                // With 5, 4 and 3 on the stack the list is lemon, pepper, pepper, so pepper has
                // two chances in three on each pick.
                if (n <= 4) extras.push_back(REWARD_ICE + e);
                if (n <= 3) extras.push_back(REWARD_ICE + e);
            }
        }
        if (extras.size() >= 2) {
            for (int i = 0; i < 2; ++i)
                pool.push_back(extras[static_cast<std::size_t>(Roll(static_cast<int>(extras.size())))]);
            return;
        }
        for (std::size_t i = extras.size(); i < 2; ++i) pool.push_back(Fallback());
        if (extras.size() == 1) pool.push_back(extras.front());
    }
};

}  // namespace

const Prize* GetPrize(int kind) {
    if (kind < 0 || kind >= REWARD_KINDS) return nullptr;
    return &kPrizes[static_cast<std::size_t>(kind)];
}

std::array<int, kSlots> DrawPrizes(const Situation& situation, const RandomSource& next) {
    Draw draw{situation, next, {}};
    draw.AddCurrencies();
    draw.AddZomboxOrCorn();
    draw.AddExtras();
    std::array<int, kSlots> slots{};
    slots.fill(kNoPrize);
    for (int& slot : slots) {
        if (draw.pool.empty()) break;
        const auto k = static_cast<std::size_t>(draw.Roll(static_cast<int>(draw.pool.size())));
        slot = draw.pool[k];
        // Taking the entry out means each pooled prize is dealt at most once; a kind repeats only
        // if it was pooled more than once.
        draw.pool.erase(draw.pool.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return slots;
}

// Expects t from 0 to 1 and doesn't clamp it. At 0.5 the result is already 0.96875, so the second
// half covers only the last 3 percent or so.
float BezierBlend(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}

float NormalizeRotation(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -30 becomes 330. A tiny negative can round up to exactly 360 in
    // float, which the next check turns into 0.
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r = 0.0f;
    return r;
}

// Slot k covers angles above 40k up to 40k + 40, so a border belongs to the lower slot. Rotation 0
// gives a = 270, or 6.75 slots, hence slot 6; rotation 30 gives 240 and slot 5.
int GetLandedSlot(float rotation) {
    float a = 270.0f - NormalizeRotation(rotation);
    if (a <= 0.0f) a += 360.0f;  // a = 0 counts as 360, the end of slot 8
    const int slot = static_cast<int>(std::ceil(a / kSlotDegrees)) - 1;
    return slot < 0 ? 0 : (slot >= kSlots ? kSlots - 1 : slot);
}

float GetSlotMiddle(int slot) { return kSlotDegrees * static_cast<float>(slot) + kSlotDegrees / 2.0f; }

// Needs rotations that run on, not normalized ones: 359 to 361 stays in one slot, but 359 to 1
// would look like a counter-clockwise tick. From 29 to 31 the border index goes from 2 to 3,
// giving -10.
float GetPointerTick(float r0, float r1) {
    // The pointer stands at the top, 270 degrees clockwise from the start line: a border is under it when the
    // rotation plus 90 is a whole number of slots.
    const auto border = [](float r) { return std::floor((r + 90.0f) / kSlotDegrees); };
    if (border(r0) == border(r1)) return 0.0f;
    return r1 > r0 ? -10.0f : 10.0f;
}

// From 350 to 10 gives 20, and from 10 to 350 gives -20. Steps must stay under 90 degrees for
// every crossing to be recognized.
float GetSweepDegrees(float a0, float a1) {
    if (a1 > 270.0f && a0 < 90.0f) return a1 - (a0 + 360.0f);
    if (a1 < 90.0f && a0 > 270.0f) return a1 - (a0 - 360.0f);
    return a1 - a0;
}

// The negated test also catches NaN. The sweep's sign is kept: -0.5 turns in 0.25 seconds gives
// -2.
float GetSwipeSpeed(float revolutions, double elapsedSeconds) {
    if (!(elapsedSeconds > 0.0)) return 0.0f;
    return static_cast<float>(revolutions / elapsedSeconds);
}

}  // namespace wheel
