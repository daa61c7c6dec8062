/*
 * Shows a box with blinking, wandering eyes in one of two forms, chosen in Setup. A dropped one
 * rises from below the screen, waits, flies towards the upper right, shrinks and then ends; any
 * other kind slides in from the right and stays as a badge with a chance label. Setup creates the
 * pieces and resets the state, and Tick then drives everything through state_ and stateTime_.
 * Engine actions do the rise and the shrinking, while StepFlight computes the flight frame by
 * frame. Pieces are kept from one Setup to the next until Cleanup removes them.
 */
#include "farm/zombox.h"

#include <algorithm>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace {

// Drawn from low to high: the box covers the glows and the chance label, and the eyes, pupils and
// square lie on top of it.
constexpr int kZChanceBackground = 90;
constexpr int kZGlow = 93;
constexpr int kZChanceLabel = 93;
constexpr int kZBox = 94;
constexpr int kZEyes = 95;
constexpr int kZPupils = 96;
constexpr int kZSquare = 97;
constexpr int kZSquareLabel = 98;

constexpr float kEyesUp = 10.0f;
constexpr float kChanceBackgroundDown = 20.0f;
constexpr float kChanceLabelDown = 110.0f;
constexpr engine::Vec2 kSquareOffset{60.0f, -60.0f};
constexpr float kSquareScale = 0.6f;
constexpr float kTextScale = 0.5f;

constexpr float kArriveSeconds = 2.0f;
constexpr float kArrivePeriod = 0.3f;
constexpr float kFirstGlowScale = 0.4f;
constexpr float kSecondGlowScale = 0.3f;
constexpr float kSecondGlowTurn = 22.5f;
constexpr float kGlowDegreesPerSecond = 90.0f;
constexpr float kWaitSeconds = 0.5f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.75f;
constexpr float kShrinkPeriod = 0.3f;

// Where the dropped zombox rests and where its flight ends, from the content's edges.
constexpr float kRestFromLeft = 140.0f;
constexpr float kFlightEndFromRight = 110.0f;
constexpr float kFlightEndFromTop = 220.0f;
// Where the badge rests.
constexpr float kBadgeRestFromRight = 210.0f;
constexpr float kBadgeBelowMiddle = 100.0f;

constexpr float kEyesShutSeconds = 0.1f;
constexpr float kLookAround = 6.0f;
// The pupils' places around the eyes, picked at random.
constexpr engine::Vec2 kPupilPlaces[] = {{0.0f, 0.0f},
                                         {kLookAround, kLookAround},
                                         {kLookAround, -kLookAround},
                                         {-kLookAround, -kLookAround},
                                         {-kLookAround, kLookAround}};

float Unit() { return static_cast<float>(engine::Random::Unit()); }
// Every 2 to 4 s.
float EyesInterval() { return 2.0f + 2.0f * Unit(); }

engine::Label* AddText(engine::Node& parent, engine::Label*& label, const std::string& text, engine::Vec2 position,
                       engine::Color3B colour, int z) {
    // Made once; a label that exists is returned as it is, with its old text and position. The
    // parent owns the label, and the reference only remembers it.
    if (!label) {
        auto made = engine::Label::CreateWithBMFont(text, "font.fnt");
        made->SetPosition(position);
        made->SetScale(kTextScale);
        made->SetColor(colour);
        label = parent.Add(std::move(made), z);
    }
    return label;
}

}  // namespace

std::shared_ptr<Zombox> Zombox::create() { return Make<Zombox>(); }

engine::Vec2 Zombox::ContentDelta() const { return {farm_->GetContentDeltaX(), farm_->GetContentDeltaY()}; }

bool Zombox::init() {
    if (!GameObject::init()) return false;
    // AddPiece and AddText take a pointer that is not null for a piece already made, so all of
    // them must start empty.
    box_ = eyes_ = pupils_ = firstGlow_ = secondGlow_ = chanceBackground_ = square_ = nullptr;
    chanceLabel_ = squareLabel_ = nullptr;
    // A dropped zombox starts below the bottom edge and ends by itself; the badge never leaves.
    SetAutoTrashOffScreen(false);
    return true;
}

// Fills the member passed in by reference on the first call and returns the same sprite
// afterwards. Position and picture count only on that first call.
engine::Sprite* Zombox::AddPiece(engine::Sprite*& piece, const char* picture, engine::Vec2 position, int z) {
    if (!piece) {
        auto sprite = engine::Sprite::Create(picture);
        sprite->SetPosition(position);
        piece = Add(std::move(sprite), z);
    }
    return piece;
}

