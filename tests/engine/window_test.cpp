// The design size a window is made with: asked for, the window's shape, or in full screen the display's.
#include <gtest/gtest.h>

#include "engine/window.h"

using engine::DesignSizeForOptions;
using engine::Size;
using engine::WindowOptions;

// The expected sizes are all 2048 wide unless a design is asked for, and the height follows the
// shape: 2048 * 1080 / 1920 = 1152 for the window, 2048 * 900 / 1440 = 1280 for the 16:10 display.
TEST(WindowDesign, FullScreenTakesTheDisplaysShapeAndAnAskedDesignWins) {
    // Leaving out the design means none is asked for.
    auto options = [](int width, int height, bool fullscreen, Size design = {}) {
        WindowOptions made;
        made.width = width;
        made.height = height;
        made.fullscreen = fullscreen;
        made.designSize = design;
        return made;
    };
    const struct {
        const char* what;
        WindowOptions options;
        int displayWidth, displayHeight;
        // With a display of 0 by 0 the window's own 1024x768 decides: 2048 * 768 / 1024 = 1536.
        Size expected;
    } cases[] = {
        {"a window keeps its own shape", options(1920, 1080, false), 1024, 768, {2048, 1152}},
        {"full screen on a 4:3 display", options(1920, 1080, true), 1024, 768, {2048, 1536}},
        {"full screen on a 16:10 display", options(1024, 768, true), 1440, 900, {2048, 1280}},
        {"full screen, display unknown", options(1024, 768, true), 0, 0, {2048, 1536}},
        {"an asked design wins", options(1920, 1080, true, {2048, 1400}), 1024, 768, {2048, 1400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesignSizeForOptions(c.options, c.displayWidth, c.displayHeight), c.expected) << c.what;
}
