#include "toolkit/explode_parts_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "toolkit/my_sprite.h"
#include "toolkit/particle_effect.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// Below or at this, a spin turns one way; above it, the other (of 100).
constexpr int kClockwiseChance = 48;

float RandomUnit() { return static_cast<float>(engine::Random::Unit()); }
float Between(float min, float max) { return min + (max - min) * RandomUnit(); }
// angle ± variance
float Around(float value, float variance) { return value + (2.0f * variance * RandomUnit() - variance); }

}  // namespace

// --- ExplodePart ------------------------------------------------------------------------------------------

std::shared_ptr<ExplodePart> ExplodePart::create() { return Make<ExplodePart>(); }

void ExplodePart::SetBaseSpriteWithFileName(const std::string& name) { SetBaseSprite(engine::Sprite::Create(name)); }

void ExplodePart::SetBaseSpriteWithSpriteFrameName(const std::string& name) {
    SetBaseSprite(engine::Sprite::CreateWithFrame(engine::SpriteFrameCache::Get().Find(name)));
}

void ExplodePart::SetCustomSpriteWithFileName(const std::string& name) {
    auto sprite = MySprite::create(name);
    if (sprite) sprite->SetUseMyTransform(false);
    SetBaseSprite(std::move(sprite));
}

void ExplodePart::SetCustomSpriteWithSpriteFrameName(const std::string& name) {
    auto sprite = MySprite::createWithSpriteFrameName(name);
    if (sprite) sprite->SetUseMyTransform(false);
    SetBaseSprite(std::move(sprite));
}

ParticleEffect* ExplodePart::GetParticleEffect() const {
    return static_cast<ParticleEffect*>(particleEffect_.lock().get());
}

void ExplodePart::AttachParticleEffect(ParticleEffect* effect) {
    particleEffect_ = effect ? effect->weak_from_this() : std::weak_ptr<engine::Node>();
    if (!effect) return;
    effect->SetTarget(this);
    effect->SetScale(owner_ ? owner_->scale_ : 1.0f);
}

void ExplodePart::StopParticleEffect() {
    if (ParticleEffect* effect = GetParticleEffect()) effect->Stop(true);
    particleEffect_.reset();
}

void ExplodePart::Setup(engine::Node* parent, int priority, int drawingOrder) {
    GameObject::Setup(parent, priority);
    // A piece that flies off to the left still lies and fades with the others.
    SetAutoTrashOffScreen(false);
    const float scale = owner_ ? owner_->scale_ : 1.0f;
    if (engine::Sprite* picture = GetBaseSprite()) {
        if (parent && !picture->GetParent()) parent->AddChild(picture->Self(), drawingOrder);
        picture->SetScale(scale);
        picture->SetOpacity(255);
    }
    moving_ = true;
    done_ = false;
    bounceCount_ = 0;
    const engine::Vec2 origin = owner_ ? owner_->GetPosition() : engine::Vec2{};
    SetPosition(origin + offset_ * scale, true);
    const float a = angle_ * kRadiansPerDegree;
    velocity_ = (owner_ ? owner_->baseVelocity_ : engine::Vec2{}) + engine::Vec2{std::cos(a), std::sin(a)} * speed_;
}

bool ExplodePart::Tick(float dt) {
    if (done_) return true;
    GameObject::Tick(dt);
    if (moving_ && owner_) {
        const ExplodePartsEffect& burst = *owner_;
        velocity_ += burst.gravity_ * dt;
        float x = GetPositionX() + velocity_.x * dt;
        float y = GetPositionY() + velocity_.y * dt;
        if (!burst.noFloor_ && y <= burst.floor_) {
            const int left = bouncesLeft_--;
            ++bounceCount_;
            if (left <= 0) {
                SetPosition(x, burst.floor_, true);
                SetRotationSpeed(0.0f);
                moving_ = false;
                return true;
            }
            y = burst.floor_;
            velocity_.y = -velocity_.y;
            // Each bounce keeps less of the launch speed.
            velocity_ =
                velocity_.Normalized() * (speed_ * (1.0f - burst.bounceDamping_ * static_cast<float>(bounceCount_)));
        }
        SetPosition(x, y, true);
        if (moving_ && !burst.ageWhileMoving_) return true;
    }
    timeToLive_ -= dt;
    if (timeToLive_ > 0.0f) return true;
    Fade(dt);
    StopParticleEffect();
    return true;
}

