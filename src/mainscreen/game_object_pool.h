// Objects of one kind that the farm shows for a moment and then keeps for their next appearance: an object is
// made once, taken for one appearance, given back when its Tick ends, and taken again later. The most recently
// freed object is reused first.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/game_object.h"

template <class T>
class GameObjectPool {
public:
    // What each new object is handed as it is made, before its first appearance.
    using HandOver = std::function<void(T&)>;

    GameObjectPool() = default;
    explicit GameObjectPool(HandOver handOver) : handOver_(std::move(handOver)) {}

    // A free object, or a new one; null only when a new one cannot be made.
    T* Take() {
        std::shared_ptr<T> object;
        if (!free_.empty()) {
            object = std::move(free_.back());
            free_.pop_back();
        } else {
            object = T::create();
            if (!object) return nullptr;
            if (handOver_) handOver_(*object);
        }
        active_.push_back(object);
        return object.get();
    }

    // Cleans the object up and keeps it for later; false when it is not one of this pool's objects in use.
    bool FreeGameObject(GameObject* object) {
        const auto it = std::find_if(active_.begin(), active_.end(),
                                     [object](const std::shared_ptr<T>& used) { return used.get() == object; });
        if (it == active_.end()) return false;
        std::shared_ptr<T> freed = std::move(*it);
        active_.erase(it);
        freed->Cleanup();
        free_.push_back(std::move(freed));
        return true;
    }

    const std::vector<std::shared_ptr<T>>& Active() const { return active_; }
    std::size_t ActiveCount() const { return active_.size(); }
    std::size_t FreeCount() const { return free_.size(); }
    // The nodes that the free objects keep for their next appearance.
    std::size_t FreeNodeCount() const {
        std::size_t nodes = 0;
        for (const std::shared_ptr<T>& object : free_) nodes += object->CountHeldNodes();
        return nodes;
    }

private:
    HandOver handOver_;
    std::vector<std::shared_ptr<T>> active_;  // in spawn order
    std::vector<std::shared_ptr<T>> free_;    // the last freed at the back
};
