/*
 * Creates the SDL window with its OpenGL ES 2 context and maps window points to design units.
 * Create picks the design size once; OnResized keeps it and rebuilds the Letterbox, which centres
 * that size in the drawable and converts pointer positions. Creating or deleting a context raises
 * a generation counter, which tells MaxTextureSize that its cached value is stale.
 */
#include "engine/window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/gl.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr float kDesignWidth = 2048.0f;
constexpr float kMinDesignHeight = 1152.0f;
constexpr float kMaxDesignHeight = 1536.0f;

unsigned g_contextGeneration = 0;

// SDL surfaces over an Image's bytes, which stay owned by the Image.
SDL_Surface* SurfaceOver(const Image& image) {
    // The const_cast only serves SDL's signature. SDL does not free pixels passed in this way, and
    // the Image must outlive the surface.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height,
                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

namespace gl {
unsigned ContextGeneration() { return g_contextGeneration; }
void NoteContextChanged() { ++g_contextGeneration; }

int MaxTextureSize() {
    static unsigned askedIn = 0;
    static GLint largest = 0;
    // Asks GL once per context, and again while the answer is not positive, so a failed query is
    // not cached. The context must be current.
    if (askedIn != g_contextGeneration || largest <= 0) {
        largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        askedIn = g_contextGeneration;
    }
    return largest;
}
}  // namespace gl

Size DesignSizeForWindow(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {kDesignWidth, kMinDesignHeight};
    // The width is fixed and the height follows the window's shape within limits: 1920x1080 gives
    // 1152, 1280x800 gives 1280, and 2560x1080 comes to 864 but is held at 1152.
    const float height = kDesignWidth * static_cast<float>(windowHeight) / static_cast<float>(windowWidth);
    return {kDesignWidth, std::clamp(std::round(height), kMinDesignHeight, kMaxDesignHeight)};
}

Size DesignSizeForOptions(const WindowOptions& options, int displayWidth, int displayHeight) {
    // An explicit size wins. Full screen goes by the display, and falls back to the window's size
    // when the display's is unknown.
    if (options.designSize.width > 0 && options.designSize.height > 0) return options.designSize;
    if (options.fullscreen && displayWidth > 0 && displayHeight > 0)
        return DesignSizeForWindow(displayWidth, displayHeight);
    return DesignSizeForWindow(options.width, options.height);
}

Letterbox::Letterbox(Size design, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight)
    : design_(design), drawableHeight_(drawableHeight) {
    // Create relies on this early return to store a design size before the drawable is known.
    if (design.width <= 0 || design.height <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return;
    // The smaller ratio fits both sides and the rest becomes bars. A 2048x1152 design in a
    // 1920x1200 drawable is scaled by 0.9375, giving a viewport of 1920x1080 at (0, 60).
    const float scale = std::min(drawableWidth / design.width, drawableHeight / design.height);
    const int width = std::clamp(static_cast<int>(std::lround(design.width * scale)), 1, drawableWidth);
    const int height = std::clamp(static_cast<int>(std::lround(design.height * scale)), 1, drawableHeight);
    viewport_ = {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
    if (windowWidth > 0 && windowHeight > 0) {
        pixelsPerPointX_ = static_cast<float>(drawableWidth) / windowWidth;
        pixelsPerPointY_ = static_cast<float>(drawableHeight) / windowHeight;
    }
}

Vec2 Letterbox::ToDesign(float windowX, float windowY) const {
    if (viewport_.width <= 0 || viewport_.height <= 0) return {};
    const float px = windowX * pixelsPerPointX_ - viewport_.x;
    // Window y runs down and viewport y runs up, hence the flip. With that viewport and one pixel
    // per point, (960, 600) gives px 960 and py 540, so (1024, 576), the centre. Points on the
    // bars land outside the design size.
    const float py = (drawableHeight_ - windowY * pixelsPerPointY_) - viewport_.y;
    return {px * design_.width / viewport_.width, py * design_.height / viewport_.height};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");

    std::unique_ptr<Window> window(new Window());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const GLContextAttributes& gl = options.glContext;
    for (const auto& [attribute, bits] :
         {std::pair{SDL_GL_RED_SIZE, gl.redBits}, std::pair{SDL_GL_GREEN_SIZE, gl.greenBits},
          std::pair{SDL_GL_BLUE_SIZE, gl.blueBits}, std::pair{SDL_GL_ALPHA_SIZE, gl.alphaBits}})
        if (bits > 0) SDL_GL_SetAttribute(attribute, bits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, gl.multisamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, gl.multisamples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        // The destructor ends the video subsystem only when there is a window, so this path has to
        // do it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no window");
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) return fail("no OpenGL ES 2 context");
    gl::NoteContextChanged();
    // The frame loop paces itself; waiting for the display would only add latency.
    SDL_GL_SetSwapInterval(0);

    window->fullscreen_ = options.fullscreen;
    if (options.icon && !options.icon->Empty()) window->SetIcon(*options.icon);
    SDL_DisplayMode display{};
    // A failed display index counts as display 0. A failed mode leaves a size of 0, on which
    // DesignSizeForOptions uses the window's size.
    if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window->window_)), &display) != 0)
        display.w = display.h = 0;
    // Carries only the design size, which OnResized reads back to compute the real viewport.
    window->letterbox_ = Letterbox(DesignSizeForOptions(options, display.w, display.h), 0, 0, 0, 0);
    window->OnResized();
    return window;
}

Window::~Window() {
    // The context goes before the window it draws to. Each is checked, since Create may drop a
    // half-built Window.
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        gl::NoteContextChanged();
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::OnResized() {
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Drawable pixels and window points differ on high-density displays, so the Letterbox needs
    // both sizes.
    letterbox_ = Letterbox(letterbox_.DesignSize(), drawableWidth, drawableHeight, windowWidth, windowHeight);
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log("cannot change to %s: %s", fullscreen ? "full screen" : "a window", SDL_GetError());
        return;
    }
    // Reached only on success, so the flag keeps matching the window when SDL refuses the change.
    fullscreen_ = fullscreen;
    OnResized();
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::SetIcon(const Image& icon) {
    if (icon.Empty()) return;
    SDL_Surface* surface = SurfaceOver(icon);
    if (!surface) return;
    // SDL keeps its own copy of the icon, so the surface can be freed right after.
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::Show() { SDL_ShowWindow(window_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

// Takes the viewport without the bars. With the window's framebuffer bound, call it before Swap,
// after which the back buffer's contents are undefined.
Image Window::Capture() const {
    const Viewport& vp = letterbox_.GetViewport();
    Image image;
    if (vp.width <= 0 || vp.height <= 0) return image;
    image.width = vp.width;
    image.height = vp.height;
    image.rgba.resize(static_cast<std::size_t>(vp.width) * vp.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp.x, vp.y, vp.width, vp.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL gives the bottom row first.
    const std::size_t stride = static_cast<std::size_t>(vp.width) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from the outside in: of 5 rows, 0 and 4 change places, then 1 and 3, and the
    // middle one stays.
    for (int top = 0, bottom = vp.height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = image.rgba.data() + top * stride;
        std::uint8_t* b = image.rgba.data() + bottom * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    // Blending can leave partial alpha in the framebuffer, which would make the captured picture
    // see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
