/*
 * Shows an introduction to the commandos with a picture, a column of reward icons and a pointer
 * that slides sideways beside the picture. CreateMenuItems must run before OnShow, because the
 * text and pictures are placed by their distance from okButton_. OnShow creates the pointer and
 * starts updates, update moves it frame by frame, and OnHide drops it so that later updates leave
 * it alone.
 */
#include "dialogs/commandos_intro_layer.h"

#include "app/game_app.h"
#include "app/menu_item_tags.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;

constexpr const char* kText =
    "Some commandos are preparing an attack! Tap or swipe to punch them and collect rewards! The attack has three "
    "phases: preparation (they need to eat some sandwiches), the actual attack where they practice shooting your "
    "zombies, and the last phase, the retreat.";
constexpr float kButtonBelow = 402.0f;
constexpr float kTextWidth = 800.0f;
constexpr float kTextScale = 0.5f;
// Both limits are offsets to the right of the window's centre, so the pointer travels between 170
// and 190.
constexpr float kPointerRight = 190.0f;
constexpr float kPointerLeft = 170.0f;
constexpr float kPointerSpeed = 60.0f;
constexpr float kIconColumn = 450.0f;
constexpr float kIconRow = 120.0f;

}  // namespace

bool CommandosIntroLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("COMMANDOS");
    GetTitle()->SetScale(0.8f);
    return true;
}

void CommandosIntroLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.pictures = "btn";
    okButton_ = AddButton(items, MENU_ITEM_CLOSE, "I got it", WindowCentre() - Vec2{0.0f, kButtonBelow * S()}, style);
}

void CommandosIntroLayer::OnShow() {
    ScheduleUpdate();
    const float s = S();
    const Vec2 centre = WindowCentre();
    const float buttonY = okButton_->GetPosition().y;

    // The wrap width is divided by the text scale because the label is shrunk afterwards: at
    // screen scale 1 the lines wrap at 1600 and are drawn 800 wide.
    auto text =
        engine::Label::CreateWithBMFont(kText, "font.fnt", kTextWidth * s / kTextScale, engine::TextAlign::Center);
    // Anchored at the top, so longer text grows downwards from a fixed upper edge.
    text->SetAnchorPoint({0.5f, 1.0f});
    text->SetScale(kTextScale);
    text->SetPosition({centre.x, buttonY + 780.0f * s});
    AddForShow(std::move(text), kZContent);

    const Vec2 picture{centre.x - 140.0f * s, buttonY + 270.0f * s};
    AddForShow(engine::Sprite::Create("ui_commando_intro.png"), kZWindow)->SetPosition(picture);
    pointer_ = AddForShow(engine::Sprite::Create("ui_harvest_pointer.png"), kZWindow);
    // The pointer starts on its right limit while heading right, so the first step that moves it
    // clamps it there and turns it round.
    pointer_->SetPosition({centre.x + kPointerRight * s, picture.y});
    pointerDirection_ = 1.0f;

    const float column = picture.x + kIconColumn * s;
    AddForShow(engine::Sprite::Create("icon_virus.png"), kZWindow)->SetPosition({column, picture.y + kIconRow * s});
    AddForShow(engine::Sprite::Create("icon_cells.png"), kZWindow)->SetPosition({column, picture.y});
    engine::Sprite* points = AddForShow(engine::Sprite::Create("icon_war_point.png"), kZWindow);
    points->SetPosition({column, picture.y - kIconRow * s});
    points->SetScale(0.8f);
    MessageWindowLayer::OnShow();
}

void CommandosIntroLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // The pointer rests while the window runs actions, and there is none to move outside a
    // showing.
    if (!pointer_ || GetWindow()->GetNumberOfRunningActions() > 0) return;
    // The pointer swings to and fro over 20 units.
    const float s = S();
    const float right = WindowCentre().x + kPointerRight * s;
    const float left = WindowCentre().x + kPointerLeft * s;
    // Moving by elapsed time keeps the speed independent of the frame rate: 20 units at 60 a
    // second take a third of a second each way.
    float x = pointer_->GetPosition().x + kPointerSpeed * s * pointerDirection_ * dt;
    // The position is clamped as the direction turns, so a long frame cannot carry the pointer
    // away. From 170, half a second would lead to 200, but it stops at 190 and heads left.
    if (pointerDirection_ > 0.0f && x >= right) {
        pointerDirection_ = -1.0f;
        x = right;
    } else if (pointerDirection_ < 0.0f && x <= left) {
        pointerDirection_ = 1.0f;
        x = left;
    }
    pointer_->SetPositionX(x);
}

void CommandosIntroLayer::OnHide() {
    pointer_ = nullptr;
    MessageWindowLayer::OnHide();
}

void CommandosIntroLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    if (item->GetTag() == MENU_ITEM_CLOSE) {
        OnBack(false);
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}
