/*
 * Draws a ribbon along the path a node has taken. On stage, each update ages the trail, drops
 * faded points and may add the node's world position; Draw turns each point into two vertices, one
 * on either side of the path. Points are kept oldest first, and both steps rely on that order.
 */
#include "engine/motion_streak.h"

#include <algorithm>

namespace engine {
namespace {

// A trail longer than this is cut from its old end; at 60 frames a second it is several seconds of swipe.
constexpr std::size_t kMaxPoints = 256;

}  // namespace

std::shared_ptr<MotionStreak> MotionStreak::Create(float fadeSeconds, float minSegment, float strokeWidth,
                                                   Color3B color, const std::string& picture) {
    auto streak = Node::Make<MotionStreak>();
    if (!streak) return nullptr;
    // Kept above zero because Draw divides by it.
    streak->fade_ = std::max(fadeSeconds, 1e-3f);
    streak->minSegment_ = std::max(minSegment, 0.0f);
    streak->stroke_ = std::max(strokeWidth, 0.0f);
    streak->SetColor(color);
    streak->plain_ = picture.empty();
    // A picture that is not found leaves the frame null with plain_ false, and Draw then draws
    // nothing.
    if (!streak->plain_) streak->frame_ = SpriteFrameCache::Get().Find(picture);
    streak->points_.reserve(kMaxPoints);
    streak->strip_.reserve(kMaxPoints * 2);
    return streak;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    ScheduleUpdate();
}

void MotionStreak::onExit() {
    UnscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt) {
    for (Point& p : points_) p.age += dt;
    // Ages fall from front to back, so the first point still young enough ends the faded run.
    const auto faded = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age < fade_; });
    points_.erase(points_.begin(), faded);

    const Vec2 here = NodeToWorldTransform().Apply({0, 0});
    if (!points_.empty() && points_.back().at.Distance(here) < minSegment_) return;
    if (points_.size() == kMaxPoints) points_.erase(points_.begin());
    points_.push_back({here, 0.0f});
}

// The transform goes unused because the points are already in world units.
void MotionStreak::Draw(Renderer& renderer, const Affine&) {
    // Two points give a direction and keep `last` above zero for the division below.
    if (points_.size() < 2 || (!plain_ && !frame_)) return;
    Texture* texture = frame_ ? frame_->texture.get() : nullptr;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (texture && texture->PixelWidth() > 0 && texture->PixelHeight() > 0) {
        const Rect& px = frame_->pixelRect;
        u0 = px.MinX() / texture->PixelWidth();
        u1 = px.MaxX() / texture->PixelWidth();
        v0 = px.MinY() / texture->PixelHeight();
        v1 = px.MaxY() / texture->PixelHeight();
    }

    // The picture's width lies across the ribbon, its height along it; the old end fades out.
    const Color3B c = GetColor();
    const float halfWidth = stroke_ * 0.5f;
    const std::size_t last = points_.size() - 1;
    strip_.clear();
    for (std::size_t i = 0; i <= last; ++i) {
        // End points stand in for their missing neighbour: with three points the directions run 0
        // to 1, 0 to 2 and 1 to 2.
        const Vec2 before = points_[i == 0 ? 0 : i - 1].at, after = points_[i == last ? last : i + 1].at;
        const Vec2 along = (after - before).Normalized();
        // A quarter turn of the direction: heading (1, 0) with stroke 20 gives (0, 10).
        const Vec2 across = Vec2(-along.y, along.x) * halfWidth;
        // At age 0.15 of a 0.3 second fade, life is 0.5 and full opacity gives alpha 127.
        const float life = 1.0f - std::min(points_[i].age / fade_, 1.0f);
        const auto a = static_cast<std::uint8_t>(life * GetOpacity());
        const float v = v0 + (v1 - v0) * static_cast<float>(i) / static_cast<float>(last);
        const Vec2 left = points_[i].at + across, right = points_[i].at - across;
        strip_.push_back({left.x, left.y, u0, v, c.r, c.g, c.b, a});
        strip_.push_back({right.x, right.y, u1, v, c.r, c.g, c.b, a});
    }
    renderer.DrawStrip(texture, strip_.data(), strip_.size(), blend_);
}

}  // namespace engine
