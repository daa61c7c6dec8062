/*
 * Animates one commando: twelve sprites hung on one another, a muzzle flash and a punch meter, all
 * driven by a state machine. Setup has to run first, since it builds the sprites the other methods
 * use; Spawn or LoadState then starts the per-frame update. An update first moves the state on,
 * then turns the face, runs the mouth and voice, places the parts and last redraws the meter.
 * After set-up the state changes through SetState, which runs the entry actions and then shows the
 * props that go with the new state. The raid's phase, the game mode, sounds and rewards come and
 * go through the hooks.
 */
#include "farm/commando.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "model/state/archive.h"
#include "model/state/side_features.h"

namespace {

using engine::Vec2;

// Setup stores the sprite of row n in parts_[n], so the rows must stay in the order of the part
// indices such as kLegs. The anchor is the point about which the part turns and scales, so it has
// to fit its picture.
struct PartRow {
    const char* picture;
    Vec2 anchor;
    int z;
};
// Legs, body, head, eyes, mouth, front arm, back arm, rose arm, backpack arm, pistol, sandwich, phone screen.
constexpr std::array<PartRow, 12> kParts{{
    {"commando_legs.png", {0.5f, 0.0f}, 31},
    {"commando_body.png", {0.5f, 0.13f}, 30},
    {"commando_head_v1.png", {0.52f, 0.16f}, 32},
    {"commando_eyes.png", {0.5f, 0.5f}, 33},
    {"commando_mouth1.png", {0.0f, 0.5f}, 33},
    {"commando_hand_front.png", {0.15f, 0.55f}, 36},
    {"commando_hand_back.png", {0.55f, 0.25f}, 35},
    {"commando_hand_rose.png", {0.12f, 0.49f}, 29},
    {"commando_hand_backpack.png", {0.7f, 0.63f}, 29},
    {"commando_pistol.png", {0.26f, 0.3f}, 34},
    {"commando_sandwich.png", {0.5f, 0.0f}, 37},
    {"commando_play_screen.png", {0.5f, 0.5f}, 37},
}};
// Indexed by mouth_ - 1 and counted from the head's position in hook units: mouth 3 sits at {-19,
// 0}. A new mouth picture needs an entry here and a wider range in ChangeMouth.
constexpr std::array<Vec2, 5> kMouthOffsets{{{-10, 5}, {14, 4}, {-19, 0}, {-14, 0}, {-7, -2}}};

// Also the time between two shots when CalcAttackDeltaState replays a stretch of time.
constexpr float kAimSeconds = 3.0f;
// Scale regained per second: from 0.9 back to 1.0 takes 0.1 / 0.8 = 0.125 s, which sets the pace
// of a burst.
constexpr float kRecoilSpeed = 0.8f;
// Shoot divides by 0.1, the gap between this value and 1; change both together or the arm no
// longer starts at the full recoil angle.
constexpr float kRecoilScale = 0.9f;
constexpr float kRecoilDegrees = -4.0f;
constexpr float kFlashSeconds = 0.05f;
constexpr float kRoseVisitSeconds = 10.0f;
constexpr float kSelfieSeconds = 3.0f;
// Punches taken off per second beside the dancer, so a visit of 10 s heals about 50 at most.
constexpr int kHealPerSecond = 5;
constexpr float kMeterHideAfter = 2.0f;
constexpr float kMeterWidth = 122.0f;
constexpr float kSpawnSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.5f;
constexpr double kVoiceGap = 5.0;
constexpr float kHeadReturnSpeed = 50.0f;
constexpr int kBellyDanceMode = 5;
constexpr int kNormalMode = 0;
constexpr Vec2 kRosePointFromPlot8{-700.0f, -160.0f};
// Far above the time limits of the states, so a state time set to this counts as run out at the
// next update.
constexpr float kForever = 999999.0f;

// Unit scales the span: a draw of 0.5 turns Between(4, 6) into 5.
float Between(double low, double high) { return static_cast<float>(low + (high - low) * engine::Random::Unit()); }

// The pictures of both arms, and where each turns, for hands that hold nothing, the phone or the selfie.
struct ArmLook {
    const char* front;
    Vec2 frontAnchor;
    const char* back;
    Vec2 backAnchor;
};
constexpr ArmLook kHandsFree{"commando_hand_front.png", {0.15f, 0.55f}, "commando_hand_back.png", {0.55f, 0.25f}};
constexpr ArmLook kPhoneArms{
    "commando_hand_front_play.png", {0.1f, 0.82f}, "commando_hand_back_play.png", {0.8f, 0.1f}};
constexpr ArmLook kSelfieArms{
    "commando_hand_front_selfie.png", {0.65f, 0.96f}, "commando_hand_back_selfie.png", {0.25f, 0.1f}};

// Picture and anchor change together because the arms turn about different points in each picture.
// Rotation and drawing order stay as they were, so the caller sets those.
void WearArms(engine::Sprite* front, engine::Sprite* back, const ArmLook& look) {
    front->SetPicture(look.front);
    front->SetAnchorPoint(look.frontAnchor);
    back->SetPicture(look.back);
    back->SetAnchorPoint(look.backAnchor);
}

// An offset turned clockwise by a node's rotation in degrees.
Vec2 Turned(Vec2 offset, float degrees) { return offset.Rotated(-degrees * 3.14159265f / 180.0f); }
// Lets an offset shrink with its holder: legs squashed to 0.95 in height bring a part 100 above
// them down to 95.
Vec2 Scaled(Vec2 offset, const engine::Node& by) { return {offset.x * by.GetScaleX(), offset.y * by.GetScaleY()}; }

bool ShowsPistol(CommandoState s) { return s != CommandoState::PlayingOnPhone && s != CommandoState::TakingSelfie; }

}  // namespace

Commando::~Commando() = default;

bool Commando::init() {
    parts_.fill(nullptr);
    eyesLift_ = 1.0f;
    return true;
}

