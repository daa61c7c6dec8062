/*
 * Holds one line of typed text and shows it through a child label, drawing only the cursor itself.
 * Keyboard input enters at RouteEvent, goes to the field that `focused` points at, passes
 * TextEntry's filter and length limit, and ends in Refresh, which derives the label's text, colour
 * and scale, the field's size and the cursor's place. Setters that affect the look end in Refresh
 * too, so these derived values follow the text. Attach and Detach move the focus, and SDL's text
 * input goes on and off with it.
 */
#include "engine/text_field.h"

#include <SDL.h>

#include <cmath>

#include "engine/utf8.h"

namespace engine {
namespace {

constexpr float kBlinkPeriod = 1.0f;        // seconds; the cursor shows for the first half
constexpr float kCursorGap = 2.0f;          // design units between the text and the cursor
constexpr float kCursorWidth = 3.0f;        // design units
constexpr float kCursorHeightShare = 0.8f;  // of the line

// Shared by all fields and owning nothing. Detach and the destructor clear it, so it does not
// outlive the field it points at.
TextField* focused = nullptr;

// Control characters (C0, DEL, C1) and what was not UTF-8 are never typed.
constexpr bool IsTypeable(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && c != utf8::kReplacement; }

}  // namespace

// --- TextEntry ----------------------------------------------------------------------------------------------

void TextEntry::SetMaxLength(std::size_t characters) {
    // The limit counts characters while text_ is stored in bytes, so the cut has to be turned into
    // a byte length. With a limit of 2, "été" (5 bytes) keeps "ét" (3 bytes).
    maxLength_ = characters;
    if (maxLength_ > 0 && length_ > maxLength_) {
        text_.resize(utf8::PrefixBytes(text_, maxLength_));
        length_ = maxLength_;
    }
}

// A full entry ends the loop, while a refused character is only skipped. With a limit of 3 and
// "ab" already there, inserting "\ncd" skips the newline, adds c, stops at d and returns true.
bool TextEntry::Insert(std::string_view utf8, const std::function<bool(char32_t)>& drawn) {
    bool added = false;
    for (const char32_t c : utf8::Decode(utf8)) {
        if (maxLength_ > 0 && length_ >= maxLength_) break;
        if (!IsTypeable(c) || (drawn && !drawn(c))) continue;
        utf8::Append(c, text_);
        ++length_;
        added = true;
    }
    return added;
}

bool TextEntry::DeleteBackward() {
    if (text_.empty()) return false;
    text_.resize(utf8::LastCharacterStart(text_));
    --length_;
    return true;
}

// Goes through Insert without a `drawn` test, so the length limit and the control character filter
// hold here but the font is not asked. The view must not point into text_, which is emptied before
// the view is read.
void TextEntry::Set(std::string_view utf8) {
    text_.clear();
    length_ = 0;
    Insert(utf8);
}

// --- TextField ----------------------------------------------------------------------------------------------

std::shared_ptr<TextField> TextField::Create(const std::string& placeholder, const std::string& fontFile, float size) {
    auto field = Node::Make<TextField>();
    field->placeholder_ = placeholder;
    field->fontSize_ = size;
    field->label_ = field->Add(Label::CreateWithTTF(placeholder, fontFile, size));
    // Needs label_ and fontSize_ set first: Refresh does nothing without a label, and takes the
    // cursor's height from the font size when the label has no height.
    field->Refresh();
    return field;
}

TextField::~TextField() {
    // No event from a field that is going away: its listener may be going too.
    if (focused == this) {
        focused = nullptr;
        SDL_StopTextInput();
    }
}

bool TextField::init() {
    SetAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

void TextField::SetString(const std::string& text) {
    entry_.Set(text);
    Refresh();
}

void TextField::SetPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void TextField::SetPlaceholderColor(Color3B color) {
    placeholderColor_ = color;
    Refresh();
}

void TextField::SetTextColor(Color3B color) {
    textColor_ = color;
    Refresh();
}

void TextField::SetMaxLength(std::size_t characters) {
    entry_.SetMaxLength(characters);
    Refresh();
}

void TextField::SetCursorEnabled(bool enabled) { cursorEnabled_ = enabled; }

void TextField::SetWidthLimit(float width) {
    widthLimit_ = width;
    Refresh();
}

bool TextField::InsertText(std::string_view utf8) {
    if (!entry_.Insert(utf8, [this](char32_t c) { return label_->CanDraw(c); })) return false;
    // Restarting the period puts the cursor in its visible half, so it stays in sight while the
    // player types.
    blinkTime_ = 0.0f;
    Refresh();
    // Comes after Refresh, so a listener finds the label and the content size already matching the
    // new text.
    Notify(Event::Insert);
    return true;
}

bool TextField::DeleteBackward() {
    if (!entry_.DeleteBackward()) return false;
    blinkTime_ = 0.0f;
    Refresh();
    Notify(Event::Delete);
    return true;
}

// Detaching first means the listener gets Detach before the done callback runs, and that the
// callback may attach a field without losing it again here. On a field that is not attached, only
// the callback runs.
void TextField::Submit() {
    Detach();
    if (onDone_) onDone_(*this);
}

void TextField::Attach() {
    if (focused == this) return;
    // Must run before `focused` changes, since Detach returns at once for a field that is not
    // focused. It also stops SDL's text input before the start below, which leaves it on.
    if (focused) focused->Detach();
    focused = this;
    SDL_StartTextInput();
    blinkTime_ = 0.0f;
    ScheduleUpdate();
    Notify(Event::Attach);
}

void TextField::Detach() {
    if (focused != this) return;
    // Cleared before the event goes out, so a listener sees the field as detached, and a Detach
    // called from inside it does nothing.
    focused = nullptr;
    SDL_StopTextInput();
    UnscheduleUpdate();
    Notify(Event::Detach);
}

TextField* TextField::Focused() { return focused; }

bool TextField::RouteEvent(const SDL_Event& event) {
    TextField* field = focused;
    if (!field) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            field->InsertText(event.text.text);
            return true;
        // Text still being composed is taken but not shown; once finished it arrives as
        // SDL_TEXTINPUT.
        case SDL_TEXTEDITING:
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    field->DeleteBackward();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    field->Submit();
                    return true;
                case SDLK_v:
                    // Without Ctrl this is just the letter v, which comes as SDL_TEXTINPUT, so the
                    // key press is left to others.
                    if ((event.key.keysym.mod & KMOD_CTRL) == 0) return false;
                    if (char* pasted = SDL_GetClipboardText()) {
                        // Pasted text meets the same filter as typed text: "ab" and "cd" on two
                        // lines become "abcd". SDL hands over the clipboard copy, so it is freed
                        // here.
                        field->InsertText(pasted);
                        SDL_free(pasted);
                    }
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

// The remainder keeps the time below one period: 0.95 + 0.1 gives 0.05, and the cursor shows
// again.
void TextField::update(float dt) { blinkTime_ = std::fmod(blinkTime_ + dt, kBlinkPeriod); }

bool TextField::CursorShown() const { return cursorEnabled_ && IsAttached() && blinkTime_ < kBlinkPeriod * 0.5f; }

void TextField::Draw(Renderer& renderer, const Affine& transform) {
    if (!CursorShown() || GetOpacity() == 0) return;
    const Color3B c = textColor_;
    const std::uint8_t a = GetOpacity();
    const Rect& r = cursorRect_;
    const Vec2 corners[4] = {{r.MinX(), r.MinY()}, {r.MaxX(), r.MinY()}, {r.MinX(), r.MaxY()}, {r.MaxX(), r.MaxY()}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        // Each corner is transformed by itself, so the bar turns and scales with the field.
        const Vec2 p = transform.Apply(corners[i]);
        quad.v[i] = {p.x, p.y, 0.0f, 0.0f, c.r, c.g, c.b, a};
    }
    renderer.DrawQuad(nullptr, quad);
}

void TextField::onExit() {
    // A field leaving the scene gives up the keyboard, and its listener hears of it if it was
    // attached.
    Detach();
    Node::onExit();
}

// Derives everything shown from the entry, placeholder, colours and width limit. Example: a limit
// of 200 and a label of 250 x 40 give a scale of 0.8, a field of 200 x 32, and a cursor 25.6 high
// at x = 202, y = 3.2.
void TextField::Refresh() {
    if (!label_) return;
    const bool empty = entry_.Empty();
    label_->SetString(empty ? placeholder_ : entry_.Text());
    label_->SetColor(empty ? placeholderColor_ : textColor_);
    const Size natural = label_->GetContentSize();
    const bool tooWide = widthLimit_ > 0.0f && natural.width > widthLimit_;
    // Set back to 1 when the text fits, or a field once shrunk would stay small after its text got
    // shorter. The division is sound because a label that is too wide is wider than a limit above
    // 0.
    label_->SetScale(tooWide ? widthLimit_ / natural.width : 1.0f);
    const Size size = natural * label_->GetScale();
    SetContentSize(size);
    label_->SetPosition(size.width * 0.5f, size.height * 0.5f);
    // The cursor stands after the text, or before the placeholder.
    const float height = (size.height > 0.0f ? size.height : fontSize_) * kCursorHeightShare;
    // Before the placeholder the bar runs from -5 to -2, leaving the same gap of 2 as after a
    // text.
    const float x = empty ? -kCursorGap - kCursorWidth : size.width + kCursorGap;
    cursorRect_ = Rect(x, size.height * 0.5f - height * 0.5f, kCursorWidth, height);
}

void TextField::Notify(Event event) {
    if (onEvent_) onEvent_(*this, event);
}

}  // namespace engine
