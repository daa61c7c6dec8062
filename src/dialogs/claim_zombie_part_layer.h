// The opening of a zombox: the box drops in, shakes, bursts into confetti, and the zombie part inside flies into
// its place on the zombie. Only then is the part counted and the close button offered: a fourth part unlocks the
// zombie or ranks it up, a part the zombie already has pays one gold instead.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/overlay_layer.h"
#include "dialogs/dialogs_farm.h"

class ClaimZombiePartLayer : public OverlayLayer, public FarmDialog {
public:
    enum State { kArrive = 0, kShake = 1, kBurst = 2, kReveal = 3, kDone = 4 };

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void CreateMenuItems(MenuItems& items) override;

    // The zombie (0 to 44) and the part (0 head, 1 body, 2 first arm, 3 second arm) of the next opening.
    void SetZombiePart(int zombie, int part);
    void SetState(int state);
    void OnDuplicatePart();
    void ShowMessage(const std::string& text);

    State GetState() const { return state_; }
    engine::Label* GetMessageLabel() const { return messageLabel_; }
    int GetConfettiCount() const { return static_cast<int>(confetti_.size()); }
    int GetSparkleCount() const { return static_cast<int>(sparkles_.size()); }

private:
    struct Confetti {
        engine::Sprite* piece = nullptr;
        engine::Vec2 velocity;
        float spinDirection = 1.0f;
        float spinSpeed = 0.0f;
    };

    engine::Sprite* AddShown(const std::string& picture, engine::Vec2 position, int z);
    std::string PicturePrefix() const;
    void BuildFigure();
    void MakeConfetti();
    void StartReveal();
    void Award();
    void ShowUnlockOrRankUp(bool unlocked);
    void ShowStarProgress(bool duplicate);
    void PopStar(engine::Sprite* star);
    void StepState(float dt);
    void StepConfetti(float dt);
    void StepGlow(float dt);
    void StepSparkles(float dt);
    void Forget();

    int zombie_ = -1;
    int part_ = -1;
    State state_ = kArrive;
    float stateClock_ = 0.0f;
    float shakeDirection_ = 1.0f;
    float confettiTime_ = 0.0f;
    bool duplicate_ = false;
    bool acquireSoundPlayed_ = false;
    std::vector<Confetti> confetti_;
    engine::Sprite* glow_ = nullptr;
    float glowTime_ = 0.0f;
    int sparklesLeft_ = 0;
    float sparkleTimer_ = 0.0f;
    std::vector<engine::Sprite*> sparkles_;
    engine::Sprite* flash_ = nullptr;
    float flashOpacity_ = 0.0f;
    engine::Sprite* zombox_ = nullptr;
    engine::Sprite* lockedPicture_ = nullptr;
    std::array<engine::Sprite*, 4> ownedParts_{};
    std::array<engine::Sprite*, 5> stars_{};
    std::array<engine::Sprite*, 4> quarters_{};
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* wonPart_ = nullptr;
    engine::Node* messageBanner_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
};
