// The world infection map's rules that need no node: a continent's colour by its infected share, the share's text
// and the gold a level pays.
#pragma once

#include <string>

#include "engine/geometry.h"

namespace infection {

// Grey at no infected people, red when all are.
engine::Color3B GetContinentColour(float share);
// A share in percent: "12.5%", "100%", "0.0003%"; a share too small to show reads "0%".
std::string FormatInfectionPercentage(float percent);
// Gold for reaching a world infection level.
constexpr int GetRewardForLevel(int level) { return 2 * level; }

}  // namespace infection
