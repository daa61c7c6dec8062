// The time away: the replay of production, the offer to double it, and the reminders of the free games.
#include <algorithm>
#include <array>
#include <utility>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/welcome_back_layer.h"
#include "farm/zombie_plot.h"
#include "mainscreen/main_layer.h"
#include "online/local_push_notification_manager.h"
#include "online/multiplayer/multiplayer_layer.h"

namespace {

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

// A commando raid's phases as the reminders see them, and the two hours each lasts.
constexpr double kRaidPhaseLength = 7200.0;

struct Reminder {
    const char* key;
    const char* text;
};

constexpr Reminder kRaidPrepareReminder{"kCommandoPreparePushNotification",
                                        "Commandos are eating sandwiches! Ready to collect some extra viruses?"};
constexpr Reminder kRaidAttackReminder{"kCommandoAttackPushNotification",
                                       "Commandos are shooting your zombies! Punch them to get some extra cells!"};
constexpr Reminder kRaidRetreatReminder{"kCommandoRetreatPushNotification",
                                        "Commandos are now retreating. It's time to collect some points for war!"};
constexpr Reminder kSpinReminder{"SpinAndWinLocalPushNotification", "Spin the wheel and earn great rewards!"};
constexpr Reminder kMemoryGameReminder{"EpicMemGamePushNotification", "Play the memory game and unlock epic zombies!"};

// The come-back reminders after 2, 4, 7 and 14 days away.
struct ComeBackReminder {
    Reminder reminder;
    int delay;
};
constexpr std::array kComeBackReminders{
    ComeBackReminder{{"kComeBack1PushNotificationName", "Your zombies miss you! And they are hungry too!"}, 172800},
    ComeBackReminder{{"kComeBack2PushNotificationName", "Have you checked on your zombies lately? They are waiting!"},
                     345600},
    ComeBackReminder{{"kComeBack3PushNotificationName", "Your zombies are feeling lonely... Where is their master?"},
                     604800},
    ComeBackReminder{{"kComeBack4PushNotificationName", "Your zombies are crying! They miss you!"}, 1209600},
};

// Delays are whole seconds, cut toward zero; reminders make no sound.
void Remind(const Reminder& reminder, double delay) {
    LocalPushNotificationManager::Get()->ScheduleNotification(reminder.key, reminder.text, static_cast<int>(delay), "");
}

}  // namespace

void MainLayer::CalcDeltaState() {
    // A farm never saved, or a clock set back, replays nothing and takes nothing away.
    const double elapsed = model_->GetTimeAway();
    if (!(elapsed > 0.0)) return;
    model_->ReplayTimeAway(elapsed);
    UpdateCorn(elapsed);
    UpdateCellsExtraction(elapsed);
    UpdateBrainCocktailIngredients(elapsed);

    Session& session = state_.session;
    if (!session.ExternalTaskRunning) UpdateHUDVirusesPerSec(false);
    session.OfflineVirusesSum = GetOfflineVirusesSum();
    if (session.ExternalTaskRunning || session.PendingOverlayMenu != -1) {
        // The player comes back from the fan page: the multiplayer window pays what the visit earned.
        if (session.FanpageVisited) {
            session.FanpageVisited = false;
            MenuScene* scene = Manager().GetMenuScene();
            if (auto* window = scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr)
                window->OnExternalTaskEnd();
        }
        return;
    }
    // A paid game under way keeps the screen: the welcome back waits for it (OfferWaitingWelcomeBack), and the
    // loop offers the food on the plain farm.
    if (IsPlayUnderWay()) {
        welcomeBackWaitingAway_ += elapsed;
        return;
    }
    if (session.OfflineVirusesSum.IsZero()) {
        OfferFeedingOnReturn();
        return;
    }
    ShowWelcomeBack(elapsed + std::exchange(welcomeBackWaitingAway_, 0.0));
}