void Zombox::MakePieces(int percent) {
    const float s = S();
    AddPiece(box_, "hud_zombox.png", {}, kZBox);
    AddPiece(eyes_, "hud_zombox_eyes.png", {0.0f, kEyesUp * s}, kZEyes);
    // Takes its place from the eyes, so the eyes must be made first.
    AddPiece(pupils_, "hud_zombox_eyes_glow.png", eyes_->GetPosition(), kZPupils);
    // A dropped box gets glows and a badge gets the chance and square pieces, so the pointers of
    // the other form can be null.
    if (kind_ == kDropped) {
        AddPiece(firstGlow_, "fx_readytocollect.png", {}, kZGlow);
        AddPiece(secondGlow_, "fx_readytocollect.png", {}, kZGlow);
        return;
    }
    AddPiece(chanceBackground_, "ui_chance_background.png", {0.0f, -kChanceBackgroundDown * s}, kZChanceBackground);
    AddText(*this, chanceLabel_, std::to_string(percent) + "% chance", {0.0f, -kChanceLabelDown * s},
            engine::Color3B::Black(), kZChanceLabel);
    AddPiece(square_, "hud_icon_square.png", kSquareOffset * s, kZSquare)->SetScale(kSquareScale);
    AddText(*this, squareLabel_, "+1", square_->GetPosition(), engine::Color3B::White(), kZSquareLabel);
}

void Zombox::Setup(int kind, int percent) {
    GameObject::Setup(nullptr, 0);
    // Stored before MakePieces, which picks the pieces by kind.
    kind_ = kind;
    state_ = kRising;
    stateTime_ = 0.0f;
    MakePieces(percent);
    eyes_->SetVisible(true);
    pupils_->SetVisible(true);
    // Random, so that several boxes on screen don't blink in step.
    blinkCountdown_ = EyesInterval();
    eyesClosedTime_ = 0.0f;
    lookCountdown_ = EyesInterval();
    // The box may be set up again in the middle of a blink, which would leave the shut eyes
    // showing.
    Manager().SpriteSetTexture(eyes_, "hud_zombox_eyes.png");

    const float s = S();
    const engine::Size window = Window();
    const engine::Vec2 delta = ContentDelta();
    const float boxHalfHeight = box_->GetContentSize().height / 2.0f;
    // A move or shrink left from earlier use would fight with the new one, and the scale may still
    // be that of a shrunken box.
    StopAllActions();
    SetScale(1.0f);
    if (kind_ != kDropped) {
        state_ = kAtRest;
        const float y = window.height / 2.0f - (delta.y + kBadgeBelowMiddle * s);
        // Starts just past the right edge and springs to its resting place at the same height.
        engine::Node::SetPosition({window.width + boxHalfHeight, y});
        Run(engine::EaseElasticOut(
            engine::MoveTo(kArriveSeconds, {window.width - (delta.x + kBadgeRestFromRight * s), y}), kArrivePeriod));
        return;
    }
    engine::Node::SetPosition({kRestFromLeft, -boxHalfHeight});
    Run(engine::EaseElasticOut(engine::MoveTo(kArriveSeconds, {delta.x + kRestFromLeft * s, window.height / 2.0f}),
                               kArrivePeriod));
    const auto grow = [](engine::Sprite* glow, float turn, float scale) {
        glow->StopAllActions();
        glow->SetScale(0.0f);
        glow->SetRotation(turn);
        glow->Run(engine::EaseElasticOut(engine::ScaleTo(kArriveSeconds, scale), kArrivePeriod));
    };
    grow(firstGlow_, 0.0f, kFirstGlowScale);
    // The second glow is turned by 22.5 degrees and a little smaller, so the two don't cover each
    // other exactly.
    grow(secondGlow_, kSecondGlowTurn, kSecondGlowScale);
}

void Zombox::Setup(int kind, const std::string& text, float scale) {
    Setup(kind, kDefaultPercent);
    // A box dropped from the start has no chance label, so the text is ignored.
    if (!chanceLabel_) return;
    chanceLabel_->SetString(text);
    chanceLabel_->SetScale(scale);
}

