// The badge a dialog shows when its reward may also drop a zombox: the box with "N% chance" and a "+1" square,
// sliding in from the right edge.
#pragma once

#include <memory>

#include "engine/node.h"

class OverlayLayer;

// Made for one showing: the dialog removes it when it is hidden.
engine::Node* AddZomboxChanceBadge(OverlayLayer& dialog, int percent);
