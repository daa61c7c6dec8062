/*
 * Plays the opening of a zombox as a chain of timed states and pays out the zombie part at its
 * end. SetZombiePart must come before each showing; OnShow then builds the sprites, and update
 * steps the states: SetState does the work of entering one, StepState decides when to leave it.
 * Award runs when the reveal ends and picks the closing effects, while confetti, glow and sparkles
 * run on their own timers. The flash, banner and message are made once in init and survive a hide;
 * the sprites made later belong to one showing, and Forget drops their pointers.
 */
#include "dialogs/claim_zombie_part_layer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie_part_pictures.h"
#include "menu/menu_queries.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

// Drawing order from back to front: the glow lies behind the silhouette and stars, which share the
// banner's layer, confetti and sparkles pass over the text, and the flash covers these.
constexpr int kZGlow = 90;
constexpr int kZBack = 93;
constexpr int kZText = 94;
constexpr int kZConfetti = 98;
constexpr int kZFlash = 101;

constexpr engine::Color3B kYellow{244, 255, 0};
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr engine::Color3B kPaleYellow{244, 255, 171};
constexpr engine::Color3B kBannerColour{81, 30, 165};
constexpr std::uint8_t kGreyStarOpacity = 150;

constexpr float kBannerUp = 410.0f;
constexpr engine::Size kBannerSize{600.0f, 154.0f};
constexpr float kMessageScale = 0.7f;
constexpr float kMessagePopSeconds = 0.5f;
constexpr float kBragDown = 460.0f;
constexpr float kFigureDown = 180.0f;

constexpr float kArriveSeconds = 1.1f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kShakeDegreesPerSecond = 160.0f;
constexpr float kShakeLimit = 4.0f;
// Shrinking from full size to the end scale takes (1 - 0.25) / 0.6 = 1.25 seconds, and that is how
// long the shake lasts.
constexpr float kShrinkPerSecond = 0.6f;
constexpr float kShakeEndScale = 0.25f;
constexpr float kBurstSeconds = 1.0f;
// The flash is gone after 1 / 1.5 = 0.67 seconds. Keep that below kBurstSeconds: StepState fades
// it in the burst state alone, so a longer fade would leave it on screen during the reveal.
constexpr float kFlashFadePerSecond = 1.5f;
constexpr float kConfettiSeconds = 3.0f;
constexpr int kConfettiPieces = 30;
constexpr int kConfettiPictures = 8;
constexpr float kConfettiMargin = 64.0f;
constexpr float kConfettiEarlyGravity = -750.0f;
constexpr float kConfettiGravity = -1000.0f;
constexpr float kConfettiEarlySeconds = 0.3f;
constexpr float kConfettiJitter = 4.0f;
constexpr float kPartRiseSeconds = 1.3f;
constexpr float kPartDropSeconds = 0.7f;
constexpr float kPartHover = 0.7f;
// Counted from the start of the reveal: 0.2 seconds into the drop, which begins at 1.3 and ends at
// 2.0.
constexpr float kAcquireSoundAt = 1.5f;

constexpr float kStarsLeft = 100.0f;
constexpr float kStarPitch = 50.0f;
constexpr float kStarsDown = 60.0f;
constexpr float kStarScale = 1.25f;
constexpr float kStarPopScale = 10.0f;
constexpr float kStarPopSeconds = 2.0f;

constexpr float kGlowUp = 200.0f;
constexpr float kGlowScale = 0.9f;
constexpr float kGlowGrowSeconds = 0.5f;
constexpr float kGlowSeconds = 3.0f;
constexpr float kGlowShrinkSeconds = 2.0f;
constexpr float kGlowDegreesPerSecond = 90.0f;
constexpr float kNameDown = 120.0f;
constexpr int kSparkles = 20;
constexpr float kSparkleSpread = 220.0f;
constexpr float kSparkleScale = 1.5f;

