/*
 * Shows short texts that drift and fade for a set time, and recycles them through a pool. A
 * message comes from free_ or is made new, passes through Setup into shown_, and its update hands
 * it back to free_ when the time is up. Setup resets opacity, drift and fade start, so those are
 * set after it. The pool owns its messages; CreateTextMessage gives out plain pointers whose
 * message may later be reused for another text.
 */
#include "toolkit/text_message.h"

#include <algorithm>

namespace {

// Clamped first, since converting a float beyond a byte's range is undefined; the fraction is cut,
// so 0.5 gives 127.
std::uint8_t ToByte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f); }

}  // namespace

// --- TextMessage ------------------------------------------------------------------------------------------

void TextMessage::Setup(const std::string& text, engine::Vec2 position, float duration, engine::Node* parent, int z) {
    static const std::string kDefaultFont = "font.fnt";
    Setup(text, pool_ ? pool_->GetFontForCurrentLanguage() : kDefaultFont, position, duration, parent, z);
}

void TextMessage::Setup(const std::string& text, const std::string& fontFile, engine::Vec2 position, float duration,
                        engine::Node* parent, int z) {
    // The label of an earlier use is let go, not left behind.
    Destroy();
    duration_ = duration;
    totalTime_ = 0.0f;
    // Equal to the duration means no fade, as update returns at the end before it gets there.
    fadeOutStart_ = duration;
    label_ = engine::Label::CreateWithBMFont(text, fontFile, 0.0f, engine::TextAlign::Left);
    label_->SetAlignment(engine::TextAlign::Center);
    label_->SetPosition(position);
    label_->SetOpacity(255);
    label_->SetScale(1.0f);
    opacity_ = 1.0f;
    moveSpeed_ = 0.0f;
    moveDirection_ = {};
    if (parent) parent->AddChild(label_, z);
    ScheduleUpdate(0);
}

void TextMessage::SetOpacity(float opacity) {
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    if (label_) label_->SetOpacity(ToByte(opacity_));
}

void TextMessage::SetScale(float scale) {
    if (label_) label_->SetScale(scale);
}

void TextMessage::SetMoveParams(float speed, engine::Vec2 direction) {
    moveSpeed_ = speed;
    moveDirection_ = direction;
}

void TextMessage::SetColor(float red, float green, float blue) { SetColor({ToByte(red), ToByte(green), ToByte(blue)}); }

void TextMessage::SetColor(engine::Color3B colour) {
    if (label_) label_->SetColor(colour);
}

void TextMessage::SetFadeOutStartTime(float seconds) {
    // std::clamp needs its low bound not above its high one, which min and max ensure even for a
    // negative duration. With a duration of 3, 5 becomes 3 and -1 becomes 0.
    fadeOutStart_ = std::clamp(seconds, std::min(duration_, 0.0f), std::max(duration_, 0.0f));
}

// Keeps label_, unlike Destroy, so a message in free_ holds its old label until the next Setup or
// ReleaseAllTextMessages.
void TextMessage::Cleanup() {
    UnscheduleUpdate();
    if (label_) label_->RemoveFromParent();
}

void TextMessage::Destroy() {
    if (!label_) return;
    label_->RemoveFromParent();
    label_ = nullptr;
}

void TextMessage::update(float dt) {
    totalTime_ += dt;
    if (totalTime_ >= duration_) {
        if (pool_) {
            pool_->FreeTextMessage(this);
        } else {
            Cleanup();
        }
        return;
    }
    if (!label_) return;
    if (totalTime_ >= fadeOutStart_) {
        // With duration 4, fade start 3 and opacity 0.8, time 3.5 gives 0.5 * 0.8 / 1 = 0.4. The
        // divisor is above zero, as the time has reached the fade start but not the duration.
        const float f = (duration_ - totalTime_) * opacity_ / (duration_ - fadeOutStart_);
        label_->SetOpacity(f < 0.0f ? 0 : ToByte(std::min(f, 1.0f)));
    }
    if (moveSpeed_ > 0.0f) label_->SetPosition(label_->GetPosition() + moveDirection_ * (moveSpeed_ * dt));
}

// --- TextMessagePool --------------------------------------------------------------------------------------

TextMessagePtr TextMessagePool::GetTextMessageFromFreeList() {
    if (free_.empty()) return engine::Node::Make<TextMessage>(this);
    TextMessagePtr message = std::move(free_.back());
    free_.pop_back();
    return message;
}

TextMessage* TextMessagePool::Show(TextMessagePtr message) {
    TextMessage* raw = message.get();
    shown_.push_back(std::move(message));
    return raw;
}

TextMessage* TextMessagePool::CreateTextMessage(const std::string& text, engine::Vec2 position, float duration,
                                                engine::Node* parent, int z) {
    TextMessagePtr message = GetTextMessageFromFreeList();
    if (!message) return nullptr;
    message->Setup(text, position, duration, parent, z);
    return Show(std::move(message));
}

TextMessage* TextMessagePool::CreateTextMessage(const std::string& text, const std::string& fontFile,
                                                engine::Vec2 position, float duration, engine::Node* parent, int z) {
    TextMessagePtr message = GetTextMessageFromFreeList();
    if (!message) return nullptr;
    message->Setup(text, fontFile, position, duration, parent, z);
    return Show(std::move(message));
}

void TextMessagePool::FreeTextMessage(TextMessage* message) {
    // A message not on show, such as one freed twice, is ignored and so cannot enter free_ twice.
    const auto it =
        std::find_if(shown_.begin(), shown_.end(), [&](const TextMessagePtr& m) { return m.get() == message; });
    if (it == shown_.end()) return;
    // Held here so that erasing its slot does not end the message, whose own update may be the
    // caller.
    TextMessagePtr kept = std::move(*it);
    shown_.erase(it);
    kept->Cleanup();
    free_.push_back(std::move(kept));
}

void TextMessagePool::FreeAllTextMessages() {
    // Taken from the back, so A, B, C on show enter free_ as C, B, A, and A is reused first.
    while (!shown_.empty()) {
        TextMessagePtr message = std::move(shown_.back());
        shown_.pop_back();
        message->Cleanup();
        free_.push_back(std::move(message));
    }
}

void TextMessagePool::ReleaseAllTextMessages() {
    for (const TextMessagePtr& message : free_) message->Destroy();
    free_.clear();
}