void Zombox::StepFlight() {
    const float s = S();
    const engine::Size window = Window();
    const engine::Vec2 delta = ContentDelta();
    // Capped at the flight time, so a long frame ends exactly at the target and not beyond it.
    const float t = std::min(stateTime_, kFlightSeconds);
    stateTime_ = t;
    // The same point where the rise in Setup ends. Change both together, or the box jumps when the
    // flight begins.
    const engine::Vec2 from{delta.x + kRestFromLeft * s, window.height / 2.0f};
    const engine::Vec2 to{window.width - (delta.x + kFlightEndFromRight * s),
                          window.height - (delta.y + kFlightEndFromTop * s)};
    engine::Node::SetPosition(from + (to - from) * (t / kFlightSeconds));
    // Shrinks by the seconds flown: halfway, at 0.25 s, the scale is 0.75, and at the end it is
    // 0.5. The shrink below goes on from there.
    SetScale(1.0f - t);
    if (t < kFlightSeconds) return;
    // Leaving the flying state makes the sound, the "+1" and the shrink happen once.
    state_ = kShrinking;
    stateTime_ = 0.0f;
    PlaySound("zombox_acquire");
    farm_->SpawnItemCollect(nullptr, engine::Node::GetPosition(), "+1", "icon_zombox.png");
    Run(engine::EaseElasticIn(engine::ScaleTo(kShrinkSeconds, 0.0f), kShrinkPeriod));
}

// False means that the object is finished. A dropped box takes about 2 + 0.5 + 0.5 + 0.75 = 3.75 s
// to get there; a badge at rest never ends through its state.
bool Zombox::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    stateTime_ += dt;
    switch (state_) {
        case kRising:
            // The rise is over when no action is left on the node, so any other action run on it
            // would delay the flight.
            if (GetNumberOfRunningActions() == 0) {
                state_ = kWaiting;
                stateTime_ = 0.0f;
            }
            break;
        case kWaiting:
            if (stateTime_ >= kWaitSeconds) {
                state_ = kFlying;
                stateTime_ = 0.0f;
            }
            break;
        case kFlying:
            StepFlight();
            break;
        case kShrinking:
            if (GetNumberOfRunningActions() == 0) return false;
            break;
        case kAtRest:
            break;
    }
    StepBlink(dt);
    StepLook(dt);
    // A quarter turn each second, whatever the frame rate. A badge has no glows, hence the test.
    for (engine::Sprite* glow : {firstGlow_, secondGlow_})
        if (glow) glow->SetRotation(glow->GetRotation() + kGlowDegreesPerSecond * dt);
    return true;
}

void Zombox::StepBlink(float dt) {
    // A positive countdown means open eyes. When it runs out the eyes shut, and eyesClosedTime_
    // takes over until they open and a new countdown is drawn.
    if (blinkCountdown_ > 0.0f) {
        blinkCountdown_ -= dt;
        if (blinkCountdown_ > 0.0f) return;
        eyesClosedTime_ = 0.0f;
        Manager().SpriteSetTexture(eyes_, "hud_zombox_eyes_blink.png");
        pupils_->SetVisible(false);
        return;
    }
    eyesClosedTime_ += dt;
    // Counting starts on the frame after the eyes shut, so they stay shut for at least 0.1 s even
    // when frames are long.
    if (eyesClosedTime_ < kEyesShutSeconds) return;
    blinkCountdown_ = EyesInterval();
    Manager().SpriteSetTexture(eyes_, "hud_zombox_eyes.png");
    pupils_->SetVisible(true);
}

void Zombox::StepLook(float dt) {
    if (lookCountdown_ > 0.0f) lookCountdown_ -= dt;
    if (lookCountdown_ > 0.0f) return;
    // Drawn separately from the blink, so the glances and blinks don't follow each other.
    lookCountdown_ = EyesInterval();
    SetEyesPosition();
}

void Zombox::SetEyesPosition() {
    if (!eyes_ || !pupils_) return;
    const auto place = static_cast<std::size_t>(engine::Random::Next()) % std::size(kPupilPlaces);
    // Measured from the eyes and not from the pupils' present place, so the shifts never add up.
    // The same place may come up twice in a row.
    pupils_->SetPosition(eyes_->GetPosition() + kPupilPlaces[place] * S());
}

void Zombox::Cleanup() {
    // Goes through the addresses of the members so that each is really set to null; the next Setup
    // then makes new pieces instead of using removed ones.
    for (engine::Sprite** piece : {&box_, &eyes_, &pupils_, &firstGlow_, &secondGlow_, &chanceBackground_, &square_}) {
        if (*piece) (*piece)->RemoveFromParent();
        *piece = nullptr;
    }
    for (engine::Label** label : {&chanceLabel_, &squareLabel_}) {
        if (*label) (*label)->RemoveFromParent();
        *label = nullptr;
    }
    StopAllActions();
    GameObject::Cleanup();
}
