/*
 * Moves three kinds of flying body, each started by Setup and stepped by Tick, which returns false
 * once the flight is over. CheckSlice turns swipe steps into an entry and an exit, and a pair made
 * in time runs Cut, which asks the farm for two halves. A half that lands bursts, asks for crumbs
 * and is fed to the zombies; a crumb lands by the same Tick but leaves flesh only, which ends the
 * chain. The farm must be handed over before a half or crumb is set up and before a swipe is
 * tested, because Farm() dereferences its pointer unchecked.
 */
#include "features/feeding/ham.h"

#include <cmath>

#include "app/console.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/sprite.h"

namespace {

// The phone's shape the flights were tuned on: 750 by 1334.
constexpr float kTunedAspect = 0.5622189f;
constexpr float kLaneApart = 300.0f;
constexpr float kHamSpeed = 2400.0f;
constexpr float kHamSpeedSpread = 100.0f;
constexpr float kHamTilt = 3.0f;
// Speed and gravity are both multiplied by the aspect factor, so flight time stays the same and
// only the height grows. At factor 1 a ham rises for about 2400 / 2300 = 1.04 seconds and climbs
// about 1250 units.
constexpr float kHamGravity = -2300.0f;
constexpr float kSpinMin = 180.0f;
constexpr float kSpinSpread = 180.0f;
// Serves both as the time a ham hangs after the swipe enters it and as the time limit for the
// swipe to leave it again.
constexpr double kHangSeconds = 1.0;
// Hams below the middle of the plot field cannot be cut.
constexpr int kMiddlePlot = 4;
constexpr engine::Vec2 kHalfOffset{50.0f, 50.0f};
constexpr int kCutScore = 5;
constexpr float kCutFleshAngles[] = {60, 65, 70, 75, 80, 85, 95, 100, 105, 110, 115, 120};
constexpr float kCutFleshScale = 5.0f;

constexpr float kPieceSpeed = 1000.0f;
constexpr float kPieceSpeedSpread = 200.0f;
constexpr float kPieceTiltMin = 10.0f;
constexpr float kPieceTiltSpread = 10.0f;
constexpr float kPieceGravity = -3000.0f;
constexpr int kPieceGroundPlot = 1;
constexpr float kPieceGroundSpread = 160.0f;
constexpr float kPieceFleshAngles[] = {70, 75, 80, 90, 95, 100};
constexpr float kPieceFleshScale = 2.0f;
constexpr float kCrumbAngles[] = {80, 85, 90, 95};

constexpr float kCrumbScaleMin = 0.3f;
constexpr float kCrumbScaleSpread = 0.2f;
constexpr float kCrumbSpeed = 1750.0f;
constexpr float kCrumbSpeedSpread = 500.0f;
constexpr float kCrumbGroundMin = 100.0f;
constexpr float kCrumbGroundSpread = 400.0f;
constexpr float kCrumbFleshAngles[] = {75, 80, 90, 95};
constexpr float kCrumbFleshScale = 1.5f;

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float R() { return static_cast<float>(engine::Random::Unit()); }
int RandomBelow(int n) { return engine::Random::Next() % n; }

// Counter-clockwise for positive degrees.
engine::Vec2 Turned(engine::Vec2 v, float degrees) {
    const float a = degrees * kDegreesToRadians;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// A random offset of up to x and y to either side. With x = 40 and a draw of 0.25 it gives 2 * 40
// * 0.25 - 40 = -20, before scaling.
engine::Vec2 Scatter(float x, float y) { return {(2.0f * x * R() - x) * S(), (2.0f * y * R() - y) * S()}; }

float Spin() {
    const float spin = kSpinMin + kSpinSpread * R();
    return RandomBelow(100) >= 50 ? -spin : spin;
}

// Throws one drop per listed angle. The angle is shifted by a whole number from -offset to spread
// - 1 - offset: 11 and 5 give -5 to 5, while 11 and 0 give 0 to 10.
template <std::size_t N>
void FleshBurst(HamsFarm& farm, engine::Vec2 at, const float (&angles)[N], int spread, int offset, engine::Vec2 scatter,
                float scale) {
    for (const float angle : angles)
        farm.SpawnFleshDrop(at + Scatter(scatter.x, scatter.y),
                            angle + static_cast<float>(RandomBelow(spread) - offset), scale);
}

}  // namespace

// Equals 1 for a design 1334 wide and 750 high. One 1024 wide and 768 high gives 0.75 / 0.5622,
// about 1.33. A width of zero falls back to 1 instead of dividing.
float HamAspectFactor() {
    const engine::Size size = engine::Director::Get().GetDesignSize();
    return size.width > 0.0f ? size.height / size.width / kTunedAspect : 1.0f;
}

// --- Ham -------------------------------------------------------------------------------------------------------

std::shared_ptr<Ham> Ham::create() { return Make<Ham>(); }

bool Ham::init() {
    if (!GameObject::init()) return false;
    aspect_ = HamAspectFactor();
    return true;
}

// Adds a new sprite on each call, so Cleanup has to take the old one off before the ham is set up
// again.
void Ham::Setup(int sequence) {
    GameObject::Setup(nullptr, 0);
    sequence_ = sequence;
    entered_ = exited_ = false;
    auto sprite = engine::Sprite::Create("ham.png");
    sprite->SetAnchorPoint({0.65f, 0.5f});
    // The hit area is a circle around the ham's position, so the spin has no effect on what a
    // swipe touches.
    hitRadius_ = 0.5f * sprite->GetContentSize().height;
    launchY_ = -0.5f * sprite->GetContentSize().width;
    sprite_ = Add(std::move(sprite));
    const float middle = engine::Director::Get().GetDesignSize().width / 2.0f;
    const float lanes[] = {middle, middle + kLaneApart * S(), middle - kLaneApart * S()};
    const float tilt = kHamTilt * R();
    const engine::Vec2 direction = Turned({0.0f, 1.0f}, RandomBelow(100) >= 50 ? tilt : -tilt);
    velocity_ = direction * ((kHamSpeed + kHamSpeedSpread * R()) * aspect_);
    spin_ = Spin();
    SetRotation(360.0f * R());
    SetPosition({lanes[RandomBelow(3)], launchY_}, false);
}

// While the ham is entered neither gravity nor motion is applied. The velocity is kept, so an
// uncut ham carries on from where it stopped.
bool Ham::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    if (entered_) {
        // The swipe holds the ham in the air for a moment.
        if (GameManagerBase::GetTimeIntervalSinceOSRefDate() > entryTime_ + kHangSeconds) entered_ = false;
        return true;
    }
    velocity_.y += dt * kHamGravity * aspect_;
    const engine::Vec2 next = GetPosition() + velocity_ * dt;
    // The ham starts exactly on this line, so the first step has to lift it above. Coming back
    // down to it ends the flight.
    if (next.y <= launchY_) return false;
    SetPosition(next, false);
    SetRotation(GetRotation() + spin_ * dt);
    return true;
}

