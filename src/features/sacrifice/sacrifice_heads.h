// What flies during a sacrifice. Each cut on a plot pops a head out, which bounces once and lies on a small pile
// until it is collected; at the fifth cut the zombie's own head shoots up and bursts into flesh.
#pragma once

#include "features/sacrifice/heads_farm.h"
#include "toolkit/game_object.h"

class Zombie;

// A zombie head won, lying near its plot until the main screen flies it to the HUD.
class SacrificeHead : public GameObject {
public:
    static std::shared_ptr<SacrificeHead> create();
    bool init() override;
    // Launched from `position`, it lands on the line `floorY` and keeps the scale.
    void Setup(engine::Node* parent, engine::Vec2 position, float floorY, float scale);
    bool Tick(float dt) override;

    int GetLandings() const { return landings_; }
    float GetFloorY() const { return floorY_; }

private:
    engine::Vec2 LaunchVelocity(int sidewaysMin, int sidewaysSpread) const;

    engine::Vec2 velocity_;
    engine::Vec2 gravity_;
    float side_ = 1.0f;
    float slowestSpeed_ = 0.0f;
    float fastestSpeed_ = 0.0f;
    float floorY_ = 0.0f;
    int landings_ = 0;
};

// The sacrificed zombie's own head: up, spinning, and down until it bursts 150 units below where it started.
class SacrificeZombieHead : public GameObject {
public:
    static std::shared_ptr<SacrificeZombieHead> create();
    // The farm it bursts on, handed when it is made.
    void HandFarm(HeadsFarm& farm) { farm_ = &farm; }
    bool init() override;
    void Setup(const Zombie& zombie, engine::Vec2 position);
    bool Tick(float dt) override;
    void Cleanup() override;

    engine::Sprite* GetHeadSprite() const { return head_; }
    engine::Sprite* GetEyesSprite() const { return eyes_; }

protected:
    void OnPositionUpdated() override;
    void OnRotationUpdated() override;

private:
    void Burst(engine::Vec2 at);

    HeadsFarm* farm_ = nullptr;

    engine::Sprite* head_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Vec2 start_;
    engine::Vec2 velocity_;
    float spin_ = 0.0f;
};
