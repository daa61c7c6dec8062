/*
 * Runs a card matching game as a small state machine. OnShow builds the screen's nodes and enters
 * INTRO or DEALT; SetState hides the nodes that depend on the state and hands over to an Enter
 * method that shows its own. Taps turn cards and start the clock, while update moves a found pair,
 * runs the shuffle and the clock, and picks the next state. They share cards_, whose index is the
 * cell a card lies in, so a card's place follows from its index. OnHide clears the label pointers,
 * and a null titleLabel_ tells the callbacks that the screen is closed.
 */
#include "minigames/memory/epic_memory_game_layer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/catalogue/achievement_table.h"
#include "model/game_model.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;
using memory::kCells;
using memory::kColumns;
using memory::kRows;

constexpr float kColumnPitch = 228.0f;  // a card of 222 and a gap of 6
constexpr float kRowPitch = 230.0f;     // a card of 224 and a gap of 6
// Two different cards stay face up this long, and taps on cards are ignored meanwhile.
constexpr float kMismatchSeconds = 0.7f;
// Seconds left on the clock when the ticking sound starts.
constexpr float kTickTockFrom = 10.0f;
constexpr float kPairFlightSpeed = 3.0f;    // a third of a second
constexpr float kShuffleSlideSpeed = 5.0f;  // 0.2 s
constexpr float kShufflePause = 0.1f;
// With a slide of 0.2 s and a pause of 0.1 s each, five passes take about 1.5 s.
constexpr int kShufflePasses = 5;
constexpr int kAllPairsPoints = 1000;
constexpr int kZCardBody = 93;
constexpr int kZCardIcon = 94;
// A flying card's icon lies one above its body, so the first card takes 95 and 96 and the second
// 97 and 98: above the resting cards at 93 and 94, below the glow at 99.
constexpr int kZFirstFlyingCard = 95;
constexpr int kZSecondFlyingCard = 97;
constexpr int kZGlow = 99;
constexpr int kZRing = 100;
// Not kZBackdrop: inside the layer that name is OverlayLayer's own (90), which lies under the cards.
constexpr int kZShuffleBackdrop = 99;
constexpr int kZShuffleLabel = 100;
constexpr int kZExampleIcon = 94;
constexpr int kZGoldIcon = 102;
constexpr engine::Color3B kCoinCountColour{212, 131, 206};
constexpr engine::Color3B kTitleColour{244, 255, 0};
constexpr engine::Color3B kRingColour{197, 182, 128};
constexpr engine::Color3B kGlowColour{239, 227, 188};
constexpr const char* kCardBack = "ui_memgame_card_back.png";
constexpr const char* kCardFront = "ui_memgame_card_front.png";
constexpr const char* kHint =
    "Match pairs of cards together with the help of your memory. Can you find them all before the time runs out?";

// The hint and the introduction wrap at this width, centred.
constexpr float kTextWidth = 1300.0f;
// Set the label's scale before calling this. The width is divided by the scale so that it holds on
// the screen: a label at 0.6 gets a limit of about 2167 units, which shows as 1300.
void WrapCentred(engine::Label* node, float width) {
    node->SetAlignment(engine::TextAlign::Center);
    node->SetMaxLineWidth(width * S() / node->GetScaleX());
}
// The same clock as NextFreeEpicMemGameTime, so the two can be compared and subtracted.
double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }
int Rand() { return engine::Random::Next(); }

// Rows count from the top while y grows upwards: row 0 lies 1.5 pitches, or 345 units, above the
// middle of the window and row 3 as far below it.
float RowY(int row) { return Window().height / 2 + (1.5f - static_cast<float>(row)) * kRowPitch * S(); }

// Takes the pointer by reference so that the caller's own variable is cleared with the node. A
// null pointer is fine, so it can be called twice.
template <typename T>
void Remove(T*& node) {
    if (node) node->RemoveFromParent();
    node = nullptr;
}

}  // namespace

bool EpicMemoryGameLayer::init() {
    if (!OverlayLayer::init()) return false;
    bonusLabel_ = nullptr;
    bonusIcon_ = nullptr;
    return true;
}

// Both buttons start hidden; the states decide when they show. Unlike the labels they are not
// cleared in OnHide, so what is changed on them carries over to the next show.
void EpicMemoryGameLayer::CreateMenuItems(MenuItems& items) {
    videoButton_ = AddButton(items, kTagVideo, "Watch a trailer and play again", {});
    goldButton_ = AddButton(items, kTagGold, fmt::format("Play now for {}", kGamePrice), {});
    // Anchored at its left edge, because PlaceButtons works out where the price text begins.
    goldButton_->SetLabelAnchorPoint({0.0f, 0.5f});
    videoButton_->SetVisible(false);
    goldButton_->SetVisible(false);
}

engine::Node* EpicMemoryGameLayer::GetCardBody(int row, int column) const { return Cell(row, column).body; }

// The 2.5 centres six columns: column 0 lies 2.5 pitches, or 570 units, left of the middle and
// column 5 as far right.
engine::Vec2 EpicMemoryGameLayer::GetCardPosition(int row, int column) const {
    return {Window().width / 2 + (static_cast<float>(column) - 2.5f) * kColumnPitch * S(), RowY(row)};
}

// Cells are numbered along the rows from the top left, so the quotient is the row and the
// remainder the column. TapCard and update split a cell the same way.
engine::Vec2 EpicMemoryGameLayer::GetCellPosition(int cell) const {
    return GetCardPosition(cell / kColumns, cell % kColumns);
}

