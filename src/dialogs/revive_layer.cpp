/*
 * Offers two ways to deal with a plot of killed zombies: revive them for gold, or choose a new
 * zombie for the plot. SetPlot has to come before the showing, since OnShow reads the plot and the
 * count to build prices, icons and the picture row. While the window is up, update keeps the price
 * icons in step with their buttons and swings the pointer. OnHide drops the pointers to what was
 * made for that showing; the buttons stay.
 */
#include "dialogs/revive_layer.h"

#include <string>

#include "app/big_number_text.h"
#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/choose_zombie_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "farm/zombie_plot.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;

constexpr const char* kText =
    "Where were you boss when those zombie hater commandos killed your zombies, huh? It's not late to get them "
    "back now, all of them, with the viruses they produced!";
// Low enough that three lines clear the title ribbon.
constexpr float kTextAbove = 330.0f;
constexpr float kTextScale = 0.5f;
constexpr float kReviveBelow = 270.0f;
constexpr float kStartOverBelow = 402.0f;
constexpr float kButtonLabelScale = 0.6f;
constexpr float kIconAbove = 6.0f;
constexpr int kZIcons = 102;
// The picture row: a grave, the pointer and the zombie that would come back, each on its shadow.
constexpr Vec2 kLeftShadow{-220.0f, -92.0f};
constexpr Vec2 kRightShadow{220.0f, -92.0f};
constexpr Vec2 kGraveAboveShadow{0.0f, 10.0f};
constexpr Vec2 kPointerAt{0.0f, 18.0f};
constexpr float kPointerRight = 20.0f;
constexpr float kPointerSpeed = 60.0f;
// Beside the revived zombie's feet, not over them.
constexpr Vec2 kCountFromShadow{120.0f, 30.0f};
constexpr float kCountScale = 0.8f;

}  // namespace

bool ReviveLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("VIVE LA ZOMBIES?");
    GetTitle()->SetScale(0.8f);
    return true;
}

void ReviveLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.labelScale = kButtonLabelScale;
    reviveButton_ = AddButton(items, kTagRevive, "Revive killed zombies for 2", ui::At(0.0f, -kReviveBelow), style);
    startOverButton_ =
        AddButton(items, kTagStartOver, "Start over from scratch for 0", ui::At(0.0f, -kStartOverBelow), style);
    // Anchored at the left middle, so that a label starts at its x when LayPriceOnButton lines it
    // up with an icon. The texts given above are replaced at each showing.
    for (MyMenuItem* button : {reviveButton_, startOverButton_}) button->SetLabelAnchorPoint({0.0f, 0.5f});
}

void ReviveLayer::SetPlot(int plot, int killedCount) {
    plot_ = plot;
    killedCount_ = killedCount;
}

// The text is set before the row is laid out, because the row's width depends on it. The icon is
// added to the window and not to the button, which is why FollowPress has to move it; the returned
// pointer is valid for this showing.
engine::Sprite* ReviveLayer::LayPriceOnButton(MyMenuItem* button, const std::string& text, const std::string& icon) {
    const float s = S();
    button->SetLabelText(text);
    auto picture = engine::Sprite::Create(icon);
    ui::LayButtonRow(*button, *picture, kIconAbove * s, kIconAbove * s, ui::kIconGap * s);
    return AddForShow(std::move(picture), kZIcons);
}

