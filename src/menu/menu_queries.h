// What the main menu reads of the game state: which pages are open, which zomboxes can still help, and the
// zombie lab's names, pieces and the anchors that put each figure's feet on its shadow.
#pragma once

#include <string>

struct GameState;

namespace menu {

enum class ZombieKind { Regular = 0, Animal = 1, Epic = 2 };

// The zombies the daily rewards give.
inline constexpr int kFirstDailyRewardZombie = 36;

// The zomboxes and the lab open with the 4th plot, the babes with the 5th, the pets with the 6th.
bool IsZombieLabUnlocked(const GameState& state);
bool IsBabesUnlocked(const GameState& state);
bool IsPetsUnlocked(const GameState& state);

// Some regular zombie can still gain a part: below the top rank, and not a locked daily-reward zombie.
bool CanClaimZombox(const GameState& state);
bool CanClaimZombox(const GameState& state, int zombie);

bool IsDailyRewardZombie(int zombie);
bool IsZombieUnlocked(const GameState& state, int zombie);
int GetZombieRank(const GameState& state, int zombie);
bool HasZombiePartHead(const GameState& state, int zombie);
bool HasZombiePartBody(const GameState& state, int zombie);
bool HasZombiePartArm1(const GameState& state, int zombie);
bool HasZombiePartArm2(const GameState& state, int zombie);
bool HasZombieAllParts(const GameState& state, int zombie);
// How many of the four parts towards the next rank are there.
int CountZombieParts(const GameState& state, int zombie);

bool IsNonRegularZombiePieceUnlocked(const GameState& state, ZombieKind kind, int index, int piece);
bool IsNonRegularZombieUnlocked(const GameState& state, ZombieKind kind, int index);
// A locked piece at random, -1 when none is left.
int GetNonRegularZombieRandomLockedPiece(const GameState& state, ZombieKind kind, int index);

std::string GetZombieName(ZombieKind kind, int index);
float GetZombieAnchorXInLab(int zombie);
float GetZombieAnchorYInLab(int zombie);
float GetNonRegularZombieAnchorXInLab(ZombieKind kind, int index);

}  // namespace menu
