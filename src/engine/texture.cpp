#include "engine/texture.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>
#include <sys/mman.h>

#include "engine/files.h"
#include "engine/gl.h"
#include "engine/log.h"
#include "engine/packed_pixels.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// Pages decoded side by side at most: enough for a screen's first frame without crowding the machine.
constexpr std::size_t kMaxDecoders = 4;
// Buffers this large are mapped and unmapped whole. A page decoded on a worker thread lands in that thread's
// arena, whose free top the allocator would otherwise keep resident for good.
constexpr int kMappedBytes = 1 << 20;
}  // namespace

// --- Image ----------------------------------------------------------------------------------------------

Image Image::FromRgba(int w, int h, const std::uint8_t* data) {
    Image image;
    if (w <= 0 || h <= 0) return image;
    image.width = w;
    image.height = h;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    image.rgba = data ? std::vector<std::uint8_t>(data, data + bytes) : std::vector<std::uint8_t>(bytes, 0);
    return image;
}

namespace {

// Copies a surface's rows into the image, widening three bytes a pixel to four; false for any other layout.
bool CopyRows(const SDL_Surface& surface, Image& image) {
    const Uint32 format = surface.format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB24) return false;
    image.width = surface.w;
    image.height = surface.h;
    const std::size_t stride = static_cast<std::size_t>(surface.w) * 4;
    image.rgba.resize(stride * surface.h);
    for (int y = 0; y < surface.h; ++y) {
        const auto* from =
            static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        std::uint8_t* to = image.rgba.data() + y * stride;
        if (format == SDL_PIXELFORMAT_RGBA32) {
            std::memcpy(to, from, stride);
            continue;
        }
        for (int x = 0; x < surface.w; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return true;
}

}  // namespace

Image Image::Load(const std::string& path) {
    Image image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return image;
    // Pages come as four or three bytes a pixel, which are copied straight; any other layout is converted.
    SDL_LockSurface(loaded);
    const bool copied = CopyRows(*loaded, image);
    SDL_UnlockSurface(loaded);
    if (copied) {
        SDL_FreeSurface(loaded);
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return image;
    SDL_LockSurface(rgba);
    CopyRows(*rgba, image);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) Log("cannot write %s: %s", path.c_str(), SDL_GetError());
    return saved;
}

// --- Texture --------------------------------------------------------------------------------------------

std::shared_ptr<Texture> Texture::FromFile(std::string path, float unitsPerPixel) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->path_ = std::move(path);
    texture->unitsPerPixel_ = unitsPerPixel;
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(std::string path, int pixelWidth, int pixelHeight, float unitsPerPixel) {
    auto texture = FromFile(std::move(path), unitsPerPixel);
    texture->width_ = std::max(0, pixelWidth);
    texture->height_ = std::max(0, pixelHeight);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, float unitsPerPixel) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->pending_ = std::make_unique<Image>(image);
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->unitsPerPixel_ = unitsPerPixel;
    texture->failed_ = image.Empty();
    return texture;
}

Texture::~Texture() { Unload(); }

std::shared_ptr<Texture> Texture::FromGLTexture(unsigned glName, int pixelWidth, int pixelHeight) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->initWithGLTexture(glName, pixelWidth, pixelHeight);
    return texture;
}

bool Texture::initWithGLTexture(unsigned glName, int pixelWidth, int pixelHeight) {
    if (glName != handle_) Unload();
    handle_ = glName;
    contextGeneration_ = gl::ContextGeneration();
    width_ = pixelWidth;
    height_ = pixelHeight;
    path_.clear();
    pending_.reset();
    failed_ = false;
    opaque_ = plainWhite_ = false;
    glBindTexture(GL_TEXTURE_2D, handle_);
    return true;
}

Image Texture::Pixels() const { return pending_ ? *pending_ : Image::Load(path_); }

bool Texture::IsLoaded() const { return handle_ != 0 && contextGeneration_ == gl::ContextGeneration(); }

struct Texture::Decoded {
    Image pixels;
    bool opaque = true;
    bool plainWhite = true;
};

