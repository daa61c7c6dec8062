/*
 * Builds one babe's row from sprites and labels and plays the celebration when she gains a rank.
 * After create hands over the model and farm, initWithParams stores the item and lays out the row.
 * The panel goes first, since its summed width places the button, and the button in turn places
 * the texts. OnRankUp reads the rank from the item again, so the purchase must have raised it
 * before the call.
 */
#include "menu/tab_item_babe.h"

#include <fmt/format.h>

#include "app/game_app.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/catalogue/purchasable.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr int kZPanel = 90;
constexpr int kZContent = 93;
constexpr int kZGlow = 94;
constexpr int kZRankUp = 95;
// Widths of the five panel pieces, left to right. Zero keeps a piece's natural width, so the
// second and fourth do the stretching.
constexpr float kStretchedWidths[] = {0.0f, 360.0f, 0.0f, 590.0f, 0.0f};
constexpr engine::Vec2 kPicturePosition{222.0f, 6.0f};
constexpr float kNameAbove = 336.0f;
constexpr float kStarsBelow = 336.0f;
constexpr float kStarsLeft = 168.0f;
constexpr float kStarPitch = 42.0f;
constexpr float kButtonAreaLeft = 446.0f;
constexpr float kButtonAreaMargin = 16.0f;
constexpr float kButtonY = -254.0f;
constexpr float kPitchGap = 40.0f;
constexpr float kPitchY = 316.0f;
constexpr float kBonusAbove = 300.0f;
constexpr float kCaptionAbove = 240.0f;
constexpr float kRankUpBelow = 210.0f;
constexpr engine::Color3B kDarkStar{43, 7, 79};
constexpr engine::Color3B kBonusColour{28, 15, 59};

struct BabeText {
    const char* name;
    const char* pitch;
    const char* caption;
};
constexpr BabeText kBabes[] = {
    {"JESSICA", "Rank up the sweet Jessica and your virus production will raise, indefinitely.",
     "more viruses from zombies"},
    {"MELISSA", "Give some stars for Melissa, the hot blondie for a nice and permanent level-up price reduction.",
     "less level-up prices"},
    {"ALEXA", "Spend some gold for the pretty Alexa, and your zombies will give you more infectious cells, forever.",
     "more cells from zombies"},
    {"ISABELLA",
     "Zombies become smarter, and will give a permanent boost to sacrificed heads bonus, so don't spare your gold "
     "for the seductive Isabella.",
     "smarter heads"},
    {"ELENA",
     "Your zombies will produce viruses much faster if you rank up the beautiful Elena, from now until forever.",
     "faster virus production"},
};
constexpr int kBabeCount = int(std::size(kBabes));

// An index outside the table falls back to the first entry, so the returned reference is valid
// whatever kind comes in.
const BabeText& TextOf(int babe) { return kBabes[babe >= 0 && babe < kBabeCount ? babe : 0]; }

// Sets the starting scale at once, then runs to 1 over one second. The end scale is fixed, so a
// node that rests at another scale would not return to it.
void PopIn(engine::Node* node, float from) {
    node->SetScale(from);
    node->Run(engine::ScaleTo(1.0f, 1.0f));
}

}  // namespace

// The formula depends on the babe: at rank 4, index 1 reads "-12%", index 3 reads "+4%" and the
// others read "x5". At rank 0 the default gives "x1", a factor that changes nothing.
std::string BabeBonusText(int babe, int rank) {
    switch (babe) {
        case 1:
            return fmt::format("-{}%", rank * 3);
        case 3:
            return fmt::format("+{}%", rank);
        default:
            return fmt::format("x{}", rank + 1);
    }
}

std::shared_ptr<TabItemBabe> TabItemBabe::create(GameModel& model, FarmScreen& farm, BabeItem* babe) {
    auto row = std::make_shared<TabItemBabe>();
    row->Hand(model, farm);
    return row->initWithParams(babe) ? row : nullptr;
}

BabeItem* TabItemBabe::Babe() const { return static_cast<BabeItem*>(GetPurchasable()); }

bool TabItemBabe::CanShowMenuItem() const { return Babe() && Babe()->rank < BabeItem::kTopRank; }

// The row is built left to right: its stretched panel, the babe with her name and rank, the rank-up button, her
// pitch beside it and the bonus she gives above it.
bool TabItemBabe::initWithParams(BabeItem* babe) {
    if (!babe || !initRow()) return false;
    SetPurchasable(babe);
    BuildPanel();
    BuildPortrait(*babe);
    BuildButtonAndTexts(*babe);
    return true;
}

void TabItemBabe::BuildPanel() {
    float x = 0.0f;
    for (int piece = 0; piece < int(background_.size()); ++piece) {
        auto sprite = engine::Sprite::Create(fmt::format("ui_babes_bg_p{}.png", piece + 1));
        sprite->SetAnchorPoint({0.0f, 0.5f});
        sprite->SetPositionX(x);
        const float natural = sprite->GetContentSize().width;
        // The scale is target over natural width: a piece 20 wide stretched to 360 gets 18, and x
        // then moves on by 360. Testing natural avoids dividing by zero.
        if (kStretchedWidths[piece] > 0.0f && natural > 0.0f) sprite->SetScaleX(kStretchedWidths[piece] / natural);
        x += natural * sprite->GetScaleX();
        background_[piece] = Add(std::move(sprite), kZPanel);
    }
    width_ = x;
}