// The quarters of the next star fill it clockwise from the upper right: anchor and cut of the picture.
struct Quarter {
    // The corner of the cut that touches the star's centre, with y pointing up; cutOrigin counts y
    // downwards.
    engine::Vec2 anchor;
    engine::Vec2 cutOrigin;  // in half picture sizes, from the top left
};
// Entry 0 cuts out the upper right quarter and anchors it at its lower left corner. As every cut
// is anchored at the corner nearest the centre, all four can share the star's position and scale
// and still join into one star.
constexpr std::array<Quarter, 4> kQuarters{{{{0.0f, 0.0f}, {1.0f, 0.0f}},
                                            {{0.0f, 1.0f}, {1.0f, 1.0f}},
                                            {{1.0f, 1.0f}, {0.0f, 1.0f}},
                                            {{1.0f, 0.0f}, {0.0f, 0.0f}}}};
// What the next star tells, by the number of parts collected towards it.
constexpr std::array<const char*, 4> kProgressMessages{"", "A new start.", "Halfway there!", "Only one more!"};

// A random fraction that callers stretch over a range: 300 + 200 * Unit() gives speeds from 300 to
// 500.
float Unit() { return static_cast<float>(engine::Random::Unit()); }
// The point where the bottom edge of the figure rests, since its pictures are anchored at y = 0.
// Stars, name and glow are placed relative to it.
engine::Vec2 FigureAt() { return WindowCentre() - engine::Vec2{0.0f, kFigureDown}; }

// Overshoots the target and swings back before it settles, so the sprite is at rest only when the
// action has ended.
engine::FiniteActionPtr ElasticMove(float seconds, engine::Vec2 to) {
    return engine::EaseElasticOut(engine::MoveTo(seconds, to), kElasticPeriod);
}

}  // namespace

bool ClaimZombiePartLayer::init() {
    if (!OverlayLayer::init()) return false;
    GetBackdrop()->SetVisible(false);
    GetCloseSprite()->SetVisible(false);
    zombie_ = part_ = -1;
    const engine::Size window = Window();

    // Giving the texture rectangle the window's size makes the sprite cover the window from its
    // lower left corner, as it keeps its default position.
    auto flash = engine::Sprite::Create("empty_texture.png");
    flash->SetTextureRect({{0.0f, 0.0f}, window});
    flash->SetAnchorPoint({0.0f, 0.0f});
    flash->SetVisible(false);
    flash_ = Add(std::move(flash), kZFlash);

    auto banner = ui::Banner(WindowCentre() + engine::Vec2{0.0f, kBannerUp}, kBannerSize.width * S(),
                             kBannerSize.height * S(), kBannerColour);
    banner->SetVisible(false);
    messageBanner_ = Add(std::move(banner), kZBack);

    // The first text is a placeholder: ShowMessage puts in its own string whenever it makes the
    // label visible.
    auto message = engine::Label::CreateWithBMFont("Duplicate part!", "font.fnt");
    message->SetPosition(messageBanner_->GetPosition());
    message->SetScale(kMessageScale);
    message->SetVisible(false);
    messageLabel_ = Add(std::move(message), kZText);
    return true;
}

void ClaimZombiePartLayer::CreateMenuItems(MenuItems& items) {
    CreateBragMenuItem(items, WindowCentre() - engine::Vec2{0.0f, kBragDown});
}

// Call this before OnShow, which builds the figure from both values. Forget sets them back to -1
// on hiding, so they don't carry over to the next opening.
void ClaimZombiePartLayer::SetZombiePart(int zombie, int part) {
    zombie_ = zombie;
    part_ = part;
}

// The returned pointer doesn't own the sprite. It is good for the current showing, so a member
// that keeps it has to be cleared in Forget.
engine::Sprite* ClaimZombiePartLayer::AddShown(const std::string& picture, engine::Vec2 position, int z) {
    auto sprite = engine::Sprite::Create(picture);
    sprite->SetPosition(position);
    return AddForShow(std::move(sprite), z);
}

