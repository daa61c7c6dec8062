// Writing the baker's outputs so that a failed bake never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>

namespace bake {

// Writes through a temporary file beside `path` and a rename. Throws an Error when it cannot.
void WriteFileAtomically(const std::string& path, std::string_view bytes);
std::string ReadWholeFile(const std::string& path);

}  // namespace bake
