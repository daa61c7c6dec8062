/*
 * Draws the daily rewards calendar and carries out the claim of today's reward. OnShow builds the
 * frame, the featured zombie and the 14 cells from one ReadProgress snapshot, then selects the
 * next slot to claim. Taps come in through MenuCallback and lead to OnDailyRewardSelected or
 * OnDailyRewardClaim. The progress itself stays with the game manager and is read anew whenever
 * the button or a claim needs it. The node pointers set up for a showing last until OnHide clears
 * them, while claim_ comes from CreateMenuItems and is kept.
 */
#include "minigames/calendar/daily_rewards_layer.h"

#include <fmt/format.h>

#include <string>
#include <unordered_map>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "menu/menu_queries.h"
#include "model/economy/daily_rewards.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;
using namespace economy;

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kPlateTint{0, 0, 34};
constexpr engine::Color3B kNameColour{255, 215, 79};
constexpr engine::Color3B kNextColour{98, 255, 128};
constexpr engine::Color3B kMissedColour{85, 102, 119};
constexpr engine::Color3B kGlowTint{196, 192, 31};
constexpr float kGlowTurn = 90.0f;  // degrees a second
// Half a pulse: the selected place grows for this long and shrinks for as long again, so one beat
// takes a second.
constexpr float kPulseSeconds = 0.5f;
// Higher values lie in front. Within a cell the glow sits between the day label and the icon, and
// the overlay of a claimed day covers icon and amount but not the tick.
constexpr int kZCalendarWindow = 91;
constexpr int kZFrame = 92;
constexpr int kZPlace = 93;
constexpr int kZLabel = 94;
constexpr int kZGlow = 95;
constexpr int kZIcon = 96;
constexpr int kZAmount = 97;
constexpr int kZOverlay = 98;
constexpr int kZTick = 99;
constexpr int kZFigure = 96;

float Unit() { return static_cast<float>(engine::Random::Unit()); }

// The base name of a kind's icon; empty for a kind the calendar does not know.
std::string IconBase(int kind) {
    // The kind is the index into this table, so the entries must stay in the order of the reward
    // kinds' values: kind 2 gives the third name. A kind below 0 or from 12 up gives an empty
    // string, on which AddCellReward draws neither icon nor amount.
    static constexpr std::array<const char*, 12> kIcons{
        "icon_dailyreward_gold",       "icon_dailyreward_virus",
        "icon_dailyreward_timeskip5h", "icon_dailyreward_timeskip24h",
        "icon_dailyreward_zombox",     "icon_dailyreward_animalcard",
        "icon_dailyreward_spin",       "icon_dailyreward_head",
        "icon_dailyreward_cell",       "icon_dailyreward_extraingredients",
        "icon_dailyreward_zombie",     "icon_dailyreward_epic_coin"};
    return kind >= 0 && kind < static_cast<int>(kIcons.size()) ? kIcons[static_cast<std::size_t>(kind)] : "";
}

// The number must not be negative: the cast to unsigned would turn -1 into a huge amount.
std::string WholeNumber(std::int64_t n) {
    return GameManager::FormatBigNumberTextShortWithPostfix(engine::BigNumber(static_cast<std::uint64_t>(n)), true,
                                                            true);
}

// The pick-up picture of each reward that is paid in whole pieces.
const std::unordered_map<int, const char*> kCountedClaimIcons{
    {DAILY_REWARD_GOLD, "icon_gold.png"},
    {DAILY_REWARD_ZOMBOXES, "icon_zombox.png"},
    {DAILY_REWARD_ANIMAL_CARDS, "animal_card.png"},
    {DAILY_REWARD_SPINS, "icon_spin.png"},
    {DAILY_REWARD_ZOMBIE_HEADS, "btn_icon_head.png"},
    {DAILY_REWARD_INFECTIOUS_CELLS, "icon_cells.png"},
    {DAILY_REWARD_EXTRAS, "icon_extraingredients.png"},
    {DAILY_REWARD_EPIC_COINS, "icon_epic_coin.png"},
};

}  // namespace

void DailyRewardsLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.labelScale = 0.6f;
    // Text and place are provisional. BuildFrame moves the button below the cells at each opening,
    // and ShowClaimButton sets its text, scale and enabled state for the selected day.
    claim_ = AddButton(items, kTagClaim, "Claim today's reward", {Window().width / 2, Window().height / 2}, style);
}

