// The belly dancer on the farm. She turns up when a dance can be offered, waits blinking and murmuring, and a
// tap on her opens the dance's dialog. While she dances the dancing plots hand her three times each harvest;
// that stack is the player's once it is collected after the dance.
#pragma once

#include "engine/big_number.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "farm/visitor_hooks.h"

class SaveStore;

namespace engine {
class Action;
class Sprite;
}  // namespace engine

enum class BellyDancerState : int { Appearing = 0, Idle = 1, Dancing = 2, Hidden = 3 };

class BellyDancer : public engine::Node {
public:
    static constexpr const char* kStackKey = "BellyDancer_VirusesOnStack";
    // A rose offered within this many seconds of her last line goes unanswered.
    static constexpr double kRoseQuietSeconds = 5.0;

    ~BellyDancer() override;
    bool init() override;
    void update(float dt) override;

    void Setup(VisitorHooks hooks);
    void UpdateBodyParts();
    void Spawn();
    void Hide();
    void StartDancing();
    void StopDancing();
    // Off the farm as a new game finds her: not dancing, hidden, nothing on her stack.
    void Leave();

    // Idle with nothing to collect: a tap may open the dance's dialog.
    bool CanActivate() const { return state_ == BellyDancerState::Idle && stack_.IsZero(); }
    bool CanCollectVirusesFromStack() const { return !stack_.IsZero(); }
    void AddVirusesToStack(const engine::BigNumber& amount) { stack_ += amount; }
    // Pays the whole stack to the player.
    void OnCollectViruses();
    void OnRoseOffer();
    bool IsPointInside(engine::Vec2 point) const;
    engine::Vec2 GetHeadDeltaPos() const;
    engine::Vec2 GetEyesDeltaPos() const;

    void LoadState(SaveStore& store);
    void SaveState(SaveStore& store) const;

    BellyDancerState GetState() const { return state_; }
    const engine::BigNumber& GetStack() const { return stack_; }
    int GetDanceAudio() const { return danceAudio_; }
    float GetRoseReplyCountdown() const { return roseReplyCountdown_; }
    float GetVoiceCountdown() const { return voiceCountdown_; }
    engine::Sprite* GetBody() const { return body_; }
    engine::Sprite* GetDanceSprite() const { return dance_; }

private:
    void Blink(float dt);
    void Murmur(float dt);
    void StartIdleLoops();
    void ShowFigure(bool shown);

    VisitorHooks hooks_;
    BellyDancerState state_ = BellyDancerState::Hidden;
    int danceAudio_ = -1;
    float blinkCountdown_ = 0.0f;
    float eyesClosedTime_ = 0.0f;
    float voiceCountdown_ = 0.0f;
    float roseReplyCountdown_ = 0.0f;
    float whistleCountdown_ = 0.0f;
    double lastVoice_ = 0.0;
    engine::BigNumber stack_;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* dance_ = nullptr;
    engine::Vec2 headOffset_;
    engine::Vec2 eyesOffset_;
    std::shared_ptr<engine::Action> danceAction_;
};
