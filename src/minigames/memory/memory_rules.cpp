/*
 * Deals the cards, picks shuffle targets and works out what a pair pays, all as functions without
 * state of their own. Chance comes in through `next`, whose numbers must not be negative, since
 * each is reduced with % to an index.
 */
#include "minigames/memory/memory_rules.h"

#include <vector>

#include <fmt/format.h>

namespace memory {

// Draws without putting back, twice: twelve pictures leave the pool of 22, so none is picked
// again, then the deck of 24 empties into the cells.
Deal DealCards(const RandomSource& next) {
    std::vector<int> pool(kPictures);
    for (int picture = 0; picture < kPictures; ++picture) pool[static_cast<std::size_t>(picture)] = picture;
    std::vector<int> deck;
    for (int pair = 0; pair < kPairs; ++pair) {
        const auto pick = static_cast<std::size_t>(next() % static_cast<int>(pool.size()));
        deck.push_back(pool[pick]);
        deck.push_back(pool[pick]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    Deal deal{};
    for (int& cell : deal) {
        const auto pick = static_cast<std::size_t>(next() % static_cast<int>(deck.size()));
        cell = deck[pick];
        deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return deal;
}

std::string GetCardPictureName(int picture) { return fmt::format("ui_memgame_card_icon{:02}.png", picture + 1); }

std::array<int, kCells> ShuffleTargets(const std::array<bool, kCells>& lying, const RandomSource& next) {
    std::array<int, kCells> targets{};
    targets.fill(-1);
    std::array<bool, kCells> taken{};
    // Each lying card needs a free cell besides its own, or the draw would never end. With 18
    // cards lying, the last one still has 24 - 17 = 7 untaken cells, at most one of them its own.
    for (int cell = 0; cell < kCells; ++cell) {
        if (!lying[static_cast<std::size_t>(cell)]) continue;
        int target = cell;
        // A row, then a column, drawn again until the cell is another and free.
        while (target == cell || taken[static_cast<std::size_t>(target)]) {
            const int row = next() % kRows;
            const int column = next() % kColumns;
            target = row * kColumns + column;
        }
        taken[static_cast<std::size_t>(target)] = true;
        targets[static_cast<std::size_t>(cell)] = target;
    }
    return targets;
}

int GetPairCoins(int streak) { return 2 * streak - 1; }

bool IsShuffleDueAfter(int pairsFound) { return pairsFound == 3 || pairsFound == 6 || pairsFound == 9; }

}  // namespace memory
