// The HUD of the farm: building it, sliding its elements in, the viruses-per-second counter and its flash, the
// badges, the message box, the spawn buttons' prices and the war rank bubble.
#include <cmath>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "mainscreen/main_layer.h"
#include "model/economy/plots.h"
#include "model/economy/score.h"
#include "model/state/tutorial.h"
#include "online/facebook_manager.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Color3B;

constexpr float kSlideSeconds = 0.2f;
constexpr float kFlashSeconds = 3.0f;
constexpr float kWarRankMessageSeconds = 10.0f;
constexpr float kStatusSeconds = 3.0f;
constexpr Color3B kRateDownColor{244, 0, 0};
constexpr Color3B kRateFlashColor{191, 77, 234};
constexpr Color3B kRankFallColor{255, 202, 36};
// The war-rank bubble's layout, in units from the bubble's x.
constexpr float kRankBesideChange = -150.0f;
constexpr float kRankAlone = -80.0f;
constexpr float kRankChangeGap = 6.0f;
constexpr float kRankChangeShift = 20.0f;
// The pulse in RunHUDWarnAnimActions swings back up to this same 0.8, written there as a number,
// so the pop-up passes into the pulse without a jump. Change the two together.
constexpr float kBadgeSquareScale = 0.8f;

// The plots bought from which the HUD offers the wars and the sacrifice.
constexpr int kSacrificeFromPlots = 6;
// Where the multiplayer HUD slides in to, left of the right edge in scale units: the button, the war points
// icon and label, the news badge and the no-connection sign.
constexpr float kWarPointsIconFromRight = 184.0f;
// The war-score label rests at this scale; a collect pops it above.
constexpr float kWarPointsLabelScale = 0.5f;
constexpr float kWarPointsLabelFromRight = 92.0f;
constexpr float kMultiplayerBadgeFromRight = 50.0f;
// Both ShowHUDMultiplayer and UpdateHUDWarnBadges bring the sign in with this value, so it lands
// in the same place whichever of them shows it.
constexpr float kNoInternetFromRight = 180.0f;

// The spawn amount selector's buttons, left to right.
constexpr std::array<float, 4> kSpawnMultiplierOffsets{-141, -47, 47, 141};

// Switches visibility alone and tolerates null. Running actions go on, unlike in HideHUDElement,
// which stops them.
void Show(engine::Node* node, bool visible) {
    if (node) node->SetVisible(visible);
}

}  // namespace

// Worked out from the design size and S() on each call rather than kept, so callers that need
// several values take one copy and read from that.
hud::Layout MainLayer::GetLayout() const {
    return hud::Layout::ForScreen(engine::Director::Get().GetDesignSize(), S());
}

float MainLayer::GetContentDeltaX() const { return GetLayout().dX; }
float MainLayer::GetContentDeltaY() const { return GetLayout().dY; }

void MainLayer::BuildFarm() {
    // One layout serves both builders, so the farm and the HUD are placed with the same scale and
    // offsets. The callbacks below hold a bare pointer to this layer and must not be called once
    // it is gone.
    const hud::Layout layout = GetLayout();
    hud::BuildFarmScene(*this, layout, scene_, sceneTimers_);
    hud::HudCallbacks callbacks{
        [this](engine::Node* item) { MenuCallback(item); },
        [this](engine::Node* item) { MenuOnSelectedCallback(item); },
        [this](engine::Node* item) { MenuOnUnselectedCallback(item); },
    };
    hud::BuildHud(*this, layout, callbacks, hud_);
}

// --- Sliding in and out ----------------------------------------------------------------------------------------

void MainLayer::ShowHUDElement(engine::Node* node, float position, bool vertical, bool instant) {
    if (!node) return;
    node->SetVisible(true);
    // The caller gives one coordinate. The other is read from the node, so a horizontal slide
    // keeps the height the element already has.
    engine::Vec2 target = node->GetPosition();
    (vertical ? target.y : target.x) = position;
    if (instant) {
        node->SetPosition(target);
        return;
    }
    // In from the nearer edge: the mirror point of the target beyond it.
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const float extent = vertical ? screen.height : screen.width;
    // On a screen 1000 wide, a target at 100 starts from -100 and one at 900 starts from 1100. A
    // target exactly in the middle counts as belonging to the far edge and starts from 1500.
    const float start = position < extent / 2 ? -position : extent + (extent - position);
    engine::Vec2 from = target;
    (vertical ? from.y : from.x) = start;
    // An earlier slide still running would go on moving the node towards its own target. Stopping
    // it also ends a badge's pulse, which KeepBadge starts again once the slide is over.
    node->StopAllActions();
    node->SetPosition(from);
    node->Run(engine::MoveTo(kSlideSeconds, target));
}