// --- Opening and closing --------------------------------------------------------------------------------------

void EpicMemoryGameLayer::OnShow() {
    OverlayLayer::OnShow();
    ScheduleUpdate();
    mismatchTimeLeft_ = 0.0f;
    // No state yet, so the value left from the last show does not count as a game under way while
    // the screen is built.
    state_ = -1;
    tickTockAudioId_ = kNoAudio;
    tickTockLoop_ = nullptr;
    // This drops pointers without removing nodes, so it relies on ForgetCards having taken the old
    // cards off the layer in OnHide.
    cards_.fill({});
    // Must come before SetState, which uses the new labels without checking most of them for null
    // on entering a state.
    BuildScreen();
    pairRing_ = pairGlow_ = nullptr;
    // When the free time has passed the cards are dealt at once; otherwise the introduction offers
    // a paid game and shows the wait.
    SetState(Now() > Model().State().timers.NextFreeEpicMemGameTime ? DEALT : INTRO);
}

void EpicMemoryGameLayer::BuildScreen() {
    const float s = S();
    const engine::Size w = Window();
    // From the window's top down to the upper edge of row 0, which is half a card (112) above the
    // row's centre. At a height of 1080 and a scale of 1 the edge is at 885 + 112 = 997, which
    // leaves 83 and puts the middle 41.5 from the edge of the window.
    const float band = (w.height - RowY(0) - 112 * s) / 2;  // the middle of the bands above and below the grid
    BuildCounters(band);
    shuffleBackdrop_ = PutSprite("label2.png", {w.width / 2, w.height / 2}, kZShuffleBackdrop);
    shuffleBackdrop_->SetColor({0, 0, 0});
    shuffleBackdrop_->SetOpacity(176);
    shuffleLabel_ = PutLabel("Shuffling... Please wait.", "font_outlined.fnt", shuffleBackdrop_->GetPosition(), 0.8f,
                             kZShuffleLabel);
    BuildIntro();
    // The example hangs 160 below the introduction, so BuildIntro has to run first.
    BuildExample(introLabel_->GetPosition().y - 160 * s);
    BuildResults();
    PlaceButtons();
}

engine::Sprite* EpicMemoryGameLayer::PutSprite(const std::string& name, Vec2 at, int z) {
    engine::Sprite* node = AddForShow(engine::Sprite::Create(name), z);
    node->SetPosition(at);
    return node;
}

engine::Label* EpicMemoryGameLayer::PutLabel(const std::string& text, const char* font, Vec2 at, float scale, int z) {
    engine::Label* node = AddForShow(engine::Label::CreateWithBMFont(text, font), z);
    node->SetPosition(at);
    node->SetScale(scale);
    return node;
}

// The coins in hand at the top left, the clock above the grid and the hint below it.
void EpicMemoryGameLayer::BuildCounters(float band) {
    const float s = S();
    const engine::Size w = Window();
    coinIcon_ = PutSprite("icon_epic_coin.png", {Farm().GetContentDeltaX() + 100 * s, w.height - 70 * s});
    coinCountLabel_ = PutLabel(fmt::format("x{}", Model().State().wallet.EpicCoins), "font_outlined.fnt",
                               coinIcon_->GetPosition() + Vec2{50 * s, 0}, 0.9f);
    // The left edge is fixed, so a count that gains a digit grows away from the coin.
    coinCountLabel_->SetAnchorPoint({0.0f, 0.5f});
    coinCountLabel_->SetColor(kCoinCountColour);
    timerLabel_ = PutLabel("0", "font_outlined.fnt", {w.width / 2, w.height - band});
    hintLabel_ = PutLabel(kHint, "font.fnt", {w.width / 2, band}, 0.6f);
    WrapCentred(hintLabel_, kTextWidth);
}

// The title, the wait for the next free game and what the game is about.
void EpicMemoryGameLayer::BuildIntro() {
    const float s = S();
    const float centre = Window().width / 2;
    // Only a starting text: INTRO and FINISHED both write their own title before it is seen.
    titleLabel_ = PutLabel("GAME OVER!", "font_outlined.fnt", {centre, RowY(0)});
    titleLabel_->SetColor(kTitleColour);
    nextFreeLabel_ = PutLabel("Next free play in: 6h 0m 0s", "font.fnt", {centre, RowY(2) + 20 * s}, 0.8f);
    introLabel_ = PutLabel("Match pairs of cards to earn epic coins!", "font.fnt", {centre, RowY(1) + 80 * s}, 0.8f);
    WrapCentred(introLabel_, kTextWidth);
}

// Two cards make one coin, drawn at height `e`.
void EpicMemoryGameLayer::BuildExample(float e) {
    const float s = S();
    const float centre = Window().width / 2;
    example_.clear();
    // The cards' centres are 220 apart and the plus sign at -130 is midway between them.
    for (const float x : {-240.0f, -20.0f}) {
        engine::Sprite* card = PutSprite(kCardFront, {centre + x * s, e});
        card->SetScale(0.6f);
        engine::Sprite* icon = PutSprite("ui_memgame_card_icon22.png", card->GetPosition(), kZExampleIcon);
        icon->SetScale(0.6f);
        example_.push_back(card);
        example_.push_back(icon);
    }
    example_.push_back(PutLabel("+", "font_outlined.fnt", {centre - 130 * s, e}));
    example_.push_back(PutLabel("=", "font_outlined.fnt", {centre + 90 * s, e}));
    engine::Sprite* coin = PutSprite("icon_epic_coin.png", {0, e});
    coin->SetAnchorPoint({0.0f, 0.5f});
    engine::Label* one = PutLabel("x1", "font_outlined.fnt", {0, e});
    one->SetAnchorPoint({1.0f, 0.5f});
    // Coin and count are centred as one group around 230 to the right of the middle: the coin is
    // anchored at the group's left edge and the count at its right. A coin of 80 and a text of 60
    // give a group of 140, from 160 to 300.
    const float group = coin->GetContentSize().width + one->GetContentSize().width;
    coin->SetPositionX(centre + 230 * s - group / 2);
    one->SetPositionX(centre + 230 * s + group / 2);
    example_.push_back(coin);
    example_.push_back(one);
}

