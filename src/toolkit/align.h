// How a text lines up against its point.
#pragma once

#include <cstdint>

enum EAlign : std::int32_t {
    ALIGN_NONE = 0,
    ALIGN_CENTER = 1,
    ALIGN_LEFT = 2,
    ALIGN_RIGHT = 3,
    ALIGN_TOP = 4,
    ALIGN_BOTTOM = 5,
};
