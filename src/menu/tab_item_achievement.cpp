/*
 * Builds and updates the menu row of one achievement group, whose progress is read from and
 * written back to the model. The row works on one step at a time, the first whose reward is still
 * uncollected, and its right end is in one of three states: progress, ready to collect, or done.
 * Initialisation picks the state from the model. Collecting a reward then moves the row on in
 * place, replacing just the nodes that differ between the states, and the sentence is rebuilt from
 * the current step each time.
 */
#include "menu/tab_item_achievement.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "menu/main_menu_layer.h"
#include "model/catalogue/achievement_table.h"
#include "model/game_model.h"
#include "model/state/achievement_group.h"

namespace {

// Draw order within the row: the card lies lowest, then the button, stars and description, then
// the labels and the bar's background. The fill needs a layer of its own above that background.
constexpr int kZHolder = 90;
constexpr int kZRow = 93;
constexpr int kZLabels = 94;
constexpr int kZBarFill = 95;

constexpr engine::Color3B kCollectColour{244, 255, 0};
constexpr engine::Color3B kProgressButtonTint{122, 60, 147};
constexpr engine::Color3B kBarBackColour{34, 5, 62};
constexpr engine::Color3B kBarFillColour{244, 255, 0};
// The ink of the text on the row's pale card, where the font's white would not show.
constexpr engine::Color3B kDescriptionColour{28, 15, 59};
// Positions are multiplied by S() when used. The card hangs from its top left corner, so y is
// negative going down the row.
constexpr engine::Vec2 kDescriptionPosition{286.0f, -66.0f};
constexpr float kDescriptionWidth = 700.0f;
constexpr float kDescriptionScale = 0.5f;
constexpr engine::Vec2 kCollectPosition{1124.0f, -34.0f};
constexpr float kRewardY = -94.0f;
constexpr float kRewardGap = 8.0f;
constexpr engine::Vec2 kPercentPosition{1124.0f, -46.0f};
constexpr engine::Vec2 kBarPosition{1028.0f, -106.0f};
constexpr engine::Size kBarSize{186.0f, 34.0f};
// The fill is 14 narrower and 14 lower than the background (186 - 172 and 34 - 20), which leaves a
// border of 7 on each side when the bar is full.
constexpr float kBarFillInset = 7.0f;
constexpr float kBarFillWidth = 172.0f;
constexpr float kBarFillHeight = 20.0f;
constexpr float kDoneFromRight = 120.0f;
constexpr float kStarsY = -68.0f;
// The star centres fall at x = 50, 132 and 214 before scaling.
constexpr float kFirstStarX = 50.0f;
constexpr float kStarPitch = 82.0f;

// Each group's sentence: the text before and after the step's target, and the text once all is collected.
struct AchievementText {
    const char* before;
    const char* after;
    const char* done;
};
// Indexed by group number, so the order must match the achievement constants. A missing row would
// still compile, but would leave null pointers at the end of the table, and building a string from
// those is undefined.
constexpr std::array<AchievementText, kAchievementGroupCount> kTexts{{
    {"Purchase first ", " zombie plots.", "All zombie plots purchased."},
    {"Reach player level ", ".", "You are a tap master!"},
    {"Sacrifice zombies ", " times.", "Sacrificer's fest forever!"},
    {"Buy virus upgrades ", " times.", "So many viruses spent..."},
    {"Buy head upgrades ", " times.", "Your zombies are smarter with so many heads sacrificed."},
    {"Buy gold upgrades ", " times.", "Crisis? What's that?"},
    {"Reach ", " lifetime earnings.", "Can't print your lifetime earnings. Too much zeroes!"},
    {"Feed your zombies ", " times.", "You need vegetarian zombies."},
    {"Watch ", " video ads for gold.", "Why don't you buy some gold instead of watching ads?"},
    {"Rank up ", " times your zombies.", "Too many generals."},
    {"Kill ", " commandos.", "Punny commandos."},
    {"Infect ", " humans in total.", "No humans left. Now it's time to go to the Moon."},
    {"Spawn ", " zombies on all plots.", "How do they fit in there?"},
    {"Skip time for ", " days.", "Time machine inventor."},
    {"Feed your zombies with chicken ", " times.", "Roasted chicken for all!"},
    {"Feed your zombies with cow ", " times.", "Where's the beef?"},
    {"Feed your zombies with pig ", " times.", "Why is pork so delicious?"},
    {"Feed your zombies with goat ", " times.", "Spit-roasted goat anyone?"},
    {"Feed your zombies with duck ", " times.", "Bebek betutu!"},
    {"Feed your zombies with sheep ", " times.", "Lamb or mutton?"},
    {"Collect ", " animal zombie puzzle pieces.", "Evolution reversed."},
    {"Revive ", " zombies killed by commandos.", "Vive la zombies!"},
    {"Find all pairs ", " times in the epic memory game.", "Maximum concentration!"},
    {"Remove ", " epic zombie cards.", "Epic high five."},
    {"Let the cat play with the zombies ", " times.", "The kitty cat game."},
    {"Collect ", " war points from zombies.", "Zombie general."},
    {"Finish the war season in the top 100 ", " times.", "Elite war beast."},
    {"Get ", " war awards.", "The great war master."},
    {"Skip time with video ad ", " times.", "Time skip slick."},
    {"Get ", " bonus viruses from tapping/swiping viruses from zombies.", "Tap 'n swipe guru."},
}};

constexpr int kHoursPerDay = 24;

// Reads the leading digits and stops at the first other character. Text that is empty, does not
// start with a digit or is too large for 64 bits gives 0, because from_chars then leaves the value
// untouched.
std::uint64_t ParseCount(const std::string& text) {
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The target as the sentence shows it.
std::string TargetText(int group, const std::string& target) {
    switch (group) {
        case ACHIEVEMENT_EARNINGS:
        case ACHIEVEMENT_VIRUS_COLLECT_BONUS:
            return GameManager::FormatBigNumberTextShortWithPostfix(engine::BigNumber::FromString(target), false, true);
        case ACHIEVEMENT_INFECT_WORLD:
            return FormatScoreText(ParseCount(target));
        case ACHIEVEMENT_SKIP_TIME:
            // The target is stored in hours and shown in whole days: 48 gives "2", and a remainder
            // is dropped.
            return std::to_string(ParseCount(target) / kHoursPerDay);
        // These targets are spelt out as words. A new threshold needs its own line here, since any
        // other value puts no number in the sentence.
        case ACHIEVEMENT_WARS_TOP_100:
            if (target == "1") return "one";
            if (target == "5") return "five";
            if (target == "10") return "ten";
            return "";
        default:
            return target;
    }
}

}  // namespace

// Joins the sentence around the target: in the first row a target text of "5" gives "Purchase
// first 5 zombie plots." An unknown group gives an empty string.
std::string AchievementDescription(int group, const AchievementGroup& achievement, int step) {
    if (group < 0 || group >= kAchievementGroupCount) return {};
    const AchievementText& text = kTexts[group];
    // This must come before the threshold lookup, because kAllCollected is -1 and not a real step.
    if (step == TabItemAchievement::kAllCollected) return text.done;
    return std::string(text.before) + TargetText(group, achievement.GetThreshold(step)) + text.after;
}

// The model has to be handed over before initialisation, which already reads the group's state
// through it. The result is null when initialisation fails, for example for a group out of range.
std::shared_ptr<TabItemAchievement> TabItemAchievement::create(GameModel& model, FarmScreen& farm, int group, int tag) {
    auto row = std::make_shared<TabItemAchievement>();
    row->Hand(model, farm);
    return row->initWithParams(group, tag) ? row : nullptr;
}

// Returns a reference into the model's state, so collecting through it changes the state itself.
// The index is not checked here; initWithParams has refused bad groups before group_ is set.
AchievementGroup& TabItemAchievement::Group() const { return Model().State().achievements[group_]; }

bool TabItemAchievement::initWithParams(int group, int tag) {
    if (!init() || group < 0 || group >= kAchievementGroupCount) return false;
    group_ = group;
    tag_ = tag;
    const float s = S();
    auto holder = engine::Sprite::Create("ui_achievement.png");
    holder->SetAnchorPoint({0.0f, 1.0f});
    SetHolder(Add(std::move(holder), kZHolder));
    // The text is a placeholder that UpdateDescription replaces at the end of this method.
    auto description = engine::Label::CreateWithBMFont(
        "Some cool achievement decsription goes here with details about this thing.", "font.fnt", kDescriptionWidth);
    description->SetPosition(kDescriptionPosition * s);
    description->SetScale(kDescriptionScale);
    description->SetAnchorPoint({0.0f, 0.5f});
    description->SetColor(kDescriptionColour);
    // The wrap width applies before the label is scaled, so it is divided by the scale: 700 / 0.5
    // = 1400 unscaled, which appears 700 wide on the card.
    description->SetMaxLineWidth(kDescriptionWidth * s / kDescriptionScale);
    SetDescriptionLabel(Add(std::move(description), kZRow));

    AchievementGroup& achievement = Group();
    // Stays at kAllCollected unless the loop finds an uncollected reward. With only step 0
    // collected, the row works on step 1.
    currentStep_ = kAllCollected;
    for (int step = 0; step < kAchievementSteps; ++step) {
        if (!achievement.IsRewardCollected(step)) {
            currentStep_ = step;
            break;
        }
    }
    if (currentStep_ == kAllCollected) {
        CreateDoneIcon();
    } else {
        // The button exists only while a reward is left, so GetSpriteWithTag returns null on a
        // finished row. It must be made before either info method below, as both colour and tag
        // it.
        auto button = engine::Sprite::Create("ui_achievement_right.png");
        button->SetAnchorPoint({1.0f, 1.0f});
        button->SetPosition(GetHolder()->GetContentSize().width, 0.0f);
        rightButton_ = Add(std::move(button), kZRow);
        if (achievement.IsStepCompleted(currentStep_))
            CreateCollectInfo();
        else
            CreateProgressInfo();
    }
    // A star is lit by a collected reward, not by a completed step. stars_ holds three entries, so
    // kAchievementSteps must not exceed that.
    for (int step = 0; step < kAchievementSteps; ++step) {
        auto star = engine::Sprite::Create(achievement.IsRewardCollected(step) ? "ui_achievement_star_enabled.png"
                                                                               : "ui_achievement_star_disabled.png");
        star->SetPosition(engine::Vec2{kFirstStarX + kStarPitch * float(step), kStarsY} * s);
        stars_[step] = Add(std::move(star), kZRow);
    }
    UpdateDescription();
    return true;
}

void TabItemAchievement::CreateCollectInfo() {
    const float s = S();
    rightButton_->SetColor(engine::Color3B::Black());
    // The button carries the row's tag only while a reward is waiting; CreateProgressInfo takes it
    // off again.
    rightButton_->SetTag(tag_);
    auto collect = engine::Label::CreateWithBMFont("collect", "font.fnt");
    collect->SetPosition(kCollectPosition * s);
    collect->SetScale(0.6f);
    collect->SetColor(kCollectColour);
    collectLabel_ = Add(std::move(collect), kZLabels);
    auto reward = engine::Label::CreateWithBMFont(std::to_string(Group().GetReward(currentStep_)), "font.fnt");
    reward->SetAnchorPoint({0.0f, 0.5f});
    reward->SetColor(kCollectColour);
    rewardLabel_ = Add(std::move(reward), kZLabels);
    auto gold = engine::Sprite::Create("btn_icon_gold.png");
    gold->SetAnchorPoint({1.0f, 0.5f});
    goldIcon_ = Add(std::move(gold), kZRow);
    CentreReward();
}

// The amount, a gap and the gold icon, centred under the word "collect".
void TabItemAchievement::CentreReward() {
    // The label is anchored at its left edge and the icon at its right edge, so they go to the two
    // ends of the total width. A label of 120, a gap of 8 and an icon of 72 make 200: the label
    // starts at x - 100 and the icon ends at x + 100.
    const float s = S();
    const float width = rewardLabel_->GetContentSize().width * rewardLabel_->GetScaleX() + kRewardGap * s +
                        goldIcon_->GetContentSize().width;
    const float x = collectLabel_->GetPosition().x;
    rewardLabel_->SetPosition(x - width / 2.0f, kRewardY * s);
    goldIcon_->SetPosition(x + width / 2.0f, kRewardY * s);
}

void TabItemAchievement::CreateProgressInfo() {
    if (currentStep_ == kAllCollected) return;
    const float s = S();
    const float progress = Group().GetStepProgress(currentStep_);
    rightButton_->SetColor(kProgressButtonTint);
    rightButton_->SetTag(engine::kNoTag);
    // The percentage is cut, not rounded, so 99.6 shows as 99%.
    auto percent = engine::Label::CreateWithBMFont(std::to_string(int(progress)) + "%", "font.fnt");
    percent->SetPosition(kPercentPosition * s);
    percent->SetScale(0.8f);
    percentLabel_ = Add(std::move(percent), kZLabels);
    auto back = engine::Sprite::Create("empty_texture.png");
    back->SetPosition(kBarPosition * s);
    back->SetColor(kBarBackColour);
    back->SetAnchorPoint({0.0f, 0.5f});
    back->SetTextureRect({{0.0f, 0.0f}, kBarSize});
    barBackground_ = Add(std::move(back), kZLabels);
    auto fill = engine::Sprite::Create("empty_texture.png");
    fill->SetPosition(barBackground_->GetPosition() + engine::Vec2{kBarFillInset * s, 0.0f});
    fill->SetColor(kBarFillColour);
    fill->SetAnchorPoint({0.0f, 0.5f});
    // Anchored at its left edge, the fill grows to the right: 50 percent gives a width of 86.
    fill->SetTextureRect({0.0f, 0.0f, kBarFillWidth * progress / 100.0f, kBarFillHeight});
    barFill_ = Add(std::move(fill), kZBarFill);
}

void TabItemAchievement::CreateDoneIcon() {
    auto done = engine::Sprite::Create("ui_achievement_done.png");
    done->SetPosition(GetHolder()->GetContentSize().width - kDoneFromRight * S(), kStarsY * S());
    doneIcon_ = Add(std::move(done), kZRow);
}

// May be called when the collect nodes do not exist, as null pointers are skipped. The pointers
// are cleared too, so none is left to a removed node.
void TabItemAchievement::RemoveCollectInfo() {
    RemoveAndForget(collectLabel_);
    RemoveAndForget(rewardLabel_);
    RemoveAndForget(goldIcon_);
}

void TabItemAchievement::RemoveProgressInfo() {
    RemoveAndForget(percentLabel_);
    RemoveAndForget(barBackground_);
    RemoveAndForget(barFill_);
}

void TabItemAchievement::UpdateDescription() { SetDescription(AchievementDescription(group_, Group(), currentStep_)); }

// Expects the current step to be completed, with its collect nodes on the row; it does not check
// this itself.
void TabItemAchievement::OnCollectReward() {
    if (currentStep_ == kAllCollected) return;
    AchievementGroup& achievement = Group();
    // Kept apart because currentStep_ moves on below while the score and the star still belong to
    // this step.
    const int step = currentStep_;
    achievement.CollectReward(step);
    achievement.ClearNewlyUnlocked();
    // The score grows with the step: 100, 200, then 300.
    Farm().AddScore(100 * (step + 1), false);

    engine::Sprite* star = stars_[step];
    Manager().SpriteSetTexture(star, "ui_achievement_star_enabled.png");
    star->SetScale(2.0f);
    // Stops a scaling still running on the star before the new shrink from double to normal size
    // starts.
    star->StopAllActions();
    star->Run(engine::ScaleTo(1.0f, 1.0f));

    currentStep_ = step + 1;
    if (step == kAchievementSteps - 1) {
        // After the last step, step + 1 is no valid index, so the marker replaces it before the
        // description is rebuilt.
        currentStep_ = kAllCollected;
        RemoveAndForget(rightButton_);
        RemoveProgressInfo();
        RemoveCollectInfo();
        CreateDoneIcon();
        // Starts from nothing so that the mark pops in, slightly overshooting its full size.
        doneIcon_->SetScale(0.0f);
        doneIcon_->Run(engine::EaseBackOut(engine::ScaleTo(0.5f, 1.0f)));
        PlaySound("achieved_something");
    } else if (achievement.IsStepCompleted(currentStep_)) {
        // The next reward is already waiting, so the button, its tag and the collect nodes stay.
        // Only the amount changes, and its new width calls for centring again.
        rewardLabel_->SetString(std::to_string(achievement.GetReward(currentStep_)));
        CentreReward();
    } else {
        RemoveCollectInfo();
        CreateProgressInfo();
    }
    // Runs after every branch has settled currentStep_, from which the sentence is built.
    UpdateDescription();
    if (MainMenuLayer* window = MainMenuLayer::InMenuScene()) window->UpdatePendingAchievementsReward();
}
