// What the farm's pooled effects ask of the farm: the node the drops fly on, and the landing of a collector at
// its counter. The farm screen answers it; its pools hand it to each drop and collector when they make it.
#pragma once

class HUDCollector;
namespace engine {
class Node;
}

class EffectsFarm {
public:
    virtual ~EffectsFarm() = default;
    // The node the drops add their sprites to.
    virtual engine::Node& FarmNode() = 0;
    // A collector reached its counter: the farm credits what it carries.
    virtual void OnHUDCollectorDone(HUDCollector* collector) = 0;
};

// The side of a pooled effect that is handed the farm.
class EffectOnFarm {
public:
    void HandFarm(EffectsFarm& farm) { farm_ = &farm; }

protected:
    EffectsFarm& Farm() const { return *farm_; }

private:
    EffectsFarm* farm_ = nullptr;
};