void MainLayer::ShowWelcomeBack(double away) {
    // The dialog reports the whole time away, also when hunger stopped production earlier.
    MenuScene* scene = Manager().GetMenuScene();
    if (auto* welcome = scene ? dynamic_cast<WelcomeBackLayer*>(scene->GetMenuLayer(MENU_WELCOME_BACK)) : nullptr)
        welcome->SetDeltaTimeAndViruses(away, state_.session.OfflineVirusesSum);
    ShowOverlayMenu(MENU_WELCOME_BACK, -1, -1);
}

void MainLayer::OfferWaitingWelcomeBack() {
    if (welcomeBackWaitingAway_ <= 0.0 || IsOverlayVisible()) return;
    const double away = std::exchange(welcomeBackWaitingAway_, 0.0);
    if (!state_.session.OfflineVirusesSum.IsZero()) ShowWelcomeBack(away);
}

engine::BigNumber MainLayer::GetOfflineVirusesSum() const {
    engine::BigNumber sum;
    for (const auto& plot : zombiePlots_)
        if (plot) sum += plot->GetOfflineViruses();
    return sum;
}

void MainLayer::ClearOfflineViruses() {
    for (const auto& plot : zombiePlots_)
        if (plot) plot->ClearOfflineViruses();
    state_.session.OfflineVirusesSum = engine::BigNumber();
}

// The reminders of a raid's next phases, then the four come-back reminders.
void MainLayer::ScheduleLocalPushNotifications() {
    const CommandoRaid& raid = state_.raid;
    const double spent = raid.CommandoAttackTime;
    if (raid.CommandoAttackState == kRaidAttack) {
        Remind(kRaidRetreatReminder, kRaidPhaseLength - spent);
    } else if (raid.CommandoAttackState == kRaidPreparation) {
        Remind(kRaidAttackReminder, kRaidPhaseLength - spent);
        Remind(kRaidRetreatReminder, kRaidPhaseLength - spent + kRaidPhaseLength);
    } else if (raid.CommandoAttackState == kRaidAnnounced && state_.tutorial.CommandosIntroDone &&
               state_.tutorial.CommandosNewIntroDone) {
        const double begins = raid.CommandoAttackTime - Now();
        Remind(kRaidPrepareReminder, begins);
        Remind(kRaidAttackReminder, begins + kRaidPhaseLength);
        Remind(kRaidRetreatReminder, begins + 2 * kRaidPhaseLength);
    }
    for (const ComeBackReminder& comeBack : kComeBackReminders) Remind(comeBack.reminder, comeBack.delay);
}

// The free wheel's and memory game's reminders stay: they are due whether or not the player came back.
void MainLayer::CancelLocalPushNotifications() {
    LocalPushNotificationManager& notifications = *LocalPushNotificationManager::Get();
    for (const Reminder* raid : {&kRaidPrepareReminder, &kRaidAttackReminder, &kRaidRetreatReminder})
        notifications.CancelNotification(raid->key);
    for (const ComeBackReminder& comeBack : kComeBackReminders) notifications.CancelNotification(comeBack.reminder.key);
}

void MainLayer::OnTimeAwayStep(double seconds) { UpdateZombiePlots(seconds); }

bool MainLayer::IsDoubleOfflineVirusesAvailable() const { return model_->IsDoubleOfflineVirusesAvailable(); }

void MainLayer::DoubleOfflineVirusesDone() { model_->DoubleOfflineVirusesDone(); }

void MainLayer::SetNextFreeSpinAndWinTime(bool schedule, bool shortWait) {
    const double wait = model_->SetNextFreeSpinAndWinTime(shortWait);
    if (schedule) Remind(kSpinReminder, wait);
}

void MainLayer::SetNextFreeEpicMemGameTime(bool schedule, bool shortWait) {
    const double wait = model_->SetNextFreeEpicMemGameTime(shortWait);
    if (schedule) Remind(kMemoryGameReminder, wait);
}
