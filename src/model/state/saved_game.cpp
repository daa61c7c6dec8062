// The saved format of the main screen: every key with its default and the values it may take.
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "model/economy/cocktails.h"
#include "model/economy/collection.h"
#include "model/economy/production.h"
#include "model/economy/side_features.h"
#include "model/state/archive.h"
#include "model/state/game_state.h"
#include "model/state/hash_string.h"
#include "model/state/zombie_plot_record.h"

namespace {

constexpr Bounds<int> kPlotIndex{0, kLastPlot};
// Only the minimum is given, so the maximum stays the largest value of the type and clamp stays
// true: a stored -7 loads as 0, and 12 stays 12.
constexpr Bounds<int> kNotNegative{0};
constexpr Bounds<double> kNotNegativeTime{0.0};
// A damaged count of friends must not make the loader read millions of keys.
constexpr int kMaxAddedFriends = 5000;
// The salt of the award hash; changing it would clear every player's awards.
constexpr const char* kAwardsSalt = "Mo1dacreAwards7";
// Kinds run from 0 to 11; together with -1 for an empty slot they form the set that a stored
// reward type must belong to.
constexpr int kDailyRewardKinds = 12;
constexpr int kCocktailExtrasPerRecipe = 3;
// The crib holds the most corn with every pet owned.
constexpr int kCornStackMax = economy::GetCornOnStackMax(kPetKinds);
constexpr int kCommandoPhases = 4;

// The stars of a level-up batch: 5 to 8 collects, drawn anew at each load.
int DrawStarsStackMax() { return 5 + std::rand() % 4; }

}  // namespace

// One list serves saving, loading and resetting: the mode of the archive decides what each call
// does with its member. A renamed key loses the value stored under the old name, and a changed
// default changes what files without that key load as.
void Progress::Persist(Archive& a) {
    a.Field("CSCounter", CSCounter, 0, kNotNegative);
    a.Field("CLCounter", CLCounter, 0, kNotNegative);
    a.Field("PlayTimeStartTime", PlayTimeStartTime, 0.0);
    // The range sets only a minimum of 1, so a stored 0 is raised to 1. The member itself starts
    // at 0, and a load or a reset brings it to 1 when there is nothing stored.
    a.Field("Season", Season, 1, {1});
    a.Field("ExchangeVirusForZomboxCount", ExchangeVirusForZomboxCount, 0, kNotNegative);
    // This is a count and not an index, so it may reach 9 (kLastPlot + 1), one more than
    // kPlotIndex allows.
    a.Field("ZombiePlotsUnlocked", ZombiePlotsUnlocked, 0, {0, kLastPlot + 1});
    a.Field("UnclaimedZomboxCount", UnclaimedZomboxCount, 0, kNotNegative);
    a.Field("PlayerLevel", PlayerLevel, 0, kNotNegative);
    a.Field("PlayerLevelCounter", PlayerLevelCounter, 0, kNotNegative);
    a.Field("ScoreCalcInfectReminder", ScoreCalcInfectReminder, 0, kNotNegative);
    a.Field("ScoreCalcCollectVirusCounter", ScoreCalcCollectVirusCounter, 0, kNotNegative);
    a.Field("PlayerLevelCollectStarsStackCur", PlayerLevelCollectStarsStackCur, 0, kNotNegative);
    // The draw is made on every call but matters only where the default is used: a remainder of 3
    // gives 5 + 3 = 8 collects. The minimum of 1 keeps a stored 0 from becoming the size of a
    // batch.
    a.Field("PlayerLevelCollectStarsStackMax", PlayerLevelCollectStarsStackMax, DrawStarsStackMax(), {1});
    a.Field("PlayerLevelCollectStarsRemaining", PlayerLevelCollectStarsRemaining, 0, kNotNegative);
    a.Field("PlayerLevelCollectStarsFromPlot", PlayerLevelCollectStarsFromPlot, 0, kPlotIndex);
}

