/*
 * Builds the summary window of a raid's takings. OnShow reads the three totals from the raid
 * state, turns them into text and stacks them as rows of amount and icon under a picture and a
 * heading. The content is made anew for each showing, so the figures are those of the moment the
 * window opens. The labels are remembered in amounts_ until OnHide clears it, so GetAmounts yields
 * null pointers before the first showing and after each hiding.
 */
#include "dialogs/commando_attack_aftermath_layer.h"

#include "app/big_number_text.h"
#include "app/game_app.h"
#include "app/menu_item_tags.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"

namespace {

using engine::BigNumber;
using engine::Vec2;

constexpr float kRowGap = 10.0f;
constexpr std::array<const char*, 3> kIcons{"icon_virus.png", "icon_cells.png", "icon_war_point.png"};
constexpr std::array<float, 3> kIconScales{1.0f, 1.0f, 0.8f};
// Each step is measured from the row above, the first from the heading: at scale 1 the rows stand
// 120, 220 and 320 units below it.
constexpr std::array<float, 3> kRowBelow{120.0f, 100.0f, 100.0f};

}  // namespace

bool CommandoAttackAftermathLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("COMMANDO ATTACK AFTERMATH");
    GetTitle()->SetScale(0.7f);
    return true;
}

void CommandoAttackAftermathLayer::OnShow() {
    ScheduleUpdate();
    const float s = S();
    const engine::Size screen = engine::Director::Get().GetDesignSize();
    const float middle = screen.width / 2.0f;
    const Vec2 picture{middle, screen.height / 2.0f + 180.0f * s};
    AddForShow(engine::Sprite::Create("ui_commando_intro.png"), kZWindow)->SetPosition(picture);
    auto title = engine::Label::CreateWithBMFont("You collected:", "font.fnt");
    title->SetPosition({middle, picture.y - 240.0f * s});
    title->SetScale(0.7f);
    const float titleY = AddForShow(std::move(title), kZWindow)->GetPosition().y;

    std::array<std::string, 3> texts{"0", "0", "0"};
    {
        const auto& raid = Model().State().raid;
        // The order must match kIcons, since the loop below pairs texts and icons by index.
        texts = {FormatBigNumberTextShortWithPostfix(raid.CommandoAttackVirusesCollected, false, true),
                 FormatBigNumberTextShortWithPostfix(BigNumber(raid.CommandoAttackCellsCollected), true, true),
                 FormatBigNumberTextShortWithPostfix(BigNumber(raid.CommandoAttackWarPointsCollected), true, true)};
    }
    float y = titleY;
    for (std::size_t row = 0; row < kIcons.size(); ++row) {
        y -= kRowBelow[row] * s;
        auto icon = engine::Sprite::Create(kIcons[row]);
        icon->SetAnchorPoint({1.0f, 0.5f});
        icon->SetScale(kIconScales[row]);
        auto amount = engine::Label::CreateWithBMFont(texts[row], "font.fnt");
        amount->SetAnchorPoint({0.0f, 0.5f});
        amount->SetScale(0.9f);
        // The amount stands left of its icon, the pair centred.
        const float half = (amount->GetContentSize().width * amount->GetScale() + kRowGap * s +
                            icon->GetContentSize().width * icon->GetScale()) /
                           2.0f;
        // The amount is anchored at its left edge and the icon at its right. With a drawn amount
        // of 90, a gap of 10 and an icon of 60, half is 80: the amount runs from -80 to 10 and the
        // icon from 20 to 80 about the middle.
        amount->SetPosition({middle - half, y});
        icon->SetPosition({middle + half, y});
        AddForShow(std::move(icon), kZWindow);
        amounts_[row] = AddForShow(std::move(amount), kZWindow);
    }
    MessageWindowLayer::OnShow();
}

void CommandoAttackAftermathLayer::OnHide() {
    amounts_.fill(nullptr);
    MessageWindowLayer::OnHide();
}

void CommandoAttackAftermathLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    // Handled here in full; the return keeps the base from acting on the same press.
    if (item->GetTag() == MENU_ITEM_GET_GOLD) {
        OnBack(false);
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}
