// Where the player types a line of text (a name): TrueType, with a placeholder, a length limit and a cursor.
//
// One field at a time takes the keyboard: Attach opens text input on it, Detach closes it. The desktop
// program hands its input events to RouteEvent, which gives them to the attached field.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/node.h"

union SDL_Event;

namespace engine {

// The text being typed: at most a number of characters, and nothing that is not shown (control characters,
// bytes that are not UTF-8).
class TextEntry {
public:
    // 0: no limit. A shorter limit cuts the text already there.
    void SetMaxLength(std::size_t characters);
    std::size_t GetMaxLength() const { return maxLength_; }

    // Appends what fits, leaving out what `drawn` says cannot be drawn; false when nothing was added.
    bool Insert(std::string_view utf8, const std::function<bool(char32_t)>& drawn = {});
    // Removes the last character; false when there was none.
    bool DeleteBackward();
    void Set(std::string_view utf8);

    const std::string& Text() const { return text_; }
    std::size_t Length() const { return length_; }
    bool Empty() const { return text_.empty(); }

private:
    std::string text_;
    std::size_t length_ = 0;
    std::size_t maxLength_ = 0;
};

class TextField : public Node {
public:
    enum class Event : std::uint8_t { Attach, Detach, Insert, Delete };

    // `size` as for a TrueType label.
    static std::shared_ptr<TextField> Create(const std::string& placeholder, const std::string& fontFile, float size);
    ~TextField() override;
    bool init() override;

    void SetString(const std::string& text);
    const std::string& GetString() const { return entry_.Text(); }
    // Shown, in its own colour, while the text is empty.
    void SetPlaceholder(const std::string& placeholder);
    const std::string& GetPlaceholder() const { return placeholder_; }
    void SetPlaceholderColor(Color3B color);
    void SetTextColor(Color3B color);
    // In characters; 0 is no limit.
    void SetMaxLength(std::size_t characters);
    std::size_t GetMaxLength() const { return entry_.GetMaxLength(); }
    void SetCursorEnabled(bool enabled);
    // The widest the text is drawn: a longer one is drawn smaller to fit, so it stays in its box. 0 is no limit.
    void SetWidthLimit(float width);

    // Typing. Each returns whether the text changed. A character that the font cannot draw is not typed, so
    // that no name is kept with empty boxes in it.
    bool InsertText(std::string_view utf8);
    bool DeleteBackward();
    // Return or done: the keyboard closes and the done callback runs.
    void Submit();

    // Opens text input on this field (closing it on any other); Detach closes it. Each change is an event.
    void Attach();
    void Detach();
    bool IsAttached() const { return Focused() == this; }
    // The field that takes the keyboard, or null.
    static TextField* Focused();
    // Text, Backspace, Return and paste go to the attached field; true when the event was taken.
    static bool RouteEvent(const SDL_Event& event);

    void SetEventCallback(std::function<void(TextField&, Event)> callback) { onEvent_ = std::move(callback); }
    void SetDoneCallback(std::function<void(TextField&)> callback) { onDone_ = std::move(callback); }

    void update(float dt) override;
    void onExit() override;
    // The cursor: a bar in the text's colour, blinking while the field is attached.
    void Draw(Renderer& renderer, const Affine& transform) override;

private:
    void Refresh();
    void Notify(Event event);
    bool CursorShown() const;

    TextEntry entry_;
    std::string placeholder_;
    Color3B textColor_ = Color3B::White();
    Color3B placeholderColor_{166, 166, 166};
    Label* label_ = nullptr;
    float fontSize_ = 0.0f;
    float widthLimit_ = 0.0f;
    Rect cursorRect_;  // in the field's own space
    float blinkTime_ = 0.0f;
    bool cursorEnabled_ = true;
    std::function<void(TextField&, Event)> onEvent_;
    std::function<void(TextField&)> onDone_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace engine
