/*
 * Moves, turns and fades the farm's short-lived effects. Setup resets a pooled object's flight,
 * and Tick advances it by one frame until it returns false. Blood, flesh and confetti share one
 * path: Setup fills speed_, SetupDirection turns it into velocity_, TickMove applies it and
 * FadeOut ends it. Their sprite is made in init and reused, so Setup must undo the last flight's
 * opacity and scale. Shells and hearts carry their own motion.
 */
#include "farm/drops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace {

constexpr float kDropBaseSpeed = 700.0f;
constexpr float kDegrees = 180.0f / static_cast<float>(M_PI);
// The frame shape for which the flesh pieces' speeds were chosen.
constexpr float kReferenceAspect = 0.5622189f;
constexpr int kConfettiPictures = 8;
constexpr float kShellMinSpeed = 250.0f;
constexpr float kShellMaxSpeed = 350.0f;
constexpr float kShellGravity = 1050.0f;
constexpr float kShellFloor = 45.0f;
constexpr int kShellZ = 38;

float Unit() { return static_cast<float>(engine::Random::Unit()); }

engine::Vec2 Normalised(engine::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? v / length : v;
}

// `v` turned counter-clockwise by `degrees`.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float a = degrees / kDegrees;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

}  // namespace

// --- BloodFx ------------------------------------------------------------------------------------------------

bool BloodFx::init() {
    if (!GameObject::init()) return false;
    size_ = {kSize, kSize};
    SetBaseSprite(engine::Sprite::Create("fx_bloodstreak.png"));
    return true;
}

void BloodFx::Setup(int z) {
    // Farm() dereferences the stored pointer, so HandFarm must have run first.
    engine::Node& farm = Farm().FarmNode();
    GameObject::Setup(&farm, 0);
    engine::Sprite* sprite = GetBaseSprite();
    sprite->SetOpacity(255);
    // The draw order counts only when the sprite is attached here; one that still has a parent
    // keeps its old order.
    if (!sprite->GetParent()) farm.AddChild(sprite->Self(), z);
    ground_ = 0.0f;
    speed_ = baseSpeed_;
    // Restores the unrandomised scale, so RandomizeSize has to come after Setup to show.
    SetSize(size_.width, size_.height);
}

void BloodFx::SetSize(float width, float height) {
    size_ = {width, height};
    engine::Sprite* sprite = GetBaseSprite();
    const engine::Size content = sprite->GetContentSize();
    if (content.width <= 0.0f || content.height <= 0.0f) return;
    sprite->SetScaleX(width / content.width);
    sprite->SetScaleY(height / content.height);
}

void BloodFx::RandomizeSize(float a, float b) {
    // The factor applies to size_, which stays as it is, so repeated calls don't compound. With a
    // = 0.5, b = 1.5 and a draw of 0.25 the factor is 0.75, and a 16-point drop is drawn 12 points
    // wide.
    const float factor = a + (b - a) * Unit();
    engine::Sprite* sprite = GetBaseSprite();
    const engine::Size content = sprite->GetContentSize();
    if (content.width <= 0.0f || content.height <= 0.0f) return;
    sprite->SetScaleX(size_.width * factor / content.width);
    sprite->SetScaleY(size_.height * factor / content.height);
}

void BloodFx::RandomizeSpeed(float a, float b) { speed_ = baseSpeed_ * (a + (b - a) * Unit()); }

// --- BloodDrop ----------------------------------------------------------------------------------------------

std::shared_ptr<BloodDrop> BloodDrop::create() { return Make<BloodDrop>(); }

bool BloodDrop::init() {
    if (!BloodFx::init()) return false;
    baseSpeed_ = kDropBaseSpeed;
    return true;
}

float BloodDrop::RandomizeSpeed() { return 600.0f + 200.0f * Unit(); }

void BloodDrop::Setup(engine::Vec2 at, float angle, float ground, int z, float speedFactor) {
    // Zeroes ground_ and copies the old baseSpeed_ into speed_, so it must run before both are set
    // below.
    BloodFx::Setup(z);
    timer_ = 0.1f + 0.3f * Unit();
    // The virtual call lets confetti draw from its own range. The speed must be known before
    // SetupDirection multiplies by it.
    baseSpeed_ = speed_ = RandomizeSpeed() * speedFactor;
    landed_ = false;
    ground_ = ground;
    gravity_ = {0.0f, -2500.0f};
    GameObject::SetPosition(at, false);
    GameObject::SetRotation(angle);
    SetupDirection(angle);
}

