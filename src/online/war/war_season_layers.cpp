/*
 * Runs the dialog that pays out a finished war season and the one for a player who missed it. In
 * the first, OnShow() reads the rank and fixes the reward group, ShowRewards() lays out what that
 * group pays, and the collect button leads through MenuCallback() to CollectReward(), which pays
 * from the same group. collected_ ties these together: it blocks leaving before the payout and a
 * second payout after it. The pointers to nodes added for a showing are valid from OnShow() until
 * OnHide(). The second dialog has fixed content and one button of its own.
 */
#include "online/war/war_season_layers.h"

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"
#include "online/mp_server.h"
#include "online/war/war_rewards.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr engine::Vec2 kButton{0.0f, -402.0f};
constexpr float kPlateAboveButton = 700.0f;
constexpr engine::Color3B kPlateColor{0, 62, 109};
constexpr float kCaptionsApart = 370.0f;
constexpr float kRewardCaptionBelow = 150.0f;
constexpr float kRewardCaptionBelowWithTrophy = 120.0f;
constexpr float kTrophyBelowCaption = 160.0f;
constexpr float kRowBelowCaption = 240.0f;
constexpr float kRowBelowCaptionWithTrophy = 380.0f;
constexpr engine::Color3B kGlowColor{244, 255, 171};
constexpr float kGlowTurn = 90.0f;  // degrees a second
constexpr float kRewardsApart = 270.0f;
constexpr float kPlusAt = 136.0f;
// An amount sits on its icon's lower right, high enough to stay clear of the brag button's megaphone, which
// comes in under the left reward once the rewards are collected.
constexpr engine::Vec2 kAmountOffset{100.0f, -10.0f};

struct RewardLook {
    const char* icon;
    float scale;
    const char* flyingIcon;
};

// Any kind other than gold, spins and zomboxes gets the virus look, so callers have to sort out
// WAR_REWARD_NONE first.
RewardLook LookOf(int kind) {
    switch (kind) {
        case war::WAR_REWARD_GOLD:
            return {"spinandwin_reward_gold1.png", 0.7f, "icon_gold.png"};
        case war::WAR_REWARD_SPINS:
            return {"reward_spin.png", 0.7f, "icon_spin.png"};
        case war::WAR_REWARD_ZOMBOXES:
            return {"spinandwin_reward_zombox.png", 0.5f, "icon_zombox.png"};
        default:
            return {"spinandwin_reward_virus1.png", 0.7f, "icon_virus.png"};
    }
}

// Falls back to the medal for any kind but the three trophies; ShowRewards() asks only when slot 0
// pays something.
const char* TrophyPicture(int kind) {
    switch (kind) {
        case war::WAR_REWARD_TROPHY_1ST:
            return "award_war_trophy_1st.png";
        case war::WAR_REWARD_TROPHY_2ND:
            return "award_war_trophy_2nd.png";
        case war::WAR_REWARD_TROPHY_3RD:
            return "award_war_trophy_3rd.png";
        default:
            return "award_war_medal.png";
    }
}

}  // namespace

// --- The season that ended ----------------------------------------------------------------------------------

bool WarSeasonEndedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("WAR SEASON ENDED");
    GetTitle()->SetScale(0.75f);
    return true;
}

// The season that ended is the one before the running one: with season 8 running, the title names
// #7. Below 1 there is no running season to count back from, so the number is left out.
std::string WarSeasonEndedLayer::TitleFor(int runningSeason) {
    return runningSeason < 1 ? "WAR SEASON HAS ENDED"
                             : "WAR SEASON #" + std::to_string(runningSeason - 1) + " HAS ENDED";
}

// Both buttons share one spot. OnShow() hides the brag button, and MenuCallback() swaps the two
// once the reward is collected.
void WarSeasonEndedLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.pictures = "btn";
    collectButton_ = AddButton(items, kCollectTag, "Collect", ui::At(kButton.x, kButton.y), style);
    CreateBragMenuItem(items, ui::At(kButton.x, kButton.y));
}

void WarSeasonEndedLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    HideBragMenuItem();
    // Read once per showing. CollectReward() pays from the group_ derived here, so the payout
    // matches what was shown even if the profile changes in the meantime.
    rank_ = Model().Server().Profile().EndedSeasonRank;
    group_ = war::GetRewardGroup(rank_);
    // Cleared on each showing, so that the same dialog object can pay for a later season.
    collected_ = false;
    SetTitle(TitleFor(Model().Server().Profile().WarSeason));
    GetTitle()->SetScale(0.75f);

    // The layout constants are multiplied by S() before they are added to positions that are
    // already placed.
    const float s = S();
    const engine::Vec2 plateAt = collectButton_->GetPosition() + engine::Vec2{0.0f, kPlateAboveButton * s};
    auto plate = ui::Picture("label.png", plateAt);
    plate->SetColor(kPlateColor);
    AddForShow(std::move(plate), 94);
    auto caption = ui::Text("You finished in position:", plateAt - engine::Vec2{kCaptionsApart * s, 0.0f}, 0.5f,
                            ui::kOutlinedFont);
    caption->SetAnchorPoint({0.0f, 0.5f});
    AddForShow(std::move(caption), 95);
    auto position = ui::Text("#" + std::to_string(rank_), plateAt + engine::Vec2{kCaptionsApart * s, 0.0f}, 0.6f,
                             ui::kOutlinedFont);
    position->SetAnchorPoint({1.0f, 0.5f});
    position->SetColor(ui::kYellow);
    position_ = AddForShow(std::move(position), 95);

    // Nothing else leaves the dialog until the rewards are collected.
    GetCloseSprite()->SetVisible(false);
    collectButton_->SetVisible(true);
    ShowRewards(plateAt.y);
}

void WarSeasonEndedLayer::ShowRewards(float plateY) {
    const float s = S();
    const float centreX = ui::At(0.0f, 0.0f).x;
    // Without a trophy the row lies 150 + 240 = 390 below the plate. With one, the caption moves
    // up to 120 below it, the trophy goes to 120 + 160 = 280 and the row drops to 120 + 380 = 500,
    // all times S().
    float captionY = plateY - kRewardCaptionBelow * s;
    float rowY = captionY - kRowBelowCaption * s;
    const int trophyKind = war::GetRewardKind(group_, 0);
    if (trophyKind != war::WAR_REWARD_NONE) {
        captionY = plateY - kRewardCaptionBelowWithTrophy * s;
        rowY = captionY - kRowBelowCaptionWithTrophy * s;
        const engine::Vec2 at{centreX, captionY - kTrophyBelowCaption * s};
        trophy_ = AddForShow(ui::Picture(TrophyPicture(trophyKind), at), 94);
        // Two glows of different size, the larger one turned 22.5 degrees ahead. update() turns
        // both at the same speed, so the offset between them stays.
        for (int i = 0; i < 2; ++i) {
            auto glow = ui::Picture("fx_ready.png", at, i == 0 ? 0.6f : 0.8f);
            glow->SetColor(kGlowColor);
            if (i == 1) glow->SetRotation(22.5f);
            glows_[i] = AddForShow(std::move(glow), 93);
        }
    }
    AddForShow(ui::Text("YOUR REWARD", {centreX, captionY}, 0.7f, ui::kOutlinedFont), 94);

    // The paying slots are counted before any is placed, because the start of the row depends on
    // how many there are; each true comparison adds 1.
    int paid = 0;
    for (int slot = 1; slot <= 3; ++slot) paid += war::GetRewardKind(group_, slot) != war::WAR_REWARD_NONE;
    // Centres the row. Three rewards start at -272 and, 270 apart, land at -272, -2 and 268; two
    // land at -136 and 134; a single one sits in the middle.
    float x = centreX - (paid == 2 ? kPlusAt : paid == 3 ? 2.0f * kPlusAt : 0.0f) * s;
    for (int slot = 1; slot <= 3; ++slot) {
        const int kind = war::GetRewardKind(group_, slot);
        if (kind == war::WAR_REWARD_NONE) continue;
        const RewardLook look = LookOf(kind);
        // Slots 1 to 3 map to indexes 0 to 2. A slot that pays nothing keeps a null entry and
        // takes no room in the row, since x advances only after a reward is placed.
        icons_[slot - 1] = AddForShow(ui::Picture(look.icon, {x, rowY}, look.scale), 94);
        const int count = war::GetRewardCount(group_, slot);
        const std::string amount =
            kind == war::WAR_REWARD_VIRUSES ? std::to_string(count) + "h" : "x" + std::to_string(count);
        auto label = ui::Text(amount, engine::Vec2{x, rowY} + kAmountOffset * s, 0.9f, ui::kOutlinedFont);
        label->SetAnchorPoint({1.0f, 0.5f});
        amounts_[slot - 1] = AddForShow(std::move(label), 95);
        x += kRewardsApart * s;
    }
    // One plus fewer than there are rewards: two rewards have it in the middle, three have them at
    // -136 and 136.
    if (paid >= 2)
        pluses_.push_back(
            AddForShow(ui::Text("+", {centreX - (paid == 3 ? kPlusAt * s : 0.0f), rowY}, 1.0f, ui::kFont), 94));
    if (paid == 3) pluses_.push_back(AddForShow(ui::Text("+", {centreX + kPlusAt * s, rowY}, 1.0f), 94));
}

void WarSeasonEndedLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // The entries are null when the group has no trophy. Scaling by dt keeps the speed independent
    // of the frame rate: a frame of 0.1 seconds turns a glow by 9 degrees.
    for (engine::Sprite* glow : glows_)
        if (glow) glow->SetRotation(glow->GetRotation() + kGlowTurn * dt);
}

