// The tutorial that leads a new player to the sixth plot, and the devices the farm talks with: the tutorial's
// message, progress bar and hand, the hint hand and the speech bubble.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/zombie_plot.h"
#include "features/popcorn/popcorn_stand.h"
#include "mainscreen/main_layer.h"

namespace {

// What each step says, by step; steps without a message are empty.
constexpr std::array<const char*, static_cast<std::size_t>(TutorialStep::Done) + 1> kStepMessages{
    "",
    "Spawn a zombie! Tap on the first plot to choose one.",
    "Collect 10 viruses!",
    "Spawn more zombies on the first plot!",
    "Unlock the 2nd plot! Remember to spawn new zombies.",
    "Spawn a zombie on the 2nd plot!",
    "Collect 500 viruses! Remember to spawn new zombies.",
    "Automate plot #1! To buy upgrades tap the \"hammer\" icon in the top-right corner.",
    "Serve popcorn to zombies!",
    "Collect 100K viruses! Remember to spawn new zombies!",
    "Look, there's a girl! Let's see how beautifully she dances!",
    "Collect 20M viruses! Remember to spawn new zombies, discover new things!",
    "Unlock the 6th plot, to sacrifice your zombies!",
    "",
};

// The step's number is the index, so the messages must stay in the order of the steps, from the
// empty one before the start to the empty one of Done. ShowTutorialStep checks the range before it
// asks.
const char* StepMessage(TutorialStep step) { return kStepMessages[static_cast<std::size_t>(step)]; }

// The big HUD buttons stand this far from the screen's edge.

constexpr const char* kHandPicture = "hand.png";
// The size at which the hand rests. Each pulse dips to 0.6 and comes back to this value.
constexpr float kHandScale = 0.7f;
constexpr int kZHand = 102;
// The flipped anchor mirrors the first across the picture, 1 - 0.13 = 0.87, so that the same spot
// of the drawing stays on the target when the hand is turned round.
constexpr engine::Vec2 kHandAnchor{0.13f, 0.85f};
constexpr engine::Vec2 kHandAnchorFlipped{0.87f, 0.85f};
constexpr engine::Vec2 kHandOnPlot{40.0f, 0.0f};
constexpr engine::Vec2 kHandOnPopcornStand{-36.0f, 170.0f};
constexpr engine::Vec2 kHandOnDancer{20.0f, 60.0f};

constexpr engine::Size kMessageBackSize{900.0f, 180.0f};
// The sum is 180 above the screen's middle. The bar under the message then stands at 180 - 128 =
// 52, and the one above the farm at 260.
constexpr float kMessageAboveCentre = -460.0f + 600.0f + 40.0f;
constexpr int kZMessageBack = 84;
constexpr int kZMessageLabel = 86;
constexpr float kMessageLabelScale = 0.6f;
constexpr float kMessageLabelWidth = 800.0f;
constexpr float kMessagePopTime = 0.4f;
constexpr float kFadeInTime = 0.4f;
constexpr float kFadeOutTime = 1.0f;

constexpr float kProgressBelowMessage = 128.0f;
constexpr float kProgressAboveFarm = -460.0f + 600.0f + 120.0f;
constexpr float kIconAboveProgress = 60.0f;
constexpr engine::Size kProgressFrameSize{402.0f, 60.0f};
// Five units smaller than the frame on every side, which leaves the frame visible as a border.
constexpr engine::Size kProgressBarSize{392.0f, 50.0f};
constexpr engine::Color3B kProgressFillColor{230, 119, 11};
constexpr int kZProgressBack = 69;
constexpr int kZProgressFill = 71;
constexpr int kZProgressText = 72;

constexpr const char* kBubblePicture = "message_bubble.png";
constexpr int kZBubble = 76;
constexpr int kZBubbleLabel = 77;
constexpr float kBubbleLabelScale = 0.5f;
constexpr float kBubbleTextWidth = 470.0f;
constexpr float kBubbleLineSpacing = -20.0f;
constexpr engine::Vec2 kBubbleTextOffset{36.0f, 170.0f};
constexpr float kBubblePopTime = 0.3f;

// The size is set through the texture rect and not by scaling, which lets the progress fill be
// shortened later by giving it a narrower rect.
std::shared_ptr<engine::Sprite> MakeEmptyRect(engine::Size size, engine::Color3B color) {
    auto sprite = engine::Sprite::Create("empty_texture.png");
    sprite->SetTextureRect({0.0f, 0.0f, size.width, size.height});
    sprite->SetColor(color);
    return sprite;
}

void FadeInFromNothing(engine::Node* node) {
    node->SetVisible(true);
    // A fade or a hide still running would work against the new fade, so it is stopped before the
    // opacity is set.
    node->StopAllActions();
    node->SetOpacity(0);
    node->Run(engine::FadeIn(kFadeInTime));
}

}  // namespace

