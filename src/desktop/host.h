// Runs the game on the desktop: data folder, stored settings, window, renderer, sound, assets, the frame
// loop and the life cycle. The desktop program and the test harness both drive the game through this.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/game_server.h"
#include "desktop/options.h"
#include "engine/application.h"
#include "engine/renderer.h"
#include "engine/window.h"

union SDL_Event;

namespace desktop {

struct HostConfig {
    Options options;
    // The harness: SDL's offscreen driver, no frame limiter, frames only when asked.
    bool headless = false;
    std::function<std::unique_ptr<engine::Application>()> makeApplication;
    // Runs once the stored settings are open, before the game is made (the harness presets keys here).
    std::function<void()> beforeLaunch;
};

// How long the last frames took, for the harness's "draw".
struct FrameTimes {
    double updateMs = 0.0;
    double drawMs = 0.0;
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // False, with one line for the player in `error`, when the game cannot start.
    bool Start(const HostConfig& config, std::string* error);
    // The desktop loop: frames until the window closes or a signal arrives. Returns the exit status.
    int Run();

    // One frame: services, updates, actions, the settings written during it, and a drawing if asked.
    void Step(float dt, bool draw);
    void Draw();
    FrameTimes GetLastTimes() const { return times_; }

    void EnterBackground();
    void EnterForeground();
    bool IsInBackground() const { return background_; }
    // The system took a link to open. A phone puts the game in the background while the page is up; here the
    // page takes the focus instead, so losing it soon after is leaving for the page, and gaining it is the return.
    void LeaveForALink();
    void OnFocusChanged(bool gained);
    // Saves as the background does (or only flushes, when already there) and closes down.
    void Quit();

    engine::Window& GetWindow() { return *window_; }
    engine::Renderer& GetRenderer() { return renderer_; }
    GameServerHost& GetGameServer() { return gameServer_; }
    engine::Application* GetApplication() { return app_.get(); }

private:
    bool OpenDataFolder(const std::string& dir, std::string* error);
    bool OpenWindow(const HostConfig& config, std::string* error);
    bool LoadAssets(double playTime, std::string* error);
    void InstallDesktopClock();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void ServeCaptures();

    GameServerHost gameServer_;
    std::unique_ptr<engine::Window> window_;
    engine::Renderer renderer_;
    std::unique_ptr<engine::Application> app_;
    FrameTimes times_;
    bool headless_ = false;
    bool background_ = false;
    bool quitting_ = false;
    bool closed_ = false;
    bool mouseDown_ = false;
    std::optional<double> linkOpenedAt_;
    bool awayForALink_ = false;
    // The first frame after the background or a pause gets a delta of about 0.
    bool resetDelta_ = true;
};

// The milliseconds to sleep after a frame that took `spentSeconds`, so that frames come at most 60 a second.
int FrameSleepMs(double spentSeconds);

// The folder of baked assets: $MOLDACRE_ASSETS, assets/ beside the program, or share/moldacre/assets of the
// prefix the program is installed in.
std::string FindAssetRoot();

// A baked picture alone, at its full size with its transparency; nothing when it is not baked.
std::optional<engine::Image> PictureImage(const std::string& name);

}  // namespace desktop
