#include "server/ranking.h"

namespace server {

void Ranking::Set(PlayerId player, std::int64_t score, std::int64_t reached, Camp camp) {
    Remove(player);
    if (score <= 0) return;
    const Place place{score, reached, player};
    order_.insert(place);
    entries_.emplace(player, Entry{place, camp});
    TotalOf(camp) += score;
}

void Ranking::SetCamp(PlayerId player, Camp camp) {
    const auto found = entries_.find(player);
    if (found == entries_.end() || found->second.camp == camp) return;
    TotalOf(found->second.camp) -= found->second.place.score;
    TotalOf(camp) += found->second.place.score;
    found->second.camp = camp;
}

std::int64_t Ranking::RankOf(PlayerId player) const {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return 0;
    return static_cast<std::int64_t>(order_.order_of_key(found->second.place)) + 1;
}

std::int64_t Ranking::ScoreOf(PlayerId player) const {
    const auto found = entries_.find(player);
    return found == entries_.end() ? 0 : found->second.place.score;
}

void Ranking::Clear() {
    order_.clear();
    entries_.clear();
    iosTotal_ = androidTotal_ = 0;
}

void Ranking::Remove(PlayerId player) {
    const auto found = entries_.find(player);
    if (found == entries_.end()) return;
    order_.erase(found->second.place);
    TotalOf(found->second.camp) -= found->second.place.score;
    entries_.erase(found);
}

}  // namespace server
