// Draws the frame as batches of textured quads on OpenGL ES 2.
//
// Consecutive quads of one texture, blend mode and program are one draw call; anything else (a clip, a
// custom command, another page) flushes the batch. Nothing here is allocated per frame once the buffers
// have grown to the largest frame. A software renderer pays for every pixel, so a quad of a plain white
// picture draws its tint alone, without a texture fetch, and an opaque picture at full opacity is drawn
// without blending; what the player sees is the same.
//
// A quad wholly out of sight (off screen, or outside the clip) is not drawn, and its page is not decoded for it;
// nor is one wholly under an opaque picture still to come in the frame (a dialog's window over the farm), and a
// large one partly under it is drawn around it, through scissors, so that every pixel it shows is drawn as before.
// Decoding a page is the costliest thing a frame can meet. With load-ahead on, a frame that meets a page not
// yet loaded draws nothing more and only gathers the other pages it needs; EndFrame decodes them together on
// worker threads and asks for the frame to be drawn again, once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Texture;

struct Vertex {
    float x, y;               // design units, world space
    float u, v;               // texture coordinates
    std::uint8_t r, g, b, a;  // tint, premultiplied by the renderer
};

// Corners in the order bottom left, bottom right, top left, top right.
struct Quad {
    Vertex v[4];
};

enum class BlendMode : std::uint8_t {
    Normal,    // straight alpha pictures, drawn over
    Additive,  // glows, rays and particles
    Multiply,
};

// A GL program with the renderer's attribute layout: a_position (vec2), a_texCoord (vec2), a_color (vec4),
// the uniforms u_mvp (mat4) and u_texture (sampler2D), plus its own.
class ShaderProgram {
public:
    // Null when either source fails to compile or link (logged).
    static std::shared_ptr<ShaderProgram> Create(const std::string& vertexSource, const std::string& fragmentSource);
    // The renderer's own vertex shader, which passes v_texCoord and v_color (premultiplied) on; a custom
    // program often needs only its own fragment shader.
    static const char* DefaultVertexSource();
    ~ShaderProgram();
    unsigned GlHandle() const { return program_; }
    int Uniform(const char* name) const;
    // The program's own uniforms, set just before each batch drawn with it (after the renderer's setup).
    void SetUniformSetup(std::function<void(const ShaderProgram&)> setup) { uniformSetup_ = std::move(setup); }
    // Sets a float uniform; only while the program draws, that is from its uniform setup.
    void SetFloat(int location, float value) const;

private:
    friend class Renderer;
    ShaderProgram() = default;
    std::function<void(const ShaderProgram&)> uniformSetup_;
    unsigned program_ = 0;
    int mvp_ = -1;
    int texture_ = -1;
    int texture2_ = -1;
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    // Pictures decoded and uploaded for this frame.
    int uploads = 0;
    // Window pixels covered by the quads (an estimate: each quad's bounding box within the clip), and those of
    // them that sample a picture rather than show a tint alone; on a software renderer these decide the cost.
    double pixels = 0;
    double sampledPixels = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();

    // Needs a current GL ES 2 context. False when the default programs cannot be built.
    bool Init();
    // The window's pixels show `designRect` of the design space (letterboxed by the caller's viewport).
    void BeginFrame(int viewportX, int viewportY, int viewportW, int viewportH, const Rect& designRect, Color4B clear);
    // True when the frame gathered pages instead of drawing (load-ahead) and is to be drawn again.
    bool EndFrame();
    // Off by default: every picture is decoded when first met, and EndFrame never asks for a redraw.
    void SetLoadAhead(bool on);

    // A null texture draws the tint alone. `secondTexture` is sampled by a custom program as u_texture2.
    void DrawQuad(Texture* texture, const Quad& quad, BlendMode blend = BlendMode::Normal,
                  const ShaderProgram* program = nullptr, Texture* secondTexture = nullptr);
    // A triangle strip (pairs of vertices across a ribbon), batched with the quads around it.
    void DrawStrip(Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend = BlendMode::Normal);
    // Extra uniforms for a custom program are set by this callback just before its batch is drawn.
    void SetProgramSetup(std::function<void(const ShaderProgram&)> setup);

    // Areas (world design units) that opaque pictures still to come in this frame paint over, in drawing order.
    // Each hides what is drawn beneath it until PassOpaqueArea names it, as its picture is drawn.
    void SetOpaqueAreasAhead(const std::vector<Rect>& areas);
    void PassOpaqueArea(std::size_t index);

    // Rectangular clipping in world design units; nested clips intersect.
    void PushClip(const Rect& worldRect);
    void PopClip();

    // Runs raw GL after flushing what is queued; the renderer restores its own state afterwards.
    void AddCustomCommand(const std::function<void()>& command);

    const FrameStats& LastFrameStats() const { return last_; }
    // The pictures that the last frame drew from, each once; valid until the next frame begins.
    const std::vector<Texture*>& DrawnTextures() const;
    const FrameStats& CurrentStats() const { return current_; }
    // Design units to window pixels for the frame being drawn.
    float PixelsPerUnit() const { return pixelsPerUnit_; }

private:
    struct Impl;
    // What a quad's corners do to its picture.
    enum class Tint : std::uint8_t { White, Coloured, Faded };
    void Flush();
    // Makes the batch ready for one more quad of this kind; false when its texture cannot be had.
    bool StartBatch(Texture* texture, Texture* secondTexture, BlendMode blend, const ShaderProgram* program, Tint tint);
    void AddQuad(const Quad& quad);
    // Draws a quad that an opaque area still to come hides partly, around that area; false when it is drawn whole.
    bool DrawAroundOpaqueArea(const Quad& quad, Texture* texture, Texture* secondTexture, BlendMode blend,
                              const ShaderProgram* program, Tint tint, float* hiddenArea);
    std::unique_ptr<Impl> impl_;
    FrameStats current_;
    FrameStats last_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace engine
