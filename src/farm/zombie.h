// The zombie on a plot, in the extractor's glass and in the dialogs: a kind's drawn parts put together and kept
// alive. It breathes, swings its arms, nods and blinks, and its owner switches it into the sacrifice, feeding and
// belly-dance looks or hits it. It keeps no game state: plots and dialogs create it, give it its kind and remove it.
#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "farm/zombie_figures.h"

namespace engine {
class Sprite;
}

// What the figure is doing; the plot reads it when the game mode changes.
enum class ZombieFigureMode : int {
    Idle = 0,
    Sacrifice = 1,
    Feeding = 2,
    BellyDance = 3,
};

// What the figure asks of the game around it. The game sets it once at start; the defaults suit a figure shown
// on its own.
struct ZombieFigureHooks {
    // The screen's scale-unit factor: tall screens draw the parts closer together.
    float scaleUnitFactor = 1.0f;
    // True while the player sacrifices zombies: the eyes then blink three times as fast.
    std::function<bool()> isSacrificing;
    // Changes a part's picture; the game holds the change back while it is in the background.
    std::function<void(engine::Sprite&, const std::string&)> setPicture;
};

class Zombie : public engine::Node {
public:
    // Tags of the idle loops, one per moving part.
    static constexpr int kBodyLoopTag = 0;
    static constexpr int kHeadLoopTag = 1;
    static constexpr int kFirstArmLoopTag = 2;
    static constexpr int kSecondArmLoopTag = 3;

    static void SetHooks(ZombieFigureHooks hooks);
    static const ZombieFigureHooks& GetHooks();

    bool init() override;
    void update(float dt) override;

    // Builds the figure of that kind, starts its idle loops and its per-frame update. A kind outside the 59
    // shows nothing.
    void Setup(ZombieType type, int index);
    // Stops the per-frame update and drops the parts; the owner then removes the figure.
    void Cleanup();

    // The prefix of every picture of the figure's kind (ZombieFileBaseName).
    std::string GetFileBaseName() const;

    // The four idle loops (body, head, arms), each duration multiplied by `durationFactor`; the loops already
    // running are replaced, and a part whose swing has no half-period stays still.
    void SetupAnimations(float durationFactor);
    // Puts the parts where the body's squash and the head's tilt carry them.
    void UpdateBodyParts();

    // Where UpdateBodyParts puts each part, from the figure's origin (the feet).
    engine::Vec2 GetHeadDeltaPos() const;
    engine::Vec2 GetArm1DeltaPos() const;
    engine::Vec2 GetArm2DeltaPos() const;
    engine::Vec2 GetEyesDeltaPos() const;
    engine::Vec2 GetHeadDecoDeltaPos() const;
    engine::Vec2 GetBodyDecoDeltaPos() const;

    // True when `point`, in the parent's space, lies on one of the selected parts that the figure has.
    bool IsPointInside(engine::Vec2 point, bool body, bool head, bool firstArm, bool secondArm, bool headDeco,
                       bool bodyDeco) const;
    // How far the figure reaches left and right of its origin, in the parent's units.
    void GetXDistFromCenter(float& left, float& right) const;

    // Index 2 of every type has its eyes painted on: no eyes of its own, so no blinking.
    bool HasEyes() const { return index_ != 2; }
    bool CanEyesBlink() const { return index_ != 2; }

    // --- Looks --------------------------------------------------------------------------------------------
    // Everything moves three times as fast while the player cuts.
    void StartSacrifice();
    // The body gulps and the head tosses back while the zombie eats; the arms keep swinging.
    void StartFeed();
    void EndFeed();
    // The body bounces and the eyes pop while it dances.
    void StartBellyDance();
    void EndBellyDance();
    // The figure in the extractor's glass moves at half speed.
    void CellsExtraction();
    // A commando's blow: the head snaps to the side, the body jolts, the eyes shut.
    void TakeDamage();
    // Back to the idle loops.
    void ResetAnimations();

    ZombieType GetType() const { return type_; }
    int GetIndex() const { return index_; }
    // True when the figure dances at every belly dance; the others dance only by chance.
    bool DancesAlways() const { return dancesAlways_; }
    ZombieFigureMode GetMode() const { return mode_; }

    // The parts; null when the kind has no such picture, and after Cleanup.
    engine::Sprite* GetBody() const { return body_; }
    engine::Sprite* GetHead() const { return head_; }
    engine::Sprite* GetEyes() const { return eyes_; }
    engine::Sprite* GetFirstArm() const { return arm1_; }
    engine::Sprite* GetSecondArm() const { return arm2_; }
    engine::Sprite* GetHeadDeco() const { return headDeco_; }
    engine::Sprite* GetBodyDeco() const { return bodyDeco_; }
    // The eyes from the neck, in the head's upright frame (from the feet without a head); the flying head of a
    // sacrifice paints them there.
    engine::Vec2 GetEyesOffset() const { return eyesOffset_; }
    engine::Vec2 GetHeadOffset() const { return headOffset_; }

private:
    void SetupSprites();
    void SetupAnchorPoints();
    void SetupBodyPartsDeltaPos();

    engine::Sprite* AddPart(const std::string& suffix, int z, bool required);
    void DropPart(engine::Sprite*& part);
    const ZombieFigureRow& Figure() const { return ZombieFigureOf(type_, index_); }
    // An offset carried by the body's squash.
    engine::Vec2 Squashed(engine::Vec2 offset) const;
    // An offset from the neck turned with the head.
    engine::Vec2 TurnedWithHead(engine::Vec2 offset) const;
    void Blink(float dt);
    void ShowEyes(bool open);
    void DrawBlinkCountdown();

    ZombieType type_ = ZombieType::Regular;
    int index_ = 0;
    bool dancesAlways_ = true;
    ZombieFigureMode mode_ = ZombieFigureMode::Idle;
    float blinkCountdown_ = 0.0f;
    float blinkElapsed_ = 0.0f;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    engine::Sprite* arm1_ = nullptr;
    engine::Sprite* arm2_ = nullptr;
    engine::Sprite* headDeco_ = nullptr;
    engine::Sprite* bodyDeco_ = nullptr;

    engine::Vec2 headOffset_;
    engine::Vec2 eyesOffset_;
    engine::Vec2 arm1Offset_;
    engine::Vec2 arm2Offset_;
    engine::Vec2 headDecoOffset_;
    engine::Vec2 bodyDecoOffset_;
};
