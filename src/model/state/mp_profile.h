// The player's identity on the game server, the score and the war season as the server reported them: what the
// server client reads and changes, and the main screen saves with the game, each under its own name.
#pragma once

#include <string>

#include "model/state/war.h"

class Archive;

struct MPProfile {
    std::string UserId;
    std::string FBUserId;
    std::string FBUserName;      // confirmed by the server
    std::string FBUserNameTemp;  // waiting to be sent
    std::string PlayerName;      // confirmed by the server
    std::string PlayerNameTemp;  // waiting to be sent
    int AvatarId = 0;
    int AvatarIdTemp = -1;  // -1: none waiting
    int WarSeason = -1;     // -1 none heard of yet, 0 no season running
    std::string WarSeasonDateTime;
    std::string WarSeasonTimeZone;
    bool WarParticipatedInAtLeastOneSeason = false;
    bool NeedToUpdateGame = false;
    int Score = 0;
    int ScoreSubmitted = -1;
    int WarScore = 0;
    // The hash saved beside the war score (HashString of the score in decimal and the server cookie); the next
    // session reply checks the score against it.
    std::string WarScoreH;
    bool WSCL = false;  // restored from the cloud: no score goes to the server
    double MPLastGetMeRankTimestamp = 0.0;
    // When the score was last handed to the server; the main loop submits again a minute later.
    double LastSubmitScoreTimestamp = 0.0;
    // The final position in the season that just ended and the war score it was reached with, kept until the
    // season-end dialog has paid for them, also across a restart of the game.
    int EndedSeasonRank = kNoRank;
    int EndedSeasonScore = 0;

    // Not saved: the player's text for this season from the session reply; empty before the first session. The
    // war score is saved only with it.
    std::string ServerCookie;
    // Not saved: set by a reset, so that the next save stores the war score 0 even without a cookie.
    bool WarScoreResetPending = false;

    void Persist(Archive& archive);
};
