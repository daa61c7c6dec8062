// How far the player has come: plots, level and its stars, the season, and the counters that pay score.
#pragma once

class Archive;

inline constexpr int kLastPlot = 8;

struct Progress {
    int CSCounter = 0;  // saves to the cloud
    int CLCounter = 0;  // loads from the cloud
    double PlayTimeStartTime = 0.0;
    int Season = 0;  // 1 from the first load on
    int ZombiePlotsUnlocked = 0;
    int UnclaimedZomboxCount = 0;
    int ExchangeVirusForZomboxCount = 0;
    int PlayerLevel = 0;
    int PlayerLevelCounter = 0;  // stars towards the next level
    // The stars of a level-up batch waiting to fly to the HUD.
    int PlayerLevelCollectStarsStackCur = 0;
    int PlayerLevelCollectStarsStackMax = 0;
    int PlayerLevelCollectStarsRemaining = 0;
    int PlayerLevelCollectStarsFromPlot = 0;
    // What the score rules carry over: infected people below 10000, and collects towards the tenth.
    int ScoreCalcInfectReminder = 0;
    int ScoreCalcCollectVirusCounter = 0;

    void Persist(Archive& archive);
};
