// What the hams of feed mode ask of the farm: where the plots stand, the flesh a cut throws, the halves and crumbs
// it leaves, and the feeding and score a slice and a landing bring. The farm screen answers it; the farm's pools
// hand it to each ham, half and crumb when they make it.
#pragma once

#include "engine/geometry.h"

class Ham;
class HamPiece;

class HamsFarm {
public:
    virtual ~HamsFarm() = default;
    virtual engine::Vec2 GetZombiePlotPosition(int plot) const = 0;
    virtual void SpawnFleshDrop(engine::Vec2 at, float angle, float scale) = 0;
    virtual void SpawnHamPiece(engine::Vec2 point, float side, int sequence) = 0;
    virtual void SpawnHamDrop(engine::Vec2 point, engine::Vec2 direction) = 0;
    virtual void OnHamSliced(Ham* ham) = 0;
    // A half or a crumb reached the ground: the zombies eat it.
    virtual void Feed(HamPiece* piece) = 0;
    virtual void AddScore(int points, bool withSound) = 0;
};

// The side of a ham, a half or a crumb that is handed the farm.
class OnHamsFarm {
public:
    void HandFarm(HamsFarm& farm) { farm_ = &farm; }

protected:
    HamsFarm& Farm() const { return *farm_; }

private:
    HamsFarm* farm_ = nullptr;
};