// Angle 0 is a special case for straight up, the same as 90; 360 passes the test and flies towards
// +x.
void BloodDrop::SetupDirection(float angle) {
    const engine::Vec2 direction =
        angle == 0.0f ? engine::Vec2{0.0f, 1.0f} : Normalised({std::cos(angle / kDegrees), std::sin(angle / kDegrees)});
    velocity_ = direction * speed_;
}

void BloodDrop::TickMove(float dt) {
    // Velocity changes before position: rising at 700 with dt 0.1 and gravity -2500, it falls to
    // 450 and the drop climbs 45 points.
    velocity_ += gravity_ * dt;
    engine::Vec2 position = GetPosition() + velocity_ * dt;
    // The clamp puts y exactly on ground_, which is what makes IsOnGround true on the next Tick.
    if (position.y < ground_) position.y = ground_;
    GameObject::SetPosition(position, false);
    // Sprite rotation runs clockwise, hence the negated y: straight down gives 90, straight up
    // gives -90, stored as 270.
    float rotation = std::atan2(-velocity_.y, velocity_.x) * kDegrees;
    if (rotation < 0.0f) rotation += 360.0f;
    if (rotation >= 360.0f) rotation = 0.0f;
    GameObject::SetRotation(rotation);
}

// Reads the opacity back from the sprite, so no fade timer is kept. At 2 per second a full fade
// takes about half a second; false means it has run out.
bool BloodDrop::FadeOut(float perSecond, float dt) {
    engine::Sprite* sprite = GetBaseSprite();
    const float opacity = static_cast<float>(sprite->GetOpacity()) / 255.0f - perSecond * dt;
    if (opacity <= 0.0f) return false;
    sprite->SetOpacity(static_cast<std::uint8_t>(255.0f * opacity));
    return true;
}

bool BloodDrop::Tick(float dt) {
    GameObject::Tick(dt);
    if (!IsOnGround()) {
        TickMove(dt);
        return true;
    }
    landed_ = true;
    timer_ -= dt;
    if (timer_ > 0.0f) return true;
    return FadeOut(2.0f, dt);
}

// --- FleshDrop ----------------------------------------------------------------------------------------------

std::shared_ptr<FleshDrop> FleshDrop::create() { return Make<FleshDrop>(); }

bool FleshDrop::init() {
    if (!BloodDrop::init()) return false;
    GetBaseSprite()->SetPicture("fx_flesh.png");
    const engine::Size frame = engine::Director::Get().GetDesignSize();
    screenFactor_ = frame.width > 0.0f ? (frame.height / frame.width) / kReferenceAspect : 1.0f;
    return true;
}

void FleshDrop::Setup(engine::Vec2 at, float angle, int z, float scale) {
    timer_ = 0.3f + 0.1f * Unit();
    landed_ = false;
    // Must precede BloodFx::Setup, which copies baseSpeed_ into speed_. Speed and gravity grow by
    // the same factor, so the height of the arc grows by it too while its timing stays the same.
    baseSpeed_ = screenFactor_ * (1000.0f + 200.0f * Unit());
    gravity_ = engine::Vec2{0.0f, -2500.0f} * screenFactor_;
    BloodFx::Setup(z);
    GameObject::SetPosition(at, false);
    GameObject::SetRotation(angle);
    SetupDirection(angle);
    engine::Sprite* sprite = GetBaseSprite();
    // BloodFx::Setup has just set the scale from size_, so the starting scale comes after it. The
    // action then brings it to between 0.95 and 1.05, within the shortest life of 0.3 s.
    sprite->SetScale(scale);
    sprite->Run(engine::ScaleTo(0.2f, 0.95f + 0.1f * Unit()));
}

bool FleshDrop::Tick(float dt) {
    // Not BloodDrop's: flesh needs no ground line.
    GameObject::Tick(dt);  // NOLINT(bugprone-parent-virtual-call)
    timer_ -= dt;
    // It keeps flying while it fades.
    if (timer_ <= 0.0f && !FadeOut(4.0f, dt)) return false;
    TickMove(dt);
    return true;
}

// --- ConfettiDrop -------------------------------------------------------------------------------------------

std::shared_ptr<ConfettiDrop> ConfettiDrop::create() { return Make<ConfettiDrop>(); }

bool ConfettiDrop::init() {
    if (!BloodDrop::init()) return false;
    // Drawn once in init, so a pooled scrap keeps its picture through later flights.
    const int picture = engine::Random::Next() % kConfettiPictures + 1;
    GetBaseSprite()->SetPicture("zombox_confetti" + std::to_string(picture) + ".png");
    return true;
}

