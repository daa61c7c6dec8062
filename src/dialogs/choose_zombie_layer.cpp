/*
 * Fills two rows of zombies for one plot and hands the tapped one to the farm. SetupForPlot clears
 * the last set-up, then builds five regular columns and an animal one above five epic ones. Nodes
 * made for a set-up go through Show, which lists them for ClearRows, while owned zombies also take
 * a slot in figures_, the array that touches are tested against. The banner and title are made
 * once in init and stay. Hiding the picker clears the rows again.
 */
#include "dialogs/choose_zombie_layer.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "farm/zombie_part_pictures.h"
#include "farm/zombie_plot.h"
#include "menu/menu_queries.h"
#include "model/catalogue/catalogue.h"
#include "model/economy/collection.h"
#include "model/game_model.h"

namespace {

constexpr const char* kTitle = "CHOOSE A ZOMBIE";
constexpr engine::Color3B kBannerColor{17, 141, 240};
constexpr float kBannerHeight = 154.0f;
constexpr float kBannerAboveCentre = 500.0f;
constexpr float kTitleScale = 0.7f;
constexpr float kColumnWidth = 330.0f;
constexpr float kTopRowAboveCentre = 110.0f;
constexpr float kBottomRowBelowCentre = 360.0f;
constexpr int kDailyRewardZombiesFrom = 36;
constexpr float kPictureScale = 0.6f;
constexpr float kStarsBelow = 50.0f;
constexpr float kStarSpacing = 40.0f;
constexpr engine::Color3B kRankStarColor{244, 255, 0};
constexpr engine::Color3B kGreyStarColor{128, 128, 128};
constexpr std::uint8_t kGreyStarOpacity = 150;
constexpr float kBonusBelow = 110.0f;
constexpr float kBonusGap = 8.0f;
// For each star of rank: rank 2 shows +200%.
constexpr int kRankBonusPercent = 100;
constexpr int kAnimalBonusPercent = 10;
constexpr engine::Vec2 kDailyBadgeOffset{70.0f, 0.0f};
constexpr engine::Vec2 kSpawnedLockOffset{90.0f, 20.0f};
constexpr float kAnimalCoversAboveCentre = 314.0f;
constexpr float kEpicCoversBelowCentre = 156.0f;
constexpr int kPiecesPerRow = 5;
constexpr float kAnimalHintBelow = 40.0f;
constexpr float kAnimalHintWidth = 500.0f;
constexpr float kScreenMargin = 16.0f;
constexpr float kEpicHintBelowCentre = 400.0f;
constexpr float kEpicHintWidth = 1200.0f;
// Across the legs of a locked regular zombie's shadow, a word on where it comes from: there it belongs to its
// column alone, clear of the epic covers below and of the animal column's hint.
constexpr float kWhereFromAbove = 40.0f;
constexpr float kWhereFromScale = 0.45f;
constexpr const char* kFromZomboxes = "Parts in zomboxes";
constexpr const char* kFromDailyRewards = "In daily rewards";
constexpr float kHintScale = 0.5f;
// Drawing order: locked pictures, stars and hints at the back, then figures and piece covers, then
// badges and locks.
constexpr int kZBack = 93;
constexpr int kZFigure = 94;
constexpr int kZBadge = 98;

// The content size leaves the node's own scale out, so it is multiplied in here.
float ScaledWidth(const engine::Node* node) { return node->GetContentSize().width * node->GetScaleX(); }

// The same zombie already stands on a bought plot that holds zombies.
bool IsZombieAlreadySpawned(const DialogsFarm& farm, ZombieType type, int index) {
    return farm.IsZombieAlreadySpawned(static_cast<int>(type), index);
}

}  // namespace

bool ChooseZombieLayer::init() {
    if (!OverlayLayer::init()) return false;
    const engine::Size screen = Window();
    const engine::Vec2 centre{screen.width / 2.0f, screen.height / 2.0f + kBannerAboveCentre * S()};
    // Kept out of shown_, so ClearRows leaves the banner and title alone.
    AddForGood(ui::Banner(centre, screen.width, kBannerHeight * S(), kBannerColor), kZBack);
    AddForGood(ui::RibbonTitle(kTitle, centre, kTitleScale), kZFigure);
    return true;
}

template <typename T>
T* ChooseZombieLayer::Show(std::shared_ptr<T> node, int z) {
    // The list holds raw pointers for ClearRows to remove. A node given to Add directly would stay
    // on screen when the rows are rebuilt for another plot.
    T* raw = Add(std::move(node), z);
    shown_.push_back(raw);
    return raw;
}