void MainLayer::HideHUDElement(engine::Node* node) {
    if (!node) return;
    // Stopping the actions matters as much as hiding: the badges and the no-connection sign start
    // their pulse when no action is running, so a leftover one would hold that back the next time
    // they come up. Position and scale stay as they are.
    node->StopAllActions();
    node->SetVisible(false);
}

// The rate's arrow is left out on purpose of this list's scope: its visibility belongs to the
// flash states in UpdateHUDVirusesPerSecChangeState and UpdateHUDVirusesPerSecFlash.
void MainLayer::ShowStatsPanel(bool visible) {
    for (engine::Node* node :
         hud::NodeList{hud_.HUDStatsBackground, hud_.HUDVirusIcon, hud_.HUDVirusesLabel, hud_.HUDVirusesPerSecTime,
                       hud_.HUDTimeSkipPointerSmall, hud_.HUDVirusesPerSecIcon, hud_.HUDVirusesPerSecLabel,
                       hud_.HUDGoldIcon, hud_.HUDGoldLabel, hud_.HUDHeadsIcon, hud_.HUDHeadsLabel, hud_.HUDCellsIcon,
                       hud_.HUDCellsLabel, hud_.HUDFedLevelIcon, hud_.HUDFedLevelLabel})
        Show(node, visible);
}

void MainLayer::ShowStatsButtons(bool visible) {
    for (engine::Node* node : hud::NodeList{hud_.HUDAddVirusesButton, hud_.HUDHeadsInfoButton, hud_.HUDCellsInfoButton,
                                            hud_.HUDFedLevelInfoButton})
        Show(node, visible);
}

// --- Gates -----------------------------------------------------------------------------------------------------

bool MainLayer::IsHUDMenuAllowed() const {
    return state_.tutorial.CurrentTutorialStep >= TutorialStep::AutomateFirstPlot;
}

bool MainLayer::IsHUDSpawnAllowed() const {
    // The gates compare steps by order, so they depend on the sequence of the TutorialStep values.
    // A step inserted or moved there changes what the HUD offers.
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    // The tutorial takes the spawn button away while it shows the player something else.
    return step >= TutorialStep::SpawnMoreZombies && step != TutorialStep::SpawnOnSecondPlot &&
           step != TutorialStep::AutomateFirstPlot;
}

bool MainLayer::IsHUDExtractAllowed() const {
    return state_.tutorial.CurrentTutorialStep >= TutorialStep::Collect100KViruses;
}
bool MainLayer::IsHUDLinksAllowed() const {
    return state_.tutorial.CurrentTutorialStep >= TutorialStep::Collect100KViruses;
}
// This gate and the multiplayer one go by the number of plots unlocked and do not look at the
// tutorial step.
bool MainLayer::IsHUDSacrificeAllowed() const { return state_.progress.ZombiePlotsUnlocked >= kSacrificeFromPlots; }
bool MainLayer::IsHUDMultiplayerAllowed() const {
    return state_.progress.ZombiePlotsUnlocked >= economy::kWarsFromPlots;
}

// --- The player level -----------------------------------------------------------------------------

void MainLayer::UpdateHUDPlayerLevel(bool) {
    const hud::Layout L = GetLayout();
    engine::Label* label = hud_.HUDPlayerLevelLabel;
    engine::Sprite* star = hud_.HUDPlayerLevelStar;
    // The text is set before anything is measured, because the label's width goes into the
    // centring below.
    label->SetString(std::to_string(state_.progress.PlayerLevel));
    // Half the width of star, gap and number together. With a star of 40, a gap of 6 and a number
    // of 30 the half is 38, so around x = 500 the star goes to 462 and the number to 538.
    const float half =
        (star->GetContentSize().width + 6 * L.s + label->GetContentSize().width * label->GetScaleX()) / 2;
    const float x = hud_.HUDPlayerLevel->GetPosition().x;
    star->SetPositionX(x - half);
    label->SetPositionX(x + half);
    // At least 1, since it is the divisor of the bar's fill.
    const int needed = std::max(model_->GetPlayerNextLevelCounter(), 1);
    engine::Rect bar = hud_.HUDPlayerLevelBar->GetTextureRect();
    // The bar is filled by cutting its texture rectangle, not by scaling, so the picture is not
    // squeezed. With 3 of 12 counted, a quarter of L.W is shown.
    bar.size.width = L.W * static_cast<float>(state_.progress.PlayerLevelCounter) / static_cast<float>(needed);
    hud_.HUDPlayerLevelBar->SetTextureRect(bar);
    // Each update jumps the star to 1.2 and lets it spring back to 1. Stopping the old spring
    // first keeps quick updates from pulling at the scale together.
    star->StopAllActions();
    star->SetScale(1.2f);
    star->Run(engine::EaseElasticOut(engine::ScaleTo(0.1f, 1.0f), 0.3f));
}

