/*
 * Draws two bonus rows, a hint and a small picture, all made anew at each showing. OnShow lays out
 * the nodes first and fills in the model's figures last, so a bonus that changes while the dialog
 * is open appears at the next opening. After that only the pointer is moved, by update, once the
 * window has come to rest.
 */
#include "dialogs/zombie_heads_layer.h"

#include <string>

#include "app/dialog_builders.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"

namespace {

constexpr int kZText = 94;
constexpr float kTextScale = 0.7f;
// Names grow right from -390 and values grow left from 390, so both columns keep their outer edges
// whatever the text.
constexpr float kNamesX = -390.0f;
constexpr float kValuesX = 390.0f;
constexpr float kPerHeadY = 320.0f;
constexpr float kTotalY = 250.0f;
constexpr engine::Color3B kHintPlateColour{0, 62, 109};
constexpr engine::Vec2 kHintPlate{0.0f, -420.0f};
constexpr float kPointerY = -100.0f;
// The pointer's swing, in units right of the centre, and its pace.
constexpr float kSwingLeft = 0.0f;
// Where a unit is one pixel, 20 units at 60 a second take a third of a second each way.
constexpr float kSwingRight = 20.0f;
constexpr float kSwingPerSecond = 60.0f;

}  // namespace

bool ZombieHeadsLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("ZOMBIE HEADS!");
    GetTitle()->SetScale(0.8f);
    return true;
}

// OnShow replaces the starting text with the model's figure before it returns.
engine::Label* ZombieHeadsLayer::AddValue(engine::Vec2 position) {
    auto value = ui::Text("2%", ui::At(position.x, position.y), kTextScale, ui::kOutlinedFont);
    value->SetAnchorPoint({1.0f, 0.5f});
    value->SetColor(ui::kYellow);
    return AddForShow(std::move(value), kZText);
}

void ZombieHeadsLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    // The new pointer starts at the left end, so it must head right whichever way the last showing
    // ended.
    pointerDirection_ = 1.0f;
    for (const auto& [text, y] :
         {std::pair{"Production Bonus per Head", kPerHeadY}, std::pair{"Total Production Bonus", kTotalY}}) {
        auto name = ui::Text(text, ui::At(kNamesX, y), kTextScale);
        name->SetAnchorPoint({0.0f, 0.5f});
        AddForShow(std::move(name), kZText);
    }
    perHead_ = AddValue({kValuesX, kPerHeadY});
    total_ = AddValue({kValuesX, kTotalY});
    auto plate = ui::Picture("label.png", ui::At(kHintPlate.x, kHintPlate.y));
    plate->SetColor(kHintPlateColour);
    AddForShow(std::move(plate), kZWindow);
    AddForShow(ui::Text("Sacrifice zombies to get heads!", ui::At(kHintPlate.x, kHintPlate.y), kTextScale), kZText);
    AddForShow(ui::Picture("ui_harvest_zombie.png", ui::At(-240.0f, kPointerY)), kZWindow);
    pointer_ = AddForShow(ui::Picture("ui_harvest_pointer.png", ui::At(kSwingLeft, kPointerY)), kZWindow);
    AddForShow(ui::Picture("ui_harvest_heads.png", ui::At(240.0f, -110.0f)), kZWindow);

    perHead_->SetString(std::to_string(Model().GetZombieHeadsProductionBonusPerHead()) + "%");
    total_->SetString(
        GameManager::FormatBigNumberTextShortWithPostfix(Model().GetZombieHeadsTotalProductionBonus(), true, true) +
        "%");
}

void ZombieHeadsLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // Still while the window slides in.
    if (!pointer_ || !IsVisible() || GetWindow()->GetNumberOfRunningActions() > 0) return;
    const float left = ui::At(kSwingLeft, 0.0f).x;
    const float right = ui::At(kSwingRight, 0.0f).x;
    float x = pointer_->GetPosition().x + pointerDirection_ * kSwingPerSecond * dt;
    // An end counts only when the pointer is heading for it, so starting on the left limit does
    // not turn it round. Overshoot is cut off: 0.4 short of the right limit, a step of 1 would
    // land 0.6 beyond, so the pointer is put on the limit and sent back.
    if (pointerDirection_ > 0.0f && x >= right) {
        x = right;
        pointerDirection_ = -1.0f;
    } else if (pointerDirection_ < 0.0f && x <= left) {
        x = left;
        pointerDirection_ = 1.0f;
    }
    pointer_->SetPositionX(x);
}
