// The zombie cinema's tickets and the other videos' tickets.
#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/sprite.h"
#include "mainscreen/economy/videos.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr double kRefillSeconds = 28800.0;
constexpr int kTicketsPerRefill = 3;
constexpr float kGoldIconPop = 1.2f;
constexpr float kGoldIconPopSeconds = 0.5f;
constexpr float kGoldIconPopPeriod = 0.3f;

GameManager* Manager() { return GameApp::sharedGameManager(); }

}  // namespace

void MainLayer::UpdateRuruzivuraTickets(double seconds) {
    Tickets& tickets = state_.tickets;
    if (!tickets.RuruzivuraFirstTicketsDone || !(seconds > 0.0)) return;
    // Every eight hours three tickets, up to six; a long time away counts refill by refill.
    while (seconds > 0.0) {
        double step = std::min(seconds, kRefillSeconds);
        tickets.RuruzivuraAddTicketTimeLeft -= step;
        if (tickets.RuruzivuraAddTicketTimeLeft <= 0.0) {
            if (tickets.RuruzivuraTickets < kRuruzivuraMaxTickets) {
                tickets.RuruzivuraTickets =
                    std::min(tickets.RuruzivuraTickets + kTicketsPerRefill, kRuruzivuraMaxTickets);
                // A full house shows a new film.
                if (tickets.RuruzivuraTickets == kRuruzivuraMaxTickets && scene_.RuruzivuraPoster) {
                    const int poster = engine::Random::Next() % hud::kRuruzivuraPosters + 1;
                    Manager()->SpriteSetTexture(scene_.RuruzivuraPoster, hud::RuruzivuraPosterName(poster));
                }
            }
            // The rest of the step runs on the new clock; an overdue clock (a damaged save) uses nothing.
            step = std::max(step + tickets.RuruzivuraAddTicketTimeLeft, 0.0);
            tickets.RuruzivuraAddTicketTimeLeft = kRefillSeconds;
        }
        seconds -= step;
    }
}

void MainLayer::OnRuruzivuraWatchAd() {
    Tickets& tickets = state_.tickets;
    economy::UseTicket(tickets.RuruzivuraTickets, tickets.RuruzivuraAddTicketTimeLeft, kRuruzivuraMaxTickets);
    AddGold(economy::kCinemaVideoGold, true);
    if (engine::Random::Next() % 100 < economy::kCinemaZomboxChance) AcquireZombox(false, "ruruzivura");
    if (engine::Sprite* icon = hud_.HUDGoldIcon) {
        icon->StopAllActions();
        icon->SetScale(kGoldIconPop);
        icon->Run(engine::EaseElasticOut(engine::ScaleTo(kGoldIconPopSeconds, 1.0f), kGoldIconPopPeriod));
    }
    IncrementAchievement(ACHIEVEMENT_WATCH_ADS_FOR_GOLD, std::uint64_t{1});
    Manager()->PlayAudio("collect_gold", false, 1.0f, false);
}

void MainLayer::OnVideoForZomboxWatchAd() {
    Tickets& tickets = state_.tickets;
    economy::UseTicket(tickets.VideoForZomboxTickets, tickets.VideoForZomboxAddTicketTimeLeft,
                       kVideoForZomboxMaxTickets);
    VideoAdWatchedNow("zombox");
}

// TODO(time skips): the offer goes, every plot produces 300 s at once and the payout starts.
void MainLayer::PayTimeSkipVideo() {}
