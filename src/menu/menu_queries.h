// What the main menu shows of the zombies that is its own: their names, and the anchors that put each figure's
// feet on its shadow in the zombie lab. The collection's rules are the model's.
#pragma once

#include <string>

#include "model/economy/collection.h"

namespace menu {

// The families by the model's type numbers.
enum class ZombieKind {
    Regular = economy::kZombieTypeRegular,
    Animal = economy::kZombieTypeAnimal,
    Epic = economy::kZombieTypeEpic
};

std::string GetZombieName(ZombieKind kind, int index);
float GetZombieAnchorXInLab(int zombie);
float GetZombieAnchorYInLab(int zombie);
float GetNonRegularZombieAnchorXInLab(ZombieKind kind, int index);

}  // namespace menu