// Builds a fresh snapshot from the game manager at each call and keeps nothing, so callers that
// compare before and after a claim must hold on to their own copy.
calendar::Progress DailyRewardsLayer::ReadProgress() const {
    calendar::Progress progress;
    progress.claimed = 0;
    // The number of claimed slots doubles as the index of the next one. That holds as long as
    // slots are claimed in order without gaps: slots 0, 1 and 2 claimed give 3, the fourth day.
    for (int slot = 0; slot < calendar::kDays; ++slot) progress.claimed += Games().GetDailyRewardClaimed(slot) ? 1 : 0;
    progress.day = Games().GetDailyRewardsCurrentDay();
    progress.todayDone = Games().GetDailyRewardsDaysSinceLastClaim() == 0;
    // A claim made today settles the matter by itself; otherwise the date counts as known when the
    // manager offers a new reward.
    progress.dateKnown = progress.todayDone || Games().HasNewDailyReward();
    return progress;
}

// --- Opening ------------------------------------------------------------------------------------------------

void DailyRewardsLayer::OnShow() {
    OverlayLayer::OnShow();
    // Without this reset, reopening on the same slot would make OnDailyRewardSelected return
    // early, leaving the new nodes without a pulse and the button with its old text.
    selectedDay_ = -1;
    sparkleTimer_ = -1.0f;
    // The frame comes first because it sets windowPoint_, from which the featured zombie and the
    // cells take their positions.
    BuildFrame();
    BuildFeatured();
    const calendar::Progress progress = ReadProgress();
    for (int slot = 0; slot < calendar::kDays; ++slot) BuildCell(slot, progress);
    // With all 14 claimed there is no next slot: claimed is then 14, one past the end of cells_,
    // and nothing is selected.
    if (progress.claimed < calendar::kDays) OnDailyRewardSelected(progress.claimed, false);
    ScheduleUpdate();
}

void DailyRewardsLayer::BuildFrame() {
    const float s = S();
    const engine::Size w = Window();
    windowPoint_ = {w.width / 2, w.height / 2};
    engine::Sprite* window = AddForShow(engine::Sprite::Create("ui_dailyrewards_window.png"), kZCalendarWindow);
    window->SetPosition(windowPoint_);
    engine::Sprite* header = AddForShow(engine::Sprite::Create("ui_dailyrewards_header.png"), kZFrame);
    header->SetPosition({w.width / 2, windowPoint_.y + window->GetContentSize().height / 2 - 20 * s});
    engine::Label* title = AddForShow(engine::Label::CreateWithBMFont("DAILY REWARDS", "font_outlined.fnt"), kZFrame);
    title->SetPosition(header->GetPosition() + Vec2{0, 6 * s});
    title->SetScale(0.8f);
    engine::Label* subtitle =
        AddForShow(engine::Label::CreateWithBMFont("Come back every day to get all rewards!", "font.fnt"), kZFrame);
    subtitle->SetPosition(windowPoint_ + Vec2{0, 320 * s});
    subtitle->SetScale(0.6f);

    const bool lastClaimed = Games().GetDailyRewardClaimed(calendar::kLastSlot);
    claim_->SetVisible(!lastClaimed);
    claim_->SetPosition(windowPoint_ + Vec2{-30 * s, -380 * s});
    // Forgets the label of the last showing so that ShowTomorrowLabel builds a new one.
    tomorrow_ = nullptr;
    if (lastClaimed || Games().GetDailyRewardsCurrentDay() == calendar::kDays) ShowTomorrowLabel();
}

// May be called more than once in a showing: on the calendar's last day BuildFrame shows the
// label, and the claim of the last slot calls again and reuses it. It takes its place from claim_,
// which must be positioned before.
void DailyRewardsLayer::ShowTomorrowLabel() {
    if (!tomorrow_) {
        tomorrow_ =
            AddForShow(engine::Label::CreateWithBMFont("New daily rewards are coming tomorrow!", "font.fnt"), kZFrame);
        tomorrow_->SetScale(0.6f);
    }
    tomorrow_->SetPosition(claim_->GetPosition());
    tomorrow_->SetVisible(true);
}

