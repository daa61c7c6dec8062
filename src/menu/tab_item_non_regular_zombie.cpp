/*
 * Builds the lab row of an animal or epic zombie and plays its uncovering card by card.
 * initWithParams asks the model which pieces are open and covers the rest; a complete zombie gets
 * its name instead of a button and cards. UnlockPiece animates one card away and, when the model
 * reports the zombie complete, starts the finale. update then carries the finale on over time,
 * releasing sparkles and replacing the faded banner with the brag button. Completion is read from
 * the model, so a piece must be recorded there before UnlockPiece is called.
 */
#include "menu/tab_item_non_regular_zombie.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/collection.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr int kZShadow = 93;
constexpr int kZPicture = 94;
constexpr int kZCards = 95;
constexpr int kZFlash = 96;
constexpr int kZRing = 97;
constexpr int kZLabels = 93;
constexpr int kZGlow = 90;
constexpr int kZSparkles = 95;
constexpr int kGrid = 5;
constexpr float kFeetY = -330.0f;
// Where the unlock button stands, also for a row that was complete when it was built.
constexpr float kButtonY = -440.0f;
constexpr float kNameBelow = 130.0f;
constexpr float kUnlockedAbove = 40.0f;
// The button reads "-1 (card) for 1 (card)": the card stands in the gap of eight spaces, clear of the words.
constexpr const char* kPriceLine = "-1        for";
// Both strings are prefixes of kPriceLine, measured on the button to find where the gap starts and
// ends, so the three must change together.
constexpr const char* kBeforeGap = "-1";
constexpr const char* kGapEnd = "-1        ";
constexpr float kCardIconScale = 0.65f;
constexpr float kCardIconMargin = 4.0f;
constexpr float kIconUp = 6.0f;
constexpr float kGlowAbove = 230.0f;
constexpr engine::Color3B kSparkleTint{244, 255, 171};
constexpr int kAnimalScore = 10000;
constexpr int kEpicScore = 15000;

// What each kind pays for a piece and looks like.
struct KindLook {
    const char* picture;
    const char* price;
    const char* priceIcon;
    const char* card;
    engine::Color3B ring;
    engine::Color3B flash;
    int score;
};
const KindLook& LookOf(menu::ZombieKind kind) {
    static const KindLook animal{"lab_animal_zombie{:02}.png",
                                 "1",
                                 "animal_card.png",
                                 "animal_card.png",
                                 {146, 224, 63},
                                 {244, 255, 171},
                                 kAnimalScore};
    static const KindLook epic{"lab_epic_zombie{:02}.png",
                               "10",
                               "icon_epic_coin.png",
                               "epic_card.png",
                               {131, 193, 212},
                               {160, 223, 241},
                               kEpicScore};
    return kind == menu::ZombieKind::Epic ? epic : animal;
}

}  // namespace

std::shared_ptr<TabItemNonRegularZombie> TabItemNonRegularZombie::create(GameModel& model, FarmScreen& farm, int type,
                                                                         int index) {
    auto row = std::make_shared<TabItemNonRegularZombie>();
    row->Hand(model, farm);
    return row->initWithParams(type, index) ? row : nullptr;
}

const GameState& TabItemNonRegularZombie::State() const { return Model().State(); }

bool TabItemNonRegularZombie::IsComplete() const {
    return economy::IsNonRegularZombieUnlocked(State().collection, int(kind_), index_);
}

bool TabItemNonRegularZombie::CanShowMenuItem() const { return !IsComplete(); }