// Zombies count from 0 but their pictures from 1, with two digits: zombie 0 gives "lab_zombie01"
// and zombie 44 "lab_zombie45". BuildFigure calls this after ruling out a negative zombie.
std::string ClaimZombiePartLayer::PicturePrefix() const { return fmt::format("lab_zombie{:02}", zombie_ + 1); }

void ClaimZombiePartLayer::OnShow() {
    OverlayLayer::OnShow();
    ScheduleUpdate();
    // The show must end before the dialog can be closed.
    GetCloseSprite()->StopAllActions();
    GetCloseSprite()->SetVisible(false);
    duplicate_ = false;
    sparklesLeft_ = 0;
    // These three nodes outlive a showing, and a dialog hidden in mid-burst leaves the flash
    // visible, so every opening starts by hiding them.
    flash_->SetVisible(false);
    messageBanner_->SetVisible(false);
    messageLabel_->SetVisible(false);
    zombox_ = AddShown("zombox.png", WindowCentre(), kZBack);
    BuildFigure();
    // Has to follow BuildFigure: entering this state hides the sprites of the figure, which would
    // otherwise stand beside the box from the start.
    SetState(kArrive);
    HideBragMenuItem();
}

// With no valid zombie or part this leaves the figure's pointers null. The box still plays its
// show, which is why the later steps test these pointers before use.
void ClaimZombiePartLayer::BuildFigure() {
    if (zombie_ < 0 || part_ < 0 || part_ >= kZombieParts) return;
    const std::string prefix = PicturePrefix();
    // The silhouette and the parts share this anchor and one position, so their pictures line up
    // as a single zombie.
    const engine::Vec2 anchor{menu::GetZombieAnchorXInLab(zombie_), 0.0f};
    const auto addPart = [&](const std::string& picture, int z) {
        engine::Sprite* sprite = AddShown(picture, FigureAt(), z);
        sprite->SetAnchorPoint(anchor);
        return sprite;
    };
    lockedPicture_ = addPart(prefix + "_silhouette.png", kZBack);
    for (int part = 0; part < kZombieParts; ++part)
        if (Dialogs().HasZombiePart(zombie_, part))
            ownedParts_[part] = addPart(prefix + kZombiePartPictures[part].suffix, ZombiePartZ(zombie_, part));
    // Made even if the zombie already owns this part, so that a duplicate also flies in as a
    // sprite of its own.
    wonPart_ = addPart(prefix + kZombiePartPictures[part_].suffix, ZombiePartZ(zombie_, part_));

    // Read before the award, so a star earned by this very opening is still grey here;
    // ShowUnlockOrRankUp colours it later.
    const int rank = Model().GetZombieRank(zombie_);
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i) {
        // Five stars at offsets -100, -50, 0, 50 and 100 keep the row centred under the figure.
        engine::Sprite* star =
            AddShown("star.png", FigureAt() + engine::Vec2{-kStarsLeft + kStarPitch * i, -kStarsDown}, kZBack);
        star->SetScale(kStarScale);
        if (i < rank) {
            star->SetColor(kYellow);
        } else {
            star->SetColor(kGrey);
            star->SetOpacity(kGreyStarOpacity);
        }
        stars_[i] = star;
    }
}

