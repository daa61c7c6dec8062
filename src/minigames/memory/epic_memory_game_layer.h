// The epic memory game: 24 cards face down, twelve pairs to find in 40 seconds, epic coins for every pair and
// more for pairs in a row, the cards shuffled after the 3rd, 6th and 9th pair. One game is free every 8 hours,
// others cost 5 gold, and a video buys one more per free period.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/clock_text.h"
#include "app/message_window_layer.h"
#include "app/overlay_layer.h"
#include "engine/geometry.h"
#include "minigames/memory/memory_rules.h"
#include "minigames/mini_games_farm.h"

struct LoopedAudioWrapper;

class EpicMemoryGameLayer : public OverlayLayer, public MiniGameScreen {
public:
    enum EpicMemoryGameState { INTRO = 0, DEALT, PLAYING, PAIR_FOUND, SHUFFLING, FINISHED };
    enum EpicMemoryCardState { FACE_DOWN = 0, FACE_UP, MATCHED, GONE };
    static constexpr int kTagVideo = 129;
    static constexpr int kTagGold = 130;
    static constexpr int kGamePrice = 5;
    static constexpr float kGameSeconds = 40.0f;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* item) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void CreateMenuItems(MenuItems& items) override;
    void HandleVideoAdDidHide() override;
    std::string GetVideoAdWatchLogParam() override { return "memory_game"; }
    // From the deal to the last pair: the game was paid for and runs to its end.
    bool HoldsPlayUnderWay() const override;

    void SetState(int state);
    void SetupCards();
    engine::Vec2 GetCardPosition(int row, int column) const;
    void ToggleCardFlipState(int row, int column);
    bool IsTwoCardsFlipped() const;
    bool IsFlippedCardPairTheSame() const;
    void FlippedCardPairDone();
    void ShuffleCards();
    void HideAllCards();
    void StopTickTockSound();
    // A collector flown inside this layer arrived; the main screen has credited the coins already.
    void OnEpicCoinCollected(int amount);

    // For the tests and the harness.
    int GetState() const { return state_; }
    int GetCardState(int row, int column) const { return Cell(row, column).state; }
    int GetCardPicture(int row, int column) const { return Cell(row, column).picture; }
    engine::Node* GetCardBody(int row, int column) const;
    float GetTimeLeft() const { return timeLeft_; }
    int GetCoinsCollected() const { return coinsCollected_; }
    int GetTries() const { return tries_; }
    bool IsTickTockPlaying() const { return tickTockAudioId_ != kNoAudio; }
    engine::Label* GetTitleLabel() const { return titleLabel_; }
    engine::Label* GetNextFreeLabel() const { return nextFreeLabel_; }
    engine::Label* GetTimerLabel() const { return timerLabel_; }
    engine::Label* GetShuffleLabel() const { return shuffleLabel_; }

private:
    static constexpr int kNoAudio = -1;
    // Where most of the screen's labels and icons lie.
    static constexpr int kZScreen = 93;

    struct Card {
        int state = GONE;
        int picture = memory::kNoPicture;
        int target = -1;  // the cell it slides to in a shuffle pass
        engine::Sprite* body = nullptr;
        engine::Sprite* icon = nullptr;
    };

    static std::size_t CellIndex(int row, int column) {
        return static_cast<std::size_t>(row) * memory::kColumns + static_cast<std::size_t>(column);
    }
    Card& Cell(int row, int column) { return cards_[CellIndex(row, column)]; }
    const Card& Cell(int row, int column) const { return cards_[CellIndex(row, column)]; }
    engine::Vec2 GetCellPosition(int cell) const;
    void BuildScreen();
    // BuildScreen's parts, by what the player sees; each node is made for this showing only.
    engine::Sprite* PutSprite(const std::string& name, engine::Vec2 at, int z = kZScreen);
    engine::Label* PutLabel(const std::string& text, const char* font, engine::Vec2 at, float scale = 1.0f,
                            int z = kZScreen);
    void BuildCounters(float band);
    void BuildIntro();
    void BuildExample(float e);
    void BuildResults();
    void PlaceButtons();
    void EnterIntro();
    void EnterDealt();
    void EnterPlaying(int previous);
    void EnterPairFound();
    void EnterShuffling();
    void EnterFinished();
    void UpdatePair(float dt);
    void UpdateShuffle(float dt);
    void UpdateFinished();
    void UpdateClock(float dt);
    void TapCard(int cell);
    void StartGame();
    void ForgetCards();

    int state_ = -1;
    float stateTime_ = 0.0f;
    std::array<Card, memory::kCells> cards_{};
    float timeLeft_ = 0.0f;
    float mismatchTimeLeft_ = 0.0f;
    int pairsFound_ = 0;
    int pairStreak_ = 0;
    bool shufflePending_ = false;
    int shufflePass_ = 0;
    float shuffleProgress_ = 0.0f;
    bool shuffleSettled_ = false;
    engine::Vec2 pairMeetPoint_;
    float pairProgress_ = 0.0f;
    int coinsCollected_ = 0;
    int tries_ = 0;
    int tickTockAudioId_ = kNoAudio;
    LoopedAudioWrapper* tickTockLoop_ = nullptr;

    engine::Sprite* coinIcon_ = nullptr;
    engine::Label* coinCountLabel_ = nullptr;
    engine::Label* timerLabel_ = nullptr;
    engine::Label* hintLabel_ = nullptr;
    engine::Sprite* shuffleBackdrop_ = nullptr;
    engine::Label* shuffleLabel_ = nullptr;
    engine::Label* titleLabel_ = nullptr;
    engine::Label* nextFreeLabel_ = nullptr;
    ClockText nextFreeClock_;
    engine::Label* introLabel_ = nullptr;
    std::vector<engine::Node*> example_;
    engine::Label* collectedLabel_ = nullptr;
    engine::Sprite* collectedCoinIcon_ = nullptr;
    engine::Label* triesLabel_ = nullptr;
    engine::Label* bonusLabel_ = nullptr;
    engine::Sprite* bonusIcon_ = nullptr;
    engine::Sprite* pairRing_ = nullptr;
    engine::Sprite* pairGlow_ = nullptr;
    engine::Sprite* goldIcon_ = nullptr;
    MyMenuItem* videoButton_ = nullptr;
    MyMenuItem* goldButton_ = nullptr;
};

// Stands in for the memory game before the fourth plot, and once every epic zombie is complete.
class EpicMemoryGameLockedLayer : public MessageWindowLayer, public MiniGameScreen {
public:
    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::Sprite* pointer_ = nullptr;
    float pointerDirection_ = 1.0f;
};
