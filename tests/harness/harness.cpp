/*
 * Plays the game without a window, in simulated time that moves when a caller asks for it. Launch
 * puts a manual clock and a seeded random generator in place, starts the host and runs frames
 * until the main screen shows. From then on waits, touches and typing go through Frame, which
 * moves the clock and the host together, so the machine's speed does not decide how much game time
 * passes. What depends on the game itself, such as menus and saving, is asked of the adapter.
 */
#include "harness/harness.h"

#include <cmath>
#include <cstdlib>

#include "desktop/game_services.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "engine/text_field.h"

namespace harness {
namespace {

// Longest a request in flight may keep the simulated game waiting.
constexpr double kMaxRequestSeconds = 30.0;

// Borrowed: the engine's clock holder owns the object once Launch has installed it. Frame and Away
// use the pointer unchecked, so they need a launch before them.
engine::ManualClock* g_clock = nullptr;

}  // namespace

Harness::Harness(DriveOptions options, std::unique_ptr<GameAdapter> adapter)
    : options_(std::move(options)), adapter_(std::move(adapter)) {}

Harness::~Harness() { Quit(); }

// Kept in order until Launch writes them, so of two values for one key the later is written last.
void Harness::Set(const std::string& key, const std::string& value) { presets_.emplace_back(key, value); }

bool Harness::Launch(std::string* error) {
    if (launched_) return true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The 0 leaves an audio driver already named in the environment alone, whereas the video
    // driver above is replaced whatever it was.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto clock = std::make_unique<engine::ManualClock>(options_.now);
    g_clock = clock.get();
    engine::Clock::Install(std::move(clock));
    engine::Random::Seed(options_.seed);
    // The names of sounds started are kept for the whole process: what an earlier game started is not this one's.
    engine::Audio::Get().TakeStartedNames();

    desktop::HostConfig config;
    config.headless = true;
    config.options.dataDir = options_.dataDir;
    config.options.width = options_.width;
    config.options.height = options_.height;
    config.options.store = options_.store;
    config.options.server = options_.server;
    // The host calls this on its way to starting the game, so the presets are committed by the
    // time the game first reads its settings.
    config.beforeLaunch = [this] {
        for (const auto& [key, value] : presets_) engine::Settings::Get().SetString(key, value);
        engine::Settings::Get().Commit();
    };
    config.makeApplication = [this] { return adapter_->MakeApplication(options_); };
    if (!host_.Start(config, error)) return false;
    launched_ = true;
    // Stops at the first frame that shows the main screen; the limit turns a game that gets stuck
    // on the way into an error instead of an endless loop.
    for (int i = 0; i < kMaxLaunchFrames && !adapter_->IsMainScreenShown(); ++i) Frame();
    if (!adapter_->IsMainScreenShown()) {
        *error = "the main screen never showed";
        return false;
    }
    return true;
}

void Harness::Frame(bool draw) {
    // A reply is in hand before the frame that polls for it, and so are the pixels of pages decoded ahead: a frame
    // of play gives their decoders that much time.
    engine::HttpClient::Get().Drain(kMaxRequestSeconds);
    engine::SpriteFrameCache::Get().WaitForDecodingAhead();
    // The clock moves first and by the same amount as the step, so code that reads the time during
    // a frame agrees with the time that frame was given.
    g_clock->Advance(kFrame);
    host_.Step(kFrame, draw);
}

void Harness::Wait(double seconds) {
    // Rounds to whole frames: a wait worth 2.4 frames runs 2, one worth 2.5 runs 3, and one under
    // half a frame runs none.
    const auto frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
}

void Harness::Press(engine::Vec2 point) {
    engine::Director::Get().HandleTouchBegan(0, point);
    Frame();
}

void Harness::Move(engine::Vec2 point) {
    engine::Director::Get().HandleTouchMoved(0, point);
    Frame();
}

void Harness::Release(engine::Vec2 point) {
    engine::Director::Get().HandleTouchEnded(0, point);
    Frame();
}

// Takes two frames, so the game gets to act on the press before the release arrives.
void Harness::Tap(engine::Vec2 point) {
    Press(point);
    Release(point);
}

void Harness::Type(const std::string& text) {
    // Without a focused field the text is dropped, but the frame still runs.
    if (engine::TextField* field = engine::TextField::Focused()) field->InsertText(text);
    Frame();
}

void Harness::Away(double seconds) {
    host_.EnterBackground();
    // The jump falls between leaving and returning, so the game meets it as time spent in the
    // background and not as one huge frame.
    g_clock->SetNow(g_clock->Now() + seconds);
    host_.EnterForeground();
    Frame();
}

bool Harness::Show(int menuId, std::string* error) {
    if (!adapter_->ShowMenu(menuId, error)) return false;
    Frame();
    return true;
}

void Harness::Save() {
    adapter_->Save();
    engine::Settings::Get().Flush();
}

void Harness::SaveAsClosing() {
    adapter_->SaveAsClosing();
    engine::Settings::Get().Flush();
}

std::optional<std::string> Harness::Get(const std::string& key) const { return engine::Settings::Get().GetRaw(key); }

std::optional<int> Harness::Overlay() { return adapter_->VisibleOverlay(); }

std::vector<engine::DumpEntry> Harness::Dump() {
    std::vector<engine::DumpEntry> entries;
    if (engine::Scene* scene = engine::Director::Get().GetRunningScene()) entries = engine::DumpVisible(*scene);
    return entries;
}

bool Harness::Shot(const std::string& file, std::string* error) {
    // Draws the current state without moving the clock, so taking a picture does not change the
    // run.
    host_.Draw();
    // The picture is read back before the next frame replaces it.
    const engine::Image image = host_.GetWindow().Capture();
    if (image.Empty() || !image.SavePng(file)) {
        *error = "cannot write " + file;
        return false;
    }
    return true;
}

DrawFigures Harness::Draw(int frames) {
    DrawFigures figures;
    double update = 0.0, draw = 0.0;
    for (int i = 0; i < frames; ++i) {
        Frame(true);
        update += host_.GetLastTimes().updateMs;
        draw += host_.GetLastTimes().drawMs;
    }
    // The times are means, so frames of 2, 3 and 4 ms report 3, while the draw calls and quads
    // below come from the last frame alone.
    if (frames > 0) {
        figures.updateMs = update / frames;
        figures.drawMs = draw / frames;
    }
    const engine::FrameStats& stats = host_.GetRenderer().LastFrameStats();
    figures.drawCalls = stats.drawCalls;
    figures.quads = stats.quads;
    return figures;
}

Stats Harness::TakeStats() {
    Stats stats;
    stats.now = engine::Clock::Get().Now();
    stats.nodes = engine::Node::GetLiveCount();
    stats.missing = engine::Files::Get().MissingCount();
    // Taking the names also clears them, so a call reports the sounds started since the previous
    // one, or since the launch.
    stats.sounds = engine::Audio::Get().TakeStartedNames();
    return stats;
}

bool Harness::Picture(const std::string& name, const std::string& file, std::string* error) {
    const auto image = desktop::PictureImage(name);
    if (!image) {
        *error = "no picture " + name;
        return false;
    }
    if (!image->SavePng(file)) {
        *error = "cannot write " + file;
        return false;
    }
    return true;
}

void Harness::Quit() {
    // The destructor calls this too, so a second call must do nothing; a host that failed to start
    // has nothing to quit.
    if (quit_ || !launched_) return;
    quit_ = true;
    host_.Quit();
    adapter_->AfterQuit();
}

}  // namespace harness
