// The player's war ranks and the awards of finished seasons.
#pragma once

#include <string>

class Archive;

// A rank the server has not given: no war season played, or none ended.
inline constexpr int kNoRank = -1;

struct War {
    int MeWarRank = kNoRank;
    int MeWarRankPrev = kNoRank;
    int MeBestWarRank = kNoRank;
    int MeBestWarRankSeason = kNoRank;
    int MeBestWarRankScore = kNoRank;
    int AwardWarTrophy1stCount = 0;
    int AwardWarTrophy2ndCount = 0;
    int AwardWarTrophy3rdCount = 0;
    int AwardWarMedalCount = 0;  // places 4 to 10

    // Loading clears the four award counts unless their hash matches.
    void Persist(Archive& archive);
};

// The hash saved beside the award counts: 40 lower-case hex digits of SHA-1 over the counts and a salt.
std::string AwardsHash(const War& war);
