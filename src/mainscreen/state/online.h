// The player's identity on the game server, the war season the server reported, and the social links.
#pragma once

#include <string>
#include <vector>

class Archive;

struct OnlineProfile {
    std::string UserId;
    std::string PlayerName;
    std::string PlayerNameTemp;  // chosen, not yet accepted
    std::string FBUserId;
    std::string FBUserName;
    std::string FBUserNameTemp;
    int AvatarId = 0;
    int AvatarIdTemp = -1;
    int Score = 0;
    int ScoreSubmitted = -1;
    int WarSeason = -1;  // -1 until the server answers, 0 while no season runs
    std::string WarSeasonDateTime;
    std::string WarSeasonTimeZone;
    int WarScore = 0;
    std::string WarScoreH;  // checked against WarScore at the next session start
    bool WSCL = false;      // loaded from the cloud: scores are not submitted
    bool WarParticipatedInAtLeastOneSeason = false;
    bool NeedToUpdateGame = false;
    double MPLastGetMeRankTimestamp = 0.0;
    double LastSubmitScoreTimestamp = 0.0;

    // Not saved: the text the server returned when the session started; the war score is saved only with one.
    std::string ServerCookie;
    // Not saved: set by a reset, so that the next save stores the war score 0 even without a cookie.
    bool WarScoreResetPending = false;

    void Persist(Archive& archive);
};

struct Social {
    bool FacebookConnectRewardDone = false;
    bool FacebookLikeDone = false;
    std::vector<std::string> FBAddedFriendsIds;
    bool UpdateFBFriendsProfilePicturesCache = true;
    double UpdateFBFriendsProfilePicturesCacheTimestamp = 0.0;
    bool UpdateFBWarProfilePicturesCache = true;
    double UpdateFBWarProfilePicturesCacheTimestamp = 0.0;

    void Persist(Archive& archive);
};