// --- Viruses per second ----------------------------------------------------------------------------------------

void MainLayer::UpdateHUDVirusesPerSec(bool animate) {
    const engine::BigNumber& value = GetCachedVirusesPerSec();
    // Formatting is the costly part of the label: an unchanged figure keeps its text.
    if (animate && value == shownVirusesPerSec_ && !hud_.HUDVirusesPerSecLabel->GetString().empty()) return;
    const auto& session = state_.session;
    // While a state loads or offline time is replayed the figure changes without the player having
    // done anything on screen, so the text is updated but no flash starts. The same holds for a
    // call with animate false, which also rewrites an unchanged figure.
    if (animate && !session.LoadStateRunning && !session.OfflineReplayRunning && value != shownVirusesPerSec_) {
        // The comparison needs the figure still on the label, so it has to come before
        // shownVirusesPerSec_ is overwritten below.
        const bool fell = value < shownVirusesPerSec_;
        hud_.HUDVirusesPerSecArrow->SetColor(fell ? kRateDownColor : hud::kRateUpColor);
        hud_.HUDVirusesPerSecArrow->SetFlippedY(fell);
        UpdateHUDVirusesPerSecChangeState(false);
    }
    shownVirusesPerSec_ = value;
    hud_.HUDVirusesPerSecLabel->SetString(
        GameManager::FormatBigNumberTextShortWithPostfix(shownVirusesPerSec_, false, true) + "/s");
}

// The flash has four states: -1 idle, 0 growing, 1 flashing, 2 settling. This method starts or
// prolongs it when the rate changes, and UpdateHUDVirusesPerSecFlash carries it on from state to
// state as time passes. With stop set, an idle or settling label is quietened at once, while a
// flashing one just runs out its remaining time.
void MainLayer::UpdateHUDVirusesPerSecChangeState(bool stop) {
    engine::Label* label = hud_.HUDVirusesPerSecLabel;
    engine::Sprite* arrow = hud_.HUDVirusesPerSecArrow;
    const auto showArrow = [arrow] {
        arrow->SetVisible(true);
        // The last flash ended by fading the arrow out, so making it visible is not enough; it
        // would still be transparent.
        arrow->SetOpacity(255);
    };
    const auto grow = [&] {
        label->Run(engine::EaseBackOut(engine::ScaleTo(0.8f, hud::kVirusesPerSecFlashScale)));
        virusesPerSecFlashState_ = 0;
        virusesPerSecFlashTime_ = 0.0f;
        showArrow();
    };
    switch (virusesPerSecFlashState_) {
        case 2:  // settling
            if (stop) {
                virusesPerSecFlashState_ = -1;
                arrow->SetVisible(false);
                label->StopAllActions();
                return;
            }
            // A new change arrives while the label is shrinking. The shrink is stopped and size
            // and colour are put back to rest, so the growth starts from the same point as it does
            // from idle.
            label->StopAllActions();
            label->SetScale(hud::kVirusesPerSecScale);
            label->SetColor(Color3B::White());
            grow();
            return;
        case 1:  // flashing: the 3 s start again, unless it is only asked to end
            label->SetScale(hud::kVirusesPerSecFlashScale);
            if (!stop) virusesPerSecFlashTime_ = 0.0f;
            showArrow();
            return;
        case 0:
            grow();
            return;
        default:  // idle
            if (stop) {
                arrow->SetVisible(false);
                label->StopAllActions();
                return;
            }
            grow();
            return;
    }
}

