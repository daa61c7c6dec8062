// The saved game: every key comes back as it was saved, a missing key takes its default, and a save with any
// one value replaced by rubbish still loads into values the game can use.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>

#include "model/memory_store.h"
#include "model/state/archive.h"
#include "model/state/game_state.h"

using engine::BigNumber;

namespace {

// Saving and loading run the same Persist and differ only in the archive's direction, which is why
// the state is taken by a non-const reference even here.
MemoryStore Save(GameState& state) {
    MemoryStore store;
    Archive archive = Archive::Saving(store);
    state.Persist(archive);
    return store;
}

// Fields the load depends on, such as the server cookie, must be set in the state before this
// call.
void Load(GameState& state, MemoryStore& store) {
    Archive archive = Archive::Loading(store);
    state.Persist(archive);
}

// A farm some weeks in, with a value other than its default in every concern.
GameState PlayedGame() {
    GameState s;
    s.progress.CSCounter = 2;
    s.progress.Season = 3;
    s.progress.ZombiePlotsUnlocked = 6;
    s.progress.PlayerLevel = 12;
    s.progress.PlayerLevelCollectStarsStackMax = 7;
    s.progress.PlayerLevelCollectStarsFromPlot = 4;
    // Thirty digits, far more than 64 bits hold, so a detour through an integer or a double would
    // show.
    s.wallet.Viruses = BigNumber::FromString("123456789012345678901234567890");
    s.wallet.ZombieHeads = BigNumber(4200);
    // The largest unsigned 64-bit value; reading it as a signed number or a double would not bring
    // it back.
    s.wallet.InfectiousCells = 18446744073709551615ULL;
    s.wallet.Gold = 57;
    s.tutorial.CurrentTutorialStep = TutorialStep::Collect100KViruses;
    s.tutorial.CatGiftIntroDone = true;
    // The half second shows that the fraction of a timestamp is kept, and it is exact in both
    // binary and decimal text.
    s.timers.LastSaveTimestamp = 1700000000.5;
    s.timers.PopcornStandActivatedRemainingTime = 14400.0;
    s.tickets.RuruzivuraTickets = 4;
    s.tickets.VideoForZomboxTickets = 2;
    s.war.MeWarRank = 17;
    s.war.AwardWarTrophy1stCount = 3;
    s.war.AwardWarMedalCount = 12;
    s.online.UserId = "u-1";
    s.online.WarSeason = 5;
    s.online.WarScore = 640;
    s.online.ServerCookie = "cookie";
    s.social.FBAddedFriendsIds = {"10", "20"};
    s.social.UpdateFBWarProfilePicturesCache = false;
    s.rating.RateGameDoneForBuild = "1.0.0";
    s.calendar.Slots[3] = {4, 2, 2, true};
    s.calendar.DailyRewardZombieType = 0;
    s.calendar.DailyRewardZombieIndex = 38;
    s.calendar.DailyRewardsStartDateTime = "2024-01-01 00:00:00";
    s.collection.ZombieRank[12] = 3;
    s.collection.ZombiePartArm2[5] = true;
    // Piece 24 is the last of the 25 kept for a zombie, so a list cut one short would lose it.
    s.collection.AnimalZombiePiecesUnlocked[2][24] = true;
    s.collection.EpicZombiePiecesUnlocked[4][0] = true;
    // Upgrades 0 and 5 are bought with a gap between them, so a list of purchases that is shifted
    // or filled in on loading is noticed.
    s.catalogue.PlotVirusUpgrades[0][0].purchased = true;
    s.catalogue.PlotVirusUpgrades[0][5].purchased = true;
    s.catalogue.AllHeadUpgrades[27].purchased = true;
    s.catalogue.PetItems[2].rank = 3;
    s.catalogue.BabeItems[1].rank = 9;
    // This count is above 4294967295 and so needs more than 32 bits.
    s.infection.ContinentInfectedPopulation[4] = 4478315164ULL;
    s.infection.WorldInfectionLevel = 11;
    s.achievements[ACHIEVEMENT_EARNINGS].Increment(BigNumber::FromString("1000000000000000000"));
    s.achievements[ACHIEVEMENT_PLOTS].SetProgress(6);
    s.achievements[ACHIEVEMENT_PLOTS].CollectReward(0);
    s.cocktails.BrainCocktailState = 2;
    s.cocktails.BrainCocktailRecipeSelected = 4;
    s.cocktails.IngredientOnStack[1] = 1;
    s.cocktails.IngredientProgress[1] = 12345.5;
    s.raid.CommandoAttackPlots = {3, 8};
    s.raid.CommandoAttackVirusesCollected = BigNumber(999);
    s.feeding.ZombiesFedLevel = 0.25;
    s.feeding.Corn = 6;
    s.feeding.PetType = 2;
    s.feeding.PetFedLevel = 3;
    s.cells.CellsExtractionState = 1;
    s.cells.CellsExtractionRemainingTime = 86000.0;
    s.cells.CellsExtractorRank = 4;
    return s;
}

}  // namespace