// The hooks are stored first because the sizes and offsets below are converted with hooks_.Units.
void Commando::Setup(int index, VisitorHooks hooks) {
    hooks_ = std::move(hooks);
    index_ = index;
    state_ = CommandoState::Hidden;
    stateTime_ = 0.0f;
    punchesTaken_ = 0;
    mouth_ = 1;
    mouthCountdown_ = 0.0f;
    // The node must already stand in its place when Setup is called: this position is where
    // ReturnHome brings it back to.
    home_ = GetPosition();
    for (int part = 0; part < kPartCount; ++part) {
        auto sprite = engine::Sprite::Create(kParts[part].picture);
        sprite->SetAnchorPoint(kParts[part].anchor);
        // The node takes the sprite over; parts_ keeps a plain pointer for posing it.
        parts_[part] = Add(std::move(sprite), kParts[part].z);
    }
    parts_[kSandwich]->SetRotation(-30.0f);
    parts_[kScreen]->SetVisible(false);
    auto flash = engine::Sprite::Create("fx_pistol.png");
    // Anchored at the middle of its left edge, the flash spreads to the right from the muzzle.
    flash->SetAnchorPoint({0.0f, 0.5f});
    flash->SetVisible(false);
    flash_ = Add(std::move(flash), 34);

    auto back = engine::Sprite::Create("empty_texture.png");
    back->SetColor(engine::Color3B::Black());
    back->SetTextureRect({0.0f, 0.0f, hooks_.Units(132.0f), hooks_.Units(26.0f)});
    back->SetPosition({0.0f, hooks_.Units(270.0f)});
    meterBack_ = Add(std::move(back), 28);
    auto bar = engine::Sprite::Create("empty_texture.png");
    bar->SetColor({15, 233, 15});
    bar->SetAnchorPoint({0.0f, 0.5f});
    bar->SetTextureRect({0.0f, 0.0f, hooks_.Units(kMeterWidth), hooks_.Units(18.0f)});
    // 61 is half of the bar's 122 units, so a full bar is centred on the meter. Its anchor at the
    // left edge makes it shorten from the right as punches land.
    bar->SetPosition(meterBack_->GetPosition() - Vec2{hooks_.Units(61.0f), 0.0f});
    meterBar_ = Add(std::move(bar), 29);
    HidePunchMeter(true);

    // The offsets for body and head come from the pictures' own heights, so they can be measured
    // only once the sprites exist. The factor 0.87 sinks the head a little into the top of the
    // body.
    bodyOffset_ = {0.0f, parts_[kLegs]->GetContentSize().height};
    headOffset_ = {0.0f, parts_[kBody]->GetContentSize().height * 0.87f};
    eyesOffset_ = hooks_.Units(Vec2{10, 42});
    frontArmOffset_ = hooks_.Units(Vec2{-32, 28});
    backArmOffset_ = hooks_.Units(Vec2{50, -2});
    roseArmOffset_ = hooks_.Units(Vec2{12, 32});
    backpackArmOffset_ = hooks_.Units(Vec2{16, 48});
    pistolOffset_ = hooks_.Units(Vec2{69, 0});
    sandwichOffset_ = hooks_.Units(Vec2{-6, 24});
    flashOffset_ = hooks_.Units(Vec2{54, 32});
    UpdateBodyParts();
    SetVisible(false);
}

// The grow-in has to start before the next update. Arriving lasts as long as the legs have a
// running action, and entering that state starts none.
void Commando::Spawn(int type) {
    ScheduleUpdate();
    type_ = type;
    timeSinceLastAttack_ = 0.0f;
    punchesTaken_ = 0;
    parts_[kHead]->SetPicture(type == 0 ? "commando_head_v1.png" : "commando_head_v2.png");
    flash_->SetVisible(false);
    SetState(CommandoState::Arriving);
    RunSpawnAnim();
    SetVisible(true);
    SetRotation(0.0f);
}

CommandoState Commando::ArrivalState() const {
    switch (hooks_.RaidPhase()) {
        case kRaidRetreat:
            return CommandoState::Retreating;
        case kRaidAttack:
            return CommandoState::Aiming;
        default:
            return CommandoState::Preparing;
    }
}

// Resets the state's clock and the eyes, runs the entry actions, then sets the props. Entry
// actions may overwrite the clock, as Aiming does with its random start.
void Commando::SetState(CommandoState next) {
    stateTime_ = 0.0f;
    eyesLift_ = 1.0f;
    parts_[kScreen]->SetVisible(false);
    // Read before state_ is overwritten below, since it asks about the state being left.
    const bool fromPhone = state_ == CommandoState::PlayingOnPhone || state_ == CommandoState::TakingSelfie;
    // Going from the selfie back to the phone needs no swap here, because PrepareForPlayingState
    // puts on its own arms.
    if (fromPhone && (next == CommandoState::Aiming || next == CommandoState::Retreating))
        WearArms(parts_[kFrontArm], parts_[kBackArm], kHandsFree);
    // The entry actions see the new state: the breathing nods as that state does.
    state_ = next;
    EnterState(next);
    ShowPartsOf(next);
    // Has to follow ShowPartsOf, which gives an arriving commando the sandwich and the plain back
    // arm; in a raid the pose takes them away again.
    if (next == CommandoState::Arriving) PoseForRaidPhase();
}

