// The root of what is on screen: a node as large as the design size.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> Create() { return Make<Scene>(); }
    bool init() override;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace engine
