// The game's window: an SDL window with an OpenGL ES 2 context, letterboxed to the design size.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/texture.h"

struct SDL_Window;

namespace engine {

// A rectangle of framebuffer pixels, origin at the bottom left as GL counts them.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const Viewport&) const = default;
};

// The design height for a window's shape: 2048 units wide, as tall as the shape asks within 1152 to 1536.
Size DesignSizeForWindow(int windowWidth, int windowHeight);

// Where the design picture lies in the drawable, keeping its aspect, with bars on the sides that are left.
class Letterbox {
public:
    Letterbox() = default;
    // `window*` is the window's size in the units of mouse events; the drawable may have more pixels.
    Letterbox(Size design, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    const Viewport& GetViewport() const { return viewport_; }
    Size DesignSize() const { return design_; }
    // A point of the window (from its top left, y down) in design units (y up); outside the picture it
    // lies outside 0..width, 0..height.
    Vec2 ToDesign(float windowX, float windowY) const;

private:
    Size design_;
    Viewport viewport_;
    int drawableHeight_ = 0;
    float pixelsPerPointX_ = 1.0f;
    float pixelsPerPointY_ = 1.0f;
};

// The buffers of the GL context, in bits; a colour channel of 0 is left to the driver.
struct GLContextAttributes {
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int multisamples = 0;
};

struct WindowOptions {
    std::string title = "Moldacre";
    int width = 1280;
    int height = 720;
    // Fixed for the whole run; empty means DesignSizeForWindow(width, height).
    Size designSize;
    bool fullscreen = false;
    bool resizable = true;
    const Image* icon = nullptr;
    GLContextAttributes glContext;
    // Made out of sight, for Show to bring up once the game knows it can start.
    bool hidden = false;
};

// The design size a window is made with: the one asked for; else the window's shape, which in full screen is
// the display's (when its size is known, above 0), whatever the windowed size.
Size DesignSizeForOptions(const WindowOptions& options, int displayWidth, int displayHeight);

class Window {
public:
    // Null, with the reason in `error`, when there is no display or no GL ES 2 context.
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Call when SDL reports a new size or full-screen state, so the letterbox follows.
    void OnResized();
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool IsFullscreen() const { return fullscreen_; }
    void SetTitle(const std::string& title);
    void SetIcon(const Image& icon);
    // Brings up a window made hidden.
    void Show();

    const Letterbox& GetLetterbox() const { return letterbox_; }
    Size DesignSize() const { return letterbox_.DesignSize(); }
    Vec2 ToDesign(float windowX, float windowY) const { return letterbox_.ToDesign(windowX, windowY); }

    void Swap();
    // The design picture as drawn so far (call before Swap), rows from the top, opaque.
    Image Capture() const;

    SDL_Window* Handle() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    Letterbox letterbox_;
    bool fullscreen_ = false;
};

}  // namespace engine