void DailyRewardsLayer::BuildFeatured() {
    const float s = S();
    const Calendar& calendar = Model().State().calendar;
    // The shadow is the anchor of the whole featured group: plate, title, figure and the later
    // sparkles are placed relative to it. It is built even when there is no zombie, because the
    // last claim uses it and the title without a check.
    shadow_ = AddForShow(engine::Sprite::Create("ui_element_shadow.png"), kZPlace);
    shadow_->SetPosition(windowPoint_ + Vec2{700 * s, -250 * s});
    engine::Sprite* plate = AddForShow(engine::Sprite::Create("ui_dailyreward_featured_label.png"), kZPlace);
    plate->SetPosition(shadow_->GetPosition() + Vec2{0, -70 * s});
    plate->SetColor(kPlateTint);
    featuredTitle_ = AddForShow(engine::Sprite::Create("ui_dailyreward_featured_title.png"), kZLabel);
    featuredTitle_->SetAnchorPoint({0.5f, 0.0f});
    featuredTitle_->SetPosition(shadow_->GetPosition() + Vec2{0, 426 * s});
    featuredLabel_ = AddForShow(engine::Label::CreateWithBMFont("FEATURED", "font.fnt"), kZGlow);
    featuredLabel_->SetPosition(featuredTitle_->GetPosition() + Vec2{0, 82 * s});
    featuredLabel_->SetScale(0.7f);

    // A zombie the game does not have is neither named nor drawn.
    zombie_ = nullptr;
    if (!Games().HasDailyRewardZombie()) return;
    const int type = calendar.DailyRewardZombieType;
    const int index = calendar.DailyRewardZombieIndex;
    engine::Label* name = AddForShow(
        engine::Label::CreateWithBMFont(menu::GetZombieName(static_cast<menu::ZombieKind>(type), index), "font.fnt"),
        kZLabel);
    name->SetPosition(plate->GetPosition());
    name->SetScale(0.6f);
    name->SetColor(kNameColour);
    // The figure is set up while still owned here; AddForShow takes over the ownership and hands
    // back the plain pointer that is kept.
    auto figure = engine::Node::Make<Zombie>();
    figure->Setup(static_cast<ZombieType>(type), index);
    figure->SetPosition(shadow_->GetPosition());
    figure->SetScale(1.5f);
    zombie_ = AddForShow(std::move(figure), kZFigure);
}

// A day's cell, drawn in layers: its place, the reward's icon and amount, the marks of a claimed or doubled
// reward, the day's label below, and the glow of the featured zombie until it is claimed.
void DailyRewardsLayer::BuildCell(int slot, const calendar::Progress& progress) {
    const float s = S();
    // Two rows of seven: slot 9 falls in row 1, column 2, so its centre lies 848 - 2 * 198 = 452
    // units left of the window's middle and 138 below it, before scaling by s.
    const int row = slot / 7;
    const int column = slot % 7;
    Cell& cell = cells_[static_cast<std::size_t>(slot)];
    cell.point = {windowPoint_.x - 848 * s + 198 * s * static_cast<float>(column),
                  windowPoint_.y + (row == 0 ? 146 * s : -138 * s)};
    // The cell may get its overlay from AddCellMarks further down or from a later claim; until
    // then null tells the selection code to pass over it.
    cell.overlay = nullptr;
    CellFacts facts;
    facts.kind = Games().GetDailyRewardType(slot);
    facts.featured = facts.kind == DAILY_REWARD_ZOMBIE;
    facts.missed = calendar::IsSlotMissed(progress, slot);
    // Stays true after today's claim, when this slot is tomorrow's. That is why the CLAIM text
    // also asks for todayDone to be false, while the highlight colour does not.
    facts.next = slot == progress.claimed;
    facts.lastClaimed = Games().GetDailyRewardClaimed(calendar::kLastSlot);

    AddCellPlace(slot, facts);
    AddCellReward(slot, facts);
    AddCellMarks(slot);
    AddCellDay(slot, facts, facts.next && !progress.todayDone);
    // The test of glow_ keeps it to one glow even if several slots held the zombie. Once the last
    // slot is claimed no glow is built, so users of glow_ must check for null.
    if (facts.featured && !facts.lastClaimed && !glow_) {
        glow_ = AddForShow(engine::Sprite::Create("fx_ready.png"), kZGlow);
        glow_->SetPosition(cell.point + Vec2{0, 4 * s});
        glow_->SetScale(0.45f);
        glow_->SetColor(kGlowTint);
    }
}

