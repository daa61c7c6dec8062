// The farm's two cats. The resident cat sits at home beside plot 6; a tap sends it roaming over the plots, where
// it watches and plays with the zombies for a minute. The gift cat turns up beside plot 3 with a wobbling gift
// box that the player holds open for 1.4 s. Both are this one figure, told apart at set-up.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "farm/visitor_hooks.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

enum class CatState : int { Appearing = 0, Resting = 1, Roaming = 2, Leaving = 3, Gone = 4 };

// The pictures the cat sits in; each has its own breathing speed and eyes.
enum class CatPose : int { None = -1, Home = 0, Watching = 1, Waiting = 2, Playing = 3, WithGift = 4 };

// The gift box: closed and wobbling, being held open, or opened.
enum class CatBoxState : int { Opened = -1, Closed = 0, Opening = 1 };

class Cat : public engine::Node {
public:
    static constexpr float kRoamingSeconds = 60.0f;
    static constexpr float kGiftWaitSeconds = 10.0f;
    static constexpr float kHoldToOpenSeconds = 1.4f;
    // The achievement group that counts the taps sending the cat out.
    static constexpr int kPlayAchievementGroup = 24;

    ~Cat() override;
    bool init() override;
    void update(float dt) override;

    // Builds the figure and starts its per-frame update. The gift cat is placed by plot 3, the resident cat at home.
    void Setup(bool giftCat, VisitorHooks hooks);

    // Changes the pictures and, at home and with a gift, the place. Facing -1 keeps the facing; `pop` grows the
    // figure in again.
    void SetPose(CatPose pose, int facing, bool pop);
    void SetState(CatState state);
    // Jumps onto a random plot, locked ones included; unless `anyPlot`, another than the current one.
    void ChooseZombiePlotAndSpawn(bool anyPlot);
    // The resident cat is tapped: it goes out to play, or during a belly dance only scores.
    void OnTapped();
    void OnGameModeChanged(int mode);

    // The gift cat comes with its box and, after its wait, goes.
    void Spawn();
    void Hide();
    void BeginCollectGift();
    void AbortCollectGift();
    bool IsInCollectGift() const { return boxState_ == CatBoxState::Opening; }
    // With `evenIfOpened` false: only a gift whose box is still closed counts.
    bool HasGift(bool evenIfOpened) const { return hasGift_ && (evenIfOpened || !giftOpened_); }

    // The point, in the parent's space, lies on the visible body of a shown cat.
    bool IsPointInside(engine::Vec2 point) const;
    engine::Vec2 GetEyesDeltaPos() const;
    float GetBodyAnchorPointX() const;
    void UpdateBodyParts();
    bool HasEyesAnim() const { return pose_ != CatPose::Playing; }

    bool IsGiftCat() const { return giftCat_; }
    CatState GetState() const { return state_; }
    CatPose GetPose() const { return pose_; }
    CatBoxState GetBoxState() const { return boxState_; }
    int GetFacing() const { return facing_; }
    int GetPlot() const { return plot_; }
    int GetPlayCount() const { return playCount_; }
    float GetRoamingTime() const { return roamingTime_; }
    float GetBreathingScale() const { return breathingScale_; }
    engine::Sprite* GetBody() const { return body_; }
    engine::Sprite* GetEyes() const { return eyes_; }
    engine::Sprite* GetGiftBox() const { return giftBox_; }
    engine::Label* GetHoldLabel() const { return holdLabel_; }

private:
    bool BodyIsStill() const;
    void SetBodyScale();
    void Breathe(float dt);
    void Roam();
    void PlayWithZombies();
    void Meow(float dt);
    void Blink(float dt);
    void UpdateGiftCat(float dt);
    void OpenBox(float dt);
    void WobbleBox(float dt);
    void ShowEyesOpen(bool open);
    void Pop(engine::Node* part);

    VisitorHooks hooks_;
    CatState state_ = CatState::Resting;
    CatPose pose_ = CatPose::None;
    int facing_ = 0;
    int plot_ = 0;
    bool giftCat_ = false;
    bool hasGift_ = false;
    bool giftOpened_ = false;
    float giftTimeLeft_ = 0.0f;
    float roamingTime_ = 0.0f;
    float poseTime_ = 0.0f;
    int playCount_ = 0;
    float meowCountdown_ = 0.0f;
    float blinkCountdown_ = 0.0f;
    float eyesClosedTime_ = 0.0f;
    float breathingScale_ = 1.0f;
    float breathingDirection_ = -1.0f;
    float wobblePause_ = 0.0f;
    float wobbleDirection_ = 1.0f;
    int wobbleSwings_ = 0;
    CatBoxState boxState_ = CatBoxState::Closed;
    float openingTime_ = 0.0f;
    int openingSound_ = -1;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* giftBox_ = nullptr;
    engine::Sprite* glow1_ = nullptr;
    engine::Sprite* glow2_ = nullptr;
    engine::Label* holdLabel_ = nullptr;
};
