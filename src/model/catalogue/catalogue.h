// Everything the shop sells, in the lists the main menu shows. A row's position in its list is its identity:
// the saved game keeps the positions of the bought rows, so no list is ever sorted or tidied.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue/purchasable.h"
#include "model/state/zombie_plot_record.h"

class Archive;

inline constexpr int kPetKinds = 6;
inline constexpr int kBabeCount = 5;
// The babes by what their ranks raise: the viruses, a lower level-up price, the cells, smarter heads, the speed.
inline constexpr int kVirusesBabe = 0;
inline constexpr int kLevelUpPriceBabe = 1;
inline constexpr int kCellsBabe = 2;
inline constexpr int kHeadsBabe = 3;
inline constexpr int kSpeedBabe = 4;

enum class PetKind { Chicken = 0, Cow = 1, Pig = 2, Goat = 3, Duck = 4, Sheep = 5 };

struct Catalogue {
    Catalogue();

    // Each plot's list starts with its automate upgrade.
    std::array<std::vector<Upgrade>, kPlotCount> PlotVirusUpgrades;
    std::vector<Upgrade> AllVirusUpgrades;
    std::array<std::vector<Upgrade>, kPlotCount> PlotHeadUpgrades;
    std::vector<Upgrade> AllHeadUpgrades;
    // Repeatable: time skips and the instant sacrifice.
    std::vector<Upgrade> GoldUpgrades;
    // Repeatable: the zombox offers.
    std::vector<Upgrade> ZombiePartUpgrades;
    std::vector<PetItem> PetItems;
    std::vector<BabeItem> BabeItems;

    // Every one-time list (plot and all-plot, viruses and heads), in saving order.
    template <typename F>
    void ForEachOneTimeList(F&& f) {
        for (auto& list : PlotVirusUpgrades) f(list);
        f(AllVirusUpgrades);
        for (auto& list : PlotHeadUpgrades) f(list);
        f(AllHeadUpgrades);
    }

    // Which upgrades are bought, and the ranks of the pets and babes.
    void Persist(Archive& archive);

    // The list builders, run once by the constructor in this order; each appends its rows to its lists.
    void SetupPlotTargetVirusUpgrades();
    void SetupAllTargetVirusUpgrades();
    void SetupPlotTargetHeadUpgrades();
    void SetupAllTargetHeadUpgrades();
    void SetupGoldUpgrades();
    void SetupZombiePartUpgrades();
    void SetupPetItems();
    void SetupBabeItems();
};

// The positions of the bought rows in ascending order, joined by ","; "" when none is bought.
std::string PurchasedIndexList(const std::vector<Upgrade>& list);
// Marks the rows at the listed positions bought. Positions the list does not have, and parts that are not
// numbers, are passed over; rows not named are left as they are.
void MarkPurchased(std::string_view indexList, std::vector<Upgrade>& list);

// The lists, built by their rules and tables.
std::vector<Upgrade> MakePlotVirusUpgrades(int plot);
std::vector<Upgrade> MakeAllVirusUpgrades();
std::vector<Upgrade> MakePlotHeadUpgrades(int plot);
std::vector<Upgrade> MakeAllHeadUpgrades();
std::vector<Upgrade> MakeGoldUpgrades();
std::vector<Upgrade> MakeZombiePartUpgrades();