void DailyRewardsLayer::AddCellPlace(int slot, const CellFacts& facts) {
    Cell& cell = cells_[static_cast<std::size_t>(slot)];
    // The order of the cases matters: a featured cell keeps its own picture even when it is the
    // next to be claimed, until the last slot is claimed.
    const char* place = facts.featured && !facts.lastClaimed ? "ui_dailyreward_place_last.png"
                        : facts.next                         ? "ui_dailyreward_place_claim.png"
                                                             : "ui_dailyreward_place.png";
    cell.place = AddForShow(engine::Sprite::Create(place), kZPlace);
    cell.place->SetPosition(cell.point);
    // MenuCallback turns a tap back into a slot by subtracting kTagFirstPlace, so slot 13 carries
    // 101 + 13 = 114. The range must stay clear of kTagClaim.
    cell.place->SetTag(kTagFirstPlace + slot);
}

// The reward's icon (greyed when missed) and how much of it; the featured zombie stands in its cell without a count.
void DailyRewardsLayer::AddCellReward(int slot, const CellFacts& facts) {
    const float s = S();
    const Vec2 point = cells_[static_cast<std::size_t>(slot)].point;
    const std::string base = IconBase(facts.kind);
    if (base.empty()) return;
    if (!facts.featured || Games().HasDailyRewardZombie()) {
        // Zombie pictures are numbered from 1 while the index starts at 0, so index 2 asks for the
        // name ending in 3. The featured picture has no greyed variant here, even when its slot is
        // missed.
        const std::string picture =
            facts.featured ? fmt::format("{}{}.png", base, Model().State().calendar.DailyRewardZombieIndex + 1)
                           : base + (facts.missed ? "_missed.png" : ".png");
        engine::Sprite* icon = AddForShow(engine::Sprite::Create(picture), kZIcon);
        if (facts.featured) {
            icon->SetAnchorPoint({0.5f, 0.0f});
            icon->SetPosition(point + Vec2{0, -78 * s});
        } else {
            icon->SetPosition(point + Vec2{0, 4 * s});
        }
    }
    if (facts.featured) return;
    const int count = Games().GetDailyRewardCount(slot);
    // Time skips name their length instead of a count, so a count set for them would not show in
    // the cell.
    const std::string text = facts.kind == DAILY_REWARD_TIME_SKIP_5H    ? "5h"
                             : facts.kind == DAILY_REWARD_TIME_SKIP_24H ? "24h"
                                                                        : "x" + WholeNumber(count);
    engine::Label* amount = AddForShow(engine::Label::CreateWithBMFont(text, "font_outlined.fnt"), kZAmount);
    amount->SetAnchorPoint({1.0f, 0.0f});
    amount->SetPosition(point + Vec2{72 * s, -70 * s});
    amount->SetScale(0.6f);
    if (facts.missed) amount->SetColor(kMissedColour);
}

// A claimed day's overlay and tick, and the multiplier of a reward doubled by the social login.
void DailyRewardsLayer::AddCellMarks(int slot) {
    const float s = S();
    const Vec2 point = cells_[static_cast<std::size_t>(slot)].point;
    if (Games().GetDailyRewardClaimed(slot)) {
        // The last slot gets the tick without the overlay, just as OnDailyRewardClaim does it, so
        // a cell looks the same right after the claim and after reopening.
        if (slot != calendar::kLastSlot) AddClaimedOverlay(slot);
        engine::Sprite* tick = AddForShow(engine::Sprite::Create("ui_dailyreward_icon_done.png"), kZTick);
        tick->SetPosition(point + Vec2{0, 4 * s});
    }
    const int multiplier = Games().GetDailyRewardFacebookMultiplier(slot);
    // A multiplier of 0 or 1 changes nothing in the amount and gets no mark.
    if (multiplier < 2) return;
    engine::Sprite* facebook = AddForShow(engine::Sprite::Create("icon_facebook.png"), kZTick);
    // Icon and text meet above the cell's centre: the icon is anchored by its right edge 2 units
    // to the left, the text by its left edge 2 units to the right, so the pair needs no measuring.
    facebook->SetAnchorPoint({1.0f, 0.5f});
    facebook->SetPosition(point + Vec2{-2 * s, 94 * s});
    engine::Label* times =
        AddForShow(engine::Label::CreateWithBMFont(fmt::format("x{}", multiplier), "font_outlined.fnt"), kZTick);
    times->SetAnchorPoint({0.0f, 0.5f});
    times->SetPosition({point.x + 2 * s, facebook->GetPosition().y});
    times->SetScale(0.6f);
}

