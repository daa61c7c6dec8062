// The ranked players of one season, kept in memory by the SQLite store so that a rank among many players is found at
// once. The file holds the same scores; a ranking is rebuilt from it when first needed.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <unordered_map>

#include "server/store.h"

namespace server {

class Ranking {
public:
    // Sets a player's war score, reached at the given moment of the server's write order, in the given camp. A score
    // of 0 or below takes the player out of the ranking.
    void Set(PlayerId player, std::int64_t score, std::int64_t reached, Camp camp);
    // Moves a ranked player's score to another camp.
    void SetCamp(PlayerId player, Camp camp);
    // 1 for the best; 0 for a player who is not ranked.
    std::int64_t RankOf(PlayerId player) const;
    // The ranked score; 0 for a player who is not ranked.
    std::int64_t ScoreOf(PlayerId player) const;
    std::int64_t CampTotal(Camp camp) const { return camp == Camp::Ios ? iosTotal_ : androidTotal_; }
    std::size_t Size() const { return order_.size(); }
    void Clear();

private:
    // Higher scores first; of equal scores the one reached first.
    struct Place {
        std::int64_t score;
        std::int64_t reached;
        PlayerId player;
        bool operator<(const Place& other) const {
            if (score != other.score) return score > other.score;
            if (reached != other.reached) return reached < other.reached;
            return player < other.player;
        }
    };
    struct Entry {
        Place place;
        Camp camp;
    };
    using OrderTree = __gnu_pbds::tree<Place, __gnu_pbds::null_type, std::less<Place>, __gnu_pbds::rb_tree_tag,
                                       __gnu_pbds::tree_order_statistics_node_update>;

    void Remove(PlayerId player);
    std::int64_t& TotalOf(Camp camp) { return camp == Camp::Ios ? iosTotal_ : androidTotal_; }

    OrderTree order_;
    std::unordered_map<PlayerId, Entry> entries_;
    std::int64_t iosTotal_ = 0;
    std::int64_t androidTotal_ = 0;
};

}  // namespace server