void TabItemBabe::BuildPortrait(const BabeItem& babe) {
    const float s = S();
    auto picture = engine::Sprite::Create(fmt::format("ui_babe{}.png", babe.kind + 1));
    picture->SetPosition(kPicturePosition * s);
    picture_ = Add(std::move(picture), kZContent);
    const engine::Vec2 at = picture_->GetPosition();
    auto name = engine::Label::CreateWithBMFont(TextOf(babe.kind).name, "font.fnt");
    name->SetPosition(at.x, at.y + kNameAbove * s);
    name->SetScale(0.5f);
    nameLabel_ = Add(std::move(name), kZContent);
    for (int i = 0; i < kStars; ++i) {
        auto star = engine::Sprite::Create("star.png");
        // Nine stars 42 apart span 8 * 42 = 336, so starting 168 to the left centres them under
        // the picture. At rank 3, stars 0 to 2 are lit.
        star->SetPosition(at.x - kStarsLeft * s + kStarPitch * s * float(i), at.y - kStarsBelow * s);
        star->SetColor(i < babe.rank ? kLitStar : kDarkStar);
        stars_[i] = Add(std::move(star), kZContent);
    }
}

void TabItemBabe::BuildButtonAndTexts(const BabeItem& babe) {
    const float s = S();
    const BabeText& text = TextOf(babe.kind);
    // The button is made even at the top rank, where it is hidden below, because its position
    // anchors the pitch, bonus and caption.
    CreateMenuItem(std::to_string(babe.goldPrice), "btn_icon_gold.png", "", "btn");
    MyMenuItem* button = GetMenuItem();
    // Halfway between the area's left edge and the panel's right edge less the margin. With s = 1
    // and width_ = 1000 that is 446 + (1000 - 462) / 2 = 715.
    const float buttonX = kButtonAreaLeft * s + (width_ - (kButtonAreaLeft + kButtonAreaMargin) * s) / 2.0f;
    button->SetPosition(buttonX, kButtonY * s);
    GetMenuItemIcon()->SetPositionX(buttonX - kIconBeforeText * s);
    UpdateMenuItemIcon();
    if (babe.rank >= BabeItem::kTopRank) HideMenuItem();

    const engine::Vec2 buttonAt = button->GetPosition();
    // Twice the distance from the button to the pitch's left edge, which centres the text block on
    // the button: for 715 it is 2 * (715 - 486) = 458.
    const float lineWidth = 2.0f * (buttonAt.x - (kButtonAreaLeft + kPitchGap) * s);
    auto pitch = engine::Label::CreateWithBMFont(text.pitch, "font.fnt", lineWidth);
    pitch->SetPosition(buttonAt.x - lineWidth / 2.0f, kPitchY * s);
    pitch->SetAnchorPoint({0.0f, 1.0f});
    pitch->SetScale(0.5f);
    // The limit is divided by the label's scale, so 458 is passed as 916 and drawn at half size.
    pitch->SetMaxLineWidth(lineWidth / 0.5f);
    SetDescriptionLabel(Add(std::move(pitch), kZContent));

    auto bonus = engine::Label::CreateWithBMFont(BabeBonusText(babe.kind, babe.rank), "font.fnt");
    bonus->SetPosition(buttonAt.x, buttonAt.y + kBonusAbove * s);
    bonus->SetColor(kBonusColour);
    bonusLabel_ = Add(std::move(bonus), kZContent);
    auto caption = engine::Label::CreateWithBMFont(text.caption, "font.fnt");
    caption->SetPosition(buttonAt.x, buttonAt.y + kCaptionAbove * s);
    caption->SetScale(0.5f);
    caption->SetColor(kBonusColour);
    captionLabel_ = Add(std::move(caption), kZContent);
}

void TabItemBabe::OnRankUp() {
    BabeItem* babe = Babe();
    if (!babe) return;
    const int rank = babe->rank;
    if (rank >= 1 && rank <= kStars) {
        engine::Sprite* star = stars_[rank - 1];
        star->SetColor(kLitStar);
        star->StopAllActions();
        PopIn(star, 2.0f);
    }
    if (rank >= BabeItem::kTopRank)
        HideMenuItem();
    else
        MenuItemSetText(std::to_string(babe->goldPrice), 0.7f);
    bonusLabel_->SetString(BabeBonusText(babe->kind, rank));
    bonusLabel_->StopAllActions();
    PopIn(bonusLabel_, 2.0f);

    if (!rankUpLabel_) {
        auto label = engine::Label::CreateWithBMFont("RANKED UP!", "font_outlined.fnt");
        label->SetPosition(picture_->GetPosition().x, picture_->GetPosition().y - kRankUpBelow * S());
        label->SetColor(kLitStar);
        rankUpLabel_ = Add(std::move(label), kZRankUp);
    }
    if (rank >= BabeItem::kTopRank) rankUpLabel_->SetString("MAX RANK!");
    rankUpLabel_->StopAllActions();
    // A finished earlier run leaves the label faded out and hidden, so scale, visibility and
    // opacity are reset before the sequence starts again.
    rankUpLabel_->SetScale(0.0f);
    rankUpLabel_->SetVisible(true);
    rankUpLabel_->SetOpacity(255);
    rankUpLabel_->Run(engine::Sequence(engine::EaseElasticOut(engine::ScaleTo(1.5f, 0.6f), 0.3f),
                                       engine::DelayTime(5.0f), engine::FadeOut(1.0f), engine::Hide()));
    CreateFXSprite(rankUpLabel_->GetPosition(), 0.8f, kZGlow, 6.0f);
    // The brag button takes the gold button's place: it is created there once, and the gold button
    // is hidden below whatever the rank.
    if (!GetBragMenuItem()) CreateBragMenuItem(GetMenuItem()->GetPosition(), true, false);
    ShowBragMenuItem(true);
    HideMenuItem();
}
