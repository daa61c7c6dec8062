// The asset index: every baked asset, one a line, under the name the game asks for it by, sorted.
//   name.png WIDTH HEIGHT   (design units)
//   name.wav SECONDS
//   name.mp3 SECONDS
//   name.fnt
#pragma once

#include <string>
#include <vector>

namespace bake {

// The lines for the given baked files (.atlas manifests, .fnt, .wav, .mp3). Throws an Error when two
// sheets hold a picture of the same name, naming both.
std::vector<std::string> IndexLines(const std::vector<std::string>& files);

// Removes manifests (with their pages), fonts, sounds and music under `assetRoot` that are not among
// `files`: what is left of a source that was deleted or renamed. Returns what it removed.
std::vector<std::string> PruneStale(const std::string& assetRoot, const std::vector<std::string>& files);

}  // namespace bake
