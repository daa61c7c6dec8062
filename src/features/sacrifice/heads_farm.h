// What the sacrificed zombie's own head asks of the farm: the flesh it bursts into. The farm screen answers it; the
// farm's pool hands it to each head when it makes it.
#pragma once

#include "engine/geometry.h"

class HeadsFarm {
public:
    virtual ~HeadsFarm() = default;
    virtual void SpawnFleshDrop(engine::Vec2 at, float angle, float scale) = 0;
};
