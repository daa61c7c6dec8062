// Pictures on the GPU: atlas pages, loose pictures, and the frames that name a picture inside a page.
//
// Baked pictures carry their size in design units (one pixel per unit). A loose picture (a download, a
// capture) measures its pixels divided by the content scale factor. Atlas pages are decoded and uploaded
// when first drawn, since every layer is built at launch but few are seen, and dropped again once not drawn
// for a minute of play, so that a dialog opened once does not hold its pictures for the rest of the run. A screen
// about to be shown has its pages decoded ahead on worker threads, so that its first frame finds them ready.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// Decoded pixels, RGBA8, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    static Image FromRgba(int w, int h, const std::uint8_t* data);
    // Any format SDL_image reads. An empty image on failure.
    static Image Load(const std::string& path);
    bool SavePng(const std::string& path) const;
};

class Texture {
public:
    // A texture whose pixels are read from `path` on first use.
    static std::shared_ptr<Texture> FromFile(std::string path, float unitsPerPixel = 1.0f);
    // An atlas page whose size the manifest gives, so frames can be placed before it is decoded.
    static std::shared_ptr<Texture> FromFile(std::string path, int pixelWidth, int pixelHeight,
                                             float unitsPerPixel = 1.0f);
    static std::shared_ptr<Texture> FromImage(const Image& image, float unitsPerPixel = 1.0f);
    // Pixels already on the GPU under a name made in GL; the texture owns the name from then on.
    static std::shared_ptr<Texture> FromGLTexture(unsigned glName, int pixelWidth, int pixelHeight);
    ~Texture();

    // Takes over a name made in GL, of straight RGBA pixels without mipmaps, and lets go of the picture it had.
    bool initWithGLTexture(unsigned glName, int pixelWidth, int pixelHeight);

    // Decodes and uploads when needed. False when the file cannot be read (logged once).
    bool Ensure();
    // Ensures several at once: their pixels are decoded side by side on worker threads and uploaded here,
    // each as soon as it is ready. A screen's first frame often needs a handful of pages.
    static void EnsureAll(const std::vector<Texture*>& textures);
    // Starts decoding these on worker threads now, before anything draws them (needs no GL): what the first
    // screen shows, decoded while the window opens. Their first Ensure only uploads the pixels.
    static void DecodeAhead(const std::vector<Texture*>& textures);
    // Starts the threads that decode ahead now: starting a thread waits while another loads a library, and opening
    // the window loads the GL driver.
    static void StartDecodingAhead();
    bool IsDecodedAhead() const { return ahead_ != nullptr; }
    // Its pixels decoded ahead are ready to upload; or, waiting, will be.
    bool IsReadyAhead() const;
    void WaitForDecodedAhead() const;
    // Lets go of pixels decoded ahead and never uploaded.
    void DropDecodedAhead();
    // The pixels could not be read; Ensure does not try again.
    bool HasFailed() const { return failed_; }
    unsigned GlHandle() const { return handle_; }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    // Size in design units.
    Size GetContentSize() const { return {width_ * unitsPerPixel_, height_ * unitsPerPixel_}; }
    float UnitsPerPixel() const { return unitsPerPixel_; }
    // On the GPU of the current context.
    bool IsLoaded() const;
    // What the pixels are like, known once loaded: every one fully opaque, or every one opaque white (a quad
    // of it shows its tint alone). The renderer draws such pictures without blending or without sampling.
    bool IsOpaque() const { return opaque_; }
    bool IsPlainWhite() const { return plainWhite_; }
    const std::string& Path() const { return path_; }
    // Drops the GPU copy; it is made again on the next Ensure.
    void Unload();
    // When it was last drawn, in seconds of play (Director::GetPlayTime).
    void MarkDrawn(double playTime) { lastDrawn_ = playTime; }
    double LastDrawn() const { return lastDrawn_; }
    // Kept until then, in seconds of play, for a screen about to show that has not drawn it yet.
    void HoldUntil(double playTime) {
        if (playTime > heldUntil_) heldUntil_ = playTime;
    }
    double HeldUntil() const { return heldUntil_; }
    void ReleaseHold() { heldUntil_ = 0.0; }
    // The pixels, straight alpha (read from the file again when the texture came from one).
    Image Pixels() const;

private:
    // Pixels ready for the GPU: premultiplied, and what they are like.
    struct Decoded;
    Texture() = default;
    // Pixels being decoded ahead on a worker thread.
    struct Ahead;
    // Reads nothing but the texture's own source, so several may run at once on other threads.
    Decoded Decode() const;
    // A page's file, premultiplied; needs nothing of the texture, so a worker may outlive it.
    static Decoded DecodeFile(const std::string& path);
    static Decoded Premultiplied(Image pixels);
    // The pixels decoded ahead when there are some, else decoded now.
    Decoded TakeDecoded();
    bool Upload(const Decoded& decoded);
    std::string path_;
    std::unique_ptr<Image> pending_;
    std::unique_ptr<Ahead> ahead_;
    unsigned handle_ = 0;
    int width_ = 0;
    int height_ = 0;
    float unitsPerPixel_ = 1.0f;
    double lastDrawn_ = 0.0;
    double heldUntil_ = 0.0;
    unsigned contextGeneration_ = 0;
    bool failed_ = false;
    bool opaque_ = false;
    bool plainWhite_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

// One picture inside a page. The page holds the picture trimmed of transparent margins; `trimOffset` puts
// the trimmed pixels back at their place in the untrimmed picture.
struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    Rect pixelRect;     // trimmed pixels in the page, origin at the page's top left
    Vec2 trimOffset;    // top-left of the trimmed pixels within the picture, design units from its top left
    Size trimmedSize;   // design units
    Size originalSize;  // the picture's size in design units, margins included
};

