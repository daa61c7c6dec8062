// Online play on the main screen: the server client's hooks, the war rewards and awards, and the Facebook login
// that the server knows with the friends added to play with.
#include <algorithm>
#include <string>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "mainscreen/main_layer.h"
#include "online/facebook_manager.h"
#include "online/game_server_link.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/war/war_rewards.h"
#include "platform/services.h"

namespace {

constexpr int kProductionBonusPerFriend = 2;  // percent
constexpr int kAchievementWarsTop100 = 26;
constexpr int kAchievementWarsGetAward = 27;
constexpr int kTop100 = 100;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

MultiplayerLayer* GetMultiplayerLayer() {
    MenuScene* scene = GameApp::sharedGameManager() ? GameApp::sharedGameManager()->GetMenuScene() : nullptr;
    return scene ? dynamic_cast<MultiplayerLayer*>(scene->GetMenuLayer(MENU_MULTIPLAYER)) : nullptr;
}

}  // namespace

// --- War ----------------------------------------------------------------------------------------------------

int MainLayer::GetWarRewardsGroupByPosition(int rank) { return war::GetRewardGroup(rank); }
int MainLayer::GetWarRewardType(int group, int slot) { return war::GetRewardKind(group, slot); }
int MainLayer::GetWarRewardCount(int group, int slot) { return war::GetRewardCount(group, slot); }

void MainLayer::CollectWarAward() {
    War& war = state_.war;
    switch (GetWarRewardType(GetWarRewardsGroupByPosition(state_.online.EndedSeasonRank), 0)) {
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

void MainLayer::OnWarSeasonRewardCollected() {
    MPProfile& online = state_.online;
    const int rank = online.EndedSeasonRank;
    if (rank == MPProfile::kNoRank) return;
    CollectWarAward();
    if (rank <= kTop100) model_->IncrementAchievement(kAchievementWarsTop100, 1);
    model_->IncrementAchievement(kAchievementWarsGetAward, 1);
    // The smaller number is the better place.
    War& war = state_.war;
    if (war.MeBestWarRank < 1 || rank < war.MeBestWarRank) {
        war.MeBestWarRank = rank;
        war.MeBestWarRankSeason = online.WarSeason - 1;
        war.MeBestWarRankScore = online.EndedSeasonScore;
    }
    // Paid: the season is never offered again, also after a restart.
    online.EndedSeasonRank = MPProfile::kNoRank;
    online.EndedSeasonScore = 0;
    SaveState(false);
}

// --- Facebook -----------------------------------------------------------------------------------------------

void MainLayer::FBUserLogIn(const std::string& facebookId) {
    MPProfile& online = state_.online;
    // Another account's friends are not this one's.
    if (!online.FBUserId.empty() && online.FBUserId != facebookId) state_.social.FBAddedFriendsIds.clear();
    online.FBUserId = facebookId;
}

void MainLayer::FBUserLogIn() {
    if (MultiplayerLayer* window = GetMultiplayerLayer()) window->FBUserLogIn();
}

void MainLayer::FBUserLogOut() {
    state_.online.FBUserId.clear();
    state_.online.FBUserName.clear();
    state_.social.FBAddedFriendsIds.clear();
    if (MultiplayerLayer* window = GetMultiplayerLayer()) window->FBUserLogOut();
}

void MainLayer::FBFetchMeDetails(bool forceSend) {
    sendFacebookDetails_ = forceSend;
    FacebookManager::Get()->FetchMeDetails([this](bool success) { FBOnFetchMeDetails(success); });
}

void MainLayer::FBOnFetchMeDetails(bool success) {
    FacebookManager* facebook = FacebookManager::Get();
    if (success) {
        FBUserLogIn(facebook->GetMeUserId());
        MPProfile& online = state_.online;
        const FacebookUserDetails* me = facebook->GetMeDetails();
        const std::string fetched = me ? me->name : std::string();
        // A forced send carries the fetched name, changed or not: an empty name would erase the confirmed one.
        if (fetched != online.FBUserName || sendFacebookDetails_) online.FBUserNameTemp = fetched;
        if (sendFacebookDetails_ || !online.FBUserNameTemp.empty()) Server().MPUpdateUserFBDetails();
    }
    facebook->FetchFriendsDetails(nullptr);
}

int MainLayer::GetPlayWithFriendsAddedCount() const { return static_cast<int>(state_.social.FBAddedFriendsIds.size()); }

int MainLayer::GetPlayWithFriendsProductionBonus() const {
    return kProductionBonusPerFriend * GetPlayWithFriendsAddedCount();
}

void MainLayer::UpdatePlayWithFriendsAddedList(const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        if (!IsUserOnAddedPlayWithFriendsList(id)) state_.social.FBAddedFriendsIds.push_back(id);
}

bool MainLayer::IsUserOnAddedPlayWithFriendsList(const std::string& id) const {
    const auto& list = state_.social.FBAddedFriendsIds;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void MainLayer::SetFacebookConnectRewardDone() {
    state_.social.FacebookConnectRewardDone = true;
    if (auto& analytics = platform::Services().analytics) analytics->LogEvent("facebook_connect", {});
}

void MainLayer::ClearUpdateFBFriendsProfilePicturesCache() {
    state_.social.UpdateFBFriendsProfilePicturesCache = false;
    state_.social.UpdateFBFriendsProfilePicturesCacheTimestamp = Now();
}

void MainLayer::ClearUpdateFBWarProfilePicturesCache() {
    state_.social.UpdateFBWarProfilePicturesCache = false;
    state_.social.UpdateFBWarProfilePicturesCacheTimestamp = Now();
}
