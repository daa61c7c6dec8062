/*
 * Builds the three sacrifice dialogs and turns their buttons into calls on the farm. In
 * SacrificeLayer, CreateMenuItems has to run before OnShow, which uses both buttons; OnShow notes
 * the yield and whether a sacrifice is allowed, and update compares that note with the model to
 * swap the waiting view for the offer. The sacrifice button and the finished video both end in
 * OnSacrifice. SacrificeNotAllowedLayer only shows why there is no offer, and
 * SacrificeResultsLayer reads the heads the farm recorded, so it belongs after a sacrifice.
 */
#include "features/sacrifice/sacrifice_layers.h"

#include "engine/clock.h"

#include "app/big_number_text.h"
#include "app/dialog_builders.h"
#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/side_features.h"
#include "model/game_model.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr ButtonStyle kSacrificeButton{"btn", "font.fnt", 0.65f};
constexpr ButtonStyle kAwesomeButton{"btn", "font.fnt", 0.7f};
// Distances are multiplied by S() at use. The offer's heights count up from the main button, so
// moving that button moves the pictures with it.
constexpr float kPicturesApart = 240.0f;
constexpr float kPicturesAbove = 400.0f;
constexpr float kHeadsAbove = 390.0f;
constexpr engine::Vec2 kHeadsLabelOffset{-40.0f, -80.0f};
constexpr float kHeadsLabelScale = 0.9f;
constexpr float kPlateAbove = 130.0f;
constexpr engine::Color3B kPlateColor{0, 62, 109};
constexpr float kWaitTextApart = 370.0f;
constexpr float kWaitTextScale = 0.55f;
constexpr float kPopInSeconds = 0.4f;
// The pointer sways between the pictures' middle and 20 units right of it.
constexpr float kPointerSpeed = 60.0f;
constexpr float kPointerSway = 20.0f;
constexpr int kVideoZomboxDraws = 29;

// The refusal: a little sum from the centre out.
constexpr float kRefusalTextAbove = 340.0f;
constexpr float kRefusalHintBelow = 300.0f;
constexpr float kRefusalZombieLeft = 280.0f;
constexpr float kRefusalZombieScale = 0.7f;
constexpr float kRefusalStep = 160.0f;
constexpr float kRefusalStopStep = 130.0f;
constexpr float kRefusalSignScale = 1.2f;
constexpr float kShadowBelow = 116.0f;

constexpr float kResultsHeadsAbove = 390.0f;
constexpr engine::Vec2 kResultsLabelOffset{-50.0f, -150.0f};
constexpr float kResultsLabelScale = 1.3f;
constexpr float kResultsTitleScale = 0.8f;

std::string HeadsText(const engine::BigNumber& heads) {
    return "+" + GameManager::FormatBigNumberTextShortWithPostfix(heads, true, true);
}

// anchorX decides which edge stays at x: 0 keeps the caption's left edge there, 1 keeps the right
// edge of the time there, however wide its text becomes.
engine::Label* AddWaitText(OverlayLayer& layer, const std::string& text, float x, float y, float anchorX) {
    engine::Label* label =
        layer.AddForShow(ui::Text(text, {x, y}, kWaitTextScale, ui::kOutlinedFont), OverlayLayer::kZContent);
    label->SetAnchorPoint({anchorX, 0.5f});
    return label;
}

}  // namespace

// --- SacrificeLayer ---------------------------------------------------------------------------------------------

bool SacrificeLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("SACRIFICE");
    return true;
}

// Both buttons have the same place; ShowWaitingView lets one be seen at a time.
void SacrificeLayer::CreateMenuItems(MenuItems& items) {
    sacrificeButton_ = AddButton(items, kSacrificeTag, "Do it Now!", features::MainButtonPosition(), kSacrificeButton);
    videoButton_ = AddButton(items, kVideoTag, "Wait or view ad to sacrifice now!", features::MainButtonPosition());
}