void Commando::EnterState(CommandoState next) {
    switch (next) {
        case CommandoState::Hidden:
            SetVisible(false);
            // A hidden commando gets no updates, so leaving this state also needs ScheduleUpdate,
            // as Spawn and LoadState call it.
            UnscheduleUpdate();
            break;
        case CommandoState::Arriving:
            EnterArriving();
            break;
        case CommandoState::Preparing:
            EnterPreparing();
            break;
        case CommandoState::Aiming:
            EnterAiming();
            break;
        case CommandoState::Shooting:
            // A burst of one to three shots: a draw of 5 gives 5 % 3 + 1 = 3.
            shotsLeft_ = engine::Random::Next() % 3 + 1;
            break;
        case CommandoState::Retreating:
            EnterRetreating();
            break;
        case CommandoState::Vanishing:
            EnterVanishing();
            break;
        case CommandoState::WalkingToDancer:
            EnterWalkingToDancer();
            break;
        case CommandoState::OfferingRose:
            EnterOfferingRose();
            break;
        case CommandoState::PlayingOnPhone:
            state_ = next;
            PrepareForPlayingState();
            // Relies on state_ being PlayingOnPhone already: the head then swings between 17 and
            // 20 degrees instead of -3 and 0.
            RunDefaultBodyAnim(1.0f);
            break;
        case CommandoState::TakingSelfie:
            EnterTakingSelfie();
            break;
    }
}

void Commando::EnterArriving() {
    parts_[kPistol]->SetVisible(true);
    mouthCountdown_ = Between(4, 6);
    // No pop here, because RunSpawnAnim grows the mouth in together with the other parts.
    ChangeMouth(engine::Random::Next() % 2 + 1, false);
}

void Commando::EnterPreparing() {
    parts_[kFrontArm]->SetRotation(90.0f);
    RunDefaultBodyAnim(1.0f);
    mouthCountdown_ = Between(4, 6);
    ChangeMouth(engine::Random::Next() % 2 + 1, true);
    voiceCountdown_ = Between(10, 20);
}

// Entered anew after each burst, so the pause between bursts varies: a draw of 0.25 starts the
// clock at 0.75 s and leaves 2.25 s to aim.
void Commando::EnterAiming() {
    // A random start in the aim spreads the shots of several commandos.
    stateTime_ = static_cast<float>(kAimSeconds * engine::Random::Unit());
    parts_[kFrontArm]->SetRotation(0.0f);
    RunDefaultBodyAnim(1.0f);
    // Exactly zero means switched off, as the rose visit and the selfie leave it. A countdown
    // still running is kept, so that returning from a burst does not put off the next mouth
    // change.
    if (mouthCountdown_ == 0.0f) {
        mouthCountdown_ = Between(4, 6);
        ChangeMouth(1, true);
    }
    if (voiceCountdown_ == 0.0f) voiceCountdown_ = Between(10, 20);
}

void Commando::EnterRetreating() {
    parts_[kFrontArm]->SetRotation(60.0f);
    RunDefaultBodyAnim(1.0f);
    voiceCountdown_ = Between(10, 20);
}

// Shrinks the parts to zero height. UpdateState waits for the legs' action to end and then hides
// the figure, so the legs must be among the parts that shrink.
void Commando::EnterVanishing() {
    parts_[kLegs]->StopAllActions();
    parts_[kHead]->StopAllActions();
    parts_[kLegs]->SetScale(1.0f);
    parts_[kHead]->SetRotation(0.0f);
    for (int part : {kLegs, kBody, kHead, kEyes, kFrontArm, kBackArm, kRoseArm, kBackpackArm, kPistol}) {
        parts_[part]->StopAllActions();
        // With no shrink running the legs are still at once, and the next update goes straight on
        // to Hidden.
        if (!hooks_.ReplayingTimeAway())
            parts_[part]->Run(engine::EaseBackIn(engine::ScaleTo(kShrinkSeconds, 1.0f, 0.0f)));
    }
}

// The commando is not moved step by step: it is put beside the dancer and grows in there. The end
// of that grow-in, 0.4 s later, counts as having arrived.
void Commando::EnterWalkingToDancer() {
    HidePunchMeter(true);
    RunSpawnAnim();
    SetOfferRosePosition();
    parts_[kHead]->SetRotation(0.0f);
    parts_[kFrontArm]->SetRotation(90.0f);
    parts_[kFrontArm]->SetPicture(kHandsFree.front);
    heartCountdown_ = Between(0.2, 0.6);
    // Zero stops the random mouth changes, so mouth 3 or 4 chosen below stays through the whole
    // visit until Arriving starts the countdown again.
    mouthCountdown_ = 0.0f;
    ChangeMouth(engine::Random::Next() % 2 + 3, false);
}

void Commando::EnterOfferingRose() {
    state_ = CommandoState::OfferingRose;
    // A factor of 0.75 quickens the breathing: a period of 0.36 s becomes 0.27 s.
    RunDefaultBodyAnim(0.75f);
    SetOfferRosePosition();
    healCountdown_ = 1.0f;
    voiceCountdown_ = Between(0.5, 1.0);
}

void Commando::EnterTakingSelfie() {
    state_ = CommandoState::TakingSelfie;
    WearArms(parts_[kFrontArm], parts_[kBackArm], kSelfieArms);
    parts_[kHead]->StopAllActions();
    // This tilt holds for the whole selfie: RunDefaultBodyAnim starts no head swing in this state,
    // and update leaves out FaceAndEyes, which would turn the head back.
    parts_[kHead]->SetRotation(-15.0f);
    mouthCountdown_ = 0.0f;
    ChangeMouth(engine::Random::Next() % 2 + 3, false);
    RunDefaultBodyAnim(1.0f);
    voiceCountdown_ = Between(0.3, 0.9);
}

// Which of the props the commando holds in each state.
void Commando::ShowPartsOf(CommandoState next) {
    const bool withRose = next == CommandoState::WalkingToDancer || next == CommandoState::OfferingRose;
    parts_[kPistol]->SetVisible(ShowsPistol(next));
    parts_[kSandwich]->SetVisible(next == CommandoState::Arriving || next == CommandoState::Preparing);
    // Back arm, rose arm and backpack arm take turns: these three lines show exactly one of them
    // in any state.
    parts_[kBackArm]->SetVisible(next != CommandoState::Retreating && !withRose);
    parts_[kRoseArm]->SetVisible(withRose);
    parts_[kBackpackArm]->SetVisible(next == CommandoState::Retreating);
}

