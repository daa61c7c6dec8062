/*
 * Drives a cat in one of two roles, fixed by the giftCat flag of Setup: one lives at home and
 * roams the plots for points when tapped, the other brings a box that the player holds to open.
 * state_ says what the cat is doing, while pose_ picks its pictures, anchor and breathing speed.
 * update advances both roles, and a running action on the body pauses breathing, roaming and
 * meowing until it ends. For the gift cat, Spawn starts a visit, BeginCollectGift and
 * AbortCollectGift follow the hold, and Hide ends the visit.
 */
#include "farm/cat.h"

#include <array>
#include <string>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/state/zombie_plot_record.h"

namespace {

using engine::Vec2;

// Per pose: pictures, the body's anchor x, where the eyes sit, how fast the cat breathes.
struct CatPoseRow {
    const char* body;
    const char* eyes;
    const char* eyesClosed;
    float anchorX;
    Vec2 eyesOffset;
    float breathingSpeed;
};
// Row indexes this table with the value of CatPose, so the order of the rows must match the enum.
// The fourth row has no eye pictures, so the eyes need a null test before use.
constexpr std::array<CatPoseRow, 5> kPoses{{
    {"cat_pose1_body.png", "cat_pose1_eyes.png", "cat_pose1_eyes_blink.png", 0.56f, {-12, 77}, 0.08f},
    {"cat_pose2_body.png", "cat_pose2_eyes.png", "cat_pose2_eyes_blink.png", 0.53f, {-40, 78}, 0.05f},
    {"cat_pose3_body.png", "cat_pose3_eyes.png", "cat_pose3_eyes_blink.png", 0.41f, {-10, 78}, 0.16f},
    {"cat_pose4_body.png", nullptr, nullptr, 0.6f, {0, 0}, 1.0f},
    {"cat_pose5_body.png", "cat_pose5_eyes.png", "cat_pose5_eyes_blink.png", 0.55f, {-4, 79}, 0.08f},
}};

// A pose outside the table gives null, and each caller has its own fallback for that.
const CatPoseRow* Row(CatPose pose) {
    const int i = static_cast<int>(pose);
    return i >= 0 && i < static_cast<int>(kPoses.size()) ? &kPoses[i] : nullptr;
}

constexpr int kHomePlot = 6;
constexpr Vec2 kHomeOffset{-40, 280};
constexpr int kHomeZ = 4;
constexpr int kGiftPlot = 3;
constexpr Vec2 kGiftOffset{180, -180};
constexpr Vec2 kOnPlotOffset{140, -60};
constexpr Vec2 kScoreLabelOffset{0, 150};
constexpr int kEpicType = 2;
constexpr int kBellyDanceMode = 5;
constexpr int kSacrificeMode = 3;

constexpr float kPopSeconds = 0.5f;
constexpr float kBreathTop = 1.0f;
constexpr float kBreathBottom = 0.94f;
// A breath sinks from 1.0 to 0.94, jumps to 0.96 and rises again. At speed 0.08 that is 0.75 s
// down and 0.5 s up.
constexpr float kBreathRestart = 0.96f;
constexpr float kWatchSeconds = 2.0f;
constexpr float kPlaySeconds = 1.5f;
constexpr float kEmptyPlotSeconds = 4.0f;
constexpr int kPlaysPerPlot = 2;
constexpr float kBlinkClosedSeconds = 0.2f;

constexpr float kBoxScaleClosed = 0.4f;
constexpr float kBoxRiseSeconds = 1.5f;
constexpr float kBoxRiseHeight = 190.0f;
constexpr float kBoxRisePeriod = 0.3f;
constexpr float kHoldLabelHeight = 100.0f;
// The box shakes faster and less widely while it is held: 8 degrees from edge to edge at 160 a
// second take 0.05 s, against 12 at 120, or 0.1 s, for the idle wobble.
constexpr float kOpeningSwingSpeed = 160.0f;
constexpr float kOpeningSwing = 4.0f;
constexpr float kWobbleSpeed = 120.0f;
constexpr float kWobbleSwing = 6.0f;
constexpr int kWobbleSwingsPerBurst = 7;
constexpr float kWobbleRest = 3.0f;
constexpr float kGlowTurnSpeed = 90.0f;
constexpr float kGlowScales[2] = {0.15f, 0.1f};
constexpr float kSecondGlowRotation = 22.5f;
constexpr engine::Color3B kGlowColour{154, 255, 154};
constexpr engine::Color3B kHoldColour{255, 254, 179};
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
constexpr float kArriveSeconds = 0.6f;
constexpr float kLeaveSeconds = 0.5f;

float MeowInterval() { return static_cast<float>(engine::Random::Between(20.0, 5.0)); }
float BlinkInterval() { return static_cast<float>(engine::Random::Between(2.5, 0.5)); }

}  // namespace

