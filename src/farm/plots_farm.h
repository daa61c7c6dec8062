// What a zombie plot asks of the farm it stands on: the model, the node it draws on, the farm's mode and the
// plots' places, the effects of a sacrifice, a spawn and a collect, and the farm's answer to a change of zombies,
// stacks or viruses. The farm screen answers it and hands it to each plot when it sets the plot up.
#pragma once

#include "engine/big_number.h"
#include "engine/geometry.h"
#include "model/state/session.h"

#include <string>

class GameModel;
namespace engine {
class Node;
}

class PlotsFarm {
public:
    virtual ~PlotsFarm() = default;

    // --- The model and the farm's node --------------------------------------------------------------------
    virtual GameModel& Model() = 0;
    // The node the plots add their pictures, texts and figures to.
    virtual engine::Node& FarmNode() = 0;

    // --- The farm as the plots see it ---------------------------------------------------------------------
    virtual GameMode GetGameMode() const = 0;
    virtual engine::Vec2 GetZombiePlotPosition(int plot) const = 0;
    virtual int GetZombiePlotZOrder(int plot) const = 0;
    virtual int GetZombiesCountOnPlots() const = 0;
    virtual bool IsServingPopcorn() const = 0;
    virtual bool IsBellyDancing() const = 0;
    virtual int GetEpicZombieWarPoints(int index) const = 0;
    virtual float GetCellsExtractionAnimalZombiesBonus() const = 0;
    virtual int GetCellsExtractorRankBonus(int rank) const = 0;
    virtual engine::BigNumber GetVirusProductionPerTime(int seconds, bool allPlots) const = 0;

    // --- What a plot tells the farm -----------------------------------------------------------------------
    virtual void OnZombieSpawned(int plot) = 0;
    virtual void OnZombieCountChanged() = 0;
    virtual void OnStackChanged(int plot) = 0;
    virtual void OnVirusesChanged() = 0;
    virtual void OnCollectViruses(int plot) = 0;
    virtual void OnVirusCollectBonus(int plot, const engine::BigNumber& bonus) = 0;
    virtual void OnCollectWarPoints(int points) = 0;
    virtual void OnSpawnWarPointsCollector(engine::Vec2 from) = 0;
    virtual void OnMilestoneProductionChange(int factor) = 0;
    virtual void OnMilestoneProductionSpeedChange() = 0;
    virtual void CollectVirusForBellyDance(const engine::BigNumber& amount) = 0;
    virtual void AddScore(int points, bool withSound) = 0;

    // --- Effects on the farm ------------------------------------------------------------------------------
    virtual void SpawnSacrificeHead(int plot, int step) = 0;
    virtual void SpawnSacrificeZombieHead(int plot) = 0;
    virtual void PlayZombieCutSound() = 0;
    virtual void PlayZombieDeathSound() = 0;
    virtual void SpawnFleshDrop(engine::Vec2 at, float angle, float scale) = 0;
    virtual void SpawnBloodDrop(engine::Vec2 at, float angle, float ground, float speedFactor) = 0;
    virtual void SpawnHeart(int plot) = 0;
    virtual void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                  const std::string& icon) = 0;
    virtual void SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                  const std::string& icon, engine::Color3B colour, float scale, float speedFactor,
                                  float durationFactor, engine::Vec2 direction) = 0;
};
