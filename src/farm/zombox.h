// A zombox on screen: the box with eyes that blink and look around. Dropped on the farm when one is won, it rises
// from the bottom edge, waits, flies to the top-right corner, shows "+1" and shrinks away; it is only a picture,
// since the zombox was counted when it was won. In a dialog whose reward may bring a zombox it is the chance
// badge, which slides in from the right edge with "N% chance" and stays.
#pragma once

#include <memory>
#include <string>

#include "toolkit/game_object.h"

class FarmScreen;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class Zombox : public GameObject {
public:
    enum Kind { kDropped = 0, kChanceBadge = 1 };
    enum State { kAtRest = 0, kRising = 1, kWaiting = 2, kFlying = 3, kShrinking = 4 };
    // What a badge reads until it is given its own text.
    static constexpr int kDefaultPercent = 50;

    static std::shared_ptr<Zombox> create();
    // The farm it shows on, handed when it is made: its content's frame places the box, and the "+1" rises on it.
    void HandFarm(FarmScreen& farm) { farm_ = &farm; }
    bool init() override;
    void Cleanup() override;
    bool Tick(float dt) override;
    using GameObject::Setup;
    // Any kind but 0 is a chance badge that reads `percent` followed by "% chance".
    void Setup(int kind, int percent);
    // A badge with its own text and text scale; a dropped zombox ignores both.
    void Setup(int kind, const std::string& text, float scale);
    // The pupils take one of five places around the eyes.
    void SetEyesPosition();

    int GetKind() const { return kind_; }
    State GetState() const { return state_; }
    bool AreEyesClosed() const { return blinkCountdown_ <= 0.0f; }
    engine::Sprite* GetBox() const { return box_; }
    engine::Sprite* GetPupils() const { return pupils_; }
    engine::Label* GetChanceLabel() const { return chanceLabel_; }

private:
    engine::Sprite* AddPiece(engine::Sprite*& piece, const char* picture, engine::Vec2 position, int z);
    void MakePieces(int percent);
    engine::Vec2 ContentDelta() const;
    void StepFlight();
    void StepBlink(float dt);
    void StepLook(float dt);

    FarmScreen* farm_ = nullptr;
    int kind_ = kDropped;
    engine::Sprite* box_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* pupils_ = nullptr;
    engine::Sprite* firstGlow_ = nullptr;
    engine::Sprite* secondGlow_ = nullptr;
    engine::Sprite* chanceBackground_ = nullptr;
    engine::Label* chanceLabel_ = nullptr;
    engine::Sprite* square_ = nullptr;
    engine::Label* squareLabel_ = nullptr;
    float blinkCountdown_ = 0.0f;
    float eyesClosedTime_ = 0.0f;
    float lookCountdown_ = 0.0f;
    State state_ = kAtRest;
    float stateTime_ = 0.0f;
};
