#include "engine/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/gl.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {
namespace {

enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

// 16-bit indices reach 65536 vertices: one batch holds at most this many quads.
constexpr std::size_t kMaxQuadsPerBatch = 65536 / 4;
constexpr std::size_t kInitialVertexBytes = 4096 * sizeof(Quad);

constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

constexpr const char* kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// For quads of a plain white picture: the same colour, without the texture fetch that dominates a
// software renderer's cost per pixel (full-screen dims and backdrops are such quads).
constexpr const char* kTintFragmentSource = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// For untinted quads that cover what lies beneath (a background): the picture as it is.
constexpr const char* kPictureFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// The blend state of a batch drawn without blending, beside the blend modes.
constexpr int kNoBlending = 255;

GLuint CompileShader(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    Log("%s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(shader);
    return 0;
}

// Pictures are premultiplied at upload, and so are the tints.
void ApplyBlend(BlendMode mode) {
    glEnable(GL_BLEND);
    switch (mode) {
        case BlendMode::Normal:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::Multiply:
            glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

std::uint8_t Premultiply(std::uint8_t c, std::uint8_t a) { return static_cast<std::uint8_t>((c * a + 127) / 255); }

// The design area of a quad's bounding box within what is visible, and no more than the quad's own area
// (a turned quad's box is larger than the quad).
float VisibleArea(const Quad& quad, const Rect& visible) {
    float x0 = quad.v[0].x, x1 = x0, y0 = quad.v[0].y, y1 = y0;
    for (const Vertex& v : quad.v) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    const float width = std::min(x1, visible.MaxX()) - std::max(x0, visible.MinX());
    const float height = std::min(y1, visible.MaxY()) - std::max(y0, visible.MinY());
    if (width <= 0 || height <= 0) return 0;
    const Vec2 origin{quad.v[0].x, quad.v[0].y};
    const float own =
        std::abs((Vec2{quad.v[1].x, quad.v[1].y} - origin).Cross(Vec2{quad.v[2].x, quad.v[2].y} - origin));
    return std::min(width * height, own);
}

// A quad's bounding box.
Rect Bounds(const Quad& quad) {
    float x0 = quad.v[0].x, x1 = x0, y0 = quad.v[0].y, y1 = y0;
    for (const Vertex& v : quad.v) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Window pixels, x0 and y0 within, x1 and y1 just beyond, y from the bottom as GL has them.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelBox& other) const {
        return !Empty() && other.x0 >= x0 && other.y0 >= y0 && other.x1 <= x1 && other.y1 <= y1;
    }
    PixelBox Intersection(const PixelBox& other) const {
        return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};

// An opaque area is trusted this many pixels within its edges, where filtering may still blend in its rim.
constexpr int kOpaqueMarginPixels = 2;
// A quad partly under an opaque area is drawn around it only when that spares this share of the window's pixels:
// each piece around it is a draw call of its own.
constexpr long kLeastShareSpared = 32;

}  // namespace

// --- ShaderProgram ---------------------------------------------------------------------------------------

const char* ShaderProgram::DefaultVertexSource() { return kVertexSource; }

std::shared_ptr<ShaderProgram> ShaderProgram::Create(const std::string& vertexSource,
                                                     const std::string& fragmentSource) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = vertex ? CompileShader(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log("shader program does not link: %s", log.data());
        glDeleteProgram(program);
        return nullptr;
    }
    std::shared_ptr<ShaderProgram> result(new ShaderProgram());
    result->program_ = program;
    result->mvp_ = glGetUniformLocation(program, "u_mvp");
    result->texture_ = glGetUniformLocation(program, "u_texture");
    result->texture2_ = glGetUniformLocation(program, "u_texture2");
    return result;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void ShaderProgram::SetFloat(int location, float value) const {
    if (location >= 0) glUniform1f(location, value);
}

// --- Renderer --------------------------------------------------------------------------------------------

struct Renderer::Impl {
    // What makes quads share a draw call.
    struct BatchKey {
        Texture* texture = nullptr;
        Texture* texture2 = nullptr;
        const ShaderProgram* program = nullptr;
        BlendMode blend = BlendMode::Normal;
        // Plain white pictures draw their tint alone; an opaque picture at full opacity covers what lies
        // beneath, so it needs no blending (and the software renderer then skips what it hides), and
        // untinted it needs no tint either.
        bool tintOnly = false;
        bool covers = false;
        bool untinted = false;
        bool operator==(const BatchKey&) const = default;
    };

    std::shared_ptr<ShaderProgram> defaultProgram;
    std::shared_ptr<ShaderProgram> tintProgram;
    std::shared_ptr<ShaderProgram> pictureProgram;
    std::shared_ptr<Texture> white;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::size_t vertexCapacity = 0;  // bytes
    std::size_t vertexOffset = 0;    // bytes used this frame

    std::vector<Vertex> vertices;  // the batch being gathered
    BatchKey batch;
    std::function<void(const ShaderProgram&)> programSetup;

    // GL state as last set, so a flush changes only what differs.
    const ShaderProgram* boundProgram = nullptr;
    GLuint boundTexture = 0;
    GLuint boundTexture2 = 0;
    int boundBlend = -1;

    // Load-ahead: gathering while a frame only collects the pages it needs; redrawing while it is drawn again
    // after they were loaded, when a page still missing (a failed one) is not gathered again.
    bool loadAhead = false;
    bool gathering = false;
    bool redrawing = false;
    std::vector<Texture*> wanted;
    int gatheredUploads = 0;
    // What the frame drew from, for the pages that expire when not drawn.
    std::vector<Texture*> drawn;
    Texture* lastNoted = nullptr;

    void NoteDrawn(Texture* texture) {
        if (texture && std::find(drawn.begin(), drawn.end(), texture) == drawn.end()) drawn.push_back(texture);
    }

    std::vector<Rect> clips;  // each already intersected with the one below
    // The opaque areas still to come, as the pixels they surely paint; an empty box once passed.
    std::vector<PixelBox> opaqueAhead;
    std::size_t opaqueInForce = 0;
    int viewport[4] = {0, 0, 0, 0};
    Rect design;
    float mvp[16] = {};

    void SetProjection(const Rect& rect) {
        std::fill(std::begin(mvp), std::end(mvp), 0.0f);
        const float w = rect.size.width > 0 ? rect.size.width : 1.0f;
        const float h = rect.size.height > 0 ? rect.size.height : 1.0f;
        mvp[0] = 2.0f / w;
        mvp[5] = 2.0f / h;
        mvp[10] = -1.0f;
        mvp[12] = -1.0f - 2.0f * rect.origin.x / w;
        mvp[13] = -1.0f - 2.0f * rect.origin.y / h;
        mvp[15] = 1.0f;
    }

    Rect Visible() const { return clips.empty() ? design : clips.back(); }

    // A design position in window pixels, not rounded.
    float PixelX(float x) const { return viewport[0] + (x - design.origin.x) * viewport[2] / design.size.width; }
    float PixelY(float y) const { return viewport[1] + (y - design.origin.y) * viewport[3] / design.size.height; }

    PixelBox Scissor() const {
        PixelBox box{viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
        if (!clips.empty() && design.size.width > 0 && design.size.height > 0) {
            const Rect& clip = clips.back();
            const auto px = [&](float x) { return static_cast<int>(std::lround(PixelX(x))); };
            const auto py = [&](float y) { return static_cast<int>(std::lround(PixelY(y))); };
            box = box.Intersection({px(clip.MinX()), py(clip.MinY()), px(clip.MaxX()), py(clip.MaxY())});
        }
        return box;
    }

    static void SetScissor(const PixelBox& box) {
        glScissor(box.x0, box.y0, std::max(0, box.x1 - box.x0), std::max(0, box.y1 - box.y0));
    }
    void ApplyScissor() const { SetScissor(Scissor()); }

    // The pixels that a design area surely paints: those whose centres lie well within it.
    PixelBox Within(const Rect& area) const {
        return {static_cast<int>(std::ceil(PixelX(area.MinX()))) + kOpaqueMarginPixels,
                static_cast<int>(std::ceil(PixelY(area.MinY()))) + kOpaqueMarginPixels,
                static_cast<int>(std::floor(PixelX(area.MaxX()))) - kOpaqueMarginPixels,
                static_cast<int>(std::floor(PixelY(area.MaxY()))) - kOpaqueMarginPixels};
    }
    // The pixels that a design box may touch.
    PixelBox Touched(const Rect& box) const {
        return {static_cast<int>(std::floor(PixelX(box.MinX()))), static_cast<int>(std::floor(PixelY(box.MinY()))),
                static_cast<int>(std::ceil(PixelX(box.MaxX()))), static_cast<int>(std::ceil(PixelY(box.MaxY())))};
    }

    // Everything the renderer relies on, after a custom command or at the start of a frame.
    void RestoreState() {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        ApplyScissor();
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kTexCoord);
        glEnableVertexAttribArray(kColor);
        glActiveTexture(GL_TEXTURE0);
        boundProgram = nullptr;
        boundTexture = boundTexture2 = 0;
        boundBlend = -1;
    }

    void UseProgram(const ShaderProgram& program) {
        if (boundProgram != &program) {
            glUseProgram(program.GlHandle());
            glUniformMatrix4fv(program.mvp_, 1, GL_FALSE, mvp);
            glUniform1i(program.texture_, 0);
            if (program.texture2_ >= 0) glUniform1i(program.texture2_, 1);
            boundProgram = &program;
        }
        if (&program != defaultProgram.get() && programSetup) programSetup(program);
        if (program.uniformSetup_) program.uniformSetup_(program);
    }

    // Uploading binds the new texture, so what is bound is no longer known.
    bool Load(Texture& texture, FrameStats& stats) {
        if (texture.IsLoaded()) return true;
        const bool loaded = texture.Ensure();
        boundTexture = 0;
        if (loaded) ++stats.uploads;
        return loaded;
    }

    // With load-ahead, the first page met unloaded turns the rest of the frame into gathering; true while the
    // frame gathers, when nothing is drawn.
    bool Gathers(Texture* first, Texture* second) {
        const auto missing = [](const Texture* t) { return t && !t->IsLoaded() && !t->HasFailed(); };
        if (!gathering && loadAhead && !redrawing && (missing(first) || missing(second))) {
            gathering = true;
            vertices.clear();
        }
        if (!gathering) return false;
        for (Texture* texture : {first, second})
            if (missing(texture) && std::find(wanted.begin(), wanted.end(), texture) == wanted.end())
                wanted.push_back(texture);
        return true;
    }

    void BindTextures() {
        const GLuint first = batch.texture->GlHandle();
        const GLuint second = batch.texture2 ? batch.texture2->GlHandle() : 0;
        if (second != boundTexture2 && second != 0) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, second);
            glActiveTexture(GL_TEXTURE0);
            boundTexture2 = second;
        }
        if (first != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, first);
            boundTexture = first;
        }
    }

