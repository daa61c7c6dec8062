// A frame animation that can jump to a frame, tell the frame on show, and change its speed while it runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"

class MyAnimation {
public:
    struct Frame {
        std::string picture;
        float delayUnits = 1.0f;
    };

    std::vector<Frame> frames;
    float delayPerUnit = 0.1f;
    int loops = 1;
    // Shows the picture the sprite had before, once the animation ends or is stopped.
    bool restoreOriginal = false;

    float TotalDelayUnits() const;
    // One loop.
    float Duration() const { return TotalDelayUnits() * delayPerUnit; }
};

class MyAnimate : public engine::FiniteTimeAction {
public:
    static std::shared_ptr<MyAnimate> create(MyAnimation animation);
    explicit MyAnimate(MyAnimation animation);

    // Shows the frame at once; a non-zero elapsed time also moves the animation's clock there.
    void SetCurrentFrame(int frame, float elapsed);
    // The frame on show; 0 before the first.
    int GetCurrentFrame() const { return nextFrame_ > 0 ? nextFrame_ - 1 : 0; }
    // One loop lasts `seconds` from now on; the frame on show keeps its place in the loop.
    void SetAnimationDuration(float seconds);

    const MyAnimation& GetAnimation() const { return animation_; }
    float GetElapsedTime() const { return GetElapsed(); }

    void StartWithTarget(engine::Node* target) override;
    void Update(float t) override;
    void Stop() override;
    std::shared_ptr<engine::Action> Clone() const override { return std::make_shared<MyAnimate>(*this); }

private:
    void BuildSplitTimes();
    void Show(int frame);

    MyAnimation animation_;
    std::vector<float> splitTimes_;
    int nextFrame_ = 0;
    int executedLoops_ = 0;
    std::string original_;
};