namespace {

// The page's packed pixels beside its PNG, when the baker left them; false when there are none to be read. A plain
// white page is uploaded as one pixel, so its pixels are left packed.
bool ReadPackedPixels(const std::string& pagePath, PackedPixels* packed) {
    std::ifstream in(PackedPixelsPath(pagePath), std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    if (ReadPackedHeader(bytes, packed) && packed->plainWhite) return true;
    return UnpackPixels(bytes, packed);
}

}  // namespace

struct Texture::Ahead {
    std::future<Decoded> pixels;
};

Texture::Decoded Texture::TakeDecoded() {
    if (!ahead_) return Decode();
    const std::unique_ptr<Ahead> ahead = std::move(ahead_);
    return ahead->pixels.get();
}

void Texture::DropDecodedAhead() { ahead_.reset(); }

bool Texture::IsReadyAhead() const {
    return ahead_ && ahead_->pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Texture::WaitForDecodedAhead() const {
    if (ahead_) ahead_->pixels.wait();
}

Texture::Decoded Texture::Decode() const { return pending_ ? Premultiplied(*pending_) : DecodeFile(path_); }

Texture::Decoded Texture::DecodeFile(const std::string& path) {
    // A baked page comes back from its packed pixels, premultiplied already, many times faster than from its PNG.
    if (PackedPixels packed; !path.empty() && ReadPackedPixels(path, &packed)) {
        Decoded decoded{{packed.width, packed.height, std::move(packed.rgba)}, packed.opaque, packed.plainWhite};
        return decoded;
    }
    return Premultiplied(Image::Load(path));
}

Texture::Decoded Texture::Premultiplied(Image pixels) {
    Decoded decoded{std::move(pixels)};
    // Pages are straight alpha; premultiplying once here keeps linear filtering free of dark fringes.
    for (std::size_t i = 0; i + 3 < decoded.pixels.rgba.size(); i += 4) {
        std::uint8_t* pixel = &decoded.pixels.rgba[i];
        const unsigned a = pixel[3];
        if (a == 255) {
            decoded.plainWhite = decoded.plainWhite && pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
            continue;
        }
        decoded.opaque = decoded.plainWhite = false;
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((pixel[c] * a + 127) / 255);
    }
    return decoded;
}

bool Texture::Upload(const Decoded& decoded) {
    const Image& pixels = decoded.pixels;
    if (pixels.Empty()) {
        failed_ = true;
        Log("cannot read picture %s", path_.empty() ? "(in memory)" : path_.c_str());
        return false;
    }
    if (!pending_ && width_ > 0 && (pixels.width != width_ || pixels.height != height_))
        Log("picture %s is %dx%d, not the %dx%d its atlas says", path_.c_str(), pixels.width, pixels.height, width_,
            height_);
    // A picture larger than the graphics card takes (a text of thousands of letters) would draw as a black box.
    if (const int largest = gl::MaxTextureSize(); largest > 0 && std::max(pixels.width, pixels.height) > largest) {
        failed_ = true;
        Log("picture %s is %dx%d, larger than the %d the graphics card takes",
            path_.empty() ? "(in memory)" : path_.c_str(), pixels.width, pixels.height, largest);
        return false;
    }
    width_ = pixels.width;
    height_ = pixels.height;
    opaque_ = decoded.opaque;
    plainWhite_ = decoded.plainWhite;

    // A plain white page (the blank that bars and backdrops stretch) samples the same from a single pixel,
    // which spares the driver a copy of the whole page; its size in units stays the page's.
    constexpr std::uint8_t kWhitePixel[4] = {255, 255, 255, 255};
    const bool single = plainWhite_;
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, single ? 1 : width_, single ? 1 : height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 single ? kWhitePixel : pixels.rgba.data());
    handle_ = handle;
    contextGeneration_ = gl::ContextGeneration();
    return true;
}

bool Texture::Ensure() {
    if (IsLoaded()) return true;
    // A name from an earlier context is no longer ours to delete.
    handle_ = 0;
    if (failed_) return false;
    const bool uploaded = Upload(TakeDecoded());
    // A page's decoding passes through buffers of its whole size, which the allocator would keep once freed;
    // the pixels now live in the driver, so that memory goes back to the system.
    if (uploaded && !pending_) malloc_trim(0);
    return uploaded;
}

namespace {

// Textures not on the GPU yet, each once, in their order.
std::vector<Texture*> NotLoaded(const std::vector<Texture*>& textures) {
    std::vector<Texture*> wanted;
    for (Texture* texture : textures) {
        if (!texture || texture->IsLoaded() || texture->HasFailed()) continue;
        if (std::find(wanted.begin(), wanted.end(), texture) == wanted.end()) wanted.push_back(texture);
    }
    return wanted;
}

std::size_t DecoderCount(std::size_t pages) {
    return std::min<std::size_t>({pages, kMaxDecoders, std::max(1u, std::thread::hardware_concurrency())});
}

// The driver clears the storage of every texture it makes, and memory fresh from the system comes in 4 KB a fault:
// that costs an upload more than the copy. While a frame's pages go up, large blocks come from the heap instead of
// a mapping each, out of a stretch advised to come in huge pages (2 MB a fault); afterwards large blocks are
// mapped again.
class HugePageUploads {
public:
    explicit HugePageUploads(std::size_t bytes) {
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(bytes + kStretchBlock, kLargestKeptTop)));
        std::vector<void*> stretch;
        for (std::size_t taken = 0; taken < bytes; taken += kStretchBlock) {
            void* block = std::malloc(kStretchBlock);
            if (!block) break;
            Advise(block, MADV_HUGEPAGE);
            stretch.push_back(block);
        }
        // Freed, the stretch stays at the top of the heap, where the driver's blocks are cut from.
        for (void* block : stretch) std::free(block);
        advised_ = std::move(stretch);
    }
    ~HugePageUploads() {
        // Huge pages are for the uploads alone: the heap's small blocks would keep whole ones resident later.
        for (void* block : advised_) Advise(block, MADV_NOHUGEPAGE);
        mallopt(M_MMAP_THRESHOLD, kMappedBytes);
        mallopt(M_TRIM_THRESHOLD, kUsualTrim);
    }
    HugePageUploads(const HugePageUploads&) = delete;
    HugePageUploads& operator=(const HugePageUploads&) = delete;

private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
    // The largest block the allocator agrees to take from the heap, above the largest page (2048 x 2048).
    static constexpr int kLargestHeapBlock = 32 << 20;
    static constexpr std::size_t kStretchBlock = std::size_t{16} << 20;
    static constexpr std::size_t kLargestKeptTop = std::size_t{1} << 30;
    // The allocator's own default.
    static constexpr int kUsualTrim = 128 << 10;