// A commando who arrives mid-raid takes up the pose of the raid's phase at once.
void Commando::PoseForRaidPhase() {
    engine::Sprite* front = parts_[kFrontArm];
    // The angles match those set on entering Aiming (0), Retreating (60) and Preparing (90), so
    // the arm does not jump when the arrival ends and ArrivalState picks one of them.
    const int phase = hooks_.RaidPhase();
    if (phase == kRaidAttack) {
        front->SetRotation(0.0f);
        parts_[kSandwich]->SetVisible(false);
    } else if (phase == kRaidRetreat) {
        front->SetRotation(60.0f);
        parts_[kSandwich]->SetVisible(false);
        parts_[kBackArm]->SetVisible(false);
        parts_[kBackpackArm]->SetVisible(true);
    } else {
        front->SetRotation(90.0f);
    }
}

void Commando::PrepareForPlayingState() {
    parts_[kPistol]->SetVisible(false);
    parts_[kFrontArm]->SetRotation(0.0f);
    // Below the body's 30, so the arm that was drawn in front at 35 now passes behind the body.
    parts_[kBackArm]->SetLocalZOrder(29);
    WearArms(parts_[kFrontArm], parts_[kBackArm], kPhoneArms);
    parts_[kHead]->StopAllActions();
    parts_[kHead]->SetRotation(20.0f);
    parts_[kScreen]->SetVisible(true);
    flickerCountdown_ = Between(0.2, 0.4);
    // After this time UpdatePlayingOnPhone takes a selfie, and coming back from it draws a new
    // one.
    phoneTime_ = Between(10, 20);
}

void Commando::ReadyToAttack() {
    timeSinceLastAttack_ = 0.0f;
    // A commando on its rose visit is left there; once home again, ArrivalState has it join the
    // attack if that phase still runs.
    if (IsOfferingRoseToBellyDancer()) return;
    parts_[kFrontArm]->SetRotation(0.0f);
    parts_[kSandwich]->SetVisible(false);
    SetState(CommandoState::Aiming);
}

void Commando::ReadyToRetire() {
    if (!IsOfferingRoseToBellyDancer()) SetState(CommandoState::Retreating);
}

void Commando::ReadyToDisappear() {
    if (punchesTaken_ >= kPunchesPerReward) return;
    // The shrink is skipped while time away is being replayed.
    SetState(hooks_.ReplayingTimeAway() ? CommandoState::Hidden : CommandoState::Vanishing);
}

void Commando::OfferRoseToBellyDancer() { SetState(CommandoState::WalkingToDancer); }

void Commando::SetOfferRosePosition() { SetPosition(hooks_.PlotPosition(8) + hooks_.Units(kRosePointFromPlot8)); }

// Starts the grow-in after the state change, as Spawn does; without it the legs would be still and
// the arrival over at the next update.
void Commando::ReturnHome() {
    SetState(CommandoState::Arriving);
    RunSpawnAnim();
    SetPosition(home_);
}

void Commando::OnGameModeChanged(int mode) {
    // Ends the visit early: OfferingRose finds its 10 s passed at the next update and goes home.
    if (IsOfferingRoseToBellyDancer()) stateTime_ = kForever;
    if (mode == kBellyDanceMode) heartCountdown_ = Between(0.2, 0.6);
}

// Is not told which way the shield changed and goes by the present state. During an attack two
// calls in a row therefore put the phone away again.
void Commando::OnShieldChanged() {
    if (state_ == CommandoState::Aiming || state_ == CommandoState::Shooting) {
        SetState(CommandoState::PlayingOnPhone);
    } else if (hooks_.RaidPhase() == kRaidAttack &&
               (state_ == CommandoState::PlayingOnPhone || state_ == CommandoState::TakingSelfie)) {
        SetState(CommandoState::Aiming);
    }
}

void Commando::update(float dt) {
    stateTime_ += dt;
    // Runs in every state while the raid attacks, time on the phone included, so the next shot
    // reports the whole gap since the last one.
    if (hooks_.RaidPhase() == kRaidAttack) timeSinceLastAttack_ += dt;
    if (flash_->IsVisible()) {
        flashCountdown_ -= dt;
        if (flashCountdown_ <= 0.0f) flash_->SetVisible(false);
    }
    // Once vanished, the figure is hidden and needs no posing.
    if (!UpdateState(dt)) return;
    if (state_ == CommandoState::OfferingRose) SendHearts(dt);
    // In the first three states the head belongs to the grow-in, the shrink or a fixed pose, and
    // the selfie holds its tilt. FaceAndEyes would start a nod over them.
    if (state_ != CommandoState::Arriving && state_ != CommandoState::Vanishing &&
        state_ != CommandoState::WalkingToDancer && state_ != CommandoState::TakingSelfie)
        FaceAndEyes(dt);
    MouthAndVoice(dt);
    // Comes after the state and the face, so that the parts follow this frame's scales and turns.
    UpdateBodyParts();
    UpdatePunchMeter(dt);
}

// Moves the commando on when its state has run its course; false once it has vanished.
bool Commando::UpdateState(float dt) {
    // Tells when a grow-in or shrink is over, as these end by themselves. The breathing repeats
    // forever, so this stays false once RunDefaultBodyAnim has run.
    const bool legsStill = parts_[kLegs]->GetNumberOfRunningActions() == 0;
    switch (state_) {
        case CommandoState::Arriving:
            if (legsStill) SetState(ArrivalState());
            break;
        case CommandoState::Aiming:
            if (stateTime_ >= kAimSeconds) SetState(CommandoState::Shooting);
            break;
        case CommandoState::Shooting:
            Shoot(dt);
            break;
        case CommandoState::Vanishing:
            if (!legsStill) break;
            SetState(CommandoState::Hidden);
            return false;
        case CommandoState::WalkingToDancer:
            if (legsStill) ReachDancer();
            break;
        case CommandoState::OfferingRose:
            UpdateOfferingRose(dt);
            break;
        case CommandoState::PlayingOnPhone:
            UpdatePlayingOnPhone(dt);
            break;
        case CommandoState::TakingSelfie:
            if (stateTime_ > kSelfieSeconds) SetState(CommandoState::PlayingOnPhone);
            break;
        // Preparing and Retreating have no end of their own; they last until a call such as
        // ReadyToAttack or ReadyToDisappear.
        default:
            break;
    }
    return true;
}

