// What the side features' dialogs share: the main button under the window, the description above it, and the
// zombox chance badge.
#pragma once

#include <string>

#include "engine/geometry.h"

class OverlayLayer;
namespace engine {
class Label;
class Node;
}  // namespace engine

namespace features {

// The scale-unit factor and the window size.
float S();
engine::Size Window();

// Where a side-feature dialog's main button stands.
engine::Vec2 MainButtonPosition();
// A wrapped text of centred lines hanging from `top`, for this showing only.
engine::Label* AddWrappedText(OverlayLayer& layer, const std::string& text, engine::Vec2 top);
// The description above the button at `buttonY`.
engine::Label* AddDescription(OverlayLayer& layer, const std::string& text, float buttonY);
// A label for this showing only.
engine::Label* AddShownLabel(OverlayLayer& layer, const std::string& text, const std::string& font,
                             engine::Vec2 position, float scale, int z);
// A picture for this showing only.
engine::Node* AddShownPicture(OverlayLayer& layer, const std::string& name, engine::Vec2 position, int z);

// The zombox a video may drop: a badge reading "<percent>% chance" beside the window. ReleaseZomboxChance
// removes it; a badge already there is replaced.
class ZomboxChance {
public:
    void Create(OverlayLayer& layer, int percent);
    void Create(OverlayLayer& layer, const std::string& text, float textScale);
    void Release();
    bool IsShown() const { return badge_ != nullptr; }

private:
    engine::Node* badge_ = nullptr;
};

}  // namespace features
