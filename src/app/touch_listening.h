// The one way a layer or a panel listens to touches: a listener that hands each touch to the node's own
// onTouchBegan, onTouchMoved, onTouchEnded and onTouchCancelled, asked with the others topmost first and keeping
// the touches it claims. Stopping listens no more; both are safe to repeat.
#pragma once

#include "engine/director.h"
#include "engine/touch.h"

inline void StopListeningToTouches(engine::TouchListenerPtr& listener) {
    if (!listener) return;
    engine::Director::Get().GetTouchDispatcher().RemoveListener(listener.get());
    listener.reset();
}

template <typename Target>
void ListenToTouches(Target& target, engine::TouchListenerPtr& listener) {
    StopListeningToTouches(listener);
    listener = engine::TouchListener::Create();
    listener->SetSwallowTouches(true);
    listener->onTouchBegan = [&target](const engine::Touch& t) { return target.onTouchBegan(t); };
    listener->onTouchMoved = [&target](const engine::Touch& t) { target.onTouchMoved(t); };
    listener->onTouchEnded = [&target](const engine::Touch& t) { target.onTouchEnded(t); };
    listener->onTouchCancelled = [&target](const engine::Touch& t) { target.onTouchCancelled(t); };
    engine::Director::Get().GetTouchDispatcher().AddListener(listener, &target);
}
