// One row of the war-season leaderboard, as the war tab shows it.
#pragma once

#include <string>
#include <utility>

struct MPUserDetails {
    static constexpr int kNoOs = -1;

    MPUserDetails() = default;
    MPUserDetails(std::string shownName, std::string facebookId, int points, int store, int avatar)
        : name(std::move(shownName)), socialId(std::move(facebookId)), score(points), avatarId(avatar), os(store) {}

    bool me = false;       // the player's own row
    std::string name;      // the player name, or the Facebook name of a player without one
    std::string socialId;  // Facebook user id; empty when none
    int score = 0;         // the season's war points
    int avatarId = 0;
    int rank = 0;    // 1 for the first
    int os = kNoOs;  // store code of the player's build: 2 Amazon, 3 Google Play, others the iOS camp
};
