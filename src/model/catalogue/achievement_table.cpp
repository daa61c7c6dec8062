/*
 * Builds the achievement groups from one constant table and tells whether a reward is waiting in
 * them. A row's position in the table is its group id, so the rows must keep the order of
 * AchievementGroupId. SetupAchievements first constructs the groups from the progress form and
 * collect rule of their rows, then goes over them again to hand each its targets and step names as
 * text. The groups are returned by value, and no progress is kept here.
 */
#include "model/catalogue/achievement_table.h"

#include <string_view>
#include <utility>

namespace {

using Kind = AchievementGroup::ProgressKind;
using Collect = AchievementGroup::OnCollect;

// A new id needs its row at the same position. A surplus row does not compile, but a missing one
// is silently filled in as an empty row at the end.
struct AchievementRow {
    Kind kind;
    bool cumulative;
    // Decimal text, because the targets outgrow the built-in integers: the Earnings steps run to
    // dozens of digits, and even the counter row InfectWorld ends at 7471516607, beyond 32 bits.
    std::array<std::string_view, kAchievementSteps> targets;
    std::string_view name;  // the steps are reported as name1, name2 and name3
    // Rows that leave this out restart; only the two piece collections name CarryOver.
    Collect onCollect = Collect::Restart;
};

constexpr auto kCounter = Kind::Counter;
constexpr auto kBig = Kind::BigNumber;

// The pieces of the animal and epic zombies (225 and 125) are exactly what their three steps need together,
// so what is unlocked while a reward waits counts towards the next step.
constexpr std::array<AchievementRow, kAchievementGroupCount> kAchievementRows{{
    {kCounter, true, {"3", "6", "9"}, ""},
    {kCounter, true, {"5", "25", "50"}, "PlayerLevel"},
    {kCounter, false, {"5", "25", "100"}, "Sacrifice"},
    {kCounter, false, {"100", "500", "1000"}, "VirusUpgrades"},
    {kCounter, false, {"10", "50", "100"}, "HeadUpgrades"},
    {kCounter, false, {"10", "50", "100"}, "GoldUpgrades"},
    {kBig,
     true,
     {"100000000000000", "100000000000000000000000000000000",
      "100000000000000000000000000000000000000000000000000000000000000000"},
     "Earnings"},
    {kCounter, false, {"50", "250", "1000"}, "FeedZombies"},
    {kCounter, false, {"10", "100", "500"}, "WatchAdsForGold"},
    {kCounter, false, {"45", "90", "135"}, "RankUpZombies"},
    {kCounter, false, {"10", "50", "100"}, "KillCommandos"},
    {kCounter, true, {"1000000", "1000000000", "7471516607"}, "InfectWorld"},
    {kCounter, false, {"100", "1000", "3000"}, "ZombiesPerPlot"},
    {kCounter, false, {"168", "504", "1512"}, "SkipTime"},
    {kCounter, false, {"5", "25", "75"}, "ServeChicken"},
    {kCounter, false, {"5", "25", "75"}, "ServeCow"},
    {kCounter, false, {"5", "25", "75"}, "ServePig"},
    {kCounter, false, {"5", "25", "75"}, "ServeGoat"},
    {kCounter, false, {"5", "25", "75"}, "ServeDuck"},
    {kCounter, false, {"5", "25", "75"}, "ServeSheep"},
    {kCounter, false, {"25", "80", "120"}, "BossPuzzlePieces", Collect::CarryOver},
    {kCounter, false, {"10", "50", "200"}, "ReviveZombies"},
    {kCounter, false, {"5", "10", "25"}, "FindAllPairs"},
    {kCounter, false, {"20", "42", "63"}, "EpicCards", Collect::CarryOver},
    {kCounter, false, {"25", "100", "250"}, "CatPlayWithZombies"},
    {kCounter, false, {"1200", "3600", "10800"}, "ZombieWarPoints"},
    {kCounter, true, {"1", "5", "10"}, "WarsTop100"},
    {kCounter, true, {"1", "3", "5"}, "WarsGetAward"},
    {kCounter, false, {"5", "20", "50"}, "SkipTimeWithVideoAd"},
    {kBig, true, {"50000000", "200000000000000000", "8000000000000000000000000000"}, "VirusCollectBonus"},
}};

// The plots achievement has names of its own.
constexpr std::array<std::string_view, kAchievementSteps> kPlotsNames{"Three", "Six", "Nine"};

// Expands to one constructor call per row index, so the array is filled in id order without
// default-constructing a group first.
template <std::size_t... I>
AchievementGroups MakeGroups(std::index_sequence<I...>) {
    return {
        AchievementGroup(kAchievementRows[I].kind, kAchievementRows[I].cumulative, kAchievementRows[I].onCollect)...};
}

}  // namespace

AchievementGroups SetupAchievements() {
    AchievementGroups groups = MakeGroups(std::make_index_sequence<kAchievementGroupCount>());
    for (int id = 0; id < kAchievementGroupCount; ++id) {
        const AchievementRow& row = kAchievementRows[id];
        groups[id].SetupValues(std::string(row.targets[0]), std::string(row.targets[1]), std::string(row.targets[2]));
        // The plots row has an empty name, which the other branch would turn into just "1", "2"
        // and "3".
        if (id == ACHIEVEMENT_PLOTS) {
            groups[id].SetupAchievementNames(std::string(kPlotsNames[0]), std::string(kPlotsNames[1]),
                                             std::string(kPlotsNames[2]));
        } else {
            const std::string name(row.name);
            groups[id].SetupAchievementNames(name + "1", name + "2", name + "3");
        }
    }
    return groups;
}

bool HasNewlyUnlockedAchievement(const AchievementGroups& groups) {
    for (const AchievementGroup& group : groups) {
        if (group.IsNewlyUnlocked()) return true;
    }
    return false;
}
