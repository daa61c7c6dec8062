/*
 * Builds the cartoon from sprites and plays it against a fixed timetable, then reports how it
 * ended. `init` sets up scenery, cast and controls, queues the whole story as timed actions and
 * starts listening for touches. From then on `update` drives everything: it announces the start,
 * advances the clock and the actions together, and ends the cartoon when time is up. A skip and a
 * full run both leave through `Finish`, which stops the clock, the touches and the actions before
 * it makes the one report.
 */
#include "platform/desktop/intermission.h"

#include <array>
#include <cmath>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"

namespace platform::desktop {
namespace {

using engine::Vec2;

constexpr engine::Color3B kButtonLabel{0x3b, 0x75, 0x24};
constexpr engine::Color3B kNight{0x14, 0x0c, 0x33};
constexpr engine::Color3B kInk{0x1d, 0x12, 0x30};

// Where the cast stands, measured from the middle of the screen, so that 16:9 and 4:3 both show it whole.
constexpr float kGroundBelowCentre = 250.0f;
// These x positions count from the stage's left edge, unlike the ground height. The negative ones
// start the cast outside the picture.
constexpr float kBrainStartX = -140.0f;
constexpr float kBrainStopX = 1430.0f;
constexpr float kZombieStartX = -420.0f;
constexpr float kZombieStopX = 700.0f;
// The cast is drawn a little larger than its pictures, so that it fills a tall screen too.
constexpr float kZombieScale = 1.3f;
constexpr float kBrainScale = 1.25f;
// The head sits on the body's neck, in the zombie's own space.
constexpr Vec2 kNeck{6.0f, 286.0f};
// The brain's top, where the head lands, in the zombie's space once it has stopped.
constexpr Vec2 kBite{(kBrainStopX - kZombieStopX) / kZombieScale, 118.0f * kBrainScale / kZombieScale};

// The story, in seconds from the start.
constexpr float kFadeIn = 0.3f;
constexpr float kBrainRunsAt = 0.15f;
constexpr float kBrainRunFor = 1.9f;
constexpr float kZombieWalksAt = 0.3f;
constexpr float kZombieWalkFor = 2.0f;
// Comes to 2.3 s. The later moments are derived from it, so a change to the walk shifts the rest
// of the story along.
constexpr float kLungeAt = kZombieWalksAt + kZombieWalkFor;
constexpr float kLungeFor = 0.15f;
constexpr float kHeadFlightFor = 0.65f;
// The head lands, squashes for 0.2 s, then goes home.
constexpr float kHeadReturnsAt = kLungeAt + 0.05f + kHeadFlightFor + 0.2f;
constexpr float kHeadReturnFor = 0.6f;
// Comes to 3.9 s: 2.3 + 0.05 + 0.65 + 0.2 brings the head back from 3.2, it is home at 3.8, and
// 0.1 follows. The cheer lasts 0.9 s and ends at 4.8, inside the five seconds; longer steps above
// would be cut off by the end.
constexpr float kCheerAt = kHeadReturnsAt + kHeadReturnFor + 0.1f;

constexpr int kSparkles = 7;
constexpr int kHearts = 3;

// Every action starts counting when the story is set up, so `seconds` is a moment on the story's
// clock if used from `StartStory`, and a delay from now if used in the later effects.
engine::FiniteActionPtr After(float seconds, engine::FiniteActionPtr action) {
    return engine::Sequence(engine::DelayTime(seconds), std::move(action));
}

}  // namespace

Intermission::Intermission(Started started, Finished finished, bool skipAtOnce)
    : started_(std::move(started)), finished_(std::move(finished)), skipAtOnce_(skipAtOnce) {}

// `Finish` already undoes both registrations; this covers a cartoon destroyed before it ended.
// `Finish` clears `listener_`, so the listener is not removed twice.
Intermission::~Intermission() {
    if (listener_) engine::Director::Get().GetTouchDispatcher().RemoveListener(listener_.get());
    if (engine::Director* director = engine::Director::Current())
        director->GetUnpausedScheduler().UnscheduleUpdate(this);
}

// The order matters: the story takes the sprites that the build steps create, and the touch
// handlers use the skip button. Nothing moves yet, since the queued actions advance only in
// `update`.
bool Intermission::init() {
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    SetContentSize(screen);
    stage_ = Add(engine::Node::Make(), 0);
    BuildScenery();
    BuildCast();
    BuildControls();
    StartStory();

    listener_ = engine::TouchListener::Create();
    listener_->SetSwallowTouches(true);
    // Every touch is the cartoon's: the paused game below hears none of them.
    listener_->onTouchBegan = [this](const engine::Touch& touch) {
        // Remembers where the press began: a finger that lands elsewhere and slides onto the
        // button does not skip.
        pressingSkip_ = GetSkipBox().Contains(touch.location);
        if (pressingSkip_) skipButton_->SetScale(0.94f);
        return true;
    };
    listener_->onTouchEnded = [this](const engine::Touch& touch) {
        // Restored before the test below, so that press and release are both measured against the
        // button at full size.
        skipButton_->SetScale(1.0f);
        if (pressingSkip_ && GetSkipBox().Contains(touch.location)) Skip();
        pressingSkip_ = false;
    };
    // A cancelled touch gives up the press and never skips.
    listener_->onTouchCancelled = [this](const engine::Touch&) {
        skipButton_->SetScale(1.0f);
        pressingSkip_ = false;
    };
    engine::Director::Get().GetTouchDispatcher().AddListenerWithPriority(listener_, kTouchPriority);
    engine::Director::Get().GetUnpausedScheduler().ScheduleUpdate(this);
    return true;
}

void Intermission::BuildScenery() {
    const engine::Size screen = GetContentSize();
    sky_ = stage_->Add(engine::Sprite::Create("intermission_sky.png"), 0);
    sky_->SetPosition(screen.width / 2, screen.height / 2);
    // The night falls over the game at once and lifts from the meadow.
    curtain_ = stage_->Add(engine::Sprite::Create("empty_texture.png"), 9);
    curtain_->SetColor(kNight);
    curtain_->SetPosition(screen.width / 2, screen.height / 2);
    const engine::Size pixel = curtain_->GetContentSize();
    // The small picture is stretched to the screen; one without a size would mean dividing by
    // zero, and is left unscaled.
    if (pixel.width > 0 && pixel.height > 0) {
        curtain_->SetScaleX(screen.width / pixel.width);
        curtain_->SetScaleY(screen.height / pixel.height);
    }
}

void Intermission::BuildCast() {
    // On a screen 1000 high the ground lies at 250. The brain and the body are anchored at their
    // bottom edge, so this is where they stand.
    const float ground = GetContentSize().height / 2 - kGroundBelowCentre;

    brain_ = stage_->Add(engine::Sprite::Create("intermission_brain.png"), 2);
    brain_->SetAnchorPoint({0.5f, 0.0f});
    brain_->SetPosition(kBrainStartX, ground);
    brain_->SetScale(kBrainScale);

    // A bare node that carries body and head: moving it walks both, while the head can still fly
    // off by itself in the node's own space.
    zombie_ = stage_->Add(engine::Node::Make(), 3);
    zombie_->SetPosition(kZombieStartX, ground);
    zombie_->SetScale(kZombieScale);
    body_ = zombie_->Add(engine::Sprite::Create("intermission_zombie_body.png"), 0);
    body_->SetAnchorPoint({0.5f, 0.0f});
    head_ = zombie_->Add(engine::Sprite::Create("intermission_zombie_head.png"), 1);
    head_->SetAnchorPoint({0.5f, 0.1f});
    head_->SetPosition(kNeck);
}

void Intermission::BuildControls() {
    const engine::Size screen = GetContentSize();
    auto* badge = Add(engine::Sprite::Create("intermission_countdown.png"), 10);
    badge->SetPosition(screen.width - 120.0f, screen.height - 120.0f);
    // The text matches `kLength` until the first counted frame writes the real figure.
    countdown_ = badge->Add(engine::Label::CreateWithBMFont("5", "font_outlined.fnt"));
    countdown_->SetPosition(badge->GetContentSize().width / 2, badge->GetContentSize().height / 2 + 4.0f);

    skipButton_ = Add(engine::Sprite::Create("intermission_skip.png"), 10);
    skipButton_->SetPosition(screen.width - 250.0f, 120.0f);
    auto* label = skipButton_->Add(engine::Label::CreateWithBMFont("Skip", "font.fnt"));
    label->SetColor(kButtonLabel);
    label->SetScale(0.8f);
    label->SetPosition(skipButton_->GetContentSize().width * 0.4f, skipButton_->GetContentSize().height / 2 + 4.0f);
}

// The actions go to the cartoon's own manager, which `update` advances by the same `dt` as the
// clock, so picture and countdown stay in step and `Finish` can drop them all at once.
void Intermission::Play(engine::Node* node, engine::ActionPtr action) { actions_.Add(std::move(action), node, false); }

void Intermission::StartStory() {
    using namespace engine;
    const float ground = GetContentSize().height / 2 - kGroundBelowCentre;

    Play(curtain_, FadeOut(kFadeIn));

    // The brain runs off in little frightened hops.
    Play(brain_, After(kBrainRunsAt, JumpTo(kBrainRunFor, {kBrainStopX, ground}, 70.0f, 8)));
    // Once it stops, at 2.05 s, the brain trembles three times for 0.24 s each. That is over at
    // 2.77, before the head lands at 3.0.
    Play(brain_, After(kBrainRunsAt + kBrainRunFor,
                       Repeat(Sequence(ScaleTo(0.12f, 1.08f, 0.9f), ScaleTo(0.12f, 1.0f, 1.0f)), 3)));

    // The zombie shuffles after it, arms out, waddling, his head bobbing...
    constexpr int kSteps = 4;
    // Half a second a step, so the four waddles and nods last exactly as long as the walk.
    constexpr float kStep = kZombieWalkFor / kSteps;
    Play(zombie_, After(kZombieWalksAt, MoveTo(kZombieWalkFor, {kZombieStopX, ground})));
    // The turn of zero length sets the first lean, so that the first half step already swings the
    // full way from -5 to 5. The long delay works out at 1.05 s and has the body upright again at
    // 3.8, just as the head comes home.
    Play(body_, Sequence(RotateTo(0.0f, -5.0f), DelayTime(kZombieWalksAt),
                         Repeat(Sequence(RotateTo(kStep / 2, 5.0f), RotateTo(kStep / 2, -5.0f)), kSteps),
                         // ... lunges ...
                         EaseOut(RotateTo(kLungeFor, 22.0f), 2.0f),
                         DelayTime(kHeadReturnsAt + kHeadReturnFor - kLungeAt - kLungeFor - 0.3f),
                         EaseInOut(RotateTo(0.3f, 0.0f), 2.0f)));
    // Each nod goes up 12 and down 12, so the head is back on the neck when it takes off at 2.35
    // s. Its path is given in the zombie's space, which has stopped moving by then.
    Play(head_, Sequence(DelayTime(kZombieWalksAt),
                         Repeat(Sequence(MoveBy(kStep / 2, {0, 12}), MoveBy(kStep / 2, {0, -12})), kSteps),
                         DelayTime(kLungeAt + 0.05f - kZombieWalksAt - kZombieWalkFor),
                         // ... and his head flies off and lands on the brain: caught!
                         Spawn(BezierTo(kHeadFlightFor, {{180, 460}, {kBite.x - 120, 500}, kBite}),
                               RotateBy(kHeadFlightFor, 360.0f)),
                         CallFunc([this] {
                             head_->SetPicture("intermission_zombie_head_happy.png");
                             brain_->SetVisible(false);
                             // Turns the bite from the zombie's space into the stage's: 700 +
                             // 561.5 * 1.3 gives 1430, the spot where the brain stopped.
                             BurstOfSparkles(zombie_->GetPosition() + kBite * kZombieScale);
                         }),
                         ScaleTo(0.1f, 1.15f, 0.85f), ScaleTo(0.1f, 1.0f),
                         // It hops home with its prize.
                         BezierTo(kHeadReturnFor, {{kBite.x - 80, 400}, {160, 420}, kNeck}), CallFunc([this] {
                             const Vec2 overHead = zombie_->GetPosition() + (kNeck + Vec2{0, 250}) * kZombieScale;
                             FloatHearts(overHead);
                             SayYum(overHead + Vec2{300, -60});
                         })));
    // A jump with no offset: two hops on the spot.
    Play(zombie_, After(kCheerAt, JumpBy(0.9f, {0, 0}, 60.0f, 2)));
}

// Called from within `actions_.Update`, as are the hearts and the bubble, so `Play` adds actions
// while the manager is in the middle of its pass.
void Intermission::BurstOfSparkles(Vec2 at) {
    using namespace engine;
    auto* dust = stage_->Add(Sprite::Create("intermission_dust.png"), 4);
    dust->SetPosition(at + Vec2{0, -60});
    dust->SetScale(0.6f);
    Play(dust, Sequence(Spawn(EaseOut(ScaleTo(0.35f, 1.8f), 2.0f), After(0.15f, FadeOut(0.35f))), RemoveSelf()));
    for (int i = 0; i < kSparkles; ++i) {
        // Spreads the sparkles over an upward fan from 0.3 to 2.85 radians; the middle one, at
        // 1.575, flies almost straight up. Dividing by one less than the count puts a sparkle at
        // both ends, so there must be at least two.
        const float angle = 0.3f + 2.55f * static_cast<float>(i) / (kSparkles - 1);
        const Vec2 away{std::cos(angle) * 230.0f, std::sin(angle) * 200.0f};
        auto* sparkle = stage_->Add(Sprite::Create("intermission_sparkle.png"), 5);
        sparkle->SetPosition(at);
        sparkle->SetScale(0.5f);
        Play(sparkle, Sequence(Spawn(EaseOut(MoveBy(0.5f, away), 2.0f), ScaleTo(0.5f, 1.1f), RotateBy(0.5f, 140.0f),
                                     After(0.25f, FadeOut(0.3f))),
                               RemoveSelf()));
    }
}

void Intermission::FloatHearts(Vec2 from) {
    using namespace engine;
    for (int i = 0; i < kHearts; ++i) {
        auto* heart = stage_->Add(Sprite::Create("intermission_heart.png"), 5);
        // `i - 1` gives -90, 0 and 90, which is centred only as long as there are three hearts.
        heart->SetPosition(from + Vec2{static_cast<float>(i - 1) * 90.0f, 0});
        // Hidden until its turn, since the hearts start 0.18 s apart. They are not removed after
        // fading, but go with the stage.
        heart->SetOpacity(0);
        heart->SetScale(0.6f);
        Play(heart, After(0.18f * static_cast<float>(i),
                          Spawn(MoveBy(0.9f, {static_cast<float>(i - 1) * 40.0f, 230}), ScaleTo(0.4f, 1.0f),
                                Sequence(FadeIn(0.15f), DelayTime(0.45f), FadeOut(0.3f)))));
    }
}

void Intermission::SayYum(Vec2 at) {
    using namespace engine;
    auto* bubble = stage_->Add(Sprite::Create("intermission_bubble.png"), 6);
    bubble->SetPosition(at);
    // Starts at nothing and pops a little past full size before it settles; the word is a child
    // and grows with it.
    bubble->SetScale(0.0f);
    auto* word = bubble->Add(Label::CreateWithBMFont("Yum!", "font.fnt"));
    word->SetColor(kInk);
    word->SetPosition(bubble->GetContentSize().width / 2, bubble->GetContentSize().height / 2 + 14.0f);
    Play(bubble, Sequence(EaseOut(ScaleTo(0.15f, 1.15f), 2.0f), ScaleTo(0.1f, 1.0f)));
}

// The first frame only announces the start and the next one begins the clock, so the two reports
// never fall in the same frame, even when the cartoon is to be skipped at once.
void Intermission::update(float dt) {
    if (done_) return;
    if (started_) {
        // Moved out before the call so that it is made once. The explicit null is needed because a
        // moved-from `std::function` is left in an unspecified state.
        Started started = std::move(started_);
        started_ = nullptr;
        started();
        return;
    }
    if (skipAtOnce_) {
        Finish(false);
        return;
    }
    elapsed_ += dt;
    actions_.Update(dt);
    if (elapsed_ >= kLength) {
        // `Finish` may give up the last hold on this node, so nothing here may touch a member
        // after it.
        Finish(true);
        return;
    }
    const int left = GetSecondsLeft();
    if (left != shownSeconds_) {
        shownSeconds_ = left;
        countdown_->SetString(std::to_string(left));
    }
}

int Intermission::GetSecondsLeft() const {
    // Rounds up, so the badge shows 5 at the start and 1 during the last second. The small margin
    // absorbs rounding in the summed time: at 0.99999 s it gives 4 instead of lingering on 5. The
    // clamp keeps a late frame from showing a negative number.
    return std::max(0, static_cast<int>(std::ceil(kLength - elapsed_ - 1e-4f)));
}

engine::Rect Intermission::GetSkipBox() const { return skipButton_->GetBoundingBox(); }

void Intermission::Skip() {
    // A skip after the end does nothing, so the report cannot be made a second time.
    if (!done_) Finish(false);
}

void Intermission::Finish(bool completed) {
    // Set first, so that an `update` or `Skip` that still arrives during the teardown turns back.
    done_ = true;
    engine::Director::Get().GetUnpausedScheduler().UnscheduleUpdate(this);
    if (listener_) engine::Director::Get().GetTouchDispatcher().RemoveListener(listener_.get());
    listener_ = nullptr;
    // Some of the story's callbacks capture this node, so they are dropped before it leaves the
    // scene.
    actions_.Clear();
    // Keeps this node alive until its report is made, whoever held it.
    const engine::NodePtr self = Self();
    RemoveFromParent();
    if (finished_) {
        // The report comes last, when the cartoon is off the screen and has let go of the touches,
        // so the receiver can carry on with the game or put up another one.
        Finished finished = std::move(finished_);
        finished(completed);
    }
}

}  // namespace platform::desktop
