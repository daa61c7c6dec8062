/*
 * Turns compact price tables and a few rules into the shop's lists of upgrades, pets and babes,
 * and carries purchases and ranks to and from the saved game. The constructor runs the Setup
 * methods, which append what the Make functions return; those read a table through FromRows or
 * Repeatable, or compute the prices as MakePlotVirusUpgrades does. Persist then works on the
 * filled lists. As a bought row is stored by its position, inserting, removing or reordering table
 * rows changes what an existing save means; new rows belong at the end.
 */
#include "model/catalogue/catalogue.h"

#include <charconv>
#include <iterator>

#include <fmt/format.h>

#include "model/state/archive.h"

namespace {

// What an upgrade does, as a kind and one number. The number has no meaning without the kind: it
// is a factor, a percentage or a count, as the four helpers below show.
struct UpgradeEffect {
    UpgradeType kind;
    int value;
};

constexpr UpgradeEffect Times(int factor) { return {UpgradeType::ProductionMultiplier, factor}; }
// The kind says it all here, so the value is an unused 0.
constexpr UpgradeEffect TimeHalved() { return {UpgradeType::ProductionTimeHalved, 0}; }
constexpr UpgradeEffect PerHead(int percent) { return {UpgradeType::SmarterHeads, percent}; }
constexpr UpgradeEffect Zombies(int count) { return {UpgradeType::InstaSpawn, count}; }

// A price as its leading digits and a count of zeros: {"45", 11} is 4500000000000.
struct UpgradeRow {
    std::string_view digits;
    // Zeros to append, not the length of the number: {"13", 36} has 38 digits. It must not be
    // negative, since it becomes a string length.
    int zeros;
    UpgradeEffect effect;
};

// Writes the price out in full, because the Upgrade constructor takes text. The largest prices
// here have more than 160 digits, far beyond what an integer or a double could hold exactly.
std::string PriceText(const UpgradeRow& row) { return std::string(row.digits) + std::string(row.zeros, '0'); }

// The virus upgrades of each plot: the automate upgrade's price and the first multiplier's price (hundredths).
struct PlotVirusPrices {
    // Both prices are complete numbers in text form, unlike the digits and zeros of UpgradeRow.
    // The row's position is the plot number.
    std::string_view automate;
    std::string_view firstMultiplier;
};
constexpr std::array<PlotVirusPrices, kPlotCount> kPlotVirusPrices{{
    {"50000", "24000000"},
    {"1100000", "48000000"},
    {"8000000", "77000000"},
    {"47000000", "260000000"},
    {"19000000000", "125000000000"},
    {"3050000000000", "16200000000000"},
    {"650000000000000", "9590000000000000"},
    {"65000000000000000000", "330000000000000000000"},
    {"720000000000000000000000", "4550000000000000000000000"},
}};
// Each plot's list: the automate upgrade and 97 multipliers, the second ten zeros above the first and each
// later one three zeros above the one before.
constexpr int kPlotVirusMultipliers = 97;
// Added once, at the second multiplier. For plot 0 the price goes from 24000000 to
// 240000000000000000.
constexpr int kSecondMultiplierZeros = 10;
// Three zeros make each later multiplier a thousand times dearer than the one before. By row 97 a
// price carries 10 + 95 * 3 = 295 zeros more than the first.
constexpr int kLaterMultiplierZeros = 3;
// From the sixth multiplier on, every fourth is x6; the others x3.
constexpr int kFirstSixfoldRow = 6;
// Counted from the first sixfold row, this gives rows 6, 10, 14 and so on up to 94.
constexpr int kSixfoldEvery = 4;

// Virus upgrades for all plots.
constexpr std::array<UpgradeRow, 55> kAllVirusUpgradeRows{{
    {"4", 6, TimeHalved()}, {"4", 9, TimeHalved()}, {"45", 11, Times(2)},   {"4", 15, TimeHalved()},
    {"45", 17, Times(2)},   {"1", 19, PerHead(1)},  {"45", 20, Times(2)},   {"1", 22, PerHead(1)},
    {"6", 24, Times(3)},    {"4", 27, PerHead(2)},  {"45", 29, PerHead(2)}, {"4", 33, PerHead(2)},
    {"13", 36, Times(7)},   {"45", 38, Times(2)},   {"45", 41, Times(2)},   {"45", 44, Times(2)},
    {"6", 48, Times(3)},    {"45", 50, Times(2)},   {"13", 54, Times(7)},   {"15", 57, Times(5)},
    {"1", 62, Times(7)},    {"1", 68, Times(9)},    {"1", 74, Times(11)},   {"1", 77, Times(13)},
    {"1", 80, Times(15)},   {"1", 86, Times(3)},    {"3", 89, Times(3)},    {"22", 92, Times(2)},
    {"45", 95, Times(2)},   {"5", 100, Times(2)},   {"1", 102, Times(6)},   {"1", 104, Times(5)},
    {"6", 109, Times(3)},   {"1", 113, Times(3)},   {"4", 118, Times(3)},   {"35", 120, Times(5)},
    {"7", 121, Times(2)},   {"666", 122, Times(6)}, {"1", 125, Times(3)},   {"1", 129, Times(5)},
    {"9", 131, Times(2)},   {"444", 134, Times(4)}, {"5", 140, Times(3)},   {"3", 143, Times(3)},
    {"2", 146, Times(3)},   {"45", 150, Times(2)},  {"5", 157, Times(4)},   {"525", 158, Times(3)},
    {"9", 163, Times(3)},   {"25", 165, Times(2)},  {"75", 165, Times(2)},  {"25", 168, Times(2)},
    {"75", 168, Times(2)},  {"25", 171, Times(2)},  {"75", 171, Times(2)},
}};

// Zombie-head upgrades of plot 0, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 14> kPlot0HeadUpgradeRows{{
    {"5", 17, Times(3)},
    {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)},
    {"2", 129, Zombies(25)},
    {"2", 153, Zombies(25)},
    {"6", 52, Times(3)},
    {"8", 56, Times(3)},
    {"2", 60, Times(3)},
    {"76", 66, Times(3)},
    {"505", 72, Times(3)},
    {"728", 78, Times(3)},
    {"5", 116, Times(3)},
    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 1, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 20> kPlot1HeadUpgradeRows{{
    {"25", 6, Zombies(10)},  {"25", 7, Zombies(40)},  {"25", 9, Zombies(50)},  {"2", 14, Times(3)},
    {"5", 21, Zombies(75)},  {"1", 31, Zombies(100)}, {"3", 61, Zombies(30)},  {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)}, {"1", 102, Zombies(25)}, {"2", 129, Zombies(25)}, {"2", 153, Zombies(25)},
    {"1", 53, Times(3)},     {"1", 54, Times(3)},     {"2", 60, Times(3)},     {"1", 66, Times(3)},
    {"1", 72, Times(3)},     {"13", 78, Times(3)},    {"1", 114, Times(3)},    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 2, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 20> kPlot2HeadUpgradeRows{{
    {"3", 7, Zombies(10)},   {"3", 8, Zombies(40)},   {"3", 10, Zombies(50)},  {"5", 14, Times(3)},
    {"6", 21, Zombies(75)},  {"1", 32, Zombies(100)}, {"35", 60, Zombies(30)}, {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)}, {"1", 102, Zombies(25)}, {"2", 129, Zombies(25)}, {"2", 153, Zombies(25)},
    {"1", 47, Times(3)},     {"3", 54, Times(3)},     {"2", 60, Times(3)},     {"4", 66, Times(3)},
    {"5", 72, Times(3)},     {"23", 78, Times(3)},    {"1", 115, Times(3)},    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 3, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 19> kPlot3HeadUpgradeRows{{
    {"35", 6, Zombies(10)},  {"35", 7, Zombies(40)},  {"35", 9, Zombies(50)},  {"2", 15, Times(3)},
    {"7", 21, Zombies(75)},  {"4", 61, Zombies(30)},  {"5", 69, Zombies(10)},  {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)}, {"2", 129, Zombies(25)}, {"2", 153, Zombies(25)}, {"2", 47, Times(3)},
    {"8", 54, Times(3)},     {"2", 60, Times(3)},     {"12", 66, Times(3)},    {"11", 72, Times(3)},
    {"41", 78, Times(3)},    {"2", 115, Times(3)},    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 4, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 19> kPlot4HeadUpgradeRows{{
    {"4", 7, Zombies(10)},   {"4", 8, Zombies(40)},   {"4", 10, Zombies(50)},  {"5", 15, Times(3)},
    {"8", 21, Zombies(75)},  {"45", 60, Zombies(30)}, {"5", 69, Zombies(10)},  {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)}, {"2", 129, Zombies(25)}, {"2", 153, Zombies(25)}, {"6", 47, Times(3)},
    {"3", 55, Times(3)},     {"2", 60, Times(3)},     {"2", 67, Times(3)},     {"33", 72, Times(3)},
    {"81", 78, Times(3)},    {"5", 115, Times(3)},    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 5, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 15> kPlot5HeadUpgradeRows{{
    {"1", 16, Times(3)},
    {"9", 21, Zombies(75)},
    {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)},
    {"2", 129, Zombies(25)},
    {"2", 153, Zombies(25)},
    {"2", 48, Times(3)},
    {"8", 55, Times(3)},
    {"2", 60, Times(3)},
    {"28", 66, Times(3)},
    {"101", 72, Times(3)},
    {"173", 78, Times(3)},
    {"1", 116, Times(3)},
    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 6, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 15> kPlot6HeadUpgradeRows{{
    {"2", 16, Times(3)},
    {"5", 61, Zombies(30)},
    {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)},
    {"2", 129, Zombies(25)},
    {"2", 153, Zombies(25)},
    {"3", 49, Times(3)},
    {"15", 55, Times(3)},
    {"2", 60, Times(3)},
    {"36", 66, Times(3)},
    {"202", 72, Times(3)},
    {"343", 78, Times(3)},
    {"2", 116, Times(3)},
    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 7, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 14> kPlot7HeadUpgradeRows{{
    {"5", 16, Times(3)},
    {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)},
    {"2", 129, Zombies(25)},
    {"2", 153, Zombies(25)},
    {"4", 50, Times(3)},
    {"3", 56, Times(3)},
    {"2", 60, Times(3)},
    {"52", 66, Times(3)},
    {"303", 72, Times(3)},
    {"489", 78, Times(3)},
    {"3", 116, Times(3)},
    {"1", 138, Times(3)},
}};

// Zombie-head upgrades of plot 8, in the order they reach the menu (not by price).
constexpr std::array<UpgradeRow, 14> kPlot8HeadUpgradeRows{{
    {"2", 17, Times(3)},
    {"5", 69, Zombies(10)},
    {"25", 75, Zombies(25)},
    {"1", 102, Zombies(25)},
    {"2", 129, Zombies(25)},
    {"2", 153, Zombies(25)},
    {"2", 52, Times(3)},
    {"5", 56, Times(3)},
    {"2", 60, Times(3)},
    {"64", 66, Times(3)},
    {"404", 72, Times(3)},
    {"619", 78, Times(3)},
    {"4", 116, Times(3)},
    {"1", 138, Times(3)},
}};

// Zombie-head upgrades for all plots.
constexpr std::array<UpgradeRow, 28> kAllHeadUpgradeRows{{
    {"1", 1, Times(3)},   {"1", 2, PerHead(2)},   {"1", 3, PerHead(2)},   {"1", 4, Times(3)},   {"1", 5, Times(4)},
    {"1", 6, Times(2)},   {"1", 7, Times(5)},     {"1", 8, PerHead(2)},   {"1", 9, Times(2)},   {"1", 11, Times(6)},
    {"1", 12, Times(3)},  {"1", 22, Times(15)},   {"1", 33, PerHead(10)}, {"1", 34, Times(15)}, {"1", 36, Times(3)},
    {"1", 40, Times(5)},  {"1", 42, Times(5)},    {"5", 53, PerHead(10)}, {"1", 62, Times(5)},  {"1", 65, Times(7)},
    {"7", 68, Times(7)},  {"4", 84, Times(14)},   {"14", 87, Times(5)},   {"4", 90, Times(3)},  {"14", 93, Times(4)},
    {"24", 96, Times(5)}, {"333", 108, Times(3)}, {"2", 138, Times(19)},
}};

// Builds one upgrade per table row and keeps the table's order, which the saved positions depend
// on. The rows parameter is generic because the tables are arrays of different lengths and so of
// different types. The upgrades keep the default oneTime of true; lists that can be bought again
// go through Repeatable instead.
std::vector<Upgrade> FromRows(const auto& rows, Currency currency, int target) {
    std::vector<Upgrade> list;
    list.reserve(rows.size());
    for (const UpgradeRow& row : rows)
        list.emplace_back(PriceText(row), currency, target, row.effect.kind, row.effect.value);
    return list;
}

struct GoldRow {
    std::string_view price;
    UpgradeType kind;
    // For the time skips this is the length in seconds: 5 * 3600 = 18000 and 8 * 86400 = 691200.
    // The instant sacrifice has no amount and carries 0.
    int value;
};
// Time skips of 5 hours, 1 day and 8 days, and the instant sacrifice.
constexpr std::array<GoldRow, 4> kGoldRows{{
    {"10", UpgradeType::TimeSkip5Hours, 18000},
    {"20", UpgradeType::TimeSkip1Day, 86400},
    {"80", UpgradeType::TimeSkip8Days, 691200},
    {"20", UpgradeType::InstaSacrifice, 0},
}};

// Each offer names its own currency, since this list mixes free, gold and virus offers. There is
// no value column: MakeZombiePartUpgrades passes 0 for every row.
struct ZomboxRow {
    std::string_view price;
    Currency currency;
    UpgradeType kind;
};
// The exchange's price in viruses is set when the offer is shown.
constexpr std::array<ZomboxRow, 6> kZomboxRows{{
    {"0", Currency::None, UpgradeType::OpenZombox},
    {"0", Currency::None, UpgradeType::ZomboxForVideo},
    {"8", Currency::Gold, UpgradeType::OneZombox},
    {"20", Currency::Gold, UpgradeType::ThreeZomboxes},
    {"40", Currency::Gold, UpgradeType::UniqueZombox},
    {"0", Currency::Viruses, UpgradeType::ZomboxForViruses},
}};

// Row cannot be deduced from the arguments, so callers name it. The make function turns one row
// into an Upgrade, which lets tables with different columns share this loop.
template <typename Row>
std::vector<Upgrade> Repeatable(const auto& rows, auto&& make) {
    std::vector<Upgrade> list;
    for (const Row& row : rows) {
        list.push_back(make(row));
        // The Upgrade constructor leaves oneTime true, so it has to be cleared after each row is
        // built. Without this the offer would count as one that leaves the shop once bought.
        list.back().oneTime = false;
    }
    return list;
}

}  // namespace

// Computes the list instead of reading it from a table. The plot is used as an index without a
// check, so it must be from 0 to kPlotCount - 1; MakePlotHeadUpgrades, by contrast, answers an
// unknown plot with an empty list.
std::vector<Upgrade> MakePlotVirusUpgrades(int plot) {
    const PlotVirusPrices& prices = kPlotVirusPrices[plot];
    std::vector<Upgrade> list;
    list.reserve(1 + kPlotVirusMultipliers);
    // Takes position 0, so in the loop below the row number is also the position in the list.
    list.emplace_back(prices.automate, Currency::Viruses, plot, UpgradeType::Automate, 0);
    // The price grows as text from row to row; appending zeros multiplies it exactly, with no
    // rounding however long it gets.
    std::string price(prices.firstMultiplier);
    for (int row = 1; row <= kPlotVirusMultipliers; ++row) {
        // Row 1 keeps the table price and matches neither condition. Row 2 takes the big step, and
        // from row 3 on only the small one applies.
        if (row == 2) price += std::string(kSecondMultiplierZeros, '0');
        if (row > 2) price += std::string(kLaterMultiplierZeros, '0');
        // Row 6 gives 0 % 4 and row 10 gives 4 % 4, so both are x6, while row 7 gives 1 and stays
        // x3. The first comparison is needed because row 2 gives -4 % 4, which is 0 as well.
        const bool sixfold = row >= kFirstSixfoldRow && (row - kFirstSixfoldRow) % kSixfoldEvery == 0;
        list.emplace_back(price, Currency::Viruses, plot, UpgradeType::ProductionMultiplier, sixfold ? 6 : 3);
    }
    return list;
}

std::vector<Upgrade> MakeAllVirusUpgrades() { return FromRows(kAllVirusUpgradeRows, Currency::Viruses, kAllPlots); }

// A switch rather than an array of tables, since the tables differ in length and have no common
// type.
std::vector<Upgrade> MakePlotHeadUpgrades(int plot) {
    switch (plot) {
        case 0:
            return FromRows(kPlot0HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 1:
            return FromRows(kPlot1HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 2:
            return FromRows(kPlot2HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 3:
            return FromRows(kPlot3HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 4:
            return FromRows(kPlot4HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 5:
            return FromRows(kPlot5HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 6:
            return FromRows(kPlot6HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 7:
            return FromRows(kPlot7HeadUpgradeRows, Currency::ZombieHeads, plot);
        case 8:
            return FromRows(kPlot8HeadUpgradeRows, Currency::ZombieHeads, plot);
        default:
            return {};
    }
}

std::vector<Upgrade> MakeAllHeadUpgrades() { return FromRows(kAllHeadUpgradeRows, Currency::ZombieHeads, kAllPlots); }

std::vector<Upgrade> MakeGoldUpgrades() {
    return Repeatable<GoldRow>(kGoldRows, [](const GoldRow& row) {
        return Upgrade(row.price, Currency::Gold, kAllPlots, row.kind, row.value);
    });
}

std::vector<Upgrade> MakeZombiePartUpgrades() {
    return Repeatable<ZomboxRow>(
        kZomboxRows, [](const ZomboxRow& row) { return Upgrade(row.price, row.currency, kAllPlots, row.kind, 0); });
}

namespace {

// Adds to the end and leaves what is already in the list. The rows come by value, so the callers'
// temporaries are moved in and their elements moved on rather than copied.
void Append(std::vector<Upgrade>& list, std::vector<Upgrade> rows) {
    list.insert(list.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

}  // namespace

// The lists must be complete before Persist runs, because loading marks rows that already exist.
// Each step appends, so running one a second time would double its rows.
Catalogue::Catalogue() {
    SetupPlotTargetVirusUpgrades();
    SetupAllTargetVirusUpgrades();
    SetupPlotTargetHeadUpgrades();
    SetupAllTargetHeadUpgrades();
    SetupGoldUpgrades();
    SetupZombiePartUpgrades();
    SetupPetItems();
    SetupBabeItems();
}

void Catalogue::SetupPlotTargetVirusUpgrades() {
    for (int plot = 0; plot < kPlotCount; ++plot) Append(PlotVirusUpgrades[plot], MakePlotVirusUpgrades(plot));
}
void Catalogue::SetupAllTargetVirusUpgrades() { Append(AllVirusUpgrades, MakeAllVirusUpgrades()); }
void Catalogue::SetupPlotTargetHeadUpgrades() {
    for (int plot = 0; plot < kPlotCount; ++plot) Append(PlotHeadUpgrades[plot], MakePlotHeadUpgrades(plot));
}
void Catalogue::SetupAllTargetHeadUpgrades() { Append(AllHeadUpgrades, MakeAllHeadUpgrades()); }
void Catalogue::SetupGoldUpgrades() { Append(GoldUpgrades, MakeGoldUpgrades()); }
void Catalogue::SetupZombiePartUpgrades() { Append(ZombiePartUpgrades, MakeZombiePartUpgrades()); }
// Pets are added in kind order, so a pet's position equals its kind. They start not owned, with
// the purchase price of 15 gold.
void Catalogue::SetupPetItems() {
    for (int kind = 0; kind < kPetKinds; ++kind) PetItems.emplace_back(kind);
}
// Position equals babe number here too. Babes start at rank 0, not hired, at 10 gold.
void Catalogue::SetupBabeItems() {
    for (int babe = 0; babe < kBabeCount; ++babe) BabeItems.emplace_back(babe);
}

// With rows 0, 2 and 5 bought the text is "0,2,5", the form MarkPurchased reads back.
std::string PurchasedIndexList(const std::vector<Upgrade>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].purchased) continue;
        // The text is still empty only before the first position, so no comma leads or trails.
        if (!text.empty()) text += ',';
        text += std::to_string(i);
    }
    return text;
}

void MarkPurchased(std::string_view indexList, std::vector<Upgrade>& list) {
    while (!indexList.empty()) {
        const std::size_t comma = indexList.find(',');
        // Without a further comma find returns npos, and substr then takes all that remains.
        const std::string_view part = indexList.substr(0, comma);
        std::size_t position = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), position);
        // The part must be a number to its last character and name an existing row. "3x" stops
        // early, an empty part or "-1" does not parse, a number too large for size_t reports an
        // error, and position 55 of a list of 55 is one too far.
        if (error == std::errc() && end == part.data() + part.size() && position < list.size()) {
            list[position].purchased = true;
        }
        // Must come before the prefix is removed: npos + 1 wraps to 0, so nothing would be cut off
        // and the loop would never end.
        if (comma == std::string_view::npos) break;
        indexList.remove_prefix(comma + 1);
    }
}

namespace {

// Handles one list in whichever mode the archive is in. Saving writes the positions, loading reads
// and marks them, and resetting clears the flags without touching the stored field.
void PersistPurchases(Archive& archive, const std::string& key, std::vector<Upgrade>& list) {
    if (archive.IsResetting()) {
        // The affordable flag is not saved, but a reset must clear it as well, or it would still
        // reflect the viruses held before.
        for (Upgrade& upgrade : list) upgrade.purchased = upgrade.affordable = false;
        return;
    }
    // Only saving has something to write. Otherwise the text starts empty, and on loading what
    // Field leaves in it goes to MarkPurchased.
    std::string text = archive.IsSaving() ? PurchasedIndexList(list) : std::string();
    archive.Field(key, text, "");
    // A load adds marks and clears none, so it relies on lists that are fresh from the constructor
    // or a reset.
    if (archive.IsLoading()) MarkPurchased(text, list);
}

}  // namespace

// Goes through the one-time lists in the order of ForEachOneTimeList, then the pets and babes. The
// gold and zombox lists are left out, as their offers can be bought again and have no purchase to
// remember.
void Catalogue::Persist(Archive& archive) {
    for (int plot = 0; plot < kPlotCount; ++plot) {
        PersistPurchases(archive, Keyed("PurchasedPlotVirusUpgrades", plot), PlotVirusUpgrades[plot]);
    }
    PersistPurchases(archive, "PurchasedAllVirusUpgrades", AllVirusUpgrades);
    for (int plot = 0; plot < kPlotCount; ++plot) {
        PersistPurchases(archive, Keyed("PurchasedPlotHeadUpgrades", plot), PlotHeadUpgrades[plot]);
    }
    PersistPurchases(archive, "PurchasedAllHeadUpgrades", AllHeadUpgrades);
    for (PetItem& pet : PetItems) {
        archive.Field(fmt::format("PetItem{}_Rank", pet.kind), pet.rank, PetItem::kNotOwned,
                      {PetItem::kNotOwned, PetItem::kTopRank});
        // Only the rank is stored, so the price has to be worked out again once the rank may have
        // changed. A pet loaded at rank 2 costs 9 gold for the next rank.
        pet.SetupPriceForNextRank();
    }
    for (BabeItem& babe : BabeItems) {
        archive.Field(fmt::format("BabeItem{}_Rank", babe.kind), babe.rank, 0, {0, BabeItem::kTopRank});
        // Same rule as for the pets: rank 2 gives 20 gold, and the top rank 9 gives 0.
        babe.SetupPriceForNextRank();
    }
}
