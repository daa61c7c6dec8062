// The tutorial's step and the one-time hints and introductions.
#pragma once

class Archive;

inline constexpr int kTutorialDone = 13;
// What the hint hand points at; none before the first hint.
inline constexpr int kNoHand = -1;

struct Tutorial {
    int CurrentTutorialStep = 0;  // 0 before the tutorial, 13 when it is done
    bool SpinAndWinHandIntroDone = false;
    bool RuruzivuraHandIntroDone = false;
    bool BrainCocktailsHandIntroDone = false;
    bool CatGiftIntroDone = false;
    bool CloudSyncIntroDone = false;
    bool CommandosIntroDone = false;
    bool CommandosNewIntroDone = false;
    int VirusCollectBonusInfoDoneCount = 0;  // shown at most three times
    int VirusCollectBonusInfoNextCounter = 0;

    // Not saved.
    int HandState = kNoHand;
    double TutorialMessageTime = 0.0;

    void Persist(Archive& archive);
};
