// Frame animation: a sprite shows a list of pictures in turn.
#pragma once

#include <string>
#include <vector>

#include "engine/action.h"

namespace engine {

struct Animation {
    std::vector<std::string> pictures;
    float delayPerFrame = 0.1f;
    // Shows the picture the sprite had before, once the animation ends or is stopped.
    bool restoreOriginal = false;
    int loops = 1;

    float Duration() const { return delayPerFrame * static_cast<float>(pictures.size()) * static_cast<float>(loops); }
};

// Runs on a sprite; on any other node it does nothing.
FiniteActionPtr Animate(Animation animation);

}  // namespace engine
