// The tutorial's step and the one-time hints and introductions.
#pragma once

class Archive;

// The tutorial's steps, the one place where they are numbered: the number is the saved "CurrentTutorialStep".
// Each is named for what the step asks of the player; the step moves on when it is done.
enum class TutorialStep : int {
    NotStarted = 0,          // the welcome comes first
    SpawnFirstZombie = 1,    // tap the first plot and choose a zombie
    CollectTenViruses = 2,   //
    SpawnMoreZombies = 3,    // with the spawn button
    UnlockSecondPlot = 4,    // collect its price
    SpawnOnSecondPlot = 5,   //
    Collect500Viruses = 6,   //
    AutomateFirstPlot = 7,   // buy the first upgrade in the main menu
    ServePopcorn = 8,        // after a video
    Collect100KViruses = 9,  //
    WatchBellyDance = 10,    // after a video
    Collect20MViruses = 11,  //
    UnlockSixthPlot = 12,    // and place its first zombie
    Done = 13,
};

// The step after `step`; the last stays.
constexpr TutorialStep NextTutorialStep(TutorialStep step) {
    return step >= TutorialStep::Done ? TutorialStep::Done : static_cast<TutorialStep>(static_cast<int>(step) + 1);
}
// What the hint hand points at; none before the first hint.
inline constexpr int kNoHand = -1;

// A tutorial message has been read once it has been up this long: its hint comes back, later steps move on.
inline constexpr double kTutorialMessageReadSeconds = 15.0;

struct Tutorial {
    TutorialStep CurrentTutorialStep = TutorialStep::NotStarted;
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
    double TutorialMessageTime = 0.0;  // seconds the message has been up; read after kTutorialMessageReadSeconds

    void Persist(Archive& archive);
};
