// The farm's small, short-lived effects: blood drops and flesh thrown from a plot, confetti of an opened gift,
// the shells a shooting commando ejects and the hearts over dancing zombies. Each one is pooled and animates
// itself until its Tick says it is done.
#pragma once

#include "engine/geometry.h"
#include "farm/effects_farm.h"
#include "toolkit/game_object.h"

// The base of the drops: one retained sprite, attached to the farm while the drop flies.
class BloodFx : public GameObject, public EffectOnFarm {
public:
    static constexpr float kSize = 16.0f;

    bool init() override;
    // Attaches the sprite to the farm at draw order `z`.
    virtual void Setup(int z);
    // The drop's size in points, kept for its next appearances.
    void SetSize(float width, float height);
    // The sprite drawn at the drop's size times a factor between a and b.
    void RandomizeSize(float a, float b);
    // The speed: the base speed times a factor between a and b.
    void RandomizeSpeed(float a, float b);
    engine::Size GetSize() const { return size_; }
    float GetSpeed() const { return speed_; }

protected:
    float baseSpeed_ = 0.0f;
    float timer_ = 0.0f;  // the ground delay of a blood drop, the life of a flesh piece
    engine::Size size_{kSize, kSize};
    float ground_ = 0.0f;
    float speed_ = 0.0f;
};

// A drop that flies under gravity, lies on its ground line for a moment and fades.
class BloodDrop : public BloodFx {
public:
    static std::shared_ptr<BloodDrop> create();
    bool init() override;
    bool Tick(float dt) override;
    using BloodFx::Setup;
    // `angle` in degrees counter-clockwise from +x; 0 flies straight up.
    virtual void Setup(engine::Vec2 at, float angle, float ground, int z, float speedFactor);
    virtual float RandomizeSpeed();
    using BloodFx::RandomizeSpeed;
    // At or below its ground line.
    bool IsOnGround() const { return GetPositionY() <= ground_; }
    bool IsLanded() const { return landed_; }
    engine::Vec2 GetVelocity() const { return velocity_; }

protected:
    void TickMove(float dt);
    void SetupDirection(float angle);
    bool FadeOut(float perSecond, float dt);

    engine::Vec2 velocity_;
    engine::Vec2 gravity_{0.0f, -2500.0f};
    bool landed_ = false;
};

// A piece of flesh: flies fast, needs no ground, and fades when its short life ends.
class FleshDrop : public BloodDrop {
public:
    static std::shared_ptr<FleshDrop> create();
    bool init() override;
    bool Tick(float dt) override;
    using BloodDrop::Setup;
    void Setup(engine::Vec2 at, float angle, int z, float scale);

private:
    // Taller screens throw a little higher.
    float screenFactor_ = 1.0f;
};

// A scrap of confetti: a blood drop in colours, slower or faster at random.
class ConfettiDrop : public BloodDrop {
public:
    static std::shared_ptr<ConfettiDrop> create();
    bool init() override;
    float RandomizeSpeed() override;
};

// An empty shell that bounces once or twice and stops.
class BulletShell : public GameObject {
public:
    static std::shared_ptr<BulletShell> create();
    bool init() override;
    bool Tick(float dt) override;
    void Setup(engine::Node* parent, engine::Vec2 at, float floor);

private:
    float DrawSpeed() const;

    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
    float minSpeed_ = 0.0f;
    float maxSpeed_ = 0.0f;
    float floor_ = 0.0f;
    int bounces_ = 0;
};

// A heart that rises, leaning the way it flies, and fades out in half a second.
class Heart : public GameObject {
public:
    static constexpr const char* kPicture = "heart.png";
    static constexpr float kLife = 0.5f;
    static constexpr float kFadeStart = 0.3f;

    static std::shared_ptr<Heart> create();
    bool init() override;
    void Cleanup() override;
    bool Tick(float dt) override;
    using GameObject::Setup;
    void Setup();
    engine::Sprite* GetSprite() const { return sprite_; }

private:
    engine::Sprite* sprite_ = nullptr;
    float time_ = 0.0f;
    engine::Vec2 direction_;
    float speed_ = 0.0f;
};
