/*
 * Keeps a button's labels in step with its pressed and enabled states and activates it repeatedly
 * while it is held. Each label sits in a slot with its own offsets and colours, and both slots are
 * worked by the same private helpers. Press and release move the labels, and enabling or disabling
 * recolours them. A press also restarts the hold timing that update then reads. The label pointer
 * in a slot does not own the label, which belongs to the button's children, so it is set only by
 * CreateLabel and cleared only by RemoveLabel.
 */
#include "toolkit/my_menu_item.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"

namespace {

// Cuts towards zero rather than down, so (12.7, -3.9) becomes (12, -3).
engine::Vec2 Truncated(engine::Vec2 p) { return {std::trunc(p.x), std::trunc(p.y)}; }

}  // namespace

// --- Creation ---------------------------------------------------------------------------------------------

std::shared_ptr<MyMenuItem> MyMenuItem::create(engine::NodePtr normal, engine::NodePtr selected,
                                               engine::NodePtr disabled) {
    return create(std::move(normal), std::move(selected), std::move(disabled), Callback{});
}

std::shared_ptr<MyMenuItem> MyMenuItem::create(engine::NodePtr normal, engine::NodePtr selected,
                                               engine::NodePtr disabled, Callback callback) {
    return MakeWithImages<MyMenuItem>(std::move(normal), std::move(selected), std::move(disabled), std::move(callback));
}

std::shared_ptr<MyMenuItem> MyMenuItem::create(engine::NodePtr normal, engine::NodePtr selected, Callback callback) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
}

// --- State ------------------------------------------------------------------------------------------------

void MyMenuItem::SetPosition(engine::Vec2 p) { engine::MenuItemSprite::SetPosition(Truncated(p)); }

