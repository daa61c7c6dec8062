#include "platform/desktop/frame_queue.h"

#include "engine/director.h"

namespace platform::desktop {

// A node outside the scene, so that the unpaused scheduler can call the queue every frame.
class FrameQueue::Ticker : public engine::Node {
public:
    explicit Ticker(FrameQueue& queue) : queue_(queue) {}
    void update(float) override { queue_.RunDue(); }

private:
    FrameQueue& queue_;
};

FrameQueue::FrameQueue() : ticker_(std::make_shared<Ticker>(*this)) {}

FrameQueue::~FrameQueue() {
    if (engine::Director* director = engine::Director::Current())
        director->GetUnpausedScheduler().UnscheduleUpdate(ticker_.get());
}

void FrameQueue::Later(std::function<void()> call) {
    calls_.push_back(std::move(call));
    // Scheduling again is harmless, and survives a director that was reset in between.
    engine::Director::Get().GetUnpausedScheduler().ScheduleUpdate(ticker_.get());
}

void FrameQueue::RunDue() {
    std::vector<std::function<void()>> due;
    due.swap(calls_);
    engine::Director::Get().GetUnpausedScheduler().UnscheduleUpdate(ticker_.get());
    for (auto& call : due) call();
}

}  // namespace platform::desktop
