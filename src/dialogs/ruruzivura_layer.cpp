/*
 * Offers gold for watching a trailer, or says that the cinema is closed. OnShow builds the nodes
 * of both faces at once, and ShowFace switches between them by visibility. Since the cinema or the
 * video supply can change while the window is open, update compares CanOffer with the face on view
 * and switches when they differ. After the video, HandleVideoAdDidHide reports the watch and shows
 * the gold being collected.
 */
#include "dialogs/ruruzivura_layer.h"

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/videos.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;

constexpr Vec2 kButton{0.0f, -402.0f};
constexpr Vec2 kHeader{0.0f, 94.0f};
constexpr Vec2 kOffer{0.0f, -182.0f};
constexpr Vec2 kReward{0.0f, -262.0f};
constexpr Vec2 kClosed{0.0f, -258.0f};
constexpr Vec2 kComeBack{0.0f, -312.0f};

}  // namespace

bool RuruzivuraLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("RURUZIVURA");
    GetTitle()->SetScale(0.8f);
    return true;
}

void RuruzivuraLayer::CreateMenuItems(MenuItems& items) {
    ButtonStyle style;
    style.labelScale = 0.8f;
    playButton_ = AddButton(items, MENU_ITEM_WATCH_VIDEO, "Play trailer", ui::At(kButton), style);
}

bool RuruzivuraLayer::CanOffer() const { return Dialogs().IsRuruzivuraOpen() && Manager().CanShowVideoAd(); }

// The button's visibility serves as the record of the current face, so there is no separate flag
// to keep in step.
bool RuruzivuraLayer::ShowsOffer() const { return playButton_ && playButton_->IsVisible(); }

void RuruzivuraLayer::OnShow() {
    ScheduleUpdate();
    const float s = S();
    const Vec2 centre = ui::At(0.0f, 0.0f);
    auto text = [this](const std::string& line, Vec2 at, float scale, const char* font = ui::kFont) {
        return AddForShow(ui::Text(line, ui::At(at), scale, font), kZContent);
    };
    AddForShow(ui::Picture("ui_ruruzivura.png", ui::At(kHeader)), kZWindow);
    offerText_ = text("Watch a trailer and get", kOffer, 0.6f);
    rewardLabel_ = text("x" + std::to_string(economy::kCinemaVideoGold), kReward, 0.8f, ui::kOutlinedFont);
    // The label is anchored at its right edge and the coin at its left, so the two meet at the gap
    // while LayRow centres them as a pair.
    rewardLabel_->SetAnchorPoint({1.0f, 0.5f});
    auto gold = engine::Sprite::Create("icon_gold.png");
    gold->SetAnchorPoint({0.0f, 0.5f});
    gold->SetPositionY(rewardLabel_->GetPosition().y);
    ui::LayRow(*gold, *rewardLabel_, centre.x, ui::kIconGap * s);
    goldIcon_ = AddForShow(std::move(gold), kZContent);
    closedText_ = text("The cinema is closed.", kClosed, 0.6f);
    comeBackText_ = text("Come back later!", kComeBack, 0.6f);
    // Both faces exist by now; without this call their texts would show on top of each other.
    ShowFace(CanOffer());
    MessageWindowLayer::OnShow();
}

void RuruzivuraLayer::ShowFace(bool offer) {
    // The casts give the list one element type, as a braced list of different pointer types would
    // not compile. The null checks allow for nodes that are gone after OnHide.
    for (engine::Node* node : {static_cast<engine::Node*>(offerText_), static_cast<engine::Node*>(rewardLabel_),
                               static_cast<engine::Node*>(goldIcon_), static_cast<engine::Node*>(playButton_)})
        if (node) node->SetVisible(offer);
    for (engine::Label* label : {closedText_, comeBackText_})
        if (label) label->SetVisible(!offer);
    // A closed cinema shows no trailer, so there is no zombox to win.
    if (offer)
        CreateZomboxChance(kZomboxChance);
    else
        ReleaseZomboxChance();
}

void RuruzivuraLayer::update(float dt) {
    // offerText_ is null outside a showing, which skips the check. ShowFace runs only on a change,
    // so the zombox chance is not created anew every frame.
    if (offerText_) {
        const bool offer = CanOffer();
        if (offer != ShowsOffer()) ShowFace(offer);
    }
    MessageWindowLayer::update(dt);
}

void RuruzivuraLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    if (item->GetTag() == MENU_ITEM_WATCH_VIDEO) ShowVideoAd();
    MessageWindowLayer::MenuCallback(item);
}

void RuruzivuraLayer::HandleVideoAdDidHide() {
    MessageWindowLayer::HandleVideoAdDidHide();
    // The watch is reported first; if that closes the cinema, the next update turns the face.
    Dialogs().OnRuruzivuraWatchAd();
    const Vec2 centre = ui::At(0.0f, 0.0f);
    // The coin may be gone if the window was hidden in the meantime; the gold then rises from the
    // window's middle.
    const float y = goldIcon_ ? goldIcon_->GetPosition().y : centre.y;
    Farm().SpawnItemCollect(GetWindow(), {centre.x, y}, "+" + std::to_string(economy::kCinemaVideoGold),
                            "icon_gold.png");
    SetPendingAppEvent("VideoAd - ruruzivura");
}

void RuruzivuraLayer::OnHide() {
    offerText_ = rewardLabel_ = closedText_ = comeBackText_ = nullptr;
    goldIcon_ = nullptr;
    MessageWindowLayer::OnHide();
}
