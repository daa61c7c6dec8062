// What the two locked mini-game notices share: the headline above their pictures and the text below them, and
// the band at the window's foot with what the player has collected of the game's currency. Each is added for
// the notice's showing only.
#pragma once

#include <string>

class OverlayLayer;

namespace minigames {

inline constexpr int kNoticeZPicture = 93;
inline constexpr int kNoticeZText = 94;

// Before the fourth plot the notice tells how the game opens; once every zombie it unlocks is complete, it
// congratulates. `belowY` is the second text's top, from the window's centre.
struct NoticeTexts {
    std::string locked;
    std::string lockedBelow;
    std::string finishedBelow;
    float belowY = 0.0f;
};
void AddNoticeTexts(OverlayLayer& notice, const NoticeTexts& texts, bool finished);

// "You collected:" at the band's left, the count and its icon at its right.
void AddCollectedBand(OverlayLayer& notice, const std::string& icon, float iconScale, int count);

}  // namespace minigames
