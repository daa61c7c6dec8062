// The game itself, apart from any screen: the state by concern, the catalogues, the rules that change them, and the
// server client through which it plays online. It shows nothing and plays nothing; what happened is told to its
// listener, and the farm's view answers with what the player sees and hears. Every screen is handed the one model
// when it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/big_number.h"
#include "model/state/game_state.h"

class MPServer;
class MPSurroundings;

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

private:
    class ServerClient;

    GameState state_;
    std::unique_ptr<ServerClient> server_;
    GameModelListener silent_;
    GameModelListener* listener_ = &silent_;
    bool sendFacebookDetails_ = false;  // the next fetched details go to the server even when unchanged

    void FBOnFetchMeDetails(bool success);
};
