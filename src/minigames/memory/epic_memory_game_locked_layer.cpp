/*
 * Draws the notice that stands in for the memory game: a title, texts picked with a flag for
 * whether all epic zombies are unlocked, and a picture row in which two equal cards add up to an
 * epic coin. OnShow builds the nodes and schedules update, which swings the hand until OnHide
 * drops the pointer to it. The screen must be handed the mini-games' farm before it shows, because
 * OnShow reads through Games().
 */
#include <string>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "minigames/locked_notice.h"
#include "minigames/memory/epic_memory_game_layer.h"
#include "model/economy/collection.h"
#include "model/game_model.h"

namespace {

using engine::Vec2;

constexpr float kPointerSpeed = 60.0f;  // units a second
constexpr int kZPicture = minigames::kNoticeZPicture;
constexpr int kZText = minigames::kNoticeZText;
constexpr float kCardScale = 0.5f;

const minigames::NoticeTexts kTexts{
    "Unlock 4th plot to begin playing the epic memory game!",
    "Play the memory game to collect epic coins, and unlock epic zombies!",
    "You unlocked all epic zombies, stay tuned for new ones!",
    -200.0f,
};

}  // namespace

bool EpicMemoryGameLockedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("EPIC MEMORY GAME");
    return true;
}

void EpicMemoryGameLockedLayer::OnShow() {
    const float s = S();
    const engine::Size w = Window();
    const bool finished = Games().IsAllNonRegularZombiesUnlocked(economy::kZombieTypeEpic);
    minigames::AddNoticeTexts(*this, kTexts, finished);

    const float m = w.height / 2 + 20 * s;
    AddForShow(ui::Picture("ui_arcade_machine.png", {w.width / 2 - 320 * s, m}), kZPicture);
    pointer_ = AddForShow(ui::Picture("ui_harvest_pointer.png", {w.width / 2 - 160 * s, m}), kZPicture);
    // Both cards carry the same picture, as a found pair does. The row steps by 90 units: cards at
    // -10 and 170, "+" halfway at 80, "=" at 260 and the coin at 350.
    for (const float x : {-10.0f, 170.0f}) {
        AddForShow(ui::Picture("ui_memgame_card_front.png", {w.width / 2 + x * s, m}, kCardScale), kZPicture);
        AddForShow(ui::Picture("ui_memgame_card_icon22.png", {w.width / 2 + x * s, m}, kCardScale), kZText);
    }
    AddForShow(ui::Text("+", {w.width / 2 + 80 * s, m}, 1.0f, ui::kOutlinedFont), kZPicture);
    AddForShow(ui::Text("=", {w.width / 2 + 260 * s, m}, 1.0f, ui::kOutlinedFont), kZPicture);
    AddForShow(ui::Picture("icon_dailyreward_epic_coin.png", {w.width / 2 + 350 * s, m}), kZPicture);

    minigames::AddCollectedBand(*this, "icon_epic_coin.png", 1.0f, Model().State().wallet.EpicCoins);
    pointerDirection_ = 1.0f;
    ScheduleUpdate();
    MessageWindowLayer::OnShow();
}

void EpicMemoryGameLockedLayer::OnHide() {
    pointer_ = nullptr;
    MessageWindowLayer::OnHide();
}

// Once the window has slid in, the hand swings to and fro beside the arcade machine.
void EpicMemoryGameLockedLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    if (!pointer_ || GetWindow()->GetNumberOfRunningActions() > 0) return;
    const float s = S();
    const float left = Window().width / 2 - 160 * s;
    const float right = Window().width / 2 - 140 * s;
    float x = pointer_->GetPosition().x + kPointerSpeed * s * pointerDirection_ * dt;
    // A turn needs both the edge and the heading towards it, so the hand cannot flip twice at one
    // end. With s = 1 the track is 20 units, a third of a second each way; a 0.5 s frame would
    // move 30 and is held at the edge.
    if (x >= right && pointerDirection_ > 0.0f) {
        pointerDirection_ = -1.0f;
        x = right;
    } else if (x <= left && pointerDirection_ < 0.0f) {
        pointerDirection_ = 1.0f;
        x = left;
    }
    pointer_->SetPositionX(x);
}