// Moving on is the model's: its word comes back as OnTutorialAdvanced, which sets the new step up.
void MainLayer::SetupTutorialStep(bool advance, bool resetTime) {
    if (advance) {
        model_->AdvanceTutorial();
        return;
    }
    // Reached only when the current step is shown again; with advance set, the method has already
    // returned and resetTime has no effect.
    if (resetTime) state_.tutorial.TutorialMessageTime = 0.0;
    ShowTutorialStep(false);
}

void MainLayer::OnTutorialAdvanced(TutorialStep from) {
    // Entering the first step completes nothing, so it comes without the sound.
    if (from != TutorialStep::NotStarted) PlaySound("tutorial_step_done");
    ShowTutorialStep(true);
}

void MainLayer::ShowTutorialStep(bool advanced) {
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    // The state before the first step has nothing to show, and a number beyond Done would read
    // outside the message table.
    if (step < TutorialStep::SpawnFirstZombie || step > TutorialStep::Done) return;
    CreateTutorialNodes();
    // The nodes exist from here on, so the staging may move the hand. When it answers false the
    // step has nothing to say now, and the rest is left out.
    if (!StageTutorialStep(step, advanced)) return;
    // These are the steps whose staging points the hand. For the others a hand left from an
    // earlier step is taken away. A new step that points the hand has to be added here, or its
    // hand is hidden again at once.
    const bool handShown = step == TutorialStep::SpawnFirstZombie || step == TutorialStep::SpawnMoreZombies ||
                           step == TutorialStep::SpawnOnSecondPlot || step == TutorialStep::AutomateFirstPlot ||
                           step == TutorialStep::ServePopcorn || step == TutorialStep::WatchBellyDance;
    if (!handShown) HideTutorialHand();
    ShowTutorialMessage(StepMessage(step));
    // While the second plot's price and 500 viruses are collected, an idle plot 0 with an empty stack starts
    // producing by itself.
    if (step == TutorialStep::UnlockSecondPlot || step == TutorialStep::Collect500Viruses) {
        ZombiePlot* plot0 = GetZombiePlot(0);
        // Only an empty stack on an idle plot is started, so viruses waiting to be collected and a
        // production under way are left alone.
        if (plot0 && plot0->IsVirusStackEmpty() && !plot0->IsActivated()) plot0->Activate();
    }
}

// Points the hand at what the step teaches and opens what it gives; false when no message follows (the
// tutorial is over, waits for the dance to end, or skipped a step that needs a video).
bool MainLayer::StageTutorialStep(TutorialStep step, bool advance) {
    const float s = S();
    switch (step) {
        case TutorialStep::SpawnFirstZombie:
            ShowTutorialHand(GetZombiePlotPosition(0) + kHandOnPlot * s, false);
            break;
        case TutorialStep::SpawnMoreZombies:
            PointTutorialAtSpawnButton();
            break;
        case TutorialStep::SpawnOnSecondPlot:
            ShowTutorialHand(GetZombiePlotPosition(1) + kHandOnPlot * s, false);
            // The spawn button was brought in by an earlier step. Here the hand points at the
            // second plot instead.
            HideHUDElement(hud_.HUDSpawnButton);
            break;
        case TutorialStep::AutomateFirstPlot:
            PointTutorialAtMenuButton(advance);
            break;
        case TutorialStep::ServePopcorn:
        case TutorialStep::WatchBellyDance:
            return PointTutorialAtVideoOffer(step);
        case TutorialStep::Collect100KViruses:
            if (state_.progress.ZombiePlotsUnlocked > 2) ShowHUDMultiplayer();
            break;
        case TutorialStep::Collect20MViruses:
            // Nothing of this step happens during a dance; it comes with the next set-up outside it.
            if (GetGameMode() == GameMode::BellyDance) return false;
            // The step for the sixth plot makes the same call, and a step may be set up again, so
            // this call can come more than once in one tutorial.
            model_->GiveFirstCinemaTickets();
            break;
        case TutorialStep::UnlockSixthPlot:
            // The 20M viruses may have come during a dance, before its own set-up: the cinema opens all the same.
            model_->GiveFirstCinemaTickets();
            break;
        // Finishing hides the message, so false is needed here to keep the caller from showing an
        // empty one afterwards.
        case TutorialStep::Done:
            FinishTutorial();
            return false;
        default:
            break;
    }
    return true;
}