bool TabItemNonRegularZombie::initWithParams(int type, int index) {
    if (!initRow()) return false;
    kind_ = type == int(menu::ZombieKind::Epic) ? menu::ZombieKind::Epic : menu::ZombieKind::Animal;
    index_ = index;
    const float s = S();
    const KindLook& look = LookOf(kind_);
    // Picture numbers start at 1 and have two digits, so index 4 loads "lab_animal_zombie05.png"
    // for an animal. The pattern is picked at run time, hence fmt::runtime.
    auto picture = engine::Sprite::Create(fmt::format(fmt::runtime(look.picture), index + 1));
    picture->SetPosition(0.0f, kFeetY * s);
    picture->SetAnchorPoint({0.5f, 0.0f});
    picture_ = Add(std::move(picture), kZPicture);
    const float width = picture_->GetContentSize().width;
    auto shadow = engine::Sprite::Create("lab_zombie_shadow.png");
    // The picture is centred on x = 0, so the anchor fraction becomes an offset from its middle:
    // 0.6 of a width of 200 gives 120 - 100 = 20.
    shadow->SetPosition(menu::GetNonRegularZombieAnchorXInLab(kind_, index) * width - width / 2.0f, kFeetY * s);
    shadow_ = Add(std::move(shadow), kZShadow);

    // A complete row ends here without unlock button, card icon or cards, so the methods below
    // must cope with those being null.
    if (IsComplete()) {
        CreateNameLabel();
        return true;
    }
    CreateMenuItem(look.price, look.priceIcon, kPriceLine, "btn5");
    GetMenuItem()->SetTag(kUnlockTag);
    AddCardIcon(look.card);

    const GameState& state = State();
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            // Pieces are numbered row by row from the top left: row 1, column 3 is piece 8. Its
            // card stands one width right of the middle column at height 0, while row 4 lies three
            // heights lower.
            const int piece = kGrid * row + column;
            // An open piece leaves its slot in cards_ null, which CountCards and UnlockPiece test
            // for.
            if (economy::IsNonRegularZombiePieceUnlocked(state.collection, int(kind_), index_, piece)) continue;
            auto card = engine::Sprite::Create(look.card);
            const engine::Size size = card->GetContentSize();
            card->SetPosition(size.width * float(column - 2), size.height * float(1 - row));
            cards_[piece] = Add(std::move(card), kZCards);
        }
    }
    return true;
}

void TabItemNonRegularZombie::AddCardIcon(const char* card) {
    MyMenuItem* button = GetMenuItem();
    const float gapFrom = button->GetLabelTextEndX(kBeforeGap);
    const float gapTo = button->GetLabelTextEndX(kGapEnd);
    auto cardIcon = engine::Sprite::Create(card);
    const float cardWidth = cardIcon->GetContentSize().width;
    const float room = gapTo - gapFrom - 2.0f * kCardIconMargin * S();
    // The card shrinks to fit the gap but never grows past 0.65. With 52 of room, a card 100 wide
    // gets 0.52, while one 70 wide would fit at 0.74 and is held at 0.65.
    cardIcon->SetScale(cardWidth > 0.0f ? std::min(kCardIconScale, room / cardWidth) : kCardIconScale);
    cardIcon->SetPosition((gapFrom + gapTo) / 2.0f,
                          GetMenuItemIcon() ? GetMenuItemIcon()->GetPosition().y : button->GetPosition().y);
    cardIcon_ = Add(std::move(cardIcon), kZCards);
}

void TabItemNonRegularZombie::CreateNameLabel() {
    // Both initWithParams and UnlockPiece come here, and this test keeps a second label from being
    // stacked on the first. The shadow must exist by then, as it gives the position.
    if (nameLabel_) return;
    auto name = engine::Label::CreateWithBMFont(menu::GetZombieName(kind_, index_), "font.fnt");
    name->SetPosition(shadow_->GetPosition().x, shadow_->GetPosition().y - kNameBelow * S());
    name->SetScale(0.6f);
    nameLabel_ = Add(std::move(name), kZLabels);
}

// A card being uncovered still counts until its half-second shrink ends and Hide makes it
// invisible.
int TabItemNonRegularZombie::CountCards() const {
    int count = 0;
    for (auto* card : cards_) count += card && card->IsVisible();
    return count;
}

void TabItemNonRegularZombie::UpdateMenuItemIcon() {
    TabItem::UpdateMenuItemIcon();
    if (!cardIcon_ || !GetMenuItem()) return;
    const float y = GetMenuItem()->GetPosition().y;
    // The card moves with the button's pressed state: 6 scaled units below the button's position
    // while selected, 6 above it otherwise.
    cardIcon_->SetPositionY(GetMenuItem()->IsSelected() ? y - kIconUp * S() : y + kIconUp * S());
}