void SacrificeLayer::OnShow() {
    MessageWindowLayer::OnShow();
    ScheduleUpdate();
    // Calculated once per showing, so the heads on the label and the zero test in UpdateWaiting
    // rest on the same value.
    yield_ = Model().CalcSacrificeZombieHeads();
    allowed_ = Model().CanSacrifice();
    pointerDirection_ = 1.0f;

    const float y = features::MainButtonPosition().y;
    features::AddDescription(
        *this, "More viruses = more heads! Zombie heads increase virus production and unlock new upgrades.", y);
    AddForShow(
        ui::Picture("ui_harvest_zombie.png", {WindowCentre().x - kPicturesApart * S(), y + kPicturesAbove * S()}),
        kZWindow);
    pointer_ =
        AddForShow(ui::Picture("ui_harvest_pointer.png", {WindowCentre().x, y + kPicturesAbove * S()}), kZWindow);
    const engine::Vec2 heads{WindowCentre().x + kPicturesApart * S(), y + kHeadsAbove * S()};
    AddForShow(ui::Picture("ui_harvest_heads.png", heads), kZWindow);
    AddForShow(ui::Text(HeadsText(yield_), heads + kHeadsLabelOffset * S(), kHeadsLabelScale, ui::kOutlinedFont),
               kZContent);
    const float plateY = y + kPlateAbove * S();
    auto plate = engine::Sprite::Create("label.png");
    plate->SetPosition(WindowCentre().x, plateY);
    plate->SetColor(kPlateColor);
    plate_ = AddForShow(std::move(plate), kZWindow);
    caption_ = AddWaitText(*this, "Can sacrifice in:", WindowCentre().x - kWaitTextApart * S(), plateY, 0.0f);
    timeLabel_ = AddWaitText(*this, "10h 09m 35s", WindowCentre().x + kWaitTextApart * S(), plateY, 1.0f);

    ShowWaitingView(!allowed_);
    // Full size at once here: the pop-in from zero belongs to a wait that ends while the dialog is
    // open.
    sacrificeButton_->SetScale(1.0f);
    if (!allowed_) {
        // Starts disabled; UpdateWaiting turns it on when a video is what the wait calls for and
        // an ad can be shown.
        videoButton_->SetEnabled(false);
        CreateZomboxChance(kZomboxChancePercent);
    }
}

void SacrificeLayer::OnHide() {
    // update stops at a null pointer_, so after this it no longer touches the nodes made for the
    // showing.
    pointer_ = plate_ = caption_ = nullptr;
    timeLabel_ = nullptr;
    VideoOfferLayer::OnHide();
}

void SacrificeLayer::ShowWaitingView(bool waiting) {
    sacrificeButton_->SetVisible(!waiting);
    // The casts give the list one element type; a braced list of Node, Label and MyMenuItem
    // pointers would not compile.
    for (engine::Node* node :
         {plate_, caption_, static_cast<engine::Node*>(timeLabel_), static_cast<engine::Node*>(videoButton_)})
        node->SetVisible(waiting);
}

void SacrificeLayer::SwitchToAllowed() {
    ShowWaitingView(false);
    sacrificeButton_->SetScale(0.0f);
    sacrificeButton_->Run(engine::EaseBackOut(engine::ScaleTo(kPopInSeconds, 1.0f)));
    ReleaseZomboxChance();
    allowed_ = true;
}

// The reason for the wait comes from three facts: whether the yield is zero, whether plot 0 has
// zombies, and the time since the last sacrifice. It sets the video button's text, and any reason
// but WatchVideo disables the button.
void SacrificeLayer::UpdateWaiting() {
    const GameState& state = Model().State();
    const double since = GameManagerBase::GetTimeIntervalSinceOSRefDate() - state.timers.LastSacrificeTime;
    const economy::SacrificeWait wait = economy::GetSacrificeWait(yield_.IsZero(), Features().HasPlotZombies(0), since);
    videoButton_->SetLabelText(economy::SacrificeWaitText(wait));
    if (wait != economy::SacrificeWait::WatchVideo)
        videoButton_->SetEnabled(false);
    else if (videoButton_->IsVisible() && !videoButton_->IsEnabled() && Manager().CanShowVideoAd())
        videoButton_->SetEnabled(true);
    // Dividing by 1000.0 keeps the fraction: 90500 ms becomes 90.5 seconds, where an integer
    // division would give 90.
    const int ms = economy::WaitMilliseconds(Model().GetNextSacrificeWaitTime());
    waitClock_.Show(*timeLabel_, ms / 1000.0, [ms] { return FormatTimeText(ms); });
}

// Holds still while the window runs an action. A step past either end is cut to that end before
// the direction turns: with S() at 1, a step of 3 from 18 stops at 20, not 21, and the next one
// goes left.
void SacrificeLayer::SwayPointer(float dt) {
    if (GetWindow()->GetNumberOfRunningActions() > 0) return;
    const float middle = WindowCentre().x;
    float x = pointer_->GetPosition().x + kPointerSpeed * S() * pointerDirection_ * dt;
    if (x >= middle + kPointerSway * S() && pointerDirection_ > 0.0f) {
        x = middle + kPointerSway * S();
        pointerDirection_ = -1.0f;
    } else if (x <= middle && pointerDirection_ < 0.0f) {
        x = middle;
        pointerDirection_ = 1.0f;
    }
    pointer_->SetPositionX(x);
}

void SacrificeLayer::update(float dt) {
    MessageWindowLayer::update(dt);
    if (!pointer_) return;
    // Read once, so both tests below agree within a frame: the frame that switches the view does
    // not also update the wait.
    const bool canSacrifice = Model().CanSacrifice();
    if (canSacrifice && !allowed_) SwitchToAllowed();
    if (!canSacrifice && Model().State().progress.ZombiePlotsUnlocked >= kVideoFromPlots) UpdateWaiting();
    SwayPointer(dt);
}