void MainLayer::PointTutorialAtSpawnButton() {
    const float s = S();
    const hud::Layout layout = GetLayout();
    ShowHUDElement(hud_.HUDSpawnButton, hud::kButtonFromEdge * s + layout.dY, true, false);
    // Only the button's x is read. The hand's height is reckoned from the screen's lower edge, so
    // it does not depend on how far the button has come when the hand is placed.
    ShowTutorialHand({hud_.HUDSpawnButton->GetPosition().x + 40.0f * s, 130.0f * s}, false);
}

void MainLayer::PointTutorialAtMenuButton(bool advance) {
    // Only a real advance leaves the spawn mode. Showing the same step again keeps the mode the
    // player is in.
    if (advance && GetGameMode() == GameMode::Spawn) SetGameMode(GameMode::Normal);
    const float s = S();
    const hud::Layout layout = GetLayout();
    // The menu button hangs from the top, so its distance and the layout's inset are taken off the
    // height. The hand below is flipped for the same corner: with a height of 1000 and a scale of
    // 0.5 it stands at 1000 - 65 = 935.
    ShowHUDElement(hud_.HUDMenuButton, layout.H - hud::kButtonFromEdge * s - layout.dY, true, false);
    HideHUDElement(hud_.HUDSpawnButton);
    ShowTutorialHand({hud_.HUDMenuButton->GetPosition().x - 20.0f * s, layout.H - 130.0f * s}, true);
}

// The popcorn stand and the dancer pay with a video: without one to show, the model passes their step.
bool MainLayer::PointTutorialAtVideoOffer(TutorialStep step) {
    // When the model passes the step, the caller still holds the old one. Answering false keeps
    // the old step's message from being laid over the next one's.
    if (model_->PassTutorialVideoStep(Manager().CanShowVideoAd())) return false;
    const float s = S();
    if (step == TutorialStep::ServePopcorn) {
        if (const PopcornStand* stand = GetPopcornStand())
            ShowTutorialHand(stand->GetPosition() + kHandOnPopcornStand * s, false);
    } else if (const BellyDancer* dancer = GetBellyDancer()) {
        ShowTutorialHand(dancer->GetPosition() + kHandOnDancer * s, false);
    }
    // The message follows even when there is no stand or dancer to point at.
    return true;
}

void MainLayer::FinishTutorial() {
    model_->FinishTutorial();
    HideTutorialHand();
    HideTutorialMessage();
    HideTutorialProgress();
}

void MainLayer::CreateTutorialNodes() {
    // The hand stands for all three nodes: they are created together in this one call, so finding
    // the hand means that the message and its label exist too.
    if (tutorialHand_) return;
    auto hand = engine::Sprite::Create(kHandPicture);
    hand->SetAnchorPoint(kHandAnchor);
    hand->SetScale(kHandScale);
    hand->SetVisible(false);
    tutorialHand_ = Add(std::move(hand), kZHand);

    const engine::Size screen = Window();
    auto back = MakeEmptyRect(kMessageBackSize, hud::kHintBackColor);
    back->SetOpacity(hud::kHintBackOpacity);
    back->SetPosition(screen.width / 2.0f, screen.height / 2.0f + kMessageAboveCentre * S());
    back->SetVisible(false);
    tutorialMessage_ = Add(std::move(back), kZMessageBack);

    // The wrapping width is given in the label's own units, before scaling: 800 / 0.6 is about
    // 1333, which shrinks back to 800 on the 900 wide background.
    auto label = engine::Label::CreateWithBMFont(StepMessage(TutorialStep::SpawnFirstZombie), "font_outlined.fnt",
                                                 kMessageLabelWidth / kMessageLabelScale, engine::TextAlign::Center);
    label->SetPosition(tutorialMessage_->GetPosition());
    label->SetScale(kMessageLabelScale);
    label->SetVisible(false);
    tutorialMessageLabel_ = Add(std::move(label), kZMessageLabel);
}

