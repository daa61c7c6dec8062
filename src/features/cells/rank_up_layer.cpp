/*
 * Shows the extractor's rank as lit stars and a bonus text, and offers the next rank for gold.
 * CreateMenuItems must have made the button before OnShow runs, since OnShow adds the nodes and
 * then calls UpdateMenuItem, which uses it. While the dialog is shown, update calls UpdateMenuItem
 * each frame, and shownRank_ lets that redraw texts and stars through ShowRank only when the rank
 * in the model has changed.
 */
#include "features/cells/rank_up_layer.h"

#include <string>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "features/dialog_layout.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

// Has to match kStars: ShowRank lights one star per rank, so a higher top would leave ranks
// without a star.
constexpr int kTopRank = 10;
constexpr ButtonStyle kRankUpButton{"btn_big", "font.fnt", 0.8f};
constexpr float kLabelUp = 6.0f;
constexpr std::uint8_t kDimmedIcon = 127;
constexpr int kZIcon = 102;
// Places from the screen's centre.
constexpr engine::Vec2 kBodyText{0.0f, 338.0f};
constexpr float kBodyScale = 0.6f;
constexpr float kBodyWidth = 800.0f;
constexpr engine::Vec2 kBonusPanel{0.0f, -64.0f};
constexpr engine::Vec2 kCaption{0.0f, 36.0f};
constexpr engine::Vec2 kStarPanel{0.0f, -200.0f};
constexpr float kTextScale = 0.7f;
// Ten stars 60 apart end at -270 + 9 * 60 = 270, so the row is centred; another count or step
// needs another start.
constexpr float kFirstStarX = -270.0f;
constexpr float kStarStep = 60.0f;
constexpr float kStarScale = 1.3f;
constexpr engine::Color3B kPanelColour{0, 62, 109};
constexpr engine::Color3B kLit{244, 255, 0};
constexpr engine::Color3B kUnlit{128, 128, 128};
constexpr std::uint8_t kUnlitOpacity = 150;

}  // namespace

bool RankUpCellsExtractorLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("EXTRACTOR RANK UP");
    return true;
}

void RankUpCellsExtractorLayer::CreateMenuItems(MenuItems& items) {
    button_ = AddButton(items, kRankUpTag, "Next rank for", features::MainButtonPosition(), kRankUpButton);
    button_->SetLabelAnchorPoint({0.0f, 0.5f});
}

int RankUpCellsExtractorLayer::Rank() const { return Model().State().cells.CellsExtractorRank; }

void RankUpCellsExtractorLayer::OnShow() {
    ScheduleUpdate();
    auto body = engine::Label::CreateWithBMFont(
        "Rank up the extractor to get more cells from your zombies! More cells mean more infected humans!", "font.fnt",
        0.0f, engine::TextAlign::Center);
    // It hangs from its top line, as the body texts of the dialogs do.
    body->SetAnchorPoint({0.5f, 1.0f});
    body->SetPosition(ui::At(kBodyText));
    body->SetScale(kBodyScale);
    // The wrap width is in the label's own units, before scaling: 800 / 0.6 is about 1333, which
    // the scale of 0.6 brings back to 800 on screen.
    body->SetMaxLineWidth(kBodyWidth * S() / kBodyScale);
    AddForShow(std::move(body), kZContent);
    auto gold = engine::Sprite::Create("btn_icon_gold.png");
    gold->SetAnchorPoint({1.0f, 0.5f});
    goldIcon_ = AddForShow(std::move(gold), kZIcon);
    for (engine::Vec2 panel : {kBonusPanel, kStarPanel})
        AddForShow(ui::Picture("label.png", ui::At(panel)), kZWindow)->SetColor(kPanelColour);
    bonusText_ = AddForShow(ui::Text("", ui::At(kBonusPanel), kTextScale), kZContent);
    bonusText_->SetColor(kLit);
    caption_ = AddForShow(ui::Text("next rank bonus", ui::At(kCaption), kTextScale), kZContent);
    for (int i = 0; i < kStars; ++i) {
        const engine::Vec2 at = ui::At({kFirstStarX + kStarStep * static_cast<float>(i), kStarPanel.y});
        stars_[static_cast<std::size_t>(i)] = AddForShow(ui::Picture("star.png", at), kZContent);
        stars_[static_cast<std::size_t>(i)]->SetScale(kStarScale);
    }
    // A value outside the ranks makes the UpdateMenuItem call below fill the new texts and stars
    // through ShowRank.
    shownRank_ = -1;
    UpdateMenuItem();
    MessageWindowLayer::OnShow();
}

