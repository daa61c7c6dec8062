// The game itself, apart from any screen: the state by concern, the catalogues, the rules that change them, and the
// server client through which it plays online. It shows nothing and plays nothing; what happened is told to its
// listener, and the farm's view answers with what the player sees and hears. Every screen is handed the one model
// when it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/big_number.h"
#include "model/economy/zomboxes.h"
#include "model/state/game_state.h"

class BabeItem;
class FarmPlots;
class MPServer;
class MPSurroundings;
class PetItem;
class Purchasable;
class SaveStore;
class Upgrade;
namespace economy {
struct DailyRewardClaim;
enum class UpgradeList;
}  // namespace economy

// What happened in the model, for the view.
class GameModelListener {
public:
    virtual ~GameModelListener() = default;

    // The score rose while a war can be fought: the HUD shows the war score.
    virtual void OnWarScoreChanged() {}
    // Points were collected with their sound.
    virtual void OnScoreCollected() {}
    // A server reply changed what the game keeps: the whole farm is saved to the device now.
    virtual void OnSaveWanted() {}

    // --- Shop purchases (game_model_purchases.cpp) ---
    // Viruses were spent on a purchase, or paid by a daily reward: what they open and what they pay for follows.
    virtual void OnVirusesChanged() {}
    // An upgrade was paid, marked and counted: the plots it targets take it, and the player hears it.
    virtual void OnBuyUpgrade(Upgrade& /*upgrade*/) {}
    // A pet or a babe rose to its next rank.
    virtual void OnBuyPetItem(PetItem& /*item*/) {}
    virtual void OnBuyBabeItem(BabeItem& /*item*/) {}
    // A babe made the cycles shorter: each plot's running cycle follows.
    virtual void OnVirusProductionSpeedChange() {}
    // A purchase is complete: the shop's pages follow.
    virtual void OnBuyPurchasable(Purchasable& /*item*/) {}

    // --- Plots bought and unlocked (game_model_unlocks.cpp) ---
    // The zombie chosen goes onto the plot, which is bought or started over, and starts its cycle.
    virtual void OnZombiePlaced(int /*plot*/, int /*zombieType*/, int /*zombieIndex*/) {}
    // The sixth plot brings the sacrifice.
    virtual void OnSacrificeAvailable() {}
    // A plot was bought for the first time: the farm's locks follow.
    virtual void OnPlotUnlocked(int /*plot*/) {}
    // The last animal zombie is complete: the cocktail bar has nothing left to win and closes.
    virtual void OnBrainCocktailsClosed() {}

    // --- The tutorial and the calendar (game_model_tutorial.cpp, game_model_calendar.cpp) ---
    // The tutorial moved on from `from` to the step the state holds now: the farm sets that step up.
    virtual void OnTutorialAdvanced(TutorialStep /*from*/) {}

    // --- Tickets (game_model_tickets.cpp) ---
    // The cinema's tickets came back to a full house: a new film is on.
    virtual void OnRuruzivuraFull() {}

    // --- The time away (game_model_offline.cpp) ---
    // The plots run for one step of the time away that is replayed.
    virtual void OnTimeAwayStep(double /*seconds*/) {}

    // --- Brain cocktails (game_model_cocktails.cpp) ---
    // An ingredient grew back on its stock.
    virtual void OnBrainCocktailIngredientGrown(int /*ingredient*/, int /*grown*/) {}

    // --- Popcorn (game_model_popcorn.cpp) ---
    // Popcorn was served: the stand serves, or goes on serving.
    virtual void OnPopcornServed() {}
};

// What the end of a war season leaves the farm to tell.
enum class WarSeasonEnd {
    None,         // nothing new
    Ranked,       // a final position was reached: its reward waits until collected
    Missed,       // a new season began without the player in the last one
    FirstSeason,  // the player's first season began: nothing to tell
};

// What a frame did to the time-skip offer.
enum class TimeSkipOfferChange {
    None,
    Began,  // an hour since the last one began: a new offer stands for two hours
    Ended,  // two hours up, unused
};

// Where the tutorial's bar stands towards the current step's virus goal.
struct TutorialProgressInfo {
    std::uint64_t viruses = 0;  // whole viruses, as many as the bar can show
    std::uint64_t goal = 0;     // whole viruses
    const char* suffix = "";    // what the label shows after the viruses, " / 10"
    float fraction = 0.0f;      // 0 to 1
};

