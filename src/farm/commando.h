// A commando of the raids on the farm. It arrives, eats sandwiches while the raid prepares, aims and shoots at
// the zombies while it attacks, retreats with a backpack and vanishes; now and then it walks over to the belly
// dancer with a rose. The player punches it: every 30th punch pays the raid phase's reward.
#pragma once

#include <array>

#include "engine/geometry.h"
#include "engine/node.h"
#include "farm/visitor_hooks.h"

class Archive;
class SaveStore;

namespace engine {
class Sprite;
}

enum class CommandoState : int {
    Hidden = 0,
    Arriving = 1,
    Preparing = 2,
    Aiming = 3,
    Shooting = 4,
    Retreating = 5,
    Vanishing = 6,
    WalkingToDancer = 7,
    OfferingRose = 8,
    PlayingOnPhone = 9,
    TakingSelfie = 10,
};

class Commando : public engine::Node {
public:
    static constexpr int kPunchesPerReward = 30;

    ~Commando() override;
    bool init() override;
    void update(float dt) override;

    // Builds the figure where the farm has placed it (its home); it stays hidden.
    void Setup(int index, VisitorHooks hooks);
    void Spawn(int type);
    void SetState(CommandoState state);
    void ReadyToAttack();
    void ReadyToRetire();
    void ReadyToDisappear();
    void OfferRoseToBellyDancer();
    bool IsOfferingRoseToBellyDancer() const {
        return state_ == CommandoState::WalkingToDancer || state_ == CommandoState::OfferingRose;
    }
    void OnGameModeChanged(int mode);
    void OnShieldChanged();
    // Shooting over time spent away: one shot per 3 s of attack.
    void CalcAttackDeltaState(double seconds);

    bool CanTakePunch() const;
    void PunchMe();
    bool IsPointInside(engine::Vec2 point) const;

    void LoadState(SaveStore& store);
    void SaveState(SaveStore& store);

    int GetIndex() const { return index_; }
    int GetType() const { return type_; }
    CommandoState GetState() const { return state_; }
    float GetStateTime() const { return stateTime_; }
    int GetPunchesTaken() const { return punchesTaken_; }
    float GetTimeSinceLastAttack() const { return timeSinceLastAttack_; }
    bool IsPunchMeterShown() const { return meterState_ != MeterState::Hidden; }
    engine::Sprite* GetSandwich() const { return parts_[kSandwich]; }
    engine::Sprite* GetHead() const { return parts_[kHead]; }
    engine::Sprite* GetFlash() const { return flash_; }
    // Where each part of the figure sits, from its feet.
    engine::Vec2 GetBodyDeltaPos() const;
    engine::Vec2 GetHeadDeltaPos() const;
    engine::Vec2 GetEyesDeltaPos() const;
    engine::Vec2 GetMouthDeltaPos() const;
    engine::Vec2 GetArm1DeltaPos() const;
    engine::Vec2 GetArm2DeltaPos() const;
    engine::Vec2 GetArmRoseDeltaPos() const;
    engine::Vec2 GetArmBackpackDeltaPos() const;
    engine::Vec2 GetPistolDeltaPos() const;
    engine::Vec2 GetPistolFxDeltaPos() const;
    engine::Vec2 GetSandwichDeltaPos() const;
    engine::Vec2 GetPlayScreenDeltaPos() const;

private:
    enum Part {
        kLegs,
        kBody,
        kHead,
        kEyes,
        kMouth,
        kFrontArm,
        kBackArm,
        kRoseArm,
        kBackpackArm,
        kPistol,
        kSandwich,
        kScreen,
        kPartCount
    };
    enum class MeterState { FadingIn = 0, FadingOut = 1, Shown = 2, Hidden = 3 };

    void Attack();
    void Shoot(float dt);
    void FaceAndEyes(float dt);
    void MouthAndVoice(float dt);
    void ChangeMouth(int mouth, bool pop);
    bool CanPlaySound(bool throttle) const;
    void RunSpawnAnim();
    void RunDefaultBodyAnim(float factor);
    void PrepareForPlayingState();
    void EnterState(CommandoState next);
    void EnterArriving();
    void EnterPreparing();
    void EnterAiming();
    void EnterRetreating();
    void EnterVanishing();
    void EnterWalkingToDancer();
    void EnterOfferingRose();
    void EnterTakingSelfie();
    void ShowPartsOf(CommandoState next);
    void PoseForRaidPhase();
    bool UpdateState(float dt);
    void ReachDancer();
    void UpdateOfferingRose(float dt);
    void UpdatePlayingOnPhone(float dt);
    void SendHearts(float dt);
    void ReturnHome();
    void SetOfferRosePosition();
    void UpdateBodyParts();
    void ShowPunchMeter();
    void HidePunchMeter(bool now);
    void UpdatePunchMeter(float dt);
    void SetMeterOpacity(float opacity);
    CommandoState ArrivalState() const;

    VisitorHooks hooks_;
    int index_ = 0;
    // The saved values, the state through `state` so that loading can resume it.
    void Persist(Archive& a, CommandoState& state);

    int type_ = 0;
    CommandoState state_ = CommandoState::Hidden;
    float stateTime_ = 0.0f;
    float blinkCountdown_ = 0.0f;
    float eyesClosedTime_ = 0.0f;
    float voiceCountdown_ = 0.0f;
    int mouth_ = 1;
    float mouthCountdown_ = 0.0f;
    float flickerCountdown_ = 0.0f;
    float phoneTime_ = 0.0f;
    int shotsLeft_ = 0;
    int punchesTaken_ = 0;
    MeterState meterState_ = MeterState::Hidden;
    float timeSincePunch_ = 0.0f;
    float meterOpacity_ = 0.0f;
    float bodyPeriod_ = 0.0f;
    float timeSinceLastAttack_ = 0.0f;
    float heartCountdown_ = 0.0f;
    float eyesLift_ = 1.0f;
    float healCountdown_ = 0.0f;
    float flashCountdown_ = 0.0f;
    engine::Vec2 home_;

    std::array<engine::Sprite*, kPartCount> parts_{};
    engine::Sprite* flash_ = nullptr;
    engine::Sprite* meterBack_ = nullptr;
    engine::Sprite* meterBar_ = nullptr;
    engine::Vec2 bodyOffset_, headOffset_, eyesOffset_, frontArmOffset_, backArmOffset_, roseArmOffset_,
        backpackArmOffset_, pistolOffset_, sandwichOffset_, flashOffset_;
};