void WarSeasonEndedLayer::OnHide() {
    // AddForShow's nodes go with the base.
    position_ = nullptr;
    trophy_ = nullptr;
    glows_ = {};
    icons_ = {};
    amounts_ = {};
    pluses_.clear();
    // Called last, so that the pointers above are already cleared when the base lets the nodes go;
    // update() would otherwise turn glows that no longer exist.
    MessageWindowLayer::OnHide();
}

void WarSeasonEndedLayer::OnBack(bool byUser) {
    if (!collected_) return;  // the reward waits for "Collect"
    MessageWindowLayer::OnBack(byUser);
}

void WarSeasonEndedLayer::MenuCallback(engine::Node* item) {
    // The collected_ test keeps a repeated press from running the swap of buttons again.
    if (item && item->GetTag() == kCollectTag && !collected_) {
        collectButton_->SetVisible(false);
        CollectReward();
        ShowBragMenuItem(BRAG_WAR_SEASON, BRAG_REWARD_GOLD);
        ShowCloseButton();
    }
    // The base gets each press, including the one on the collect button that was just handled.
    MessageWindowLayer::MenuCallback(item);
}

void WarSeasonEndedLayer::CollectReward() {
    if (collected_) return;
    // Set before anything is paid, so that a call arriving during the payout returns at once
    // instead of paying twice. From here on OnBack() lets the player leave.
    collected_ = true;
    for (int slot = 1; slot <= 3; ++slot) {
        const int kind = war::GetRewardKind(group_, slot);
        const int count = war::GetRewardCount(group_, slot);
        engine::Sprite* icon = icons_[slot - 1];
        // The flying amount starts at the reward's icon, or at the middle of the dialog if that
        // slot has none.
        const engine::Vec2 from = icon ? icon->GetPosition() : ui::At(0.0f, 0.0f);
        switch (kind) {
            case war::WAR_REWARD_GOLD:
                Model().AddGold(count, true);
                break;
            case war::WAR_REWARD_SPINS:
                Model().AcquireSpinAndWinSpins(count);
                break;
            case war::WAR_REWARD_ZOMBOXES:
                Farm().AcquireZombox(count, "war_reward");
                break;
            case war::WAR_REWARD_VIRUSES:
                // The count is in hours and the farm is asked in seconds: 24 becomes 86400. The
                // result is kept in rewardViruses_, so the amount that flies up and the amount
                // added are the same.
                rewardViruses_ = Farm().GetVirusProductionPerTime(count * 3600, true);
                Farm().SpawnItemCollect(GetWindow(), from,
                                        GameManager::FormatBigNumberTextShortWithPostfix(rewardViruses_, false, true),
                                        "icon_virus.png", engine::Color3B::White(), 1.0f, 2.0f, 1.0f, {0.0f, 1.0f});
                Model().AddViruses(rewardViruses_);
                Farm().OnVirusesChanged();
                // Skips the shared effect below: this case has already spawned its own, with the
                // viruses produced instead of the number of hours.
                continue;
            default:
                // A slot that pays nothing shows no effect either; without this, a "+0" would fly
                // up.
                continue;
        }
        Farm().SpawnItemCollect(GetWindow(), from, "+" + std::to_string(count), LookOf(kind).flyingIcon,
                                engine::Color3B::White(), 1.0f, 2.0f, 1.0f, {0.0f, 1.0f});
    }
    // The award, the war achievements and the best rank are counted now, and the season is never offered again.
    Model().OnWarSeasonRewardCollected();
    PlaySound("collect_reward");
}

// --- The season that was missed -----------------------------------------------------------------------------

bool WarSeasonMissedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("WAR - WE MISS YOU!");
    GetTitle()->SetScale(0.8f);
    return true;
}

// No pointer to the button is kept, since it stays as it is; MenuCallback() knows it by its tag.
void WarSeasonMissedLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, kLeaderboardTag, "Show Leaderboard", ui::At(kButton.x, kButton.y));
}

void WarSeasonMissedLayer::OnShow() {
    MessageWindowLayer::OnShow();
    // Added again on each showing, after the base's OnShow(). Both heights are counted from the
    // button: the text at -402 + 720 = 318, the picture at -402 + 300 = -102.
    AddForShow(
        ui::BodyText("You missed the last war season! Play the game to participate in wars, and collect "
                     "rewards and trophies!",
                     ui::At(0.0f, kButton.y + 720.0f), 0.6f));
    AddForShow(ui::Picture("ui_war.png", ui::At(0.0f, kButton.y + 300.0f)), 93);
}

void WarSeasonMissedLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kLeaderboardTag) {
        Farm().ShowOverlayMenu(MENU_MULTIPLAYER, -1, -1);
        // The press ends here and does not reach the base, which handles the other items.
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}
