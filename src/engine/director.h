// Runs the game's frames: the scene on screen, the design size, time, and who is asked about a touch.
//
// One frame is: the scene asked for by ReplaceScene takes over, the scheduler calls its updates and timers,
// the actions step, and the nodes removed during the frame are let go. Drawing is separate, so that a frame
// can run without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/action_manager.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture.h"
#include "engine/touch.h"

namespace engine {

class Renderer;

class Director {
public:
    static constexpr float kDesignWidth = 2048.0f;
    static constexpr float kMinDesignHeight = 1152.0f;
    static constexpr float kMaxDesignHeight = 1536.0f;

    static Director& Get();
    // The director while it exists; null before it is made and once it is gone (nodes dying at exit ask).
    static Director* Current();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The width is fixed; the height follows the window's shape, within the limits, and is chosen once:
    // later calls (a resize, full screen) change nothing, and the window letterboxes instead.
    void SetDesignSizeForWindow(int pixelWidth, int pixelHeight);
    Size GetDesignSize() const { return designSize_; }
    // The part of the design space on screen, origin at the bottom left.
    Rect GetVisibleRect() const { return {{0.0f, 0.0f}, designSize_}; }

    // The first scene runs at once; with a scene running this is ReplaceScene.
    void RunWithScene(ScenePtr scene);
    // The new scene takes over at the start of the next frame, before any update.
    void ReplaceScene(ScenePtr scene);
    Scene* GetRunningScene() const { return running_.get(); }

    void Frame(float dt);
    void Draw(Renderer& renderer);

    // Stops updates, timers and actions; drawing and touches go on.
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }

    Scheduler& GetScheduler() { return scheduler_; }
    // Ticked every frame, also while paused: what plays over a paused game (a video) keeps its own time.
    Scheduler& GetUnpausedScheduler() { return unpausedScheduler_; }
    ActionManager& GetActionManager() { return actions_; }
    TouchDispatcher& GetTouchDispatcher() { return touches_; }
    // The mouse's moves, buttons and wheel, and the keys.
    InputDispatcher& GetInputDispatcher() { return input_; }

    // Keeps a removed node alive until the end of the frame.
    void Retire(NodePtr node);

    // Screen capture: `done` receives the next frame that is drawn, as the player sees it (an empty image when
    // the picture cannot be read). The window's owner serves the requests after drawing.
    using CaptureCallback = std::function<void(const Image&)>;
    void CaptureNextFrame(CaptureCallback done) { captures_.push_back(std::move(done)); }
    bool HasCaptureRequests() const { return !captures_.empty(); }
    std::vector<CaptureCallback> TakeCaptureRequests() { return std::exchange(captures_, {}); }

    // Frames run since start.
    std::uint64_t GetFrameCount() const { return frames_; }
    // The delta of the frame being run.
    float GetDeltaTime() const { return dt_; }
    // Seconds of play since start: the frames' deltas added up, so the background and a pause count nothing.
    double GetPlayTime() const { return playTime_; }

    // Touches from the window, in design units.
    void HandleTouchBegan(int id, Vec2 point) { touches_.HandleTouchBegan(id, point); }
    void HandleTouchMoved(int id, Vec2 point) { touches_.HandleTouchMoved(id, point); }
    void HandleTouchEnded(int id, Vec2 point) { touches_.HandleTouchEnded(id, point); }
    void HandleTouchCancelled(int id, Vec2 point) { touches_.HandleTouchCancelled(id, point); }

    // Ends the scene and forgets everything, the design size included: a fresh start for a new run.
    void Reset();

private:
    Director();
    ~Director();
    void ApplyPendingScene();
    void ReleaseRetired();

    // Declared first, destroyed last: the nodes below unschedule themselves as they die.
    Scheduler scheduler_;
    Scheduler unpausedScheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    InputDispatcher input_;
    ScenePtr running_;
    ScenePtr pending_;
    std::vector<NodePtr> retired_;
    std::vector<CaptureCallback> captures_;
    Size designSize_{kDesignWidth, kMaxDesignHeight};
    std::uint64_t frames_ = 0;
    float dt_ = 0.0f;
    double playTime_ = 0.0;
    bool designSizeChosen_ = false;
    bool paused_ = false;
};

}  // namespace engine