void MainLayer::UpdateHUDVirusesPerSecFlash(float dt) {
    engine::Label* label = hud_.HUDVirusesPerSecLabel;
    switch (virusesPerSecFlashState_) {
        case 0:
            // The end of the growth is recognised by the label having no action left, not by a
            // clock. Another action put on this label would hold the flash in this state.
            if (label->GetNumberOfRunningActions() > 0) return;
            virusesPerSecFlashState_ = 1;
            virusesPerSecFlashTime_ = 0.0f;
            label->StopAllActions();
            label->SetColor(Color3B::White());
            // One cycle of tinting lasts 0.4 s and repeats without end, so the label always has an
            // action in this state and the end has to be timed with virusesPerSecFlashTime_
            // instead.
            label->Run(engine::RepeatForever(
                engine::Sequence(engine::TintTo(0.2f, kRateFlashColor), engine::TintTo(0.2f, Color3B::White()))));
            return;
        case 1:
            virusesPerSecFlashTime_ += dt;
            if (virusesPerSecFlashTime_ < kFlashSeconds) return;
            virusesPerSecFlashState_ = 2;
            // The tinting never finishes on its own and can be caught halfway between the two
            // colours, so it is stopped first and the label set back to white by hand.
            label->StopAllActions();
            label->Run(engine::ScaleTo(0.2f, hud::kVirusesPerSecScale));
            label->SetColor(Color3B::White());
            hud_.HUDVirusesPerSecArrow->Run(engine::Sequence(engine::FadeOut(0.4f), engine::Hide()));
            return;
        case 2:
            // Idle again once the 0.2 s shrink has run out. The arrow's fade takes 0.4 s and is
            // not waited for.
            if (label->GetNumberOfRunningActions() == 0) virusesPerSecFlashState_ = -1;
            return;
        default:
            return;
    }
}

// --- Badges ----------------------------------------------------------------------------------------------------

void MainLayer::RunHUDWarnShowActions(engine::Node* square, engine::Node* label) {
    square->SetVisible(true);
    // Growing from nothing makes the badge pop. The label is optional, so a badge can be a square
    // alone.
    square->SetScale(0.0f);
    square->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, kBadgeSquareScale)));
    if (!label) return;
    label->SetVisible(true);
    label->SetScale(0.0f);
    label->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.0f)));
}

void MainLayer::RunHUDWarnAnimActions(engine::Node* square, engine::Node* label) {
    // The square goes from 0.8 to 0.7 and the label from 1 to 0.875. Both are the same ratio, 0.7
    // / 0.8 = 0.875, over the same 0.6 s, so the mark keeps its proportion to the square while
    // they pulse.
    square->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.3f, 0.7f), engine::ScaleTo(0.3f, 0.8f))));
    if (label)
        label->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.3f, 0.875f), engine::ScaleTo(0.3f, 1.0f))));
}

namespace {

// The flag records that the badge is due, which is not the same as being on screen:
// HideHUDMultiplayer hides its badge and leaves the flag set, and ShowHUDMultiplayer slides the
// badge back in because of it. A square already visible does not pop again.
void ShowBadge(engine::Sprite* square, engine::Label* label, bool& shown) {
    if (!square->IsVisible()) MainLayer::RunHUDWarnShowActions(square, label);
    shown = true;
}

void HideBadge(engine::Sprite* square, engine::Label* label, bool& shown) {
    MainLayer::HideHUDElement(square);
    MainLayer::HideHUDElement(label);
    shown = false;
}

// A badge is up while its reason holds (and, to come up, while its button is on screen), pulsing once it has
// popped up.
void KeepBadge(bool reason, bool buttonVisible, engine::Sprite* square, engine::Label* label, bool& shown) {
    if (reason && !shown && buttonVisible) ShowBadge(square, label, shown);
    if (!reason && shown) HideBadge(square, label, shown);
    // The count of actions is zero after the pop-up or a slide has ended, and stays above zero
    // during the endless pulse, so calling this repeatedly does not stack pulses. The square
    // answers for the label too.
    if (square->IsVisible() && square->GetNumberOfRunningActions() == 0)
        MainLayer::RunHUDWarnAnimActions(square, label);
}

}  // namespace