class GameModel {
public:
    // With the running game's managers around the server client.
    GameModel();
    // With the given surroundings of the server client (a test answers for the managers).
    explicit GameModel(std::unique_ptr<MPSurroundings> surroundings);
    ~GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // The whole game state, by concern.
    GameState& State() { return state_; }
    const GameState& State() const { return state_; }
    // The game server's one client; it works on the online part of the state.
    MPServer& Server();
    const MPServer& Server() const;
    // The one listener, or none.
    void SetListener(GameModelListener* listener) { listener_ = listener ? listener : &silent_; }
    // The farm's plots that the model reads, or none.
    void SetPlots(const FarmPlots* plots);

    // --- The wallet and the score (game_model_wallet.cpp) ------------------------------------------------
    // Viruses count for the season and the lifetime too, and for the earnings achievement.
    void AddViruses(const engine::BigNumber& amount);
    void SubViruses(const engine::BigNumber& amount);
    void AcquireZombieHeads(const engine::BigNumber& heads);
    void SubZombieHeads(const engine::BigNumber& heads, bool countAsSpent);
    void AddGold(int gold, bool logEvent);
    // Gold spent scores 15 a piece.
    void SubGold(int gold, const std::string& reason);
    void AddEpicCoins(int coins) { state_.wallet.EpicCoins += coins; }
    void SubEpicCoins(int coins) { state_.wallet.EpicCoins -= coins; }
    void AddAnimalCards(int cards) { state_.wallet.AnimalCards += cards; }
    void SubAnimalCards(int cards) { state_.wallet.AnimalCards -= cards; }
    void AddInfectiousCells(std::uint64_t cells) { state_.wallet.InfectiousCells += cells; }
    // The score, and the war score while a war can be fought (held back until a session starts).
    void AddScore(int points, bool withSound);
    // A war season may run, and the player has a name or a Facebook login to fight under.
    bool CanParticipateInWar() const;
    void IncrementAchievement(int group, std::uint64_t amount);
    void IncrementAchievement(int group, const engine::BigNumber& amount);
    // The menu's news of a newly unlocked achievement follows the groups.
    void OnAchievementChanged();
    void PlayerLevelUp();
    int GetPlayerNextLevelCounter() const;
    int GetBabeRank(int babe) const;
    int GetPetRank(int pet) const;
    int GetZombieRank(int zombie) const;

    // --- Production factors, cached until an upgrade, a babe or the heads change (game_model_wallet.cpp) --
    double GetPurchasedUpgradesProductionSpeedMultiplier();
    const engine::BigNumber& GetPurchasedUpgradesOnlyAllProductionMultiplier();
    engine::BigNumber GetPurchasedUpgradesProductionMultiplier(int plot);
    bool IsPurchasedAutomateProductionUpgrade(int plot) const;
    int GetZombieHeadsProductionBonusPerHead();
    const engine::BigNumber& GetZombieHeadsTotalProductionBonus();
    engine::BigNumber CalcSacrificeZombieHeads() const;
    // Heads to be had, and a day since the last sacrifice.
    bool CanSacrifice() const;
    double GetNextSacrificeWaitTime() const;
    engine::BigNumber GetZombiePlotPurchasePrice(int plot) const;
    engine::BigNumber GetExchangeVirusForZomboxPrice();
    void ResetUpgrades();
    int GetBragRewardCount(int reward) const;
    void VideoAdWatchedNow(const std::string& placement);
    void OnRewardStatsBragNow();
    bool CanRewardStatsBrag() const;

