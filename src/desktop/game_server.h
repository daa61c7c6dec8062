// The game server that the game plays with, as the command line chose it: one inside the game on a free
// loopback port, with its data beside the saved game and a fresh secret each run; one elsewhere, named by its
// address, with the secret from MOLDACRE_SECRET; or none, and the game plays on without.
#pragma once

#include <atomic>
#include <string>

#include "desktop/options.h"
#include "server/http_server.h"

namespace desktop {

class GameServerHost {
public:
    GameServerHost() = default;
    ~GameServerHost();
    GameServerHost(const GameServerHost&) = delete;
    GameServerHost& operator=(const GameServerHost&) = delete;

    // Starts or names the server and tells the game's client where it is. False, with one line for the player,
    // when the game cannot play with the server that was asked for.
    bool Start(const ServerChoice& choice, const std::string& dataDir, std::string* error);
    // Hands the game clock's time to the server inside the game, which reads it from its own threads. Called on
    // the game's thread before each frame and after the clock jumps.
    void SyncClock();
    void Stop();

    // The port of the server inside the game; 0 when there is none.
    int EmbeddedPort() const { return embedded_.Port(); }

private:
    bool StartEmbedded(const std::string& dataDir);

    std::atomic<double> now_ = 0.0;
    server::EmbeddedServer embedded_;
};

}  // namespace desktop
