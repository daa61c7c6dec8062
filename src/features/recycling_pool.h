// The side features' short-lived objects, each kind kept for its next appearance: an object whose Tick has
// ended is cleaned up and handed back by its own MoveToTrash, and Take lends it out again.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class RecyclingPool {
public:
    // What each new object is handed as it is made, before its first appearance.
    using HandOver = std::function<void(T&)>;

    RecyclingPool() = default;
    explicit RecyclingPool(HandOver handOver) : handOver_(std::move(handOver)) {}

    // A finished object, or a new one; null only when a new one cannot be made.
    T* Take() {
        const auto it = std::find_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsTrashed(); });
        if (it != objects_.end()) return it->get();
        auto object = T::create();
        if (!object) return nullptr;
        if (handOver_) handOver_(*object);
        objects_.push_back(object);
        return object.get();
    }
    // The objects out on the farm now.
    template <class F>
    void ForEachActive(F&& f) {
        for (auto& object : objects_)
            if (!object->IsTrashed()) f(*object);
    }
    std::size_t ActiveCount() const {
        return std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->IsTrashed(); });
    }
    std::size_t Size() const { return objects_.size(); }
    // The nodes that the finished objects keep for their next appearance.
    std::size_t IdleNodeCount() const {
        std::size_t nodes = 0;
        for (const auto& object : objects_)
            if (object->IsTrashed()) nodes += object->CountHeldNodes();
        return nodes;
    }

private:
    HandOver handOver_;
    std::vector<std::shared_ptr<T>> objects_;
};