// What the finished game shows: the coins collected and the tries.
void EpicMemoryGameLayer::BuildResults() {
    const float y1 = RowY(1);
    // The text and x are provisional; EnterFinished centres the label and its coin once the number
    // is known.
    collectedLabel_ = PutLabel("You collected: 0", "font.fnt", {0, y1}, 0.8f);
    collectedLabel_->SetAnchorPoint({0.0f, 0.5f});
    collectedCoinIcon_ = PutSprite("icon_epic_coin.png", {0, y1});
    collectedCoinIcon_->SetAnchorPoint({1.0f, 0.5f});
    triesLabel_ = PutLabel("You collected: 0", "font.fnt", {Window().width / 2, y1 - 70 * S()}, 0.8f);
}

// The gold button with its icon beside the price, and the video button above it.
void EpicMemoryGameLayer::PlaceButtons() {
    const float s = S();
    goldIcon_ = PutSprite("btn_icon_gold.png", {}, kZGoldIcon);
    goldIcon_->SetAnchorPoint({1.0f, 0.5f});
    goldButton_->SetPosition({Window().width / 2, RowY(3)});
    // Width of price, gap and icon together, centred on the button. A text of 300 and an icon of
    // 60 give 370 at scale 1: the text runs from -185 to 115 and the icon from 125 to 185.
    const float a = goldButton_->GetLabelWidth() + 10 * s + goldIcon_->GetContentSize().width;
    goldButton_->SetLabelDeltaPosition({-a / 2, 6 * s});
    // The icon is a node of its own and not part of the button, so update has to move it when the
    // button is pressed.
    goldIcon_->SetPosition(goldButton_->GetPosition() + Vec2{a / 2, 6 * s});
    videoButton_->SetPosition(goldButton_->GetPosition() + Vec2{0, 130 * s});
    videoButton_->SetVisible(Model().State().tickets.EpicMemoryGameCanPlayAgainWithVideoAd);
}

// A dealt game counts even before the first card is turned. Visibility is tested too because
// state_ keeps its last value after the layer is hidden.
bool EpicMemoryGameLayer::HoldsPlayUnderWay() const {
    return IsVisible() && (state_ == DEALT || state_ == PLAYING || state_ == PAIR_FOUND || state_ == SHUFFLING);
}

void EpicMemoryGameLayer::OnHide() {
    OverlayLayer::OnHide();
    // A game hidden in its last seconds would otherwise tick on for the rest of the run.
    StopTickTockSound();
    // Cards, ring and glow were added with AddChild and are taken off by hand here; for the nodes
    // made through AddForShow this method only drops the pointers.
    ForgetCards();
    Remove(pairRing_);
    Remove(pairGlow_);
    example_.clear();
    // EnterFinished builds the bonus pair only when this pointer is null, so a stale one would be
    // used again on the next show.
    bonusLabel_ = nullptr;
    bonusIcon_ = nullptr;
    coinIcon_ = collectedCoinIcon_ = shuffleBackdrop_ = goldIcon_ = nullptr;
    // update, MenuCallback and HandleVideoAdDidHide test titleLabel_ before they touch the screen,
    // so it has to be cleared with the rest.
    coinCountLabel_ = timerLabel_ = hintLabel_ = shuffleLabel_ = titleLabel_ = nextFreeLabel_ = introLabel_ =
        collectedLabel_ = triesLabel_ = nullptr;
}

// Removes the nodes but leaves each card's state and picture, which OnShow and SetupCards set
// anew.
void EpicMemoryGameLayer::ForgetCards() {
    for (Card& card : cards_) {
        Remove(card.body);
        Remove(card.icon);
    }
}

// --- States ---------------------------------------------------------------------------------------------------

void EpicMemoryGameLayer::SetState(int state) {
    // Kept for EnterPlaying, which must tell a new game from the return to a running one.
    const int previous = state_;
    state_ = state;
    // UpdateFinished measures its delay before the buttons appear from here.
    stateTime_ = 0.0f;
    // Everything is hidden first, so an Enter method lists just what it shows. The coin count is
    // not in the list and stays visible in every state. The null check is needed for the bonus
    // pair, which does not exist until all pairs have been found.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             timerLabel_, shuffleBackdrop_, shuffleLabel_, hintLabel_, titleLabel_, nextFreeLabel_, introLabel_,
             collectedLabel_, collectedCoinIcon_, triesLabel_, videoButton_, goldButton_, goldIcon_, bonusLabel_,
             bonusIcon_})
        if (node) node->SetVisible(false);
    for (engine::Node* node : example_) node->SetVisible(false);
    switch (state) {
        case INTRO:
            EnterIntro();
            break;
        case DEALT:
            EnterDealt();
            break;
        case PLAYING:
            EnterPlaying(previous);
            break;
        case PAIR_FOUND:
            EnterPairFound();
            break;
        case SHUFFLING:
            EnterShuffling();
            break;
        case FINISHED:
            EnterFinished();
            break;
        default:
            break;
    }
}

