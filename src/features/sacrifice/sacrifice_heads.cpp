/*
 * Moves two kinds of flying head by adding gravity to a velocity and the velocity to a position on
 * each Tick. SacrificeHead gets its path from LaunchVelocity twice, in Setup and again at its
 * first landing, and lies still from the second landing on. SacrificeZombieHead takes its pictures
 * from the zombie given to Setup, and its Tick ends the flight with Burst, which reaches the farm
 * through farm_. HandFarm therefore has to come before the first Tick, and Setup before every
 * flight.
 */
#include "features/sacrifice/sacrifice_heads.h"

#include <cmath>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/texture.h"
#include "farm/zombie.h"

namespace {

// Speeds are in units per second and, like the gravities, are multiplied by S() where they are
// used; spins and angles are not.
constexpr float kLaunchSpeed = 450.0f;
constexpr float kHeadGravity = -1050.0f;
constexpr float kHeadSpinMin = 50.0f;
constexpr float kHeadSpinSpread = 200.0f;
// Sideways 5 % to 20 % at the launch, 10 % to 30 % at the bounce, which turns up to 5 degrees.
constexpr int kLaunchSidewaysMin = 5;
constexpr int kLaunchSidewaysSpread = 16;
constexpr int kBounceSidewaysMin = 10;
constexpr int kBounceSidewaysSpread = 21;
constexpr float kBounceTurn = 5.0f;
constexpr int kHeadZ = 4;

constexpr float kZombieHeadTiltMin = 5.0f;
constexpr float kZombieHeadTiltSpread = 5.0f;
constexpr float kZombieHeadSpeedMin = 1000.0f;
constexpr float kZombieHeadSpeedSpread = 250.0f;
constexpr float kZombieHeadSpinMin = 180.0f;
constexpr float kZombieHeadSpinSpread = 180.0f;
constexpr float kZombieHeadGravity = -2000.0f;
constexpr float kBurstBelowStart = 150.0f;
constexpr int kFleshPieces = 5;
constexpr float kFleshFirstAngle = 65.0f;
// Piece 0 gets 65 to 75 degrees and piece 4 gets 105 to 115, so the five slots make a fan centred
// on 90 and meet only at their edges.
constexpr float kFleshAngleStep = 10.0f;
constexpr int kFleshAngleSpread = 11;
constexpr float kFleshScale = 2.0f;
constexpr engine::Vec2 kFleshScatter{20.0f, 30.0f};
// The animal zombie whose head is drawn only for the sacrifice.
constexpr int kSacrificeHeadAnimal = 3;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float R() { return static_cast<float>(engine::Random::Unit()); }
int Percent() { return engine::Random::Next() % 100; }

engine::Vec2 Normalised(engine::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v * (1.0f / length) : v;
}

// Clockwise for negative degrees.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

// --- SacrificeHead ----------------------------------------------------------------------------------------------

std::shared_ptr<SacrificeHead> SacrificeHead::create() { return Make<SacrificeHead>(); }

bool SacrificeHead::init() {
    if (!GameObject::init()) return false;
    SetBaseSprite(engine::Sprite::Create("sacrifice_head.png"));
    // Equal limits make LaunchVelocity skip its random draw, so the launch and the bounce have the
    // same speed.
    slowestSpeed_ = fastestSpeed_ = kLaunchSpeed * S();
    floorY_ = 45.0f * S();
    return true;
}

// The sideways share is set against an upward 1 and the sum normalised, so it changes the
// direction and not the speed. With side_ at 1 and a share of 20 %, {0.2, 1} has length 1.02 and
// gives about 88 sideways and 441 up at speed 450.
engine::Vec2 SacrificeHead::LaunchVelocity(int sidewaysMin, int sidewaysSpread) const {
    const float sideways = side_ * static_cast<float>(sidewaysMin + engine::Random::Next() % sidewaysSpread) / 100.0f;
    const float speed =
        slowestSpeed_ == fastestSpeed_ ? slowestSpeed_ : slowestSpeed_ + (fastestSpeed_ - slowestSpeed_) * R();
    return Normalised({sideways, 1.0f}) * speed;
}

void SacrificeHead::Setup(engine::Node* parent, engine::Vec2 position, float floorY, float scale) {
    GameObject::Setup(parent, 0);
    SetPosition(position, true);
    GetBaseSprite()->SetScale(scale);
    floorY_ = floorY;
    // A reused head still holds 2 landings, and with those Tick would never move it.
    landings_ = 0;
    const float spin = kHeadSpinMin + kHeadSpinSpread * R();
    SetRotationSpeed(Percent() <= 48 ? -spin : spin);
    gravity_ = {0.0f, kHeadGravity * S()};
    side_ = Percent() < 49 ? 1.0f : -1.0f;
    velocity_ = LaunchVelocity(kLaunchSidewaysMin, kLaunchSidewaysSpread);
    if (parent) parent->AddChild(GetBaseSprite()->shared_from_this(), kHeadZ);
}

bool SacrificeHead::Tick(float dt) {
    engine::Vec2 p = GetPosition();
    velocity_ += gravity_ * dt;
    if (landings_ < 2) p += velocity_ * dt;
    if (p.y <= floorY_ && landings_ < 2) {
        p.y = floorY_;
        ++landings_;
        if (landings_ >= 2) {
            SetRotationSpeed(0.0f);
        } else {
            // side_ is kept from Setup, and even the smallest share, 10 %, leans 5.7 degrees from
            // upright, so a turn of up to 5 cannot send the head back the other way.
            const float turn = kBounceTurn * R();
            velocity_ =
                Turned(LaunchVelocity(kBounceSidewaysMin, kBounceSidewaysSpread), Percent() < 49 ? -turn : turn);
        }
    }
    SetPosition(p, true);
    return GameObject::Tick(dt);
}

// --- SacrificeZombieHead ----------------------------------------------------------------------------------------

std::shared_ptr<SacrificeZombieHead> SacrificeZombieHead::create() { return Make<SacrificeZombieHead>(); }

bool SacrificeZombieHead::init() { return GameObject::init(); }

void SacrificeZombieHead::Setup(const Zombie& zombie, engine::Vec2 position) {
    GameObject::Setup(nullptr, 0);
    const std::string base = zombie.GetFileBaseName();
    engine::SpriteFrameCache& pictures = engine::SpriteFrameCache::Get();
    // When neither picture fits this zombie, head_ stays null, as Cleanup left it, and the flight
    // and the burst go on without it.
    if (pictures.Exists(base + "_head.png")) {
        head_ = Add(engine::Sprite::Create(base + "_head.png"));
        if (zombie.HasEyes() && zombie.GetHead()) {
            const engine::Sprite& figureHead = *zombie.GetHead();
            const engine::Size size = figureHead.GetContentSize();
            // Turns an eyes offset measured from the figure head's anchor into one measured from
            // its centre: with an anchor of {0.5, 0} and a height of 100, the eyes move down by
            // 50.
            const engine::Vec2 anchor = figureHead.GetAnchorPoint() - engine::Vec2{0.5f, 0.5f};
            auto eyes = engine::Sprite::Create(base + "_eyes.png");
            eyes->SetPosition(zombie.GetEyesOffset() + engine::Vec2{anchor.x * size.width, anchor.y * size.height});
            eyes_ = Add(std::move(eyes), 1);
        }
    } else if (zombie.GetType() == ZombieType::Animal && zombie.GetIndex() == kSacrificeHeadAnimal) {
        head_ = Add(engine::Sprite::Create(base + "_head_sacrifice.png"));
    }
    start_ = position;
    const float tilt = kZombieHeadTiltMin + kZombieHeadTiltSpread * R();
    velocity_ = Turned({0.0f, 1.0f}, Percent() < 50 ? -tilt : tilt) *
                ((kZombieHeadSpeedMin + kZombieHeadSpeedSpread * R()) * S());
    const float spin = kZombieHeadSpinMin + kZombieHeadSpinSpread * R();
    spin_ = Percent() > 49 ? -spin : spin;
    SetRotation(0.0f);
    SetPosition(position, false);
}

bool SacrificeZombieHead::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    velocity_ += engine::Vec2{0.0f, kZombieHeadGravity * S()} * dt;
    const engine::Vec2 p = GetPosition() + velocity_ * dt;
    // A launch at 1000 with a tilt of 5 degrees rises about 248 units, with S() at 1, before it
    // falls through this line.
    if (p.y > start_.y - kBurstBelowStart * S()) {
        SetPosition(p, false);
        SetRotation(GetRotation() + spin_ * dt);
        return true;
    }
    Burst(p);
    return false;
}