// These direct calls share their flags with UpdateHUDWarnBadges, so a badge shown here is taken
// down by its next pass if the reason for it does not hold.
void MainLayer::ShowHUDMenuWarn() { ShowBadge(hud_.HUDMenuWarnSquare, hud_.HUDMenuWarnLabel, hudMenuWarnShown_); }
void MainLayer::HideHUDMenuWarn() { HideBadge(hud_.HUDMenuWarnSquare, hud_.HUDMenuWarnLabel, hudMenuWarnShown_); }
void MainLayer::ShowHUDMultiplayerWarn() {
    ShowBadge(hud_.HUDMultiplayerWarnSquare, hud_.HUDMultiplayerWarnLabel, hudMultiplayerWarnShown_);
}
void MainLayer::HideHUDMultiplayerWarn() {
    HideBadge(hud_.HUDMultiplayerWarnSquare, hud_.HUDMultiplayerWarnLabel, hudMultiplayerWarnShown_);
}
void MainLayer::ShowHUDExtractWarn() {
    ShowBadge(hud_.HUDExtractWarnSquare, hud_.HUDExtractWarnLabel, hudExtractWarnShown_);
}
void MainLayer::HideHUDExtractWarn() {
    HideBadge(hud_.HUDExtractWarnSquare, hud_.HUDExtractWarnLabel, hudExtractWarnShown_);
}

void MainLayer::UpdateHUDWarnBadges() {
    const auto& news = state_.session.MenuNews;
    // A single entry set among the menu's news is enough for the badge.
    const bool menuNews = std::find(news.begin(), news.end(), true) != news.end();
    KeepBadge(menuNews, hud_.HUDMenuButton->IsVisible(), hud_.HUDMenuWarnSquare, hud_.HUDMenuWarnLabel,
              hudMenuWarnShown_);
    KeepBadge(state_.session.HUDMultiplayerWarnNeeded, hud_.HUDMultiplayerButton->IsVisible(),
              hud_.HUDMultiplayerWarnSquare, hud_.HUDMultiplayerWarnLabel, hudMultiplayerWarnShown_);
    engine::Sprite* offline = hud_.HUDNoInternetIcon;
    if (offline->IsVisible() && offline->GetNumberOfRunningActions() == 0)
        offline->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.3f, 0.7f), engine::ScaleTo(0.3f, 0.8f))));
    // The sign goes as soon as the server answers again, and comes when a session start failed while the
    // button is up.
    if (offline->IsVisible() && Server().MPIsConnected()) HideHUDElement(offline);
    // A failure time of 0.0 stands for no failed start. The sign is asked for only while hidden,
    // otherwise its slide would begin again on each pass.
    if (!offline->IsVisible() && Server().GetStartSessionFailedTime() != 0.0 &&
        hud_.HUDMultiplayerButton->IsVisible()) {
        const hud::Layout L = GetLayout();
        ShowHUDElement(offline, L.W - kNoInternetFromRight * L.s, false, false);
    }
    // The button's visibility is part of the reason here, so this badge goes away together with
    // its button. For the two above, a hidden button merely keeps a new badge from coming up.
    const bool cellsReady = hud_.HUDExtractButton->IsVisible() && state_.cells.CellsExtractionState == 2;
    KeepBadge(cellsReady, true, hud_.HUDExtractWarnSquare, hud_.HUDExtractWarnLabel, hudExtractWarnShown_);
}

// --- The multiplayer group and the war rank --------------------------------------------------------------------

// The places are fixed: a second call while the group still slides would otherwise stop it where it is, off screen.
void MainLayer::ShowHUDMultiplayer() {
    // Sliding in stops a node's actions but does not restore scale or opacity, so the icon and
    // label are put back to their resting look before they move.
    ResetHUDScoreActions();
    const hud::Layout L = GetLayout();
    // With L.W = 1000 and L.s = 2, the icon's 184 units become 1000 - 368 = 632.
    const auto fromRightEdge = [&L](float units) { return L.W - units * L.s; };
    ShowHUDElement(hud_.HUDMultiplayerButton, fromRightEdge(hud::kButtonFromEdge), false, false);
    ShowHUDElement(hud_.HUDWarPointsIcon, fromRightEdge(kWarPointsIconFromRight), false, false);
    ShowHUDElement(hud_.HUDWarPointsLabel, fromRightEdge(kWarPointsLabelFromRight), false, false);
    if (hudMultiplayerWarnShown_ && Server().MPIsConnected()) {
        ShowHUDElement(hud_.HUDMultiplayerWarnSquare, fromRightEdge(kMultiplayerBadgeFromRight), false, false);
        ShowHUDElement(hud_.HUDMultiplayerWarnLabel, fromRightEdge(kMultiplayerBadgeFromRight), false, false);
    }
    // Without the server the button carries the no-connection sign.
    if (!Server().MPIsConnected())
        ShowHUDElement(hud_.HUDNoInternetIcon, fromRightEdge(kNoInternetFromRight), false, false);
}

