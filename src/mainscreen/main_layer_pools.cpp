// The short-lived objects of the farm: taken from their pools, set up where they appear, and given back when
// they are done.
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/clock.h"
#include "mainscreen/farm_pools.h"
#include "mainscreen/main_layer.h"
#include "mainscreen/side_feature_parts.h"

namespace {

// Draw orders of the short-lived objects on the main screen.
constexpr int kZCollectors = 89;
constexpr int kZCollectorsInDialog = 102;
constexpr int kZHearts = 82;
constexpr int kZHeartsInDialog = 101;
constexpr int kZItemCollect = 106;
constexpr int kZBloodDrops = 54;
constexpr int kZFleshDrops = 81;
constexpr int kZConfettiInDialog = 106;

constexpr engine::Color3B kWhite{255, 255, 255};

// The hearts' spread below is centred only if the draws run from 0 to 1.
float Unit() { return static_cast<float>(engine::Random::Unit()); }

// Puts an object that is a node of its own into `parent` at `at`.
void Place(GameObject* object, engine::Node* parent, int z, engine::Vec2 at) {
    // Two positions are written, the one kept by GameObject and the one of the engine::Node base.
    // The qualified names call each version directly, past any override.
    object->GameObject::SetPosition(at, false);
    object->engine::Node::SetPosition(at);
    // An object already under the right parent is not added again, so `z` takes effect only on a
    // fresh AddChild. Under another parent it is detached first, since a node can have just one.
    if (object->GetParent() != parent) {
        if (object->GetParent()) object->RemoveFromParent();
        parent->AddChild(object->Self(), z);
    }
}

}  // namespace

std::shared_ptr<FarmPools> MakeFarmPools(EffectsFarm& effects, FarmScreen& screen) {
    return std::make_shared<FarmPools>(effects, screen);
}

// Counterpart of the Spawn methods: the object goes back to its pool first and then leaves its
// parent, if it has one. Null is ignored.
void MainLayer::MoveToTrash(GameObject* object) {
    if (!object) return;
    pools_->GiveBack(object);
    if (object->GetParent()) object->RemoveFromParent();
}

// Plain form: white, with scale, speed and duration factors of 1 and the direction (0, 1).
void MainLayer::SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                 const std::string& icon) {
    SpawnItemCollect(parent, position, text, icon, kWhite, 1.0f, 1.0f, 1.0f, {0.0f, 1.0f});
}

void MainLayer::SpawnItemCollect(engine::Node* parent, engine::Vec2 position, const std::string& text,
                                 const std::string& icon, engine::Color3B colour, float scale, float speedFactor,
                                 float durationFactor, engine::Vec2 direction) {
    // Take can return null, and then nothing appears. The spawners here all check for it, so a
    // caller must not count on an object showing up.
    ItemCollect* item = pools_->itemCollects.Take();
    if (!item) return;
    item->Setup(position, text, icon, colour, scale, speedFactor, durationFactor, direction);
    // The position is used as it stands in the chosen parent's coordinates; nothing is converted
    // between the layer and a dialog.
    Place(item, parent ? parent : this, kZItemCollect, position);
}

void MainLayer::SpawnVirusCollector(engine::Vec2 from, engine::Vec2 to, bool toDancer) {
    if (VirusCollector* collector = pools_->virusCollectors.Take()) {
        collector->Setup(from, to, toDancer);
        Place(collector, this, kZCollectors, from);
    }
}

void MainLayer::SpawnStarCollector(engine::Vec2 from, engine::Vec2 to, int count) {
    if (StarCollector* collector = pools_->starCollectors.Take()) {
        collector->Setup(from, to, count);
        Place(collector, this, kZCollectors, from);
    }
}

void MainLayer::SpawnCellCollector(engine::Vec2 from, engine::Vec2 to) {
    if (CellCollector* collector = pools_->cellCollectors.Take()) {
        collector->Setup(from, to);
        Place(collector, this, kZCollectors, from);
    }
}

void MainLayer::SpawnHeadCollector(engine::Vec2 from, engine::Vec2 to) {
    if (HeadCollector* collector = pools_->headCollectors.Take()) {
        collector->Setup(from, to);
        Place(collector, this, kZCollectors, from);
    }
}

void MainLayer::SpawnWarPointsCollector(engine::Vec2 from, engine::Vec2 to) {
    if (WarPointsCollector* collector = pools_->warPointsCollectors.Take()) {
        collector->Setup(from, to);
        Place(collector, this, kZCollectors, from);
    }
}

