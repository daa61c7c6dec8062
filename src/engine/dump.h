// What the screen shows, as a list of entries: the test harness reads it to find and check what is up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Node;

enum class DumpKind { Sprite, Button, Label };

const char* DumpKindName(DumpKind kind);

// One node that shows something. The dump fills in the layer, the tag and the box; the node's Describe
// fills in the rest.
struct DumpEntry {
    DumpKind kind = DumpKind::Sprite;
    int layer = -1;  // the id of the nearest ancestor marked as a layer, -1 when none is
    int tag = -1;
    Rect box;  // the node's content on screen, in design units
    std::string image;
    std::string text;
    bool enabled = true;
    // The rectangle on screen to which an ancestor clips the node, when one does: a row of a scrolled list
    // shows only where it meets it.
    std::optional<Rect> clip;
};

// Every visible node under `root` that shows something, in drawing order. A node that is transparent or
// wholly clipped away is left out; its children are not, unless they too are.
std::vector<DumpEntry> DumpVisible(const Node& root);

}  // namespace engine
