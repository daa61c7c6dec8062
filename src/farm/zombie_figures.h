// The zombie kinds and how each kind's figure is jointed: where its parts turn, where they sit and how they swing.
//
// The rows of the drawn kinds are worked out from their sheets when the game is built, so a redrawn kind
// always moves about its drawn joints. A kind not drawn yet gets a plain row with the kind's body rhythm.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.h"
#include "model/economy/collection.h"
#include "model/state/collection.h"

enum class ZombieType : int {
    Regular = 0,
    Animal = 1,
    Epic = 2,
};

// True for the 59 kinds: type 0 to 2 and an index within the type.
bool IsZombieKind(ZombieType type, int index);

// "zombie01" to "zombie45", "animal_zombie01" to "animal_zombie09", "epic_zombie01" to "epic_zombie05"; empty
// for a kind outside the 59. Every picture of the kind is this plus a suffix.
std::string ZombieFileBaseName(ZombieType type, int index);

// A part's idle swing: it turns to `to`, then to `back`, each in `halfPeriod` seconds. A half-period of 0 keeps
// the part still.
struct ZombieSwing {
    float to = 0.0f;
    float back = 0.0f;
    float halfPeriod = 0.0f;
};

// One kind's figure. Anchors are fractions of a part's picture from its bottom left, (-1, -1) for a part the kind
// is not drawn with; offsets are design units, y up, before the screen's scale-unit factor.
struct ZombieFigureRow {
    int type;
    int index;
    float bodyAnchorX;
    float bodyHalfPeriod;  // seconds of each half of the body's squash
    engine::Vec2 headAnchor;
    engine::Vec2 arm1Anchor;
    engine::Vec2 arm2Anchor;
    engine::Vec2 bodyDecoAnchor;
    engine::Vec2 headCorrection;  // added to (0, body height) to place the neck
    engine::Vec2 eyes;            // from the neck; from the feet when the kind has no head
    engine::Vec2 headDeco;        // from the neck; from the feet when the kind has no head
    engine::Vec2 arm1;            // shoulders and the body decoration: from the feet
    engine::Vec2 arm2;
    engine::Vec2 bodyDeco;
    ZombieSwing headSwing;
    ZombieSwing arm1Swing;
    ZombieSwing arm2Swing;
};

// The row of a kind; a kind outside the 59 gets a plain row with a still figure.
const ZombieFigureRow& ZombieFigureOf(ZombieType type, int index);

// True when the kind's row comes from its drawing rather than the plain row of a kind not drawn yet.
bool IsZombieFigureDrawn(ZombieType type, int index);

// The plain row a kind has before it is drawn.
ZombieFigureRow PlainZombieFigure(ZombieType type, int index);