// The dancer only takes roses on the farm itself; in any other mode the commando walks home again.
void Commando::ReachDancer() {
    if (hooks_.GameMode() == kNormalMode) {
        SetState(CommandoState::OfferingRose);
    } else {
        ReturnHome();
    }
}

// Beside the dancer the commando gazes up at her and its bruises heal.
void Commando::UpdateOfferingRose(float dt) {
    // Makes the eyes jump up and sink back over and over: from 1.0 the factor leaps to 1.1, then
    // falls by 0.3 a second and is back at 1.0 after a third of a second. At 1.1 the eyes' height
    // of 42 units becomes 46.2.
    eyesLift_ = eyesLift_ <= 1.0f ? 1.1f : std::max(1.0f, eyesLift_ - 0.3f * dt);
    healCountdown_ -= dt;
    if (healCountdown_ <= 0.0f) {
        healCountdown_ = 1.0f;
        // Stops at zero: 12 punches go to 7, 2 and then 0.
        punchesTaken_ = std::max(0, punchesTaken_ - kHealPerSecond);
    }
    if (stateTime_ >= kRoseVisitSeconds) ReturnHome();
}

void Commando::UpdatePlayingOnPhone(float dt) {
    flickerCountdown_ -= dt;
    if (flickerCountdown_ <= 0.0f) {
        flickerCountdown_ = Between(0.1, 0.5);
        parts_[kScreen]->SetVisible(!parts_[kScreen]->IsVisible());
    }
    phoneTime_ -= dt;
    if (phoneTime_ <= 0.0f) SetState(CommandoState::TakingSelfie);
}

void Commando::SendHearts(float dt) {
    heartCountdown_ -= dt;
    if (heartCountdown_ > 0.0f) return;
    heartCountdown_ = Between(0.5, 0.8);
    if (hooks_.spawnHeart) hooks_.spawnHeart(GetPosition());
}

// The arm's width is the burst's memory: 1 means ready to fire, less means still recoiling. One
// call either fires or recovers a step, never both.
void Commando::Shoot(float dt) {
    engine::Sprite* arm = parts_[kFrontArm];
    if (arm->GetScaleX() != 1.0f) {
        float scale = arm->GetScaleX() + kRecoilSpeed * dt;
        if (scale >= 1.0f) {
            // Set to exactly 1, because the test above compares for equality; an overshoot to
            // 1.003 would be taken for another recoil.
            scale = 1.0f;
            arm->SetScaleX(scale);
            arm->SetRotation(0.0f);
            // A shot is counted when its recoil ends, so the last one is played out before aiming
            // begins again.
            if (--shotsLeft_ <= 0) SetState(CommandoState::Aiming);
            return;
        }
        arm->SetScaleX(scale);
        // The turn fades with the recoil: at scale 0.95 it is 0.05 / 0.1 * -4 = -2 degrees.
        arm->SetRotation((1.0f - scale) / 0.1f * kRecoilDegrees);
        return;
    }
    flash_->SetPosition(GetPistolFxDeltaPos());
    flash_->SetVisible(true);
    flashCountdown_ = kFlashSeconds;
    // The node's position is added to bring the point into the parent's space. The shell leaves 44
    // units behind the flash, which is 54 - 44 = 10 units ahead of the pistol's own position.
    const Vec2 shell = GetPosition() + flash_->GetPosition() - Vec2{hooks_.Units(44.0f), 0.0f};
    if (hooks_.spawnBulletShell)
        hooks_.spawnBulletShell(shell, GetPosition().y + flash_->GetPosition().y - hooks_.Units(128.0f));
    arm->SetScaleX(kRecoilScale);
    arm->SetRotation(kRecoilDegrees);
    Attack();
}

// Passes on the seconds since the previous shot before clearing them. Shots do not wait for the
// gap between voice lines.
void Commando::Attack() {
    if (hooks_.commandoShot) hooks_.commandoShot(timeSinceLastAttack_);
    timeSinceLastAttack_ = 0.0f;
    if (CanPlaySound(false)) hooks_.PlayAudio("commando_shoot");
}

// Replays a stretch of time at one shot per 3 s, without bursts. Steps are at most 3 s long, so a
// step fires no more than once. With the clock at 1 s, 7 s give steps of 3, 3 and 1: two shots,
// and the clock ends at 2 s. The state is not checked here, so the caller decides whether the
// commando was attacking.
void Commando::CalcAttackDeltaState(double seconds) {
    while (seconds > 0.0) {
        const float step = static_cast<float>(std::min(seconds, static_cast<double>(kAimSeconds)));
        stateTime_ += step;
        timeSinceLastAttack_ += step;
        if (stateTime_ >= kAimSeconds) {
            stateTime_ -= kAimSeconds;
            Attack();
        }
        seconds -= step;
    }
}

