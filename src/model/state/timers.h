// Wall-clock stamps (seconds, 0 for never) and the countdowns of the boosts.
#pragma once

class Archive;

struct Timers {
    double LastSaveTimestamp = 0.0;
    double LastDoubleOfflineVirusesTime = 0.0;
    double LastSacrificeTime = 0.0;
    double LastRewardStatsBragTime = 0.0;
    double VideoAdWatchedLastTime = 0.0;
    double NextTimeSkipWithVideoAdTime = 0.0;
    double TimeSkipWithVideoAdStartTime = 0.0;  // 0 while no offer runs
    double NextFreeSpinAndWinTime = 0.0;
    double NextFreeEpicMemGameTime = 0.0;
    double PopcornStandActivatedRemainingTime = 0.0;  // seconds of popcorn boost left

    // Not saved.
    double BellyDanceRemainingTime = 0.0;
    double ShowTimestamp = 0.0;  // the screen was last shown or the app last returned

    void Persist(Archive& archive);
};