// Does not ask the model again whether a sacrifice is allowed, since after a video it comes here
// with the wait still running.
void SacrificeLayer::OnSacrifice() {
    OnBack(false);
    Features().StartSacrifice();
}

void SacrificeLayer::MenuCallback(engine::Node* item) {
    if (item && item->GetTag() == kVideoTag) ShowVideoAd();
    if (item && item->GetTag() == kSacrificeTag) OnSacrifice();
    MessageWindowLayer::MenuCallback(item);
}

void SacrificeLayer::HandleVideoAdDidHide() {
    OverlayLayer::HandleVideoAdDidHide();
    SetPendingAppEvent("VideoAd - sacrifice");
    if (economy::WinsZomboxDraw(engine::Random::Next() % 100, kVideoZomboxDraws))
        Farm().AcquireZombox(false, "sacrifice");
    // The video skips the rest of the wait.
    OnSacrifice();
}

// --- SacrificeNotAllowedLayer -----------------------------------------------------------------------------------

bool SacrificeNotAllowedLayer::init() {
    if (!MessageWindowLayer::init()) return false;
    SetTitle("SACRIFICE? NO NO!");
    return true;
}

void SacrificeNotAllowedLayer::OnShow() {
    MessageWindowLayer::OnShow();
    const float middle = Window().height / 2.0f;
    features::AddWrappedText(*this,
                             "You can't sacrifice until there are killed zombies! They want to be sacrificed too!",
                             {WindowCentre().x, middle + kRefusalTextAbove * S()});
    features::AddWrappedText(*this, "Revive killed zombies first!",
                             {WindowCentre().x, middle - kRefusalHintBelow * S()});
    // Each x is counted from the one before. From the window's centre, in units of S(), the zombie
    // stands at -280, the plus at -120, the plot at 40, the equals sign at 200 and the stop sign
    // at 330.
    const float zombieX = WindowCentre().x - kRefusalZombieLeft * S();
    AddForShow(ui::Picture("ui_harvest_zombie.png", {zombieX, middle}), kZWindow)->SetScale(kRefusalZombieScale);
    const float plusX = zombieX + kRefusalStep * S();
    AddForShow(ui::Text("+", {plusX, middle}, kRefusalSignScale, ui::kOutlinedFont), kZWindow);
    const engine::Vec2 plot{plusX + kRefusalStep * S(), middle};
    AddForShow(ui::Picture("plot_rip.png", plot), kZContent);
    AddForShow(ui::Picture("ui_element_shadow.png", plot - engine::Vec2{0.0f, kShadowBelow * S()}), kZWindow);
    const float equalsX = plot.x + kRefusalStep * S();
    AddForShow(ui::Text("=", {equalsX, middle}, kRefusalSignScale, ui::kOutlinedFont), kZContent);
    AddForShow(ui::Picture("ui_icon_stop.png", {equalsX + kRefusalStopStep * S(), middle}), kZContent);
}

// --- SacrificeResultsLayer --------------------------------------------------------------------------------------

bool SacrificeResultsLayer::init() { return MessageWindowLayer::init(); }

void SacrificeResultsLayer::CreateMenuItems(MenuItems& items) {
    // The button carries the close tag; MenuCallback tells it from the close sprite.
    awesomeButton_ = AddButton(items, MENU_ITEM_CLOSE, "Awesome!", features::MainButtonPosition(), kAwesomeButton);
}

void SacrificeResultsLayer::OnShow() {
    // Season has already moved on when the results are shown, so with Season at 2 the title says
    // #1.
    const int season = Model().State().progress.Season;
    SetTitle("SACRIFICE #" + std::to_string(season - 1) + " RESULTS");
    GetTitle()->SetScale(kResultsTitleScale);
    const engine::Vec2 heads{WindowCentre().x, features::MainButtonPosition().y + kResultsHeadsAbove * S()};
    AddForShow(ui::Picture("ui_harvest_heads_big.png", heads), kZWindow);
    // Taken from the farm's record of the last sacrifice, not from CalcSacrificeZombieHeads, which
    // the offer uses for one still to come.
    AddForShow(ui::Text(HeadsText(Features().GetSacrificeGainedHeads()), heads + kResultsLabelOffset * S(),
                        kResultsLabelScale, ui::kOutlinedFont),
               kZContent);
    MessageWindowLayer::OnShow();
}

void SacrificeResultsLayer::MenuCallback(engine::Node* item) {
    // "Awesome!" closes once and lets the next tap reach the farm; the close sprite goes the usual way.
    if (item == awesomeButton_) {
        OnBack(false);
        PlaySound("tap_hud");
        return;
    }
    MessageWindowLayer::MenuCallback(item);
}
