// What the side features' dialogs share: the main button under the window, the description above it, and the
// base of those that offer a video.
#pragma once

#include <string>

#include "app/message_window_layer.h"
#include "engine/geometry.h"

class OverlayLayer;
namespace engine {
class Label;
class Node;
}  // namespace engine

namespace features {

// Where a side-feature dialog's main button stands.
engine::Vec2 MainButtonPosition();
// A wrapped text of centred lines hanging from `top`, for this showing only.
engine::Label* AddWrappedText(OverlayLayer& layer, const std::string& text, engine::Vec2 top);
// The description above the button at `buttonY`.
engine::Label* AddDescription(OverlayLayer& layer, const std::string& text, float buttonY);
// A side feature's dialog with a video on offer: it updates while shown, and its videos are logged under the
// feature's name.
class VideoOfferLayer : public MessageWindowLayer {
public:
    explicit VideoOfferLayer(const char* videoLogName) : videoLogName_(videoLogName) {}
    void OnHide() override;
    std::string GetVideoAdWatchLogParam() override { return videoLogName_; }

private:
    const char* videoLogName_;
};

}  // namespace features