void Wallet::Persist(Archive& a) {
    a.Field("Gold", Gold, 0, kNotNegative);
    a.Field("EpicCoins", EpicCoins, 0, kNotNegative);
    a.Field("AnimalCards", AnimalCards, 0, kNotNegative);
    // The fields without a third argument go to the overloads that have no fallback or bounds of
    // their own, which serve the big counts. A missing amount comes back as 0.
    a.Field("Viruses", Viruses);
    a.Field("SeasonViruses", SeasonViruses);
    a.Field("LifetimeViruses", LifetimeViruses);
    a.Field("LifetimeVirusCollectBonus", LifetimeVirusCollectBonus);
    a.Field("ZombieHeads", ZombieHeads);
    a.Field("SeasonSpentZombieHeads", SeasonSpentZombieHeads);
    a.Field("LifetimeZombieHeads", LifetimeZombieHeads);
    a.Field("SeasonAcquiredZombieHeads", SeasonAcquiredZombieHeads);
    a.Field("InfectiousCells", InfectiousCells);
}

void Tutorial::Persist(Archive& a) {
    // Held at the nearer edge and not reset to the default, because the steps are ordered: a
    // number past Done still means that the tutorial is over.
    a.Field("CurrentTutorialStep", CurrentTutorialStep, TutorialStep::NotStarted,
            {TutorialStep::NotStarted, TutorialStep::Done});
    a.Field("CloudSyncIntroDone", CloudSyncIntroDone, false);
    a.Field("CommandosIntroDone", CommandosIntroDone, false);
    a.Field("CommandosNewIntroDone", CommandosNewIntroDone, false);
    a.Field("SpinAndWinHandIntroDone", SpinAndWinHandIntroDone, false);
    a.Field("RuruzivuraHandIntroDone", RuruzivuraHandIntroDone, false);
    a.Field("BrainCocktailsHandIntroDone", BrainCocktailsHandIntroDone, false);
    a.Field("VirusCollectBonusInfoDoneCount", VirusCollectBonusInfoDoneCount, 0, {0, 3});
    a.Field("VirusCollectBonusInfoNextCounter", VirusCollectBonusInfoNextCounter, 0, kNotNegative);
    a.Field("CatGiftIntroDone", CatGiftIntroDone, false);
}

void Timers::Persist(Archive& a) {
    a.Field("LastSaveTimestamp", LastSaveTimestamp, 0.0);
    a.Field("LastDoubleOfflineVirusesTime", LastDoubleOfflineVirusesTime, 0.0);
    a.Field("LastSacrificeTime", LastSacrificeTime, 0.0);
    a.Field("LastRewardStatsBragTime", LastRewardStatsBragTime, 0.0);
    a.Field("VideoAdWatchedLastTime", VideoAdWatchedLastTime, 0.0);
    a.Field("NextFreeSpinAndWinTime", NextFreeSpinAndWinTime, 0.0);
    a.Field("NextFreeEpicMemGameTime", NextFreeEpicMemGameTime, 0.0);
    a.Field("NextTimeSkipWithVideoAdTime", NextTimeSkipWithVideoAdTime, 0.0);
    a.Field("TimeSkipWithVideoAdStartTime", TimeSkipWithVideoAdStartTime, 0.0);
    // The other entries here are moments in time and carry no range. This one is a remaining
    // duration, so a negative value is held at 0.
    a.FieldAsFloat("PopcornStandActivatedRemainingTime", PopcornStandActivatedRemainingTime, 0.0, kNotNegativeTime);
}

void Tickets::Persist(Archive& a) {
    a.Field("SpinAndWinSpinsCount", SpinAndWinSpinsCount, 0, kNotNegative);
    a.Field("FirstSpinAndWinDone", FirstSpinAndWinDone, false);
    a.Field("NewFreeEpicMemoryGame", NewFreeEpicMemoryGame, false);
    a.Field("EpicMemoryGameCanPlayAgainWithVideoAd", EpicMemoryGameCanPlayAgainWithVideoAd, false);
    a.Field("RuruzivuraTickets", RuruzivuraTickets, 0, {0, kRuruzivuraMaxTickets});
    a.FieldAsFloat("RuruzivuraAddTicketTimeLeft", RuruzivuraAddTicketTimeLeft, 0.0);
    a.Field("RuruzivuraGiveZombiePartWatchCounter", RuruzivuraGiveZombiePartWatchCounter, 5, kNotNegative);
    a.Field("RuruzivuraFirstTicketsDone", RuruzivuraFirstTicketsDone, false);
    // The default is the full stock, so a first start has every ticket. A full count may be
    // missing from the file, and such a file then loads whatever kVideoForZomboxMaxTickets is at
    // that time.
    a.Field("VideoForZomboxTickets", VideoForZomboxTickets, kVideoForZomboxMaxTickets, {0, kVideoForZomboxMaxTickets});
    a.FieldAsFloat("VideoForZomboxAddTicketTimeLeft", VideoForZomboxAddTicketTimeLeft, 0.0);
}