// Does the one-time work of entering a state. The clock restarts here, so stateClock_ measures
// time within the current state and not since the dialog opened.
void ClaimZombiePartLayer::SetState(int state) {
    state_ = static_cast<State>(state);
    stateClock_ = 0.0f;
    acquireSoundPlayed_ = false;
    switch (state_) {
        case kArrive: {
            zombox_->SetVisible(true);
            const float half = zombox_->GetContentSize().height / 2.0f;
            // With its centre half a height below zero, the box starts just under the bottom edge
            // of the window and springs up to the centre.
            zombox_->SetPosition(WindowCentre().x, -half);
            zombox_->Run(ElasticMove(kArriveSeconds, WindowCentre()));
            for (engine::Sprite* sprite : {lockedPicture_, wonPart_})
                if (sprite) sprite->SetVisible(false);
            for (engine::Sprite* sprite : ownedParts_)
                if (sprite) sprite->SetVisible(false);
            for (engine::Sprite* star : stars_)
                if (star) star->SetVisible(false);
            PlaySound("zombox_drop");
            break;
        }
        case kShake:
            shakeDirection_ = 1.0f;
            PlaySound("zombox_prepare_explode");
            break;
        case kBurst:
            // StepState takes the visible flash as the sign that it still has to fade.
            flash_->SetVisible(true);
            flashOpacity_ = 1.0f;
            flash_->SetOpacity(255);
            confettiTime_ = kConfettiSeconds;
            zombox_->SetVisible(false);
            MakeConfetti();
            PlaySound("zombox_explode");
            break;
        case kReveal:
            StartReveal();
            PlaySound("zombiepart_show");
            break;
        case kDone:
            // Undoes the hiding in OnShow. By now Award has run, so closing the dialog can't cut
            // it short.
            ShowCloseButton();
            break;
    }
}

void ClaimZombiePartLayer::MakeConfetti() {
    const engine::Size window = Window();
    for (int i = 0; i < kConfettiPieces; ++i) {
        // The picture files are numbered from 1, so remainders 0 to 7 become 1 to 8.
        const int picture = static_cast<int>(engine::Random::Next() % kConfettiPictures) + 1;
        const float x = kConfettiMargin + (window.width - 2.0f * kConfettiMargin) * Unit();
        const float y = kConfettiMargin + (window.height - 2.0f * kConfettiMargin) * Unit();
        engine::Sprite* piece = AddShown(fmt::format("zombox_confetti{}.png", picture), {x, y}, kZConfetti);
        piece->SetScale(0.5f);
        const float speed = 300.0f + 200.0f * Unit();
        // Up to 15 degrees either side of straight up. The angle is measured from the vertical, so
        // sine gives the sideways part: speed 400 at 15 degrees becomes about (104, 386).
        const float angle = (-15.0f + 30.0f * Unit()) * static_cast<float>(M_PI) / 180.0f;
        Confetti confetti;
        confetti.piece = piece;
        confetti.velocity = {speed * std::sin(angle), speed * std::cos(angle)};
        confetti.spinDirection = engine::Random::Next() % 100 > 48 ? 1.0f : -1.0f;
        confetti.spinSpeed = 100.0f + 100.0f * Unit();
        confetti_.push_back(confetti);
    }
}

void ClaimZombiePartLayer::StartReveal() {
    if (!wonPart_ || !lockedPicture_) return;
    const engine::Vec2 target = FigureAt();
    const float height = wonPart_->GetContentSize().height;
    wonPart_->SetVisible(true);
    // Anchored at its bottom edge, the picture is wholly out of sight when placed one height below
    // zero.
    wonPart_->SetPosition(target.x, -height);
    wonPart_->Run(engine::Sequence(ElasticMove(kPartRiseSeconds, target + engine::Vec2{0.0f, kPartHover * height}),
                                   ElasticMove(kPartDropSeconds, target)));
    // The figure rises beneath the hovering part and catches it.
    const auto rise = [&](engine::Sprite* sprite) {
        sprite->SetVisible(true);
        sprite->SetPosition(target.x, -height);
        sprite->Run(engine::Sequence(engine::DelayTime(kPartRiseSeconds), ElasticMove(kPartDropSeconds, target)));
    };
    rise(lockedPicture_);
    for (engine::Sprite* owned : ownedParts_)
        if (owned) rise(owned);
}

// The state goes first, so confetti made on entering the burst already moves in the same frame.
void ClaimZombiePartLayer::update(float dt) {
    stateClock_ += dt;
    StepState(dt);
    StepConfetti(dt);
    StepGlow(dt);
    StepSparkles(dt);
    OverlayLayer::update(dt);
}