void ChooseZombieLayer::SetupForPlot(int plot) {
    // Clearing first lets this be called again without a hide in between; otherwise old and new
    // rows would overlap.
    ClearRows();
    // Set before the columns are built, because the regular and animal ones read it to pick their
    // zombie.
    plot_ = plot;
    const engine::Size screen = Window();
    const float s = S();
    const float top = screen.height / 2.0f + kTopRowAboveCentre * s;
    const float bottom = screen.height / 2.0f - kBottomRowBelowCentre * s;
    // Six columns share the top row, so the centres run from -2.5 to +2.5 column widths: regular
    // ones at -825 to +495 in units of S(), the animal one at +825.
    for (int k = 0; k < kRegularColumns; ++k)
        AddRegularColumn(k, screen.width / 2.0f + (k - 2.5f) * kColumnWidth * s, top);
    AddAnimalColumn(screen.width / 2.0f + (kRegularColumns - 2.5f) * kColumnWidth * s, top);
    // Five columns centre on the middle one: -660, -330, 0, 330 and 660.
    for (int k = 0; k < kEpicColumns; ++k)
        AddEpicColumn(k, screen.width / 2.0f + (k - 2.0f) * kColumnWidth * s, bottom);

    const bool allEpics = Dialogs().IsAllNonRegularZombiesUnlocked(economy::kZombieTypeEpic);
    const char* hint = allEpics ? "Epic zombies give extra score when the cat is playing with zombies!"
                                : "Play the epic memory game to unlock epic zombies! Epic zombies give extra score "
                                  "when the cat is playing with zombies!";
    auto label =
        engine::Label::CreateWithBMFont(hint, "font.fnt", kEpicHintWidth / kHintScale, engine::TextAlign::Center);
    label->SetScale(kHintScale);
    label->SetAnchorPoint({0.5f, 1.0f});
    label->SetPosition(screen.width / 2.0f, screen.height / 2.0f - kEpicHintBelowCentre * s);
    Show(std::move(label), kZBack);
}

Zombie* ChooseZombieLayer::AddFigure(int slot, ZombieType type, int index, engine::Vec2 position) {
    auto figure = engine::Node::Make<Zombie>();
    figure->Setup(type, index);
    // The position comes before RepositionZombie, which shifts the figure from wherever it stands.
    // Only x changes, so callers can still measure down from the returned figure's y.
    figure->SetPosition(position);
    Zombie* raw = Show(std::move(figure), kZFigure);
    RepositionZombie(raw);
    // Slots 0 to 4 hold regular zombies, 5 the animal and 6 to 10 the epics. A locked zombie
    // leaves its slot empty, so taps pass over it.
    figures_[slot] = {raw, type, index};
    return raw;
}

void ChooseZombieLayer::AddRegularColumn(int column, float x, float y) {
    // A plot's regular zombies stand one row of plots apart in the collection.
    const int zombie = plot_ + kPlotCount * column;
    const int rank = Model().GetZombieRank(zombie);
    const float s = S();
    if (rank != kLockedZombie) {
        const Zombie* figure = AddFigure(column, ZombieType::Regular, zombie, {x, y});
        const float starsY = figure->GetPosition().y - kStarsBelow * s;
        for (int j = 0; j < kTopZombieRank; ++j) {
            auto star = engine::Sprite::Create("star.png");
            // Stars start 80 left of the column and step by 40, so the third stands on its centre
            // line. They use the column's x, not the figure's, which may have been shifted.
            star->SetPosition(x + (-80.0f + kStarSpacing * j) * s, starsY);
            // Rank 2 colours stars 0 and 1; the rest are grey and half clear.
            if (j < rank) {
                star->SetColor(kRankStarColor);
            } else {
                star->SetColor(kGreyStarColor);
                star->SetOpacity(kGreyStarOpacity);
            }
            Show(std::move(star), kZBack);
        }
        AddBonus(fmt::format("+{}%", rank * kRankBonusPercent), "icon_virus.png", x,
                 figure->GetPosition().y - kBonusBelow * s);
    } else {
        // File numbers start at 1 and have two digits: zombie 4 gives lab_zombie05.
        const std::string base = fmt::format("lab_zombie{:02}", zombie + 1);
        auto silhouette = engine::Sprite::Create(base + "_silhouette.png");
        silhouette->SetTag(kTagLocked);
        // Each figure stands on its feet, which are not in the middle of every picture.
        const engine::Vec2 anchor{menu::GetZombieAnchorXInLab(zombie), 0.0f};
        silhouette->SetAnchorPoint(anchor);
        silhouette->SetScale(kPictureScale);
        silhouette->SetPosition(x, y);
        Show(std::move(silhouette), kZBack);
        const ZombieCollection& parts = Model().State().collection;
        // The parts a locked regular zombie shows once collected.
        const bool collected[] = {parts.ZombiePartHead[zombie], parts.ZombiePartBody[zombie],
                                  parts.ZombiePartArm1[zombie], parts.ZombiePartArm2[zombie]};
        for (int part = 0; part < kZombieParts; ++part) {
            if (!collected[part]) continue;
            // Parts share the silhouette's anchor, scale and position, so each falls on its own
            // place in the outline.
            auto picture = engine::Sprite::Create(base + kZombiePartPictures[part].suffix);
            picture->SetAnchorPoint(anchor);
            picture->SetScale(kPictureScale);
            picture->SetPosition(x, y);
            Show(std::move(picture), ZombiePartZ(zombie, part));
        }
    }
    if (rank == kLockedZombie) {
        Show(ui::Text(zombie >= kDailyRewardZombiesFrom ? kFromDailyRewards : kFromZomboxes,
                      {x, y + kWhereFromAbove * s}, kWhereFromScale, ui::kOutlinedFont),
             kZBadge);
    }
    // Owned and locked zombies from the daily rewards both carry this badge.
    if (zombie >= kDailyRewardZombiesFrom) {
        auto badge = engine::Sprite::Create("ui_icon_dailyrewards.png");
        badge->SetScale(0.3f);
        badge->SetPosition(engine::Vec2{x, y} + kDailyBadgeOffset * s);
        Show(std::move(badge), kZBadge);
    }
}