void EpicMemoryGameLayer::EnterIntro() {
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{titleLabel_, nextFreeLabel_, introLabel_, goldButton_, goldIcon_})
        node->SetVisible(true);
    for (engine::Node* node : example_) node->SetVisible(true);
    // The buttons outlive a hide and may have been left half grown by UpdateFinished.
    goldButton_->SetScale(1.0f);
    goldIcon_->SetOpacity(255);
    videoButton_->SetScale(1.0f);
    videoButton_->SetVisible(Model().State().tickets.EpicMemoryGameCanPlayAgainWithVideoAd);
    // Left empty until update writes the remaining time.
    nextFreeLabel_->SetString("");
    titleLabel_->SetString("EPIC MEMORY GAME");
    HideAllCards();
}

void EpicMemoryGameLayer::EnterDealt() {
    // One show can hold several games, so the counters are reset with each deal and not in OnShow.
    coinsCollected_ = tries_ = pairsFound_ = pairStreak_ = 0;
    shufflePending_ = false;
    hintLabel_->SetVisible(true);
    // Has to run before the loop below, since it stops the cards' actions and sets their scale
    // back to 1.
    SetupCards();
    for (Card& card : cards_) {
        // Each card unfolds from a line, lying or standing.
        const bool lying = Rand() % 100 <= 48;
        // A lying card starts at full width and no height, a standing one the other way round;
        // both then unfold to full size.
        card.body->SetScaleX(lying ? 1.0f : 0.0f);
        card.body->SetScaleY(lying ? 0.0f : 1.0f);
        card.body->Run(engine::EaseBackOut(engine::ScaleTo(0.3f, 1.0f, 1.0f)));
    }
}

// The clock starts with the game; a found pair or a shuffle only pauses it.
void EpicMemoryGameLayer::EnterPlaying(int previous) {
    if (previous != PAIR_FOUND && previous != SHUFFLING) {
        timeLeft_ = kGameSeconds;
        timerLabel_->SetString("");
        // Stays hidden for the whole game, until EnterFinished brings it back.
        if (engine::Sprite* close = GetCloseSprite()) close->SetVisible(false);
    }
    timerLabel_->SetVisible(true);
    hintLabel_->SetVisible(true);
}

void EpicMemoryGameLayer::EnterPairFound() {
    // The shuffle is only noted here. The pair still has to fly and vanish, and UpdatePair starts
    // the shuffle after that.
    const int before = pairsFound_;
    ++pairsFound_;
    // Counts pairs found in a row; a mismatch in TapCard sets it back to 0, and UpdatePair works
    // out the coins from it.
    ++pairStreak_;
    if (memory::IsShuffleDueAfter(before + 1)) shufflePending_ = true;
    timerLabel_->SetVisible(true);
    hintLabel_->SetVisible(true);
}

void EpicMemoryGameLayer::EnterShuffling() {
    shufflePending_ = false;
    // ShuffleCards raises this to 1 at once, so UpdateShuffle can compare it with the number of
    // passes.
    shufflePass_ = 0;
    shuffleSettled_ = false;
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{timerLabel_, hintLabel_, shuffleBackdrop_, shuffleLabel_})
        node->SetVisible(true);
    ShuffleCards();
}

void EpicMemoryGameLayer::EnterFinished() {
    const float s = S();
    const engine::Size w = Window();
    for (engine::Node* node : std::initializer_list<engine::Node*>{titleLabel_, nextFreeLabel_, collectedLabel_,
                                                                   collectedCoinIcon_, triesLabel_})
        node->SetVisible(true);
    nextFreeLabel_->SetString("");
    const bool allFound =
        std::all_of(cards_.begin(), cards_.end(), [](const Card& card) { return card.state == GONE; });
    // The cards decide and not the clock: if time runs out while the last pair is flying, the game
    // still counts as won.
    if (allFound) {
        titleLabel_->SetString("BRAVO! YOU FOUND ALL PAIRS!");
        // Score and achievement are credited on entering the state, so FINISHED must be entered
        // once per game.
        Model().AddScore(kAllPairsPoints, false);
        Model().IncrementAchievement(ACHIEVEMENT_FIND_ALL_PAIRS, 1);
        // A second win during the same show uses the same two nodes again.
        if (!bonusLabel_) {
            bonusLabel_ = AddForShow(
                engine::Label::CreateWithBMFont(fmt::format("bonus +{}", kAllPairsPoints), "font.fnt"), kZScreen);
            bonusLabel_->SetScale(0.7f);
            bonusLabel_->SetAnchorPoint({0.0f, 0.5f});
            bonusIcon_ = AddForShow(engine::Sprite::Create("icon_war_point.png"), kZScreen);
            bonusIcon_->SetScale(0.7f);
            bonusIcon_->SetAnchorPoint({1.0f, 0.5f});
        }
        // The pair slides in from the left edge and comes to rest in the middle.
        const float y = titleLabel_->GetPosition().y - 80 * s;
        // Content sizes do not include the scale, hence the factors of 0.7.
        const float g = bonusLabel_->GetContentSize().width * 0.7f + bonusIcon_->GetContentSize().width * 0.7f + 10 * s;
        // The label starts at -g and the icon ends at 0, so the pair waits just outside the left
        // edge with its centre at -g/2. Moving by g/2 plus half the window centres it: with g =
        // 400 and a width of 1920 it moves 1160 and spans 760 to 1160.
        bonusLabel_->SetPosition({-g, y});
        bonusIcon_->SetPosition({0.0f, y});
        for (engine::Node* node : std::initializer_list<engine::Node*>{bonusLabel_, bonusIcon_}) {
            node->SetVisible(true);
            // The move is relative, so one still running from before would add to the new one and
            // carry the pair past the middle.
            node->StopAllActions();
            node->Run(engine::EaseElasticOut(engine::MoveBy(1.1f, {g / 2 + w.width / 2, 0}), 0.3f));
        }
        PlaySound("memory_game_finished");
    } else {
        titleLabel_->SetString("GAME OVER!");
    }
    collectedLabel_->SetString(fmt::format("You collected {}", coinsCollected_));
    // Measured after the text is set, since the width depends on the number of coins.
    const float row = collectedLabel_->GetContentSize().width * collectedLabel_->GetScaleX() + 10 * s +
                      collectedCoinIcon_->GetContentSize().width;
    collectedLabel_->SetPositionX(w.width / 2 - row / 2);
    collectedCoinIcon_->SetPositionX(w.width / 2 + row / 2);
    triesLabel_->SetString(fmt::format("in {} tries", tries_));
    // Whatever game ends after the free time has come starts the next 8 hours, also a bought one.
    if (Now() > Model().State().timers.NextFreeEpicMemGameTime) Games().SetNextFreeEpicMemGameTime(true, false);
    // After a timeout the unmatched cards are still on the table. They are hidden and not removed,
    // and SetupCards uses them again for the next deal.
    HideAllCards();
    ShowCloseButton();
}