// "DAY n" on its plate below the cell, "CLAIM" on the day that can be claimed now.
void DailyRewardsLayer::AddCellDay(int slot, const CellFacts& facts, bool claimNow) {
    Cell& cell = cells_[static_cast<std::size_t>(slot)];
    engine::Sprite* plate = AddForShow(engine::Sprite::Create("ui_dailyreward_label.png"), kZPlace);
    plate->SetPosition(cell.point + Vec2{0, -116 * S()});
    plate->SetColor(kPlateTint);
    cell.dayLabel = AddForShow(
        engine::Label::CreateWithBMFont(claimNow ? "CLAIM" : fmt::format("DAY {}", slot + 1), "font.fnt"), kZLabel);
    cell.dayLabel->SetPosition(plate->GetPosition());
    cell.dayLabel->SetScale(0.5f);
    // The next slot is tested first, so it is highlighted even where it would also count as
    // missed.
    if (facts.next) {
        cell.dayLabel->SetColor(kNextColour);
    } else if (facts.missed) {
        cell.dayLabel->SetColor(kMissedColour);
    }
}

// Keeps the node in the cell so that a selected day pulses its overlay together with its place.
void DailyRewardsLayer::AddClaimedOverlay(int slot) {
    Cell& cell = cells_[static_cast<std::size_t>(slot)];
    cell.overlay = AddForShow(engine::Sprite::Create("ui_dailyreward_place_done_overlay.png"), kZOverlay);
    cell.overlay->SetPosition(cell.point + Vec2{0, 4 * S()});
}

// Defined here because the header only forward-declares Zombie, and turning its pointer into a
// Node pointer needs the full class.
engine::Node* DailyRewardsLayer::GetFeaturedZombie() const { return zombie_; }

void DailyRewardsLayer::OnHide() {
    // The figure is cleaned up before the base class ends the showing, while zombie_ still points
    // to a live node.
    if (zombie_) zombie_->Cleanup();
    OverlayLayer::OnHide();
    // Clearing these pointers is what the null checks elsewhere rely on: UpdateSparkles stops
    // without shadow_, and BuildCell makes a new glow when glow_ is null.
    cells_ = {};
    sparkles_.clear();
    shadow_ = featuredTitle_ = glow_ = nullptr;
    featuredLabel_ = tomorrow_ = nullptr;
    zombie_ = nullptr;
}

// --- Every frame --------------------------------------------------------------------------------------------

void DailyRewardsLayer::update(float dt) {
    OverlayLayer::update(dt);
    if (glow_) glow_->SetRotation(glow_->GetRotation() + kGlowTurn * dt);
    UpdateSparkles(dt);
    // The server's date may come, or go stale, while the calendar is open.
    if (selectedDay_ >= 0 && calendar::GetClaimButton(ReadProgress(), selectedDay_).enabled != claim_->IsEnabled())
        ShowClaimButton();
}