void SacrificeZombieHead::Burst(engine::Vec2 at) {
    for (int piece = 0; piece < kFleshPieces; ++piece) {
        const engine::Vec2 scatter{(-kFleshScatter.x + 2.0f * kFleshScatter.x * R()) * S(),
                                   (-kFleshScatter.y + 2.0f * kFleshScatter.y * R()) * S()};
        const float angle =
            kFleshFirstAngle + kFleshAngleStep * piece + static_cast<float>(engine::Random::Next() % kFleshAngleSpread);
        farm_->SpawnFleshDrop(at + scatter, angle, kFleshScale);
    }
    PlaySound("zombie_head_explode");
}

void SacrificeZombieHead::Cleanup() {
    for (engine::Sprite* sprite : {head_, eyes_})
        if (sprite) sprite->RemoveFromParent();
    // Setup assigns these only when it finds a picture, so a pointer left here would still name
    // the last zombie's sprite.
    head_ = eyes_ = nullptr;
    RemoveFromParent();
    GameObject::Cleanup();
}

void SacrificeZombieHead::OnPositionUpdated() {
    GameObject::OnPositionUpdated();
    engine::Node::SetPosition(GetPosition());
}

void SacrificeZombieHead::OnRotationUpdated() {
    GameObject::OnRotationUpdated();
    engine::Node::SetRotation(GetRotation());
}
