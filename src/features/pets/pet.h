// The pet in the pen. It eats corn, grows, and is finally catapulted into the zombies.
//
// The same figure, never fed nor launched, is the preview of the pet dialogs.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "model/catalogue/catalogue.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

enum class PetState { Inactive = 0, OnGround = 1, Flying = 2 };
// By PetKind: the word the pet's pictures are named with ("ui_pet_chicken.png") and the menu calls it by.
inline constexpr std::array<const char*, kPetKinds> kPetNames{"chicken", "cow", "pig", "goat", "duck", "sheep"};

// What the pet asks of the game around it.
class PetHooks {
public:
    virtual ~PetHooks() = default;
    // The pet's shop rank, -1 when not owned.
    virtual int GetPetRank(int kind) const = 0;
    virtual void OnPetGrow() = 0;
    virtual void AddScore(int points) = 0;
    // The catapulted pet landed among the zombies.
    virtual void OnFeedZombiesWithPet() = 0;
    // Where the flight ends: the height of the middle plot.
    virtual float GetLandingHeight() const = 0;
};

class Pet : public engine::Node {
public:
    bool init() override;
    void SetHooks(PetHooks* hooks) { hooks_ = hooks; }
    void Setup(int kind, int fedLevel, int feedProgress);
    void Cleanup();
    void update(float dt) override;

    bool CanFeed() const;
    // One corn eaten.
    void Feed();
    float GetCellBonusInPct() const;
    static int GetFedLevelCellBonus(int level) { return (level + 1) * 100; }
    int GetFedMaxLevel() const;
    int GetFeedMaxCount() const { return fedLevel_ * 5 + 10; }
    float GetBodyScale() const { return 0.9f + 0.1f * static_cast<float>(fedLevel_); }
    // Where the face and the tail sit on the body: they move out as the pet grows and with its breath.
    engine::Vec2 GetEyesDeltaPos() const;
    engine::Vec2 GetMouthDeltaPos() const;
    engine::Vec2 GetTailDeltaPos() const;
    void FeedZombies();
    void RunTapAction();
    // Extract mode shows the cell bonus; the normal mode hides it.
    void OnGameModeChanged(int mode);
    void OnRankUp();
    bool IsPointInside(engine::Vec2 point) const;
    void HideFeedProgress();
    void HideFedLevel();
    void PlayVoiceSound() const;

    PetState GetState() const { return state_; }
    int GetKind() const { return kind_; }
    // The kind's name at the head of every picture and sound it has, "pet_cow" and so on.
    std::string GetBaseSpriteName() const;
    int GetFedLevel() const { return fedLevel_; }
    int GetFeedProgress() const { return feedProgress_; }
    const engine::Sprite* GetBarFill() const { return barFill_; }
    const engine::Sprite* GetPip(int i) const { return pips_[static_cast<std::size_t>(i)]; }
    const engine::Label* GetCellBonusLabel() const { return bonusLabel_; }
    const engine::Sprite* GetTail() const { return tail_; }

private:
    void TintPips();
    void UpdateFedBar();
    void UpdateBodyParts();
    void Breathe(float dt);
    void Blink(float dt);
    void PulseBar(float dt);
    void Launch();
    void Fly(float dt);
    void PlayDeathSound() const;
    void RemoveParts();

    PetHooks* hooks_ = nullptr;
    PetState state_ = PetState::Inactive;
    int kind_ = 0;
    int fedLevel_ = 0;
    int feedProgress_ = 0;
    bool launchRequested_ = false;
    float blinkTimer_ = 2.0f;
    float blinkElapsed_ = 0.0f;
    float breathScale_ = 1.0f;
    float breathDirection_ = -1.0f;
    float pulseDirection_ = -1.0f;
    engine::Vec2 velocity_;
    float spin_ = 0.0f;
    float aspect_ = 1.0f;
    engine::Vec2 eyesOffset_;
    engine::Vec2 mouthOffset_;
    engine::Vec2 tailOffset_;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* tail_ = nullptr;
    engine::Sprite* barBack_ = nullptr;
    engine::Sprite* barFill_ = nullptr;
    std::array<engine::Sprite*, PetItem::kTopFedLevel> pips_{};
    engine::Label* bonusLabel_ = nullptr;
};
