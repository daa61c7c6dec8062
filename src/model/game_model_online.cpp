// Online play in the model: the war season's award and rewards, and the Facebook login that the server knows with
// the friends added to play with.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "model/game_events.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "online/war/war_rewards.h"

namespace {

constexpr int kProductionBonusPerFriend = 2;  // percent
constexpr int kAchievementWarsTop100 = 26;
constexpr int kAchievementWarsGetAward = 27;
constexpr int kTop100 = 100;

}  // namespace

// --- War ----------------------------------------------------------------------------------------------------

void GameModel::CollectWarAward() {
    War& war = state_.war;
    // The reward follows from EndedSeasonRank, so this has to run while that rank is still set. A
    // reward that is neither trophy nor medal counts nothing.
    switch (war::GetRewardKind(war::GetRewardGroup(state_.online.EndedSeasonRank), 0)) {
        case war::WAR_REWARD_TROPHY_1ST:
            ++war.AwardWarTrophy1stCount;
            break;
        case war::WAR_REWARD_TROPHY_2ND:
            ++war.AwardWarTrophy2ndCount;
            break;
        case war::WAR_REWARD_TROPHY_3RD:
            ++war.AwardWarTrophy3rdCount;
            break;
        case war::WAR_REWARD_MEDAL:
            ++war.AwardWarMedalCount;
            break;
        default:
            break;
    }
}

void GameModel::OnWarSeasonRewardCollected() {
    MPProfile& online = state_.online;
    const int rank = online.EndedSeasonRank;
    // The rank doubles as the mark of an unpaid season. It is cleared at the end, so a second call
    // stops here and cannot count the award twice.
    if (rank == kNoRank) return;
    CollectWarAward();
    if (rank <= kTop100) IncrementAchievement(kAchievementWarsTop100, 1);
    IncrementAchievement(kAchievementWarsGetAward, 1);
    // The smaller number is the better place.
    War& war = state_.war;
    // A best rank below 1 means there is none yet. With a best of 12, a 5 replaces it, while
    // another 12 keeps the earlier season and its score.
    if (war.MeBestWarRank < 1 || rank < war.MeBestWarRank) {
        war.MeBestWarRank = rank;
        // WarSeason is taken to have moved on already: if it reads 8, the rank belongs to season
        // 7.
        war.MeBestWarRankSeason = online.WarSeason - 1;
        war.MeBestWarRankScore = online.EndedSeasonScore;
    }
    // Paid: the season is never offered again, also after a restart.
    online.EndedSeasonRank = kNoRank;
    online.EndedSeasonScore = 0;
    // Asked for last, so that what is saved holds both the award and the cleared rank.
    listener_->OnSaveWanted();
}

// --- Facebook -----------------------------------------------------------------------------------------------

void GameModel::FBUserLogIn(const std::string& facebookId) {
    MPProfile& online = state_.online;
    // Another account's friends are not this one's.
    if (!online.FBUserId.empty() && online.FBUserId != facebookId) state_.social.FBAddedFriendsIds.clear();
    online.FBUserId = facebookId;
}

void GameModel::FBUserLogOut() {
    state_.online.FBUserId.clear();
    state_.online.FBUserName.clear();
    state_.social.FBAddedFriendsIds.clear();
}

void GameModel::FBFetchMeDetails(bool forceSend) {
    // Kept in a member because the callback is told only about success, and set first in case the
    // answer comes at once. The callback holds a bare pointer to this model, which must outlive
    // the request.
    sendFacebookDetails_ = forceSend;
    FacebookManager::Get()->FetchMeDetails([this](bool success) { FBOnFetchMeDetails(success); });
}

void GameModel::FBOnFetchMeDetails(bool success) {
    FacebookManager* facebook = FacebookManager::Get();
    // A failed fetch leaves the login and the name as they were, but the friends are still asked
    // for below.
    if (success) {
        FBUserLogIn(facebook->GetMeUserId());
        MPProfile& online = state_.online;
        const FacebookUserDetails* me = facebook->GetMeDetails();
        // Missing details are treated as an empty name.
        const std::string fetched = me ? me->name : std::string();
        // A forced send carries the fetched name, changed or not: an empty name would erase the confirmed one.
        if (fetched != online.FBUserName || sendFacebookDetails_) online.FBUserNameTemp = fetched;
        // A name left in FBUserNameTemp by an earlier fetch is sent as well, even when this one
        // brought nothing new.
        if (sendFacebookDetails_ || !online.FBUserNameTemp.empty()) Server().MPUpdateUserFBDetails();
    }
    facebook->FetchFriendsDetails(nullptr);
}

int GameModel::GetPlayWithFriendsAddedCount() const { return static_cast<int>(state_.social.FBAddedFriendsIds.size()); }

int GameModel::GetPlayWithFriendsProductionBonus() const {
    // In percent and without an upper limit here: three added friends give 6.
    return kProductionBonusPerFriend * GetPlayWithFriendsAddedCount();
}

void GameModel::UpdatePlayWithFriendsAddedList(const std::vector<std::string>& ids) {
    // The check sees the ids added a moment ago, so an id given twice enters once. Friends that
    // are absent from the new ids stay on the list.
    for (const std::string& id : ids)
        if (!IsUserOnAddedPlayWithFriendsList(id)) state_.social.FBAddedFriendsIds.push_back(id);
}

bool GameModel::IsUserOnAddedPlayWithFriendsList(const std::string& id) const {
    const auto& list = state_.social.FBAddedFriendsIds;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void GameModel::SetFacebookConnectRewardDone() {
    state_.social.FacebookConnectRewardDone = true;
    game_events::LogEvent("facebook_connect", {});
}

void GameModel::ClearUpdateFBFriendsProfilePicturesCache() {
    // The flag is lowered and the moment noted together; the war pictures below keep their own
    // flag and time.
    state_.social.UpdateFBFriendsProfilePicturesCache = false;
    state_.social.UpdateFBFriendsProfilePicturesCacheTimestamp = engine::Now();
}

void GameModel::ClearUpdateFBWarProfilePicturesCache() {
    state_.social.UpdateFBWarProfilePicturesCache = false;
    state_.social.UpdateFBWarProfilePicturesCacheTimestamp = engine::Now();
}