TEST(SavedGame, EveryKeyComesBack) {
    GameState played = PlayedGame();
    MemoryStore first = Save(played);
    // Guards the comparison below, which two nearly empty stores would also pass.
    EXPECT_GT(first.values.size(), 700u);

    GameState loaded;
    loaded.online.ServerCookie = "cookie";  // the hash of the war score needs it
    Load(loaded, first);
    MemoryStore second = Save(loaded);
    // Comparing the texts of two saves covers each key written without naming it. A field that
    // Persist skips would be missing from both, so the checks below compare some fields directly.
    EXPECT_EQ(first.values, second.values);

    EXPECT_EQ(loaded.wallet.Viruses, played.wallet.Viruses);
    EXPECT_EQ(loaded.wallet.InfectiousCells, played.wallet.InfectiousCells);
    EXPECT_EQ(loaded.war.AwardWarTrophy1stCount, 3);
    EXPECT_TRUE(loaded.catalogue.PlotVirusUpgrades[0][5].purchased);
    EXPECT_FALSE(loaded.catalogue.PlotVirusUpgrades[0][4].purchased);
    // PlayedGame sets only the ranks, so these prices have to follow from the rank on loading: the
    // babe at rank 9 costs 0, while the same babe costs 10 after a reset.
    EXPECT_EQ(loaded.catalogue.BabeItems[1].goldPrice, 0);
    EXPECT_EQ(loaded.catalogue.PetItems[2].goldPrice, 12);
    EXPECT_TRUE(loaded.achievements[ACHIEVEMENT_PLOTS].IsRewardCollected(0));
    EXPECT_EQ(loaded.social.FBAddedFriendsIds, played.social.FBAddedFriendsIds);
    EXPECT_DOUBLE_EQ(loaded.cocktails.IngredientProgress[1], 12345.5);
    // A raid does not survive a restart, what it paid does.
    EXPECT_EQ(loaded.raid.CommandoAttackState, 0);
    EXPECT_EQ(loaded.raid.CommandoAttackVirusesCollected, BigNumber(999));
}

TEST(SavedGame, AnEmptyStoreIsANewGame) {
    // With no keys stored, each read gives the fallback that Persist passes, so the expectations
    // below pin those defaults. Changing one changes what players with older saves get for a key
    // they lack.
    MemoryStore empty;
    GameState fresh;
    Load(fresh, empty);
    EXPECT_EQ(fresh.progress.Season, 1);
    EXPECT_DOUBLE_EQ(fresh.feeding.ZombiesFedLevel, 1.0);
    // Zombie 8 starts unlocked at rank 0 and zombie 9 starts locked, which marks the edge of the
    // starting set.
    EXPECT_EQ(fresh.collection.ZombieRank[8], 0);
    EXPECT_EQ(fresh.collection.ZombieRank[9], kLockedZombie);
    EXPECT_EQ(fresh.cocktails.IngredientOnStack[5], kCocktailStockMax);
    EXPECT_EQ(fresh.cocktails.ExtrasOnStack[2], kCocktailStockMax);
    EXPECT_EQ(fresh.tickets.VideoForZomboxTickets, 5);
    EXPECT_EQ(fresh.tickets.RuruzivuraGiveZombiePartWatchCounter, 5);
    EXPECT_EQ(fresh.war.MeBestWarRankScore, kNoRank);
    EXPECT_EQ(fresh.online.ScoreSubmitted, -1);
    EXPECT_EQ(fresh.online.WarSeason, -1);
    EXPECT_TRUE(fresh.rating.TappxInterstitialTurn);
    EXPECT_EQ(fresh.rating.RateGameDoneForBuild, "0");
    EXPECT_EQ(fresh.calendar.Slots[13].Type, -1);
    EXPECT_EQ(fresh.catalogue.PetItems[0].rank, PetItem::kNotOwned);
    // This default is pinned to the range 5 to 8, not to a single number.
    EXPECT_GE(fresh.progress.PlayerLevelCollectStarsStackMax, 5);
    EXPECT_LE(fresh.progress.PlayerLevelCollectStarsStackMax, 8);
    // Saving a new game writes no war score without a session, and 25 locked pieces per zombie.
    MemoryStore saved = Save(fresh);
    // Asked with count, because operator[] on a std::map would insert the missing key.
    EXPECT_EQ(saved.values.count("WarScore"), 0u);
    EXPECT_EQ(saved.values["AnimalZombiePiecesUnlocked0"], std::string(25, '0'));
    EXPECT_EQ(saved.values["PurchasedAllVirusUpgrades"], "");
}