void Commando::FaceAndEyes(float dt) {
    engine::Sprite* head = parts_[kHead];
    engine::Sprite* eyes = parts_[kEyes];
    // A running nod means the head is at ease and the eyes may blink. A punch stops the nod, which
    // sends the code below to bring the head back first.
    if (head->GetNumberOfRunningActions() > 0) {
        if (blinkCountdown_ > 0.0f) {
            // Beside the dancer the countdown stands still, so open eyes stay open.
            if (state_ != CommandoState::OfferingRose) blinkCountdown_ -= dt;
            if (blinkCountdown_ <= 0.0f) {
                eyesClosedTime_ = 0.0f;
                eyes->SetPicture("commando_eyes_blink.png");
            }
        } else {
            eyesClosedTime_ += dt;
            if (eyesClosedTime_ >= 0.1f) {
                blinkCountdown_ = Between(1.8, 2.2);
                eyes->SetPicture("commando_eyes.png");
            }
        }
        return;
    }
    const float p = bodyPeriod_;
    if (state_ == CommandoState::PlayingOnPhone) {
        head->Run(
            engine::RepeatForever(engine::Sequence(engine::RotateTo(2 * p, 17.0f), engine::RotateTo(2 * p, 20.0f))));
        return;
    }
    // Brings a punched head back at 50 degrees a second: from -10 that takes 0.2 s, after which
    // the nod starts again. Blinking waits for the nod, so the eyes stay shut for that time and
    // 0.1 s more.
    const float rotation = head->GetRotation() + kHeadReturnSpeed * dt;
    if (rotation >= 0.0f) {
        head->SetRotation(0.0f);
        head->Run(
            engine::RepeatForever(engine::Sequence(engine::RotateTo(2 * p, -3.0f), engine::RotateTo(2 * p, 0.0f))));
    } else {
        head->SetRotation(rotation);
    }
}

void Commando::MouthAndVoice(float dt) {
    if (mouthCountdown_ > 0.0f) {
        mouthCountdown_ -= dt;
        if (mouthCountdown_ <= 0.0f) {
            mouthCountdown_ = Between(4, 6);
            int mouth = engine::Random::Next() % 5 + 1;
            // A burst always gets mouth 4, aiming 5 or 1, preparing 1 or 2; the other states may
            // draw any of the five.
            if (state_ == CommandoState::Shooting) mouth = 4;
            if (state_ == CommandoState::Aiming) mouth = engine::Random::Next() % 2 == 1 ? 5 : 1;
            if (state_ == CommandoState::Preparing) mouth = engine::Random::Next() % 2 + 1;
            ChangeMouth(mouth, true);
        }
    }
    if (voiceCountdown_ <= 0.0f) return;
    voiceCountdown_ -= dt;
    if (voiceCountdown_ > 0.0f) return;
    // Restarted before the sound is allowed or not, so a line that may not be played is dropped
    // and the next try comes 10 to 20 s later.
    voiceCountdown_ = Between(10, 20);
    const bool throttle = state_ != CommandoState::OfferingRose && state_ != CommandoState::TakingSelfie;
    if (!CanPlaySound(throttle)) return;
    bool spoke = true;
    switch (state_) {
        case CommandoState::Preparing:
            hooks_.PlayRandomAudio("commando_prepare", 8);
            break;
        case CommandoState::Aiming:
        case CommandoState::Shooting:
            hooks_.PlayRandomAudio("commando_attack", 9);
            break;
        case CommandoState::Retreating:
            hooks_.PlayRandomAudio("commando_retreat", 5);
            break;
        case CommandoState::OfferingRose:
            hooks_.PlayAudio("commando_offerrose");
            break;
        case CommandoState::TakingSelfie:
            hooks_.PlayAudio("commando_take_selfie");
            // Overrides the long wait set above, so the selfie sound repeats quickly while the
            // pose lasts.
            voiceCountdown_ = Between(0.3, 0.9);
            break;
        default:
            spoke = false;
            break;
    }
    if (spoke && hooks_.onCommandoVoice) hooks_.onCommandoVoice();
}

void Commando::ChangeMouth(int mouth, bool pop) {
    // Keeping mouth_ within 1 to 5 keeps the index into kMouthOffsets valid. The mouth already
    // worn is passed over, so it does not pop again.
    if (mouth == mouth_ || mouth < 1 || mouth > 5) return;
    mouth_ = mouth;
    engine::Sprite* sprite = parts_[kMouth];
    sprite->SetPicture("commando_mouth" + std::to_string(mouth) + ".png");
    if (!pop) return;
    // Ends an earlier pop or grow-in, which would otherwise go on changing the scale alongside the
    // new one.
    sprite->StopAllActions();
    sprite->SetScale(0.0f);
    sprite->Run(engine::EaseBackOut(engine::ScaleTo(0.3f, 1.0f)));
}

bool Commando::CanPlaySound(bool throttle) const {
    if (hooks_.OverlayVisible() || hooks_.ReplayingTimeAway()) return false;
    // The gap is measured from a time the hooks supply; without that hook no gap is kept.
    if (throttle && hooks_.lastCommandoVoice && hooks_.Now() - hooks_.lastCommandoVoice() < kVoiceGap) return false;
    return true;
}

// Covers hidden parts too, so a prop shown later already has its full size. It also stops
// breathing and nodding, which RunDefaultBodyAnim starts again.
void Commando::RunSpawnAnim() {
    for (engine::Sprite* part : parts_) {
        part->SetOpacity(255);
        part->StopAllActions();
        part->SetScaleY(0.0f);
        part->Run(engine::EaseBackOut(engine::ScaleTo(kSpawnSeconds, 1.0f)));
    }
}

void Commando::RunDefaultBodyAnim(float factor) {
    for (int part = 0; part < kPartCount; ++part) {
        if (part == kBackpackArm) continue;
        parts_[part]->StopAllActions();
        parts_[part]->SetScaleY(1.0f);
    }
    parts_[kBackpackArm]->SetScaleY(1.0f);
    // Drawn afresh at each call, so commandos standing together drift out of step. The value kept
    // is without the factor, and FaceAndEyes uses it when it restarts the nod.
    bodyPeriod_ = Between(0.32, 0.38);
    const float p = bodyPeriod_ * factor;
    // Only the legs are squashed, yet the whole figure sinks and rises, since the other parts'
    // positions build on the legs' scale.
    parts_[kLegs]->Run(
        engine::RepeatForever(engine::Sequence(engine::ScaleTo(p, 1.0f, 0.95f), engine::ScaleTo(p, 1.0f, 1.0f))));
    if (state_ == CommandoState::TakingSelfie) return;
    const bool phone = state_ == CommandoState::PlayingOnPhone;
    // A nod takes 4p there and back and a breath 2p, so the head moves once for two breaths.
    parts_[kHead]->Run(engine::RepeatForever(engine::Sequence(engine::RotateTo(2 * p, phone ? 17.0f : -3.0f),
                                                              engine::RotateTo(2 * p, phone ? 20.0f : 0.0f))));
}

