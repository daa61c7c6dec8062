/*
 * Hands touches to listeners and remembers which of them claimed each one. HandleTouchBegan asks a
 * sorted snapshot of the registered listeners and stores the claims in active_ under the finger's
 * id. Moves, ends and cancels go through Deliver, which looks up that entry and calls the claimers
 * that are still registered. Claims are weak and checked against the registered flag, so removing
 * a listener silences it even in the middle of a touch. Callbacks may change both containers, so
 * the loops that call them work on copies or take a fresh begin().
 */
#include "engine/touch.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"

namespace engine {

// The children must come sorted by local z order, since the first loop stops at the first one that
// is not negative. The map's size is the counter: a node with leaf children at -1 and 2 gets 1,
// between their 0 and 2.
void NumberInDrawingOrder(const Node& node, std::unordered_map<const Node*, std::size_t>& order) {
    const auto& children = node.GetChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i) NumberInDrawingOrder(*children[i], order);
    order.emplace(&node, order.size());
    for (; i < children.size(); ++i) NumberInDrawingOrder(*children[i], order);
}

namespace {

// A null key marks a listener bound by priority, which depends on no node. Otherwise the weak
// pointer decides, since the raw key may outlive its node.
bool NodeIsAsked(const std::weak_ptr<Node>& node, const Node* key) {
    if (!key) return true;
    const std::shared_ptr<Node> alive = node.lock();
    return alive && alive->IsRunning();
}

}  // namespace

void TouchDispatcher::Add(TouchListenerPtr listener, Node* node, int priority) {
    if (!listener) return;
    if (listener->registered_) RemoveListener(listener.get());
    if (node) {
        listener->node_ = node->weak_from_this();
        if (listener->node_.expired()) {
            Log("touches: a node that no shared pointer holds cannot listen");
            return;
        }
    } else {
        listener->node_.reset();
    }
    listener->nodeKey_ = node;
    listener->priority_ = priority;
    listener->order_ = nextOrder_++;
    listener->registered_ = true;
    listeners_.push_back(std::move(listener));
}

void TouchDispatcher::AddListener(TouchListenerPtr listener, Node* node) {
    if (!node) {
        Log("touches: a node listener needs a node");
        return;
    }
    Add(std::move(listener), node, 0);
}

void TouchDispatcher::AddListenerWithPriority(TouchListenerPtr listener, int priority) {
    Add(std::move(listener), nullptr, priority);
}

// The pointer is only compared, so null or an unknown listener changes nothing. Its claims stay in
// active_, but Deliver skips them once the flag is cleared.
void TouchDispatcher::RemoveListener(TouchListener* listener) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [&](const TouchListenerPtr& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    (*it)->registered_ = false;
    // Moved out first: the listener's callbacks may own what removes further listeners.
    TouchListenerPtr keep = std::move(*it);
    listeners_.erase(it);
}

void TouchDispatcher::RemoveListenersFor(const Node* node) {
    if (!node) return;
    // Keeps the removed listeners alive until the loop is done, since destroying one may run code
    // that changes listeners_ and spoils the iterator.
    std::vector<TouchListenerPtr> removed;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        if ((*it)->nodeKey_ == node) {
            (*it)->registered_ = false;
            removed.push_back(std::move(*it));
            it = listeners_.erase(it);
        } else {
            ++it;
        }
    }
}

void TouchDispatcher::RemoveAllListeners() {
    std::vector<TouchListenerPtr> removed;
    removed.swap(listeners_);
    for (const TouchListenerPtr& l : removed) l->registered_ = false;
    // Touches in progress are forgotten here without onTouchCancelled, unlike in CancelAll.
    active_.clear();
}

