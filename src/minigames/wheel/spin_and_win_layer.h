// The spin-and-win wheel: nine prizes drawn from the player's situation, a circular swipe spins the wheel, and the
// prize under the pointer is paid when tapped. One free spin every 12 hours for watching a video.
#pragma once

#include <array>

#include "app/clock_text.h"
#include "app/overlay_layer.h"
#include "engine/big_number.h"
#include "engine/sprite.h"
#include "minigames/mini_games_farm.h"
#include "minigames/wheel/wheel_rules.h"

class MyMenuItem;

// Takes touch, menu and frame callbacks from the overlay and hooks from the mini-game screen, and
// keeps state, swipe, spin and prize data in one object. The node pointers start null, so a method
// that uses one must run after that node exists.
class SpinAndWinLayer : public OverlayLayer, public MiniGameScreen {
public:
    enum SpinAndWinState { OPENING = 0, DRAWING, READY, SPINNING, LANDED, PRIZE_SHOWN, COLLECTED };
    static constexpr int kTagClaim = 119;
    static constexpr int kTagPrize = 120;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    // The app can be suspended or killed in the background with no further update call, so a
    // running spin is settled here and not left to the frame loop.
    void OnApplicationEnterBackground() override { FinishSpinNow(); }
    void MenuCallback(engine::Node* item) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // A touch the system takes away goes through the same steps as a lifted finger, so a swipe
    // isn't left open when no end event comes.
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    std::string GetVideoAdWatchLogParam() override { return "spin"; }

    void SetupRewards();
    void SetupReward(int slot);
    void RotateWheelWithRevolutions(float revolutionsPerSecond, float duration);
    void ShowMessage(const std::string& text);
    void ShowHand(int kind);
    void UpdateSpinsLabel();
    void UpdateFreeSpinInfo();
    void UpdateFreeSpinTimeLabel();
    void UpdateClaimSpinMenuItem();
    bool CanSpinTheWheel() const;
    // Slot 0 stands for the whole wheel: DrawPrizes fills from slot 0 upwards and stops when its
    // pool is empty, so an empty first slot means all nine are empty.
    bool HasRewardsSetup() const { return slotPrizes_[0] != wheel::kNoPrize; }
    void OnSpinAcquired();

    // For the tests and the harness.
    int GetState() const { return state_; }
    // The index isn't checked, so slot must be 0 to 8; a negative one turns into a huge index
    // through the cast.
    int GetSlotPrize(int slot) const { return slotPrizes_[static_cast<std::size_t>(slot)]; }
    int GetLandedSlot() const { return landedSlot_; }
    engine::Node* GetWheel() const { return wheel_; }

private:
    void BuildScreen();
    void BuildWheel(engine::Vec2 centre);
    void BuildPrize(engine::Vec2 centre);
    void BuildSpinsCount();
    void BuildFreeSpinPanel();
    void BuildBabe();
    void UpdateBlink(float dt);
    void UpdateFreeSpin();
    void UpdateState(float dt);
    void UpdatePointer(float r0, float dt);
    void PlaceSlotIcons();
    void Land();
    void CollectPrize();
    // Pays the landed prize and lets the floating text rise from `from`.
    void PayPrize(engine::Vec2 from);
    // A spin in flight when the wheel goes away ends where it would have stopped, and its prize is paid.
    void FinishSpinNow();
    void TintWheel(engine::Color3B colour, float duration);
    bool IsFreeSpinDue() const;
    // The count isn't a plain member, as a const method couldn't give out a writable reference to
    // one. Writing through the result changes the stored count, even from a const method.
    int& Spins() const;

    int state_ = OPENING;
    float stateTime_ = 0.0f;
    int landedSlot_ = 0;
    engine::BigNumber prizeAmount_;
    // Holds prize kinds by slot. Empty is wheel::kNoPrize (-1) and not 0, because 0 is
    // REWARD_VIRUS_1H.
    std::array<int, wheel::kSlots> slotPrizes_{};
    int trackedTouch_ = -1;
    double touchStartTime_ = 0.0;
    float sweptRevolutions_ = 0.0f;
    float spinElapsed_ = 0.0f;
    float spinDuration_ = wheel::kSpinDuration;
    float spinStartRotation_ = 0.0f;
    float spinDegrees_ = 0.0f;
    bool spinClaimedThisVisit_ = false;
    // Starts true because no prize is owed before the first spin.
    bool prizePaid_ = true;
    float eyesTimer_ = 0.0f;
    float eyesClosedTime_ = 0.0f;

    engine::Sprite* base_ = nullptr;
    engine::Sprite* wheel_ = nullptr;
    engine::Sprite* cap_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    engine::Sprite* glow_ = nullptr;
    engine::Label* rewardLabel_ = nullptr;
    engine::Label* caption_ = nullptr;
    engine::Sprite* prize_ = nullptr;
    engine::Label* spinsLabel_ = nullptr;
    engine::Sprite* panel_ = nullptr;
    engine::Label* trailerLabel_ = nullptr;
    engine::Label* freeSpinInLabel_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    ClockText countdownClock_;
    engine::Label* message_ = nullptr;
    engine::Sprite* eyes_ = nullptr;
    std::array<engine::Sprite*, wheel::kSlots> icons_{};
    engine::Sprite* hand_ = nullptr;
    MyMenuItem* claim_ = nullptr;
};