    // --- Online play: the war season's award and the Facebook login the server knows (game_model_online.cpp) --
    // Counts the trophy or medal of the ended season's final position.
    void CollectWarAward();
    // The season-end dialog paid its rewards: the award, the war achievements and the best rank are counted, the
    // season is never offered again, and the farm is saved.
    void OnWarSeasonRewardCollected();
    void AcquireSpinAndWinSpins(int spins) { state_.tickets.SpinAndWinSpinsCount += spins; }
    // The Facebook login that the server knows; another account's friends are forgotten.
    void FBUserLogIn(const std::string& facebookId);
    void FBUserLogOut();
    // Fetches the player's own details; `forceSend` sends them to the server even when unchanged.
    void FBFetchMeDetails(bool forceSend);
    int GetPlayWithFriendsAddedCount() const;
    // Percent of production, 2 per friend added to play with.
    int GetPlayWithFriendsProductionBonus() const;
    void UpdatePlayWithFriendsAddedList(const std::vector<std::string>& ids);
    bool IsUserOnAddedPlayWithFriendsList(const std::string& id) const;
    void SetFacebookConnectRewardDone();
    void ClearUpdateFBFriendsProfilePicturesCache();
    void ClearUpdateFBWarProfilePicturesCache();

    // --- Saving and loading the state's keys through a store (game_model_saving.cpp) ------------------------
    // Every key of the state, the save stamped with its time; a save to the cloud counts itself first.
    void SaveGame(SaveStore& store, bool toCloud);
    // Every key back, each missing one at its default; the caches are worked out again. A load from the cloud
    // counts itself and marks the farm as the cloud's copy.
    void LoadGame(SaveStore& store, bool fromCloud);

    // --- The seasons (game_model_seasons.cpp) ------------------------------------------------------------
    // A sacrifice begins the next season: the heads the lifetime viruses are worth (the result), the season's
    // totals from nothing, and unless `instant` the viruses and upgrades from nothing too, for 50 points.
    engine::BigNumber StartNewSeason(bool instant);
    // What the farm has to tell of the war seasons, and that it told it.
    WarSeasonEnd GetWarSeasonEnd() const;
    void OnWarSeasonEndTold();

    // --- The tutorial's progress (game_model_tutorial.cpp) ----------------------------------------------
    TutorialStep GetTutorialStep() const { return state_.tutorial.CurrentTutorialStep; }
    // The next step, with the hint time started again; the listener sets the step up.
    void AdvanceTutorial();
    // What `step` asked of the player is done: the tutorial moves on when it stands there; false when it does not.
    bool CompleteTutorialStep(TutorialStep step);
    // Moves on when the viruses reach the current step's goal.
    void CheckTutorialVirusGoals();
    // The popcorn's and the dance's steps pay with a video: without one to show, the step is passed at once. True
    // when it was.
    bool PassTutorialVideoStep(bool videoAvailable);
    // The steps that show a bar towards a virus goal, and where the bar stands on the current one.
    static bool HasTutorialStepProgressInfo(TutorialStep step);
    std::optional<TutorialProgressInfo> GetTutorialProgress() const;
    // The current step's message may be hidden: before the tutorial, at the 100K step and from the 20M step on.
    bool CanHideTutorialMessage() const;
    // The cinema's first six tickets, once: the tutorial opens the cinema at the 20M step, or later if that step
    // was passed during a dance.
    void GiveFirstCinemaTickets();
    // The tutorial is over: the cinema is open, and the completion is logged.
    void FinishTutorial();

    // --- The daily rewards' calendar by the server's clock (game_model_calendar.cpp) ----------------------
    // Past the tutorial's first step.
    bool IsDailyRewardsAllowed() const;
    // A calendar is loaded and, by the server's date when it is known, on one of its days; `needCurrentDate`
    // also asks for a date that is fresh.
    bool HasDailyRewards(bool needCurrentDate) const;
    // A slot can be claimed today: a calendar on one of its days by a fresh server date, not yet claimed today.
    bool HasNewDailyReward() const;
    // Day 1 to 14 of the calendar by the server's clock; -1 without a calendar, a server date or before the start.
    int GetDailyRewardsCurrentDay() const;
    // -1 when never claimed, or never closed with a reward waiting.
    int GetDailyRewardsDaysSinceLastClaim() const;
    int GetDailyRewardsDaysSinceWindowClose() const;
    // A new calendar is wanted from the server: none is held, or the server's date lies outside its days.
    bool IsDailyRewardsCalendarDue() const;
    // Pays the next unclaimed slot and its points, once a server day; false when no reward waits today. A time
    // skip pays what the plots that hold zombies make in its hours.
    bool ClaimDailyReward();
    bool GetDailyRewardClaimed(int slot) const;
    int GetDailyRewardType(int slot) const;
    int GetDailyRewardCount(int slot) const;
    int GetDailyRewardFacebookMultiplier(int slot) const;
    // The featured zombie of the calendar names one of the game's zombies.
    bool HasDailyRewardZombie() const;
    // The server's date-time now, and whether it is too old to claim by.
    void SetDailyRewardsServerDate(const std::string& date, bool stale);
    // The calendar counts its days by the server client's date: told again whenever that date changes.
    void FollowServerDate();
    // The calendar's dialog closed: with a reward still waiting it is not offered again that server day.
    void OnDailyRewardsClosed();

