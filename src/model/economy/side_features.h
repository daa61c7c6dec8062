// The rules of the loops around the farm: corn, the cells extractor, the popcorn boost, feeding and the
// sacrifice's wait. Times are seconds, cells whole cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace economy {

// --- Corn ---------------------------------------------------------------------------------------------------
inline constexpr int kCornStackBase = 4;
inline constexpr double kCornProduceTime = 14400.0;
inline constexpr double kCornTimePerPetRank = 180.0;

// 4 and one more per owned pet.
constexpr int GetCornOnStackMax(int ownedPets) { return kCornStackBase + ownedPets; }
// 14400 s less 180 s per rank of every owned pet.
double GetCornProduceTime(int sumOfOwnedPetRanks);

struct CornRun {
    int corn = 0;
    double progress = 0.0;
    int grown = 0;  // corn that grew during the run
};
// Corn grown over `seconds` in steps of at most one production time; nothing grows on a full stack and the
// progress then waits where it is.
CornRun RunCornProduction(int corn, double progress, double seconds, int stackMax, double produceTime);

// --- The cells extractor --------------------------------------------------------------------------------------
inline constexpr double kCellsExtractionTime = 86400.0;
inline constexpr double kCellsExtractorVideoSkip = 14400.0;
inline constexpr int kCellsExtractorCollectors = 7;

// Gold to finish an extraction or a rank-up now: a tenth of a day costs 1, rounded up.
int GetCellsExtractionFinishPrice(double remaining);
// Gold for the next rank: 6 for rank 1, 12 for rank 2...
int GetCellsExtractorRankUpPrice(int rank);
// Percent more cells at a rank.
int GetCellsExtractorRankBonus(int rank);
// 10 % per plot that holds animal zombies.
float GetCellsExtractionAnimalZombiesBonus(int animalPlots);

struct PlotCells {
    std::uint64_t spawned = 0;
    std::uint64_t extracted = 0;
    int babe2Rank = 0;
};
struct CellsBonuses {
    float petPercent = 0.0f;
    float animalPercent = 0.0f;
    float rankPercent = 0.0f;
};
// One plot's cells: (spawned - extracted) x (babe 2's rank + 1), then each bonus on the running total,
// rounded up, in the order pet, animals, rank.
std::uint64_t GetPlotUnextractedInfectiousCells(const PlotCells& plot, const CellsBonuses& bonuses);

// The glass shows zombies by kind and index, stored as "3,0,17".
struct GlassZombie {
    int type = 0;
    int index = 0;
};
std::string JoinGlassList(const std::vector<int>& values);
// Both lists as stored. A damaged pair (different lengths, a piece that is no number, a zombie that does not
// exist) reads as no zombies, so the glass picks again from the plots.
std::vector<GlassZombie> ParseGlassZombies(std::string_view types, std::string_view indices);

// --- Popcorn ---------------------------------------------------------------------------------------------------
inline constexpr double kPopcornTimePerVideo = 14400.0;
inline constexpr double kPopcornTimeMax = 115200.0;
// Each video adds 4 hours, up to 32.
double AddPopcornTime(double remaining);

// --- Feeding ----------------------------------------------------------------------------------------------------
inline constexpr double kFedLevelPerPiece = 0.005;
inline constexpr double kFedLevelFallPerSecond = 1.0 / 86400.0;
// 10 gold when starving, 0 above 0.9.
int GetInstaFeedPrice(double fedLevel);
double FeedLevelAfterPiece(double fedLevel);
// An insta feed of 7 gold or more always brings a zombox, of 3 to 6 one in 49 draws of rand() % 100, below 3 none.
bool InstaFeedWinsZombox(int price, int draw);
// The feed dialog's zombox badge: its text and scale, or none for a small price.
struct ChanceBadge {
    const char* text = nullptr;
    float scale = 0.0f;
};
ChanceBadge GetInstaFeedBadge(int price);

// --- Sacrifice ----------------------------------------------------------------------------------------------------
inline constexpr double kSacrificeInterval = 86400.0;
inline constexpr double kSacrificeVideoAfter = 14400.0;

// What the waiting sacrifice dialog offers.
enum class SacrificeWait { NoZombies, NeedMoreViruses, WatchVideo, ComeBackLater };
SacrificeWait GetSacrificeWait(bool yieldIsZero, bool firstPlotHasZombies, double secondsSinceLast);
std::string SacrificeWaitText(SacrificeWait wait);
// The countdown's milliseconds; a wait that is over reads as 0.
int WaitMilliseconds(double seconds);

// --- Zombox draws -------------------------------------------------------------------------------------------------
// A draw of rand() % 100 wins when it is below the winning count.
bool WinsZomboxDraw(int draw, int winningDraws);

}  // namespace economy