bool Ham::IsInside(engine::Vec2 point) const {
    const engine::Vec2 d = point - GetPosition();
    return d.x * d.x + d.y * d.y <= hitRadius_ * hitRadius_;
}

// Follows one swipe over several calls. Entry and exit sit in separate branches, so they need two
// steps: one that ends inside, then one that starts inside and ends outside. A touch that began on
// the ham can still enter it after leaving and coming back, because then the step's start is
// outside.
void Ham::CheckSlice(engine::Vec2 start, engine::Vec2 end, engine::Vec2 began) {
    if (GetPosition().y < Farm().GetZombiePlotPosition(kMiddlePlot).y) return;
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    if (!entered_) {
        // A swipe that began on the ham does not count.
        if (IsInside(end) && !(IsInside(start) && IsInside(began))) {
            entered_ = true;
            entryTime_ = now;
            ConsolePrint("Slice Entry, start (%i, %i), end (%i, %i), began (%i, %i)\n", int(start.x), int(start.y),
                         int(end.x), int(end.y), int(began.x), int(began.y));
        }
    } else if (!exited_ && IsInside(start) && !IsInside(end)) {
        exited_ = true;
    }
    if (!entered_) return;
    // The limit is tested here as well as in Tick, so a late exit cuts nothing whichever of the
    // two runs first.
    if (now > entryTime_ + kHangSeconds) {
        entered_ = false;
        return;
    }
    if (exited_) Cut();
}

// The position is copied first, so the halves and the burst share one point whatever the farm does
// with the ham. The farm hears of the slice before the ham is marked dead.
void Ham::Cut() {
    const engine::Vec2 at = GetPosition();
    Farm().SpawnHamPiece(at + engine::Vec2{kHalfOffset.x * S(), (2.0f * kHalfOffset.y * R() - kHalfOffset.y) * S()},
                         1.0f, sequence_);
    Farm().SpawnHamPiece(at + engine::Vec2{-kHalfOffset.x * S(), (2.0f * kHalfOffset.y * R() - kHalfOffset.y) * S()},
                         -1.0f, sequence_);
    Farm().OnHamSliced(this);
    SetDead(true);
    FleshBurst(Farm(), at, kCutFleshAngles, 11, 5, {40.0f, 30.0f}, kCutFleshScale);
    Farm().AddScore(kCutScore, false);
}

// Forgets a half-made swipe; a ham that was hanging moves again on the next Tick.
void Ham::ClearSlices() { entered_ = exited_ = false; }

