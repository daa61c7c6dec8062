// Calls that a desktop service answers with on a later frame, as the phone's services answer: never from
// inside the call that asked. The queue ticks also while the game is paused, since the services run apart
// from the game.
#pragma once

#include <functional>
#include <vector>

#include "engine/node.h"

namespace platform::desktop {

class FrameQueue {
public:
    FrameQueue();
    ~FrameQueue();
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // Runs `call` at the next frame. What a call queues runs a frame later still.
    void Later(std::function<void()> call);
    bool IsEmpty() const { return calls_.empty(); }

private:
    class Ticker;
    void RunDue();

    std::shared_ptr<Ticker> ticker_;
    std::vector<std::function<void()>> calls_;
};

}  // namespace platform::desktop