void MainLayer::HideHUDMultiplayer() {
    // The badge's flag and the time left for the rank bubble are not touched. When the button
    // returns, the badge can slide back, and UpdateHUDWarRankMessage brings the bubble up again
    // for the rest of its time.
    for (engine::Node* node : hud::NodeList{
             hud_.HUDMultiplayerButton, hud_.HUDMultiplayerWarnSquare, hud_.HUDMultiplayerWarnLabel,
             hud_.HUDWarPointsIcon, hud_.HUDWarPointsLabel, hud_.HUDNoInternetIcon, hud_.HUDWarRankBubble,
             hud_.HUDWarRankTitleLabel, hud_.HUDWarRankLabel, hud_.HUDWarRankChangeLabel, hud_.HUDWarRankChangeArrow})
        HideHUDElement(node);
}

void MainLayer::UpdateScoreLabel() { hud_.HUDWarPointsLabel->SetString(economy::FormatScore(state_.online.WarScore)); }

void MainLayer::ResetHUDScoreActions() {
    hud_.HUDWarPointsIcon->StopAllActions();
    hud_.HUDWarPointsIcon->SetScale(0.5f);
    // A pop cut short when the HUD was last hidden leaves no label too large.
    hud_.HUDWarPointsLabel->StopAllActions();
    hud_.HUDWarPointsLabel->SetScale(kWarPointsLabelScale);
    hud_.HUDWarPointsLabel->SetOpacity(255);
}

void MainLayer::ShowMultiplayerRankMessage(bool withSound) {
    const int rank = state_.war.MeWarRank;
    const int previous = state_.war.MeWarRankPrev;
    hud_.HUDWarRankBubble->SetVisible(true);
    hud_.HUDWarRankBubble->SetScale(0.0f);
    hud_.HUDWarRankBubble->Run(engine::EaseBackOut(engine::ScaleTo(0.3f, 1.0f)));
    hud_.HUDWarRankTitleLabel->SetString("RANK");
    hud_.HUDWarRankLabel->SetString(std::to_string(rank));
    std::vector<engine::Node*> shown{hud_.HUDWarRankTitleLabel, hud_.HUDWarRankLabel};
    // A previous rank below 1 means there is nothing to compare with. From 15 to 12 the bubble
    // says +3 with the arrow upright, from 12 to 15 it says -3 with the arrow flipped, and from 0
    // to 12 it shows the rank alone.
    const bool changed = previous >= 1 && previous != rank;
    engine::Label* change = hud_.HUDWarRankChangeLabel;
    engine::Sprite* arrow = hud_.HUDWarRankChangeArrow;
    if (changed) {
        // A smaller number is a better place.
        const bool improved = rank < previous;
        const Color3B colour = improved ? hud::kRateUpColor : kRankFallColor;
        change->SetString((improved ? "+" : "-") + std::to_string(std::abs(previous - rank)));
        change->SetColor(colour);
        arrow->SetColor(colour);
        arrow->SetFlippedY(!improved);
        shown.push_back(change);
        shown.push_back(arrow);
    }
    // Without a change the rank stands in the middle of the bubble; with one, the change and its arrow beside it.
    const float s = GetLayout().s;
    const float bubble = hud_.HUDWarRankBubble->GetPosition().x;
    const float rankX = bubble + (changed ? kRankBesideChange : kRankAlone) * s;
    hud_.HUDWarRankTitleLabel->SetPositionX(rankX);
    hud_.HUDWarRankLabel->SetPositionX(rankX);
    // Measured after the text is set. With a change 40 wide, a gap of 6, an arrow of 20 and s = 1,
    // half is 33: the change goes to bubble - 53 and the arrow to bubble + 13, the pair sitting 20
    // left of centre. Without a change both are placed as well but do not join the nodes faded in
    // below.
    const float half = (change->GetContentSize().width * change->GetScaleX() + kRankChangeGap * s +
                        arrow->GetContentSize().width * arrow->GetScaleX()) /
                       2.0f;
    change->SetPositionX(bubble - (half + kRankChangeShift * s));
    arrow->SetPositionX(bubble + half - kRankChangeShift * s);
    for (engine::Node* node : shown) {
        node->SetVisible(true);
        node->SetOpacity(0);
        node->Run(engine::FadeIn(0.4f));
    }
    if (withSound) PlaySound("war_rank_message");
}