void ClaimZombiePartLayer::StepState(float dt) {
    switch (state_) {
        case kArrive:
            // The box has arrived once its elastic move has run out; no separate timer is kept for
            // it.
            if (zombox_ && zombox_->GetNumberOfRunningActions() == 0) SetState(kShake);
            break;
        case kShake: {
            float rotation = zombox_->GetRotation() + shakeDirection_ * kShakeDegreesPerSecond * dt;
            // Turning back at the limit makes the box swing between -4 and 4 degrees. The clamp
            // matters on long frames: at 0.1 seconds a step is 16 degrees, which would throw it
            // far past the limit.
            if (rotation > kShakeLimit || rotation < -kShakeLimit) {
                rotation = std::clamp(rotation, -kShakeLimit, kShakeLimit);
                shakeDirection_ = -shakeDirection_;
            }
            zombox_->SetRotation(rotation);
            zombox_->SetScale(zombox_->GetScale() - kShrinkPerSecond * dt);
            if (zombox_->GetScale() < kShakeEndScale) {
                zombox_->SetScale(kShakeEndScale);
                SetState(kBurst);
            }
            break;
        }
        case kBurst:
            // The opacity runs from 1 down to 0: after 0.4 seconds it is 0.4, drawn as 102. Once
            // it is negative the flash is hidden instead, as a negative number has no meaning in
            // the unsigned byte.
            if (flash_->IsVisible()) {
                flashOpacity_ -= kFlashFadePerSecond * dt;
                if (flashOpacity_ < 0.0f)
                    flash_->SetVisible(false);
                else
                    flash_->SetOpacity(static_cast<std::uint8_t>(255.0f * flashOpacity_));
            }
            if (stateClock_ > kBurstSeconds) SetState(kReveal);
            break;
        case kReveal:
            // The time test stays true for the rest of the reveal, so the flag is what limits the
            // sound to one playing.
            if (stateClock_ >= kAcquireSoundAt && !acquireSoundPlayed_) {
                acquireSoundPlayed_ = true;
                PlaySound("zombiepart_acquire");
            }
            // Without a won part there is no flight to wait for, and the award follows at the
            // first step of the reveal.
            if (!wonPart_ || wonPart_->GetNumberOfRunningActions() == 0) {
                Award();
                SetState(kDone);
            }
            break;
        case kDone:
            break;
    }
}

// Counts the part, then chooses one ending: a completed set, progress towards the next star of an
// unlocked zombie, or a plain message for a locked one. A duplicate for a locked zombie shows
// nothing beyond OnDuplicatePart.
void ClaimZombiePartLayer::Award() {
    if (zombie_ < 0) return;
    const ZombiePartAward award = Dialogs().AwardZomboxClaim();
    if (award.duplicate) OnDuplicatePart();
    // Without a figure (no such part) there is nothing more to show.
    if (!stars_.front()) return;
    if (award.completed)
        ShowUnlockOrRankUp(!award.wasUnlocked);
    else if (award.wasUnlocked)
        ShowStarProgress(award.duplicate);
    else if (!award.duplicate) {
        ShowMessage("New zombie part!");
        PlaySound("star_up");
    }
}

void ClaimZombiePartLayer::OnDuplicatePart() {
    ShowMessage("Duplicate part.");
    // The gold itself was paid with the award.
    Farm().SpawnItemCollect(this, messageBanner_->GetPosition(), "+1", "icon_gold.png");
    duplicate_ = true;
    PlaySound("zombiepart_duplicate");
    PlaySound("collect_gold");
}

// A former action is stopped first, or two of them would fight over the scale. The star then
// shrinks from 10 to 1.25 with a bounce.
void ClaimZombiePartLayer::PopStar(engine::Sprite* star) {
    star->StopAllActions();
    star->SetScale(kStarPopScale);
    star->Run(engine::EaseElasticOut(engine::ScaleTo(kStarPopSeconds, kStarScale), kElasticPeriod));
}

