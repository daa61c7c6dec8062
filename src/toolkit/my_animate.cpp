#include "toolkit/my_animate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/sprite.h"
#include "toolkit/game_object.h"

float MyAnimation::TotalDelayUnits() const {
    return std::accumulate(frames.begin(), frames.end(), 0.0f,
                           [](float sum, const Frame& frame) { return sum + frame.delayUnits; });
}

std::shared_ptr<MyAnimate> MyAnimate::create(MyAnimation animation) {
    return std::make_shared<MyAnimate>(std::move(animation));
}

MyAnimate::MyAnimate(MyAnimation animation)
    : engine::FiniteTimeAction(animation.Duration() * static_cast<float>(std::max(1, animation.loops))),
      animation_(std::move(animation)) {
    animation_.loops = std::max(1, animation_.loops);
    BuildSplitTimes();
}

void MyAnimate::BuildSplitTimes() {
    const float total = animation_.TotalDelayUnits();
    splitTimes_.clear();
    float before = 0.0f;
    for (const MyAnimation::Frame& frame : animation_.frames) {
        splitTimes_.push_back(total > 0.0f ? before / total : 0.0f);
        before += frame.delayUnits;
    }
}

void MyAnimate::StartWithTarget(engine::Node* target) {
    engine::FiniteTimeAction::StartWithTarget(target);
    const auto* sprite = dynamic_cast<engine::Sprite*>(target);
    original_ = sprite ? sprite->GetPictureName() : std::string();
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void MyAnimate::Show(int frame) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(GetTarget())) {
        sprite->SetPicture(animation_.frames[static_cast<std::size_t>(frame)].picture);
    }
}

void MyAnimate::Update(float t) {
    const int count = static_cast<int>(animation_.frames.size());
    if (count == 0) return;
    if (t < 1.0f) {
        t *= static_cast<float>(animation_.loops);
        const int loop = static_cast<int>(std::floor(t));
        if (loop > executedLoops_) {
            nextFrame_ = 0;
            executedLoops_ = loop;
        }
        t = std::fmod(t, 1.0f);
    }
    // At the end every frame up to the last has been shown.
    while (nextFrame_ < count && splitTimes_[static_cast<std::size_t>(nextFrame_)] <= t) {
        Show(nextFrame_);
        ++nextFrame_;
    }
}

void MyAnimate::Stop() {
    auto* sprite = dynamic_cast<engine::Sprite*>(GetTarget());
    if (sprite && animation_.restoreOriginal && !original_.empty()) sprite->SetPicture(original_);
    engine::FiniteTimeAction::Stop();
}

void MyAnimate::SetCurrentFrame(int frame, float elapsed) {
    if (frame < 0 || frame >= static_cast<int>(animation_.frames.size())) return;
    if (elapsed != 0.0f) SetElapsed(elapsed);
    nextFrame_ = frame + 1;
    Show(frame);
}

void MyAnimate::SetAnimationDuration(float seconds) {
    const float before = GetDuration();
    const auto loops = static_cast<float>(animation_.loops);
    if (before > 0.0f) SetElapsed(GetElapsed() * loops * seconds / before);
    if (!animation_.frames.empty()) animation_.delayPerUnit = seconds / static_cast<float>(animation_.frames.size());
    SetDuration(animation_.Duration() * loops);
    BuildSplitTimes();
}

// --- Finding an animation on a sprite ---------------------------------------------------------------------

MyAnimate* GameObject::GetSpriteMyAnimate(const engine::Sprite* sprite, int tag) {
    if (!sprite) return nullptr;
    engine::Action* action = sprite->GetActionByTag(tag);
    if (!action) return nullptr;
    if (auto* animate = dynamic_cast<MyAnimate*>(action)) return animate;
    return dynamic_cast<MyAnimate*>(action->GetInnerAction());
}

void GameObject::SetSpriteAnimCurrentFrame(const engine::Sprite* sprite, int tag, int frame, float elapsed) {
    if (MyAnimate* animate = GetSpriteMyAnimate(sprite, tag)) animate->SetCurrentFrame(frame, elapsed);
}

int GameObject::GetSpriteAnimCurrentFrame(const engine::Sprite* sprite, int tag) {
    const MyAnimate* animate = GetSpriteMyAnimate(sprite, tag);
    return animate ? animate->GetCurrentFrame() : -1;
}
