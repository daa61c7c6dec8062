// The one place that includes OpenGL ES 2, and the context bookkeeping that GL objects need.
#pragma once

#include <GLES2/gl2.h>

namespace engine::gl {

// Counts the GL contexts made so far. A GL object made under an older context is gone, so its owner
// makes it again instead of using a stale name.
unsigned ContextGeneration();
void NoteNewContext();

}  // namespace engine::gl
