/*
 * Asks a yes-or-no question and sends the player on to one of two follow-up dialogs, while hearts
 * keep rising around the picture. OnShow lays out the content and starts the heart countdown, and
 * update runs it down and spawns a heart each time it ends. Each answer is logged, closes this
 * window and then opens the next overlay, without passing through the base callback.
 */
#include "dialogs/having_fun_question_layer.h"

#include <array>

#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "dialogs/dialog_content.h"
#include "engine/clock.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "farm/drops.h"
#include "online/facebook_manager.h"

namespace {

constexpr float kTextScale = 0.7f;
constexpr engine::Vec2 kPicture{0.0f, 38.0f};
constexpr ButtonStyle kSmallButton{.pictures = "btn"};
// A heart every 0.2 to 0.4 s, at one of three spots around the picture, each a little off.
constexpr float kFirstHeart = 0.2f;
// The wait is a base plus a random share of the second value: 0.2 + 0 to 0.2 gives 0.2 to 0.4 s.
constexpr double kHeartEvery = 0.2;
constexpr double kHeartEveryMore = 0.2;
// Offsets from kPicture, not from the window's middle. The first spot lands at (-180, 120 + 38) =
// (-180, 158) before jitter.
constexpr std::array<engine::Vec2, 3> kHeartSpots{{{-180.0f, 120.0f}, {-20.0f, 90.0f}, {190.0f, 110.0f}}};
constexpr double kHeartJitter = 40.0;

// The event goes out only while the player is logged in to Facebook; the LogChoice calls beside it
// do not depend on that.
void SendAppEvent(const char* name) {
    if (FacebookManager::Get()->IsLoggedIn()) FacebookManager::Get()->OnAppEvent(name);
}

}  // namespace

bool HavingFunQuestionLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("HAVING FUN?");
    return true;
}

void HavingFunQuestionLayer::CreateMenuItems(MenuItems& items) {
    AddButton(items, MENU_ITEM_NO, "No", ui::At(-200.0f, -402.0f), kSmallButton);
    AddButton(items, MENU_ITEM_YES, "Yes", ui::At(200.0f, -402.0f), kSmallButton);
}

void HavingFunQuestionLayer::OnShow() {
    ScheduleUpdate();
    AddForShow(ui::Text("Your zombies love you!", ui::At(0.0f, 358.0f), kTextScale));
    AddForShow(ui::Text("Are you enjoying the game?", ui::At(0.0f, -262.0f), kTextScale));
    AddForShow(ui::Picture("ui_welcome_back.png", ui::At(kPicture.x, kPicture.y)), kZWindow);
    // The base OnShow runs before the close sprite is hidden, so the hiding has the last word.
    MessageWindowLayer::OnShow();
    // The question has to be answered.
    GetCloseSprite()->SetVisible(false);
    heartCountdown_ = kFirstHeart;
}

std::vector<std::string> HavingFunQuestionLayer::PicturesShownLater() const { return {Heart::kPicture}; }

void HavingFunQuestionLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    // Checked after the base update, so a hidden window neither counts down nor spawns hearts.
    if (!IsVisible()) return;
    heartCountdown_ -= dt;
    if (heartCountdown_ > 0.0f) return;
    // The countdown starts afresh instead of carrying the overshoot over, so a long frame yields
    // one heart and not a burst.
    heartCountdown_ = static_cast<float>(engine::Random::Between(kHeartEvery, kHeartEveryMore));
    SpawnHeart();
}

void HavingFunQuestionLayer::SpawnHeart() {
    const engine::Vec2 spot = kHeartSpots[engine::Random::Next() % kHeartSpots.size()];
    // Starts at -20 and adds up to 40, which centres the shift on the spot: -20 to 20 on either
    // axis, drawn separately for x and y.
    const auto jitter = [] { return static_cast<float>(engine::Random::Between(-kHeartJitter / 2.0, kHeartJitter)); };
    const engine::Vec2 at = kPicture + spot + engine::Vec2{jitter(), jitter()};
    Dialogs().SpawnHeartForMsgWnd(GetWindow(), ui::At(at.x, at.y));
}

void HavingFunQuestionLayer::MenuCallback(engine::Node* item) {
    if (!item) return;
    switch (item->GetTag()) {
        case MENU_ITEM_YES:
            SendAppEvent("Having Fun - Yes");
            dialogs::LogChoice("gameisfun", "yes");
            OnBack(false);
            Farm().ShowOverlayMenu(MENU_RATE_GAME, -1, -1);
            return;
        case MENU_ITEM_NO:
            SendAppEvent("Having Fun - No");
            dialogs::LogChoice("gameisfun", "no");
            OnBack(false);
            Farm().ShowOverlayMenu(MENU_NOT_HAVING_FUN, -1, -1);
            return;
        default:
            MessageWindowLayer::MenuCallback(item);
    }
}