void ClaimZombiePartLayer::ShowUnlockOrRankUp(bool unlocked) {
    if (unlocked) {
        ShowMessage("New zombie unlocked!");
        ShowBragMenuItem(BRAG_NEW_ZOMBIE, BRAG_REWARD_GOLD);
    } else {
        ShowMessage("Zombie ranked up!");
        ShowBragMenuItem(BRAG_ZOMBIE_RANK, BRAG_REWARD_GOLD);
        // The stars have been hidden since the arrival; a first unlock leaves them so.
        for (engine::Sprite* star : stars_)
            if (star) star->SetVisible(true);
        // The rank now includes this award: a zombie that went from 1 to 2 has earned the star at
        // index 1. The range test covers ranks beyond the five stars.
        const int earned = Model().GetZombieRank(zombie_) - 1;
        if (earned >= 0 && earned < static_cast<int>(stars_.size())) {
            engine::Sprite* star = stars_[earned];
            star->SetColor(kYellow);
            star->SetOpacity(255);
            PopStar(star);
        }
    }
    UpdateBragMenuItem();
    const engine::Vec2 figure = lockedPicture_ ? lockedPicture_->GetPosition() : FigureAt();
    glow_ = AddShown("fx_ready.png", figure + engine::Vec2{0.0f, kGlowUp}, kZGlow);
    glow_->SetColor(kPaleYellow);
    glow_->SetScale(0.0f);
    glow_->Run(engine::EaseBackOut(engine::ScaleTo(kGlowGrowSeconds, kGlowScale)));
    glowTime_ = kGlowSeconds;
    // With the timer at zero the first sparkle appears at the next step. Twenty of them, 0.1 to
    // 0.2 seconds apart, take about 2 to 4 seconds, less than the glow's 3 plus 2.
    sparklesLeft_ = kSparkles;
    sparkleTimer_ = 0.0f;
    auto name =
        engine::Label::CreateWithBMFont(menu::GetZombieName(menu::ZombieKind::Regular, zombie_), "font_outlined.fnt");
    name->SetPosition(figure - engine::Vec2{0.0f, kNameDown});
    name->SetScale(kMessageScale);
    nameLabel_ = AddForShow(std::move(name), kZText);
    PlaySound("rankup");
}

void ClaimZombiePartLayer::ShowStarProgress(bool duplicate) {
    for (engine::Sprite* star : stars_)
        if (star) star->SetVisible(true);
    // The rank doubles as the index of the next star: at rank 2, stars 0 and 1 are yellow and star
    // 2 is being filled. At rank 5 none is left to fill.
    const int rank = Model().GetZombieRank(zombie_);
    if (rank < 0 || rank >= static_cast<int>(stars_.size())) return;
    engine::Sprite* next = stars_[rank];
    if (!duplicate) PopStar(next);
    const int owned = Model().CountZombieParts(zombie_);
    const engine::Size size = next->GetContentSize();
    const engine::Size half{size.width / 2.0f, size.height / 2.0f};
    // One yellow quarter for each part owned is laid over the grey star, so 3 parts leave just the
    // upper left quarter grey.
    for (int piece = 0; piece < owned && piece < static_cast<int>(quarters_.size()); ++piece) {
        const Quarter& quarter = kQuarters[piece];
        engine::Sprite* sprite = AddShown("star.png", next->GetPosition(), kZText);
        sprite->SetTextureRect({{quarter.cutOrigin.x * half.width, quarter.cutOrigin.y * half.height}, half});
        sprite->SetAnchorPoint(quarter.anchor);
        sprite->SetColor(kYellow);
        sprite->SetScale(kStarScale);
        quarters_[piece] = sprite;
        // A duplicate adds no quarter, so the old ones appear without a pop and the "Duplicate
        // part." message stays.
        if (duplicate) continue;
        ShowMessage(kProgressMessages[owned]);
        PopStar(sprite);
        PlaySound("star_up");
    }
}

// Restarts the pop from zero, so a later message simply replaces one that is still growing.
void ClaimZombiePartLayer::ShowMessage(const std::string& text) {
    messageBanner_->SetVisible(true);
    messageLabel_->SetVisible(true);
    messageLabel_->SetString(text);
    messageLabel_->StopAllActions();
    messageLabel_->SetScale(0.0f);
    messageLabel_->Run(engine::EaseBackOut(engine::ScaleTo(kMessagePopSeconds, kMessageScale)));
}

