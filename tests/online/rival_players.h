// Other players of the game's own server, each a server client of its own that the test plays: they join the
// running season, take a name, and score in it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mp_fixture.h"

namespace mptest {

class RivalPlayers {
public:
    // A player who starts a session, names itself when a name is given, and submits its war points when it has any.
    TestClient& Join(const std::string& id, const std::string& name, int warScore) {
        auto& other = *players_.emplace_back(std::make_unique<TestClient>(id));
        other.MPStartSession(nullptr, MPSessionMode::Start);
        Finish();
        if (!name.empty()) {
            other.MPSetPlayerName(name, nullptr);
            Finish();
        }
        if (warScore > 0) {
            other.Profile().WarScore = warScore;
            other.Profile().Score = warScore;
            other.MPUpdateScore(nullptr, "");
            Finish();
        }
        return other;
    }
    // They leave before the game does: their requests go through the game's connection to the server.
    void Clear() { players_.clear(); }

private:
    std::vector<std::unique_ptr<TestClient>> players_;
};

}  // namespace mptest
