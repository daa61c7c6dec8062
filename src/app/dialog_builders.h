// The one set of builders from which every dialog, page and notice makes its texts and pictures: a place from the
// window's centre in scale units, one-line texts, wrapped body texts, pictures, and the "amount and icon" row. A
// builder only makes or lays out the node; the dialog places it, for one showing (OverlayLayer::AddForShow) or for
// good (OverlayLayer::AddForGood).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"

class MyMenuItem;

namespace engine {
class Label;
class MenuItem;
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

// A dialog's window picture (the main menu's, a message window's) is opaque within its rim, so the farm under it
// is not drawn there (engine::Node::SetOpaqueArea). Any other picture is left as it is.
void HidesWhatLiesUnder(engine::Sprite& window);

}  // namespace ui

// --- Buttons ---------------------------------------------------------------------------------------------------
// The look of a dialog button; its pictures are "<name>_normal.png", "_selected.png" and, unless it has none,
// "_disabled.png".
struct ButtonStyle {
    const char* pictures = "btn_big";
    const char* font = "font.fnt";
    float labelScale = 0.7f;
    engine::Color3B labelColor{59, 117, 36};
    engine::Color3B disabledColor{75, 75, 75};
    bool disabledPicture = true;
};

namespace ui {

using ButtonCallback = std::function<void(engine::MenuItem*)>;
inline constexpr engine::Vec2 kButtonLabelOffset{0.0f, 6.0f};
inline constexpr float kButtonLabelPressedDrop = 8.0f;

// A tagged button whose label, drawn at `labelScale`, stands 6 units above its centre and drops 8 when pressed.
// `onPress` runs when it goes down (the click sound), `onRelease` when it is let go over it (the action).
std::shared_ptr<MyMenuItem> Button(const ButtonStyle& style, int tag, const std::string& label, engine::Vec2 position,
                                   float labelScale, ButtonCallback onRelease, ButtonCallback onPress);

// --- The "amount and icon" row ----------------------------------------------------------------------------------
// An amount and its icon (a price and its coin, a count and its picture) stand side by side, this far apart in
// design units, and are centred together.
inline constexpr float kIconGap = 10.0f;

// The outer edges of two parts `leftWidth` and `rightWidth` wide, `gap` apart, centred together on `centreX`.
struct RowEdges {
    float left;
    float right;
};
RowEdges CentredRow(float centreX, float leftWidth, float rightWidth, float gap);

// Lays two nodes out as one centred row at their drawn widths, whatever their anchors; y stays as it is.
void LayRow(engine::Node& left, engine::Node& right, float centreX, float gap);

// A button's label and an icon beside it (not its child) as one row centred on the button: the label is anchored
// on its left and raised `labelUp`, the icon is anchored on its right and stands `iconUp` above the button's centre.
void LayButtonRow(MyMenuItem& button, engine::Node& icon, float labelUp, float iconUp, float gap);

}  // namespace ui
