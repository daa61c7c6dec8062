/*
 * Works out corn growth, cell extraction, feeding, popcorn time and the sacrifice's wait as plain
 * functions of their arguments. The caller keeps the state and stores what comes back. Stored
 * glass lists pass through a strict number parser, and each cell bonus through one rounding
 * helper, so that damaged text and fractions are handled in one place.
 */
#include "model/economy/side_features.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/economy/collection.h"

namespace economy {

namespace {

constexpr int kRankUpGoldPerRank = 6;
constexpr int kRankBonusPercent = 100;
constexpr float kAnimalPlotBonusPercent = 10.0f;
constexpr double kFinishPriceSteps = 10.0;
constexpr double kInstaFeedGold = 10.0;

std::uint64_t AddPercent(std::uint64_t total, float percent) {
    if (percent <= 0.0f) return total;
    // Rounding up means that a positive percentage adds at least one cell to a total above zero:
    // 10 % of 5 is 0.5 and adds 1.
    return total + static_cast<std::uint64_t>(std::ceil(static_cast<double>(total) * percent / 100.0));
}

// Empty text is a valid empty list, while nullopt means damaged text; ParseGlassZombies relies on
// the difference.
std::optional<std::vector<int>> SplitNumbers(std::string_view text) {
    std::vector<int> values;
    if (text.empty()) return values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The end check refuses a number with something after it, such as 12x, and the empty check
        // a trailing or doubled comma. A number too large for int comes back as an error.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

}  // namespace

double GetCornProduceTime(int sumOfOwnedPetRanks) {
    return kCornProduceTime - kCornTimePerPetRank * sumOfOwnedPetRanks;
}

CornRun RunCornProduction(int corn, double progress, double seconds, int stackMax, double produceTime) {
    CornRun run{corn, progress, 0};
    // The check on produceTime is needed because GetCornProduceTime reaches 0 at a rank sum of 80,
    // and steps of no length would fill the stack at once.
    while (seconds > 0.0 && run.corn < stackMax && produceTime > 0.0) {
        double step = std::min(seconds, produceTime);
        run.progress += step;
        if (run.progress >= produceTime) {
            // The time beyond what filled this corn goes on to the next.
            step -= run.progress - produceTime;
            run.progress = 0.0;
            ++run.corn;
            ++run.grown;
        }
        // With a time of 14400, progress 10000 and 20000 seconds, the first corn uses 4400, the
        // second 14400, and 1200 stay as progress. Progress already beyond produceTime makes step
        // negative, which hands the surplus back to seconds.
        seconds -= step;
    }
    return run;
}

int GetCellsExtractionFinishPrice(double remaining) {
    // A started tenth costs a whole gold: 8640 seconds cost 1, 8641 cost 2, and nothing remaining
    // costs 0.
    return static_cast<int>(std::ceil(std::max(remaining, 0.0) / kCellsExtractionTime * kFinishPriceSteps));
}

int GetCellsExtractorRankUpPrice(int rank) { return kRankUpGoldPerRank * (rank + 1); }

int GetCellsExtractorRankBonus(int rank) { return kRankBonusPercent * rank; }

float GetCellsExtractionAnimalZombiesBonus(int animalPlots) { return kAnimalPlotBonusPercent * animalPlots; }

std::uint64_t GetPlotUnextractedInfectiousCells(const PlotCells& plot, const CellsBonuses& bonuses) {
    // The subtraction is unsigned, so without the check more extracted than spawned would wrap to
    // a huge count.
    const std::uint64_t fresh = plot.spawned > plot.extracted ? plot.spawned - plot.extracted : 0;
    std::uint64_t cells = fresh * static_cast<std::uint64_t>(plot.babe2Rank + 1);
    // 60 fresh cells at babe rank 1 make 120; 5 % for pets gives 126, 10 % for animals 139, and
    // 100 % for rank 278. Rounding at each step makes the order matter.
    cells = AddPercent(cells, bonuses.petPercent);
    cells = AddPercent(cells, bonuses.animalPercent);
    return AddPercent(cells, bonuses.rankPercent);
}

std::string JoinGlassList(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<GlassZombie> ParseGlassZombies(std::string_view types, std::string_view indices) {
    const auto typeList = SplitNumbers(types);
    const auto indexList = SplitNumbers(indices);
    if (!typeList || !indexList || typeList->size() != indexList->size()) return {};
    std::vector<GlassZombie> zombies;
    for (std::size_t i = 0; i < typeList->size(); ++i) {
        if (!IsZombieKind((*typeList)[i], (*indexList)[i])) return {};
        zombies.push_back({(*typeList)[i], (*indexList)[i]});
    }
    return zombies;
}

double AddPopcornTime(double remaining) { return std::min(remaining + kPopcornTimePerVideo, kPopcornTimeMax); }

// The fraction is dropped: a fed level of 0.25 gives 7.5 and costs 7, while 0.75 costs 2.
int GetInstaFeedPrice(double fedLevel) { return static_cast<int>((1.0 - fedLevel) * kInstaFeedGold); }

double FeedLevelAfterPiece(double fedLevel) { return std::min(1.0, fedLevel + kFedLevelPerPiece); }

namespace {
constexpr int kSureZomboxPrice = 7;
constexpr int kChanceZomboxPrice = 3;
constexpr int kChanceZomboxDraws = 49;
}  // namespace

bool InstaFeedWinsZombox(int price, int draw) {
    return price >= kSureZomboxPrice || (price >= kChanceZomboxPrice && draw < kChanceZomboxDraws);
}

// Uses the same two price limits as InstaFeedWinsZombox, so the badge and the draw have to change
// together.
ChanceBadge GetInstaFeedBadge(int price) {
    if (price >= kSureZomboxPrice) return {"insta feed", 0.5f};
    if (price >= kChanceZomboxPrice) return {"50% if insta feed", 0.45f};
    return {};
}

SacrificeWait GetSacrificeWait(bool yieldIsZero, bool firstPlotHasZombies, double secondsSinceLast) {
    if (yieldIsZero) return firstPlotHasZombies ? SacrificeWait::NeedMoreViruses : SacrificeWait::NoZombies;
    // Exactly 14400 seconds still means ComeBackLater; the video needs more than that.
    return secondsSinceLast > kSacrificeVideoAfter ? SacrificeWait::WatchVideo : SacrificeWait::ComeBackLater;
}

std::string SacrificeWaitText(SacrificeWait wait) {
    switch (wait) {
        case SacrificeWait::NoZombies:
            return "There are no zombies!";
        case SacrificeWait::NeedMoreViruses:
            return "You need to generate more viruses!";
        case SacrificeWait::WatchVideo:
            return "Wait or view ad to sacrifice now!";
        case SacrificeWait::ComeBackLater:
            return "Come back later!";
    }
    return {};
}

int WaitMilliseconds(double seconds) {
    // The clamp comes before the multiplication because converting a double beyond int's range is
    // undefined; the longest wait is about 2147483 seconds.
    constexpr double kLongest = std::numeric_limits<int>::max() / 1000.0;
    return static_cast<int>(std::clamp(seconds, 0.0, kLongest) * 1000.0);
}

bool WinsZomboxDraw(int draw, int winningDraws) { return draw < winningDraws; }

}  // namespace economy