// The four counts are written in decimal one after the other and followed by the salt: counts of
// 1, 0, 2 and 5 hash "1025" plus the salt. War::Persist compares the result with the stored hash,
// so changing the order or the format here would zero the awards in existing saves.
std::string AwardsHash(const War& war) {
    return HashString(fmt::format("{}{}{}{}", war.AwardWarTrophy1stCount, war.AwardWarTrophy2ndCount,
                                  war.AwardWarTrophy3rdCount, war.AwardWarMedalCount),
                      kAwardsSalt);
}

void War::Persist(Archive& a) {
    // The rank fields have no range, so any whole number in the file is taken as it is; kNoRank
    // only stands in where there is none.
    a.Field("MeWarRank", MeWarRank, kNoRank);
    a.Field("MeWarRankPrev", MeWarRankPrev, kNoRank);
    a.Field("MeBestWarRank", MeBestWarRank, kNoRank);
    a.Field("MeBestWarRankSeason", MeBestWarRankSeason, kNoRank);
    a.Field("MeBestWarRankScore", MeBestWarRankScore, kNoRank);
    a.Field("AwardWarTrophy1stCount", AwardWarTrophy1stCount, 0, kNotNegative);
    a.Field("AwardWarTrophy2ndCount", AwardWarTrophy2ndCount, 0, kNotNegative);
    a.Field("AwardWarTrophy3rdCount", AwardWarTrophy3rdCount, 0, kNotNegative);
    a.Field("AwardWarMedalCount", AwardWarMedalCount, 0, kNotNegative);
    // The hash is computed afresh for each save and is not a member of War. It must come after the
    // four counts, since the comparison below needs them already loaded.
    std::string hash = a.IsSaving() ? AwardsHash(*this) : std::string();
    a.Field("AwardsHC", hash, "");
    if (a.IsLoading() && hash != AwardsHash(*this)) {
        // A missing hash loads as empty text, which never equals 40 hex digits, so counts without
        // a hash are dropped too. All four go together, because one hash covers them all and
        // cannot tell which of them differs.
        AwardWarTrophy1stCount = AwardWarTrophy2ndCount = AwardWarTrophy3rdCount = AwardWarMedalCount = 0;
    }
}

void MPProfile::Persist(Archive& a) {
    a.Field("WSCL", WSCL, false);
    a.Field("MPLastGetMeRankTimestamp", MPLastGetMeRankTimestamp, 0.0);
    a.Field("LastSubmitScoreTimestamp", LastSubmitScoreTimestamp, 0.0);
    a.Field("Score", Score, 0);
    a.Field("ScoreSubmitted", ScoreSubmitted, -1);
    a.Field("AvatarId", AvatarId, 0);
    a.Field("AvatarIdTemp", AvatarIdTemp, -1);
    // -1 is a valid value here (no season heard of yet), so the range starts there and not at 0: a
    // stored -5 becomes -1, while 0 is kept.
    a.Field("WarSeason", WarSeason, -1, {-1});
    a.Field("WarSeasonDateTime", WarSeasonDateTime, "");
    a.Field("WarSeasonTimeZone", WarSeasonTimeZone, "");
    // The war score is saved only with its hash, and the hash needs the session's cookie; after a reset the
    // score 0 is saved at once, so that the old score cannot come back at the next start.
    if (!a.IsSaving() || !ServerCookie.empty() || WarScoreResetPending) {
        // The hash is renewed right before the pair is written, so the two keys always match. When
        // a save has no cookie but a reset is pending, the hash goes out as it stands, which is
        // empty after the reset. A save with neither skips both keys and leaves the stored pair
        // alone.
        if (a.IsSaving() && !ServerCookie.empty()) WarScoreH = HashString(std::to_string(WarScore), ServerCookie);
        a.Field("WarScore", WarScore, 0);
        a.Field("WarScoreH", WarScoreH, "");
        // Cleared only by a save that has written the score. Loading and resetting also pass
        // through this block and must leave the flag as it is.
        if (a.IsSaving()) WarScoreResetPending = false;
    }
    a.Field("WarParticipatedInAtLeastOneSeason", WarParticipatedInAtLeastOneSeason, false);
    a.Field("NeedToUpdateGame", NeedToUpdateGame, false);
    // A season's final position waits here until its reward is collected.
    a.Field("EndedSeasonRank", EndedSeasonRank, kNoRank);
    a.Field("EndedSeasonScore", EndedSeasonScore, 0);
    a.Field("UserId", UserId, "");
    a.Field("PlayerName", PlayerName, "");
    a.Field("PlayerNameTemp", PlayerNameTemp, "");
    a.Field("FBUserId", FBUserId, "");
    a.Field("FBUserName", FBUserName, "");
    a.Field("FBUserNameTemp", FBUserNameTemp, "");
    // The cookie has no key of its own, so the calls above do not reset it. ResetForNewGame copies
    // it back afterwards from the state it kept.
    if (a.IsResetting()) ServerCookie.clear();
}

