#include "desktop/host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <future>
#include <optional>

#include <SDL.h>
#include <unistd.h>

#include "app/game_app.h"
#include "app/save_messages.h"
#include "desktop/input_events.h"
#include "engine/audio.h"
#include "engine/bitmap_font.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/gl.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/text_field.h"
#include "engine/texture.h"

namespace desktop {
namespace fs = std::filesystem;
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A wall-clock jump this much larger than the frame's own time means the computer slept.
constexpr double kSleepGapSeconds = 10.0;
// How long after a link was handed over a loss of focus is taken for its page coming up.
constexpr double kLinkFocusSeconds = 30.0;
constexpr const char* kSettingsFile = "settings.db";
constexpr const char* kAssetIndex = "index.txt";
constexpr const char* kInstalledAssets = "share/moldacre/assets";
constexpr const char* kIconPicture = "app_icon.png";
constexpr engine::Color4B kLetterboxColor{0, 0, 0, 255};

volatile std::sig_atomic_t g_signalled = 0;
void OnSignal(int) { g_signalled = 1; }

// The system clock, which can be held at a moment while the game saves on its way "to the background" after
// the computer slept, so that the sleep counts as time away.
class HostClock : public engine::Clock {
public:
    double Now() const override { return held_ ? *held_ : system_.Now(); }
    double Monotonic() const override { return system_.Monotonic(); }
    void Hold(double at) { held_ = at; }
    void Release() { held_.reset(); }
    double SystemNow() const { return system_.Now(); }

private:
    struct System : engine::Clock {
        double Now() const override { return Wall(); }
        double Monotonic() const override { return Steady(); }
        static double Wall();
        static double Steady();
    } system_;
    std::optional<double> held_;
};

double HostClock::System::Wall() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double HostClock::System::Steady() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

HostClock* g_hostClock = nullptr;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// SDL falls back to drivers that draw nowhere when there is no screen; a player would see nothing.
bool ShowsOnAScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool askedForIt = asked && name == asked;
    return askedForIt || (name != "offscreen" && name != "dummy" && name != "evdev");
}

}  // namespace

int FrameSleepMs(double spentSeconds) {
    // Rounded up: a sleep cut short by its fraction of a millisecond would make more than 60 frames a second.
    return spentSeconds < kFrameSeconds ? static_cast<int>(std::ceil((kFrameSeconds - spentSeconds) * 1000.0)) : 0;
}

std::string FindAssetRoot() {
    if (const char* env = std::getenv("MOLDACRE_ASSETS"); env && *env) return env;
    // Beside the program in the build folder; under share/ of the prefix once installed.
    const fs::path folder = ProgramFolder();
    const fs::path installed = folder.parent_path() / kInstalledAssets;
    std::error_code ec;
    if (!fs::is_regular_file(folder / "assets" / kAssetIndex, ec) && fs::is_regular_file(installed / kAssetIndex, ec))
        return installed.string();
    return (folder / "assets").string();
}

std::optional<engine::Image> PictureImage(const std::string& name) {
    const engine::SpriteFramePtr frame = engine::SpriteFrameCache::Get().Find(name);
    if (!frame) return std::nullopt;
    engine::Image image = engine::PictureImage(*frame);
    if (image.Empty()) return std::nullopt;
    return image;
}

Host::Host() = default;

Host::~Host() {
    if (!closed_ && app_) Quit();
}

bool Host::OpenDataFolder(const std::string& dir, std::string* error) {
    const std::string file = (fs::path(dir) / kSettingsFile).string();
    engine::Settings& settings = engine::Settings::Get();
    switch (settings.Open(file)) {
        case engine::SettingsOpenResult::Locked:
        case engine::SettingsOpenResult::Failed:
            *error = DescribeStartFailure(settings.Report(), file);
            return false;
        case engine::SettingsOpenResult::RestoredFromBackup:
        case engine::SettingsOpenResult::DamagedNoBackup:
        case engine::SettingsOpenResult::Fresh:
        case engine::SettingsOpenResult::Loaded:
            // The game tells the player of a restored or new farm when it is first shown.
            break;
    }
    return true;
}

bool Host::OpenWindow(const HostConfig& config, std::string* error) {
    engine::WindowOptions options;
    options.width = config.options.width;
    options.height = config.options.height;
    options.fullscreen = config.options.fullscreen && !config.headless;
    options.resizable = !config.headless;
    options.glContext = GameApp::ConfigureGLContext();
    // Out of sight until the game knows it can start: a game that cannot shows its message alone.
    options.hidden = true;
    window_ = engine::Window::Create(options, error);
    if (!window_ || (!config.headless && !ShowsOnAScreen())) {
        *error = "Moldacre found no screen to play on (" + (window_ ? std::string("no display") : *error) +
                 "). Start it from your desktop, or set DISPLAY (or WAYLAND_DISPLAY) to your screen.";
        return false;
    }
    // The window chose the design's shape (in full screen the display's); the director takes the same.
    const engine::Size design = window_->DesignSize();
    engine::Director::Get().SetDesignSizeForWindow(static_cast<int>(design.width), static_cast<int>(design.height));
    if (!renderer_.Init()) {
        *error = "the graphics driver cannot draw the game (OpenGL ES 2 shaders failed)";
        return false;
    }
    renderer_.SetLoadAhead(true);
    return true;
}