    // The huge pages that lie wholly within a block of the stretch.
    static void Advise(void* block, int advice) {
        const auto start = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
        const std::uintptr_t last = (start + kStretchBlock) / kHugePage * kHugePage;
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the stretch's own addresses, rounded to huge pages
        if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
    }
    // Where the stretch lay (freed, the addresses are only advised, never touched).
    std::vector<void*> advised_;
};

std::size_t PixelBytes(const std::vector<Texture*>& textures) {
    std::size_t bytes = 0;
    for (const Texture* texture : textures)
        bytes += static_cast<std::size_t>(texture->PixelWidth()) * static_cast<std::size_t>(texture->PixelHeight()) * 4;
    return bytes;
}

// Before pages are decoded on other threads.
void PrepareWorkerDecoding() {
    // SDL_image makes its decoders ready on first use, which is not for several threads at once.
    IMG_Init(IMG_INIT_PNG);
    static const bool mapped [[maybe_unused]] = mallopt(M_MMAP_THRESHOLD, kMappedBytes) != 0;
}

}  // namespace

namespace {

// The threads that decode pages ahead, started once and kept for the run; each takes the next page asked for. A
// page let go meanwhile is still decoded, into a promise that nobody waits for.
class AheadDecoders {
public:
    using Job = std::function<void()>;
    static AheadDecoders& Get() {
        static AheadDecoders decoders;
        return decoders;
    }
    AheadDecoders(const AheadDecoders&) = delete;
    AheadDecoders& operator=(const AheadDecoders&) = delete;
    // Starting a thread waits while another one loads a library; the first ones are started before the GL driver is.
    void Start() {
        std::lock_guard lock(mutex_);
        while (threads_.size() < DecoderCount(kMaxDecoders))
            threads_.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
    void Add(Job job) {
        Start();
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    // The jobs not begun are dropped when the program ends; those begun are finished first.
    ~AheadDecoders() {
        for (std::jthread& thread : threads_) thread.request_stop();
        wake_.notify_all();
    }

private:
    AheadDecoders() = default;
    void Serve(const std::stop_token& stop) {
        while (true) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
                if (stop.stop_requested()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> jobs_;
    std::vector<std::jthread> threads_;
};

}  // namespace

void Texture::StartDecodingAhead() {
    PrepareWorkerDecoding();
    AheadDecoders::Get().Start();
}

void Texture::DecodeAhead(const std::vector<Texture*>& textures) {
    std::vector<Texture*> wanted = NotLoaded(textures);
    // Only pages read from files: a decoder reads the file alone and never the texture, which may go first.
    std::erase_if(
        wanted, [](const Texture* texture) { return texture->ahead_ || texture->pending_ || texture->path_.empty(); });
    if (wanted.empty()) return;
    PrepareWorkerDecoding();
    for (Texture* texture : wanted) {
        auto promise = std::make_shared<std::promise<Decoded>>();
        texture->ahead_ = std::make_unique<Ahead>(Ahead{promise->get_future()});
        AheadDecoders::Get().Add([path = texture->path_, promise = std::move(promise)] {
            try {
                promise->set_value(DecodeFile(path));
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
    }
}

void Texture::EnsureAll(const std::vector<Texture*>& textures) {
    std::vector<Texture*> wanted = NotLoaded(textures);
    // Those decoded ahead are uploaded first, while the workers decode the others.
    const auto ahead = std::stable_partition(wanted.begin(), wanted.end(),
                                             [](const Texture* texture) { return texture->IsDecodedAhead(); });
    const std::vector<Texture*> toDecode(ahead, wanted.end());
    if (wanted.empty()) return;
    if (wanted.size() == 1 && toDecode.size() == 1) {
        wanted.front()->Ensure();
        return;
    }
    PrepareWorkerDecoding();
    std::vector<std::promise<Decoded>> decoded(toDecode.size());
    std::vector<std::future<Decoded>> ready;
    ready.reserve(decoded.size());
    for (auto& promise : decoded) ready.push_back(promise.get_future());
    std::atomic<std::size_t> next{0};
    const auto decodeTheRest = [&] {
        for (std::size_t i = next++; i < toDecode.size(); i = next++) {
            try {
                decoded[i].set_value(toDecode[i]->Decode());
            } catch (...) {
                decoded[i].set_exception(std::current_exception());
            }
        }
    };
    {
        // The first screen's pages, decoded ahead, stay for as long as it shows: they alone come in huge pages.
        std::optional<HugePageUploads> uploads;
        if (ahead != wanted.begin()) uploads.emplace(PixelBytes(wanted));
        std::vector<std::jthread> threads;
        for (std::size_t w = 0; w < DecoderCount(toDecode.size()); ++w) threads.emplace_back(decodeTheRest);
        for (auto it = wanted.begin(); it != ahead; ++it) {
            (*it)->handle_ = 0;
            (*it)->Upload((*it)->TakeDecoded());
        }
        for (std::size_t i = 0; i < toDecode.size(); ++i) {
            toDecode[i]->handle_ = 0;
            toDecode[i]->Upload(ready[i].get());
        }
    }
    // The decoding buffers were as large as the pages; what the allocator keeps of them goes back to the system.
    malloc_trim(0);
}

void Texture::Unload() {
    if (handle_ != 0 && contextGeneration_ == gl::ContextGeneration()) {
        const GLuint handle = handle_;
        glDeleteTextures(1, &handle);
    }
    handle_ = 0;
}

// --- Frames and atlases ---------------------------------------------------------------------------------

Image PictureImage(const SpriteFrame& frame) {
    Image picture;
    if (!frame.texture) return picture;
    const float unitsPerPixel = frame.texture->UnitsPerPixel();
    const int width = static_cast<int>(std::lround(frame.originalSize.width / unitsPerPixel));
    const int height = static_cast<int>(std::lround(frame.originalSize.height / unitsPerPixel));
    picture = Image::FromRgba(width, height, nullptr);
    if (picture.Empty()) return picture;
    const Image page = frame.texture->Pixels();
    if (page.Empty()) return {};
    const int srcX = static_cast<int>(frame.pixelRect.origin.x), srcY = static_cast<int>(frame.pixelRect.origin.y);
    const int dstX = static_cast<int>(std::lround(frame.trimOffset.x / unitsPerPixel));
    const int dstY = static_cast<int>(std::lround(frame.trimOffset.y / unitsPerPixel));
    const int w = static_cast<int>(frame.pixelRect.size.width), h = static_cast<int>(frame.pixelRect.size.height);
    for (int row = 0; row < h; ++row) {
        const int sy = srcY + row, dy = dstY + row;
        if (sy < 0 || sy >= page.height || dy < 0 || dy >= height) continue;
        for (int col = 0; col < w; ++col) {
            const int sx = srcX + col, dx = dstX + col;
            if (sx < 0 || sx >= page.width || dx < 0 || dx >= width) continue;
            std::memcpy(&picture.rgba[(static_cast<std::size_t>(dy) * width + dx) * 4],
                        &page.rgba[(static_cast<std::size_t>(sy) * page.width + sx) * 4], 4);
        }
    }
    return picture;
}

namespace {

bool ParseInt(const std::string& word, int* out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, *out);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(std::move(word));
    return words;
}

// Checks a frame line's numbers against the pages read so far; the reason, or "" when sound.
std::string CheckFrame(const AtlasManifest::Frame& f, const std::vector<AtlasManifest::Page>& pages) {
    if (f.page < 0 || f.page >= static_cast<int>(pages.size())) return "no such page";
    if (f.w < 0 || f.h < 0 || f.width < 0 || f.height < 0) return "negative size";
    const AtlasManifest::Page& page = pages[f.page];
    if (f.x < 0 || f.y < 0 || f.x + f.w > page.width || f.y + f.h > page.height) return "outside its page";
    if (f.offsetX < 0 || f.offsetY < 0 || f.offsetX + f.w > f.width || f.offsetY + f.h > f.height)
        return "trimmed pixels outside the picture";
    return {};
}

}  // namespace

AtlasManifest ParseAtlasManifest(const std::string& text) {
    AtlasManifest manifest;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        auto damaged = [&](const std::string& why) {
            manifest.errors.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        if (words[0] == "page") {
            AtlasManifest::Page page;
            if ((words.size() != 4 && words.size() != 5) || !ParseInt(words[2], &page.width) ||
                !ParseInt(words[3], &page.height) || page.width <= 0 || page.height <= 0) {
                // Frames that follow count pages by position, so a damaged page still takes its place.
                damaged("page needs a file and a positive width and height");
            }
            page.file = words.size() > 1 ? words[1] : std::string{};
            if (words.size() == 5) page.set = words[4];
            manifest.pages.push_back(std::move(page));
        } else if (words[0] == "frame") {
            AtlasManifest::Frame f;
            int* numbers[] = {&f.page, &f.x, &f.y, &f.w, &f.h, &f.offsetX, &f.offsetY, &f.width, &f.height};
            bool read = words.size() == 2 + std::size(numbers);
            for (std::size_t i = 0; read && i < std::size(numbers); ++i) read = ParseInt(words[2 + i], numbers[i]);
            if (!read) {
                damaged("frame needs a name and nine integers");
                continue;
            }
            if (const std::string why = CheckFrame(f, manifest.pages); !why.empty()) {
                damaged(words[1] + ": " + why);
                continue;
            }
            f.name = words[1];
            manifest.frames.push_back(std::move(f));
        } else {
            damaged("unknown entry '" + words[0] + "'");
        }
    }
    return manifest;
}

SpriteFrameCache& SpriteFrameCache::Get() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::LoadAtlases(const std::string& assetsDir) {
    // A second run in the same process (the tests launch the game many times) finds them already known.
    if (std::find(loadedDirs_.begin(), loadedDirs_.end(), assetsDir) != loadedDirs_.end()) return true;
    std::error_code ec;
    const fs::path dir = fs::path(assetsDir) / "graphics";
    std::vector<fs::path> manifests;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".atlas") manifests.push_back(it->path());
    std::sort(manifests.begin(), manifests.end());
    if (manifests.empty()) {
        Log("no atlas manifests in %s", dir.c_str());
        return false;
    }

    for (const fs::path& path : manifests) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        if (!(text << in.rdbuf())) {
            Log("cannot read %s", path.c_str());
            continue;
        }
        const AtlasManifest manifest = ParseAtlasManifest(text.str());
        for (const std::string& error : manifest.errors) Log("%s, %s: skipped", path.c_str(), error.c_str());

        std::vector<TexturePtr> pages;
        for (const AtlasManifest::Page& page : manifest.pages) {
            pages.push_back(Texture::FromFile((dir / page.file).string(), page.width, page.height));
            pages_.push_back(pages.back());
        }
        for (const AtlasManifest::Frame& f : manifest.frames) {
            auto frame = std::make_shared<SpriteFrame>();
            frame->name = f.name;
            frame->texture = pages[f.page];
            frame->pixelRect = Rect(f.x, f.y, f.w, f.h);
            frame->trimOffset = Vec2(f.offsetX, f.offsetY);
            frame->trimmedSize = Size(f.w, f.h);
            frame->originalSize = Size(f.width, f.height);
            if (!frames_.emplace(f.name, frame).second)
                Log("%s: picture %s is baked twice", path.c_str(), f.name.c_str());
        }
    }
    loadedDirs_.push_back(assetsDir);
    return true;
}

void SpriteFrameCache::Add(SpriteFramePtr frame) {
    if (!frame) return;
    const std::string name = frame->name;
    frames_[name] = std::move(frame);
}

void SpriteFrameCache::Remove(const std::string& name) { frames_.erase(name); }

bool SpriteFrameCache::Exists(const std::string& name) const {
    return frames_.count(name) != 0 || Files::Get().Exists(name);
}

SpriteFramePtr SpriteFrameCache::Find(const std::string& name) {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    // A loose picture on the search path: an asset too, so one pixel per design unit.
    const std::string path = Files::Get().FullPath(name);
    const Image image = path.empty() ? Image{} : Image::Load(path);
    if (image.Empty()) {
        Files::Get().ReportMissing(name);
        return nullptr;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = name;
    frame->texture = Texture::FromImage(image);
    frame->pixelRect = Rect(0, 0, image.width, image.height);
    frame->trimmedSize = frame->originalSize = frame->texture->GetContentSize();
    frames_.emplace(name, frame);
    return frame;
}

void SpriteFrameCache::ExpirePages(const std::vector<Texture*>& drawn, double playTime) {
    for (Texture* texture : drawn) texture->MarkDrawn(playTime);
    bool dropped = false;
    for (const TexturePtr& page : pages_)
        if (!IsWanted(*page, playTime)) dropped = Drop(*page) || dropped;
    // The driver's copies were large blocks; what the allocator keeps of them around goes back to the system.
    if (dropped) malloc_trim(0);
}

bool SpriteFrameCache::Drop(Texture& page) {
    if (page.IsDecodedAhead()) page.DropDecodedAhead();
    if (!page.IsLoaded()) return false;
    page.Unload();
    return true;
}

void SpriteFrameCache::LetGo(const std::vector<TexturePtr>& pages, const std::vector<TexturePtr>& stillShown,
                             double playTime) {
    bool dropped = false;
    for (const TexturePtr& page : pages) {
        // Only atlas pages come back from their files: a loose picture may live on the GPU alone.
        if (!page || std::find(stillShown.begin(), stillShown.end(), page) != stillShown.end() ||
            std::find(pages_.begin(), pages_.end(), page) == pages_.end())
            continue;
        page->ReleaseHold();
        if (!IsWanted(*page, playTime)) dropped = Drop(*page) || dropped;
    }
    if (dropped) malloc_trim(0);
}

bool SpriteFrameCache::IsWanted(const Texture& page, double playTime) {
    return playTime - page.LastDrawn() <= kPageLifetime || playTime <= page.HeldUntil();
}

std::vector<TexturePtr> SpriteFrameCache::PagesOf(const std::vector<std::string>& pictures) const {
    std::vector<TexturePtr> pages;
    for (const std::string& name : pictures) {
        const auto found = frames_.find(name);
        if (found == frames_.end() || !found->second->texture) continue;
        const TexturePtr& page = found->second->texture;
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
    return pages;
}

void SpriteFrameCache::DecodeAhead(const std::vector<TexturePtr>& pages, double playTime) {
    std::vector<Texture*> wanted;
    for (const TexturePtr& page : pages) {
        if (!page) continue;
        page->HoldUntil(playTime + kAheadHold);
        wanted.push_back(page.get());
    }
    Texture::DecodeAhead(wanted);
    for (const TexturePtr& page : pages)
        if (page && page->IsDecodedAhead() &&
            std::find(decodingAhead_.begin(), decodingAhead_.end(), page) == decodingAhead_.end())
            decodingAhead_.push_back(page);
}

void SpriteFrameCache::UploadDecodedAhead() {
    // A page that a frame drew meanwhile was uploaded then, and is done with. Those ready go up together.
    std::vector<TexturePtr> ready;
    std::erase_if(decodingAhead_, [&](const TexturePtr& page) {
        if (!page->IsDecodedAhead()) return true;
        if (!page->IsReadyAhead()) return false;
        ready.push_back(page);
        return true;
    });
    std::vector<Texture*> pages;
    for (const TexturePtr& page : ready) pages.push_back(page.get());
    Texture::EnsureAll(pages);
}

void SpriteFrameCache::WaitForDecodingAhead() const {
    for (const TexturePtr& page : decodingAhead_) page->WaitForDecodedAhead();
}

void SpriteFrameCache::UnloadPageOf(const std::string& name) {
    const auto found = frames_.find(name);
    if (found == frames_.end() || !found->second->texture) return;
    found->second->texture->Unload();
}

int SpriteFrameCache::LoadedPageCount() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const TexturePtr& page) { return page->IsLoaded(); }));
}

void SpriteFrameCache::UnloadPages() {
    for (const TexturePtr& page : pages_) page->Unload();
    for (const auto& [name, frame] : frames_)
        if (frame->texture) frame->texture->Unload();
}

// --- Loose pictures -------------------------------------------------------------------------------------

TextureCache& TextureCache::Get() {
    static TextureCache cache;
    return cache;
}

TexturePtr TextureCache::Load(const std::string& path, float unitsPerPixel) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::string full = Files::Get().FullPath(path);
    std::error_code ec;
    if (full.empty() && fs::is_regular_file(path, ec)) full = path;
    const Image image = full.empty() ? Image{} : Image::Load(full);
    if (image.Empty()) {
        Log("cannot read picture %s", path.c_str());
        return nullptr;
    }
    TexturePtr texture = Texture::FromImage(image, unitsPerPixel);
    cache_.emplace(path, texture);
    return texture;
}

void TextureCache::LoadAsync(const std::string& path, std::function<void(TexturePtr)> done) {
    queued_.emplace_back(path, std::move(done));
}

void TextureCache::Forget(const std::string& path) { cache_.erase(path); }

void TextureCache::Poll() {
    if (queued_.empty()) return;
    // A callback may queue another load; that one is delivered on the next Poll.
    auto queued = std::move(queued_);
    queued_.clear();
    for (auto& [path, done] : queued) {
        TexturePtr texture = Load(path, looseUnitsPerPixel_);
        if (done) done(std::move(texture));
    }
}

}  // namespace engine