    void Upload(const void* data, std::size_t bytes) {
        if (vertexOffset + bytes > vertexCapacity) {
            // Grown (or started over) by a fresh store; what was drawn from the old one is done with.
            vertexCapacity = std::max({vertexCapacity, bytes, kInitialVertexBytes});
            if (bytes > vertexCapacity / 2) vertexCapacity *= 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
            vertexOffset = 0;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexOffset), static_cast<GLsizeiptr>(bytes), data);
        const auto at = [&](std::size_t field) {
            return reinterpret_cast<const void*>(vertexOffset + field);  // NOLINT: GL takes offsets as pointers
        };
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, r)));
        vertexOffset += bytes;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    if (impl_->vertexBuffer) glDeleteBuffers(1, &impl_->vertexBuffer);
    if (impl_->indexBuffer) glDeleteBuffers(1, &impl_->indexBuffer);
}

bool Renderer::Init() {
    Impl& m = *impl_;
    m.defaultProgram = ShaderProgram::Create(kVertexSource, kFragmentSource);
    m.tintProgram = ShaderProgram::Create(kVertexSource, kTintFragmentSource);
    m.pictureProgram = ShaderProgram::Create(kVertexSource, kPictureFragmentSource);
    if (!m.defaultProgram || !m.tintProgram || !m.pictureProgram) return false;

    const std::uint8_t white[4] = {255, 255, 255, 255};
    m.white = Texture::FromImage(Image::FromRgba(1, 1, white));

    // Every quad is two triangles over its corners (bottom left, bottom right, top left, top right);
    // a strip's consecutive pairs of vertices make the same shape.
    std::vector<std::uint16_t> indices(kMaxQuadsPerBatch * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t corners[6] = {base,
                                          static_cast<std::uint16_t>(base + 1),
                                          static_cast<std::uint16_t>(base + 2),
                                          static_cast<std::uint16_t>(base + 2),
                                          static_cast<std::uint16_t>(base + 1),
                                          static_cast<std::uint16_t>(base + 3)};
        std::copy(std::begin(corners), std::end(corners), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &m.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.vertexBuffer);
    m.vertices.reserve(4096);
    m.clips.reserve(8);
    return glGetError() == GL_NO_ERROR;
}

void Renderer::BeginFrame(int viewportX, int viewportY, int viewportW, int viewportH, const Rect& designRect,
                          Color4B clear) {
    Impl& m = *impl_;
    m.viewport[0] = viewportX;
    m.viewport[1] = viewportY;
    m.viewport[2] = viewportW;
    m.viewport[3] = viewportH;
    m.design = designRect;
    m.SetProjection(designRect);
    m.clips.clear();
    m.opaqueAhead.clear();
    m.opaqueInForce = 0;
    m.vertices.clear();
    m.gathering = false;
    m.wanted.clear();
    m.drawn.clear();
    m.lastNoted = nullptr;
    m.vertexOffset = m.vertexCapacity;  // the first upload starts a fresh store
    pixelsPerUnit_ = designRect.size.width > 0 ? viewportW / designRect.size.width : 1.0f;
    current_ = {};

    if (viewportX > 0 || viewportY > 0) {
        // Letterbox bars stay black, whatever the scene clears to.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    m.RestoreState();
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool Renderer::EndFrame() {
    Impl& m = *impl_;
    if (m.gathering) {
        Texture::EnsureAll(m.wanted);
        m.gatheredUploads = static_cast<int>(
            std::count_if(m.wanted.begin(), m.wanted.end(), [](const Texture* t) { return t->IsLoaded(); }));
        m.wanted.clear();
        m.gathering = false;
        m.redrawing = true;
        m.boundTexture = m.boundTexture2 = 0;
        return true;
    }
    Flush();
    last_ = current_;
    // A frame drawn again counts the pages gathered for it.
    if (m.redrawing) last_.uploads += m.gatheredUploads;
    m.redrawing = false;
    m.gatheredUploads = 0;
    return false;
}

void Renderer::SetLoadAhead(bool on) { impl_->loadAhead = on; }

const std::vector<Texture*>& Renderer::DrawnTextures() const { return impl_->drawn; }

void Renderer::Flush() {
    Impl& m = *impl_;
    if (m.vertices.empty()) return;
    const ShaderProgram& builtIn = m.batch.tintOnly   ? *m.tintProgram
                                   : m.batch.untinted ? *m.pictureProgram
                                                      : *m.defaultProgram;
    m.UseProgram(m.batch.program ? *m.batch.program : builtIn);
    if (!m.batch.tintOnly) m.BindTextures();
    const int blend = m.batch.covers ? kNoBlending : static_cast<int>(m.batch.blend);
    if (m.boundBlend != blend) {
        if (m.batch.covers)
            glDisable(GL_BLEND);
        else
            ApplyBlend(m.batch.blend);
        m.boundBlend = blend;
    }
    m.Upload(m.vertices.data(), m.vertices.size() * sizeof(Vertex));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++current_.drawCalls;
    m.vertices.clear();
}

bool Renderer::StartBatch(Texture* texture, Texture* secondTexture, BlendMode blend, const ShaderProgram* program,
                          Tint tint) {
    Impl& m = *impl_;
    Texture* first = texture ? texture : m.white.get();
    if (m.Gathers(first, program ? secondTexture : nullptr)) return false;
    // What the picture is like is known once it is loaded; a loaded one answers at once.
    if (!m.Load(*first, current_)) return false;
    // Plain white pages share one batch, so each is noted as met rather than as its batch starts.
    if (first != m.lastNoted) {
        m.NoteDrawn(first);
        m.lastNoted = first;
    }
    const bool tintOnly = !program && first->IsPlainWhite();
    const bool covers = !program && blend == BlendMode::Normal && tint != Tint::Faded && first->IsOpaque();
    const bool untinted = covers && tint == Tint::White;
    // The tint alone needs no particular picture, so every plain one shares the batch.
    const Impl::BatchKey key{tintOnly ? m.white.get() : first,
                             program ? secondTexture : nullptr,
                             program,
                             blend,
                             tintOnly,
                             covers,
                             untinted};
    if (key == m.batch && !m.vertices.empty()) {
        if (m.vertices.size() + 4 > kMaxQuadsPerBatch * 4) Flush();
        return true;
    }
    Flush();
    m.batch = key;
    if (m.batch.texture2 && !m.Load(*m.batch.texture2, current_)) m.batch.texture2 = nullptr;
    m.NoteDrawn(m.batch.texture2);
    return true;
}

void Renderer::DrawQuad(Texture* texture, const Quad& quad, BlendMode blend, const ShaderProgram* program,
                        Texture* secondTexture) {
    const auto all = [&](auto test) { return std::all_of(std::begin(quad.v), std::end(quad.v), test); };
    const Tint tint = !all([](const Vertex& v) { return v.a == 255; })                              ? Tint::Faded
                      : all([](const Vertex& v) { return v.r == 255 && v.g == 255 && v.b == 255; }) ? Tint::White
                                                                                                    : Tint::Coloured;
    Impl& m = *impl_;
    // A quad wholly outside what shows (a dialog waiting off screen) is not drawn, and its page not decoded.
    const float area = VisibleArea(quad, m.Visible());
    if (area <= 0) return;
    float hidden = 0.0f;
    if (m.opaqueInForce > 0) {
        const PixelBox touched = m.Touched(Bounds(quad));
        for (const PixelBox& opaque : m.opaqueAhead)
            if (opaque.Contains(touched)) return;
    }
    if (!StartBatch(texture, secondTexture, blend, program, tint)) return;
    if (m.opaqueInForce == 0 || !DrawAroundOpaqueArea(quad, texture, secondTexture, blend, program, tint, &hidden))
        AddQuad(quad);
    ++current_.quads;
    const float pixels = std::max(0.0f, area * pixelsPerUnit_ * pixelsPerUnit_ - hidden);
    current_.pixels += pixels;
    if (!m.batch.tintOnly) current_.sampledPixels += pixels;
}

void Renderer::AddQuad(const Quad& quad) {
    for (const Vertex& v : quad.v) {
        Vertex& out = impl_->vertices.emplace_back(v);
        out.r = Premultiply(v.r, v.a);
        out.g = Premultiply(v.g, v.a);
        out.b = Premultiply(v.b, v.a);
    }
}

bool Renderer::DrawAroundOpaqueArea(const Quad& quad, Texture* texture, Texture* secondTexture, BlendMode blend,
                                    const ShaderProgram* program, Tint tint, float* hiddenArea) {
    Impl& m = *impl_;
    const PixelBox shown = m.Touched(Bounds(quad)).Intersection(m.Scissor());
    const PixelBox* under = nullptr;
    for (const PixelBox& opaque : m.opaqueAhead)
        if (!under || opaque.Intersection(shown).Area() > under->Intersection(shown).Area()) under = &opaque;
    const long least = static_cast<long>(m.viewport[2]) * m.viewport[3] / kLeastShareSpared;
    if (!under || under->Intersection(shown).Area() < least) return false;
    // The same quad through up to four scissors around the area: above, below, left and right of it. Each pixel
    // shown is drawn from the same corners as before, and so comes out the same.
    const PixelBox hole = under->Intersection(shown);
    const PixelBox pieces[] = {{shown.x0, hole.y1, shown.x1, shown.y1},
                               {shown.x0, shown.y0, shown.x1, hole.y0},
                               {shown.x0, hole.y0, hole.x0, hole.y1},
                               {hole.x1, hole.y0, shown.x1, hole.y1}};
    Flush();
    for (const PixelBox& piece : pieces) {
        if (piece.Empty()) continue;
        Impl::SetScissor(piece);
        StartBatch(texture, secondTexture, blend, program, tint);
        AddQuad(quad);
        Flush();
    }
    m.ApplyScissor();
    *hiddenArea = static_cast<float>(hole.Area());
    return true;
}

void Renderer::SetOpaqueAreasAhead(const std::vector<Rect>& areas) {
    Impl& m = *impl_;
    m.opaqueAhead.clear();
    m.opaqueInForce = 0;
    // An area too small to trust keeps its place, empty, so that the indices stay those given.
    for (const Rect& area : areas) {
        const PixelBox within = m.Within(area);
        m.opaqueAhead.push_back(within.Empty() ? PixelBox{} : within);
        if (!within.Empty()) ++m.opaqueInForce;
    }
}

void Renderer::PassOpaqueArea(std::size_t index) {
    Impl& m = *impl_;
    if (index >= m.opaqueAhead.size() || m.opaqueAhead[index].Empty()) return;
    m.opaqueAhead[index] = {};
    --m.opaqueInForce;
}

void Renderer::DrawStrip(Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend) {
    // Each step of two vertices along the strip closes one quad with the pair before it.
    for (std::size_t i = 0; i + 3 < count; i += 2) {
        Quad quad;
        std::copy(vertices + i, vertices + i + 4, quad.v);
        DrawQuad(texture, quad, blend);
    }
}

void Renderer::SetProgramSetup(std::function<void(const ShaderProgram&)> setup) {
    impl_->programSetup = std::move(setup);
}

void Renderer::PushClip(const Rect& worldRect) {
    Flush();
    Impl& m = *impl_;
    m.clips.push_back(m.clips.empty() ? worldRect : m.clips.back().Intersection(worldRect));
    m.ApplyScissor();
}

void Renderer::PopClip() {
    Flush();
    Impl& m = *impl_;
    if (!m.clips.empty()) m.clips.pop_back();
    m.ApplyScissor();
}

void Renderer::AddCustomCommand(const std::function<void()>& command) {
    // A frame that only gathers draws nothing, raw GL included; it is drawn again.
    if (impl_->gathering) return;
    Flush();
    if (command) command();
    impl_->RestoreState();
}

}  // namespace engine