Cat::~Cat() = default;

bool Cat::init() {
    state_ = CatState::Resting;
    pose_ = CatPose::None;
    facing_ = 0;
    // These stay null for the cat without a gift; Hide and BeginCollectGift test giftBox_ for
    // that.
    giftBox_ = glow1_ = glow2_ = nullptr;
    holdLabel_ = nullptr;
    return true;
}

void Cat::Setup(bool giftCat, VisitorHooks hooks) {
    hooks_ = std::move(hooks);
    giftCat_ = giftCat;
    auto body = engine::Sprite::Create(kPoses[0].body);
    body->SetAnchorPoint({0.5f, 0.0f});
    body_ = Add(body, 0);
    eyes_ = Add(engine::Sprite::Create(kPoses[0].eyes), 1);

    meowCountdown_ = MeowInterval();
    blinkCountdown_ = BlinkInterval();
    eyesClosedTime_ = 0.0f;
    breathingScale_ = 1.0f;
    breathingDirection_ = -1.0f;

    if (giftCat_) {
        SetPose(CatPose::WithGift, -1, true);
        giftBox_ = Add(engine::Sprite::Create("gift_box.png"), 3);
        // The layers run from body 0 and eyes 1 through glows 2 and box 3 to the label at 4, so
        // the box covers its glows.
        engine::Sprite** glows[2] = {&glow1_, &glow2_};
        for (int i = 0; i < 2; ++i) {
            auto glow = engine::Sprite::Create("fx_readytocollect.png");
            glow->SetScale(kGlowScales[i]);
            glow->SetColor(kGlowColour);
            *glows[i] = Add(glow, 2);
        }
        glow2_->SetRotation(kSecondGlowRotation);
        auto label = engine::Label::CreateWithBMFont("HOLD", "font_outlined.fnt");
        label->SetScale(0.7f);
        label->SetColor(kHoldColour);
        holdLabel_ = Add(label, 4);
    } else {
        SetPose(CatPose::Home, -1, true);
    }
    // SetPose has just started a pop from scale 0; writing the breathing scale over it would show
    // the cat at full size at once.
    if (BodyIsStill()) SetBodyScale();
    UpdateBodyParts();
    ScheduleUpdate();
}

// A facing of -1 keeps the present one, and 1 mirrors the cat. Home and WithGift also move the cat
// to their own place; for the other poses the position is left to the caller.
void Cat::SetPose(CatPose pose, int facing, bool pop) {
    pose_ = pose;
    poseTime_ = 0.0f;
    const CatPoseRow* row = Row(pose);
    if (row) {
        body_->SetPicture(row->body);
        if (row->eyes) eyes_->SetPicture(row->eyes);
    }
    if (pose == CatPose::Home) {
        SetPosition(hooks_.PlotPosition(kHomePlot) + hooks_.Units(kHomeOffset));
        SetLocalZOrder(kHomeZ);
    } else if (pose == CatPose::Playing) {
        // Counted here, so each entry into Playing is one play; ChooseZombiePlotAndSpawn sets the
        // count back to 0.
        ++playCount_;
    } else if (pose == CatPose::WithGift) {
        SetPosition(hooks_.PlotPosition(kGiftPlot) + hooks_.Units(kGiftOffset));
    }
    if (facing != -1) {
        facing_ = facing;
        body_->SetFlippedX(facing_ == 1);
        eyes_->SetFlippedX(facing_ == 1);
    }
    // Must follow the changes to pose_ and facing_, as the anchor depends on both.
    body_->SetAnchorPoint({GetBodyAnchorPointX(), 0.0f});
    eyes_->SetVisible(pose != CatPose::Playing);
    if (pop) {
        Pop(eyes_);
        Pop(body_);
    }
}

// Earlier actions are stopped first, or two of them would set the same scale. Until this one ends
// BodyIsStill is false for the body, so the pose's time does not start yet.
void Cat::Pop(engine::Node* part) {
    part->StopAllActions();
    part->SetScale(0.0f);
    part->Run(engine::EaseBackOut(engine::ScaleTo(kPopSeconds, 1.0f)));
}