void Social::Persist(Archive& a) {
    a.Field("FacebookConnectRewardDone", FacebookConnectRewardDone, false);
    a.Field("FacebookLikeDone", FacebookLikeDone, false);
    // The count is a local: a save takes it from the list, a load replaces it with the stored
    // number, and a reset with 0. It has to be handled before the loops, which use it as their
    // limit.
    int count = static_cast<int>(FBAddedFriendsIds.size());
    a.Field("FBAddedFriendsCount", count, 0, {0, kMaxAddedFriends});
    if (a.IsSaving()) {
        // The keys count from 1 while the list counts from 0, so the first friend is stored as
        // "FBAddedFriendsId1".
        for (int i = 0; i < count; ++i) a.Field(Keyed("FBAddedFriendsId", i + 1), FBAddedFriendsIds[i], "");
    } else {
        // Emptied before reading, so that a second load does not append to the friends already in
        // memory. On a reset the loop below does not run, and the list stays empty.
        FBAddedFriendsIds.clear();
        for (int i = 0; a.IsLoading() && i < count; ++i) {
            std::string id;
            a.Field(Keyed("FBAddedFriendsId", i + 1), id, "");
            // Empty ids are left out, so the list can be shorter than the stored count: a count of
            // 3 with the second key missing gives two friends. The next save numbers them without
            // the gap.
            if (!id.empty()) FBAddedFriendsIds.push_back(std::move(id));
        }
    }
    a.Field("UpdateFBFriendsProfilePicturesCache", UpdateFBFriendsProfilePicturesCache, true);
    a.Field("UpdateFBFriendsProfilePicturesCacheTimestamp", UpdateFBFriendsProfilePicturesCacheTimestamp, 0.0);
    a.Field("UpdateFBWarProfilePicturesCache", UpdateFBWarProfilePicturesCache, true);
    a.Field("UpdateFBWarProfilePicturesCacheTimestamp", UpdateFBWarProfilePicturesCacheTimestamp, 0.0);
}

void Rating::Persist(Archive& a) {
    a.Field("InterstitialAdLastTimestamp", InterstitialAdLastTimestamp, 0.0);
    a.Field("TappxInterstitialTurn", TappxInterstitialTurn, true);
    a.Field("RateGameOfferTime", RateGameOfferTime, 0.0);
    a.Field("RateGameLaunchCounter", RateGameLaunchCounter, 0, kNotNegative);
    a.Field("RateGameDoneForBuild", RateGameDoneForBuild, "0");
    a.Field("DoubleCatGiftNextCounter", DoubleCatGiftNextCounter, 0);
}

// Works on the members directly and needs no archive, so the file keeps the old calendar until the
// next save.
void Calendar::ResetDailyRewards() {
    Slots.fill(DailyRewardSlot{});
    DailyRewardZombieType = DailyRewardZombieIndex = -1;
    DailyRewardsStartDateTime.clear();
    DailyRewardsLastClaimDate.clear();
    DailyRewardsTimeZone.clear();
    DailyRewardBoughtZombie = false;
    DailyRewardsOfferAllowed = false;
}

