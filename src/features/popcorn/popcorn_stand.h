// The popcorn stand beside the plots. It pops up when a video can be watched, jumps now and then to be seen,
// and while popcorn is served it wobbles, throws kernels and counts the boost down under an "X4".
#pragma once

#include "app/clock_text.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

enum class PopcornStandState { NotPlaced = 0, PoppingIn = 1, Idle = 2, Serving = 3, Hidden = 4 };

// What the stand asks of the game around it.
class PopcornStandHooks {
public:
    virtual ~PopcornStandHooks() = default;
    virtual bool IsServingPopcorn() const = 0;
    virtual double GetPopcornRemainingTime() const = 0;
    virtual void SpawnPopcorn() = 0;
};

class PopcornStand : public engine::Node {
public:
    bool init() override;
    // The six pictures, all hidden; once.
    void Setup(PopcornStandHooks* hooks);
    void update(float dt) override;

    void Spawn();
    void Activate();
    // Serving ended; only a serving stand goes idle, so that a hidden or growing stand stays as it is.
    void Expired();
    // Hides everything; a stand never placed stays so unless `alsoNotPlaced`.
    void Hide(bool alsoNotPlaced);
    bool CanActivateOrExtend() const;
    bool IsPointInside(engine::Vec2 point) const;

    PopcornStandState GetState() const { return state_; }
    const engine::Label* GetTimerLabel() const { return timerLabel_; }
    const engine::Label* GetBadge() const { return badge_; }

private:
    void UpdateServing(float dt);
    void UpdateIdle();
    void UpdatePoppingIn();
    void StopAndShowStand();

    PopcornStandHooks* hooks_ = nullptr;
    PopcornStandState state_ = PopcornStandState::NotPlaced;
    float idleTime_ = 0.0f;
    float kernelCountdown_ = 0.0f;
    engine::Sprite* top_ = nullptr;
    engine::Sprite* baseBack_ = nullptr;
    engine::Sprite* baseFront_ = nullptr;
    engine::Sprite* timerPlate_ = nullptr;
    engine::Label* timerLabel_ = nullptr;
    ClockText timerClock_;
    engine::Label* badge_ = nullptr;
};
