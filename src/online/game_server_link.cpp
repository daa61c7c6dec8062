/*
 * Keeps the program's one server link and joins the endpoint address from it.
 */
#include "online/game_server_link.h"

#include <utility>

namespace {

constexpr const char* kEndpointPath = "/scripts/mpserver.php";

GameServerLink& Link() {
    static GameServerLink link;
    return link;
}

}  // namespace

void SetGameServerLink(GameServerLink link) {
    while (!link.baseUrl.empty() && link.baseUrl.back() == '/') link.baseUrl.pop_back();
    Link() = std::move(link);
}

const GameServerLink& GetGameServerLink() { return Link(); }

std::string GameServerEndpoint() {
    const std::string& base = Link().baseUrl;
    // The path brings its own slash, which is why SetGameServerLink cuts those at the base's end.
    return base.empty() ? std::string() : base + kEndpointPath;
}
