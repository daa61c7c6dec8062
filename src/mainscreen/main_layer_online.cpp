// Online play on the main screen: what each group of a season's final position pays. The war award, the Facebook
// login and the friends added to play with are the model's (model/game_model_online.cpp).
#include "mainscreen/main_layer.h"
#include "online/war/war_rewards.h"

int MainLayer::GetWarRewardsGroupByPosition(int rank) { return war::GetRewardGroup(rank); }
int MainLayer::GetWarRewardType(int group, int slot) { return war::GetRewardKind(group, slot); }
int MainLayer::GetWarRewardCount(int group, int slot) { return war::GetRewardCount(group, slot); }