engine::Vec2 MyMenuItem::GetCenterPosition() const {
    const engine::Size size = GetContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

// The base call comes first because PlaceLabel reads IsSelected() to decide whether the pressed
// offset counts. The callback comes last, when the labels and hold timing already belong to the
// new press.
void MyMenuItem::Selected() {
    engine::MenuItemSprite::Selected();
    PlaceLabel(first_);
    PlaceLabel(second_);
    pressTime_ = engine::Clock::Get().Now();
    repeatElapsed_ = 0.0f;
    // Zero means that this press has not repeated yet; RepeatWhileHeld tests for it.
    repeatInterval_ = 0.0f;
    if (onPressed_) onPressed_(this);
}

void MyMenuItem::Unselected() {
    engine::MenuItemSprite::Unselected();
    PlaceLabel(first_);
    PlaceLabel(second_);
    if (onReleased_) onReleased_(this);
}

void MyMenuItem::SetEnabled(bool enabled) {
    // The base state has to change first, since ColourLabels picks the colour from IsEnabled().
    engine::MenuItemSprite::SetEnabled(enabled);
    ColourLabels();
}

void MyMenuItem::ColourLabels() {
    for (const ButtonLabel* slot : {&first_, &second_}) {
        if (slot->label) slot->label->SetColor(IsEnabled() ? slot->colour : slot->disabledColour);
    }
}

// --- Tap and hold -----------------------------------------------------------------------------------------

void MyMenuItem::SetEnableRepeatedEventsOnTapAndHold(bool enable) {
    // The flag decides whether holding repeats anything; an update that runs without it returns at
    // once.
    repeatOnHold_ = enable;
    ScheduleUpdate();
}

void MyMenuItem::update(float dt) { RepeatWhileHeld(dt); }

// Once the delay has passed, the first repeat fires at once and sets the interval to 0.25. The
// next comes 0.25 seconds later, then the waits shrink to 0.1875, 0.1406 and so on, until the
// eleventh cut reaches the floor of 0.0125.
void MyMenuItem::RepeatWhileHeld(float dt) {
    if (!repeatOnHold_ || !IsSelected() || !IsEnabled()) return;
    if (engine::Clock::Get().Now() <= pressTime_ + kRepeatDelay) return;
    if (repeatInterval_ == 0.0f) {
        repeatInterval_ = kFirstRepeatInterval;
        Activate();
        return;
    }
    repeatElapsed_ += dt;
    if (repeatElapsed_ < repeatInterval_) return;
    // Time beyond the interval is dropped, so one update activates the button at most once,
    // however long dt is.
    repeatElapsed_ = 0.0f;
    Activate();
    repeatInterval_ = std::max(repeatInterval_ * kRepeatIntervalFactor, kMinRepeatInterval);
}

// --- Labels -----------------------------------------------------------------------------------------------

engine::Label* MyMenuItem::CreateLabel(ButtonLabel& slot, const std::string& text, const std::string& fontFile) {
    // The old label has to leave the button before the slot is overwritten, or it would stay on
    // screen with nothing pointing to it. The slot's colours survive the change; its offsets do
    // not.
    RemoveLabel(slot);
    slot.offset = {};
    slot.pressedOffset = {};
    auto label = engine::Label::CreateWithBMFont(text, fontFile, 0.0f, engine::TextAlign::Left);
    if (!label) return nullptr;
    // On a button of 75 by 40 the label starts at (37, 20), not at (37.5, 20).
    label->SetPosition(Truncated(GetCenterPosition()));
    slot.label = Add(std::move(label), kLabelZOrder);
    return slot.label;
}

void MyMenuItem::RemoveLabel(ButtonLabel& slot) {
    if (slot.label) RemoveChild(slot.label);
    slot.label = nullptr;
}

// The font counts only when a label has to be made; an existing label keeps the font it has.
void MyMenuItem::SetText(ButtonLabel& slot, const std::string& text, const char* fontFile) {
    if (slot.label) {
        slot.label->SetString(text);
    } else {
        CreateLabel(slot, text, fontFile ? fontFile : kDefaultFont);
    }
}

// Lets a scale or colour be set before any text, by making a label to hold it. The result is still
// null when the label cannot be created, so callers test it.
engine::Label* MyMenuItem::LabelOrPlaceholder(ButtonLabel& slot) {
    return slot.label ? slot.label : CreateLabel(slot, kPlaceholderText, kDefaultFont);
}

// The position is worked out afresh from the centre, never added to the last one, so repeated
// presses cannot make the label drift.
void MyMenuItem::PlaceLabel(const ButtonLabel& slot) const {
    if (!slot.label) return;
    slot.label->SetPosition(GetCenterPosition() + slot.offset + (IsSelected() ? slot.pressedOffset : engine::Vec2{}));
}

// The content size leaves out the label's own scale: a width of 80 at scale 0.5 gives 40.
float MyMenuItem::LabelWidth(const ButtonLabel& slot) {
    return slot.label ? slot.label->GetContentSize().width * slot.label->GetScaleX() : 0.0f;
}

engine::Label* MyMenuItem::CreateLabelBMFont(const std::string& text, const std::string& fontFile) {
    return CreateLabel(first_, text, fontFile);
}

void MyMenuItem::SetLabelText(const std::string& text, const char* fontFile) { SetText(first_, text, fontFile); }

void MyMenuItem::SetLabelScale(float scale) {
    if (engine::Label* label = LabelOrPlaceholder(first_)) label->SetScale(scale);
}

void MyMenuItem::SetLabelColor(engine::Color3B colour) {
    // Kept in the slot as well, so that ColourLabels can bring it back when the button is enabled
    // again.
    first_.colour = colour;
    if (engine::Label* label = LabelOrPlaceholder(first_)) label->SetColor(colour);
}

void MyMenuItem::SetLabelDisabledColor(engine::Color3B colour) { first_.disabledColour = colour; }

void MyMenuItem::SetLabelVisible(bool visible) {
    // Without a label the call has no effect and is not remembered for a later one.
    if (first_.label) first_.label->SetVisible(visible);
}

void MyMenuItem::SetLabelAnchorPoint(engine::Vec2 anchor) {
    if (first_.label) first_.label->SetAnchorPoint(anchor);
}

void MyMenuItem::SetLabelDeltaPosition(engine::Vec2 offset) {
    // Set this after the label exists, because CreateLabel clears the offsets.
    first_.offset = offset;
    PlaceLabel(first_);
}

void MyMenuItem::SetLabelSelectedDeltaPosition(engine::Vec2 offset) { first_.pressedOffset = offset; }

std::string MyMenuItem::GetLabelText() const { return first_.label ? first_.label->GetString() : std::string(); }

float MyMenuItem::GetLabelWidth() const { return LabelWidth(first_); }

float MyMenuItem::GetLabelTextEndX(const std::string& start) const {
    const engine::Label* label = first_.label;
    if (!label) return GetPosition().x;
    // A temporary label in the same font measures the text unscaled, which is why the real label's
    // scale is applied below. With a left edge at 10, a width of 50 and scale 0.5, the text ends
    // at 35 in the button's space.
    const float startWidth = engine::Label::CreateWithBMFont(start, label->GetFontFile())->GetContentSize().width;
    const engine::Rect box = label->GetBoundingBox();
    const engine::Vec2 end{box.MinX() + startWidth * label->GetScaleX(), box.MidY()};
    return NodeToParentTransform().Apply(end).x;
}

engine::Label* MyMenuItem::CreateLabel2BMFont(const std::string& text, const std::string& fontFile) {
    return CreateLabel(second_, text, fontFile);
}

void MyMenuItem::SetLabel2Text(const std::string& text, const char* fontFile) { SetText(second_, text, fontFile); }

void MyMenuItem::SetLabel2Scale(float scale) {
    if (engine::Label* label = LabelOrPlaceholder(second_)) label->SetScale(scale);
}

void MyMenuItem::SetLabel2Color(engine::Color3B colour) {
    second_.colour = colour;
    if (engine::Label* label = LabelOrPlaceholder(second_)) label->SetColor(colour);
}

void MyMenuItem::SetLabel2DisabledColor(engine::Color3B colour) { second_.disabledColour = colour; }

void MyMenuItem::SetLabel2Visible(bool visible) {
    if (second_.label) second_.label->SetVisible(visible);
}

void MyMenuItem::SetLabel2AnchorPoint(engine::Vec2 anchor) {
    if (second_.label) second_.label->SetAnchorPoint(anchor);
}

void MyMenuItem::SetLabel2DeltaPosition(engine::Vec2 offset) {
    second_.offset = offset;
    PlaceLabel(second_);
}

void MyMenuItem::SetLabel2SelectedDeltaPosition(engine::Vec2 offset) { second_.pressedOffset = offset; }

std::string MyMenuItem::GetLabel2Text() const { return second_.label ? second_.label->GetString() : std::string(); }

float MyMenuItem::GetLabel2Width() const { return LabelWidth(second_); }

// The slot can be used again: setting a text, scale or colour makes a new label.
void MyMenuItem::ReleaseLabel2() { RemoveLabel(second_); }
