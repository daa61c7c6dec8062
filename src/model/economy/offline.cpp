/*
 * Sizes each replay step by the nearest limit and drains the food: a fed level of 0.05 lasts about
 * 4320 seconds.
 */
#include "model/economy/offline.h"

#include <algorithm>

namespace economy {

double NextReplayStep(double rest, double fedLevel, double popcornTime) {
    double step = std::min({rest, kLongestReplayStep, fedLevel / kFedLevelPerSecond});
    // A popcorn time of 0 means no boost and sets no limit.
    if (popcornTime > 0.0 && step > popcornTime) step = popcornTime;
    return std::max(step, 0.0);
}

double FedLevelAfter(double fedLevel, double seconds) { return std::max(fedLevel - seconds * kFedLevelPerSecond, 0.0); }

}  // namespace economy
