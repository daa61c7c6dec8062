/*
 * Simulates one popcorn kernel: Setup throws it upwards with a random tilt, spin and picture, and
 * Tick then applies gravity until it has touched the floor line for the last time. Tick returns
 * false at that point and leaves the removal to Cleanup. The position and rotation held by
 * GameObject are copied to the scene node by the two update handlers.
 */
#include "features/popcorn/popcorn.h"

#include <cmath>

#include "app/game_app.h"
#include "engine/clock.h"

namespace {

constexpr float kStartSpeed = 1000.0f;
constexpr float kGravity = -2000.0f;
constexpr float kSpinMin = 50.0f;
constexpr float kSpinSpread = 200.0f;
constexpr float kTiltMin = 5.0f;
constexpr float kTiltSpread = 10.0f;
// Each bounce keeps a fifth less of the start speed.
constexpr float kBounceLoss = 0.2f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float R() { return static_cast<float>(engine::Random::Unit()); }
// Gives 0 to 99, so "> 48" in Setup holds for 51 draws of 100.
int Percent() { return engine::Random::Next() % 100; }

// Clockwise for negative degrees, as the screen's y points up.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

std::shared_ptr<Popcorn> Popcorn::create() { return Make<Popcorn>(); }

bool Popcorn::init() { return GameObject::init(); }

void Popcorn::Setup(float floorY) {
    GameObject::Setup(nullptr, 0);
    auto sprite = engine::Sprite::Create(Percent() > 48 ? "popcorn2.png" : "popcorn1.png");
    sprite->SetRotation(360.0f * R());
    sprite_ = Add(std::move(sprite));
    SetRotation(0.0f);
    velocity_ = {0.0f, kStartSpeed * S()};
    startSpeed_ = kStartSpeed * S();
    gravity_ = {0.0f, kGravity * S()};
    const float spin = kSpinMin + kSpinSpread * R();
    SetRotationSpeed(Percent() > 49 ? -spin : spin);
    bouncesLeft_ = engine::Random::Next() % 2;
    bouncesMade_ = 0;
    floorY_ = floorY;
    const float tilt = kTiltMin + kTiltSpread * R();
    // Turning changes the direction but not the speed. A negative angle sends the kernel to the
    // right, a positive one to the left, by 5 to 15 degrees from the vertical.
    velocity_ = Turned(velocity_, Percent() < 49 ? -tilt : tilt);
}

bool Popcorn::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    velocity_ += gravity_ * dt;
    engine::Vec2 p = GetPosition() + velocity_ * dt;
    // The kernel must be falling to count as landed, so one that starts at or below the line can
    // still rise from it.
    if (p.y <= floorY_ && velocity_.y < 0.0f) {
        p.y = floorY_;
        // Read before the count goes down: with bouncesLeft_ at 0 the first touch ends the flight,
        // with 1 the second does.
        const bool lastTouch = bouncesLeft_ <= 0;
        --bouncesLeft_;
        ++bouncesMade_;
        if (lastTouch) {
            SetPosition(p, false);
            SetRotationSpeed(0.0f);
            return false;
        }
        velocity_.y = -velocity_.y;
        const float length = std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y);
        // The speed after a bounce comes from the start speed, not from the speed of the fall: the
        // first bounce gives 1000 * (1 - 0.2) = 800, times S(). The check keeps a zero length out
        // of the division.
        if (length > 0.0f) velocity_ = velocity_ * (startSpeed_ * (1.0f - kBounceLoss * bouncesMade_) / length);
    }
    SetPosition(p, false);
    return true;
}

void Popcorn::Cleanup() {
    // The node owns the sprite and sprite_ only points to it, so it is cleared at once and a
    // second call skips the removal.
    if (sprite_) sprite_->RemoveFromParent();
    sprite_ = nullptr;
    RemoveFromParent();
    GameObject::Cleanup();
}

void Popcorn::OnPositionUpdated() {
    GameObject::OnPositionUpdated();
    engine::Node::SetPosition(GetPosition());
}

void Popcorn::OnRotationUpdated() {
    GameObject::OnRotationUpdated();
    engine::Node::SetRotation(GetRotation());
}