void ClaimZombiePartLayer::StepConfetti(float dt) {
    if (confettiTime_ <= 0.0f) return;
    confettiTime_ -= dt;
    // Gravity is weaker at first. A piece rising at 400 loses 225 in the first 0.3 seconds and the
    // other 175 in the next 0.175, so it turns after about 0.48 seconds.
    const float gravity = stateClock_ <= kConfettiEarlySeconds ? kConfettiEarlyGravity : kConfettiGravity;
    for (Confetti& confetti : confetti_) {
        confetti.velocity.y += gravity * dt;
        engine::Vec2 position = confetti.piece->GetPosition() + confetti.velocity * dt;
        confetti.piece->SetRotation(confetti.piece->GetRotation() + confetti.spinDirection * confetti.spinSpeed * dt);
        // Shakes the piece by up to 4 units each way, per frame and not per second, so that it
        // flutters.
        position += engine::Vec2{2.0f * kConfettiJitter * Unit() - kConfettiJitter,
                                 2.0f * kConfettiJitter * Unit() - kConfettiJitter};
        confetti.piece->SetPosition(position);
    }
}

void ClaimZombiePartLayer::StepGlow(float dt) {
    if (!glow_ || !glow_->IsVisible()) return;
    glow_->SetRotation(glow_->GetRotation() + kGlowDegreesPerSecond * dt);
    glowTime_ -= dt;
    // The growing action has long ended when the time is up. Testing for running actions keeps the
    // two-second shrink from being started again every frame, and Hide at its end stops this
    // method at the first line.
    if (glowTime_ <= 0.0f && glow_->GetNumberOfRunningActions() == 0)
        glow_->Run(engine::Sequence(engine::EaseBackIn(engine::ScaleTo(kGlowShrinkSeconds, 0.0f)), engine::Hide()));
}

void ClaimZombiePartLayer::StepSparkles(float dt) {
    if (sparklesLeft_ <= 0 || !glow_) return;
    sparkleTimer_ -= dt;
    if (sparkleTimer_ > 0.0f) return;
    --sparklesLeft_;
    sparkleTimer_ = 0.1f + 0.1f * Unit();
    // Spreads the sparkles over a square reaching 220 units to each side of the glow's centre.
    const float x = 2.0f * kSparkleSpread * Unit() - kSparkleSpread;
    const float y = 2.0f * kSparkleSpread * Unit() - kSparkleSpread;
    engine::Sprite* sparkle = AddShown("star.png", glow_->GetPosition() + engine::Vec2{x, y}, kZConfetti);
    sparkle->SetColor(kPaleYellow);
    sparkle->SetScale(0.0f);
    sparkle->Run(engine::Sequence(engine::ScaleTo(1.0f, kSparkleScale), engine::Hide()));
    sparkles_.push_back(sparkle);
}

// The claim is settled before the base class hides the dialog, and without any message or effect.
// Forget comes last, once the sprites it lets go of are out of use.
void ClaimZombiePartLayer::OnHide() {
    // A dialog hidden before its show ended still pays the zombox it opened.
    if (Dialogs().HasZomboxClaimPending()) Dialogs().AwardZomboxClaim();
    OverlayLayer::OnHide();
    Forget();
}

void ClaimZombiePartLayer::Forget() {
    // The nodes of this showing were removed with it; only their handles are left to clear.
    zombie_ = part_ = -1;
    confetti_.clear();
    sparkles_.clear();
    sparklesLeft_ = 0;
    confettiTime_ = 0.0f;
    // The flash, banner and message label are left out on purpose: they were made in init and
    // serve the next showing too.
    glow_ = zombox_ = lockedPicture_ = wonPart_ = nullptr;
    nameLabel_ = nullptr;
    ownedParts_.fill(nullptr);
    stars_.fill(nullptr);
    quarters_.fill(nullptr);
}