void EpicMemoryGameLayer::StartGame() {
    SetState(PLAYING);
    SetPendingAppEvent("Epic memory game play");
    Model().State().tickets.NewFreeEpicMemoryGame = false;
    // The service may be absent, in which case nothing is logged.
    if (platform::Analytics* analytics = platform::Services().analytics.get())
        analytics->LogEvent("memory_game_play", {});
}

// --- Cards ----------------------------------------------------------------------------------------------------

void EpicMemoryGameLayer::SetupCards() {
    const memory::Deal deal = memory::DealCards(Rand);
    GameManager& manager = Manager();
    for (int cell = 0; cell < kCells; ++cell) {
        Card& card = cards_[static_cast<std::size_t>(cell)];
        card.state = FACE_DOWN;
        card.picture = deal[static_cast<std::size_t>(cell)];
        const std::string picture = memory::GetCardPictureName(card.picture);
        // Cards left from an earlier game in this show are turned into new ones; those UpdatePair
        // has removed have null pointers and are created again.
        if (card.body) {
            manager.SpriteSetTexture(card.body, kCardBack);
            // FlippedCardPairDone may have raised the card for its flight.
            card.body->SetLocalZOrder(kZCardBody);
        } else {
            auto body = manager.SpriteCreate(kCardBack);
            // The raw pointer is taken before the move, because the layer owns the node
            // afterwards.
            card.body = body.get();
            AddChild(std::move(body), kZCardBody);
        }
        if (card.icon) {
            manager.SpriteSetTexture(card.icon, picture);
            card.icon->SetLocalZOrder(kZCardIcon);
        } else {
            auto icon = manager.SpriteCreate(picture);
            card.icon = icon.get();
            AddChild(std::move(icon), kZCardIcon);
        }
        // An action left from the last game would go on changing the scale set below.
        card.body->StopAllActions();
        card.icon->StopAllActions();
        card.body->SetScale(1.0f);
        card.icon->SetScale(1.0f);
        card.body->SetVisible(true);
        card.icon->SetVisible(false);
        card.body->SetPosition(GetCellPosition(cell));
        card.icon->SetPosition(GetCellPosition(cell));
    }
}

void EpicMemoryGameLayer::HideAllCards() {
    for (Card& card : cards_) {
        if (card.body) card.body->SetVisible(false);
        if (card.icon) card.icon->SetVisible(false);
    }
}

// Turns a card either way. The state changes at once and the animation only follows, so TapCard
// can count the open cards straight after the call. Cards already matched or gone are left alone.
void EpicMemoryGameLayer::ToggleCardFlipState(int row, int column) {
    Card& card = Cell(row, column);
    if (!card.body || !card.icon) return;
    GameManager& manager = Manager();
    if (card.state == FACE_UP) {
        card.state = FACE_DOWN;
        manager.SpriteSetTexture(card.body, kCardBack);
        card.icon->SetVisible(false);
        card.body->StopAllActions();
        card.body->SetScale(1.2f);
        card.body->Run(engine::EaseElasticOut(engine::ScaleTo(1.0f, 1.0f), 0.3f));
    } else if (card.state == FACE_DOWN) {
        card.state = FACE_UP;
        manager.SpriteSetTexture(card.body, kCardFront);
        card.icon->SetVisible(true);
        for (engine::Sprite* sprite : {card.body, card.icon}) {
            sprite->StopAllActions();
            sprite->SetScale(0.5f);
            sprite->Run(engine::EaseBackOut(engine::ScaleTo(0.3f, 1.0f)));
        }
    }
}