using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

// The picture of a frame alone, margins included, with its transparency; empty when the page cannot be read.
Image PictureImage(const SpriteFrame& frame);

// An atlas manifest as read: the page files, and the frames that point into them.
struct AtlasManifest {
    struct Page {
        std::string file;
        int width = 0;
        int height = 0;
        // The pictures drawn together that the page holds (the farm's), if it holds such a set.
        std::string set;
    };
    struct Frame {
        std::string name;
        int page = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int offsetX = 0, offsetY = 0;
        int width = 0, height = 0;
    };
    std::vector<Page> pages;
    std::vector<Frame> frames;
    // Damaged lines, skipped, as "line N: why".
    std::vector<std::string> errors;
};

// Reads a manifest's text; what cannot be read is skipped and named in `errors`.
AtlasManifest ParseAtlasManifest(const std::string& text);

// All pictures by the name the game asks for ("ui_close.png"). The baked index is read at launch; the pages
// are decoded on first draw. A loose file on the search path is found too.
class SpriteFrameCache {
public:
    static SpriteFrameCache& Get();

    // Reads the atlas manifests under `assetsDir` (the baker's output). False when none are found.
    bool LoadAtlases(const std::string& assetsDir);
    // Registers a frame that is not baked: a download, a capture, a test's own picture.
    void Add(SpriteFramePtr frame);
    void Remove(const std::string& name);

    // Asking logs nothing.
    bool Exists(const std::string& name) const;
    // A missing picture is reported to Files::ReportMissing (logged once, counted); the result is null.
    SpriteFramePtr Find(const std::string& name);
    // Every page drops its GPU copy (the context is lost or the game goes to the background).
    void UnloadPages();
    // After a drawn frame: dates the pages it drew, and drops the GPU copy of every page not drawn for
    // kPageLifetime seconds of play. A page dropped is decoded again when next drawn.
    static constexpr double kPageLifetime = 60.0;
    void ExpirePages(const std::vector<Texture*>& drawn, double playTime);
    // The pages that hold these pictures, each once; those not baked are left out. Pages decoded ahead
    // (Texture::DecodeAhead) and not drawn let go of their pixels as an undrawn page drops its GPU copy.
    std::vector<TexturePtr> PagesOf(const std::vector<std::string>& pictures) const;
    // Starts decoding the pages among these that are not loaded, so that the frame that first draws them finds their
    // pixels ready: what a screen about to be shown draws. They are held for kAheadHold seconds of play, so that
    // they are not dropped before that frame; only a frame that draws them keeps them for the page's lifetime, so
    // a screen closed before it was drawn (a dialog dismissed at once) holds nothing for a minute.
    static constexpr double kAheadHold = 5.0;
    void DecodeAhead(const std::vector<TexturePtr>& pages, double playTime);
    // A screen leaves the view: the pages held for it go at once unless drawn within their lifetime or among
    // `stillShown`, what the screens left in view draw. A dialog closed before its first frame keeps nothing.
    void LetGo(const std::vector<TexturePtr>& pages, const std::vector<TexturePtr>& stillShown, double playTime);
    // Uploads the pages decoded ahead by the one above whose pixels are ready; called once a frame, before it is
    // drawn.
    void UploadDecodedAhead();
    // Waits until every such page has its pixels (a frame of play gives the decoders that much time).
    void WaitForDecodingAhead() const;
    // Drops the GPU copy of the page that holds the picture (the splash, once the game has started).
    void UnloadPageOf(const std::string& name);
    // Pages on the GPU now.
    int LoadedPageCount() const;

private:
    // Drawn within its lifetime, or held for a screen about to draw it.
    static bool IsWanted(const Texture& page, double playTime);
    // Drops what the page holds, decoded ahead or on the GPU; whether a GPU copy went.
    static bool Drop(Texture& page);
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    std::vector<TexturePtr> pages_;
    std::vector<TexturePtr> decodingAhead_;
    std::vector<std::string> loadedDirs_;
};

// Loose pictures by file path, with an asynchronous load that always calls back (with null on failure),
// on the game's thread, never from inside the call.
class TextureCache {
public:
    static TextureCache& Get();
    TexturePtr Load(const std::string& path, float unitsPerPixel);
    void LoadAsync(const std::string& path, std::function<void(TexturePtr)> done);
    void Forget(const std::string& path);
    // Design units per pixel of a loose picture that is loaded without a scale: 1 / the content scale factor.
    void SetLooseUnitsPerPixel(float unitsPerPixel) { looseUnitsPerPixel_ = unitsPerPixel; }
    // Delivers the finished asynchronous loads; called once a frame.
    void Poll();

private:
    std::unordered_map<std::string, TexturePtr> cache_;
    std::vector<std::pair<std::string, std::function<void(TexturePtr)>>> queued_;
    float looseUnitsPerPixel_ = 1.0f;
};

}  // namespace engine
