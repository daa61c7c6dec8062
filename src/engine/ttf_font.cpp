/*
 * Opens TrueType faces through SDL_ttf and renders or measures text with them. Open resolves the
 * name to a path, then shares the face already open at that path and size or opens a new one. Each
 * face holds the library, so SDL_ttf starts with the first face and quits after the last. Render
 * and MeasureWidth pass text through WellFormed before SDL_ttf sees it, and ToImage copies the
 * rendered surface into an Image.
 */
#include "engine/ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/utf8.h"

namespace engine {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr int kBytesPerPixel = 4;

// SDL_ttf stays initialised while any face is open.
class TtfLibrary {
public:
    static std::shared_ptr<TtfLibrary> Acquire() {
        // Weak, so that the faces alone keep the library up: TTF_Quit runs when the last of them
        // goes, and a later call initialises it again.
        static std::weak_ptr<TtfLibrary> shared;
        auto library = shared.lock();
        if (!library) {
            if (TTF_Init() != 0) {
                Log("TrueType text is not available: %s", TTF_GetError());
                return nullptr;
            }
            library = std::make_shared<TtfLibrary>();
            shared = library;
        }
        return library;
    }
    ~TtfLibrary() { TTF_Quit(); }
};

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// SDL_ttf may refuse a text that is not UTF-8; such bytes become the replacement mark instead.
std::string WellFormed(std::string_view text) {
    std::string out;
    // Only a first guess, since malformed bytes grow: 61 FF comes out as 61 EF BF BD.
    out.reserve(text.size());
    for (const char32_t c : utf8::Decode(text)) utf8::Append(c, out);
    return out;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Image ToImage(SDL_Surface* rendered) {
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * kBytesPerPixel;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    const auto pitch = static_cast<std::size_t>(rgba->pitch);
    // Copied row by row, since SDL may pad a surface's rows while the Image packs them. At width 3
    // a row has 12 bytes; with a pitch of 16, row 1 is read at 16 and written at 12.
    for (std::size_t y = 0; y < static_cast<std::size_t>(rgba->h); ++y)
        std::memcpy(image.rgba.data() + rowBytes * y, source + pitch * y, rowBytes);
    return image;
}

// Open faces by path and size, held weakly: a face closes when its last label goes.
std::map<std::pair<std::string, int>, std::weak_ptr<TtfFont>>& OpenFaces() {
    static std::map<std::pair<std::string, int>, std::weak_ptr<TtfFont>> faces;
    return faces;
}

}  // namespace

struct TtfFont::Face {
    std::shared_ptr<TtfLibrary> library;  // declared first, so that it outlives the font
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

TtfFont::TtfFont(std::unique_ptr<Face> face, std::string name, int size)
    : face_(std::move(face)), name_(std::move(name)), size_(size) {}

// Defined here because deleting through the unique_ptr needs the complete Face, which the header
// only declares.
TtfFont::~TtfFont() = default;

std::shared_ptr<TtfFont> TtfFont::Open(const std::string& fontFile, int size) {
    // Resolved first, since the path is part of the key: two names that lead to one path share a
    // face, which keeps the name it was first opened by.
    const std::string path = Files::Get().FullPath(fontFile);
    if (path.empty()) {
        Files::Get().ReportMissing(fontFile);
        return nullptr;
    }
    if (size <= 0) {
        Log("TrueType font %s asked for at size %d", fontFile.c_str(), size);
        return nullptr;
    }
    auto& faces = OpenFaces();
    const auto key = std::make_pair(path, size);
    // A new key gets an empty entry here. It stays empty if opening fails, so a later call tries
    // again.
    if (auto open = faces[key].lock()) return open;

    auto face = std::make_unique<Face>();
    face->library = TtfLibrary::Acquire();
    if (!face->library) return nullptr;
    face->font = TTF_OpenFont(path.c_str(), size);
    if (!face->font) {
        Log("TrueType font %s cannot be opened: %s", fontFile.c_str(), TTF_GetError());
        return nullptr;
    }
    auto font = std::make_shared<TtfFont>(std::move(face), fontFile, size);
    faces[key] = font;
    return font;
}

// A failure gives an empty Image, as an empty text does. A negative wrap width counts as 0; cast
// to unsigned it would become a huge one.
Image TtfFont::Render(std::string_view utf8, int wrapWidth, TextAlign align) const {
    if (utf8.empty()) return {};
    const std::string text = WellFormed(utf8);
    // Set on every call, since the face is shared and another user may have left a different
    // alignment on it.
    TTF_SetFontWrappedAlign(face_->font, WrappedAlign(align));
    // A wrap width of 0 breaks lines at newlines only.
    const SurfacePtr rendered(
        TTF_RenderUTF8_Blended_Wrapped(face_->font, text.c_str(), kWhite, static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!rendered) {
        Log("TrueType font %s cannot draw a text: %s", name_.c_str(), TTF_GetError());
        return {};
    }
    return ToImage(rendered.get());
}

int TtfFont::MeasureWidth(std::string_view utf8) const {
    int width = 0;
    int height = 0;
    if (utf8.empty() || TTF_SizeUTF8(face_->font, WellFormed(utf8).c_str(), &width, &height) != 0) return 0;
    return width;
}

int TtfFont::LineHeight() const { return TTF_FontLineSkip(face_->font); }

bool TtfFont::HasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(face_->font, static_cast<Uint32>(c)) != 0; }

}  // namespace engine
