// The time away, replayed in steps: none longer than two hours, none past the end of the zombies' food or
// of the popcorn boost.
#pragma once

namespace economy {

inline constexpr double kLongestReplayStep = 7200.0;
// The zombies eat one whole fed level in about a day.
inline constexpr double kFedLevelPerSecond = 1.157407407e-5;

double NextReplayStep(double rest, double fedLevel, double popcornTime);
// The fed level after `seconds` of eating, never below 0.
double FedLevelAfter(double fedLevel, double seconds);

}  // namespace economy
