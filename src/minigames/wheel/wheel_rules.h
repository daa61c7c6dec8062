// The spin-and-win wheel's rules that need no node: the prize table, the draw, the swipe and the landing.
#pragma once

#include <array>
#include <functional>
#include <string_view>

namespace wheel {

inline constexpr int kSlots = 9;
inline constexpr float kSlotDegrees = 40.0f;
inline constexpr int kNoPrize = -1;
// A swipe slower than this many turns a second does not spin the wheel.
inline constexpr float kMinSpinRevolutionsPerSecond = 1.0f;
inline constexpr float kSpinDuration = 5.0f;

enum SpinAndWinRewardKind {
    REWARD_VIRUS_1H = 0,
    REWARD_VIRUS_3H,
    REWARD_VIRUS_5H,
    REWARD_GOLD_1,
    REWARD_GOLD_3,
    REWARD_GOLD_5,
    REWARD_CORN_1,
    REWARD_CORN_3,
    REWARD_CORN_5,
    REWARD_ZOMBOX,
    REWARD_WATER,
    REWARD_BLOOD,
    REWARD_BRAIN,
    REWARD_EYE,
    REWARD_FLESH,
    REWARD_WORMS,
    REWARD_ICE,
    REWARD_LEMON,
    REWARD_PEPPER,
    REWARD_ANIMAL_CARD,
    REWARD_EPIC_COINS,
    REWARD_KINDS
};

enum class Payout { Viruses, Gold, Corn, Zombox, Ingredient, Extra, AnimalCards, EpicCoins };

// One row of the prize table: the wheel icon (also the won prize's picture), its caption and what it pays.
struct Prize {
    std::string_view image;
    std::string_view caption;
    std::string_view collectIcon;  // the floating pick-up's icon
    Payout payout;
    int amount;  // seconds of production for viruses, the ingredient or extra for those, else the count
};

// The row of a prize kind; nullptr for an empty slot or an unknown kind.
const Prize* GetPrize(int kind);

// What the draw depends on.
struct Situation {
    bool allAnimals = false;  // every animal zombie unlocked
    bool allEpics = false;    // every epic zombie unlocked
    bool lab = false;         // the zombie lab is open
    bool pets = false;        // pets are allowed
    int corn = 0;
    int cornMax = 0;
    std::array<int, 3> extrasOnStack{};
};

using RandomSource = std::function<int()>;

// Nine prizes for the nine slots, drawn from the player's situation with the C-style generator `next`.
std::array<int, kSlots> DrawPrizes(const Situation& situation, const RandomSource& next);

// (t − 1)^5 + 1: the spin's ease-out.
float BezierBlend(float t);
// Into [0, 360): exactly 360 becomes 0.
float NormalizeRotation(float degrees);
// The slot under the pointer at the top for a wheel rotation (degrees, clockwise).
int GetLandedSlot(float rotation);
// The angle (degrees, clockwise from the wheel's start line) of a slot's middle.
float GetSlotMiddle(int slot);
// The pointer's tilt when a border between two slots passed under it as the wheel turned from r0 to r1 (degrees,
// clockwise): −10 turning clockwise, +10 counter-clockwise, 0 when no border passed.
float GetPointerTick(float r0, float r1);
// The finger's sweep from angle a0 to a1 (degrees in [0, 360), counter-clockwise), across the 0/360 line too.
float GetSweepDegrees(float a0, float a1);
// Turns a second of a swipe; 0 when no time passed.
float GetSwipeSpeed(float revolutions, double elapsedSeconds);

}  // namespace wheel