// Matched cards have left FACE_UP, so pairs found earlier do not count.
bool EpicMemoryGameLayer::IsTwoCardsFlipped() const {
    return std::count_if(cards_.begin(), cards_.end(), [](const Card& card) { return card.state == FACE_UP; }) == 2;
}

// Compares the first two open cards in cell order; with fewer than two open it returns false.
bool EpicMemoryGameLayer::IsFlippedCardPairTheSame() const {
    int first = memory::kNoPicture;
    for (const Card& card : cards_) {
        if (card.state != FACE_UP) continue;
        if (first == memory::kNoPicture)
            first = card.picture;
        else
            return card.picture == first;
    }
    return false;
}

void EpicMemoryGameLayer::FlippedCardPairDone() {
    std::vector<Vec2> points;
    for (int cell = 0; cell < kCells; ++cell) {
        Card& card = cards_[static_cast<std::size_t>(cell)];
        if (card.state != FACE_UP) continue;
        // From here on UpdatePair moves the card, and it no longer counts as open.
        card.state = MATCHED;
        const int z = points.empty() ? kZFirstFlyingCard : kZSecondFlyingCard;
        points.push_back(GetCellPosition(cell));
        for (engine::Sprite* sprite : {card.body, card.icon}) {
            sprite->StopAllActions();
            sprite->Run(engine::EaseElasticOut(engine::ScaleTo(1.0f, 1.2f), 0.3f));
        }
        card.body->SetLocalZOrder(z);
        card.icon->SetLocalZOrder(z + 1);
    }
    // Halfway between the two cells: cards in columns 0 and 2 of one row meet at column 1.
    if (points.size() == 2) pairMeetPoint_ = (points[0] + points[1]) / 2.0f;
    pairProgress_ = 0.0f;
    SetState(PAIR_FOUND);
}

void EpicMemoryGameLayer::ShuffleCards() {
    ++shufflePass_;
    shuffleProgress_ = 0.0f;
    shuffleSettled_ = false;
    std::array<bool, kCells> lying{};
    // Only cards lying face down take part; the flags tell ShuffleTargets which cells these are.
    for (int cell = 0; cell < kCells; ++cell)
        lying[static_cast<std::size_t>(cell)] = cards_[static_cast<std::size_t>(cell)].state == FACE_DOWN;
    const std::array<int, kCells> targets = memory::ShuffleTargets(lying, Rand);
    for (int cell = 0; cell < kCells; ++cell)
        cards_[static_cast<std::size_t>(cell)].target = targets[static_cast<std::size_t>(cell)];
    PlaySound("shuffle");
}

// --- Touches and buttons --------------------------------------------------------------------------------------

bool EpicMemoryGameLayer::onTouchBegan(const engine::Touch& touch) {
    if (!IsVisible()) return false;
    // The overlay gets the touch first; if it takes it, no card is turned.
    if (OverlayLayer::onTouchBegan(touch)) return true;
    // Ignoring taps while a mismatch is shown keeps a third card from being opened, which would
    // break the tests for exactly two.
    if ((state_ != DEALT && state_ != PLAYING) || mismatchTimeLeft_ > 0.0f) return false;
    const Vec2 at = touch.GetLocation();
    for (int cell = 0; cell < kCells; ++cell) {
        const Card& card = cards_[static_cast<std::size_t>(cell)];
        if (card.body && Manager().IsPointInSprite(at, card.body, true, false)) {
            TapCard(cell);
            break;
        }
    }
    // The touch is not claimed, even when a card was tapped.
    return false;
}

void EpicMemoryGameLayer::TapCard(int cell) {
    // The first tap both starts the clock and turns its card.
    if (state_ == DEALT) StartGame();
    Card& card = cards_[static_cast<std::size_t>(cell)];
    // Tapping an open card again gives a sound but neither turns it back nor counts as a try.
    if (card.state != FACE_DOWN) {
        PlaySound("disabled");
        return;
    }
    ToggleCardFlipState(cell / kColumns, cell % kColumns);
    if (IsTwoCardsFlipped()) {
        // A try is two cards turned, not one tap.
        ++tries_;
        if (IsFlippedCardPairTheSame()) {
            FlippedCardPairDone();
        } else {
            // update counts this down and then turns both cards back.
            mismatchTimeLeft_ = kMismatchSeconds;
            pairStreak_ = 0;
        }
    }
    PlaySound("tap_card");
}

void EpicMemoryGameLayer::MenuCallback(engine::Node* item) {
    if (item && titleLabel_) {
        switch (item->GetTag()) {
            case kTagGold:
                // Exactly the price is enough. The gold is checked first, so nothing is taken when
                // the game cannot be paid for.
                if (Model().State().wallet.Gold < kGamePrice) {
                    Farm().ShowNotEnoughGold(MENU_EPIC_MEMORY_GAME, -1);
                } else {
                    Model().SubGold(kGamePrice, "memorygame_playnow");
                    SetState(DEALT);
                    SetPendingAppEvent("Epic memory game play for gold");
                }
                break;
            case kTagVideo:
                // Only starts the video; the new game is dealt in HandleVideoAdDidHide.
                ShowVideoAd();
                break;
            default:
                break;
        }
    }
    OverlayLayer::MenuCallback(item);
}

void EpicMemoryGameLayer::HandleVideoAdDidHide() {
    OverlayLayer::HandleVideoAdDidHide();
    // If the screen was closed in the meantime, the ticket is kept and nothing is dealt.
    if (!titleLabel_) return;
    SetPendingAppEvent("VideoAd - memory game");
    Model().State().tickets.EpicMemoryGameCanPlayAgainWithVideoAd = false;
    SetState(DEALT);
}

