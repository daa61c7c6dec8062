// The small icons that fly in a straight line from the farm to a counter of the HUD in half a second, and then
// tell the main screen that they have landed. They are pooled and used again for later flights.
#pragma once

#include <string>
#include <utility>

#include "engine/geometry.h"
#include "farm/effects_farm.h"
#include "toolkit/game_object.h"

class HUDCollector : public GameObject, public EffectOnFarm {
public:
    // Seconds from the farm to the counter.
    static constexpr float kFlightTime = 0.5f;

    bool init() override;
    void Cleanup() override;
    bool Tick(float dt) override;
    // Readies a flight from `from` to `to`, both in the parent's coordinates, with a fresh icon.
    virtual void Setup(engine::Vec2 from, engine::Vec2 to, const std::string& image);
    // The collector has landed: the main screen credits it.
    virtual void OnDone();

    engine::Sprite* GetIcon() const { return icon_; }
    engine::Vec2 GetFrom() const { return from_; }
    engine::Vec2 GetTo() const { return to_; }

private:
    void Place(engine::Vec2 point);

    float flightTime_ = 0.0f;
    engine::Sprite* icon_ = nullptr;
    engine::Vec2 from_;
    engine::Vec2 to_;
};

// A virus to the HUD counter, or to the belly dancer.
class VirusCollector : public HUDCollector {
public:
    static std::shared_ptr<VirusCollector> create();
    using HUDCollector::Setup;
    void Setup(engine::Vec2 from, engine::Vec2 to, bool toDancer);
    bool IsToDancer() const { return toDancer_; }

private:
    bool toDancer_ = false;
};

// Stars towards the player's next level.
class StarCollector : public HUDCollector {
public:
    static std::shared_ptr<StarCollector> create();
    using HUDCollector::Setup;
    void Setup(engine::Vec2 from, engine::Vec2 to, int count);
    int GetCount() const { return count_; }
    // The stars it carries, handed over early (to a save); it lands with none.
    int TakeCount() { return std::exchange(count_, 0); }

private:
    int count_ = 0;
};

// A zombie head of a sacrifice to the head-gain panel.
class HeadCollector : public HUDCollector {
public:
    static std::shared_ptr<HeadCollector> create();
    using HUDCollector::Setup;
    void Setup(engine::Vec2 from, engine::Vec2 to);
};

// Epic coins, on the farm or inside the memory game.
class EpicCoinCollector : public HUDCollector {
public:
    static std::shared_ptr<EpicCoinCollector> create();
    using HUDCollector::Setup;
    void Setup(engine::Vec2 from, engine::Vec2 to, int amount);
    int GetAmount() const { return amount_; }
    // The coins it carries, handed over early (to a save); it lands with none.
    int TakeAmount() { return std::exchange(amount_, 0); }

private:
    int amount_ = 0;
};

// War points of an epic plot to the HUD's war-points label.
class WarPointsCollector : public HUDCollector {
public:
    static std::shared_ptr<WarPointsCollector> create();
    using HUDCollector::Setup;
    void Setup(engine::Vec2 from, engine::Vec2 to);
};

// Infectious cells from the extractor to the HUD's cells counter.
class CellCollector : public HUDCollector {
public:
    static std::shared_ptr<CellCollector> create();
    using HUDCollector::Setup;
    void Setup(engine::Vec2 from, engine::Vec2 to);
};
