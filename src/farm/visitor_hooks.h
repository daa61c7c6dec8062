// What the farm's visitors (the cats, the belly dancer, the commandos) ask of the main screen around them. The
// main screen fills it once when it builds the visitors; the defaults suit a visitor shown on its own.
#pragma once

#include <functional>
#include <string>

#include "engine/big_number.h"
#include "engine/geometry.h"
#include "model/state/side_features.h"

class Cat;

namespace engine {
class Node;
}

struct VisitorHooks {
    // The screen's scale-unit factor: distances are design units times this.
    float scaleUnitFactor = 1.0f;

    // --- The farm ---------------------------------------------------------------------------------------------
    std::function<engine::Vec2(int plot)> plotPosition;
    std::function<int(int plot)> plotZOrder;
    std::function<int(int plot)> zombieCountOnPlot;
    // How many plots hold zombies of that type (0 regular, 1 animal, 2 epic).
    std::function<int(int type)> plotsWithZombieType;
    // The main screen's GameMode as a number.
    std::function<int()> gameMode;

    // --- Rewards ----------------------------------------------------------------------------------------------
    std::function<void(int points, bool withSound)> addScore;
    std::function<void(int group, int amount)> incrementAchievement;
    // A floating pick-up: an icon and an amount text rising from a point of the main screen.
    struct ItemCollect {
        engine::Vec2 position;
        std::string text;
        std::string icon;
        float speed = 1.0f;
        float duration = 1.0f;
        engine::Vec2 direction{0.0f, 1.0f};
    };
    std::function<void(const ItemCollect&)> spawnItemCollect;

    // Credits viruses (hundredths) to the player and lets the screen react to the new total.
    std::function<void(const engine::BigNumber& amount)> addViruses;
    // The game clock's now, in wall-clock seconds.
    std::function<double()> now;

    // --- Sound and analytics ----------------------------------------------------------------------------------
    // Plays a sound once (".wav" added); the invalid audio id (-1) when none plays.
    std::function<int(const std::string& name)> playAudio;
    // One of `count` variants of a sound, numbered from 1.
    std::function<int(const std::string& prefix, int count)> playRandomAudio;
    std::function<void(int id)> stopAudio;
    // Music that loops until stopped (its id), and its stop.
    std::function<int(const std::string& name)> playLoop;
    std::function<void(int id)> stopLoop;
    std::function<void(const std::string& event)> logEvent;

    // --- The visitors' own events -------------------------------------------------------------------------------
    // The gift box has opened at this point of the main screen.
    std::function<void(engine::Vec2 point)> onCatGiftBoxOpen;
    // The gift cat has finished leaving.
    std::function<void(Cat& cat)> onCatHide;

    // --- The commandos' raid ---------------------------------------------------------------------------------------
    // The raid phase, kRaidNone to kRaidRetreat.
    std::function<int()> raidPhase;
    // The time away is being replayed: no sounds, no shrinking.
    std::function<bool()> replayingTimeAway;
    std::function<bool()> overlayVisible;
    // A shot at the raid's target plots; the damage is the time since the commando's last shot.
    std::function<void(float damage)> commandoShot;
    // The last commando voice's time, and the stamp of a new one.
    std::function<double()> lastCommandoVoice;
    std::function<void()> onCommandoVoice;
    std::function<void(engine::Vec2 at, float floor)> spawnBulletShell;
    // A heart rises over the commando standing at `at` (its feet) while it offers the dancer a rose.
    std::function<void(engine::Vec2 at)> spawnHeart;
    // Every 30th punch pays the raid phase's reward at this point of the main screen.
    std::function<void(engine::Vec2 point)> payPunchReward;

    // Helpers that fall back to the defaults above.
    engine::Vec2 PlotPosition(int plot) const { return plotPosition ? plotPosition(plot) : engine::Vec2{}; }
    int PlotZOrder(int plot) const { return plotZOrder ? plotZOrder(plot) : 0; }
    int ZombieCountOnPlot(int plot) const { return zombieCountOnPlot ? zombieCountOnPlot(plot) : 0; }
    int PlotsWithZombieType(int type) const { return plotsWithZombieType ? plotsWithZombieType(type) : 0; }
    int GameMode() const { return gameMode ? gameMode() : 0; }
    void AddScore(int points, bool withSound) const {
        if (addScore) addScore(points, withSound);
    }
    void IncrementAchievement(int group, int amount) const {
        if (incrementAchievement) incrementAchievement(group, amount);
    }
    void SpawnItemCollect(const ItemCollect& item) const {
        if (spawnItemCollect) spawnItemCollect(item);
    }
    void AddViruses(const engine::BigNumber& amount) const {
        if (addViruses) addViruses(amount);
    }
    double Now() const { return now ? now() : 0.0; }
    int PlayLoop(const std::string& name) const { return playLoop ? playLoop(name) : -1; }
    void StopLoop(int id) const {
        if (stopLoop && id != -1) stopLoop(id);
    }
    int PlayAudio(const std::string& name) const { return playAudio ? playAudio(name) : -1; }
    int PlayRandomAudio(const std::string& prefix, int count) const {
        return playRandomAudio ? playRandomAudio(prefix, count) : -1;
    }
    void StopAudio(int id) const {
        if (stopAudio && id != -1) stopAudio(id);
    }
    void LogEvent(const std::string& event) const {
        if (logEvent) logEvent(event);
    }
    int RaidPhase() const { return raidPhase ? raidPhase() : kRaidNone; }
    bool ReplayingTimeAway() const { return replayingTimeAway && replayingTimeAway(); }
    bool OverlayVisible() const { return overlayVisible && overlayVisible(); }
    float Units(float designUnits) const { return designUnits * scaleUnitFactor; }
    engine::Vec2 Units(engine::Vec2 designUnits) const {
        return {designUnits.x * scaleUnitFactor, designUnits.y * scaleUnitFactor};
    }
};

// True when `point`, in the parent's space of `owner`, lies on `part` (a child of `owner`), and both are shown.
bool IsPointOnVisiblePart(engine::Vec2 point, const engine::Node& owner, const engine::Node* part);