void Ham::Cleanup() {
    if (sprite_) sprite_->RemoveFromParent();
    sprite_ = nullptr;
    RemoveFromParent();
    GameObject::Cleanup();
}

void Ham::OnPositionUpdated() {
    GameObject::OnPositionUpdated();
    // Copies the game object's position to the scene node. The qualified name picks the node's own
    // setter and not an override or overload further down.
    engine::Node::SetPosition(GetPosition());
}

void Ham::OnRotationUpdated() {
    GameObject::OnRotationUpdated();
    engine::Node::SetRotation(GetRotation());
}

// --- HamPiece --------------------------------------------------------------------------------------------------

std::shared_ptr<HamPiece> HamPiece::create() { return Make<HamPiece>(); }

bool HamPiece::init() {
    if (!GameObject::init()) return false;
    aspect_ = HamAspectFactor();
    return true;
}

void HamPiece::Setup(engine::Vec2 point, float side, int sequence) {
    GameObject::Setup(nullptr, 0);
    sequence_ = sequence;
    sprite_ = Add(engine::Sprite::Create(RandomBelow(100) <= 48 ? "ham_piece1.png" : "ham_piece2.png"));
    const float tilt = kPieceTiltMin + kPieceTiltSpread * R();
    // A positive angle turns left: straight up turned by 10 degrees is about (-0.17, 0.98). Hence
    // a negative side takes the positive tilt.
    velocity_ = Turned({0.0f, 1.0f}, side < 0.0f ? tilt : -tilt) * ((kPieceSpeed + kPieceSpeedSpread * R()) * aspect_);
    spin_ = Spin();
    // Each half gets its own landing line, from the plot's height down to 160 scaled units below
    // it, so halves do not all land in one row.
    groundY_ = Farm().GetZombiePlotPosition(kPieceGroundPlot).y - kPieceGroundSpread * R() * S();
    SetRotation(360.0f * R());
    SetPosition(point, false);
}

bool HamPiece::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    velocity_.y += dt * kPieceGravity * aspect_;
    const engine::Vec2 next = GetPosition() + velocity_ * dt;
    // A piece still rising never lands, even below its line.
    if (next.y <= groundY_ && velocity_.y < 0.0f) {
        // The landing step is not stored, so the burst starts from the last position in the air.
        // The call is virtual, which lets a crumb land in its own way.
        OnHitGround();
        Farm().Feed(this);
        return false;
    }
    SetPosition(next, false);
    SetRotation(GetRotation() + spin_ * dt);
    return true;
}

void HamPiece::OnHitGround() {
    const engine::Vec2 at = GetPosition();
    FleshBurst(Farm(), at, kPieceFleshAngles, 11, 0, {20.0f, 30.0f}, kPieceFleshScale);
    for (const float angle : kCrumbAngles) Farm().SpawnHamDrop(at + Scatter(20.0f, 20.0f), Turned({1.0f, 0.0f}, angle));
}

void HamPiece::Cleanup() {
    if (sprite_) sprite_->RemoveFromParent();
    sprite_ = nullptr;
    RemoveFromParent();
    GameObject::Cleanup();
}

void HamPiece::OnPositionUpdated() {
    GameObject::OnPositionUpdated();
    engine::Node::SetPosition(GetPosition());
}

void HamPiece::OnRotationUpdated() {
    GameObject::OnRotationUpdated();
    engine::Node::SetRotation(GetRotation());
}

// --- HamDrop ---------------------------------------------------------------------------------------------------

std::shared_ptr<HamDrop> HamDrop::create() { return Make<HamDrop>(); }

void HamDrop::Setup(engine::Vec2 point, engine::Vec2 direction) {
    // Reuses the half's setup for sprite, spin and position, then replaces the speed and landing
    // line it chose. The sequence -1 lies outside the hams' 0 to 9.
    HamPiece::Setup(point, 0.0f, -1);
    sprite_->SetScale(kCrumbScaleMin + kCrumbScaleSpread * R());
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A direction of zero length cannot be normalised, so it becomes straight up.
    const engine::Vec2 unit = length > 0.0f ? direction * (1.0f / length) : engine::Vec2{0.0f, 1.0f};
    velocity_ = unit * (aspect_ * (kCrumbSpeed + kCrumbSpeedSpread * R()));
    groundY_ = Farm().GetZombiePlotPosition(0).y + (kCrumbGroundMin + kCrumbGroundSpread * R()) * S();
}

// Spawns no further crumbs; with the inherited landing each crumb would throw four more without
// end.
void HamDrop::OnHitGround() {
    FleshBurst(Farm(), GetPosition(), kCrumbFleshAngles, 11, 0, {20.0f, 30.0f}, kCrumbFleshScale);
}