void Calendar::Persist(Archive& a) {
    for (int day = 0; day < kDailyRewardDays; ++day) {
        DailyRewardSlot& slot = Slots[day];
        // The type names one of a set, so a stored 12 becomes -1, an empty slot, and not kind 11.
        // The count and the multiplier below are quantities and are only held at -1 or above.
        a.Field(Keyed("DailyRewardType", day), slot.Type, -1, OneOf(-1, kDailyRewardKinds - 1));
        a.Field(Keyed("DailyRewardCount", day), slot.Count, -1, {-1});
        a.Field(Keyed("DailyRewardFacebookMultiplier", day), slot.FacebookMultiplier, -1, {-1});
        a.Field(Keyed("DailyRewardClaimed", day), slot.Claimed, false);
    }
    a.Field("DailyRewardZombieType", DailyRewardZombieType, -1, OneOf(-1, economy::kZombieTypes - 1));
    a.Field("DailyRewardZombieIndex", DailyRewardZombieIndex, -1, OneOf(-1, kRegularZombies - 1));
    // The zombie is known by its type and its index together; one without the other is none.
    if (a.IsLoading() && (DailyRewardZombieType < 0) != (DailyRewardZombieIndex < 0)) {
        // Each half was checked on its own above, which can leave one of them standing. A type of
        // 0 with an index of 50 loads as 0 and -1, because indexes end at 44, and is then cleared
        // to -1 and -1.
        DailyRewardZombieType = DailyRewardZombieIndex = -1;
    }
    a.Field("DailyRewardsStartDateTime", DailyRewardsStartDateTime, "");
    a.Field("DailyRewardsLastClaimDate", DailyRewardsLastClaimDate, "");
    a.Field("DailyRewardsWindowCloseDate", DailyRewardsWindowCloseDate, "");
    a.Field("DailyRewardsTimeZone", DailyRewardsTimeZone, "");
}

void ZombieCollection::Persist(Archive& a) {
    for (int kind = 0; kind < kRegularZombies; ++kind) {
        // Kinds 0 to 8 start at rank 0, which is owned, and kinds 9 to 44 start locked. The
        // default depends on the kind, so changing kStartingZombies also changes what older files
        // without a rank key load as.
        const int fallback = kind < kStartingZombies ? 0 : kLockedZombie;
        // A rank above the top is held at 5, and one below -1 counts as locked.
        a.Field(Keyed("ZombieRank", kind), ZombieRank[kind], fallback, {kLockedZombie, kTopZombieRank});
        a.Field(Keyed("ZombiePartHead", kind), ZombiePartHead[kind], false);
        a.Field(Keyed("ZombiePartBody", kind), ZombiePartBody[kind], false);
        a.Field(Keyed("ZombiePartArm1", kind), ZombiePartArm1[kind], false);
        a.Field(Keyed("ZombiePartArm2", kind), ZombiePartArm2[kind], false);
    }
    for (int i = 0; i < kAnimalZombies; ++i)
        a.Pieces(Keyed("AnimalZombiePiecesUnlocked", i), AnimalZombiePiecesUnlocked[i]);
    // Each zombie has a single key for all 25 of its pieces, unlike the parts above, which have a
    // key each.
    for (int i = 0; i < kEpicZombies; ++i) a.Pieces(Keyed("EpicZombiePiecesUnlocked", i), EpicZombiePiecesUnlocked[i]);
}

void WorldInfection::Persist(Archive& a) {
    for (int continent = 0; continent < kContinents; ++continent) {
        a.Field(Keyed("ContinentInfectedPopulation", continent), ContinentInfectedPopulation[continent]);
    }
    a.Field("WorldInfectionLevel", WorldInfectionLevel, 0, {0, kTopWorldInfectionLevel});
    a.Field("ScoreCalcInfectReminder", ScoreCalcInfectReminder, 0, {0, 9999});
}

