// The game server that the client talks to, and the secret that signs its requests. The program sets it once at
// start, before the game is made; without a server every request fails on a later frame and the game plays on.
#pragma once

#include <string>

struct GameServerLink {
    std::string baseUrl;  // "http://127.0.0.1:PORT"; empty when the game runs without a server
    std::string secret;   // shared with the server; never sent, logged, shown or stored
};

void SetGameServerLink(GameServerLink link);
const GameServerLink& GetGameServerLink();

// The address of the server's one endpoint; empty without a server.
std::string GameServerEndpoint();