void Cat::SetState(CatState state) {
    state_ = state;
    if (state == CatState::Resting) SetPose(CatPose::Home, 0, true);
}

// A flipped picture needs a mirrored anchor to keep the same point of the cat on its position:
// 0.41 becomes 0.59.
float Cat::GetBodyAnchorPointX() const {
    const CatPoseRow* row = Row(pose_);
    if (!row) return 0.5f;
    return facing_ == 1 ? 1.0f - row->anchorX : row->anchorX;
}

Vec2 Cat::GetEyesDeltaPos() const {
    const CatPoseRow* row = Row(pose_);
    if (!row) return {};
    const float x = hooks_.Units(row->eyesOffset.x);
    // The height follows the breathing: an offset of 77 at scale 0.94 becomes about 72.4, so the
    // eyes sink with the body.
    return {facing_ == 1 ? -x : x, hooks_.Units(row->eyesOffset.y) * breathingScale_};
}

void Cat::UpdateBodyParts() {
    // While an action runs, the scale belongs to it; breathing takes over afterwards.
    if (BodyIsStill()) SetBodyScale();
    eyes_->SetPosition(GetEyesDeltaPos());
}

void Cat::SetBodyScale() {
    body_->SetScaleX(1.0f);
    body_->SetScaleY(breathingScale_);
}

bool Cat::BodyIsStill() const { return body_->GetNumberOfRunningActions() == 0; }

bool Cat::IsPointInside(Vec2 point) const { return IsPointOnVisiblePart(point, *this, body_); }

void Cat::update(float dt) {
    if (!IsVisible() || !body_) return;
    if (BodyIsStill()) {
        Breathe(dt);
        poseTime_ += dt;
        if (!giftCat_ && state_ != CatState::Resting) {
            roamingTime_ += dt;
            // The trip's time limit comes before Roam, so a cat whose time is up goes home instead
            // of choosing another plot.
            if (roamingTime_ >= kRoamingSeconds) {
                SetState(CatState::Resting);
            } else {
                Roam();
            }
        }
        Meow(dt);
    }
    if (giftCat_) {
        // The branches are exclusive, so the gift's waiting time starts with the update after the
        // arrival has finished.
        if (state_ == CatState::Appearing && BodyIsStill()) {
            state_ = CatState::Resting;
        } else if (state_ == CatState::Resting) {
            UpdateGiftCat(dt);
        } else if (state_ == CatState::Leaving && BodyIsStill()) {
            state_ = CatState::Gone;
            SetVisible(false);
            // A cat that has gone gets no more updates until Spawn schedules them again.
            UnscheduleUpdate();
            if (hooks_.onCatHide) hooks_.onCatHide(*this);
            return;
        }
    }
    if (HasEyesAnim()) Blink(dt);
    UpdateBodyParts();
}

void Cat::Breathe(float dt) {
    const CatPoseRow* row = Row(pose_);
    const float speed = row ? row->breathingSpeed : kPoses[0].breathingSpeed;
    breathingScale_ += speed * breathingDirection_ * dt;
    // Testing the direction as well keeps the start stable: at scale 1.0 and moving down, the top
    // limit does not apply.
    if (breathingDirection_ > 0.0f && breathingScale_ >= kBreathTop) {
        breathingScale_ = kBreathTop;
        breathingDirection_ = -1.0f;
    } else if (breathingDirection_ < 0.0f && breathingScale_ <= kBreathBottom) {
        breathingScale_ = kBreathRestart;
        breathingDirection_ = 1.0f;
    }
}

// On a plot with zombies the cat watches 2 s, plays 1.5 s and does both once more, then moves on:
// 7 s in all, not counting the pop. On an empty plot it moves on after 4 s.
void Cat::Roam() {
    switch (pose_) {
        case CatPose::Playing:
            if (poseTime_ >= kPlaySeconds) {
                if (playCount_ == kPlaysPerPlot) {
                    ChooseZombiePlotAndSpawn(false);
                } else {
                    // Without a pop or a new facing, the cat changes back in place and its time on
                    // the plot runs straight on.
                    SetPose(CatPose::Watching, -1, false);
                }
            }
            break;
        case CatPose::Waiting:
            if (poseTime_ >= kEmptyPlotSeconds) ChooseZombiePlotAndSpawn(false);
            break;
        case CatPose::Watching:
            if (poseTime_ >= kWatchSeconds) PlayWithZombies();
            break;
        default:
            break;
    }
}