void BrainCocktails::Persist(Archive& a) {
    // The state is one of a set: a stored 6 falls back to 0 and is not taken for state 5.
    a.Field("BrainCocktailState", BrainCocktailState, 0, OneOf(0, 5));
    a.Field("BrainCocktailRecipeSelected", BrainCocktailRecipeSelected, kNoRecipe,
            OneOf(kNoRecipe, kCocktailRecipes - 1));
    for (int i = 0; i < kCocktailIngredients; ++i) {
        // Stocks start full, so a file without these keys gives a full stack. What has been added
        // to the recipe starts at 0 instead, with the same upper limit.
        a.Field(Keyed("BrainCocktailIngredientOnStack", i), IngredientOnStack[i], kCocktailStockMax,
                {0, kCocktailStockMax});
        // The progress cannot pass one full regrow time, so a damaged value cannot stand for more
        // than one ingredient.
        a.FieldAsFloat(Keyed("BrainCocktailIngredientProgress", i), IngredientProgress[i], 0.0,
                       {0.0, economy::kIngredientRegrowSeconds});
        a.Field(Keyed("BrainCocktailRecipeIngredientAdded", i), RecipeIngredientAdded[i], 0, {0, kCocktailStockMax});
    }
    for (int i = 0; i < kCocktailExtras; ++i) {
        a.Field(Keyed("BrainCocktailExtrasOnStack", i), ExtrasOnStack[i], kCocktailStockMax, {0, kCocktailStockMax});
        a.Field(Keyed("BrainCocktailRecipeExtrasAdded", i), RecipeExtrasAdded[i], 0, {0, kCocktailExtrasPerRecipe});
    }
    a.Field("BrainCocktailsServed", BrainCocktailsServed, 0, kNotNegative);
}

void CommandoRaid::Persist(Archive& a) {
    a.Field("CommandosAttackCount", CommandosAttackCount, 0, kNotNegative);
    // A raid does not survive a restart: its phase and time are written but never read back.
    a.WriteOnly("CommandoAttackState", CommandoAttackState);
    a.WriteOnly("CommandoAttackTime", CommandoAttackTime);
    if (!a.IsSaving()) {
        // WriteOnly takes its argument by value and cannot change the member, so loading and
        // resetting have to clear both fields here. Without this a raid already in memory would
        // carry on after a load.
        CommandoAttackState = kRaidNone;
        CommandoAttackTime = 0.0;
    }
    // Unlike the phase and the time, what a raid has collected is read back, and ResetForNewGame
    // keeps it as well.
    a.Field("CommandoAttackVirusesCollected", CommandoAttackVirusesCollected);
    a.Field("CommandoAttackCellsCollected", CommandoAttackCellsCollected, 0, kNotNegative);
    a.Field("CommandoAttackWarPointsCollected", CommandoAttackWarPointsCollected, 0, kNotNegative);
    // The keys are numbered from 1 and the array from 0. The values are plot indexes, held between
    // 0 and 8.
    a.Field("CommandoAttackPlot1", CommandoAttackPlots[0], 0, kPlotIndex);
    a.Field("CommandoAttackPlot2", CommandoAttackPlots[1], 0, kPlotIndex);
    static_assert(kCommandoPhases == 4);
}

void Feeding::Persist(Archive& a) {
    // More than full is full; less than starving is starving.
    a.Field("ZombiesFedLevel", ZombiesFedLevel, 1.0, {0.0, 1.0});
    // The limit is the largest stack possible with every pet, not the one for the pets this player
    // owns.
    a.Field("Corn", Corn, 0, {0, kCornStackMax});
    a.FieldAsFloat("CornProduceProgress", CornProduceProgress, 0.0, kNotNegativeTime);
    a.Field("CornAllowed", CornAllowed, false);
    // Without a pet on the farm only its absence is written; the fed level and progress stay as stored.
    a.Field("PetType", PetType, kNoPet, OneOf(kNoPet, kPetKinds - 1));
    // The pet type has to be handled first, since the value just loaded decides whether the other
    // two are read. A reset has already set it to kNoPet by now, so it is let through explicitly;
    // otherwise the old pet's fed level and progress would outlive the reset.
    if (PetType != kNoPet || a.IsResetting()) {
        a.Field("PetFedLevel", PetFedLevel, 0, {0, PetItem::kTopFedLevel});
        a.Field("PetFeedProgress", PetFeedProgress, 0, kNotNegative);
    }
}