void DailyRewardsLayer::UpdateSparkles(float dt) {
    // A negative timer means no sparkles. The last claim sets it to 0, and from then on each
    // expiry sets it to a positive value again, so stars keep coming until OnShow resets it to -1.
    if (sparkleTimer_ >= 0.0f && shadow_) {
        sparkleTimer_ -= dt;
        if (sparkleTimer_ <= 0.0f) {
            // The next star follows after 0.1 to 0.2 seconds.
            sparkleTimer_ = 0.1f + 0.1f * Unit();
            const float s = S();
            engine::Sprite* star = AddForShow(engine::Sprite::Create("star.png"), kZOverlay);
            // Spreads the stars up to 220 units to either side of the shadow and from 20 below it
            // to 420 above, before scaling.
            star->SetPosition(shadow_->GetPosition() + Vec2{(440 * Unit() - 220) * s, (440 * Unit() - 20) * s});
            star->SetColor(kGlowTint);
            star->SetScale(0.0f);
            // Hiding at the end is the signal by which the loop below finds a finished star and
            // removes it.
            star->Run(engine::Sequence(engine::ScaleTo(1.0f, 1.5f), engine::Hide()));
            sparkles_.push_back(star);
        }
    }
    // One finished star a frame goes.
    for (auto it = sparkles_.begin(); it != sparkles_.end(); ++it) {
        if (!(*it)->IsVisible()) {
            (*it)->RemoveFromParent();
            // Erasing invalidates the iterator, so the loop has to end here; other finished stars
            // wait, unseen, for the next frames.
            sparkles_.erase(it);
            break;
        }
    }
}

// --- Selecting and claiming ---------------------------------------------------------------------------------

void DailyRewardsLayer::MenuCallback(engine::Node* item) {
    OverlayLayer::MenuCallback(item);
    // The base class has already handled the item; if the layer is no longer visible after that,
    // the tap goes no further.
    if (!item || !IsVisible()) return;
    const int tag = item->GetTag();
    if (tag >= kTagFirstPlace && tag < kTagFirstPlace + calendar::kDays) {
        OnDailyRewardSelected(tag - kTagFirstPlace, true);
        PlaySound("tap_tab");
    } else if (tag == kTagClaim) {
        OnDailyRewardClaim();
    }
}

// Moves the pulse from the old slot to the new one and refreshes the button. A slot of -1 only
// clears the selection; the button is then left as it was, so the caller deals with it.
void DailyRewardsLayer::OnDailyRewardSelected(int slot, bool byTap) {
    if (slot == selectedDay_) return;
    if (selectedDay_ >= 0) {
        const Cell& previous = cells_[static_cast<std::size_t>(selectedDay_)];
        for (engine::Sprite* node : {previous.place, previous.overlay}) {
            if (!node) continue;
            // The pulse repeats forever and may be caught at any size, so it is stopped and the
            // scale put back to 1 by hand.
            node->StopAllActions();
            node->SetScale(1.0f);
        }
    }
    // Must be set before ShowClaimButton, which reads the slot from here.
    selectedDay_ = slot;
    if (slot < 0) return;
    ShowClaimButton();
    const Cell& cell = cells_[static_cast<std::size_t>(slot)];
    for (engine::Sprite* node : {cell.place, cell.overlay}) {
        if (!node) continue;
        node->Run(engine::RepeatForever(
            engine::Sequence(engine::ScaleTo(kPulseSeconds, 1.1f), engine::ScaleTo(kPulseSeconds, 1.0f))));
    }
}

// Also called from update when the enabled state no longer fits the progress, for example when
// \"Claim when online\" can give way to today's claim. It needs a selected slot; update checks for
// that first.
void DailyRewardsLayer::ShowClaimButton() {
    const calendar::ClaimButton button = calendar::GetClaimButton(ReadProgress(), selectedDay_);
    claim_->SetEnabled(button.enabled);
    claim_->SetLabelText(button.text);
    claim_->SetLabelScale(button.labelScale);
}

