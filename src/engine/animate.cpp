/*
 * Plays a list of pictures on a sprite as a finite action. Starting it finds the sprite and notes
 * its picture, each update turns progress into a picture index, and stopping may put the old
 * picture back. On a node that is not a sprite, sprite_ stays null and each step does nothing.
 */
#include "engine/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace engine {
namespace {

class AnimateAction : public FiniteTimeAction {
public:
    explicit AnimateAction(Animation animation)
        : FiniteTimeAction(animation.Duration()), animation_(std::move(animation)) {
        animation_.loops = std::max(1, animation_.loops);
    }

    void StartWithTarget(Node* target) override {
        FiniteTimeAction::StartWithTarget(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        original_ = sprite_ ? sprite_->GetPictureName() : std::string();
        shown_ = -1;
    }

    void Update(float t) override {
        const int count = static_cast<int>(animation_.pictures.size());
        if (!sprite_ || count == 0) return;
        // Four pictures in two loops make 8 steps: t = 0.6 gives step 4, the first picture again,
        // and t = 1 gives 8, clamped to 7, the last picture.
        const int frames = count * animation_.loops;
        // The last frame stays up for its whole delay and is still shown at the end.
        const int step = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(frames))), 0, frames - 1);
        const int frame = step % count;
        if (frame == shown_) return;
        shown_ = frame;
        sprite_->SetPicture(animation_.pictures[static_cast<std::size_t>(frame)]);
    }

    void Stop() override {
        if (sprite_ && animation_.restoreOriginal && !original_.empty()) sprite_->SetPicture(original_);
        sprite_ = nullptr;
        FiniteTimeAction::Stop();
    }

    std::shared_ptr<Action> Clone() const override { return std::make_shared<AnimateAction>(*this); }

private:
    Animation animation_;
    Sprite* sprite_ = nullptr;
    std::string original_;
    int shown_ = -1;
};

}  // namespace

FiniteActionPtr Animate(Animation animation) { return std::make_shared<AnimateAction>(std::move(animation)); }

}  // namespace engine
