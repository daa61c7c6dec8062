// Where the farm and its HUD stand on a screen of the current size: the window in design units, the scale unit
// and the insets that keep the edge elements inside a tall phone's usable area.
#pragma once

#include "engine/geometry.h"

namespace hud {

// Margin of the edge elements on a tall phone; 0 elsewhere.
inline constexpr float kTallScreenDeltaX = 100.0f;
inline constexpr float kTallScreenDeltaY = 60.0f;

// Plot 0 is the bottom plot of the diamond, this far below the centre.
inline constexpr float kPlotDiamondDrop = 460.0f;
// The HUD's buttons and notices stand this far in from the screen's edges, in scale units.
inline constexpr float kButtonFromEdge = 110.0f;
// What a plot pays flies from just below its middle.
inline constexpr float kCollectFromBelowPlot = 66.0f;

struct Layout {
    float W = 2048.0f;
    float H = 1152.0f;
    float s = 1.0f;   // the scale unit
    float dX = 0.0f;  // tall-screen insets
    float dY = 0.0f;

    // The whole window; the insets follow the scale unit, which is below 1 only on a tall phone.
    static Layout ForScreen(engine::Size window, float scaleUnit);

    // A place relative to the screen's centre, in scale units.
    engine::Vec2 C(float a, float b) const { return {W / 2.0f + a * s, H / 2.0f + b * s}; }
    // A place relative to another, in scale units.
    engine::Vec2 Offset(engine::Vec2 from, float a, float b) const { return {from.x + a * s, from.y + b * s}; }
    bool IsTallScreen() const { return dX > 0.0f; }

    // Plot 0 to 8 of the diamond; any other index stands where plot 0 does.
    engine::Vec2 ZombiePlotPosition(int plot) const;
};

}  // namespace hud
