// What the desktop shows in place of a rewarded video: a five-second cartoon over the paused game, in which a
// zombie chases a runaway brain, with a countdown and a skip button. It keeps its own time, since the game
// below it is paused, and takes every touch while it is up.
#pragma once

#include <functional>
#include <memory>

#include "engine/action_manager.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace platform::desktop {

class Intermission : public engine::Node {
public:
    static constexpr float kLength = 5.0f;
    // Above every layer of the game, and asked about a touch before anything else.
    static constexpr int kZOrder = 1 << 20;
    static constexpr int kTouchPriority = -(1 << 20);

    // `started` hears on the first frame that the cartoon is on screen; `finished` hears once, a later frame,
    // whether it ran to its end (true) or was skipped.
    using Started = std::function<void()>;
    using Finished = std::function<void(bool completed)>;
    Intermission(Started started, Finished finished, bool skipAtOnce);
    ~Intermission() override;

    bool init() override;
    void update(float dt) override;

    // The player's skip, or the harness's.
    void Skip();
    float GetElapsed() const { return elapsed_; }
    int GetSecondsLeft() const;
    engine::Rect GetSkipBox() const;

private:
    void BuildScenery();
    void BuildCast();
    void BuildControls();
    void StartStory();
    // An action on a node of the cartoon, on the cartoon's own clock.
    void Play(engine::Node* node, engine::ActionPtr action);
    void BurstOfSparkles(engine::Vec2 at);
    void FloatHearts(engine::Vec2 from);
    // A speech bubble: the zombie is pleased with his dinner.
    void SayYum(engine::Vec2 at);
    void Finish(bool completed);

    Started started_;
    Finished finished_;
    bool skipAtOnce_;
    bool done_ = false;
    float elapsed_ = 0.0f;
    int shownSeconds_ = -1;
    engine::ActionManager actions_;
    engine::TouchListenerPtr listener_;
    bool pressingSkip_ = false;

    engine::Node* stage_ = nullptr;
    engine::Sprite* sky_ = nullptr;
    engine::Sprite* curtain_ = nullptr;
    engine::Node* zombie_ = nullptr;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* brain_ = nullptr;
    engine::Sprite* skipButton_ = nullptr;
    engine::Label* countdown_ = nullptr;
};

}  // namespace platform::desktop
