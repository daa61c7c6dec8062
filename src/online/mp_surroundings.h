// What the server client reads and tells of the game around it: the build, the store, the player's Facebook
// login with its friends, and the platform's leaderboards. The game's managers answer in the running game; a
// test answers for them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/store_build.h"

class MPSurroundings {
public:
    virtual ~MPSurroundings() = default;

    virtual int GameId() const = 0;
    virtual std::string AppBuild() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual EAndroidPlatform StoreBuild() const = 0;

    virtual bool IsFacebookLoggedIn() const = 0;
    virtual std::string FacebookMeUserId() const = 0;
    // The logged-in player's own record shows this score beside the friends'.
    virtual void SetFacebookMeScore(int score) = 0;
    // The social ids of the friends, in the manager's order.
    virtual std::vector<std::string> FacebookFriendIds() const = 0;
    // Gives the score to the first friend of that id in the manager's current list; nothing when none has it.
    virtual void SetFacebookFriendScore(const std::string& socialId, int score) = 0;

    virtual void SubmitLeaderboardScore(const std::string& leaderboardId, int score) = 0;
};

// The running game's managers.
std::unique_ptr<MPSurroundings> MakeGameSurroundings();
