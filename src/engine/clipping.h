// A node that shows its children only within a rectangle: scrolling lists, progress bars, windows.
#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

class ClippingRectNode : public Node {
public:
    static std::shared_ptr<ClippingRectNode> Create(const Rect& clip) {
        auto node = Make<ClippingRectNode>();
        node->SetClipRect(clip);
        return node;
    }

    // In this node's own space; on screen it is the box around the rectangle as transformed.
    void SetClipRect(const Rect& clip) { clip_ = clip; }
    const Rect& GetClipRectangle() const { return clip_; }
    // Off, the children are drawn whole.
    void SetClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool IsClippingEnabled() const { return enabled_; }

    bool GetClipRect(Rect& local) const override;
    void Visit(Renderer& renderer, const Affine& parentTransform) override;

private:
    Rect clip_;
    bool enabled_ = true;
};

}  // namespace engine
