// Sparks and smoke that stay together at one place: one or more particle systems, each from its definition
// file, kept at a fixed point or following a game object (and, if asked, turning with it). The effect lives
// until every system has stopped emitting and its last particle has died.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "toolkit/game_object.h"

// A particle system with its place relative to the effect that holds it.
class ParticleSystemQuadWrapper : public engine::ParticleSystem {
public:
    // Null when the file cannot be loaded.
    static std::shared_ptr<ParticleSystemQuadWrapper> create(const std::string& file);

    engine::Vec2 offset;
};

class ParticleEffect : public GameObject {
public:
    // Loads the file (when one is given) as the effect's first system, then sets it up as below.
    virtual void Setup(engine::Node* parent, int type, const std::string& file, bool grouped, GameObject* target,
                       engine::Vec2 offset, int priority, int drawingOrder);
    // Without a target the offset is the effect's place. The systems are drawn at drawingOrder, drawingOrder + 1...
    virtual void Setup(engine::Node* parent, GameObject* target, engine::Vec2 offset, int priority, int drawingOrder);

    // Grouped: live particles move with the effect; otherwise they stay where they were born.
    void AddParticleSystem(const std::string& file, bool grouped, engine::Vec2 offset);

    void SetTarget(GameObject* target);
    void SetTargetDeltaDist(engine::Vec2 offset);
    void SetRotatePositionWithTargetRotation(bool on);
    void SetInheritTargetRotation(bool on);
    void SetInvertTargetRotation(bool on);
    // The target, or null once it is gone.
    GameObject* GetTarget() const;
    void UpdatePositionFromTarget();

    // Whether the effect holds a system.
    bool IsPrecached() const { return !systems_.empty(); }
    // Ends emission; the live particles finish.
    void Stop(bool forgetTarget);
    void Reset();
    void SetScale(float scale);
    void SetScaleX(float scale);
    void SetScaleY(float scale);
    const std::vector<std::shared_ptr<ParticleSystemQuadWrapper>>& GetSystems() const { return systems_; }

    bool Tick(float dt) override;
    void Cleanup() override;
    void Destroy() override;
    void OnGamePaused(bool paused) override;

protected:
    void OnPositionUpdated() override;
    void OnRotationUpdated() override;

private:
    // Systems update after the game objects.
    static constexpr int kSystemPriority = 1;

    std::vector<std::shared_ptr<ParticleSystemQuadWrapper>> systems_;
    std::weak_ptr<engine::Node> target_;
    engine::Vec2 targetOffset_;
    bool rotateOffset_ = false;
    bool inheritRotation_ = false;
    bool invertRotation_ = false;
    bool precached_ = false;
};
