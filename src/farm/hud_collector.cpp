/*
 * Flies an icon from one point to another and reports the landing to the farm. Setup stores both
 * ends and adds a fresh icon, Tick places the node by elapsed time, and on landing OnDone passes
 * the collector itself to the farm. The subclasses choose the picture and, where needed, hold what
 * the flight carries.
 */
#include "farm/hud_collector.h"

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/sprite.h"

bool HUDCollector::init() {
    if (!GameObject::init()) return false;
    icon_ = nullptr;
    return true;
}

void HUDCollector::Setup(engine::Vec2 from, engine::Vec2 to, const std::string& image) {
    GameObject::Setup(nullptr, 0);
    flightTime_ = 0.0f;
    from_ = from;
    to_ = to;
    auto icon = engine::Sprite::Create(image);
    icon->SetScale(1.0f);
    icon->SetRotation(0.0f);
    icon_ = Add(std::move(icon));
    Place(from);
}

// Writes both the GameObject's position and the node's; the icon is a child of the node and moves
// with it.
void HUDCollector::Place(engine::Vec2 point) {
    GameObject::SetPosition(point, false);
    engine::Node::SetPosition(point);
}

bool HUDCollector::Tick(float dt) {
    if (!GameObject::Tick(dt)) return false;
    flightTime_ += dt;
    // The 2 is 1 / kFlightTime, so both must change together: after 0.125 s t is 0.25, a quarter
    // of the way.
    const float t = 2.0f * flightTime_;
    if (t >= 1.0f) {
        OnDone();
        return false;
    }
    Place(from_ + (to_ - from_) * t);
    return true;
}

void HUDCollector::OnDone() { Farm().OnHUDCollectorDone(this); }

void HUDCollector::Cleanup() {
    // Setup makes a new icon each time, so the old one must go before the collector is used again.
    if (icon_) {
        icon_->RemoveFromParent();
        icon_ = nullptr;
    }
    GameObject::Cleanup();
}

std::shared_ptr<VirusCollector> VirusCollector::create() { return Make<VirusCollector>(); }
std::shared_ptr<StarCollector> StarCollector::create() { return Make<StarCollector>(); }
std::shared_ptr<HeadCollector> HeadCollector::create() { return Make<HeadCollector>(); }
std::shared_ptr<EpicCoinCollector> EpicCoinCollector::create() { return Make<EpicCoinCollector>(); }
std::shared_ptr<WarPointsCollector> WarPointsCollector::create() { return Make<WarPointsCollector>(); }
std::shared_ptr<CellCollector> CellCollector::create() { return Make<CellCollector>(); }

void VirusCollector::Setup(engine::Vec2 from, engine::Vec2 to, bool toDancer) {
    HUDCollector::Setup(from, to, "icon_virus.png");
    toDancer_ = toDancer;
}

void StarCollector::Setup(engine::Vec2 from, engine::Vec2 to, int count) {
    HUDCollector::Setup(from, to, "player_level_star.png");
    // Set anew for each flight, since a pooled collector still holds the last count, or 0 after
    // TakeCount.
    count_ = count;
}

void HeadCollector::Setup(engine::Vec2 from, engine::Vec2 to) {
    HUDCollector::Setup(from, to, "hud_stats_icon_head.png");
}

void EpicCoinCollector::Setup(engine::Vec2 from, engine::Vec2 to, int amount) {
    HUDCollector::Setup(from, to, "icon_epic_coin.png");
    amount_ = amount;
}

void WarPointsCollector::Setup(engine::Vec2 from, engine::Vec2 to) {
    HUDCollector::Setup(from, to, "icon_war_point.png");
}

void CellCollector::Setup(engine::Vec2 from, engine::Vec2 to) { HUDCollector::Setup(from, to, "icon_cells.png"); }