// The positions are worked out from scales and turns, not from positions set here, so the order of
// these calls does not matter. Eyes and mouth turn with the head, the pistol with the front arm.
void Commando::UpdateBodyParts() {
    const float headTurn = parts_[kHead]->GetRotation();
    const float armTurn = parts_[kFrontArm]->GetRotation();
    parts_[kBody]->SetPosition(GetBodyDeltaPos());
    parts_[kHead]->SetPosition(GetHeadDeltaPos());
    parts_[kEyes]->SetPosition(GetEyesDeltaPos());
    parts_[kEyes]->SetRotation(headTurn);
    parts_[kMouth]->SetPosition(GetMouthDeltaPos());
    parts_[kMouth]->SetRotation(headTurn);
    parts_[kFrontArm]->SetPosition(GetArm1DeltaPos());
    parts_[kBackArm]->SetPosition(GetArm2DeltaPos());
    parts_[kRoseArm]->SetPosition(GetArmRoseDeltaPos());
    parts_[kBackpackArm]->SetPosition(GetArmBackpackDeltaPos());
    parts_[kPistol]->SetPosition(GetPistolDeltaPos());
    parts_[kPistol]->SetRotation(armTurn);
    parts_[kSandwich]->SetPosition(GetSandwichDeltaPos());
    parts_[kScreen]->SetPosition(GetPlayScreenDeltaPos());
}

// Each part hangs from the one it is held by: the body from the legs, the head and arms from the body, the face
// from the head, what the hands hold from the arms. Offsets follow their holder's scale and turn.
Vec2 Commando::GetBodyDeltaPos() const { return Scaled(bodyOffset_, *parts_[kLegs]); }
Vec2 Commando::GetHeadDeltaPos() const { return GetBodyDeltaPos() + Scaled(headOffset_, *parts_[kBody]); }
Vec2 Commando::GetEyesDeltaPos() const {
    return GetHeadDeltaPos() + Turned({eyesOffset_.x, eyesOffset_.y * eyesLift_}, parts_[kHead]->GetRotation());
}
Vec2 Commando::GetMouthDeltaPos() const {
    return GetHeadDeltaPos() + Turned(hooks_.Units(kMouthOffsets[mouth_ - 1]), parts_[kHead]->GetRotation());
}
Vec2 Commando::GetArm1DeltaPos() const { return GetBodyDeltaPos() + Scaled(frontArmOffset_, *parts_[kBody]); }
Vec2 Commando::GetArm2DeltaPos() const {
    Vec2 offset = backArmOffset_;
    // The selfie lifts the phone's arm.
    if (state_ == CommandoState::TakingSelfie) offset.y += hooks_.Units(44.0f);
    return GetBodyDeltaPos() + Scaled(offset, *parts_[kBody]);
}
Vec2 Commando::GetArmRoseDeltaPos() const { return GetBodyDeltaPos() + Scaled(roseArmOffset_, *parts_[kBody]); }
Vec2 Commando::GetArmBackpackDeltaPos() const { return GetBodyDeltaPos() + Scaled(backpackArmOffset_, *parts_[kBody]); }
// Scaled before it is turned, so the recoil draws the pistol back along the arm: at 0.9 the 69
// units become 62.1.
Vec2 Commando::GetPistolDeltaPos() const {
    const engine::Sprite& arm = *parts_[kFrontArm];
    return GetArm1DeltaPos() + Turned(Scaled(pistolOffset_, arm), arm.GetRotation());
}
// The flash sits at the muzzle of the pistol as it was last placed.
Vec2 Commando::GetPistolFxDeltaPos() const { return parts_[kPistol]->GetPosition() + flashOffset_; }
Vec2 Commando::GetSandwichDeltaPos() const { return GetArm2DeltaPos() + Scaled(sandwichOffset_, *parts_[kBackArm]); }
// Leaves out the arm's turn, which works because PrepareForPlayingState sets the arm to 0 degrees
// before the screen is shown.
Vec2 Commando::GetPlayScreenDeltaPos() const {
    const engine::Sprite& arm = *parts_[kFrontArm];
    return GetArm1DeltaPos() + Vec2{hooks_.Units(102.0f) * arm.GetScaleX(), hooks_.Units(-40.0f) * arm.GetScaleY()};
}

// --- Punches --------------------------------------------------------------------------------------------------

bool Commando::CanTakePunch() const {
    if (punchesTaken_ >= kPunchesPerReward) return false;
    // A commando that is arriving, vanishing or on its rose visit cannot be hit.
    switch (state_) {
        case CommandoState::Preparing:
        case CommandoState::Aiming:
        case CommandoState::Shooting:
        case CommandoState::Retreating:
        case CommandoState::PlayingOnPhone:
        case CommandoState::TakingSelfie:
            return true;
        default:
            return false;
    }
}

