/*
 * Lays out an offer window around its start button and trades a video ad for the dance. The button
 * has to exist before OnShow runs, because the text and pictures are placed by offsets from it. A
 * tap on it goes through MenuCallback, which only asks for the ad; the dance starts in
 * HandleVideoAdDidHide.
 */
#include "dialogs/belly_dance_layer.h"

#include <map>

#include "app/game_app.h"
#include "app/menu_item_tags.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"
#include "platform/services.h"
#include "toolkit/my_menu_item.h"

namespace {

using engine::Vec2;

constexpr const char* kText =
    "View a short ad and get x4 virus production! Zombie dudes will love her! But zombie girls won't be impressed "
    "much and will refuse to give extra viruses, but sometimes they will get confused and reward the beautiful "
    "dance! Stupid zombies. As a bonus, you will collect x2 stars!";
constexpr float kButtonBelow = 402.0f;
constexpr float kTextAboveButton = 780.0f;
constexpr float kTextWidth = 800.0f;
constexpr float kTextScale = 0.5f;
// Offsets chain from the button, in units of S(): the picture at (-50, 300), the badge at (-50 +
// 300, 300 - 70) = (250, 230). Moving the picture therefore moves the badge and the icons too.
constexpr Vec2 kPictureFromButton{-50.0f, 300.0f};
constexpr Vec2 kBadgeFromPicture{300.0f, -70.0f};
constexpr engine::Color3B kGreen{133, 252, 106};

}  // namespace

bool BellyDanceLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("BELLY DANCE");
    GetTitle()->SetScale(0.8f);
    return true;
}

void BellyDanceLayer::CreateMenuItems(MenuItems& items) {
    startButton_ = AddButton(items, MENU_ITEM_WATCH_VIDEO, "Start the belly dance now!",
                             WindowCentre() - Vec2{0.0f, kButtonBelow * S()});
}

void BellyDanceLayer::OnShow() {
    ScheduleUpdate();
    const float s = S();
    const Vec2 button = startButton_->GetPosition();

    // The wrap width counts before scaling, so it is divided by the scale: 800 / 0.5 = 1600 wraps
    // to 800 as shown.
    auto text =
        engine::Label::CreateWithBMFont(kText, "font.fnt", kTextWidth * s / kTextScale, engine::TextAlign::Center);
    // Anchored by its top edge, so a longer text grows down towards the button.
    text->SetAnchorPoint({0.5f, 1.0f});
    text->SetScale(kTextScale);
    text->SetPosition(button + Vec2{0.0f, kTextAboveButton * s});
    AddForShow(std::move(text), kZContent);

    const Vec2 picture = button + kPictureFromButton * s;
    AddForShow(engine::Sprite::Create("ui_bellydance.png"), kZWindow)->SetPosition(picture);
    const Vec2 badge = picture + kBadgeFromPicture * s;
    AddForShow(engine::Sprite::Create("ui_badge_label.png"), kZWindow)->SetPosition(badge);

    auto label = [this](const char* line, Vec2 at, float scale, engine::Color3B colour, int z) {
        auto made = engine::Label::CreateWithBMFont(line, "font.fnt");
        made->SetPosition(at);
        made->SetScale(scale);
        made->SetColor(colour);
        return AddForShow(std::move(made), z);
    };
    label("30", badge + Vec2{-4.0f, 30.0f} * s, 1.0f, kGreen, kZContent);
    label("seconds!", badge + Vec2{-4.0f, -20.0f} * s, 0.6f, kGreen, kZContent);

    // Measured from the badge, this lands at (220, 470) from the button; the star below it lands
    // at (220, 400).
    const Vec2 virus = badge + Vec2{-30.0f, 240.0f} * s;
    auto virusIcon = engine::Sprite::Create("icon_virus.png");
    virusIcon->SetScale(0.8f);
    virusIcon->SetPosition(virus);
    AddForShow(std::move(virusIcon), kZWindow);
    label("x4", virus + Vec2{60.0f * s, 0.0f}, 0.6f, engine::Color3B::White(), kZWindow);

    const Vec2 star = badge + Vec2{-30.0f, 170.0f} * s;
    AddForShow(engine::Sprite::Create("player_level_star.png"), kZWindow)->SetPosition(star);
    label("x2", star + Vec2{60.0f * s, 0.0f}, 0.6f, engine::Color3B::White(), kZWindow);

    CreateZomboxChance(kZomboxChance);
    // The base shows the window last, once its contents have been added.
    MessageWindowLayer::OnShow();
}

void BellyDanceLayer::LogFirstDance(const char* answer) {
    // Answers count only while the tutorial stands at this step; at other times nothing is logged.
    if (Model().State().tutorial.CurrentTutorialStep != TutorialStep::WatchBellyDance) return;
    if (auto& analytics = platform::Services().analytics)
        analytics->LogEvent("first_bellydance", {{"item_name", answer}});
}

void BellyDanceLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    if (item->GetTag() == MENU_ITEM_CLOSE) {
        LogFirstDance("no");
    } else if (item->GetTag() == MENU_ITEM_WATCH_VIDEO) {
        // Nothing is granted here: the reward waits for the ad to hide.
        ShowVideoAd();
        LogFirstDance("yes");
    }
    // The base gets the item too, after either answer.
    MessageWindowLayer::MenuCallback(item);
}

void BellyDanceLayer::HandleVideoAdDidHide() {
    MessageWindowLayer::HandleVideoAdDidHide();
    // The dance is started before the window closes.
    Dialogs().BellyDance();
    OnBack(false);
    SetPendingAppEvent("VideoAd - belly dance");
}