// The amount is not added here: the label shows the wallet's current total, so several coins
// landing together cannot make it drift.
void EpicMemoryGameLayer::OnEpicCoinCollected(int /*amount*/) {
    // A coin may land after the game was closed; it is credited all the same, and nothing here is left to show.
    if (!coinIcon_ || !coinCountLabel_) return;
    coinIcon_->StopAllActions();
    coinIcon_->SetScale(1.2f);
    coinIcon_->Run(engine::EaseElasticOut(engine::ScaleTo(0.5f, 1.0f), 0.3f));
    coinCountLabel_->SetString(fmt::format("x{}", Model().State().wallet.EpicCoins));
}

// --- Every frame ----------------------------------------------------------------------------------------------

void EpicMemoryGameLayer::update(float dt) {
    OverlayLayer::update(dt);
    if (!titleLabel_) return;
    stateTime_ += dt;
    if (state_ == PAIR_FOUND)
        UpdatePair(dt);
    else if (state_ == SHUFFLING)
        UpdateShuffle(dt);
    else if (state_ == FINISHED)
        UpdateFinished();
    // Tested after the state's own update, so a change made there counts in the same frame. The
    // clock runs on while a pair flies and stands still during a shuffle.
    if (state_ == PLAYING || state_ == PAIR_FOUND) UpdateClock(dt);

    const double nextFree = Model().State().timers.NextFreeEpicMemGameTime;
    const double now = Now();
    if (const double left = nextFree - now; left > 0.0)
        nextFreeClock_.Show(*nextFreeLabel_, left, [left] { return "Next free play in: " + FormatTimeText3(left); });
    // A flash ends by hiding itself; its node is removed here, where the pointer can be cleared
    // with it.
    for (engine::Sprite** flash : {&pairRing_, &pairGlow_})
        if (*flash && !(*flash)->IsVisible()) Remove(*flash);
    if (mismatchTimeLeft_ > 0.0f) {
        mismatchTimeLeft_ -= dt;
        if (mismatchTimeLeft_ <= 0.0f) {
            for (int cell = 0; cell < kCells; ++cell)
                if (cards_[static_cast<std::size_t>(cell)].state == FACE_UP)
                    ToggleCardFlipState(cell / kColumns, cell % kColumns);
        }
    }
    // Whether a video is ready can change while the button is on show, so it is asked for in each
    // frame.
    if (videoButton_->IsVisible()) {
        const bool video = Manager().CanShowVideoAd();
        if (videoButton_->IsEnabled() != video) videoButton_->SetEnabled(video);
    }
    const float s = S();
    // The icon follows the button's pressed look: 6 above its centre at rest, 6 below while
    // pressed.
    goldIcon_->SetPositionY(goldButton_->GetPosition().y + (goldButton_->IsSelected() ? -6 * s : 6 * s));
}

void EpicMemoryGameLayer::UpdateClock(float dt) {
    timeLeft_ -= dt;
    if (timeLeft_ <= 0.0f) {
        // Held at 0 because a pair still in flight may keep the game going for some frames after
        // the time is up.
        timeLeft_ = 0.0f;
        StopTickTockSound();
        // In PAIR_FOUND the game does not end here; UpdatePair ends it once the pair has vanished
        // and its coins are paid.
        if (state_ == PLAYING) {
            PlaySound("timeout");
            SetState(FINISHED);
        }
    } else if (timeLeft_ <= kTickTockFrom && tickTockAudioId_ == kNoAudio) {
        // Started once, as the id then differs from kNoAudio. After a shuffle has stopped the
        // sound, the next frame of play starts it again.
        tickTockAudioId_ = Manager().PlayAudio("ticktock", true, 1.0f, false);
        tickTockLoop_ = Manager().GetLoopedAudioWrapper(tickTockAudioId_);
    }
    // Rounded up, so 0.2 s left still shows 1 and 0 appears only when the time is up.
    timerLabel_->SetString(std::to_string(static_cast<int>(std::ceil(timeLeft_))));
}

void EpicMemoryGameLayer::StopTickTockSound() {
    // Can be called when nothing is ticking, as OnHide and the end of a pair do.
    if (tickTockAudioId_ == kNoAudio) return;
    if (tickTockLoop_)
        Manager().StopLoopedAudio(tickTockLoop_);
    else
        Manager().StopAudio(tickTockAudioId_);
    // Must be reset, or UpdateClock would take the sound for still playing and not start it again.
    tickTockAudioId_ = kNoAudio;
    tickTockLoop_ = nullptr;
}