void Cat::PlayWithZombies() {
    SetPose(CatPose::Playing, -1, false);
    // With epic zombies on 3 plots a play earns 5 + 5 * 3 = 20 points.
    const int points = 5 + 5 * hooks_.PlotsWithZombieType(kEpicType);
    hooks_.AddScore(points, true);
    hooks_.SpawnItemCollect({hooks_.PlotPosition(plot_) + hooks_.Units(kScoreLabelOffset), "+" + std::to_string(points),
                             "icon_war_point.png"});
}

void Cat::Meow(float dt) {
    // Returning before the countdown is touched pauses it, so a meow that falls due during play
    // comes after it.
    if (pose_ == CatPose::Playing) return;
    if (giftCat_ && state_ != CatState::Resting) return;
    meowCountdown_ -= dt;
    if (meowCountdown_ > 0.0f) return;
    meowCountdown_ = MeowInterval();
    hooks_.PlayAudio(pose_ == CatPose::Home ? "cat_meow_short" : "cat_meow_long");
}

// update calls this only when HasEyesAnim allows it. Unlike breathing it does not wait for the
// body to be still, so the cat can blink during a pop.
void Cat::Blink(float dt) {
    if (blinkCountdown_ > 0.0f) {
        blinkCountdown_ -= dt;
        if (blinkCountdown_ <= 0.0f) {
            eyesClosedTime_ = 0.0f;
            ShowEyesOpen(false);
        }
        return;
    }
    eyesClosedTime_ += dt;
    if (eyesClosedTime_ >= kBlinkClosedSeconds) {
        blinkCountdown_ = BlinkInterval();
        ShowEyesOpen(true);
    }
}

void Cat::ShowEyesOpen(bool open) {
    const CatPoseRow* row = Row(pose_);
    if (row && row->eyes) eyes_->SetPicture(open ? row->eyes : row->eyesClosed);
}

// With anyPlot false the cat has to leave its present plot. A tap passes true, since plot_ then
// only holds where an earlier trip ended.
void Cat::ChooseZombiePlotAndSpawn(bool anyPlot) {
    if (state_ == CatState::Resting) state_ = CatState::Roaming;
    int plot = engine::Random::Next() % kPlotCount;
    // Draws until the plot differs, which needs kPlotCount to be above 1.
    if (!anyPlot) {
        while (plot == plot_) plot = engine::Random::Next() % kPlotCount;
    }
    plot_ = plot;
    playCount_ = 0;
    // Draws of 50 to 99 give 1, so both sides are equally likely.
    const int facing = engine::Random::Next() % 100 > 49 ? 1 : 0;
    SetPose(hooks_.ZombieCountOnPlot(plot_) >= 1 ? CatPose::Watching : CatPose::Waiting, facing, true);
    const Vec2 offset = hooks_.Units(kOnPlotOffset);
    const Vec2 place = hooks_.PlotPosition(plot_);
    // Facing 1 mirrors only x: the offset {140, -60} becomes {-140, -60}, on the other side of the
    // plot at the same height.
    SetPosition(facing == 1 ? place - Vec2{offset.x, -offset.y} : place + offset);
    SetLocalZOrder(hooks_.PlotZOrder(plot_) + 1);
}

void Cat::OnTapped() {
    // In this mode a tap pays at once, whatever the cat's state, and returns before a trip can
    // start.
    if (hooks_.GameMode() == kBellyDanceMode) {
        const int points = hooks_.PlotsWithZombieType(kEpicType) + 1;
        hooks_.AddScore(points, true);
        float angle = static_cast<float>(15.0 * engine::Random::Unit());
        // Tilts the label's upward direction to the left or right at random, so that labels from
        // quick taps spread out.
        if (engine::Random::Next() % 100 < 49) angle = -angle;
        hooks_.SpawnItemCollect({GetPosition() + hooks_.Units(kScoreLabelOffset), "+" + std::to_string(points),
                                 "icon_war_point.png", 2.0f, 0.5f,
                                 engine::Vec2{0.0f, 1.0f}.Rotated(angle * kDegreesToRadians)});
        return;
    }
    // Taps during a trip do nothing; they neither extend it nor count towards the achievement.
    if (state_ != CatState::Resting) return;
    roamingTime_ = 0.0f;
    ChooseZombiePlotAndSpawn(true);
    hooks_.IncrementAchievement(kPlayAchievementGroup, 1);
    hooks_.PlayAudio("cat_tap_meow");
}