    // --- Shop purchases, the upgrades offered and the zomboxes won (game_model_purchases.cpp) --------------
    // Charges the item's price in its currency, with the score and the achievement of that currency, and applies
    // it: an upgrade's effect, a pet's or a babe's next rank. False, with nothing changed, when the balance is short
    // or the pet or babe is at its top rank.
    bool BuyPurchasable(Purchasable& item);
    // 1 when an upgrade of a bought plot or of all plots just became affordable, -1 when one no longer is, 0 when
    // nothing changed; one mark changes a call.
    int HasEnoughVirusForANewUpgrade();
    // The menu button's badge tells of an upgrade that the viruses have come to pay for.
    void UpdateAffordableUpgradeNews();
    // The main menu's lists: the first ten upgrades of the bought plots and of all plots, by price, and the gold
    // items. The virus list marks which of its rows the viruses pay for.
    std::vector<Upgrade*> GetFirst10VirusUpgrades();
    std::vector<Upgrade*> GetFirst10HeadUpgrades();
    std::vector<Upgrade*> GetFirst10GoldUpgrades();
    // One zombox for the viruses' exchange, counted so that the next costs more; the offer's price is paid apart.
    void ExchangeVirusForZombox();
    // Zomboxes won, kept unopened: 5 score whatever the count, and the source is reported unless empty.
    void AcquireZombox(int count, const std::string& source);
    // The menu button's badge tells of unopened zomboxes.
    void OnUnclaimedZomboxesChanged();

    // --- Plots bought and unlocked (game_model_unlocks.cpp) ----------------------------------------------
    // The player chose a zombie for a plot: a first purchase, or a killed plot started over for its price (a
    // shortfall leaves no viruses). The plot's features open, a plot beyond the bought ones is unlocked, and a first
    // purchase counts for the plots achievement.
    void ChooseZombieForPlot(int plot, int zombieType, int zombieIndex);
    // The time-skip video offer is next due soon (15 s), or an hour from now.
    void SetNextTimeSkipWithVideoAdTime(bool soon);
    // The zombie lab and its zomboxes open with the 4th plot bought, the babes with the 5th, the pets with the 6th.
    bool IsZombieLabUnlocked() const;
    bool IsBabesUnlocked() const;
    bool IsPetsUnlocked() const;

    // --- The zombie collection and the zomboxes opened (game_model_collection.cpp) -------------------------
    // An animal piece costs an animal card, an epic piece 10 epic coins.
    void UnlockNonRegularZombiePiece(int type, int index, int piece);
    // Part 0 head, 1 body, 2 first arm, 3 second arm of regular zombie `zombie`.
    void AcquireZombiePart(int zombie, int part);
    // A zombie whose four parts are collected is unlocked, or ranks up; its parts start again. 500 score.
    void UnlockZombie(int zombie);
    void RankUpZombie(int zombie);
    bool HasZombiePart(int zombie, int part) const;
    // Of the four parts towards the next rank.
    int CountZombieParts(int zombie) const;
    bool HasZombieAllParts(int zombie) const;
    bool IsZombieUnlocked(int zombie) const;
    // Zombie `zombie` (-1: any) can still gain from a zombox.
    bool CanClaimZombox(int zombie) const;
    // What a zombox holds; a normal one is taken from the unopened. Nothing (-1) while no zombie can gain.
    economy::ZombiePartDraw DrawZomboxPart(bool unique);
    // The part goes to the collection, or 1 gold for a duplicate; a fourth part unlocks or ranks the zombie up.
    ZombiePartAward AwardZombiePart(int zombie, int part);