void DailyRewardsLayer::OnDailyRewardClaim() {
    const calendar::Progress progress = ReadProgress();
    // The claim goes to the next unclaimed slot, not to the selected one. The snapshot is taken
    // before the claim, so slot keeps naming the cell just claimed.
    const int slot = progress.claimed;
    // The conditions are tested again here, independent of what the button shows, since the
    // progress may have changed since it was last drawn.
    if (slot >= calendar::kDays || progress.todayDone || !Games().HasNewDailyReward()) return;
    // Copied before the claim changes the wallet, because SpawnClaimText works out the virus
    // reward from the earlier balance.
    const engine::BigNumber virusesBefore = Model().State().wallet.Viruses;
    Games().ClaimDailyReward();

    const float s = S();
    Cell& cell = cells_[static_cast<std::size_t>(slot)];
    cell.place->SetPicture("ui_dailyreward_place.png");
    const bool last = slot + 1 == calendar::kDays;
    if (last) {
        // Zero starts the sparkles on the next update.
        sparkleTimer_ = 0.0f;
        // The glow moves from the last cell to the featured zombie and grows to full size; it may
        // be missing when no slot held the zombie.
        if (glow_) {
            glow_->SetPosition(shadow_->GetPosition() + Vec2{0, 200 * s});
            glow_->SetScale(1.0f);
        }
        ShowTomorrowLabel();
        featuredTitle_->SetScale(1.5f);
        featuredTitle_->Run(engine::EaseElasticOut(engine::ScaleTo(2.0f, 1.0f), 0.3f));
        featuredLabel_->SetScale(0.0f);
        // Ends at 0.7, the scale BuildFeatured gave this label; the two values belong together.
        featuredLabel_->Run(engine::EaseElasticOut(engine::ScaleTo(2.0f, 0.7f), 0.3f));
    } else {
        AddClaimedOverlay(slot);
    }
    engine::Sprite* tick = AddForShow(engine::Sprite::Create("ui_dailyreward_icon_done.png"), kZTick);
    tick->SetPosition(cell.point + Vec2{0, 4 * s});
    tick->SetScale(0.0f);
    tick->Run(engine::EaseElasticOut(engine::ScaleTo(0.5f, 1.0f), 0.3f));
    // Takes the place of \"CLAIM\", and white takes the place of the highlight.
    cell.dayLabel->SetString(fmt::format("DAY {}", slot + 1));
    cell.dayLabel->SetColor(kWhite);
    SpawnClaimText(slot, virusesBefore);

    if (last) {
        // Clears the selection before the button is hidden, so that update no longer refreshes it.
        OnDailyRewardSelected(-1, false);
        PlaySound("rankup");
        claim_->SetVisible(false);
    } else {
        OnDailyRewardSelected(slot + 1, false);
        PlaySound("buy");
    }
}

// Lets the amount gained rise from the claimed cell. It is called after the claim and changes no
// progress itself.
void DailyRewardsLayer::SpawnClaimText(int slot, const engine::BigNumber& virusesBefore) {
    const int kind = Games().GetDailyRewardType(slot);
    // Values below 2 count as 1, so an absent multiplier of 0 does not wipe out the amount.
    const int multiplier = std::max(Games().GetDailyRewardFacebookMultiplier(slot), 1) >= 2
                               ? Games().GetDailyRewardFacebookMultiplier(slot)
                               : 1;
    // The wider type of the multiplier makes the product 64 bits wide, and a negative count
    // becomes 0, as the unsigned conversions below require. A count of 3 doubled gives 6.
    const std::int64_t n = std::max(Games().GetDailyRewardCount(slot), 0) * static_cast<std::int64_t>(multiplier);
    const auto hundredths = [](const engine::BigNumber& v) {
        return GameManager::FormatBigNumberTextShortWithPostfix(v, false, true);
    };
    std::string icon = "icon_virus.png";
    std::string text;
    switch (kind) {
        case DAILY_REWARD_VIRUSES:
            // The reward is a multiple of the balance before the claim: with 500 viruses and n = 2
            // the text stands for 1000.
            text = hundredths(virusesBefore * engine::BigNumber(static_cast<std::uint64_t>(n)));
            break;
        case DAILY_REWARD_TIME_SKIP_5H:
        case DAILY_REWARD_TIME_SKIP_24H:
            // Time skips pay by production, so the multiplier stretches the time asked for and n
            // plays no part: doubled, the 5h skip asks for twice kTimeSkip5hSeconds.
            text = hundredths(Farm().GetVirusProductionPerTime(
                multiplier * (kind == DAILY_REWARD_TIME_SKIP_5H ? kTimeSkip5hSeconds : kTimeSkip24hSeconds), true));
            break;
        default: {
            // The rewards counted in whole pieces rise with the picture of what they pay.
            const auto counted = kCountedClaimIcons.find(kind);
            if (counted == kCountedClaimIcons.end())
                return;  // the featured zombie, or a kind the calendar does not know
            icon = counted->second;
            text = WholeNumber(n);
            break;
        }
    }
    Farm().SpawnItemCollect(this, cells_[static_cast<std::size_t>(slot)].place->GetPosition(), "+" + text, icon);
}
