#include "platform/services.h"

#include <vector>

#include "engine/node.h"

namespace platform {
namespace {

// A node off the stage that the scheduler ticks: it runs what was queued for the next frame.
class LaterQueue {
public:
    void Add(std::function<void()> fn) {
        if (!node_) node_ = engine::Node::Make<engine::Node>();
        queued_.push_back(std::move(fn));
        node_->ScheduleOnce([this](float) { RunQueued(); }, 0.0f, "later");
    }

private:
    void RunQueued() {
        std::vector<std::function<void()>> now;
        now.swap(queued_);
        for (auto& fn : now) fn();
    }

    engine::NodePtr node_;
    std::vector<std::function<void()>> queued_;
};

LaterQueue& Queue() {
    static LaterQueue queue;
    return queue;
}

}  // namespace

ServiceSet& Services() {
    static ServiceSet services;
    return services;
}

void InstallServices(ServiceSet services) { Services() = std::move(services); }

void Later(std::function<void()> fn) { Queue().Add(std::move(fn)); }

}  // namespace platform