void TabItemNonRegularZombie::UnlockPiece(int piece) {
    const KindLook& look = LookOf(kind_);
    // A piece that is outside the grid, already open or hidden skips the effects, but the
    // completion check below still runs.
    if (piece >= 0 && piece < int(cards_.size()) && cards_[piece] && cards_[piece]->IsVisible()) {
        engine::Sprite* card = cards_[piece];
        card->Run(engine::Sequence(engine::ScaleTo(0.5f, 0.0f), engine::Hide()));
        auto ring = engine::Sprite::Create("fx_ring.png");
        ring->SetPosition(card->GetPosition());
        ring->SetScale(0.0f);
        ring->SetColor(look.ring);
        Add(std::move(ring), kZRing)
            ->Run(engine::Sequence(engine::ScaleTo(0.4f, 1.0f), engine::FadeOut(0.1f), engine::Hide()));
        auto flash = engine::Sprite::Create("particle.png");
        flash->SetPosition(card->GetPosition());
        flash->SetScale(4.0f);
        flash->SetColor(look.flash);
        Add(std::move(flash), kZFlash)->Run(engine::Sequence(engine::FadeOut(0.2f), engine::Hide()));
        PlaySound("boss_card_remove");
    }
    if (!IsComplete()) return;
    Farm().AddScore(look.score, false);
    // The brag button waits for update, which creates it once the "UNLOCKED!" label has hidden
    // itself.
    bragPending_ = true;
    HideMenuItem();
    if (cardIcon_) cardIcon_->SetVisible(false);
    const float buttonY = GetMenuItem() ? GetMenuItem()->GetPosition().y : kButtonY * S();
    auto label = engine::Label::CreateWithBMFont("UNLOCKED!", "font_outlined.fnt");
    label->SetPosition(shadow_->GetPosition().x, buttonY + kUnlockedAbove * S());
    label->SetScale(0.0f);
    unlockedLabel_ = Add(std::move(label), kZLabels);
    unlockedLabel_->Run(engine::Sequence(engine::EaseElasticOut(engine::ScaleTo(1.5f, 0.6f), 0.3f),
                                         engine::DelayTime(3.0f), engine::FadeOut(1.0f), engine::Hide()));
    CreateNameLabel();
    CreateFXSprite({0.0f, shadow_->GetPosition().y + kGlowAbove * S()}, 1.0f, kZGlow, 3.0f);
    sparklesLeft_ = kSparkles;
    sparkleTimer_ = 0.0f;
    PlaySound("boss_zombie_unlocked");
}

void TabItemNonRegularZombie::update(float dt) {
    TabItem::update(dt);
    if (sparklesLeft_ > 0) {
        // At most one star is released per update, about 0.1 seconds apart, so the twenty take
        // some two seconds. UnlockPiece zeroes the timer, which lets the first one out on the next
        // update.
        sparkleTimer_ -= dt;
        if (sparkleTimer_ <= 0.0f) {
            --sparklesLeft_;
            sparkleTimer_ = static_cast<float>(engine::Random::Between(0.1, 0.1));
            const float rx = static_cast<float>(engine::Random::Unit());
            const float ry = static_cast<float>(engine::Random::Unit());
            auto star = engine::Sprite::Create("star.png");
            const engine::Vec2 centre = GetFXSprite() ? GetFXSprite()->GetPosition() : engine::Vec2{};
            // The draws are shifted to spread around the glow's centre: 0.75 for rx puts the star
            // 100 to the right, 0.25 puts it 100 to the left.
            star->SetPosition(centre + engine::Vec2{400.0f * rx - 200.0f, 400.0f * ry - 200.0f});
            star->SetScale(0.0f);
            star->SetColor(kSparkleTint);
            Add(std::move(star), kZSparkles)->Run(engine::Sequence(engine::ScaleTo(1.0f, 1.5f), engine::Hide()));
        }
    }
    // The label's sequence ends in Hide, so an invisible label means the banner is over. Clearing
    // the pointer makes this block run once per banner.
    if (unlockedLabel_ && !unlockedLabel_->IsVisible()) {
        // A banner made for a screen capture does not set bragPending_, so it is removed without
        // creating another brag button.
        if (bragPending_) {
            const engine::Vec2 at = GetMenuItem() ? GetMenuItem()->GetPosition() : engine::Vec2{};
            CreateBragMenuItem(at, true, false);
            ShowBragMenuItem(false);
            bragPending_ = false;
        }
        unlockedLabel_->RemoveFromParent();
        unlockedLabel_ = nullptr;
    }
}

void TabItemNonRegularZombie::PrepareForScreenCaptureAndShare() {
    TabItem::PrepareForScreenCaptureAndShare();
    auto label = engine::Label::CreateWithBMFont("UNLOCKED!", "font_outlined.fnt");
    const float buttonY = GetMenuItem() ? GetMenuItem()->GetPosition().y : kButtonY * S();
    label->SetPosition(shadow_->GetPosition().x, buttonY + kUnlockedAbove * S());
    // Placed at its final size without the pop-in, so the capture does not catch a label still
    // growing from zero. update removes it after it has faded.
    label->SetScale(0.6f);
    unlockedLabel_ = Add(std::move(label), kZLabels);
    unlockedLabel_->Run(engine::Sequence(engine::DelayTime(3.0f), engine::FadeOut(1.0f), engine::Hide()));
}
