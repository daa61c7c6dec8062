// What the multiplayer tabs place in their panels: texts, pictures and the tabs' buttons, at screen positions in
// design units (the panel's content starts at the screen's origin).
#pragma once

#include <memory>
#include <string>

#include "app/overlay_layer.h"
#include "engine/geometry.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class MyMenuItem;
class Tab;

namespace mp_tabs {

inline constexpr const char* kFont = "font.fnt";
inline constexpr const char* kOutlinedFont = "font_outlined.fnt";
// The TrueType face of player names, which may hold any character.
inline constexpr const char* kNameFont = "DejaVuSans-Bold.ttf";
inline constexpr float kNameFontSize = 40.0f;
inline constexpr engine::Color3B kYellow{244, 255, 0};
inline constexpr engine::Color3B kRowColor{39, 36, 63};
inline constexpr engine::Color3B kOwnRowColor{93, 36, 63};
inline constexpr engine::Color3B kFrameColor{0, 62, 109};
inline constexpr engine::Color3B kRankColor{0, 216, 255};

// The screen's centre moved by (x, y) scale units.
engine::Vec2 FromCentre(float x, float y);

engine::Label* AddText(engine::Node& parent, const std::string& text, engine::Vec2 position, float scale, int z,
                       const std::string& font = kFont);
// Centred lines hanging from their top centre, wrapped so that they keep `width` units on screen.
engine::Label* AddWrappedText(engine::Node& parent, const std::string& text, engine::Vec2 position, float scale,
                              float width, int z);
// Gives a label `scale`, or less when its text would reach wider than `width` units on screen: a long player
// name is drawn smaller instead of running out of its place.
void FitToWidth(engine::Label& label, float scale, float width);
engine::Sprite* AddPicture(engine::Node& parent, const std::string& name, engine::Vec2 position, int z, int tag = -1);
// A button of a tab: `pictures` + "_normal.png" and "_selected.png", its label in font.fnt, calling the tab's
// MenuCallback on release and MenuOnSelectedCallback on the press.
MyMenuItem* AddButton(Tab& tab, MenuItems& items, int tag, const std::string& pictures, const std::string& label,
                      float labelScale, engine::Vec2 position);

}  // namespace mp_tabs