bool Host::LoadAssets(double playTime, std::string* error) {
    const std::string root = FindAssetRoot();
    if (!fs::is_regular_file(fs::path(root) / kAssetIndex)) {
        *error = "the game's pictures and sounds are missing from " + root + " (scripts/build bakes them)";
        return false;
    }
    engine::Files& files = engine::Files::Get();
    files.SetAssetRoot(root);
    for (const char* path : {"graphics", "fonts", "music", "sounds"}) files.AddSearchPath(path);
    engine::SpriteFrameCache& pictures = engine::SpriteFrameCache::Get();
    if (!pictures.LoadAtlases(root)) {
        *error = "the game's pictures in " + root + "/graphics cannot be read";
        return false;
    }
    // The first screen's pages are decoded while the window opens, and go up before its first frame; those of a
    // dialog that may open over it are only decoded, and go up when it shows.
    std::vector<engine::TexturePtr> pages = pictures.PagesOf(GameApp::FirstScreenPictures());
    for (const std::string& name : GameApp::FirstScreenFonts())
        if (const engine::BitmapFontPtr font = engine::BitmapFont::Load(name))
            pages.insert(pages.end(), font->Pages().begin(), font->Pages().end());
    pictures.DecodeAhead(pages, playTime);
    std::vector<engine::Texture*> dialogPages;
    for (const engine::TexturePtr& page : pictures.PagesOf(GameApp::FirstDialogPictures()))
        dialogPages.push_back(page.get());
    engine::Texture::DecodeAhead(dialogPages);
    return true;
}

namespace {

// Runs one part of the start on a thread of its own: the first failure's words, or nothing.
template <typename Part>
std::future<std::optional<std::string>> StartAside(Part part) {
    return std::async(std::launch::async, [part = std::move(part)]() -> std::optional<std::string> {
        std::string error;
        if (part(&error)) return std::nullopt;
        return error;
    });
}

}  // namespace

void Host::InstallDesktopClock() {
    auto clock = std::make_unique<HostClock>();
    g_hostClock = clock.get();
    engine::Clock::Install(std::move(clock));
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Every way a desktop ends a program saves: an interrupt, a logout, a closed terminal, a quit key.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, OnSignal);
}

bool Host::Start(const HostConfig& config, std::string* error) {
    headless_ = config.headless;
    if (!headless_) InstallDesktopClock();
    engine::Texture::StartDecodingAhead();
    // The window and its GL context are made on this thread, which takes a while. All that came before them and
    // needs no GL is made ready meanwhile on others: the data folder with the game server, and the assets with the
    // icon. Each fails in the order and with the words it always had, before the window.
    auto folder = StartAside([this, &config](std::string* why) {
        return OpenDataFolder(config.options.dataDir, why) &&
               gameServer_.Start(config.options.server, config.options.dataDir, why);
    });
    std::optional<engine::Image> icon;
    auto assets = StartAside([this, &icon, playTime = engine::Director::Get().GetPlayTime()](std::string* why) {
        if (!LoadAssets(playTime, why)) return false;
        icon = PictureImage(kIconPicture);
        return true;
    });
    std::string windowError;
    const bool opened = OpenWindow(config, &windowError);
    for (auto* part : {&folder, &assets}) {
        if (std::optional<std::string> failed = part->get()) {
            *error = std::move(*failed);
            return false;
        }
    }
    engine::Files::Get().SetDataDir(config.options.dataDir);
    if (!opened) {
        *error = windowError;
        return false;
    }
    if (icon) window_->SetIcon(*icon);
    window_->Show();
    if (!engine::Audio::Get().Init()) engine::Log("no sound device: the game runs silent");
    if (config.beforeLaunch) config.beforeLaunch();
    app_ = config.makeApplication ? config.makeApplication() : nullptr;
    if (!app_ || !app_->OnLaunched()) {
        *error = "the game could not start";
        return false;
    }
    return true;
}

void Host::Step(float dt, bool draw) {
    const auto start = std::chrono::steady_clock::now();
    gameServer_.SyncClock();
    engine::HttpClient::Get().Poll();
    engine::TextureCache::Get().Poll();
    engine::SpriteFrameCache::Get().UploadDecodedAhead();
    engine::Director::Get().Frame(dt);
    // What the frame wrote reaches the disk as one transaction.
    engine::Settings::Get().Commit();
    times_.updateMs = MillisecondsSince(start);
    // A frame that somebody wants a picture of is drawn even when nobody watches.
    if (draw || engine::Director::Get().HasCaptureRequests()) Draw();
}