TEST(SavedGame, AwardsNeedTheirHash) {
    GameState played = PlayedGame();
    MemoryStore store = Save(played);
    // The count goes from 3 to 9 while the stored hash still belongs to 3. The mismatch drops the
    // awards together: the 12 medals, which were not touched, also load as 0.
    store.values["AwardWarTrophy1stCount"] = "9";
    GameState tampered;
    Load(tampered, store);
    EXPECT_EQ(tampered.war.AwardWarTrophy1stCount, 0);
    EXPECT_EQ(tampered.war.AwardWarMedalCount, 0);
    // Now the count is the true 3 again but the hash is gone, and a missing hash is treated like a
    // wrong one.
    store.values.erase("AwardsHC");
    store.values["AwardWarTrophy1stCount"] = "3";
    Load(tampered, store);
    EXPECT_EQ(tampered.war.AwardWarTrophy1stCount, 0);
}

// A count, level or step beyond its range is held at the edge; a kind outside its set is none.
TEST(SavedGame, OutOfRangeValuesAreHeldToTheirRangeAndUnknownKindsTakeTheirDefaults) {
    GameState played = PlayedGame();
    MemoryStore store = Save(played);
    // No such kind of pet exists, and holding 77 to the nearest kind would hand out a pet the
    // player never had, so it becomes kNoPet.
    store.values["PetType"] = "77";
    store.values["ZombiesFedLevel"] = "-0.5";
    store.values["CurrentTutorialStep"] = "14";
    store.values["PlayerLevelCollectStarsFromPlot"] = "9";
    store.values["ZombieRank3"] = "6";
    store.values["BabeItem0_Rank"] = "10";
    // The count is held to its limit before ids are read, so two billion does not turn into as
    // many lookups; the two stored ids still load.
    store.values["FBAddedFriendsCount"] = "2000000000";
    // Index 54 is the last one accepted. Indices 55 and 9999 are dropped one by one, and the valid
    // entries beside them stay.
    store.values["PurchasedAllVirusUpgrades"] = "1,54,55,9999";
    store.values["Gold"] = "-5";
    store.values["RuruzivuraTickets"] = "99";
    GameState loaded;
    Load(loaded, store);
    EXPECT_EQ(loaded.feeding.PetType, kNoPet);
    EXPECT_DOUBLE_EQ(loaded.feeding.ZombiesFedLevel, 0.0);
    EXPECT_EQ(loaded.tutorial.CurrentTutorialStep, TutorialStep::Done);
    EXPECT_EQ(loaded.progress.PlayerLevelCollectStarsFromPlot, kLastPlot);
    EXPECT_EQ(loaded.collection.ZombieRank[3], kTopZombieRank);
    EXPECT_EQ(loaded.catalogue.BabeItems[0].rank, BabeItem::kTopRank);
    // A count of friends held to its most reads only the ids that are there.
    EXPECT_EQ(loaded.social.FBAddedFriendsIds, played.social.FBAddedFriendsIds);
    EXPECT_EQ(PurchasedIndexList(loaded.catalogue.AllVirusUpgrades), "1,54");
    EXPECT_EQ(loaded.wallet.Gold, 0);
    EXPECT_EQ(loaded.tickets.RuruzivuraTickets, kRuruzivuraMaxTickets);
    // One key holds one value, so the upper edge of the level needs a second load: 1.5 comes back
    // as 1.0.
    store.values["ZombiesFedLevel"] = "1.5";
    Load(loaded, store);
    EXPECT_DOUBLE_EQ(loaded.feeding.ZombiesFedLevel, 1.0);
}