std::vector<TouchListenerPtr> TouchDispatcher::ListenersInAskingOrder() const {
    std::unordered_map<const Node*, std::size_t> drawn;
    if (const Scene* scene = Director::Get().GetRunningScene()) NumberInDrawingOrder(*scene, drawn);

    struct Ranked {
        int band;  // 0: negative priority, 1: nodes, 2: the other priorities
        long long rank;
        std::uint64_t order;
        TouchListenerPtr listener;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(listeners_.size());
    for (const TouchListenerPtr& l : listeners_) {
        if (l->nodeKey_) {
            const auto it = drawn.find(l->nodeKey_);
            // A new node may sit at a dead one's address and match the raw key; the weak pointer
            // tells them apart.
            if (it == drawn.end() || !NodeIsAsked(l->node_, l->nodeKey_)) continue;
            // Topmost first: the later a node is drawn, the sooner it is asked.
            ranked.push_back({1, -static_cast<long long>(it->second), l->order_, l});
        } else {
            ranked.push_back({l->priority_ < 0 ? 0 : 2, l->priority_, l->order_, l});
        }
    }
    // Node ranks are negated drawing numbers, so ascending order puts the topmost first. Priority
    // -5, nodes numbered 4 and 2, and priority 3 sort as (0, -5), (1, -4), (1, -2), (2, 3). Ties
    // go to the listener added earlier.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.order < b.order;
    });
    std::vector<TouchListenerPtr> result;
    result.reserve(ranked.size());
    for (Ranked& r : ranked) result.push_back(std::move(r.listener));
    return result;
}

void TouchDispatcher::HandleTouchBegan(int id, Vec2 point) {
    // A finger that began again without ending (a lost release) ends as cancelled first.
    if (active_.count(id)) HandleTouchCancelled(id, active_[id].touch.location);

    Active active;
    active.touch = {id, point, point, point};
    for (const TouchListenerPtr& listener : ListenersInAskingOrder()) {
        // Asked in turn, so an earlier callback may have removed, disabled or unstaged this one.
        if (!listener->registered_ || !listener->enabled_ || !listener->onTouchBegan) continue;
        if (!NodeIsAsked(listener->node_, listener->nodeKey_)) continue;
        const bool claimed = listener->onTouchBegan(active.touch);
        // One that removed itself meanwhile neither claims nor swallows.
        if (!claimed || !listener->registered_) continue;
        active.claimedBy.push_back(listener);
        if (listener->swallow_) break;
    }
    // A touch that nobody claimed leaves no entry, so Deliver drops its later moves and its end.
    if (!active.claimedBy.empty()) active_[id] = std::move(active);
}

void TouchDispatcher::Deliver(int id, Vec2 point, Phase phase) {
    const auto it = active_.find(id);
    if (it == active_.end()) return;
    // previous must take the old location before point replaces it. A touch begun at (10, 10) and
    // moved to (14, 10) then has a delta of (4, 0).
    it->second.touch.previous = it->second.touch.location;
    it->second.touch.location = point;
    // A copy, since callbacks may begin, end or cancel touches.
    Active active = phase == Phase::Moved ? it->second : std::move(it->second);
    // Erased before the callbacks run, so they see the touch as over and may begin a new one under
    // the same id.
    if (phase != Phase::Moved) active_.erase(it);
    for (const std::weak_ptr<TouchListener>& weak : active.claimedBy) {
        const TouchListenerPtr listener = weak.lock();
        // The enabled flag is not looked at: a listener disabled during a touch still gets the
        // rest of it.
        if (!listener || !listener->registered_) continue;
        // A copy: the callback may replace itself.
        const auto callback = phase == Phase::Moved   ? listener->onTouchMoved
                              : phase == Phase::Ended ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (callback) callback(active.touch);
    }
}

void TouchDispatcher::HandleTouchMoved(int id, Vec2 point) { Deliver(id, point, Phase::Moved); }

void TouchDispatcher::HandleTouchEnded(int id, Vec2 point) { Deliver(id, point, Phase::Ended); }

void TouchDispatcher::HandleTouchCancelled(int id, Vec2 point) { Deliver(id, point, Phase::Cancelled); }

void TouchDispatcher::CancelAll() {
    // Deliver erases the entry and its callbacks may change the map further, so begin() is taken
    // anew on each pass.
    while (!active_.empty()) {
        const auto it = active_.begin();
        Deliver(it->first, it->second.touch.location, Phase::Cancelled);
    }
}

}  // namespace engine
