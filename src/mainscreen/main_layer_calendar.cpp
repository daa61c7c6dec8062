// The farm's part of the daily rewards calendar: the dialog offered once a day while a reward waits. The calendar's
// rules are the model's.
#include "app/menu_table.h"
#include "mainscreen/main_layer.h"

// The calendar offers itself once a day while a reward waits; closed unclaimed, it waits for the next server day.
void MainLayer::OfferDailyRewards() {
    const Calendar& calendar = state_.calendar;
    if (IsOverlayVisible() || !calendar.DailyRewardsOfferAllowed || GetGameMode() != GameMode::Normal) return;
    // The calendar opens by itself only once the tutorial has shown the farm.
    if (state_.tutorial.CurrentTutorialStep < TutorialStep::ServePopcorn || !HasNewDailyReward()) return;
    if (GetDailyRewardsDaysSinceWindowClose() == 0) return;
    ShowOverlayMenu(MENU_DAILY_REWARDS, -1, -1);
}
