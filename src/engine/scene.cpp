/*
 * Reads the director's design size once, when init runs, and returns true.
 */
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

bool Scene::init() {
    SetContentSize(Director::Get().GetDesignSize());
    return true;
}

}  // namespace engine