void ChooseZombieLayer::AddAnimalColumn(float x, float y) {
    const float s = S();
    // The plot number is also the animal's index, so each plot offers a single animal zombie.
    if (Dialogs().IsNonRegularZombieUnlocked(1, plot_)) {
        const Zombie* figure = AddFigure(kRegularColumns, ZombieType::Animal, plot_, {x, y});
        AddBonus(fmt::format("+{}%", kAnimalBonusPercent), "icon_cells.png", x,
                 figure->GetPosition().y - kBonusBelow * s);
        return;
    }
    // The 0 in the name is fixed, so it fits numbers 1 to 9: plot 0 gives lab_animal_zombie01.png.
    auto picture = engine::Sprite::Create(fmt::format("lab_animal_zombie0{}.png", plot_ + 1));
    picture->SetTag(kTagLocked);
    picture->SetAnchorPoint({0.5f, 0.0f});
    picture->SetScale(kPictureScale);
    picture->SetPosition(x, y);
    Show(std::move(picture), kZBack);
    AddPieceCovers("animal_card.png", 1, plot_, x, Window().height / 2.0f + kAnimalCoversAboveCentre * s);
    auto hint = engine::Label::CreateWithBMFont("Serve brain cocktails to unlock this zombie!", "font.fnt",
                                                kAnimalHintWidth * s / kHintScale, engine::TextAlign::Center);
    hint->SetScale(kHintScale);
    hint->SetAnchorPoint({0.5f, 1.0f});
    // The column stands near the right edge; the hint keeps clear of it rather than being cut off.
    const float halfWidth = hint->GetContentSize().width * kHintScale / 2.0f;
    // With S() at 1, a window 1920 wide and a hint 500 wide, the column stands at 960 + 825 =
    // 1785, but the hint stops at 1920 - 250 - 16 = 1654.
    const float hintX = std::min(x, Window().width - halfWidth - kScreenMargin * s);
    hint->SetPosition(hintX, y - kAnimalHintBelow * s);
    Show(std::move(hint), kZBack);
}

void ChooseZombieLayer::AddEpicColumn(int column, float x, float y) {
    const float s = S();
    // Epics go by column alone, so the same five are offered whichever plot is being set up.
    if (Dialogs().IsNonRegularZombieUnlocked(2, column)) {
        const Zombie* figure = AddFigure(kRegularColumns + 1 + column, ZombieType::Epic, column, {x, y});
        // An owned epic that already stands on a plot keeps its figure but gets a lock;
        // onTouchBegan makes the same test and refuses it.
        if (IsZombieAlreadySpawned(Dialogs(), ZombieType::Epic, column)) {
            auto lock = engine::Sprite::Create("ui_icon_locked.png");
            lock->SetPosition(figure->GetPosition() + kSpawnedLockOffset * s);
            Show(std::move(lock), kZBadge);
        }
        return;
    }
    auto picture = engine::Sprite::Create(fmt::format("lab_epic_zombie0{}.png", column + 1));
    picture->SetTag(kTagLocked);
    picture->SetAnchorPoint({0.5f, 0.0f});
    picture->SetScale(kPictureScale);
    picture->SetPosition(x, y);
    Show(std::move(picture), kZBack);
    AddPieceCovers("epic_card.png", 2, column, x, Window().height / 2.0f - kEpicCoversBelowCentre * s);
}

