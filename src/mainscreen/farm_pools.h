// The pools of the main screen's short-lived objects, one per kind. The drops and collectors are handed the
// farm's effects face as they are made, the zomboxes the farm screen.
#pragma once

#include "farm/drops.h"
#include "farm/hud_collector.h"
#include "farm/item_collect.h"
#include "farm/zombox.h"
#include "mainscreen/game_object_pool.h"

class FarmScreen;

// What hands `farm` to each object a pool makes.
template <class Farm>
auto HandTo(Farm& farm) {
    return [&farm](auto& object) { object.HandFarm(farm); };
}

struct FarmPools {
    FarmPools(EffectsFarm& effects, FarmScreen& screen)
        : virusCollectors(HandTo(effects)),
          starCollectors(HandTo(effects)),
          cellCollectors(HandTo(effects)),
          headCollectors(HandTo(effects)),
          epicCoinCollectors(HandTo(effects)),
          warPointsCollectors(HandTo(effects)),
          confettiDrops(HandTo(effects)),
          fleshDrops(HandTo(effects)),
          bloodDrops(HandTo(effects)),
          zomboxes(HandTo(screen)) {}

    GameObjectPool<VirusCollector> virusCollectors;
    GameObjectPool<StarCollector> starCollectors;
    GameObjectPool<CellCollector> cellCollectors;
    GameObjectPool<HeadCollector> headCollectors;
    GameObjectPool<EpicCoinCollector> epicCoinCollectors;
    GameObjectPool<WarPointsCollector> warPointsCollectors;
    GameObjectPool<Heart> hearts;
    GameObjectPool<ItemCollect> itemCollects;
    GameObjectPool<ConfettiDrop> confettiDrops;
    GameObjectPool<FleshDrop> fleshDrops;
    GameObjectPool<BloodDrop> bloodDrops;
    GameObjectPool<BulletShell> bulletShells;
    GameObjectPool<Zombox> zomboxes;

    // Hands the object back to the pool that lent it; false when none did.
    bool GiveBack(GameObject* object) {
        return virusCollectors.FreeGameObject(object) || starCollectors.FreeGameObject(object) ||
               cellCollectors.FreeGameObject(object) || headCollectors.FreeGameObject(object) ||
               epicCoinCollectors.FreeGameObject(object) || warPointsCollectors.FreeGameObject(object) ||
               hearts.FreeGameObject(object) || itemCollects.FreeGameObject(object) ||
               confettiDrops.FreeGameObject(object) || fleshDrops.FreeGameObject(object) ||
               bloodDrops.FreeGameObject(object) || bulletShells.FreeGameObject(object) ||
               zomboxes.FreeGameObject(object);
    }

    std::size_t FreeNodeCount() const {
        return virusCollectors.FreeNodeCount() + starCollectors.FreeNodeCount() + cellCollectors.FreeNodeCount() +
               headCollectors.FreeNodeCount() + epicCoinCollectors.FreeNodeCount() +
               warPointsCollectors.FreeNodeCount() + hearts.FreeNodeCount() + itemCollects.FreeNodeCount() +
               confettiDrops.FreeNodeCount() + fleshDrops.FreeNodeCount() + bloodDrops.FreeNodeCount() +
               bulletShells.FreeNodeCount() + zomboxes.FreeNodeCount();
    }
};