// Does not ask whether a punch is allowed; the caller checks CanTakePunch first.
void Commando::PunchMe() {
    ++punchesTaken_;
    parts_[kEyes]->SetPicture("commando_eyes_blink.png");
    hooks_.PlayRandomAudio("punch", 3);
    if (punchesTaken_ >= kPunchesPerReward) {
        HidePunchMeter(true);
        // Cleared before the reward is paid, so the hook's code already finds a fresh count.
        punchesTaken_ = 0;
        if (hooks_.payPunchReward) hooks_.payPunchReward(GetPosition() + meterBack_->GetPosition());
        return;
    }
    ShowPunchMeter();
    // With its actions stopped the head counts as knocked back, and FaceAndEyes swings it home
    // from -10 degrees.
    parts_[kHead]->StopAllActions();
    parts_[kHead]->SetRotation(-10.0f);
    blinkCountdown_ = 0.0f;
    eyesClosedTime_ = 0.0f;
    // Moves eyes and mouth along with the head at once instead of at the next update.
    UpdateBodyParts();
    // Holds for the remainders 0 to 18, so 19 punches in 100 draw a cry.
    if (engine::Random::Next() % 100 <= 18) hooks_.PlayRandomAudio("commando_takedamage", 3);
}

void Commando::ShowPunchMeter() {
    if (meterState_ != MeterState::Shown) {
        // A meter caught while fading out brightens from where it is; only a hidden one starts
        // from nothing.
        if (meterState_ == MeterState::Hidden) SetMeterOpacity(0.0f);
        meterState_ = MeterState::FadingIn;
        meterBack_->SetVisible(true);
        meterBar_->SetVisible(true);
    }
    timeSincePunch_ = 0.0f;
}

void Commando::HidePunchMeter(bool now) {
    if (now) {
        meterState_ = MeterState::Hidden;
        meterBack_->SetVisible(false);
        meterBar_->SetVisible(false);
    } else if (meterState_ != MeterState::Hidden) {
        meterState_ = MeterState::FadingOut;
    }
}

void Commando::SetMeterOpacity(float opacity) {
    // Fading steps can overshoot, and a value such as 1.2 would give 306, too much for the eight
    // bits below.
    meterOpacity_ = std::clamp(opacity, 0.0f, 1.0f);
    const auto alpha = static_cast<std::uint8_t>(meterOpacity_ * 255.0f);
    meterBack_->SetOpacity(alpha);
    meterBar_->SetOpacity(alpha);
}

void Commando::UpdatePunchMeter(float dt) {
    if (meterState_ == MeterState::Hidden) return;
    timeSincePunch_ += dt;
    if (timeSincePunch_ >= kMeterHideAfter && meterState_ != MeterState::FadingOut) meterState_ = MeterState::FadingOut;
    // The cast keeps the division from being done in whole numbers. With half of the punches
    // taken, left is 0.5: the bar is 61 units wide and yellow. At a quarter or less it turns red.
    const float left = 1.0f - static_cast<float>(punchesTaken_) / kPunchesPerReward;
    const engine::Rect rect = meterBar_->GetTextureRect();
    meterBar_->SetTextureRect(
        {rect.origin.x, rect.origin.y, std::floor(left * hooks_.Units(kMeterWidth)), rect.size.height});
    meterBar_->SetColor(left <= 0.25f  ? engine::Color3B{233, 15, 15}
                        : left <= 0.5f ? engine::Color3B{255, 228, 0}
                                       : engine::Color3B{15, 233, 15});
    if (meterState_ == MeterState::FadingIn) {
        // Fades in within a quarter of a second; fading out below takes a full second.
        SetMeterOpacity(meterOpacity_ + 4.0f * dt);
        if (meterOpacity_ >= 1.0f) meterState_ = MeterState::Shown;
    } else if (meterState_ == MeterState::FadingOut) {
        SetMeterOpacity(meterOpacity_ - dt);
        if (meterOpacity_ <= 0.0f) HidePunchMeter(true);
    }
}

// Arms, pistol and other props do not count as a hit.
bool Commando::IsPointInside(Vec2 point) const {
    return IsPointOnVisiblePart(point, *this, parts_[kLegs]) || IsPointOnVisiblePart(point, *this, parts_[kBody]) ||
           IsPointOnVisiblePart(point, *this, parts_[kHead]);
}

// --- Saving ---------------------------------------------------------------------------------------------------

namespace {
// For index 2 and StateTime this gives Commando2_StateTime. Changing the pattern loses touch with
// values saved before.
std::string Key(int index, const char* name) { return "Commando" + std::to_string(index) + "_" + name; }
}  // namespace

// Each value is named once for saving and loading; a damaged state is a commando at rest.
void Commando::Persist(Archive& a, CommandoState& state) {
    // The keys are built from index_, so Setup has to come before saving or loading.
    a.Field(Key(index_, "Type"), type_, 0);
    a.Field(Key(index_, "State"), state, CommandoState::Hidden,
            OneOf(CommandoState::Hidden, CommandoState::TakingSelfie));
    a.Field(Key(index_, "StateTime"), stateTime_, 0.0f);
    // The upper limit is one below the reward, so a loaded commando still needs at least one punch
    // to earn it.
    a.Field(Key(index_, "PunchesTaken"), punchesTaken_, 0, {0, kPunchesPerReward - 1, true});
    a.Field(Key(index_, "TimeSinceLastAttack"), timeSinceLastAttack_, 0.0f);
}

void Commando::SaveState(SaveStore& store) {
    Archive archive = Archive::Saving(store);
    CommandoState state = state_;
    Persist(archive, state);
}

void Commando::LoadState(SaveStore& store) {
    Archive archive = Archive::Loading(store);
    // Loaded into a local, so that SetState still sees the old state in state_ and can tell what
    // is being left.
    CommandoState next = state_;
    Persist(archive, next);
    // A rose visit resumes as the raid's phase would have it.
    if (next == CommandoState::WalkingToDancer || next == CommandoState::OfferingRose) next = ArrivalState();
    parts_[kHead]->SetPicture(type_ == 0 ? "commando_head_v1.png" : "commando_head_v2.png");
    // A loaded Arriving has no grow-in running after a fresh Setup, so the first update moves it
    // on to the state for the raid's phase.
    SetState(next);
    // SetState has already hidden a Hidden commando and stopped its updates; the others need both
    // switched on.
    if (next != CommandoState::Hidden) {
        ScheduleUpdate();
        SetVisible(true);
    }
}
