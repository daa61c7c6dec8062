// A burst of debris: pieces thrown out from a point at random speeds and angles, falling, bouncing on a floor
// with less speed each time, spinning, lying still for a while and fading out. The burst ends when every
// piece has faded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/game_object.h"

class ExplodePartsEffect;
class ParticleEffect;

// One piece of a burst. Its picture is its base sprite: an ordinary sprite or a custom-shader one.
class ExplodePart : public GameObject {
public:
    static std::shared_ptr<ExplodePart> create();

    void SetBaseSpriteWithFileName(const std::string& name);
    void SetBaseSpriteWithSpriteFrameName(const std::string& name);
    void SetCustomSpriteWithFileName(const std::string& name);
    void SetCustomSpriteWithSpriteFrameName(const std::string& name);
    // The effect follows the piece until it starts to fade.
    void AttachParticleEffect(ParticleEffect* effect);
    // Null once the effect is forgotten or gone.
    ParticleEffect* GetParticleEffect() const;

    virtual void Setup(engine::Node* parent, int priority, int drawingOrder);
    bool Tick(float dt) override;
    void Cleanup() override;

    void SetOwner(ExplodePartsEffect* owner) { owner_ = owner; }
    void SetOffset(engine::Vec2 offset) { offset_ = offset; }
    engine::Vec2 GetVelocity() const { return velocity_; }
    float GetSpeed() const { return speed_; }
    int GetBounceCount() const { return bounceCount_; }
    bool IsMoving() const { return moving_; }
    bool IsDone() const { return done_; }

private:
    friend class ExplodePartsEffect;

    void StopParticleEffect();
    void Fade(float dt);

    engine::Vec2 offset_;
    engine::Vec2 velocity_;
    float speed_ = 0.0f;
    float angle_ = 0.0f;
    int bouncesLeft_ = 0;
    int bounceCount_ = 0;
    float timeToLive_ = 0.0f;
    bool moving_ = false;
    bool done_ = false;
    ExplodePartsEffect* owner_ = nullptr;
    std::weak_ptr<engine::Node> particleEffect_;
};

class ExplodePartsEffect : public GameObject {
public:
    static std::shared_ptr<ExplodePartsEffect> create();

    // The larger bound is raised to the smaller when it is below it.
    void SetSpeedRange(float min, float max);
    void SetRotationSpeedRange(float min, float max);
    void SetTimeToLiveRange(float min, float max);
    void SetBounceRange(int min, int max);
    // The variance is taken as its size.
    void SetRotationRange(float rotation, float variance);
    void SetAngleRange(float angle, float variance);
    void SetEffectScale(float scale) { scale_ = scale; }
    float GetEffectScale() const { return scale_; }
    void SetBounceDamping(float damping) { bounceDamping_ = damping; }
    void SetFadeSpeed(float perSecond) { fadeSpeed_ = perSecond; }
    void SetFloor(float y) { floor_ = y; }
    void SetGravity(engine::Vec2 gravity) { gravity_ = gravity; }
    void SetBaseVelocity(engine::Vec2 velocity) { baseVelocity_ = velocity; }
    void SetAgeWhileMoving(bool on) { ageWhileMoving_ = on; }
    void SetNoFloor(bool on) { noFloor_ = on; }

    float GetSpeedMin() const { return speedMin_; }
    float GetSpeedMax() const { return speedMax_; }
    float GetAngleVariance() const { return angleVariance_; }

    // A piece without a picture, then with one from a picture (custom: a custom-shader sprite).
    ExplodePart* CreateExplodePart(engine::Vec2 offset);
    ExplodePart* CreateExplodePartWithFileName(const std::string& file, engine::Vec2 offset, bool custom);
    ExplodePart* CreateExplodePartWithSpriteFrameName(const std::string& name, engine::Vec2 offset, bool custom);
    const std::vector<std::shared_ptr<ExplodePart>>& GetParts() const { return parts_; }

    // Launches every piece from the position; the pieces' pictures are drawn at partsDrawingOrder.
    virtual void Setup(engine::Node* parent, int priority, int type, int partsDrawingOrder, engine::Vec2 position);
    bool Tick(float dt) override;
    void Cleanup() override;
    void Destroy() override;

private:
    friend class ExplodePart;

    void Launch(ExplodePart& part, engine::Node* parent, int priority, int partsDrawingOrder);

    float scale_ = 1.0f;
    float speedMin_ = 0.0f, speedMax_ = 0.0f;
    int bouncesMin_ = 1, bouncesMax_ = 3;
    float partRotation_ = 0.0f, partRotationVariance_ = 0.0f;
    float rotationSpeedMin_ = 50.0f, rotationSpeedMax_ = 250.0f;
    float angle_ = 90.0f, angleVariance_ = 45.0f;
    float timeToLiveMin_ = 1.0f, timeToLiveMax_ = 2.0f;
    float bounceDamping_ = 0.2f;
    float fadeSpeed_ = 0.75f;
    float floor_ = 0.0f;
    engine::Vec2 gravity_{0.0f, -2000.0f};
    engine::Vec2 baseVelocity_;
    bool ageWhileMoving_ = false;
    bool noFloor_ = false;
    std::vector<std::shared_ptr<ExplodePart>> parts_;
};