    // --- What the plots report (game_model_plots.cpp) -----------------------------------------------------
    // Stars collected count towards the next level; true when they made it, with its gold paid.
    bool CollectStars(int stars);
    // The zombies-per-plot achievement follows the plots' zombie counts.
    void OnZombieCountChanged();

    // --- Production of the farm (game_model_purchases.cpp) -----------------------------------------------
    // The production of the plots with zombies (only the automated ones unless `allPlots`) over `seconds`.
    engine::BigNumber GetVirusProductionPerTime(int seconds, bool allPlots) const;

    // --- Starting over (game_model_reset.cpp) ------------------------------------------------------------
    // The farm starts over: the upgrades undone, every saved value back to a first start's but what outlives a
    // farm, the caches to be worked out again, one zombie a tap, and the play time counted from now.
    void ResetGame();

    // --- The time away and the free games' clocks (game_model_offline.cpp) --------------------------------
    // The offer to double the viruses earned away comes two hours after the last one, or after play began.
    // The time since the farm was last saved; none for a farm never saved, or when the clock was set back.
    double GetTimeAway() const;
    // The time away replayed: the plots run in steps of at most two hours, each cut where the food or the popcorn
    // runs out, while the zombies eat and the popcorn runs down; with the first plot not bought nobody eats. The
    // tickets come back over the whole time.
    void ReplayTimeAway(double seconds);
    bool IsDoubleOfflineVirusesAvailable() const;
    void DoubleOfflineVirusesDone();
    // The next free spin or memory game is due after a wait, short for a new farm; the wait is returned, in
    // seconds, for the reminder.
    double SetNextFreeSpinAndWinTime(bool shortWait);
    double SetNextFreeEpicMemGameTime(bool shortWait);

    // --- The cinema's and the zombox videos' tickets (game_model_tickets.cpp) -----------------------------
    // Tickets come back with time, the cinema's once its first tickets were given.
    void UpdateRuruzivuraTickets(double seconds);
    void UpdateVideoForZomboxTickets(double seconds);
    // A film watched at the cinema: a ticket for its gold and the achievement, and one time in five a zombox, which
    // is counted; true when one was won, for the farm to drop it.
    bool PayRuruzivuraVideo();
    // A zombox page video watched: one of its tickets is used (the caller pays the zombox).
    void UseVideoForZomboxTicket();

    // --- Feeding the zombies and the pets' corn (game_model_feeding.cpp) -----------------------------------
    // An insta feed costs a gold for each tenth of hunger.
    int GetInstaFeedPrice() const;
    // The zombies fed full at once, for the price in gold unless a video paid; false, with nothing changed, when the
    // gold is short.
    bool InstaFeed(bool pay);
    // A half or a crumb of ham eaten: the zombies a little fuller.
    void FeedHamPiece();
    // The zombies grow hungry over `seconds`, once the first plot is bought.
    void DigestFood(double seconds);
    // Each pet owned makes room for a corn more, and each rank makes the corn grow faster.
    int GetCornOnStackMax() const;
    double GetCornProduceTime() const;
    // Corn grows over `seconds` while the stack has room; the corn that grew is returned.
    int UpdateCorn(double seconds);
    // One corn more, never above the stack's capacity.
    void AcquireCorn();

    // --- Brain cocktails (game_model_cocktails.cpp) -------------------------------------------------------
    // One more of an ingredient or extra, up to the stock of 5; unless free it costs 1 gold.
    void BuyBrainCocktailIngredient(int ingredient, bool free);
    void BuyBrainCocktailExtras(int extra, bool free);
    // The ingredients grow back once the fourth plot is unlocked.
    void UpdateBrainCocktailIngredients(double seconds);
    // Making a cocktail: the recipe, its ingredients one unit a tap, the extras, the shake, ready to serve.
    void SelectBrainCocktailRecipeToMake(int recipe);
    void AddIngredientToSelectedBrainCocktail(int ingredient);
    void SelectBrainCocktailRecipeExtras();
    void AddExtrasToSelectedBrainCocktail(int extra);
    // Percent that a served cocktail pays a second card, by the extras added.
    int GetBrainCocktailDoublePuzzlePieceChance() const;
    void ShakeBrainCocktail();
    void BrainCocktailReady();
    // The cocktail served: counted, one animal card or now and then two, with their points, and the bar ready for
    // the next recipe. The cards are returned.
    int ServeBrainCocktail();