// Without a parent the coins fly on the layer at draw order 89. Under any other node they get 102;
// passing the layer itself counts as no dialog.
void MainLayer::SpawnEpicCoinCollector(engine::Vec2 from, engine::Vec2 to, engine::Node* parent, int amount) {
    engine::Node* into = parent ? parent : this;
    if (EpicCoinCollector* collector = pools_->epicCoinCollectors.Take()) {
        collector->Setup(from, to, amount);
        Place(collector, into, into == this ? kZCollectors : kZCollectorsInDialog, from);
    }
}

void MainLayer::SpawnHeart(int plot) { SpawnHeartOver(GetZombiePlotPosition(plot), 80.0f, 180.0f); }

void MainLayer::SpawnHeartForCommando(engine::Vec2 commando) { SpawnHeartOver(commando, 60.0f, 220.0f); }

// Shared by plots and commandos, which differ only in how wide the hearts scatter and how high
// above the base they start.
void MainLayer::SpawnHeartOver(engine::Vec2 base, float spread, float rise) {
    Heart* heart = pools_->hearts.Take();
    if (!heart) return;
    heart->Setup();
    // With a spread of 80, a draw of 0.25 gives 80 * 0.25 - 40 = -20, left of the base. With a
    // rise of 180, a draw of 0.5 gives y = 190. Both are scaled by S() afterwards.
    const float x = spread * Unit() - spread / 2.0f;
    const float y = 20.0f * Unit() + rise;
    Place(heart, this, kZHearts, base + engine::Vec2{x, y} * S());
}

// The heart appears exactly at `at`, with no scatter. A null node falls back to the layer but
// keeps the dialog's draw order.
void MainLayer::SpawnHeartForMsgWnd(engine::Node* node, engine::Vec2 at) {
    Heart* heart = pools_->hearts.Take();
    if (!heart) return;
    heart->Setup();
    Place(heart, node ? node : this, kZHeartsInDialog, at);
}

// Drops do not go through Place: their position and draw order are passed to Setup instead.
void MainLayer::SpawnBloodDrop(engine::Vec2 at, float angle, float ground, float speedFactor) {
    if (BloodDrop* drop = pools_->bloodDrops.Take()) drop->Setup(at, angle, ground, kZBloodDrops, speedFactor);
}

void MainLayer::SpawnFleshDrop(engine::Vec2 at, float angle, float scale) {
    if (FleshDrop* drop = pools_->fleshDrops.Take()) drop->Setup(at, angle, kZFleshDrops, scale);
}

// The node only selects the draw order: 54 for the layer, 106 for anything else, null included.
void MainLayer::SpawnConfettiDrop(engine::Vec2 at, float angle, float ground, float speedFactor, engine::Node* node) {
    const int z = node == this ? kZBloodDrops : kZConfettiInDialog;
    if (ConfettiDrop* drop = pools_->confettiDrops.Take()) drop->Setup(at, angle, ground, z, speedFactor);
}

// Credits what stars and coins still in flight carry, without waiting for them to land. The other
// collectors are set up without an amount, so they have nothing to pay here.
void MainLayer::PayCollectorsInFlight() {
    for (const auto& star : pools_->starCollectors.Active()) state_.progress.PlayerLevelCounter += star->TakeCount();
    for (const auto& coins : pools_->epicCoinCollectors.Active()) AddEpicCoins(coins->TakeAmount());
}

// The side features are optional; without them only the farm's own pools count.
std::size_t MainLayer::CountIdlePooledNodes() const {
    return pools_->FreeNodeCount() + (sideFeatures_ ? sideFeatures_->IdlePooledNodeCount() : 0);
}

void MainLayer::SpawnBulletShell(engine::Vec2 at, float floor) {
    if (BulletShell* shell = pools_->bulletShells.Take()) shell->Setup(this, at, floor);
}

void MainLayer::AcquireZombox(int count, const std::string& source) { model_->AcquireZombox(count, source); }

// The type of the first argument picks the overload: a bool means one zombox, quiet or shown,
// while an int is a count and shows nothing. The literal 1 below therefore reaches the counting
// version and does not call this one again.
void MainLayer::AcquireZombox(bool quiet, const std::string& source) {
    AcquireZombox(1, source);
    if (!quiet) DropZombox();
}

// Sound and picture only: the zombox is credited elsewhere, by AcquireZombox or the model. The
// sound plays even when the pool has no object to give.
void MainLayer::DropZombox() {
    constexpr int kZDroppedZombox = 89;
    PlaySound("zombox_drop");
    Zombox* zombox = pools_->zomboxes.Take();
    if (!zombox) return;
    zombox->Setup(Zombox::kDropped, Zombox::kDefaultPercent);
    if (zombox->GetParent() != this) {
        if (zombox->GetParent()) zombox->RemoveFromParent();
        AddChild(zombox->Self(), kZDroppedZombox);
    }
}