void Cat::OnGameModeChanged(int mode) {
    const bool sitsStill = mode == kSacrificeMode || mode == kBellyDanceMode;
    if (state_ == CatState::Resting) {
        if (sitsStill) {
            // The state stays Resting, so Roam is not called and the cat waits at home until the
            // mode changes again.
            SetPose(CatPose::Waiting, -1, true);
        } else if (pose_ != CatPose::Home) {
            SetPose(CatPose::Home, -1, true);
        }
    } else if (state_ == CatState::Roaming && sitsStill) {
        // Going to Resting first brings the cat home and restores its layer; the Waiting pose
        // alone would leave it on its plot. The second pop replaces the first.
        SetState(CatState::Resting);
        SetPose(CatPose::Waiting, 0, true);
    }
}

// --- The gift cat ---------------------------------------------------------------------------------------------

void Cat::Spawn() {
    if (!giftCat_) return;
    SetVisible(true);
    ScheduleUpdate();
    for (engine::Node* part : {static_cast<engine::Node*>(body_), static_cast<engine::Node*>(eyes_)}) {
        part->SetVisible(true);
        part->StopAllActions();
        part->SetScaleY(0.0f);
        part->Run(engine::EaseBackOut(engine::ScaleTo(kArriveSeconds, 1.0f)));
    }
    // Box and glows start at the cat's origin and rise together. That takes 1.5 s and the cat's
    // arrival 0.6 s, so the box is still moving when the cat comes to rest.
    const Vec2 top{0.0f, hooks_.Units(kBoxRiseHeight)};
    engine::Sprite* risers[3] = {giftBox_, glow1_, glow2_};
    for (engine::Sprite* riser : risers) {
        riser->StopAllActions();
        riser->SetVisible(true);
        riser->SetPosition({0.0f, 0.0f});
        riser->Run(engine::EaseElasticOut(engine::MoveTo(kBoxRiseSeconds, top), kBoxRisePeriod));
    }
    giftBox_->SetScale(kBoxScaleClosed);
    giftBox_->SetRotation(0.0f);
    glow1_->SetRotation(0.0f);
    glow2_->SetRotation(kSecondGlowRotation);
    holdLabel_->SetVisible(false);
    wobblePause_ = 0.0f;
    openingSound_ = -1;
    boxState_ = CatBoxState::Closed;
    openingTime_ = 0.0f;
    state_ = CatState::Appearing;
    hasGift_ = true;
    giftOpened_ = false;
    giftTimeLeft_ = kGiftWaitSeconds;
    hooks_.PlayAudio("cat_has_gift");
}

void Cat::Hide() {
    // A second call would start the shrinking over and could log the missed gift twice.
    if (state_ == CatState::Leaving) return;
    state_ = CatState::Leaving;
    for (engine::Node* part : {static_cast<engine::Node*>(body_), static_cast<engine::Node*>(eyes_)}) {
        part->SetVisible(true);
        // Drops the breathing scale, so the cat shrinks from its full height.
        part->SetScaleY(1.0f);
        part->StopAllActions();
        part->Run(engine::EaseBackIn(engine::ScaleTo(kLeaveSeconds, 0.0f)));
    }
    if (giftBox_) {
        giftBox_->SetVisible(false);
        glow1_->SetVisible(false);
        glow2_->SetVisible(false);
        holdLabel_->SetVisible(false);
    }
    if (HasGift(false)) hooks_.LogEvent("cat_gift_missed");
}

void Cat::UpdateGiftCat(float dt) {
    // The waiting time stands still during a hold, so the cat cannot leave halfway through one. It
    // runs on after the box is opened, and the cat goes when it ends.
    if (boxState_ != CatBoxState::Opening) {
        giftTimeLeft_ -= dt;
        if (giftTimeLeft_ <= 0.0f) Hide();
    }
    if (boxState_ == CatBoxState::Opening) {
        OpenBox(dt);
    } else if (boxState_ == CatBoxState::Closed) {
        WobbleBox(dt);
    }
    if (giftBox_->IsVisible()) {
        for (engine::Sprite* glow : {glow1_, glow2_})
            if (glow->IsVisible()) glow->SetRotation(glow->GetRotation() + kGlowTurnSpeed * dt);
    }
}

