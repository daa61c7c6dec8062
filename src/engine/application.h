// What the host program (the desktop window, or the test harness) calls in the game.
//
// The host owns the window, the frame loop and the services; the application builds its scenes when
// launched and hears about the life cycle. Every call arrives on the game's thread.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application() = default;

    // The window, renderer, settings and audio are ready. False ends the program.
    virtual bool OnLaunched() = 0;
    // Minimised: no frames follow until OnEnterForeground. Save here.
    virtual void OnEnterBackground() = 0;
    virtual void OnEnterForeground() = 0;
    // The window is closing, or the process got SIGINT or SIGTERM. `inBackground` is true when the game
    // already saved on its way to the background, so that only a flush is due.
    virtual void OnQuit(bool inBackground) = 0;
};

}  // namespace engine
