// One achievement of three steps: a running progress, the three targets, the names under which the game
// services know the steps, and which rewards the player has collected.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/big_number.h"

class Archive;

inline constexpr int kAchievementSteps = 3;

// A step whose percent rose, to be told to the game services.
struct AchievementReport {
    std::string name;
    int step = 0;
    float percent = 0.0f;
};

class AchievementGroup {
public:
    enum class ProgressKind { Counter = 0, BigNumber = 1 };
    // What collecting a step's reward does to the progress of a group whose steps come one after another.
    enum class OnCollect {
        Restart,    // the next step counts from 0
        CarryOver,  // the next step keeps what went beyond this step's target
    };

    AchievementGroup(ProgressKind kind, bool cumulative, OnCollect onCollect = OnCollect::Restart);

    void SetupValues(const std::string& first, const std::string& second, const std::string& third);
    void SetupAchievementNames(const std::string& first, const std::string& second, const std::string& third);
    void SetupRewards(int first, int second, int third);

    void Increment(std::uint64_t amount);
    void Increment(const engine::BigNumber& amount);
    void SetProgress(std::uint64_t progress);

    // Percent 0 to 100; whole percents for big-number progress.
    float GetStepProgress(int step) const;
    bool IsStepCompleted(int step) const { return GetStepProgress(step) >= 100.0f; }
    bool IsRewardCollected(int step) const;
    // Marks the reward collected; the caller pays its gold and the score.
    void CollectReward(int step);
    int GetReward(int step) const;
    const std::string& GetThreshold(int step) const { return thresholds_[Index(step)]; }
    const std::string& GetName(int step) const { return names_[Index(step)]; }
    std::uint64_t GetProgressCounter() const { return counter_; }
    const engine::BigNumber& GetProgressNumber() const { return number_; }
    ProgressKind GetKind() const { return kind_; }
    bool IsCumulative() const { return cumulative_; }

    // A step reached 100 % while its reward waits: the main menu shows news.
    bool IsNewlyUnlocked() const { return newlyUnlocked_; }
    void ClearNewlyUnlocked() { newlyUnlocked_ = false; }

    // Steps whose percent rose since the last call, in the order they rose.
    std::vector<AchievementReport> TakeReports();

    void Reset();
    void Persist(Archive& archive, int groupIndex);

private:
    static int Index(int step) { return step < 0 ? 0 : (step >= kAchievementSteps ? kAchievementSteps - 1 : step); }
    void OnProgressChanged();
    void ReportAchievement(int step, float percent);

    ProgressKind kind_;
    bool cumulative_;
    OnCollect onCollect_;
    std::array<std::string, kAchievementSteps> thresholds_{};
    std::array<std::string, kAchievementSteps> names_{};
    std::array<int, kAchievementSteps> rewards_{1, 2, 3};
    std::array<bool, kAchievementSteps> rewardCollected_{};
    std::array<int, kAchievementSteps> reportedProgress_{};
    bool newlyUnlocked_ = false;
    std::uint64_t counter_ = 0;
    engine::BigNumber number_;
    std::vector<AchievementReport> reports_;
};