void CellsExtraction::Persist(Archive& a) {
    a.Field("CellsExtractorRank", CellsExtractorRank, 0, {0, kTopCellsExtractorRank});
    // One of a set, so a number outside 0 to 3 takes 0, while the rank above is held at the nearer
    // edge.
    a.Field("CellsExtractionState", CellsExtractionState, 0, OneOf(0, 3));
    a.FieldAsFloat("CellsExtractionRemainingTime", CellsExtractionRemainingTime, 0.0, kNotNegativeTime);
    a.Field("CellsExtractionCells", CellsExtractionCells);
    a.Field("CellsExtractionPetBonus", CellsExtractionPetBonus, 0.0f, {0.0f});
}

// Passes one archive through every saved part, so a single call saves, loads or resets the whole
// state. ResetForNewGame relies on this list: a part that is not called here is neither saved nor
// set back to its defaults. The session and the production cache are left out on purpose, being
// unsaved.
void GameState::Persist(Archive& a) {
    progress.Persist(a);
    tutorial.Persist(a);
    timers.Persist(a);
    tickets.Persist(a);
    war.Persist(a);
    online.Persist(a);
    social.Persist(a);
    wallet.Persist(a);
    rating.Persist(a);
    calendar.Persist(a);
    collection.Persist(a);
    catalogue.Persist(a);
    infection.Persist(a);
    // The groups share one Persist, so each is given its index to tell it from the others.
    for (int id = 0; id < kAchievementGroupCount; ++id) achievements[id].Persist(a, id);
    cocktails.Persist(a);
    raid.Persist(a);
    feeding.Persist(a);
    cells.Persist(a);
}

// Handles one plot; GameState::Persist does not call it, so whoever owns the plot passes the
// archive and the plot's number.
void ZombiePlotRecord::Persist(Archive& a, int plot) {
    // The plot number is part of every key: plot 3 and "Health" give "ZombiePlot3_Health".
    // Changing this pattern would orphan every stored plot.
    const auto key = [plot](const char* name) { return fmt::format("ZombiePlot{}_{}", plot, name); };
    // The state travels as a number through a local. In a load or a reset the cast below brings
    // the result back into the member; in a save it is simply what was there.
    int state = static_cast<int>(State);
    a.Field(key("State"), state, 0, OneOf(0, 2));
    State = static_cast<ZombiePlotState>(state);
    a.Field(key("NumberOfZombies"), NumberOfZombies, 0, kNotNegative);
    a.Field(key("VirusesOnStack"), VirusesOnStack);
    a.Field(key("VirusProductionTimeLeft"), VirusProductionTimeLeft, 0.0);
    a.Field(key("MilestonesReached"), MilestonesReached, 0, {0, economy::kMilestones});
    a.Field(key("TotalZombiesSpawned"), TotalZombiesSpawned, 0, kNotNegative);
    a.Field(key("TotalZombiesExtracted"), TotalZombiesExtracted, 0, kNotNegative);
    a.Field(key("ZombieType"), ZombieType, kNoZombieKind, OneOf(kNoZombieKind, economy::kZombieTypes - 1));
    // There is no upper limit here, because OneOf gets the largest int as its maximum. Only a
    // number below kNoZombieKind is replaced by it.
    a.Field(key("ZombieIndex"), ZombieIndex, kNoZombieKind, OneOf(kNoZombieKind, std::numeric_limits<int>::max()));
    // A missing health loads as full, 1.0, and a stored 1.5 is held at 1.0.
    a.Field(key("Health"), Health, 1.0, {0.0, 1.0});
    a.Field(key("Killed"), Killed, 0, kNotNegative);
    a.Field(key("StartOverPrice"), StartOverPrice);
    a.Field(key("ZombiesSpawnHistory"), ZombiesSpawnHistory, "");
    a.Field(key("WarPointsOnStack"), WarPointsOnStack, 0, kNotNegative);
    // Held between 0 and 3600, so a damaged value of 50000 cannot delay the next point beyond
    // 3600.
    a.Field(key("WarPointsGenerateTimeLeft"), WarPointsGenerateTimeLeft, 0.0f, {0.0f, 3600.0f});
    a.Field(key("VirusCollectBonusOnStack"), VirusCollectBonusOnStack);
    a.Field(key("VirusCollectBonusCounter"), VirusCollectBonusCounter, 0, kNotNegative);
}