void ReviveLayer::OnShow() {
    ScheduleUpdate();
    pointerDirection_ = 1.0f;
    const ZombiePlot* plot = Dialogs().GetZombiePlot(plot_);
    // Its top line, as the other dialogs' texts, stands under the title.
    AddForShow(ui::BodyText(kText, ui::At(0.0f, kTextAbove), kTextScale), kZContent);

    reviveIcon_ = LayPriceOnButton(reviveButton_, "Revive killed zombies for " + std::to_string(kReviveGold),
                                   "btn_icon_gold.png");
    const engine::BigNumber price = Dialogs().GetPlotStartOverPrice(plot_);
    // An exact match is enough. The result picks the icon and enables the button, and MenuCallback
    // relies on that: it does not compare the price again. The revive button stays enabled, since
    // a press without enough gold has its own dialog.
    const bool affordable = Model().State().wallet.Viruses >= price;
    startOverIcon_ = LayPriceOnButton(
        startOverButton_, "Start over from scratch for " + FormatBigNumberTextShortWithPostfix(price, false, true),
        affordable ? "btn_icon_virus.png" : "icon_virus_disabled.png");
    startOverButton_->SetEnabled(affordable);

    const Vec2 left = ui::At(kLeftShadow);
    const Vec2 right = ui::At(kRightShadow);
    AddForShow(engine::Sprite::Create("ui_element_shadow.png"), kZWindow)->SetPosition(left);
    engine::Sprite* grave = AddForShow(engine::Sprite::Create("plot_rip.png"), kZContent);
    grave->SetAnchorPoint({0.5f, 0.0f});
    grave->SetPosition(left + kGraveAboveShadow);
    AddForShow(engine::Sprite::Create("ui_element_shadow.png"), kZWindow)->SetPosition(right);
    pointer_ = AddForShow(engine::Sprite::Create("ui_harvest_pointer.png"), kZWindow);
    pointer_->SetPosition(ui::At(kPointerAt));
    countLabel_ = AddForShow(engine::Label::CreateWithBMFont("+" + std::to_string(killedCount_), "font_outlined.fnt"),
                             kZContent + 1);
    countLabel_->SetScale(kCountScale);
    countLabel_->SetPosition(right + kCountFromShadow * S());
    // Without a plot, or with a negative zombie type, the shadow and count stand alone and zombie_
    // stays null.
    if (plot && plot->GetZombieType() >= 0) {
        auto zombie = engine::Node::Make<Zombie>();
        zombie->Setup(static_cast<ZombieType>(plot->GetZombieType()), plot->GetZombieIndex());
        zombie->SetPosition(right);
        zombie_ = AddForShow(std::move(zombie), kZContent);
    }
    MessageWindowLayer::OnShow();
}

// Repeats the button's press shift for an icon that is not its child: 6 units above the button's y
// at rest, 6 below while pressed. At scale 1 and a button y of 100, that is 106 and 94. Null
// icons, as after OnHide, are skipped.
void ReviveLayer::FollowPress(engine::Sprite* icon, const MyMenuItem* button) const {
    if (!icon || !button) return;
    const float up = kIconAbove * S();
    icon->SetPositionY(button->GetPosition().y + (button->IsSelected() ? -up : up));
}

void ReviveLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    FollowPress(reviveIcon_, reviveButton_);
    FollowPress(startOverIcon_, startOverButton_);
    if (!pointer_ || GetWindow()->GetNumberOfRunningActions() > 0) return;
    // Once the window is in, the pointer swings between the middle and 20 units right of it.
    const float s = S();
    const float middle = ui::At(0.0f, 0.0f).x;
    const float right = middle + kPointerRight * s;
    // Speed times dt keeps the pace independent of the frame rate: 20 units at 60 per second take
    // a third of a second each way. The clamp stops a long frame from overshooting: at scale 1 and
    // 19 units from the middle, a dt of 0.05 s would reach 22, so x becomes 20 and the direction
    // turns.
    float x = pointer_->GetPosition().x + kPointerSpeed * s * pointerDirection_ * dt;
    if (pointerDirection_ > 0.0f && x >= right) {
        x = right;
        pointerDirection_ = -1.0f;
    } else if (pointerDirection_ < 0.0f && x <= middle) {
        x = middle;
        pointerDirection_ = 1.0f;
    }
    pointer_->SetPositionX(x);
}

void ReviveLayer::OnHide() {
    // Cleanup needs the zombie, so it comes before the pointer is cleared and before the base
    // OnHide.
    if (zombie_) zombie_->Cleanup();
    zombie_ = nullptr;
    pointer_ = nullptr;
    countLabel_ = nullptr;
    reviveIcon_ = startOverIcon_ = nullptr;
    MessageWindowLayer::OnHide();
}

void ReviveLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    if (item->GetTag() == kTagRevive) {
        // Exactly 2 gold is enough. With less, the dialog stays unanswered and names itself as the
        // menu to come back to; otherwise it is left first and the revival follows.
        if (Model().State().wallet.Gold < kReviveGold) {
            // The not-enough-gold dialog gives way to this one again.
            Farm().ShowNotEnoughGold(MENU_REVIVE, -1);
        } else {
            OnBack(false);
            Dialogs().ReviveKilledZombies(plot_);
        }
    } else if (item->GetTag() == kTagStartOver) {
        // The picker learns its plot before it is opened. No viruses are taken here; this step
        // only leads to the choice of a zombie.
        MenuScene* scene = Manager().GetMenuScene();
        if (auto* picker = scene ? dynamic_cast<ChooseZombieLayer*>(scene->GetMenuLayer(MENU_CHOOSE_ZOMBIE)) : nullptr)
            picker->SetupForPlot(plot_);
        OnBack(false);
        Farm().ShowOverlayMenu(MENU_CHOOSE_ZOMBIE, -1, -1);
    }
    MessageWindowLayer::MenuCallback(item);
}
