// The one button of the game: every button of the HUD, the main menu and the dialogs. An image button with up
// to two labels over it, callbacks for press and release, tap-and-hold repeat, and a position on whole units.
// Buttons are told apart by their tag (MenuItemTag), which each layer's MenuCallback switches on.
#pragma once

#include <memory>
#include <string>

#include "engine/label.h"
#include "engine/menu.h"

class MyMenuItem : public engine::MenuItemSprite {
public:
    static constexpr const char* kDefaultFont = "font.fnt";
    // What a label shows before any text is given.
    static constexpr const char* kPlaceholderText = "empty";
    static constexpr engine::Color3B kDefaultDisabledColor{140, 163, 187};

    // Tap-and-hold: the first repeat after this long held, then intervals that shrink to a floor.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr float kFirstRepeatInterval = 0.25f;
    static constexpr float kRepeatIntervalFactor = 0.75f;
    static constexpr float kMinRepeatInterval = 0.0125f;

    static std::shared_ptr<MyMenuItem> create(engine::NodePtr normal, engine::NodePtr selected,
                                              engine::NodePtr disabled);
    static std::shared_ptr<MyMenuItem> create(engine::NodePtr normal, engine::NodePtr selected,
                                              engine::NodePtr disabled, Callback callback);
    static std::shared_ptr<MyMenuItem> create(engine::NodePtr normal, engine::NodePtr selected, Callback callback);
    // No disabled image and no callback (a literal null would fit both forms above).
    static std::shared_ptr<MyMenuItem> create(engine::NodePtr normal, engine::NodePtr selected, std::nullptr_t) {
        return create(std::move(normal), std::move(selected), engine::NodePtr{}, Callback{});
    }

    // Called with the button after it is pressed down, and after it is let go.
    void SetOnPressedCallback(Callback callback) { onPressed_ = std::move(callback); }
    void SetOnReleasedCallback(Callback callback) { onReleased_ = std::move(callback); }

    // Each coordinate is cut to a whole unit, towards zero.
    void SetPosition(engine::Vec2 p) override;
    using engine::MenuItemSprite::SetPosition;

    void SetEnabled(bool enabled) override;
    void Selected() override;
    void Unselected() override;
    void update(float dt) override;

    // Held down, the button activates again and again, faster and faster. Only the plots' spawn buttons ask.
    void SetEnableRepeatedEventsOnTapAndHold(bool enable);

    // The middle of the button in its own space.
    engine::Vec2 GetCenterPosition() const;

    // --- First label ------------------------------------------------------------------------------------
    // A new label replaces any earlier one, and its offsets start again at (0, 0).
    engine::Label* CreateLabelBMFont(const std::string& text, const std::string& fontFile);
    // Changes the text of the label there is; otherwise makes one in the font (font.fnt when none is given).
    void SetLabelText(const std::string& text, const char* fontFile = nullptr);
    void SetLabelScale(float scale);
    // Shown at once, even on a disabled button.
    void SetLabelColor(engine::Color3B colour);
    // Shown from the next enable or disable.
    void SetLabelDisabledColor(engine::Color3B colour);
    void SetLabelVisible(bool visible);
    void SetLabelAnchorPoint(engine::Vec2 anchor);
    void SetLabelDeltaPosition(engine::Vec2 offset);
    // Added to the offset from the next press on.
    void SetLabelSelectedDeltaPosition(engine::Vec2 offset);
    std::string GetLabelText() const;
    float GetLabelWidth() const;
    engine::Label* GetLabel() const { return first_.label; }
    // Where the first label's text reaches after `start`, the beginning of that text: x in the button's parent's
    // space, for a picture that stands in a gap of spaces between the words. The button's x when it has no label.
    float GetLabelTextEndX(const std::string& start) const;

    // --- Second label, the same rules -------------------------------------------------------------------
    engine::Label* CreateLabel2BMFont(const std::string& text, const std::string& fontFile);
    void SetLabel2Text(const std::string& text, const char* fontFile = nullptr);
    void SetLabel2Scale(float scale);
    void SetLabel2Color(engine::Color3B colour);
    void SetLabel2DisabledColor(engine::Color3B colour);
    void SetLabel2Visible(bool visible);
    void SetLabel2AnchorPoint(engine::Vec2 anchor);
    void SetLabel2DeltaPosition(engine::Vec2 offset);
    void SetLabel2SelectedDeltaPosition(engine::Vec2 offset);
    std::string GetLabel2Text() const;
    float GetLabel2Width() const;
    engine::Label* GetLabel2() const { return second_.label; }
    void ReleaseLabel2();

private:
    struct ButtonLabel {
        engine::Label* label = nullptr;  // a child of the button
        engine::Vec2 offset;
        engine::Vec2 pressedOffset;
        engine::Color3B colour = engine::Color3B::White();
        engine::Color3B disabledColour = kDefaultDisabledColor;
    };

    static constexpr int kLabelZOrder = 1;

    engine::Label* CreateLabel(ButtonLabel& slot, const std::string& text, const std::string& fontFile);
    void SetText(ButtonLabel& slot, const std::string& text, const char* fontFile);
    engine::Label* LabelOrPlaceholder(ButtonLabel& slot);
    void PlaceLabel(const ButtonLabel& slot) const;
    void RemoveLabel(ButtonLabel& slot);
    static float LabelWidth(const ButtonLabel& slot);
    void ColourLabels();
    void RepeatWhileHeld(float dt);

    ButtonLabel first_;
    ButtonLabel second_;
    bool repeatOnHold_ = false;
    double pressTime_ = 0.0;
    float repeatElapsed_ = 0.0f;
    float repeatInterval_ = 0.0f;
    Callback onPressed_;
    Callback onReleased_;
};
