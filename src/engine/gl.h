// The one place that includes OpenGL ES 2, and the context bookkeeping that GL objects need.
#pragma once

#include <GLES2/gl2.h>

namespace engine::gl {

// Counts the GL contexts made and ended. A GL object made under another context is gone, so its owner
// makes it again instead of using, or deleting, a stale name.
unsigned ContextGeneration();
void NoteContextChanged();
// The longest side of a texture that the current context takes.
int MaxTextureSize();

}  // namespace engine::gl
