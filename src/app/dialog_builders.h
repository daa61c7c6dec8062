// The one set of builders from which every dialog, page and notice makes its texts and pictures: a place from the
// window's centre in scale units, one-line texts, wrapped body texts and pictures. A builder only makes the node;
// the dialog places it, for one showing (OverlayLayer::AddForShow) or for good (OverlayLayer::AddToContent).
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace ui {

inline constexpr const char* kFont = "font.fnt";
inline constexpr const char* kOutlinedFont = "font_outlined.fnt";
inline constexpr engine::Color3B kYellow{244, 255, 0};

// The place on screen (x, y) from the window's centre, which is the screen's once the window has slid in.
engine::Vec2 At(float x, float y);
inline engine::Vec2 At(engine::Vec2 offset) { return At(offset.x, offset.y); }

// A one-line label.
std::shared_ptr<engine::Label> Text(const std::string& text, engine::Vec2 position, float scale,
                                    const std::string& font = kFont);
inline constexpr float kBodyWrapWidth = 800.0f;

// A centred text hanging from its top centre, wrapped so that its lines keep `wrapWidth` units on screen.
std::shared_ptr<engine::Label> BodyText(const std::string& text, engine::Vec2 position, float scale,
                                        float wrapWidth = kBodyWrapWidth);
std::shared_ptr<engine::Sprite> Picture(const std::string& name, engine::Vec2 position, float scale = 1.0f);

// A board behind a title or a message, as a picker's band across the screen: a flat board of `colour` in an ink
// edge, with the farm's one shade and one shine. `centre` is the board's middle.
std::shared_ptr<engine::Node> Banner(engine::Vec2 centre, float width, float height, engine::Color3B colour);
// A title on the pink ribbon of the windows. The ribbon is the label's child, so it shows and hides with it.
std::shared_ptr<engine::Label> RibbonTitle(const std::string& text, engine::Vec2 position, float scale);

}  // namespace ui
