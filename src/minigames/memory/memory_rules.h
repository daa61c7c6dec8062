// The epic memory game's rules that need no node: the deal, the shuffle's targets and what a pair pays.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace memory {

inline constexpr int kRows = 4;
inline constexpr int kColumns = 6;
inline constexpr int kCells = kRows * kColumns;
inline constexpr int kPictures = 22;
inline constexpr int kPairs = kCells / 2;
inline constexpr int kNoPicture = -1;

using RandomSource = std::function<int()>;
// The picture of each cell, row by row from the top: twelve different pictures of the 22, each twice.
using Deal = std::array<int, kCells>;

Deal DealCards(const RandomSource& next);
// "ui_memgame_card_icon01.png" to "ui_memgame_card_icon22.png" for pictures 0 to 21.
std::string GetCardPictureName(int picture);

// One shuffle pass: a new cell for every card still lying (`lying[cell]`), never its own and never one already
// taken; the target cell of each lying card, -1 for the others.
std::array<int, kCells> ShuffleTargets(const std::array<bool, kCells>& lying, const RandomSource& next);

// The coins of the n-th pair in a row (1, 3, 5, ...).
int GetPairCoins(int streak);
// Shuffles come after the 3rd, 6th and 9th pair.
bool IsShuffleDueAfter(int pairsFound);

}  // namespace memory
