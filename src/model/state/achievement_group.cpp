/*
 * Keeps the progress of a three-step achievement and turns each change into percents, a news flag
 * and reports for the game services. Increments, SetProgress and a carried-over collection all run
 * through OnProgressChanged, which measures the steps in order and queues a report when a whole
 * percent rises. In a group that is not cumulative, a step is measured only once the rewards
 * before it are collected. The targets have to be set up before progress arrives, since an
 * unreadable target counts as 0 percent.
 */
#include "model/state/achievement_group.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "model/state/archive.h"

namespace {

constexpr float kComplete = 100.0f;

}  // namespace

AchievementGroup::AchievementGroup(ProgressKind kind, bool cumulative, OnCollect onCollect)
    : kind_(kind), cumulative_(cumulative), onCollect_(onCollect) {}

// The targets stay text and are parsed each time progress is measured, as a plain or a big number
// according to the group's kind. Setting them does not measure the progress again.
void AchievementGroup::SetupValues(const std::string& first, const std::string& second, const std::string& third) {
    thresholds_ = {first, second, third};
}

void AchievementGroup::SetupAchievementNames(const std::string& first, const std::string& second,
                                             const std::string& third) {
    names_ = {first, second, third};
}

void AchievementGroup::SetupRewards(int first, int second, int third) { rewards_ = {first, second, third}; }

void AchievementGroup::Increment(std::uint64_t amount) {
    counter_ += amount;
    OnProgressChanged();
}

void AchievementGroup::Increment(const engine::BigNumber& amount) {
    number_ += amount;
    OnProgressChanged();
}

// Replaces the counter, so it can lower it too; percents already reported do not go back.
void AchievementGroup::SetProgress(std::uint64_t progress) {
    counter_ = progress;
    OnProgressChanged();
}

float AchievementGroup::GetStepProgress(int step) const {
    const std::string& threshold = thresholds_[Index(step)];
    if (kind_ == ProgressKind::Counter) {
        std::uint64_t target = 0;
        // An unreadable or zero target never completes, and it must not reach the division.
        if (!ParseUint64(threshold, target) || target == 0) return 0.0f;
        const double percent = static_cast<double>(counter_) / static_cast<double>(target) * 100.0;
        return static_cast<float>(std::clamp(percent, 0.0, 100.0));
    }
    bool ok = false;
    const engine::BigNumber target = engine::BigNumber::FromString(threshold, &ok);
    if (!ok || target.IsZero()) return 0.0f;
    // Multiplied before dividing, and cut to a whole percent: 45 of 200 gives 4500 / 200 = 22.
    const engine::BigNumber percent = number_ * engine::BigNumber(100) / target;
    return static_cast<float>(std::min<std::uint64_t>(percent.ToUint64(), 100));
}

bool AchievementGroup::IsRewardCollected(int step) const { return rewardCollected_[Index(step)]; }

int AchievementGroup::GetReward(int step) const { return rewards_[Index(step)]; }

void AchievementGroup::CollectReward(int step) {
    // Has to be set before progress is measured again, or OnProgressChanged would stop at this
    // step and not reach the next. Whether the step is complete is left to the caller.
    rewardCollected_[Index(step)] = true;
    if (cumulative_) return;
    if (onCollect_ == OnCollect::CarryOver) {
        // Every piece there is counts towards the three steps together, so none may be lost.
        std::uint64_t target = 0;
        // If the target cannot be parsed it stays 0, and the whole counter is kept.
        ParseUint64(thresholds_[Index(step)], target);
        // With a target of 10, a counter of 13 leaves 3 for the next step; a smaller counter ends
        // at 0 instead of wrapping round.
        counter_ = counter_ > target ? counter_ - target : 0;
        OnProgressChanged();
        return;
    }
    counter_ = 0;
    number_ = engine::BigNumber();
}

void AchievementGroup::OnProgressChanged() {
    for (int step = 0; step < kAchievementSteps; ++step) {
        const float percent = GetStepProgress(step);
        // The exact comparison works because GetStepProgress caps both kinds at exactly 100.
        if (percent == kComplete && !rewardCollected_[step]) newlyUnlocked_ = true;
        ReportAchievement(step, percent);
        // One step after another: the later steps wait until this reward is collected.
        if (step < kAchievementSteps - 1 && !cumulative_ && !rewardCollected_[step]) break;
    }
}

void AchievementGroup::ReportAchievement(int step, float percent) {
    const int whole = static_cast<int>(percent);
    // Compares whole percents, so a move from 34.2 to 34.9 is not reported but 35.0 is. A fall
    // after a collected reward is not reported either.
    if (reportedProgress_[step] >= whole) return;
    reportedProgress_[step] = whole;
    reports_.push_back({names_[step], step, percent});
}

// Hands the queue over and leaves it empty, so each report is delivered once.
std::vector<AchievementReport> AchievementGroup::TakeReports() { return std::exchange(reports_, {}); }

void AchievementGroup::Reset() {
    // The targets, names and rewards are setup, not progress, and stay.
    counter_ = 0;
    number_ = engine::BigNumber();
    rewardCollected_.fill(false);
    reportedProgress_.fill(0);
    newlyUnlocked_ = false;
    reports_.clear();
}

void AchievementGroup::Persist(Archive& archive, int groupIndex) {
    // These keys are the save format, with steps numbered from 1: group 4 has
    // AchievementGroup4_RewardCollected1. Renaming one loses its saved value.
    const std::string prefix = fmt::format("AchievementGroup{}_", groupIndex);
    if (kind_ == ProgressKind::BigNumber) {
        archive.Field(prefix + "Progress", number_);
    } else {
        archive.Field(prefix + "Progress", counter_);
    }
    for (int step = 0; step < kAchievementSteps; ++step) {
        archive.Field(fmt::format("{}RewardCollected{}", prefix, step + 1), rewardCollected_[step], false);
        archive.Field(fmt::format("{}ReportedProgress{}", prefix, step + 1), reportedProgress_[step], 0, {0, 100});
    }
    archive.Field(prefix + "NewlyUnlocked", newlyUnlocked_, false);
}
