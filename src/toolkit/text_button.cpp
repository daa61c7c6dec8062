/*
 * Shows a bitmap-font label as a button and keeps its hit rectangle at home_, apart from where the
 * jitter puts the label. Setup comes first: it makes a fresh label and switches both jitters off,
 * so SetupRandomPosition and SetupRandomRotation belong after it. Once scheduled, update counts
 * two timers down; one that runs out moves or turns the label and draws its next wait.
 */
#include "toolkit/text_button.h"

#include "engine/clock.h"

namespace {

constexpr const char* kDefaultFont = "font.fnt";
constexpr const char* kPlaceholderText = "TEXT BUTTON";
// Of 100: at or below, one way; above, the other.
constexpr int kHalfChance = 48;

float RandomUnit() { return static_cast<float>(engine::Random::Unit()); }
int Percent() { return engine::Random::Next() % 100; }

}  // namespace

void TextButton::Setup(engine::Node* parent, int drawingOrder, int priority, float x, float y, float width,
                       float height) {
    Setup(parent, drawingOrder, priority, x, y, width, height, kDefaultFont);
}

void TextButton::Setup(engine::Node* parent, int drawingOrder, int priority, float x, float y, float width,
                       float height, const std::string& fontFile) {
    home_ = {x, y};
    size_ = {width, height};
    // A repeated Setup would otherwise leave the old label on screen beside the new one.
    if (label_) label_->RemoveFromParent();
    label_ = engine::Label::CreateWithBMFont(kPlaceholderText, fontFile, 0.0f, engine::TextAlign::Left);
    label_->SetPosition(home_);
    // The height is the placeholder's in this font; the height argument serves the hit rectangle
    // alone.
    label_->SetDimensions(width, label_->GetContentSize().height);
    SetTextAlign(ALIGN_CENTER);
    if (parent) parent->AddChild(label_, drawingOrder);
    if (priority != kNoUpdatePriority) ScheduleUpdate(priority);
    positionTimer_ = rotationTimer_ = 0.0f;
    // Zero bounds keep both jitters off, as each returns at once while a bound is not above zero.
    positionIntervalMin_ = positionIntervalMax_ = 0.0f;
    rotationIntervalMin_ = rotationIntervalMax_ = 0.0f;
    jitterX_ = jitterY_ = 1.0f;
    rotationBase_ = 0.0f;
    rotationJitter_ = 1.0f;
}

void TextButton::Cleanup() {
    UnscheduleUpdate();
    if (label_) label_->RemoveFromParent();
    label_ = nullptr;
}

void TextButton::SetTextAlign(EAlign alignment) {
    alignment_ = alignment;
    if (!label_) return;
    switch (alignment) {
        case ALIGN_CENTER:
            // The anchor follows the alignment, so home_ marks the centre, left edge or right edge
            // of the text. IsPointInside reads the same anchor.
            label_->SetAnchorPoint({0.5f, 0.5f});
            label_->SetAlignment(engine::TextAlign::Center);
            break;
        case ALIGN_LEFT:
            label_->SetAnchorPoint({0.0f, 0.5f});
            label_->SetAlignment(engine::TextAlign::Left);
            break;
        case ALIGN_RIGHT:
            label_->SetAnchorPoint({1.0f, 0.5f});
            label_->SetAlignment(engine::TextAlign::Right);
            break;
        default:
            break;
    }
}

void TextButton::SetText(const std::string& text) {
    if (label_) label_->SetString(text);
}

void TextButton::SetColor(engine::Color3B colour) {
    if (label_) label_->SetColor(colour);
}

void TextButton::SetOpacity(std::uint8_t opacity) {
    if (label_) label_->SetOpacity(opacity);
}

void TextButton::SetScale(float scale) {
    if (label_) label_->SetScale(scale);
}

void TextButton::SetVisible(bool visible) {
    if (label_) label_->SetVisible(visible);
}

bool TextButton::IsVisible() const { return label_ && label_->IsVisible(); }

void TextButton::SetPosition(engine::Vec2 position) {
    home_ = position;
    if (label_) label_->SetPosition(position);
}

void TextButton::SetupRandomPosition(float intervalMin, float intervalMax, float jitterX, float jitterY) {
    positionIntervalMin_ = intervalMin;
    positionIntervalMax_ = intervalMax;
    jitterX_ = jitterX;
    jitterY_ = jitterY;
    // Bounds of 2 and 5 with a random unit of 0.5 give a first wait of 3.5.
    positionTimer_ = intervalMin + (intervalMax - intervalMin) * RandomUnit();
}

void TextButton::SetupRandomRotation(float intervalMin, float intervalMax, float rotationBase, float rotationJitter) {
    rotationIntervalMin_ = intervalMin;
    rotationIntervalMax_ = intervalMax;
    rotationBase_ = rotationBase;
    rotationJitter_ = rotationJitter;
    rotationTimer_ = intervalMin + (intervalMax - intervalMin) * RandomUnit();
}

bool TextButton::IsPointInside(engine::Vec2 point) const {
    const engine::Vec2 anchor = label_ ? label_->GetAnchorPoint() : engine::Vec2{0.5f, 0.5f};
    // At home (100, 50) and size 80 by 20, a centred text spans x 60 to 140, a left-aligned one
    // 100 to 180.
    const engine::Rect box(home_.x - size_.width * anchor.x, home_.y - size_.height * anchor.y, size_.width,
                           size_.height);
    return box.Contains(point);
}

void TextButton::update(float dt) {
    JitterPosition(dt);
    JitterRotation(dt);
}

void TextButton::JitterPosition(float dt) {
    if (positionIntervalMin_ <= 0.0f || positionIntervalMax_ <= 0.0f) return;
    positionTimer_ -= dt;
    if (positionTimer_ > 0.0f) return;
    // The draws in this order, so that a seed gives the same dance.
    const int d1 = Percent();
    float jx = jitterX_ * RandomUnit();
    const int d2 = Percent();
    float jy = jitterY_ * RandomUnit();
    // Starts anew from zero, so a long frame causes one jump, not several.
    positionTimer_ = positionIntervalMin_ + (positionIntervalMax_ - positionIntervalMin_) * RandomUnit();
    // Draws of 49 to 99 flip the sign, 0 to 48 keep it.
    if (d1 > kHalfChance) jx = -jx;
    if (d2 > kHalfChance) jy = -jy;
    // Measured from home_, not from the last place, so jumps never add up to a drift.
    if (label_) label_->SetPosition(home_ + engine::Vec2{jx, jy});
}

void TextButton::JitterRotation(float dt) {
    if (rotationIntervalMin_ <= 0.0f || rotationIntervalMax_ <= 0.0f) return;
    rotationTimer_ -= dt;
    if (rotationTimer_ > 0.0f) return;
    // The draws go size, sign, interval here; another order would change what a seed gives.
    float j = rotationJitter_ * RandomUnit();
    const int d = Percent();
    rotationTimer_ = rotationIntervalMin_ + (rotationIntervalMax_ - rotationIntervalMin_) * RandomUnit();
    // The other way round from the position: 0 to 48 flips.
    if (d <= kHalfChance) j = -j;
    if (label_) label_->SetRotation(rotationBase_ + j);
}