void MainLayer::ShowTutorialMessage(const std::string& text) {
    CreateTutorialNodes();
    // The message may still be fading out from the step before. Stopping that and restoring the
    // opacity below are both needed, or the new text would stand on a background that vanishes.
    tutorialMessage_->StopAllActions();
    tutorialMessage_->SetVisible(true);
    tutorialMessage_->SetScale(0.0f);
    tutorialMessage_->SetOpacity(hud::kHintBackOpacity);
    tutorialMessage_->Run(engine::EaseBackOut(engine::ScaleTo(kMessagePopTime, 1.0f)));
    tutorialMessageLabel_->StopAllActions();
    tutorialMessageLabel_->SetString(text);
    FadeInFromNothing(tutorialMessageLabel_);
    // The model gives progress only for steps that have some to measure; for the others a bar left
    // from before is hidden.
    if (model_->GetTutorialProgress())
        ShowTutorialProgress();
    else
        HideTutorialProgress();
}

void MainLayer::HideTutorialMessage() {
    if (tutorialMessage_) tutorialMessage_->SetVisible(false);
    if (tutorialMessageLabel_) tutorialMessageLabel_->SetVisible(false);
}

// The nodes stay visible with an opacity of zero when the fade ends. Whoever asks whether the
// message can be read must therefore check the opacity as well as the visibility, as
// UpdateTutorialProgress does.
void MainLayer::FadeOutTutorialMessage() {
    for (engine::Node* node :
         {static_cast<engine::Node*>(tutorialMessage_), static_cast<engine::Node*>(tutorialMessageLabel_)}) {
        if (!node) continue;
        node->StopAllActions();
        node->Run(engine::FadeOut(kFadeOutTime));
    }
}

void MainLayer::CreateTutorialProgress() {
    if (tutorialProgress_.background) return;
    // A farm loaded in the middle of the tutorial shows its bar before any message: the bar still stands under the
    // message's place.
    CreateTutorialNodes();
    TutorialProgressNodes& bar = tutorialProgress_;
    const engine::Vec2 at = tutorialMessage_->GetPosition() - engine::Vec2{0.0f, kProgressBelowMessage * S()};
    auto background = MakeEmptyRect(kProgressFrameSize, engine::Color3B::Black());
    background->SetPosition(at);
    bar.background = Add(std::move(background), kZProgressBack);
    auto inner = MakeEmptyRect(kProgressBarSize, engine::Color3B::Black());
    inner->SetPosition(at);
    bar.innerBackground = Add(std::move(inner), kZProgressBack);
    auto fill = MakeEmptyRect(kProgressBarSize, kProgressFillColor);
    // Held by the middle of its left edge, so that a narrower rect takes the fill away from the
    // right and the left end stays in place.
    fill->SetAnchorPoint({0.0f, 0.5f});
    fill->SetPosition(at.x - kProgressBarSize.width / 2.0f, at.y);
    bar.fill = Add(std::move(fill), kZProgressFill);
    auto label = engine::Label::CreateWithBMFont("", "font_outlined.fnt");
    label->SetScale(0.6f);
    label->SetPosition(at);
    bar.label = Add(std::move(label), kZProgressText);
    auto icon = engine::Sprite::Create("hud_stats_icon_virus.png");
    icon->SetScale(0.8f);
    icon->SetPosition(at + engine::Vec2{0.0f, kIconAboveProgress});
    bar.virusIcon = Add(std::move(icon), kZProgressText);
}