    // --- The world infection (game_model_infection.cpp) ---------------------------------------------------
    // The infectious cells spent on a continent, up to its people; the newly infected count for the achievement, and
    // a point for every 10000 of them.
    void InfectContinent(int continent);

    // --- Popcorn (game_model_popcorn.cpp) -----------------------------------------------------------------
    // Popcorn served: its time is added, and one time in four a zombox is won and counted; true when one was, for
    // the farm to drop it.
    bool ServePopcorn();

    // --- The cells extractor (game_model_cells.cpp) ---------------------------------------------------------
    // The gold that finishes the extraction or the rank-up now, and the gold of the next rank-up.
    int GetCellsExtractionFinishPrice() const;
    int GetCellsExtractorRankUpPrice() const;
    // Percent more cells at a rank, the machine's own when `rank` is negative.
    int GetCellsExtractorRankBonus(int rank) const;
    // A day of extraction of the cells that the plots hold now.
    void StartCellsExtraction(std::uint64_t cells);
    // The extraction or the rank-up finished at once for its gold; false, with nothing changed, when the gold is
    // short.
    bool FinishCellsExtractionForGold();
    // The extracted cells go to the wallet, and the machine waits for the next extraction.
    void CollectExtractedCells();
    // The day runs down; true when the extraction or the rank-up finished in these seconds.
    bool UpdateCellsExtraction(double seconds);
    // A rank-up paid in gold takes a day.
    void RankUpCellsExtractor();

    // --- The farm's own videos and the time-skip offer (game_model_videos.cpp) ---------------------------------
    // An offer began less than two hours ago and was not used.
    bool IsTimeSkipOfferOpen() const;
    // A new offer begins once the next is due, and an open one ends after two hours.
    TimeSkipOfferChange UpdateTimeSkipOffer();
    // The time skip's video watched: counted, logged and scored, and the offer is used; the plots' five minutes of
    // production are the farm's.
    void PayTimeSkipVideo();
    // The extractor's video watched: logged and scored; the farm takes its hours off the extraction.
    void PayCellsExtractorVideo();

private:
    class ServerClient;

    GameState state_;
    std::unique_ptr<ServerClient> server_;
    GameModelListener silent_;
    GameModelListener* listener_ = &silent_;
    bool sendFacebookDetails_ = false;  // the next fetched details go to the server even when unchanged

    void FBOnFetchMeDetails(bool success);

    // A stock one more unless full, for a gold unless free; true when it grew (game_model_cocktails.cpp).
    bool RestockBrainCocktail(int& stock, bool free, const char* reason);
    // An extraction ends with its cells to collect; a rank-up with the next rank and 100 points
    // (game_model_cells.cpp).
    void EndCellsExtraction();
    // The calendar's payments by kind (game_model_calendar.cpp).
    void PayDailyReward(const economy::DailyRewardClaim& claim);
    void PayDailyRewardTimeSkip(const economy::DailyRewardClaim& claim);
    void PayDailyRewardViruses(const engine::BigNumber& amount);
    void PayDailyRewardExtras(std::uint64_t rounds);
    void PayDailyRewardZombie();
    // The server date that the calendar was last told, and whether it was stale then.
    std::string toldServerDate_;
    bool toldServerDateStale_ = true;
    // BuyPurchasable's steps: the payment, then what the item does.
    bool PayFor(const Purchasable& item, const std::string& goldReason);
    void ApplyUpgrade(Upgrade& upgrade);
    void MarkProductionDirty(const Upgrade& upgrade);
    void CountUpgrade(const Upgrade& upgrade);
    void RankUpPet(PetItem& pet);
    void RankUpBabe(BabeItem& babe);
    std::vector<Upgrade*> GetFirst10Upgrades(economy::UpgradeList list);
    // ChooseZombieForPlot's steps; `step` is the tutorial's step before.
    void OpenPlotFeatures(int plot, bool firstPurchase, TutorialStep step);
    void UnlockPlot(int plot);
    // The plots handed, or nine locked ones.
    const FarmPlots& Plots() const;

    const FarmPlots* plots_ = nullptr;
};