void MainLayer::MPOnGetMeRank(int rank) {
    // The old rank is saved before it is overwritten, also when the new one is below 1. After 12,
    // 0, 12 the last call therefore sees 0 as the previous rank and announces 12 without a change
    // beside it. Nothing is drawn here; UpdateHUDWarRankMessage does that from the time and sound
    // flag left for it.
    state_.war.MeWarRankPrev = state_.war.MeWarRank;
    state_.war.MeWarRank = rank;
    if (rank < 1) return;
    if (rank != state_.war.MeWarRankPrev) warRankMessageTime_ = kWarRankMessageSeconds;
    warRankMessageSound_ = true;
}

void MainLayer::HideMultiplayerRankMessage() {
    for (engine::Node* node : hud::NodeList{hud_.HUDWarRankBubble, hud_.HUDWarRankTitleLabel, hud_.HUDWarRankLabel,
                                            hud_.HUDWarRankChangeLabel, hud_.HUDWarRankChangeArrow})
        node->SetVisible(false);
}

void MainLayer::UpdateHUDWarRankMessage(float dt) {
    // Time stands still while the multiplayer button is hidden, so a rank that arrives then gets
    // its full 10 s once the button is up.
    if (warRankMessageTime_ <= 0.0f || !hud_.HUDMultiplayerButton->IsVisible()) return;
    warRankMessageTime_ -= dt;
    if (warRankMessageTime_ <= 0.0f) return HideMultiplayerRankMessage();
    // The bubble's own visibility tells whether it still has to be shown. The sound flag is
    // cleared after the first showing, so a bubble that comes back after the HUD was hidden is
    // silent.
    if (!hud_.HUDWarRankBubble->IsVisible()) {
        ShowMultiplayerRankMessage(warRankMessageSound_);
        warRankMessageSound_ = false;
    }
}

// --- The raid notice -------------------------------------------------------------------------------------------

void MainLayer::ShowHUDNextCommandoAttack() {
    const auto& raid = state_.raid;
    int stockedPlots = 0;
    for (int plot = 0; plot < kPlotCount; ++plot) stockedPlots += GetZombiePlotZombieCount(plot) > 0 ? 1 : 0;
    const auto& tutorial = state_.tutorial;
    // The notice needs both commando introductions finished, at least two plots with zombies on
    // them, an announced raid, and a raid time still ahead. If one of these fails, the icon and
    // its label are hidden.
    const bool announced = tutorial.CommandosIntroDone && tutorial.CommandosNewIntroDone && stockedPlots >= 2 &&
                           raid.CommandoAttackState == kRaidAnnounced &&
                           raid.CommandoAttackTime > GameManagerBase::GetTimeIntervalSinceOSRefDate();
    if (!announced) {
        HideHUDElement(hud_.HUDNextCommandoAttack);
        HideHUDElement(hud_.HUDNextCommandoAttackLabel);
        return;
    }
    const float x = hud::kButtonFromEdge * GetLayout().s + GetLayout().dX;
    // Each call plays the slide from the edge again. To refresh the remaining time alone,
    // UpdateHUDNextCommandoAttackTimer is the one to call.
    ShowHUDElement(hud_.HUDNextCommandoAttack, x, false, false);
    ShowHUDElement(hud_.HUDNextCommandoAttackLabel, x, false, false);
    UpdateHUDNextCommandoAttackTimer();
}

void MainLayer::UpdateHUDNextCommandoAttackTimer() {
    if (state_.raid.CommandoAttackState != kRaidAnnounced) return;
    // Held at zero once the raid time has passed: a raid due at 5000 seen at 5060 gives 0, not
    // -60.
    const double left =
        std::max(0.0, state_.raid.CommandoAttackTime - GameManagerBase::GetTimeIntervalSinceOSRefDate());
    hud_.HUDNextCommandoAttackLabel->SetString(FormatTimeTextHM(static_cast<float>(left)));
}

// --- The message box -------------------------------------------------------------------------------------------

