// A short text in a bitmap font shown at a point of any node, optionally drifting and fading out, that hands
// itself back to its pool when its time is up. The pool keeps the messages on show and those free for reuse.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/node.h"

class TextMessagePool;

class TextMessage : public engine::Node {
public:
    explicit TextMessage(TextMessagePool* pool = nullptr) : pool_(pool) {}

    // In the font of the current language, as the pool knows it.
    void Setup(const std::string& text, engine::Vec2 position, float duration, engine::Node* parent, int z);
    void Setup(const std::string& text, const std::string& fontFile, engine::Vec2 position, float duration,
               engine::Node* parent, int z);

    // 0 to 1; the fade starts from it.
    void SetOpacity(float opacity);
    void SetScale(float scale);
    // The direction is not normalised.
    void SetMoveParams(float speed, engine::Vec2 direction);
    // Each 0 to 1.
    void SetColor(float red, float green, float blue);
    void SetColor(engine::Color3B colour);
    void SetDuration(float seconds) { duration_ = seconds; }
    // Kept within the duration.
    void SetFadeOutStartTime(float seconds);

    float GetDuration() const { return duration_; }
    float GetFadeOutStartTime() const { return fadeOutStart_; }
    float GetTotalTime() const { return totalTime_; }
    engine::Label* GetLabel() const { return label_.get(); }

    // Stops the update and takes the label off screen.
    void Cleanup();
    // Lets the label go.
    void Destroy();

    void update(float dt) override;

private:
    TextMessagePool* pool_;
    engine::LabelPtr label_;
    float fadeOutStart_ = 0.0f;
    float duration_ = 0.0f;
    float totalTime_ = 0.0f;
    engine::Vec2 moveDirection_;
    float moveSpeed_ = 0.0f;
    float opacity_ = 1.0f;
};

using TextMessagePtr = std::shared_ptr<TextMessage>;

// The messages on show and those free for reuse; the one freed last comes back first.
class TextMessagePool {
public:
    TextMessagePool() = default;
    TextMessagePool(const TextMessagePool&) = delete;
    TextMessagePool& operator=(const TextMessagePool&) = delete;

    // The font of the current language, for messages made without one.
    void SetFontForCurrentLanguage(std::string fontFile) { currentFont_ = std::move(fontFile); }
    const std::string& GetFontForCurrentLanguage() const { return currentFont_; }

    TextMessage* CreateTextMessage(const std::string& text, engine::Vec2 position, float duration, engine::Node* parent,
                                   int z);
    TextMessage* CreateTextMessage(const std::string& text, const std::string& fontFile, engine::Vec2 position,
                                   float duration, engine::Node* parent, int z);
    // A message on show goes back to the free list.
    void FreeTextMessage(TextMessage* message);
    void FreeAllTextMessages();
    // Ends the free messages; those on show are left alone.
    void ReleaseAllTextMessages();

    std::size_t GetShownCount() const { return shown_.size(); }
    std::size_t GetFreeCount() const { return free_.size(); }

private:
    TextMessagePtr GetTextMessageFromFreeList();
    TextMessage* Show(TextMessagePtr message);

    std::vector<TextMessagePtr> shown_;
    std::vector<TextMessagePtr> free_;
    std::string currentFont_ = "font.fnt";
};
