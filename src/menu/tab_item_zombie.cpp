/*
 * Draws a regular zombie's lab row from the unlocked state, parts and rank the model holds at that
 * moment. initWithParams places the shadow first and uses its position as the common foot point
 * for silhouette and body parts, and to set the heights of stars and name. AddStars turns the rank
 * into lit stars and the collected parts into quarters of the next one. The code here does not
 * redraw the row when the model changes later.
 */
#include "menu/tab_item_zombie.h"

#include <fmt/format.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/zombie_part_pictures.h"
#include "menu/menu_queries.h"
#include "model/economy/zomboxes.h"
#include "model/game_model.h"

namespace {

constexpr engine::Vec2 kShadowPosition{0.0f, -330.0f};
constexpr int kZShadow = 90;
constexpr int kZSilhouette = 93;
// The one zombie whose second arm is drawn over its body.
constexpr int kZStars = 93;
constexpr int kZQuarters = 94;
constexpr int kZName = 93;
constexpr int kZDailyReward = 98;
constexpr float kStarPitch = 50.0f;
constexpr float kStarsBelowShadow = 60.0f;
constexpr float kStarScale = 1.25f;
constexpr float kNameBelowShadow = 130.0f;
constexpr float kNameScale = 0.6f;
constexpr engine::Vec2 kDailyRewardOffset{150.0f, 10.0f};
constexpr float kDailyRewardScale = 0.4f;
// A star not yet earned: grey and see-through, an empty place with its outline, as in the part dialog.
constexpr engine::Color3B kEmptyStar{128, 128, 128};
constexpr std::uint8_t kEmptyStarOpacity = 150;

// The next star fills clockwise from its upper right, a quarter per part. Rectangles in halves of the picture.
struct Quarter {
    engine::Vec2 anchor;
    float x, y;
};
// The anchor is the corner of the quarter that touches the star's centre. The first entry cuts out
// the picture's upper right and pins its lower left corner to the centre, so it covers exactly
// that part of the grey star.
constexpr Quarter kQuarters[] = {{{0, 0}, 1, 0}, {{0, 1}, 1, 1}, {{1, 1}, 0, 1}, {{1, 0}, 0, 0}};

}  // namespace

std::shared_ptr<TabItemZombie> TabItemZombie::create(GameModel& model, FarmScreen& farm, int index) {
    auto row = std::make_shared<TabItemZombie>();
    row->Hand(model, farm);
    return row->initWithParams(index) ? row : nullptr;
}

const GameState& TabItemZombie::State() const { return Model().State(); }

bool TabItemZombie::NeedsSilhouette(int index) const { return !Model().HasZombieAllParts(index); }

bool TabItemZombie::CanShowMenuItem() const { return Model().GetZombieRank(zombieIndex_) < kTopZombieRank; }

bool TabItemZombie::initWithParams(int index) {
    if (!init()) return false;
    const GameModel& model = Model();
    const float s = S();
    zombieIndex_ = index;
    const std::string base = fmt::format("lab_zombie{:02}", index + 1);
    const engine::Vec2 anchor{menu::GetZombieAnchorXInLab(index), menu::GetZombieAnchorYInLab(index)};
    auto shadow = engine::Sprite::Create("lab_zombie_shadow.png");
    shadow->SetPosition(kShadowPosition);
    shadow_ = Add(std::move(shadow), kZShadow);
    const engine::Vec2 feet = shadow_->GetPosition();
    // The part pictures share one position and one anchor, so they line up as a figure without
    // offsets of their own.
    auto figurePart = [&](const std::string& suffix, int z) {
        auto part = engine::Sprite::Create(base + suffix);
        part->SetPosition(feet);
        part->SetAnchorPoint(anchor);
        return Add(std::move(part), z);
    };
    if (NeedsSilhouette(index)) silhouette_ = figurePart("_silhouette.png", kZSilhouette);
    const bool unlocked = model.IsZombieUnlocked(index);
    auto collectedPart = [&](bool collected, int part) {
        // An unlocked zombie shows its whole figure even while it lacks parts. A locked one shows
        // just what has been collected, and the pointers of the missing parts stay null.
        return unlocked || collected ? figurePart(kZombiePartPictures[part].suffix, ZombiePartZ(index, part)) : nullptr;
    };
    head_ = collectedPart(model.HasZombiePart(index, kPartHead), kPartHead);
    body_ = collectedPart(model.HasZombiePart(index, kPartBody), kPartBody);
    arm1_ = collectedPart(model.HasZombiePart(index, kPartFirstArm), kPartFirstArm);
    arm2_ = collectedPart(model.HasZombiePart(index, kPartSecondArm), kPartSecondArm);
    if (unlocked) {
        AddStars(model.GetZombieRank(index), model.CountZombieParts(index), feet.y - kStarsBelowShadow * s);
        auto name = engine::Label::CreateWithBMFont(menu::GetZombieName(menu::ZombieKind::Regular, index), "font.fnt");
        name->SetPosition(0.0f, feet.y - kNameBelowShadow * s);
        name->SetScale(kNameScale);
        nameLabel_ = Add(std::move(name), kZName);
    }
    if (economy::IsDailyRewardZombie(index)) {
        auto icon = engine::Sprite::Create("ui_icon_dailyrewards.png");
        icon->SetPosition(feet + kDailyRewardOffset * s);
        icon->SetScale(kDailyRewardScale);
        dailyRewardIcon_ = Add(std::move(icon), kZDailyReward);
    }
    return true;
}

void TabItemZombie::AddStars(int rank, int parts, float y) {
    const float s = S();
    constexpr int kStars = kTopZombieRank;
    for (int k = 0; k < kStars; ++k) {
        auto star = engine::Sprite::Create("star.png");
        // The third star stands at x = 0, so the row is centred for five stars, which run from
        // -100 to 100 when s is 1.
        star->SetPosition(kStarPitch * s * float(k - 2), y);
        star->SetScale(kStarScale);
        if (k < rank) {
            star->SetColor(kLitStar);
        } else {
            star->SetColor(kEmptyStar);
            star->SetOpacity(kEmptyStarOpacity);
        }
        // Read before the star is moved into Add, as star must not be used after that.
        const engine::Vec2 at = star->GetPosition();
        Add(std::move(star), kZStars);
        // The star at index rank is the next to earn. At rank 2 with 3 parts, stars 0 and 1 are
        // lit and star 2 gets three quarters. At the top rank k never equals rank, so no quarters
        // are made.
        if (k != rank) continue;
        for (int j = 0; j < parts && j < int(partStars_.size()); ++j) {
            auto quarter = engine::Sprite::Create("star.png");
            const engine::Size size = quarter->GetContentSize();
            const float w = size.width / 2.0f, h = size.height / 2.0f;
            quarter->SetTextureRect({kQuarters[j].x * w, kQuarters[j].y * h, w, h});
            quarter->SetAnchorPoint(kQuarters[j].anchor);
            quarter->SetPosition(at);
            quarter->SetScale(kStarScale);
            quarter->SetColor(kLitStar);
            partStars_[j] = Add(std::move(quarter), kZQuarters);
        }
    }
}

// Slots of partStars_ without a quarter stay null, so the count is that of the quarters drawn, at
// most four.
int TabItemZombie::GetPartStarCount() const {
    int count = 0;
    for (auto* quarter : partStars_) count += quarter != nullptr;
    return count;
}
