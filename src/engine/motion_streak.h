// A fading ribbon left behind by a moving node: the white trail of a swipe.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

class MotionStreak : public Node {
public:
    // The ribbon follows the streak's own position: move the streak, and the ribbon trails it for
    // `fadeSeconds`, a new point whenever it has gone `minSegment` units. An empty picture draws it plain.
    static std::shared_ptr<MotionStreak> Create(float fadeSeconds, float minSegment, float strokeWidth, Color3B color,
                                                const std::string& picture);

    // Forgets the trail, as when a swipe ends.
    void Reset() { points_.clear(); }
    int PointCount() const { return static_cast<int>(points_.size()); }

    void SetBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode GetBlendMode() const { return blend_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void Draw(Renderer& renderer, const Affine& transform) override;

private:
    struct Point {
        Vec2 at;  // world units: the trail stays where the streak was
        float age;
    };

    float fade_ = 0.3f;
    float minSegment_ = 10.0f;
    float stroke_ = 20.0f;
    bool plain_ = true;
    BlendMode blend_ = BlendMode::Normal;
    SpriteFramePtr frame_;
    std::vector<Point> points_;
    std::vector<Vertex> strip_;
};

}  // namespace engine
