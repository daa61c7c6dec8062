#include "mainscreen/hud/hud_layout.h"

#include <array>

#include "model/state/zombie_plot_record.h"

namespace hud {
namespace {

// The plots' offsets from plot 0, which lies at the bottom of the diamond and in front of the others.
constexpr std::array<engine::Vec2, kPlotCount> kPlotOffsets{{
    {0, 0},
    {-250, 150},
    {-500, 300},
    {250, 150},
    {0, 300},
    {-250, 450},
    {500, 300},
    {250, 450},
    {0, 600},
}};

}  // namespace

Layout Layout::ForScreen(engine::Size window, float scaleUnit) {
    const bool tall = scaleUnit < 1.0f;
    return {window.width, window.height, scaleUnit, tall ? kTallScreenDeltaX : 0.0f, tall ? kTallScreenDeltaY : 0.0f};
}

engine::Vec2 Layout::ZombiePlotPosition(int plot) const {
    const engine::Vec2 offset =
        plot >= 1 && plot < static_cast<int>(kPlotOffsets.size()) ? kPlotOffsets[plot] : kPlotOffsets[0];
    return {W / 2.0f + offset.x * s, H / 2.0f - kPlotDiamondDrop * s + offset.y * s};
}

}  // namespace hud
