/*
 * Hit-tests a point by undoing the owner's transform first, because the part's bounding box is in
 * the owner's space.
 */
#include "farm/visitor_hooks.h"

#include "engine/node.h"

bool IsPointOnVisiblePart(engine::Vec2 point, const engine::Node& owner, const engine::Node* part) {
    if (!part || !owner.IsVisible() || !part->IsVisible()) return false;
    const engine::Vec2 local = owner.NodeToParentTransform().Inverse().Apply(point);
    return part->GetBoundingBox().Contains(local);
}