void ChooseZombieLayer::AddBonus(const std::string& text, const std::string& icon, float x, float y) {
    auto label = engine::Label::CreateWithBMFont(text, "font.fnt");
    label->SetScale(0.6f);
    label->SetAnchorPoint({0.0f, 0.5f});
    auto picture = engine::Sprite::Create(icon);
    picture->SetScale(0.7f);
    picture->SetAnchorPoint({1.0f, 0.5f});
    // Both scales must be set before this, as the widths depend on them. A label 60 wide and an
    // icon 40 wide give a = 68 and half = 54: the label spans -54 to 6, the icon 14 to 54, with
    // the gap of 8 between.
    const float a = ScaledWidth(label.get()) + kBonusGap;
    const float half = (a + ScaledWidth(picture.get())) / 2.0f;
    label->SetPosition(x - half, y);
    picture->SetPosition(x + half, y);
    Show(std::move(label), kZBack);
    Show(std::move(picture), kZBack);
}

void ChooseZombieLayer::AddPieceCovers(const std::string& card, int type, int index, float x, float y0) {
    for (int piece = 0; piece < kPiecesPerZombie; ++piece) {
        // A won piece gets no card, which leaves that part of the picture behind it in view.
        if (Dialogs().IsNonRegularZombiePieceUnlocked(type, index, piece)) continue;
        auto cover = engine::Sprite::Create(card);
        cover->SetScale(kPictureScale);
        const float w = cover->GetContentSize().width * kPictureScale;
        const float h = cover->GetContentSize().height * kPictureScale;
        const int row = piece / kPiecesPerRow;
        const int column = piece % kPiecesPerRow;
        // Cards touch edge to edge, and y0 is the centre of row 1, with row 0 above it. Piece 7 is
        // row 1, column 2, so it lies exactly at (x, y0).
        cover->SetPosition(x + (column - 2) * w, y0 + (1 - row) * h);
        Show(std::move(cover), kZFigure);
    }
}

void ChooseZombieLayer::RepositionZombie(Zombie* figure) {
    float left = 0.0f;
    float right = 0.0f;
    figure->GetXDistFromCenter(left, right);
    // Reaching 60 to the left and 100 to the right, a figure moves by -20 and then extends 80 to
    // either side of its old x. The shift is relative, so it is applied once after each placing.
    figure->SetPositionX(figure->GetPosition().x + (left - right) / 2.0f);
}

bool ChooseZombieLayer::onTouchBegan(const engine::Touch& touch) {
    for (const Slot& slot : figures_) {
        // Empty slots are skipped; after a hide that is every slot, so no figure can be hit.
        if (!slot.figure || !slot.figure->IsPointInside(touch.GetLocation(), true, true, true, true, true, true))
            continue;
        // A zombie already on a plot cannot be chosen again: the touch is used up, but the picker
        // stays open.
        if (IsZombieAlreadySpawned(Dialogs(), slot.type, slot.index)) {
            PlaySound("disabled");
            return true;
        }
        // The choice is passed on before closing, because slot refers into figures_ and ClearRows
        // resets that array.
        Dialogs().OnChooseZombieForPlot(plot_, static_cast<int>(slot.type), slot.index);
        OnBack(true);
        PlaySound("tap_select");
        return true;
    }
    return OverlayLayer::onTouchBegan(touch);
}

void ChooseZombieLayer::MenuCallback(engine::Node* item) {
    OverlayLayer::MenuCallback(item);
    // The tag marks the pictures of zombies not yet owned.
    if (item->GetTag() == kTagLocked) PlaySound("disabled");
}

void ChooseZombieLayer::OnHide() {
    OverlayLayer::OnHide();
    ClearRows();
}

void ChooseZombieLayer::ClearRows() {
    for (Slot& slot : figures_) {
        // Figures are cleaned up while still attached. They are in shown_ as well, so the second
        // loop takes them off the layer.
        if (slot.figure) slot.figure->Cleanup();
        slot = {};
    }
    for (engine::Node* node : shown_) node->RemoveFromParent();
    // Emptied so that the next clearing does not touch nodes already removed.
    shown_.clear();
}