// What a loaded game relies on to index its tables.
void ExpectUsable(const GameState& s, const std::string& key) {
    // The trace adds the damaged key and its text to each failure, which would otherwise name only
    // a line in this helper.
    SCOPED_TRACE(key);
    EXPECT_GE(s.tutorial.CurrentTutorialStep, TutorialStep::NotStarted);
    EXPECT_LE(s.tutorial.CurrentTutorialStep, TutorialStep::Done);
    EXPECT_GE(s.progress.ZombiePlotsUnlocked, 0);
    EXPECT_LE(s.progress.ZombiePlotsUnlocked, kPlotCount);
    EXPECT_GE(s.feeding.PetType, kNoPet);
    EXPECT_LT(s.feeding.PetType, kPetKinds);
    // Comparisons with NaN are false, so a level that loaded as NaN fails here instead of slipping
    // through.
    EXPECT_GE(s.feeding.ZombiesFedLevel, 0.0);
    EXPECT_LE(s.feeding.ZombiesFedLevel, 1.0);
    EXPECT_GE(s.cocktails.BrainCocktailRecipeSelected, kNoRecipe);
    EXPECT_LT(s.cocktails.BrainCocktailRecipeSelected, kCocktailRecipes);
    EXPECT_GE(s.cells.CellsExtractionState, 0);
    EXPECT_LE(s.cells.CellsExtractionState, 3);
    // A damaged list may load shorter or empty; what counts is that each plot left in it is a
    // valid index.
    for (int plot : s.raid.CommandoAttackPlots) EXPECT_TRUE(plot >= 0 && plot < kPlotCount);
    for (int rank : s.collection.ZombieRank) EXPECT_TRUE(rank >= kLockedZombie && rank <= kTopZombieRank);
    for (const PetItem& pet : s.catalogue.PetItems) EXPECT_TRUE(pet.rank >= -1 && pet.rank <= PetItem::kTopRank);
    for (const BabeItem& babe : s.catalogue.BabeItems) EXPECT_TRUE(babe.rank >= 0 && babe.rank <= BabeItem::kTopRank);
    EXPECT_LE(s.calendar.DailyRewardZombieIndex, 44);
    EXPECT_LE(s.social.FBAddedFriendsIds.size(), 5000u);
}

TEST(SavedGame, AnyOneValueReplacedByRubbishStillLoads) {
    GameState played = PlayedGame();
    const MemoryStore good = Save(played);
    // The texts fail in different ways. "rubbish" is no number, the two integer limits parse as an
    // int and so reach the range checks, "nan" parses as a floating-point value, "1e999" overflows
    // a double, and the last one mixes a valid entry with an empty, a non-numeric and a negative
    // one. With over 700 keys this makes more than 4900 loads.
    for (const char* rubbish : {"rubbish", "-2147483648", "2147483647", "nan", "", "1e999", "0,,x,-3"}) {
        for (const auto& [key, value] : good.values) {
            // Each case starts from a new copy of the good save, so a failure points to one key
            // alone.
            MemoryStore damaged = good;
            damaged.values[key] = rubbish;
            GameState loaded;
            Load(loaded, damaged);
            ExpectUsable(loaded, key + " = " + rubbish);
        }
    }
}

TEST(SavedGame, ResettingGivesTheDefaults) {
    GameState played = PlayedGame();
    // A resetting archive needs no store: the same Persist puts the default into each field it
    // visits. Starting from a played game matters, since a new one would already hold the
    // defaults.
    Archive reset = Archive::Resetting();
    played.Persist(reset);
    EXPECT_TRUE(played.wallet.Viruses.IsZero());
    EXPECT_EQ(played.progress.Season, 1);
    EXPECT_FALSE(played.catalogue.PlotVirusUpgrades[0][0].purchased);
    EXPECT_EQ(played.catalogue.BabeItems[1].goldPrice, 10);
    EXPECT_FALSE(played.achievements[ACHIEVEMENT_PLOTS].IsRewardCollected(0));
    EXPECT_TRUE(played.social.FBAddedFriendsIds.empty());
}