float ConfettiDrop::RandomizeSpeed() { return 400.0f + 600.0f * Unit(); }

// --- BulletShell --------------------------------------------------------------------------------------------

std::shared_ptr<BulletShell> BulletShell::create() { return Make<BulletShell>(); }

bool BulletShell::init() {
    if (!GameObject::init()) return false;
    SetBaseSprite(engine::Sprite::Create("bullet_shell.png"));
    const float s = S();
    floor_ = kShellFloor * s;
    minSpeed_ = kShellMinSpeed * s;
    maxSpeed_ = kShellMaxSpeed * s;
    return true;
}

float BulletShell::DrawSpeed() const {
    return minSpeed_ == maxSpeed_ ? minSpeed_ : minSpeed_ + Unit() * (maxSpeed_ - minSpeed_);
}

void BulletShell::Setup(engine::Node* parent, engine::Vec2 at, float floor) {
    GameObject::Setup(parent, 0);
    GameObject::SetPosition(at, false);
    floor_ = floor;
    float spin = 50.0f + 200.0f * Unit();
    if (engine::Random::Next() % 100 <= 48) spin = -spin;
    SetRotationSpeed(spin);
    bounces_ = 0;
    gravity_ = {0.0f, -kShellGravity * S()};
    const engine::Vec2 direction = Normalised({-static_cast<float>(engine::Random::Next() % 16 + 5) / 100.0f, 1.0f});
    velocity_ = direction * DrawSpeed();
    if (parent && !GetBaseSprite()->GetParent()) parent->AddChild(GetBaseSprite()->Self(), kShellZ);
}

bool BulletShell::Tick(float dt) {
    velocity_ += gravity_ * dt;
    engine::Vec2 next = GetPosition() + velocity_ * dt;
    if (next.y <= floor_) {
        next.y = floor_;
        const int landings = bounces_++;
        // The first landing always bounces, the second with one chance in two, the third never.
        if (landings > engine::Random::Next() % 2) return false;
        const float turn = 15.0f * Unit();
        engine::Vec2 direction = Normalised({-static_cast<float>(engine::Random::Next() % 21 + 10) / 100.0f, 1.0f});
        direction = Turned(direction, engine::Random::Next() % 100 < 49 ? -turn : turn);
        float speed = DrawSpeed();
        // bounces_ was already raised above, so 2 means the second bounce, which is a quarter
        // slower.
        if (bounces_ >= 2) speed *= 0.75f;
        velocity_ = direction * speed;
    }
    GameObject::SetPosition(next, false);
    if (next.x < -(GetSizeX() / 2.0f)) return false;
    return GameObject::Tick(dt);
}

// --- Heart --------------------------------------------------------------------------------------------------

std::shared_ptr<Heart> Heart::create() { return Make<Heart>(); }

bool Heart::init() { return GameObject::init(); }

// Creates a new sprite for each flight, so Cleanup must run between two Setups; otherwise sprite_
// would lose track of the earlier one.
void Heart::Setup() {
    GameObject::Setup(nullptr, 0);
    auto sprite = engine::Sprite::Create(kPicture);
    sprite->SetScale(0.9f);
    sprite_ = Add(std::move(sprite));
    time_ = 0.0f;
    speed_ = S() * (190.0f + 10.0f * Unit());
    // Between -15 and 15 degrees, positive to the left. The sprite gets -lean because its rotation
    // runs the other way from Turned.
    const float lean = 30.0f * Unit() - 15.0f;
    direction_ = Normalised(Turned({0.0f, 1.0f}, lean));
    sprite_->SetRotation(-lean);
}

bool Heart::Tick(float dt) {
    GameObject::Tick(dt);
    time_ += dt;
    if (time_ >= kLife) return false;
    if (time_ >= kFadeStart) {
        // From 0.3 s to 0.5 s t falls from 1 to 0: at 0.4 s it is 0.5 and the opacity about 127.
        // The scale gains 5 per second, so 0.9 ends near 1.9.
        const float t = std::clamp((kLife - time_) / (kLife - kFadeStart), 0.0f, 1.0f);
        sprite_->SetOpacity(static_cast<std::uint8_t>(255.0f * t));
        sprite_->SetScale(sprite_->GetScale() + 5.0f * dt);
    }
    engine::Node::SetPosition(engine::Node::GetPosition() + direction_ * (speed_ * dt));
    return true;
}

void Heart::Cleanup() {
    if (sprite_) {
        sprite_->RemoveFromParent();
        sprite_ = nullptr;
    }
    GameObject::Cleanup();
}