// The found pair flies together, pays its coins and vanishes.
void EpicMemoryGameLayer::UpdatePair(float dt) {
    // The inner block runs once per pair, on the frame the flight ends, so the coins are paid
    // once. At 60 frames a second the progress grows by 0.05 a frame and arrives after about 20.
    if (pairProgress_ < 1.0f) {
        pairProgress_ += kPairFlightSpeed * dt;
        if (pairProgress_ >= 1.0f) {
            pairProgress_ = 1.0f;
            const int coins = memory::GetPairCoins(pairStreak_);
            // From the second pair in a row the coins beyond the first are shown as an extra: 3
            // coins read "+2".
            if (pairStreak_ > 1)
                Farm().SpawnItemCollect(this, pairMeetPoint_, fmt::format("+{}", coins - 1), "icon_epic_coin.png");
            coinsCollected_ += coins;
            Games().SpawnEpicCoinCollector(pairMeetPoint_, coinIcon_->GetPosition(), this, coins);
            // The z order also tells which of the two members holds the sprite; one still there
            // from the last pair is removed first.
            const auto flash = [this](const char* name, float scale, engine::Color3B colour, int z) {
                Remove(z == kZRing ? pairRing_ : pairGlow_);
                auto sprite = engine::Sprite::Create(name);
                sprite->SetPosition(pairMeetPoint_);
                sprite->SetScale(scale);
                sprite->SetColor(colour);
                sprite->Run(engine::Sequence(engine::FadeOut(0.2f), engine::Hide()));
                (z == kZRing ? pairRing_ : pairGlow_) = sprite.get();
                AddChild(std::move(sprite), z);
            };
            flash("fx_ring.png", 1.1f, kRingColour, kZRing);
            flash("particle.png", 8.0f, kGlowColour, kZGlow);
            PlaySound("card_match");
        }
    }
    int removed = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        Card& card = cards_[static_cast<std::size_t>(cell)];
        // Tested before the MATCHED branch, so a card that becomes GONE below is removed in a
        // later frame, when its shrinking has ended. Cards removed earlier have no body and are
        // not counted again.
        if (card.state == GONE && card.body && card.body->GetNumberOfRunningActions() == 0) {
            Remove(card.body);
            Remove(card.icon);
            ++removed;
        } else if (card.state == MATCHED) {
            const Vec2 home = GetCellPosition(cell);
            // A straight line from the card's cell to the meeting point: at a progress of 0.5 it
            // is halfway.
            card.body->SetPosition(home + (pairMeetPoint_ - home) * pairProgress_);
            card.icon->SetPosition(card.body->GetPosition());
            if (pairProgress_ >= 1.0f) {
                card.state = GONE;
                for (engine::Sprite* sprite : {card.body, card.icon}) {
                    sprite->StopAllActions();
                    sprite->Run(engine::ScaleTo(0.2f, 0.0f));
                }
            }
        }
    }
    // Both cards start shrinking in the same frame for the same time, so they are expected to go
    // together; the state is left only then.
    if (removed != 2) return;
    const bool allGone = std::all_of(cards_.begin(), cards_.end(), [](const Card& card) { return card.state == GONE; });
    // The end of the game comes before a shuffle that is due.
    if (allGone || timeLeft_ <= 0.0f) {
        StopTickTockSound();
        SetState(FINISHED);
        if (timeLeft_ <= 0.0f) PlaySound("timeout");
    } else if (shufflePending_) {
        // The clock stands still during the shuffle, so the ticking stops with it.
        StopTickTockSound();
        SetState(SHUFFLING);
    } else {
        SetState(PLAYING);
    }
}

// Five passes; in each every card slides to another cell at once, then rests a moment.
void EpicMemoryGameLayer::UpdateShuffle(float dt) {
    // shuffleProgress_ has two uses: the share of the way while the cards slide, then the seconds
    // of the pause once they have settled.
    if (!shuffleSettled_) {
        shuffleProgress_ += kShuffleSlideSpeed * dt;
        if (shuffleProgress_ >= 1.0f) {
            shuffleSettled_ = true;
            shuffleProgress_ = 0.0f;
        }
        for (int cell = 0; cell < kCells; ++cell) {
            Card& card = cards_[static_cast<std::size_t>(cell)];
            if (card.state != FACE_DOWN || card.target < 0) continue;
            const Vec2 home = GetCellPosition(cell);
            const Vec2 target = GetCellPosition(card.target);
            // The last step uses the target itself, so a long frame cannot carry a card past its
            // cell.
            card.body->SetPosition(shuffleSettled_ ? target : home + (target - home) * shuffleProgress_);
            card.icon->SetPosition(card.body->GetPosition());
        }
        return;
    }
    shuffleProgress_ += dt;
    if (shuffleProgress_ < kShufflePause) return;
    // The cards are sorted into a second array because writing in place would overwrite cards not
    // yet moved. Until now each card was still listed under its old cell, which the slide needs as
    // its starting point. The targets must all differ, or one card would replace another.
    std::array<Card, kCells> moved{};
    for (int cell = 0; cell < kCells; ++cell) {
        const Card& card = cards_[static_cast<std::size_t>(cell)];
        if (card.state == FACE_DOWN && card.target >= 0) moved[static_cast<std::size_t>(card.target)] = card;
    }
    for (Card& card : moved) card.target = -1;
    cards_ = moved;
    // The count went up when the pass began, so the fifth pass is the last.
    if (shufflePass_ >= kShufflePasses)
        SetState(PLAYING);
    else
        ShuffleCards();
}

void EpicMemoryGameLayer::UpdateFinished() {
    // The buttons come a second after the end of the game. Once the gold button is visible the
    // method returns early, so the growing starts once.
    if (stateTime_ <= 1.0f || goldButton_->IsVisible()) return;
    const auto growIn = [](engine::Node* button) {
        button->SetVisible(true);
        button->SetScale(0.0f);
        button->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.0f)));
    };
    growIn(goldButton_);
    goldIcon_->SetVisible(true);
    // The icon fades in over the same half second in which its button grows.
    goldIcon_->SetOpacity(0);
    goldIcon_->Run(engine::FadeIn(0.5f));
    if (Model().State().tickets.EpicMemoryGameCanPlayAgainWithVideoAd) growIn(videoButton_);
}