void ExplodePart::Fade(float dt) {
    engine::Sprite* picture = GetBaseSprite();
    if (!picture) {
        done_ = true;
        return;
    }
    float opacity = static_cast<float>(picture->GetOpacity()) / 255.0f - (owner_ ? owner_->fadeSpeed_ : 1.0f) * dt;
    if (opacity < 0.0f) {
        opacity = 0.0f;
        done_ = true;
    }
    picture->SetOpacity(static_cast<std::uint8_t>(opacity * 255.0f));
}

void ExplodePart::Cleanup() {
    StopParticleEffect();
    GameObject::Cleanup();
}

// --- ExplodePartsEffect -----------------------------------------------------------------------------------

std::shared_ptr<ExplodePartsEffect> ExplodePartsEffect::create() { return Make<ExplodePartsEffect>(); }

void ExplodePartsEffect::SetSpeedRange(float min, float max) {
    speedMin_ = min;
    speedMax_ = std::max(max, min);
}

void ExplodePartsEffect::SetRotationSpeedRange(float min, float max) {
    rotationSpeedMin_ = min;
    rotationSpeedMax_ = std::max(max, min);
}

void ExplodePartsEffect::SetTimeToLiveRange(float min, float max) {
    timeToLiveMin_ = min;
    timeToLiveMax_ = std::max(max, min);
}

void ExplodePartsEffect::SetBounceRange(int min, int max) {
    bouncesMin_ = min;
    bouncesMax_ = std::max(max, min);
}

void ExplodePartsEffect::SetRotationRange(float rotation, float variance) {
    partRotation_ = rotation;
    partRotationVariance_ = std::fabs(variance);
}

void ExplodePartsEffect::SetAngleRange(float angle, float variance) {
    angle_ = angle;
    angleVariance_ = std::fabs(variance);
}

ExplodePart* ExplodePartsEffect::CreateExplodePart(engine::Vec2 offset) {
    auto part = ExplodePart::create();
    if (!part) return nullptr;
    part->SetOwner(this);
    part->SetOffset(offset);
    parts_.push_back(part);
    return part.get();
}

ExplodePart* ExplodePartsEffect::CreateExplodePartWithFileName(const std::string& file, engine::Vec2 offset,
                                                               bool custom) {
    ExplodePart* part = CreateExplodePart(offset);
    if (part && !file.empty()) {
        if (custom) {
            part->SetCustomSpriteWithFileName(file);
        } else {
            part->SetBaseSpriteWithFileName(file);
        }
    }
    return part;
}

ExplodePart* ExplodePartsEffect::CreateExplodePartWithSpriteFrameName(const std::string& name, engine::Vec2 offset,
                                                                      bool custom) {
    ExplodePart* part = CreateExplodePart(offset);
    if (part && !name.empty()) {
        if (custom) {
            part->SetCustomSpriteWithSpriteFrameName(name);
        } else {
            part->SetBaseSpriteWithSpriteFrameName(name);
        }
    }
    return part;
}

void ExplodePartsEffect::Setup(engine::Node* parent, int priority, int type, int partsDrawingOrder,
                               engine::Vec2 position) {
    GameObject::Setup(parent, priority);
    SetType(type);
    SetPosition(position, false);
    for (const auto& part : parts_) Launch(*part, parent, priority, partsDrawingOrder);
}

void ExplodePartsEffect::Launch(ExplodePart& part, engine::Node* parent, int priority, int partsDrawingOrder) {
    // The draws in this order, so that a seed gives the same burst.
    part.speed_ = scale_ * Between(speedMin_, speedMax_);
    part.angle_ = Around(angle_, angleVariance_);
    part.bouncesLeft_ = bouncesMin_ + engine::Random::Next() % (bouncesMax_ - bouncesMin_ + 1);
    part.timeToLive_ = Between(timeToLiveMin_, timeToLiveMax_);
    part.Setup(parent, priority, partsDrawingOrder);
    part.SetRotation(Around(partRotation_, partRotationVariance_));
    const int d = engine::Random::Next() % 100;
    const float spin = Between(rotationSpeedMin_, rotationSpeedMax_);
    part.SetRotationSpeed(d <= kClockwiseChance ? spin : -spin);
}

bool ExplodePartsEffect::Tick(float dt) {
    GameObject::Tick(dt);
    return std::any_of(parts_.begin(), parts_.end(), [](const auto& part) { return !part->IsDone(); });
}

void ExplodePartsEffect::Cleanup() {
    for (const auto& part : parts_) part->Cleanup();
    GameObject::Cleanup();
}

void ExplodePartsEffect::Destroy() {
    // Pieces still ticking or followed by an effect are cleaned up before they go.
    Cleanup();
    GameObject::Destroy();
    for (const auto& part : parts_) part->Destroy();
    parts_.clear();
}
