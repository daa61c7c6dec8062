/*
 * Brackets the ordinary node visit with a pushed and popped clip while clipping is on, and reports
 * the same rectangle to callers.
 */
#include "engine/clipping.h"

#include "engine/renderer.h"

namespace engine {

bool ClippingRectNode::GetClipRect(Rect& local) const {
    if (!enabled_) return false;
    local = clip_;
    return true;
}

void ClippingRectNode::Visit(Renderer& renderer, const Affine& parentTransform) {
    if (!IsVisible()) return;
    if (!enabled_) {
        Node::Visit(renderer, parentTransform);
        return;
    }
    const Affine world = parentTransform * NodeToParentTransform();
    renderer.PushClip(world.ApplyToRect(clip_));
    // The parent's transform goes on, because world already includes this node's own.
    Node::Visit(renderer, parentTransform);
    renderer.PopClip();
}

}  // namespace engine
