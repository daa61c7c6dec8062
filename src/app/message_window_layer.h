// The small dialogs: a framed window with a title that slides down from the top when shown. The screen is not
// dimmed behind it.
#pragma once

#include "app/overlay_layer.h"

class MessageWindowLayer : public OverlayLayer {
public:
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kTitleAbove = 464.0f;

    bool init() override;
    void OnShow() override;
    engine::Node* GetMenuParent() override { return window_; }
    void AddChildToMessageWindow(std::shared_ptr<engine::Node> node, int z) { window_->AddChild(std::move(node), z); }

    engine::Node* GetWindow() const { return window_; }
    engine::Sprite* GetWindowSprite() const { return windowSprite_; }
    engine::Label* GetTitle() const { return title_; }
    void SetTitle(const std::string& text);
    // The window sprite's centre, from which dialogs place their content.
    engine::Vec2 GetWindowCenter() const;

private:
    engine::Node* window_ = nullptr;
    engine::Sprite* windowSprite_ = nullptr;
    engine::Label* title_ = nullptr;
};

// A title and a wrapped message, filled and shown by the main screen.
class MessageBoxLayer : public MessageWindowLayer {
public:
    static constexpr float kWrapWidth = 800.0f;
    bool init() override;
    void SetMessageText(const std::string& text, float scale);
    engine::Label* GetMessage() const { return message_; }

private:
    engine::Label* message_ = nullptr;
};

// "...PLEASE WAIT..." over a half-dark screen, which the player cannot close.
class PleaseWaitLayer : public OverlayLayer {
public:
    bool init() override;
    void OnShow() override;
};
