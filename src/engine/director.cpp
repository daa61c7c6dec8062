#include "engine/director.h"

#include "engine/window.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {
namespace {

Director* gCurrent = nullptr;

// Nodes that die while retired ones are let go may retire others; this many rounds is plenty.
constexpr int kMaxReleaseRounds = 8;

}  // namespace

Director& Director::Get() {
    static Director director;
    return director;
}

Director* Director::Current() { return gCurrent; }

Director::Director() { gCurrent = this; }

Director::~Director() {
    // The nodes go while the scheduler, the actions and the touches can still forget them.
    Reset();
    gCurrent = nullptr;
}

void Director::SetDesignSizeForWindow(int pixelWidth, int pixelHeight) {
    if (designSizeChosen_) return;
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        Log("director: window size %dx%d ignored", pixelWidth, pixelHeight);
        return;
    }
    designSize_ = DesignSizeForWindow(pixelWidth, pixelHeight);
    designSizeChosen_ = true;
}

void Director::RunWithScene(ScenePtr scene) {
    if (!scene) return;
    if (running_ || pending_) {
        ReplaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    running_->SetRunningRecursive(true);
}

void Director::ReplaceScene(ScenePtr scene) {
    if (scene) pending_ = std::move(scene);
}

void Director::ApplyPendingScene() {
    if (!pending_) return;
    ScenePtr old = std::move(running_);
    running_ = std::move(pending_);
    pending_ = nullptr;
    // Between frames nothing is inside a callback, so the old scene may go at once, before anything of it
    // is updated again.
    if (old && old != running_) old->SetRunningRecursive(false);
    // The same scene asked for again stays as it is.
    if (!running_->IsRunning()) running_->SetRunningRecursive(true);
}

void Director::Frame(float dt) {
    ++frames_;
    dt_ = std::max(0.0f, dt);
    playTime_ += dt_;
    ApplyPendingScene();
    if (!paused_) {
        scheduler_.Update(dt_);
        actions_.Update(dt_);
    }
    unpausedScheduler_.Update(dt_);
    ReleaseRetired();
}

void Director::Draw(Renderer& renderer) {
    if (running_) running_->VisitCovered(renderer, GetVisibleRect());
}

void Director::Retire(NodePtr node) {
    if (node) retired_.push_back(std::move(node));
}

void Director::ReleaseRetired() {
    for (int round = 0; round < kMaxReleaseRounds && !retired_.empty(); ++round) {
        std::vector<NodePtr> dying;
        dying.swap(retired_);
    }
}

void Director::Reset() {
    touches_.RemoveAllListeners();
    input_.RemoveAllListeners();
    if (running_ && running_->IsRunning()) running_->SetRunningRecursive(false);
    running_ = nullptr;
    pending_ = nullptr;
    ReleaseRetired();
    retired_.clear();
    actions_.Clear();
    scheduler_.Clear();
    unpausedScheduler_.Clear();
    touches_.RemoveAllListeners();
    input_.RemoveAllListeners();
    designSize_ = {kDesignWidth, kMaxDesignHeight};
    designSizeChosen_ = false;
    frames_ = 0;
    dt_ = 0.0f;
    paused_ = false;
    // The play time goes on: the pictures' cache outlives a run and dates what it last drew by it.
}

}  // namespace engine