void MainLayer::ShowTutorialProgress() {
    CreateTutorialProgress();
    TutorialProgressNodes& bar = tutorialProgress_;
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{bar.background, bar.innerBackground, bar.fill, bar.label})
        FadeInFromNothing(node);
    if (tutorialMessage_ && tutorialMessage_->IsVisible() && tutorialMessage_->GetOpacity() != 0)
        FadeInFromNothing(bar.virusIcon);
    else
        bar.virusIcon->SetVisible(false);
    // The update comes last, because it needs the nodes created above and gives them their text,
    // length and height before the first frame of the fade.
    UpdateTutorialProgress();
}

void MainLayer::UpdateTutorialProgress() {
    const std::optional<TutorialProgressInfo> progress = model_->GetTutorialProgress();
    TutorialProgressNodes& bar = tutorialProgress_;
    // Without progress to measure, or before the bar was created, there is nothing to update, so
    // the call may be made at any time.
    if (!progress || !bar.background) return;
    bar.label->SetString(
        GameManager::FormatBigNumberTextShortWithPostfix(engine::BigNumber(progress->viruses), true, true) +
        progress->suffix);
    // The full length is read afresh from the inner background, which is never shortened, so
    // fractions do not multiply from call to call. A fraction of 0.25 gives 392 * 0.25 = 98.
    engine::Rect rect = bar.innerBackground->GetTextureRect();
    rect.size.width *= progress->fraction;
    bar.fill->SetTextureRect(rect);

    const float s = S();
    // Under the message while it is read; above the farm once it has faded.
    const bool underMessage =
        (tutorialMessage_ && tutorialMessage_->IsVisible() && tutorialMessage_->GetOpacity() > 0) ||
        GetGameMode() != GameMode::Normal;
    // At a scale of 0.5 the bar stands 90 - 64 = 26 above the middle while the message is read,
    // and 130 above it afterwards. Outside the normal mode it keeps the lower place even when the
    // message has faded.
    const float y = underMessage && tutorialMessage_ ? tutorialMessage_->GetPosition().y - kProgressBelowMessage * s
                                                     : Window().height / 2.0f + kProgressAboveFarm * s;
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{bar.background, bar.innerBackground, bar.fill, bar.label})
        node->SetPositionY(y);
    bar.virusIcon->SetPositionY(y + kIconAboveProgress * s);
    // Under the message there is no room for the icon: at a scale of 1 it would stand 68 below the
    // message's middle, while the background reaches 90 down.
    bar.virusIcon->SetVisible(!underMessage);
}

void MainLayer::HideTutorialProgress() {
    const TutorialProgressNodes& bar = tutorialProgress_;
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{bar.background, bar.innerBackground, bar.fill, bar.label, bar.virusIcon})
        if (node) node->SetVisible(false);
}

void MainLayer::RunHandPulse(engine::Sprite* hand, engine::Vec2 position, bool flipped) {
    hand->SetAnchorPoint(flipped ? kHandAnchorFlipped : kHandAnchor);
    hand->SetVisible(true);
    hand->SetFlippedX(flipped);
    hand->SetPosition(position);
    // Both hands use this method again and again on the same node. Without the stop each call
    // would add another endless pulse to those already running. One pulse with its pause takes 0.8
    // seconds.
    hand->StopAllActions();
    hand->Run(engine::RepeatForever(
        engine::Sequence(engine::ScaleTo(0.1f, 0.6f), engine::ScaleTo(0.2f, kHandScale), engine::DelayTime(0.5f))));
}

void MainLayer::ShowTutorialHand(engine::Vec2 position, bool flipped) {
    CreateTutorialNodes();
    RunHandPulse(tutorialHand_, position, flipped);
    // The tutorial's hand has precedence, so that two hands do not point at different things at
    // once.
    if (IsHandVisible()) HintHandGivesWay();
}

void MainLayer::HintHandGivesWay() {
    // A sign's hint is offered again later.
    Tutorial& tutorial = state_.tutorial;
    // The kinds 0, 1 and 2 each have a flag that says their hint was given; taking it back lets
    // the hint come again. Other kinds are just hidden. The kind has to be read before HideHand,
    // which resets it.
    switch (tutorial.HandState) {
        case 0:
            tutorial.SpinAndWinHandIntroDone = false;
            break;
        case 1:
            tutorial.RuruzivuraHandIntroDone = false;
            break;
        case 2:
            tutorial.BrainCocktailsHandIntroDone = false;
            break;
        default:
            break;
    }
    HideHand();
}