void Cat::OpenBox(float dt) {
    openingTime_ += dt;
    float rotation = giftBox_->GetRotation() + wobbleDirection_ * kOpeningSwingSpeed * dt;
    // Clamping to the edge as the direction turns keeps the next step inside the range; otherwise
    // a long frame could leave the box outside and turn it again at once.
    if (rotation > kOpeningSwing || rotation < -kOpeningSwing) {
        rotation = rotation > 0.0f ? kOpeningSwing : -kOpeningSwing;
        wobbleDirection_ = -wobbleDirection_;
    }
    giftBox_->SetRotation(rotation);
    // The scale doubles as the progress of the hold: it runs from 0.4 to 1.0, so half of
    // kHoldToOpenSeconds gives 0.7.
    float progress = openingTime_ / kHoldToOpenSeconds * (1.0f - kBoxScaleClosed) + kBoxScaleClosed;
    if (progress >= 1.0f) {
        progress = 1.0f;
        boxState_ = CatBoxState::Opened;
        giftOpened_ = true;
        giftBox_->SetVisible(false);
        glow1_->SetVisible(false);
        glow2_->SetVisible(false);
        holdLabel_->SetVisible(false);
        openingSound_ = -1;  // the opening sound is left to finish
        hooks_.PlayAudio("giftbox_open");
        // The box's position is relative to the cat, so the cat's own is added to give a place
        // among the cat's siblings.
        if (hooks_.onCatGiftBoxOpen) hooks_.onCatGiftBoxOpen(GetPosition() + giftBox_->GetPosition());
    }
    giftBox_->SetScale(progress);
    holdLabel_->SetPosition(giftBox_->GetPosition() + Vec2{0.0f, hooks_.Units(kHoldLabelHeight * progress)});
}

// A burst turns 7 times at the edges, swings back to the middle and rests 3 s. Starting upright it
// takes about 0.05 + 6 * 0.1 + 0.05 = 0.7 s.
void Cat::WobbleBox(float dt) {
    // The exact test against 0 works because the end of a rest stores exactly 0.
    if (wobblePause_ == 0.0f && giftBox_->IsVisible() && giftBox_->GetNumberOfRunningActions() == 0) {
        float rotation = giftBox_->GetRotation() + wobbleDirection_ * kWobbleSpeed * dt;
        if (wobbleSwings_ < kWobbleSwingsPerBurst) {
            if (rotation > kWobbleSwing || rotation < -kWobbleSwing) {
                rotation = rotation > 0.0f ? kWobbleSwing : -kWobbleSwing;
                wobbleDirection_ = -wobbleDirection_;
                // Counts turns at an edge, not passes through the middle.
                ++wobbleSwings_;
            }
        } else if ((wobbleDirection_ > 0.0f && rotation >= 0.0f) || (wobbleDirection_ < 0.0f && rotation <= 0.0f)) {
            rotation = 0.0f;
            wobblePause_ = kWobbleRest;
        }
        giftBox_->SetRotation(rotation);
        return;
    }
    // Also reached while the box is still rising. The pause is 0 then, so each such update clears
    // the swing count and draws a direction, which readies the first burst.
    wobblePause_ -= dt;
    if (wobblePause_ <= 0.0f) {
        wobbleSwings_ = 0;
        wobblePause_ = 0.0f;
        wobbleDirection_ = engine::Random::Next() % 100 <= 48 ? -1.0f : 1.0f;
    }
}

void Cat::BeginCollectGift() {
    // A box is opened once: an opened one cannot be held again.
    if (state_ != CatState::Resting || !giftBox_ || boxState_ != CatBoxState::Closed) return;
    boxState_ = CatBoxState::Opening;
    openingTime_ = 0.0f;
    // The handle is kept so that AbortCollectGift can cut the sound off.
    openingSound_ = hooks_.PlayAudio("zombox_prepare_explode");
    giftBox_->SetRotation(0.0f);
    holdLabel_->SetVisible(true);
    holdLabel_->SetPosition(giftBox_->GetPosition() +
                            Vec2{0.0f, hooks_.Units(kHoldLabelHeight * giftBox_->GetScale())});
}

// Letting go early loses all progress, and the next hold starts from 0. After the box has opened
// this does nothing, so releasing the finger then cannot close it again.
void Cat::AbortCollectGift() {
    if (boxState_ != CatBoxState::Opening) return;
    openingTime_ = 0.0f;
    // No pause and no swings counted: the box starts a full burst with the next update.
    wobblePause_ = 0.0f;
    wobbleSwings_ = 0;
    boxState_ = CatBoxState::Closed;
    giftBox_->SetRotation(0.0f);
    giftBox_->SetScale(kBoxScaleClosed);
    holdLabel_->SetVisible(false);
    hooks_.StopAudio(openingSound_);
    openingSound_ = -1;
}
