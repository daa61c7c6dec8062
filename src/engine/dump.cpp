/*
 * Lists what a node tree shows by walking it in drawing order, handing transform, layer and clip
 * down by value so that siblings do not affect one another. DumpVisible first gathers the
 * transform and layer the root inherits, then the walk adds an entry for each node that passes the
 * tests in Add.
 */
#include "engine/dump.h"

#include <optional>

#include "engine/node.h"

namespace engine {
namespace {

// Overlap of some area: touching edges do not count, and a box of no size counts when it lies inside.
bool Overlaps(const Rect& a, const Rect& clip) {
    // With a clip from 0 to 10, a point at 0 counts and one at 10 does not; a span from 10 to 20
    // fails on 10 < 10.
    auto along = [](float a0, float a1, float c0, float c1) {
        return a0 == a1 ? c0 <= a0 && a0 < c1 : a0 < c1 && c0 < a1;
    };
    return along(a.MinX(), a.MaxX(), clip.MinX(), clip.MaxX()) && along(a.MinY(), a.MaxY(), clip.MinY(), clip.MaxY());
}

class Dumper {
public:
    std::vector<DumpEntry> entries;

    void Walk(const Node& node, const Affine& parentTransform, int layer, std::optional<Rect> clip) {
        if (!node.IsVisible()) return;
        const Affine world = parentTransform * node.NodeToParentTransform();
        if (node.GetLayerId() >= 0) layer = node.GetLayerId();
        Rect local;
        // Narrowed before Add, so the clip bounds this node's own entry too.
        if (node.GetClipRect(local)) {
            const Rect clipped = world.ApplyToRect(local);
            clip = clip ? clip->Intersection(clipped) : clipped;
        }
        const auto& children = node.GetChildren();
        std::size_t i = 0;
        // Relies on children sorted by z-order: the first at 0 or above ends this loop, and the
        // rest follow the node.
        for (; i < children.size() && children[i]->GetLocalZOrder() < 0; ++i) Walk(*children[i], world, layer, clip);
        Add(node, world, layer, clip);
        for (; i < children.size(); ++i) Walk(*children[i], world, layer, clip);
    }

private:
    void Add(const Node& node, const Affine& world, int layer, const std::optional<Rect>& clip) {
        // Only the entry is dropped; Walk still visits the children.
        if (node.GetOpacity() == 0) return;
        if (node.GetParent() && node.GetParent()->FoldsChildIntoEntry(node)) return;
        DumpEntry entry;
        entry.layer = layer;
        entry.tag = node.GetTag();
        entry.box = world.ApplyToRect({{0.0f, 0.0f}, node.GetContentSize()});
        if (!node.Describe(entry)) return;
        if (clip && !Overlaps(entry.box, *clip)) return;
        entry.clip = clip;
        entries.push_back(std::move(entry));
    }
};

}  // namespace

const char* DumpKindName(DumpKind kind) {
    switch (kind) {
        case DumpKind::Sprite:
            return "sprite";
        case DumpKind::Button:
            return "button";
        case DumpKind::Label:
            return "label";
    }
    return "sprite";
}

std::vector<DumpEntry> DumpVisible(const Node& root) {
    Dumper dumper;
    Affine parent = Affine::Identity();
    // The root's own ancestors place it, and mark its layer, as on screen.
    int layer = -1;
    for (const Node* p = root.GetParent(); p; p = p->GetParent()) {
        // Going upwards, each ancestor multiplies from the left, so the outermost applies last.
        parent = p->NodeToParentTransform() * parent;
        if (layer < 0 && p->GetLayerId() >= 0) layer = p->GetLayerId();
    }
    dumper.Walk(root, parent, layer, std::nullopt);
    return dumper.entries;
}

}  // namespace engine
