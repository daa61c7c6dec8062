// The Facebook links of the player: the one-time rewards, the friends added to play with, and when the profile
// pictures are fetched again. The identity on the game server is the server client's profile.
#pragma once

#include <string>
#include <vector>

class Archive;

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