void Host::Draw() {
    const auto start = std::chrono::steady_clock::now();
    const engine::Viewport& vp = window_->GetLetterbox().GetViewport();
    const engine::Rect design{{0, 0}, window_->DesignSize()};
    // A frame that meets pages not loaded yet gathers them all, has them decoded together, and is drawn again.
    do {
        renderer_.BeginFrame(vp.x, vp.y, vp.width, vp.height, design, kLetterboxColor);
        engine::Director::Get().Draw(renderer_);
    } while (renderer_.EndFrame());
    engine::SpriteFrameCache::Get().ExpirePages(renderer_.DrawnTextures(), engine::Director::Get().GetPlayTime());
    ServeCaptures();
    // The harness measures what the renderer really costs, so it waits for it; a window just swaps.
    if (headless_)
        glFinish();
    else
        window_->Swap();
    times_.drawMs = MillisecondsSince(start);
}

void Host::ServeCaptures() {
    auto requests = engine::Director::Get().TakeCaptureRequests();
    if (requests.empty()) return;
    const engine::Image picture = window_->Capture();
    for (auto& done : requests) done(picture);
}

void Host::EnterBackground() {
    if (background_) return;
    background_ = true;
    engine::Audio::Get().PauseAll();
    if (app_) app_->OnEnterBackground();
    engine::Settings::Get().Flush();
}

void Host::EnterForeground() {
    if (!background_) return;
    background_ = false;
    awayForALink_ = false;
    resetDelta_ = true;
    gameServer_.SyncClock();  // the requests of the return already see the time spent away
    engine::Audio::Get().ResumeAll();
    if (app_) app_->OnEnterForeground();
    engine::Settings::Get().Commit();
}

void Host::LeaveForALink() { linkOpenedAt_ = engine::Clock::Get().Monotonic(); }

void Host::OnFocusChanged(bool gained) {
    if (gained) {
        if (awayForALink_) EnterForeground();
        return;
    }
    const bool forTheLink = linkOpenedAt_ && engine::Clock::Get().Monotonic() - *linkOpenedAt_ <= kLinkFocusSeconds;
    linkOpenedAt_.reset();
    if (!forTheLink || background_) return;
    awayForALink_ = true;
    EnterBackground();
}

void Host::Quit() {
    if (closed_) return;
    closed_ = true;
    if (app_) app_->OnQuit(background_);
    engine::Settings::Get().Flush();
    engine::HttpClient::Get().Shutdown();
    gameServer_.Stop();
    engine::Audio::Get().Shutdown();
    app_.reset();
    engine::Director::Get().Reset();
    engine::Settings::Get().Close();
    if (g_hostClock) {
        engine::Clock::Install(nullptr);
        g_hostClock = nullptr;
    }
}

void Host::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            EnterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            EnterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_->OnResized();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            OnFocusChanged(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        default:
            break;
    }
}

void Host::HandleEvent(const SDL_Event& event) {
    // Typing goes to the name field that has the keyboard, if any.
    if (engine::TextField::RouteEvent(event)) return;
    if (window_) RouteInputEvent(event, *window_);
    engine::Director& director = engine::Director::Get();
    switch (event.type) {
        case SDL_QUIT:
            quitting_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            director.HandleTouchBegan(0, window_->ToDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) director.HandleTouchMoved(0, window_->ToDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            director.HandleTouchEnded(0, window_->ToDesign(event.button.x, event.button.y));
            break;
        default:
            break;
    }
}

int Host::Run() {
    double last = engine::Clock::Get().Monotonic();
    double lastWall = g_hostClock ? g_hostClock->SystemNow() : 0.0;
    while (!quitting_ && !g_signalled) {
        SDL_Event event;
        if (background_) {
            // No frames and no CPU while minimised: sleep until the window comes back.
            if (SDL_WaitEventTimeout(&event, 500)) HandleEvent(event);
            continue;
        }
        while (SDL_PollEvent(&event)) HandleEvent(event);
        if (quitting_ || g_signalled || background_) continue;

        const double now = engine::Clock::Get().Monotonic();
        if (g_hostClock) {
            const double wall = g_hostClock->SystemNow();
            if ((wall - lastWall) - (now - last) > kSleepGapSeconds) {
                // The computer slept: save as of the moment it fell asleep, then come back as from the background.
                g_hostClock->Hold(lastWall);
                EnterBackground();
                g_hostClock->Release();
                EnterForeground();
            }
            lastWall = wall;
        }
        const float dt = resetDelta_ ? 0.0f : static_cast<float>(now - last);
        resetDelta_ = false;
        last = now;
        Step(dt, true);

        if (const int sleep = FrameSleepMs(engine::Clock::Get().Monotonic() - now); sleep > 0)
            SDL_Delay(static_cast<Uint32>(sleep));
    }
    Quit();
    return 0;
}

}  // namespace desktop