// These nodes belong to one showing. With the pointers null, ShowRank and UpdateMenuItem return
// early until the next OnShow; button_ is kept, as it comes from CreateMenuItems.
void RankUpCellsExtractorLayer::OnHide() {
    UnscheduleUpdate();
    goldIcon_ = nullptr;
    bonusText_ = caption_ = nullptr;
    stars_.fill(nullptr);
    MessageWindowLayer::OnHide();
}

void RankUpCellsExtractorLayer::ShowRank() {
    if (!bonusText_) return;
    const int rank = Rank();
    shownRank_ = rank;
    const std::string now = std::to_string(Features().GetCellsExtractorRankBonus(-1));
    // At rank 4 this reads as the present bonus, then the bonus of rank 5. At rank 10 only the
    // present one is shown, so a bonus for rank 11 is not asked for.
    bonusText_->SetString(rank < kTopRank ? "+" + now + "%  >>>  +" +
                                                std::to_string(Features().GetCellsExtractorRankBonus(rank + 1)) + "%"
                                          : "max rank = +" + now + "%");
    caption_->SetVisible(rank < kTopRank);
    for (int i = 0; i < kStars; ++i) {
        engine::Sprite* star = stars_[static_cast<std::size_t>(i)];
        star->SetColor(i < rank ? kLit : kUnlit);
        star->SetOpacity(i < rank ? 255 : kUnlitOpacity);
    }
}

void RankUpCellsExtractorLayer::UpdateMenuItem() {
    if (!goldIcon_) return;
    // A rank-up that ended while the dialog is open shows the new rank and the new price.
    if (Rank() != shownRank_) ShowRank();
    const bool top = Rank() >= kTopRank;
    button_->SetVisible(!top);
    goldIcon_->SetVisible(!top);
    // Leaving here also means that no price is asked for beyond the top rank.
    if (top) return;
    const std::string label = "Next rank for " + std::to_string(Features().GetCellsExtractorRankUpPrice());
    if (button_->GetLabelText() != label) button_->SetLabelText(label);
    // The coin is a sprite of the layer, not a part of the button, so it is moved by hand: 6 units
    // up at rest, 6 down while the button is pressed.
    ui::LayButtonRow(*button_, *goldIcon_, kLabelUp * S(), (button_->IsSelected() ? -kLabelUp : kLabelUp) * S(),
                     ui::kIconGap * S());
    // Only an idle extractor can start a rank-up.
    const bool idle = Model().State().cells.CellsExtractionState == 0;
    button_->SetEnabled(idle);
    goldIcon_->SetOpacity(idle ? 255 : kDimmedIcon);
}

void RankUpCellsExtractorLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    UpdateMenuItem();
}

void RankUpCellsExtractorLayer::MenuCallback(engine::Node* item) {
    // Rank and extractor state are read again at the press, as both can change while the dialog is
    // open.
    if (item && item->GetTag() == kRankUpTag && Rank() < kTopRank && Model().State().cells.CellsExtractionState == 0) {
        OnBack(false);
        // Gold equal to the price is enough; one less leads to the not-enough-gold dialog instead.
        if (Model().State().wallet.Gold < Features().GetCellsExtractorRankUpPrice())
            Farm().ShowNotEnoughGold(MENU_RANK_UP_CELLS_EXTRACTOR, -1);
        else
            Features().RankUpCellsExtractor();
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}
