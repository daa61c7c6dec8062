// One popcorn kernel thrown from the stand: it rises, falls onto a line below the plots, bounces once or not
// at all and is gone.
#pragma once

#include "toolkit/game_object.h"

class Popcorn : public GameObject {
public:
    static std::shared_ptr<Popcorn> create();
    bool init() override;
    // The caller then places the kernel and adds it to the farm.
    void Setup(float floorY);
    bool Tick(float dt) override;
    void Cleanup() override;

    engine::Vec2 GetVelocity() const { return velocity_; }
    int GetBouncesLeft() const { return bouncesLeft_; }

protected:
    // The kernel itself is the node that moves and turns; its sprite sits on it.
    void OnPositionUpdated() override;
    void OnRotationUpdated() override;

private:
    engine::Sprite* sprite_ = nullptr;
    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
    float startSpeed_ = 0.0f;
    int bouncesLeft_ = 0;
    int bouncesMade_ = 0;
    float floorY_ = 0.0f;
};
