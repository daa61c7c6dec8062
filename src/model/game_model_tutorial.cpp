// The tutorial's progress: the step that comes next, the virus goals that move a step on, the bar towards the
// goal, and what the tutorial gives on its way. The hand, the message and the bar are the farm's.
#include <algorithm>
#include <array>
#include <cstdint>

#include "model/game_events.h"
#include "model/game_model.h"

namespace {

// Whole viruses at most shown on the bar's label.
constexpr std::uint64_t kProgressShownMax = 3500000001ull;

// The steps that show a progress bar towards a virus goal, and the goal the bar reads.
struct ProgressGoal {
    TutorialStep step;
    const char* suffix;
    std::uint64_t goal;  // whole viruses
};
constexpr std::array<ProgressGoal, 6> kProgressGoals{{
    {TutorialStep::CollectTenViruses, " / 10", 10},
    {TutorialStep::UnlockSecondPlot, " / 60", 60},
    {TutorialStep::Collect500Viruses, " / 500", 500},
    {TutorialStep::Collect100KViruses, " / 100K", 100000},
    {TutorialStep::Collect20MViruses, " / 20M", 20000000},
    {TutorialStep::UnlockSixthPlot, " / 3.5B", 3500000000ull},
}};

// The virus goal that moves a step on, in hundredths.
struct VirusGoal {
    TutorialStep step;
    std::uint64_t hundredths;
};
constexpr std::array<VirusGoal, 4> kVirusGoals{{{TutorialStep::CollectTenViruses, 1000},
                                                {TutorialStep::Collect500Viruses, 50000},
                                                {TutorialStep::Collect100KViruses, 10000000},
                                                {TutorialStep::Collect20MViruses, 2000000000}}};

constexpr int kFirstCinemaTickets = 6;

const ProgressGoal* ProgressGoalOf(TutorialStep step) {
    const auto goal = std::find_if(kProgressGoals.begin(), kProgressGoals.end(),
                                   [step](const ProgressGoal& g) { return g.step == step; });
    return goal == kProgressGoals.end() ? nullptr : &*goal;
}

// Whole viruses as the bar counts them.
std::uint64_t WholeViruses(const engine::BigNumber& hundredths) {
    const engine::BigNumber whole = hundredths / engine::BigNumber(100);
    if (whole > engine::BigNumber(kProgressShownMax)) return kProgressShownMax;
    return whole.ToUint64();
}

}  // namespace

void GameModel::AdvanceTutorial() {
    Tutorial& tutorial = state_.tutorial;
    const TutorialStep from = tutorial.CurrentTutorialStep;
    tutorial.CurrentTutorialStep = NextTutorialStep(from);
    tutorial.TutorialMessageTime = 0.0;
    listener_->OnTutorialAdvanced(from);
}

bool GameModel::CompleteTutorialStep(TutorialStep step) {
    if (state_.tutorial.CurrentTutorialStep != step) return false;
    AdvanceTutorial();
    return true;
}

void GameModel::CheckTutorialVirusGoals() {
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    const auto goal =
        std::find_if(kVirusGoals.begin(), kVirusGoals.end(), [step](const VirusGoal& g) { return g.step == step; });
    if (goal != kVirusGoals.end() && state_.wallet.Viruses >= engine::BigNumber(goal->hundredths)) AdvanceTutorial();
}

bool GameModel::PassTutorialVideoStep(bool videoAvailable) {
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    const bool needsVideo = step == TutorialStep::ServePopcorn || step == TutorialStep::WatchBellyDance;
    if (!needsVideo || videoAvailable) return false;
    AdvanceTutorial();
    return true;
}

bool GameModel::HasTutorialStepProgressInfo(TutorialStep step) { return ProgressGoalOf(step) != nullptr; }

std::optional<TutorialProgressInfo> GameModel::GetTutorialProgress() const {
    const ProgressGoal* goal = ProgressGoalOf(state_.tutorial.CurrentTutorialStep);
    if (!goal) return std::nullopt;
    TutorialProgressInfo info;
    info.viruses = WholeViruses(state_.wallet.Viruses);
    info.goal = goal->goal;
    info.suffix = goal->suffix;
    info.fraction = std::min(static_cast<float>(static_cast<double>(info.viruses) / goal->goal), 1.0f);
    return info;
}

bool GameModel::CanHideTutorialMessage() const {
    const TutorialStep step = state_.tutorial.CurrentTutorialStep;
    return step < TutorialStep::SpawnFirstZombie || step > TutorialStep::WatchBellyDance ||
           step == TutorialStep::Collect100KViruses;
}

void GameModel::GiveFirstCinemaTickets() {
    Tickets& tickets = state_.tickets;
    if (tickets.RuruzivuraFirstTicketsDone) return;
    tickets.RuruzivuraFirstTicketsDone = true;
    tickets.RuruzivuraTickets = kFirstCinemaTickets;
}

void GameModel::FinishTutorial() {
    GiveFirstCinemaTickets();
    game_events::LogEvent("tutorial_complete", {});
}