void MainLayer::HideTutorialHand() {
    if (tutorialHand_) {
        tutorialHand_->StopAllActions();
        tutorialHand_->SetVisible(false);
    }
}

bool MainLayer::IsTutorialHandVisible() const { return tutorialHand_ && tutorialHand_->IsVisible(); }

void MainLayer::ShowHand(engine::Vec2 position, int kind, bool flipped) {
    // The kind is kept in the state so that HintHandGivesWay can tell later which hint was
    // interrupted. This method does not ask whether the moment is right; that is what CanShowHand
    // answers.
    state_.tutorial.HandState = kind;
    if (!hand_) {
        auto hand = engine::Sprite::Create(kHandPicture);
        hand->SetScale(kHandScale);
        hand_ = Add(std::move(hand), kZHand);
    }
    RunHandPulse(hand_, position, flipped);
}

void MainLayer::HideHand() {
    if (hand_) {
        hand_->StopAllActions();
        hand_->SetVisible(false);
    }
    // The kind is reset even when no hand was ever created in this layer, so the state never names
    // a hint after this call.
    state_.tutorial.HandState = kNoHand;
}

bool MainLayer::IsHandVisible() const { return hand_ && hand_->IsVisible(); }

bool MainLayer::CanShowHand() const {
    return !IsHandVisible() && !IsTutorialHandVisible() && !IsOverlayVisible() && GetGameMode() == GameMode::Normal;
}

void MainLayer::ShowMessageBubble(engine::Vec2 position, const std::string& text) {
    const float s = S();
    if (!messageBubble_) {
        auto bubble = engine::Sprite::Create(kBubblePicture);
        // The anchor lies on the lower edge, a little right of the middle, so the position given
        // is the point the bubble rises from, and it also grows from there as it pops up.
        bubble->SetAnchorPoint({0.54f, 0.0f});
        messageBubble_ = Add(std::move(bubble), kZBubble);
        auto label = engine::Label::CreateWithBMFont("text", "font.fnt", kBubbleTextWidth, engine::TextAlign::Center);
        label->SetScale(kBubbleLabelScale);
        label->SetColor(engine::Color3B::Black());
        // The label is drawn at half size, so the width is doubled to fill its place: 470 / 0.5 =
        // 940, times the layout's scale.
        label->SetMaxLineWidth(kBubbleTextWidth * s / kBubbleLabelScale);
        label->SetLineSpacing(kBubbleLineSpacing * s);
        messageBubbleLabel_ = Add(std::move(label), kZBubbleLabel);
    }
    messageBubble_->SetVisible(true);
    messageBubble_->SetPosition(position);
    // A bubble that is closing still has a shrink and a hide ahead of it. Without this stop they
    // would make the newly opened one disappear.
    messageBubble_->StopAllActions();
    messageBubble_->SetScale(0.0f);
    messageBubble_->Run(engine::EaseBackOut(engine::ScaleTo(kBubblePopTime, 1.0f)));
    messageBubbleLabel_->SetString(text);
    messageBubbleLabel_->SetPosition(position + kBubbleTextOffset * s);
    FadeInFromNothing(messageBubbleLabel_);
}

void MainLayer::HideMessageBubble() {
    // Bubble and label are created together, so this one check covers both.
    if (!messageBubble_) return;
    messageBubble_->StopAllActions();
    messageBubble_->Run(engine::Sequence(engine::EaseBackIn(engine::ScaleTo(kBubblePopTime, 0.0f)), engine::Hide()));
    messageBubbleLabel_->StopAllActions();
    // The text is gone after 0.2 seconds, before the bubble has finished shrinking at 0.3, so no
    // words are left standing without a bubble behind them. The hide at the end takes both nodes
    // off the screen until the next message.
    messageBubbleLabel_->Run(engine::Sequence(engine::FadeOut(0.2f), engine::Hide()));
}
