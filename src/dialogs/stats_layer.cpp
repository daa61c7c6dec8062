/*
 * Lists eight game statistics as name and value, with a brag button below. OnShow reads the values
 * once and builds the rows, so rows 1 to 7 keep the figures from the moment of opening. Only the
 * play time in row 0 moves on, refreshed by update through the label kept in values_.
 */
#include "dialogs/stats_layer.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/label.h"
#include "model/game_model.h"

namespace {

constexpr float kTopRowY = 320.0f;
constexpr float kRowSpacing = 70.0f;
constexpr float kNameX = -390.0f;
constexpr float kValueX = 390.0f;
constexpr float kRowScale = 0.6f;
constexpr engine::Vec2 kBragButton{0.0f, -402.0f};

// The order must match RowValues, as both are read with the same row number.
constexpr std::array<const char*, StatsLayer::kRows> kRowNames{
    "Moldacre time",  "Virus production",   "Lifetime viruses produced", "Season viruses produced",
    "Lifetime heads", "Season spent heads", "Lifetime zombies spawned",  "Brain cocktails served"};

// Viruses are kept in hundredths, heads and zombies in whole units.
std::string Viruses(const engine::BigNumber& value) {
    return GameManager::FormatBigNumberTextShortWithPostfix(value, false, true);
}
// The second argument is the one difference from Viruses. Using the wrong helper would show a
// figure off by a factor of a hundred.
std::string Units(const engine::BigNumber& value) {
    return GameManager::FormatBigNumberTextShortWithPostfix(value, true, true);
}

// The values of rows 1 to 7; row 0, the play time, is set every frame.
std::array<std::string, StatsLayer::kRows> RowValues(const GameState& state, const FarmScreen& farm,
                                                     const DialogsFarm& dialogs) {
    const Wallet& wallet = state.wallet;
    // The production is asked for a time of 1 to go with the "/s" suffix, so the two must change
    // together. The spawned count is raised to at least 0 before the unsigned cast, since -1 would
    // turn into 18446744073709551615.
    return {"",
            Viruses(farm.GetVirusProductionPerTime(1, true)) + "/s",
            Viruses(wallet.LifetimeViruses),
            Viruses(wallet.SeasonViruses),
            Units(wallet.LifetimeZombieHeads),
            Units(wallet.SeasonSpentZombieHeads),
            Units(engine::BigNumber(static_cast<std::uint64_t>(std::max(0, dialogs.GetLifetimeZombiesSpawned())))),
            std::to_string(state.cocktails.BrainCocktailsServed)};
}

}  // namespace

bool StatsLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("STATS");
    return true;
}

void StatsLayer::CreateMenuItems(MenuItems& items) { CreateBragMenuItem(items, ui::At(kBragButton.x, kBragButton.y)); }

void StatsLayer::OnShow() {
    // The brag button is shown either way; the model only decides whether epic coins come with it.
    ShowBragMenuItem(BRAG_STATS, Model().CanRewardStatsBrag() ? BRAG_REWARD_EPIC_COINS : BRAG_REWARD_NONE);
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    const std::array<std::string, kRows> values = RowValues(Model().State(), Farm(), Dialogs());
    for (int row = 0; row < kRows; ++row) {
        // Rows run downwards: row 0 at 320, row 1 at 250, row 7 at 320 - 490 = -170. Names are
        // anchored at their left edge and values at their right, so longer values grow towards the
        // middle.
        const float y = kTopRowY - kRowSpacing * static_cast<float>(row);
        auto name = ui::Text(kRowNames[row], ui::At(kNameX, y), kRowScale);
        name->SetAnchorPoint({0.0f, 0.5f});
        AddForShow(std::move(name), kZWindow);
        // Row 0 has no entry in values and begins with a fixed text, which UpdatePlayTimeLabel
        // replaces.
        auto value =
            ui::Text(row == 0 ? "171d 13h 39m 38s" : values[row], ui::At(kValueX, y), kRowScale, ui::kOutlinedFont);
        value->SetAnchorPoint({1.0f, 0.5f});
        value->SetColor(ui::kYellow);
        values_[row] = AddForShow(std::move(value), kZWindow);
    }
}

void StatsLayer::OnHide() {
    // Clearing the pointers makes UpdatePlayTimeLabel return early if an update comes after the
    // labels' showing has ended.
    values_.fill(nullptr);
    MessageWindowLayer::OnHide();
}

void StatsLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    UpdatePlayTimeLabel();
}

void StatsLayer::UpdatePlayTimeLabel() {
    if (!values_[0]) return;
    const double now = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    // Both times must come from the same clock: a start of 1000 and a present of 4600 give 3600
    // played.
    const double played = now - Model().State().progress.PlayTimeStartTime;
    // The text is passed as a function instead of a finished string, so formatting is done only
    // when Show calls it.
    playTimeClock_.Show(*values_[0], played, [played] { return FormatTimeText3(played); });
}