void MainLayer::ShowMessage(const std::string& title, const std::string& text, const std::string& status,
                            float duration) {
    const auto popIn = [](engine::Node* node) {
        node->SetVisible(true);
        node->StopAllActions();
        node->SetScale(0.0f);
        node->Run(engine::EaseBackOut(engine::ScaleTo(0.4f, 1.0f)));
    };
    // An empty value hides the line with its backing and leaves the old text in place unseen. The
    // message text has no backing of its own, hence the null.
    const auto line = [&popIn](engine::Label* label, engine::Sprite* back, const std::string& value) {
        const bool shown = !value.empty();
        label->SetVisible(shown);
        if (back) back->SetVisible(shown);
        if (!shown) return;
        if (back) popIn(back);
        label->SetString(value);
        label->StopAllActions();
        label->SetOpacity(0);
        label->Run(engine::FadeIn(0.4f));
    };
    popIn(hud_.HUDMessage);
    line(hud_.HUDMessageTitleLabel, hud_.HUDMessageTitleBack, title);
    line(hud_.HUDMessageTextLabel, nullptr, text);
    line(hud_.HUDMessageStatusLabel, hud_.HUDMessageStatusBack, status);
    // A duration of 0 keeps the message up until HideMessage is called. The status line has its
    // own clock and can vanish while the message stays.
    messageDisplayTime_ = duration;
    if (!status.empty()) messageStatusTime_ = kStatusSeconds;
}

void MainLayer::UpdateMessageStatus(const std::string& status) {
    // The news shows also when no message is up, or after the last status line has gone.
    engine::Sprite* back = hud_.HUDMessageStatusBack;
    engine::Label* label = hud_.HUDMessageStatusLabel;
    // Visibility is read before it is switched on below, so the entrance plays only for a part
    // that was hidden. A status that follows while the line is up just swaps the text and starts
    // its 3 s again.
    if (!back->IsVisible()) {
        back->StopAllActions();
        back->SetScale(0.0f);
        back->Run(engine::EaseBackOut(engine::ScaleTo(0.4f, 1.0f)));
    }
    if (!label->IsVisible()) {
        label->StopAllActions();
        label->SetOpacity(0);
        label->Run(engine::FadeIn(0.4f));
    }
    back->SetVisible(true);
    label->SetVisible(true);
    label->SetString(status);
    messageStatusTime_ = kStatusSeconds;
}

void MainLayer::UpdateHUDMessageTimers(float dt) {
    // The status line goes on its own after a while; the message after its duration, unless that is 0.
    if (messageStatusTime_ > 0.0f && hud_.HUDMessageStatusLabel->IsVisible()) {
        messageStatusTime_ -= dt;
        if (messageStatusTime_ <= 0.0f) {
            HideHUDElement(hud_.HUDMessageStatusBack);
            HideHUDElement(hud_.HUDMessageStatusLabel);
        }
    }
    if (messageDisplayTime_ <= 0.0f) return;
    // When the message's time runs out, HideMessage takes the status line with it, even if that
    // had seconds left.
    messageDisplayTime_ -= dt;
    if (messageDisplayTime_ <= 0.0f) HideMessage();
}

void MainLayer::HideMessage() {
    for (engine::Node* node :
         hud::NodeList{hud_.HUDMessage, hud_.HUDMessageTitleBack, hud_.HUDMessageStatusBack, hud_.HUDMessageTitleLabel,
                       hud_.HUDMessageTextLabel, hud_.HUDMessageStatusLabel})
        HideHUDElement(node);
}

// --- Spawn buttons and the amount selector ---------------------------------------------------------------------

void MainLayer::SetEnabledLevelUpMenuItem(int plot, bool enabled) {
    // A plot number outside the range is ignored, so callers may pass -1 for no plot.
    if (plot < 0 || plot >= kPlotCount) return;
    MyMenuItem* button = hud_.LevelUpButtons[plot];
    button->SetEnabled(enabled);
    button->SetLabelColor(enabled ? Color3B::White() : hud::kUnaffordableColor);
}

void MainLayer::UpdateHUDSpawnMod() {
    // A negative index turns into a huge unsigned number and fails the same range check as one
    // that is too large; the marker then stays where it is.
    const auto choice = static_cast<std::size_t>(state_.session.SpawnMultiplierIndex);
    if (choice >= kSpawnMultiplierOffsets.size()) return;
    const hud::Layout layout = GetLayout();
    // Offsets count from the panel's centre line. With the panel at 400 and a scale of 2, choice 2
    // puts the marker at 400 + 47 * 2 = 494. Only the marker moves; ChooseSpawnAmountAt refreshes
    // the prices separately.
    const float x = hud_.HUDSpawnMultiplierBack->GetPosition().x + kSpawnMultiplierOffsets[choice] * layout.s;
    hud_.HUDSpawnMultiplierFront->SetPositionX(x);
}
