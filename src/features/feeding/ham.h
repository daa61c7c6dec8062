// The hams of feed mode. A ham is thrown up from below the screen and cut by a swipe that enters and leaves it;
// its two halves fall onto the farm and burst into crumbs, and every half and crumb that lands feeds the zombies.
#pragma once

#include "features/feeding/hams_farm.h"
#include "toolkit/game_object.h"

// On a taller screen everything flies faster, so that a ham reaches the same share of the height.
float HamAspectFactor();

class Ham : public GameObject, public OnHamsFarm {
public:
    static std::shared_ptr<Ham> create();
    bool init() override;
    // The ham's place (0 to 9) in this feeding.
    void Setup(int sequence);
    bool Tick(float dt) override;
    void Cleanup() override;
    // One swipe step from `start` to `end` of a touch that began at `began`.
    void CheckSlice(engine::Vec2 start, engine::Vec2 end, engine::Vec2 began);
    void ClearSlices();

    int GetSequence() const { return sequence_; }
    bool IsEntered() const { return entered_; }
    float GetHitRadius() const { return hitRadius_; }
    engine::Vec2 GetVelocity() const { return velocity_; }

protected:
    void OnPositionUpdated() override;
    void OnRotationUpdated() override;

private:
    bool IsInside(engine::Vec2 point) const;
    void Cut();

    engine::Sprite* sprite_ = nullptr;
    engine::Vec2 velocity_;
    float launchY_ = 0.0f;
    float spin_ = 0.0f;
    float hitRadius_ = 0.0f;
    float aspect_ = 1.0f;
    bool entered_ = false;
    bool exited_ = false;
    double entryTime_ = 0.0;
    int sequence_ = 0;
};

// A half of a cut ham, falling onto the farm.
class HamPiece : public GameObject, public OnHamsFarm {
public:
    static std::shared_ptr<HamPiece> create();
    bool init() override;
    // Leaves the cut at `point`, to the left for a negative side.
    void Setup(engine::Vec2 point, float side, int sequence);
    bool Tick(float dt) override;
    void Cleanup() override;
    virtual void OnHitGround();

    int GetSequence() const { return sequence_; }

protected:
    void OnPositionUpdated() override;
    void OnRotationUpdated() override;

    engine::Sprite* sprite_ = nullptr;
    engine::Vec2 velocity_;
    float spin_ = 0.0f;
    float groundY_ = 0.0f;
    float aspect_ = 1.0f;
    int sequence_ = 0;
};

// A crumb thrown up where a half landed.
class HamDrop : public HamPiece {
public:
    static std::shared_ptr<HamDrop> create();
    void Setup(engine::Vec2 point, engine::Vec2 direction);
    void OnHitGround() override;
};
