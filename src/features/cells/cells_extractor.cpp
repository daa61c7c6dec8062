/*
 * Draws and animates the extractor from the state it reads through the hooks; the extraction's
 * state, time and cells are kept elsewhere. Show builds the nodes on its first call, slides the
 * machine in and ends in OnCellsExtractionStateChanged, which sets up the parts that depend on the
 * state. From Show until Hide, update moves what changes between those calls: countdown, button,
 * fluid, bubbles, glows and popup. The Update methods read State() again, so the new state must be
 * readable through the hooks before the change is reported here. The zombies picked for the glass
 * are shared by SpawnZombie and the save methods.
 */
#include "features/cells/cells_extractor.h"

#include <algorithm>
#include <cmath>

#include "app/dialog_builders.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/ease.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "farm/zombie.h"
#include "model/state/archive.h"
#include "model/state/side_features.h"
#include "model/state/zombie_plot_record.h"
#include "toolkit/my_menu_item.h"

namespace {

// The values are those of CellsExtractionState and also index kStatusByState, so numbers and order
// have to change together in all of these places.
enum State { kIdle = 0, kExtracting = 1, kDone = 2, kRankingUp = 3 };

// The layout, in design units from the machine's origin.
constexpr engine::Vec2 kStatusPlate{290.0f, 656.0f};
constexpr engine::Vec2 kGlassBack{222.0f, 267.0f};
constexpr engine::Vec2 kGlassFront{226.0f, 270.0f};
constexpr engine::Vec2 kFlask{382.0f, 221.0f};
constexpr engine::Vec2 kFlaskGlass{392.0f, 291.0f};
constexpr engine::Vec2 kLamp{40.0f, 68.0f};
constexpr float kFluidAboveFlaskGlass = 6.0f;
// The fluid's height when the flask is full; UpdateFluid turns it into a scale by dividing by the
// picture's own height.
constexpr float kFluidFullHeight = 76.0f;
// A share of the glass picture's height, unlike the lengths around it: 0.2 puts the arrow's foot a
// fifth of the way up.
constexpr float kArrowUpTheGlass = 0.2f;
constexpr engine::Color3B kArrowColor{244, 255, 0};
constexpr engine::Vec2 kFirstStar{120.0f, 170.0f};
// Stars stack upwards from kFirstStar, so they sit at 170, 205, 240 and so on before scaling.
constexpr float kStarStep = 35.0f;
constexpr engine::Color3B kLitStar{244, 255, 0};
constexpr engine::Color3B kDarkStar{32, 34, 52};
constexpr engine::Vec2 kTimeLabel{286.0f, 210.0f};
constexpr float kStatusScale = 0.5f;
constexpr float kTimeScale = 0.5f;
constexpr engine::Vec2 kButton{220.0f, -76.0f};
constexpr float kButtonLabelScale = 0.7f;
constexpr engine::Color3B kButtonLabelColor{84, 1, 104};
constexpr engine::Color3B kButtonDisabledColor{75, 75, 75};
constexpr float kButtonLabelUp = 8.0f;
constexpr float kButtonLabelPressedDrop = 8.0f;
constexpr float kCellsGap = 40.0f;
constexpr float kCellsIconScale = 0.7f;
constexpr float kCellsLabelScale = 0.5f;
constexpr float kCellsGroupGap = 4.0f;
constexpr engine::Color3B kGlowColor{255, 221, 244};
constexpr float kGlowScales[2] = {0.3f, 0.25f};
// A quarter turn a second, so one full turn takes four seconds.
constexpr float kGlowTurnPerSecond = 90.0f;
constexpr engine::Vec2 kPopup{182.0f, 252.0f};
constexpr float kGlassZombieY = 220.0f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kMachineWidth = 474.0f;
constexpr float kElasticPeriod = 0.3f;

constexpr engine::Color3B kFlaskBubble{215, 77, 249};
constexpr engine::Color3B kGlassBubble{93, 169, 234};

struct StatusLook {
    const char* text;
    engine::Color3B colour;
};
constexpr StatusLook kReady{"Ready", {164, 255, 46}};
// Has no state number of its own: it replaces "Ready" when the state is kIdle and there are no
// cells to extract.
constexpr StatusLook kDisabled{"Disabled", {157, 157, 157}};
constexpr StatusLook kStatusByState[] = {
    kReady, {"Extracting", {255, 201, 81}}, {"Collect", {215, 77, 249}}, {"Ranking Up", {244, 255, 0}}};

// The two keys hold parallel lists: the type at one place belongs to the index at the same place,
// so they are written and read as a pair.
constexpr const char* kTypesKey = "CellsExtractorZombieTypes";
constexpr const char* kIndicesKey = "CellsExtractorZombieIndices";

// The sums here treat this as running from 0 to 1, so 0.4f + 0.2f * R() means 0.4 to 0.6.
float R() { return static_cast<float>(engine::Random::Unit()); }

// The sprite is moved into the parent and a plain pointer comes back, so the members filled from
// here do not own their nodes.
engine::Sprite* AddSprite(engine::Node& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                          int z) {
    auto sprite = engine::Sprite::Create(name);
    sprite->SetAnchorPoint(anchor);
    sprite->SetPosition(position);
    return parent.Add(std::move(sprite), z);
}

engine::Label* AddLabel(engine::Node& parent, const std::string& text, const std::string& font, engine::Vec2 position,
                        float scale, int z) {
    auto label = engine::Label::CreateWithBMFont(text, font);
    label->SetPosition(position);
    label->SetScale(scale);
    return parent.Add(std::move(label), z);
}

// The two states with a running countdown. They share the time label, the "Finish for" button, the
// gold icon and the video popup.
bool IsTiming(int state) { return state == kExtracting || state == kRankingUp; }

}  // namespace

// --- CellsParticle ------------------------------------------------------------------------------------------------

bool CellsParticle::init() { return Node::init(); }

// Called again each time a finished bubble is reused, so the sprite is made only once while
// colour, scale, speed and target are set anew. It does not set the position.
void CellsParticle::Setup(float scale, engine::Color3B colour, float speed, float targetY) {
    if (!sprite_) sprite_ = Add(engine::Sprite::Create("particle.png"));
    sprite_->SetColor(colour);
    sprite_->SetScale(scale);
    speed_ = speed;
    targetY_ = targetY;
    ScheduleUpdate();
}

// Rises by speed_ * dt until targetY_ is reached, so the speed must be positive for the bubble to
// finish. At 100 units a second, a 0.05 second frame moves it 5 units.
void CellsParticle::update(float dt) {
    SetPositionY(GetPosition().y + speed_ * dt);
    if (GetPosition().y < targetY_) return;
    // The machine takes the bubble out of the tree during this call, so nothing may follow it here
    // that counts on having a parent.
    if (auto* machine = dynamic_cast<CellsExtractor*>(GetParent())) machine->OnCellsParticleDone(this);
}

// Stops the updates while the bubble lies in the finished list; Setup starts them again.
void CellsParticle::Cleanup() { UnscheduleUpdate(); }

// --- CellsExtractor -----------------------------------------------------------------------------------------------

bool CellsExtractor::init() {
    if (!Node::init()) return false;
    flaskCountdown_ = glassCountdown_ = 0.5f;
    fadeDirection_ = -1.0f;
    return true;
}

// Asked anew on every call, never stored. Without hooks it answers kIdle, so any other state
// implies that hooks_ is set.
int CellsExtractor::State() const { return hooks_ ? hooks_->GetExtraction().CellsExtractionState : kIdle; }

// Runs once, from the first Show. The z values make the depth: glass back 46, zombie 47, machine
// body 48, glass front 49, then fluid, arrow and flask, with the popup on top at 53. A changed
// value can put the zombie in front of its glass.
void CellsExtractor::Build() {
    const float s = S();
    body_ = AddSprite(*this, "extractor_main.png", {0.0f, 0.0f}, {0.0f, 0.0f}, 48);
    statusPlate_ = AddSprite(*this, "extractor_status.png", {0.5f, 0.5f}, kStatusPlate * s, 46);
    glassBack_ = AddSprite(*this, "extractor_glass_back.png", {0.0f, 0.0f}, kGlassBack * s, 46);
    glassFront_ = AddSprite(*this, "extractor_glass_idle.png", {0.0f, 0.0f}, kGlassFront * s, 49);
    AddSprite(*this, "extractor_flask.png", {0.0f, 0.0f}, kFlask * s, 52);
    flaskGlass_ = AddSprite(*this, "extractor_flask_glass.png", {0.0f, 0.0f}, kFlaskGlass * s, 49);
    lamp_ = AddSprite(*this, "extractor_lamp_green.png", {0.5f, 0.0f}, kLamp * s, 49);
    const engine::Size flaskSize = flaskGlass_->GetContentSize();
    // Anchored at the middle of its bottom edge, so scaling it in height makes it grow upwards
    // from a fixed base.
    fluid_ =
        AddSprite(*this, "extractor_fluid.png", {0.5f, 0.0f},
                  flaskGlass_->GetPosition() + engine::Vec2{flaskSize.width / 2.0f, kFluidAboveFlaskGlass * s}, 50);
    const engine::Size glassSize = glassBack_->GetContentSize();
    arrow_ = AddSprite(
        *this, "ui_arrow.png", {0.5f, 0.0f},
        glassBack_->GetPosition() + engine::Vec2{glassSize.width / 2.0f, kArrowUpTheGlass * glassSize.height}, 51);
    arrow_->SetColor(kArrowColor);
    arrow_->SetVisible(false);
    for (int i = 0; i < kTopCellsExtractorRank; ++i)
        stars_.push_back(AddSprite(*this, "star.png", {0.5f, 0.5f},
                                   (kFirstStar + engine::Vec2{0.0f, kStarStep * static_cast<float>(i)}) * s, 49));
    // This text is a placeholder: UpdateStatusLabel replaces it before the first Show returns.
    status_ = AddLabel(*this, "Available", "font_outlined.fnt", statusPlate_->GetPosition(), kStatusScale, 49);
    status_->SetAnchorPoint({0.5f, 0.45f});
    time_ = AddLabel(*this, "", "font.fnt", kTimeLabel * s, kTimeScale, 49);

    // The callbacks look at hooks_ when they fire, so hooks set or replaced after Build are the
    // ones called.
    auto button =
        MyMenuItem::create(engine::Sprite::Create("btn2_normal.png"), engine::Sprite::Create("btn2_selected.png"),
                           engine::Sprite::Create("btn2_disabled.png"), [this](engine::MenuItem* item) {
                               if (hooks_) hooks_->OnExtractorButton(item);
                           });
    button->SetOnPressedCallback([this](engine::MenuItem* item) {
        if (hooks_) hooks_->OnExtractorButtonPressed(item);
    });
    button->SetTag(kButtonTag);
    button->SetPosition(kButton * s);
    button->CreateLabelBMFont("Start", "font.fnt");
    button->SetLabelScale(kButtonLabelScale * s);
    button->SetLabelColor(kButtonLabelColor);
    button->SetLabelDisabledColor(kButtonDisabledColor);
    button->SetLabelDeltaPosition({0.0f, kButtonLabelUp * s});
    button->SetLabelSelectedDeltaPosition({0.0f, -kButtonLabelPressedDrop * s});
    // The plain pointer must be taken here, because the next line moves the shared one into the
    // menu's list.
    button_ = button.get();
    std::vector<std::shared_ptr<engine::MenuItem>> items{std::move(button)};
    auto menu = engine::Menu::Create(std::move(items));
    menu->SetPosition(0.0f, 0.0f);
    AddChild(std::move(menu), 49);
    goldIcon_ = AddSprite(*this, "btn_icon_gold.png", {1.0f, 0.5f}, button_->GetPosition(), 50);

    // The icon is anchored at its left edge and the amount at its right edge; UpdateCells relies
    // on this to centre the pair on the time label.
    cellsIcon_ =
        AddSprite(*this, "icon_cells.png", {0.0f, 0.5f}, time_->GetPosition() - engine::Vec2{kCellsGap * s, 0.0f}, 51);
    cellsIcon_->SetScale(kCellsIconScale);
    cellsAmount_ = AddLabel(*this, "x0", "font_outlined.fnt", time_->GetPosition() + engine::Vec2{kCellsGap * s, 0.0f},
                            kCellsLabelScale, 51);
    cellsAmount_->SetAnchorPoint({1.0f, 0.5f});
    built_ = true;
}

void CellsExtractor::Show() {
    ScheduleUpdate();
    if (!built_) {
        Build();
    } else {
        // Clears the countdown left from the last time the machine was shown.
        time_->SetString("");
        button_->SetLabelAnchorPoint({0.5f, 0.5f});
    }
    if (State() == kExtracting) SpawnZombie();
    const float width = engine::Director::Get().GetDesignSize().width;
    // Must come before the state call at the end, which returns at once while the machine is
    // hidden.
    SetVisible(true);
    // Every Show starts at the right edge of the screen, and stopping the actions below ends a
    // slide that is still running from an earlier one.
    SetPositionX(width);
    StopAllActions();
    const float delta = hooks_ ? hooks_->GetContentDeltaX() : 0.0f;
    // With a design width of 1000, S() of 1 and a delta of 0, the machine stops at 1000 - 474 =
    // 526. A positive delta moves it further left.
    Run(engine::MoveTo(kSlideSeconds, {width - (kMachineWidth * S() + delta), GetPosition().y}));
    fluid_->SetVisible(false);
    goldIcon_->SetVisible(false);
    OnCellsExtractionStateChanged(State());
}

// The nodes and the picked zombies stay. State changes reported while hidden are ignored, and the
// next Show catches up by reading the current state.
void CellsExtractor::Hide() {
    UnscheduleUpdate();
    SetVisible(false);
}

// The parameter picks the pictures, popup and glows, while the Update methods below ask State();
// the two must agree or the machine shows a mixture of states.
void CellsExtractor::OnCellsExtractionStateChanged(int state) {
    if (!IsVisible() || !built_) return;
    time_->SetVisible(IsTiming(state));
    glassFront_->SetPicture(state == kExtracting ? "extractor_glass_extracting.png" : "extractor_glass_idle.png");
    // Ends the endless pulse before the scale is reset, so that a repeated report of kRankingUp
    // does not run two pulses on the arrow.
    arrow_->StopAllActions();
    arrow_->SetScale(1.0f);
    arrow_->SetVisible(state == kRankingUp);
    if (state == kRankingUp)
        arrow_->Run(engine::RepeatForever(
            engine::Sequence(engine::ScaleTo(0.25f, 1.1f, 1.2f), engine::ScaleTo(0.25f, 1.0f, 1.0f))));
    if (state == kExtracting) SpawnZombie();
    if (state == kDone) {
        KillZombie();
        // Forgets the picked zombies, so the next extraction gathers them from the plots as they
        // are then.
        glass_.clear();
    }
    flaskCountdown_ = 0.4f + 0.2f * R();
    glassCountdown_ = 0.4f + 0.2f * R();
    if (state == kIdle) HideReadyGlows();
    if (state == kDone) ShowReadyGlows();
    if (IsTiming(state)) {
        // Shown here without asking whether a video is available; the next update hides it through
        // FollowPopup if none is.
        ShowPopup("-4h");
    } else if (popup_ && popup_->IsVisible()) {
        popup_->SetVisible(false);
    }
    UpdateStatusLabel();
    UpdateMenuItem();
    UpdateCells();
    UpdateFluid();
    UpdateLamp();
    UpdateRankStars();
}

void CellsExtractor::HideReadyGlows() {
    // The glows are made and shown together, so the first one answers for both.
    if (!glows_[0] || !glows_[0]->IsVisible()) return;
    for (engine::Sprite* glow : glows_)
        glow->Run(engine::Sequence(engine::EaseBackIn(engine::ScaleTo(0.7f, 0.0f)), engine::Hide()));
}

// Makes the glows on first use and afterwards replays their entry from scale 0.
void CellsExtractor::ShowReadyGlows() {
    for (int i = 0; i < 2; ++i) {
        if (!glows_[i]) {
            glows_[i] = AddSprite(*this, "fx_readytocollect.png", {0.5f, 0.5f}, time_->GetPosition(), 50);
            glows_[i]->SetColor(kGlowColor);
            if (i == 1) glows_[i]->SetRotation(22.5f);
        }
        // A shrink started by HideReadyGlows may still be running, and its closing Hide would make
        // the glow vanish after it was shown again.
        glows_[i]->StopAllActions();
        glows_[i]->SetVisible(true);
        glows_[i]->SetScale(0.0f);
        glows_[i]->Run(engine::EaseElasticOut(engine::ScaleTo(1.0f, kGlowScales[i]), kElasticPeriod));
    }
}

void CellsExtractor::update(float dt) {
    if (!built_) return;
    const int state = State();
    if (IsTiming(state)) {
        // No null test is needed, since a timing state can only come from set hooks.
        const double remaining = hooks_->GetExtraction().CellsExtractionRemainingTime;
        const int ms = economy::WaitMilliseconds(remaining);
        timeClock_.Show(*time_, ms / 1000.0, [ms] { return FormatTimeText(ms); });
        // The finish price and the fluid level both follow the remaining time, so they are
        // refreshed on every frame of a countdown.
        UpdateMenuItem();
        UpdateFluid();
    }
    if (state != kIdle) PulseStatus(dt);
    if (state == kExtracting) UpdateBubbles(dt);
    if (glows_[0] && glows_[0]->IsVisible())
        for (engine::Sprite* glow : glows_) glow->SetRotation(glow->GetRotation() + kGlowTurnPerSecond * dt);
    FollowPopup();
}

// Fades the status by 1.5 of full opacity a second, so a 0.1 second frame changes it by 0.15.
// fadeDirection_ carries the direction from frame to frame, and UpdateStatusLabel resets it.
void CellsExtractor::PulseStatus(float dt) {
    float o = static_cast<float>(status_->GetOpacity()) / 255.0f + fadeDirection_ * dt * 1.5f;
    if (fadeDirection_ > 0.0f && o >= 1.0f) {
        o = 1.0f;
        fadeDirection_ = -1.0f;
    } else if (fadeDirection_ < 0.0f && o <= 0.7f) {
        o = 0.5f;
        fadeDirection_ = 1.0f;
    }
    // The clamp comes before the cast because a float outside the byte's range has no defined
    // conversion.
    status_->SetOpacity(static_cast<std::uint8_t>(std::clamp(o, 0.0f, 1.0f) * 255.0f));
}

// Two independent timers, one for the flask and one for the glass. Each is set to a new random
// wait rather than added to, so a long frame gives at most one bubble from each. Bubbles already
// rising run their own update and finish even after the extraction ends.
void CellsExtractor::UpdateBubbles(float dt) {
    const float s = S();
    flaskCountdown_ -= dt;
    if (flaskCountdown_ <= 0.0f) {
        flaskCountdown_ = 0.2f + 0.1f * R();
        const engine::Vec2 fluid = fluid_->GetPosition();
        // Flask bubbles climb 84 units at 75 to 125 units a second, which takes roughly 0.7 to 1.1
        // seconds; S() scales both and cancels out.
        CellsParticle* bubble =
            SpawnCellsParticle(51, 0.3f + 0.2f * R(), kFlaskBubble, (75.0f + 50.0f * R()) * s, fluid.y + 84.0f * s);
        // The position has to be set after every spawn, since a reused bubble still stands where
        // it last finished. The fluid is anchored at its middle, hence the offset from -0.4 to 0.4
        // of its width.
        bubble->SetPosition(fluid.x + fluid_->GetContentSize().width * (0.8f * R() - 0.4f) * s, fluid.y);
    }
    glassCountdown_ -= dt;
    if (glassCountdown_ <= 0.0f) {
        glassCountdown_ = 0.4f + 0.2f * R();
        const engine::Vec2 glass = glassFront_->GetPosition();
        CellsParticle* bubble =
            SpawnCellsParticle(50, 0.5f + 0.5f * R(), kGlassBubble, (75.0f + 50.0f * R()) * s, glass.y + 174.0f * s);
        // The glass is anchored at its left edge, so here the share of the width runs from 0.2 to
        // 0.8.
        bubble->SetPosition(glass.x + glassFront_->GetContentSize().width * (0.2f + 0.6f * R()) * s, glass.y + 8.0f);
    }
}

// Checks each frame whether a video can be shown, so the popup leaves when none is available and
// comes back during a countdown when one is.
void CellsExtractor::FollowPopup() {
    const bool canShow = hooks_ && hooks_->CanShowVideoAd();
    if (popup_ && popup_->IsVisible()) {
        // No running action means the opening animation has ended. The endless pulse started here
        // keeps the count above zero, so it is started only once per opening.
        if (popup_->GetNumberOfRunningActions() == 0)
            popup_->Run(
                engine::RepeatForever(engine::Sequence(engine::ScaleTo(0.5f, 1.1f), engine::ScaleTo(0.5f, 1.0f))));
        if (!canShow) popup_->SetVisible(false);
        return;
    }
    if (canShow && IsTiming(State())) ShowPopup("-4h");
}

// Sets the button for the current state. It needs hooks_ in every state, not just while timing.
void CellsExtractor::UpdateMenuItem() {
    const int state = State();
    const float s = S();
    goldIcon_->SetVisible(IsTiming(state));
    if (!IsTiming(state)) {
        // Collecting is possible whenever the state is kDone; starting also needs at least one
        // cell to extract.
        button_->SetEnabled(state == kDone || hooks_->GetUnextractedInfectiousCells() != 0);
        button_->SetLabelText(state == kDone ? "Collect" : "Start");
        button_->SetLabelAnchorPoint({0.5f, 0.5f});
        button_->SetLabelDeltaPosition({0.0f, kButtonLabelUp * s});
        return;
    }
    const double remaining = hooks_->GetExtraction().CellsExtractionRemainingTime;
    button_->SetEnabled(true);
    button_->SetLabelText("Finish for " + std::to_string(economy::GetCellsExtractionFinishPrice(remaining)));
    // The icon follows the label when pressed.
    ui::LayButtonRow(*button_, *goldIcon_, kButtonLabelUp * s,
                     (button_->IsSelected() ? -kButtonLabelPressedDrop : kButtonLabelUp) * s, ui::kIconGap * s);
}

// The filled share is the part of the extraction time that has passed. With half the time left it
// is 0.5, so the fluid stands 38 units high before S(), half of kFluidFullHeight.
void CellsExtractor::UpdateFluid() {
    const int state = State();
    fluid_->SetVisible(state == kExtracting || state == kDone);
    const double remaining = hooks_->GetExtraction().CellsExtractionRemainingTime;
    // kDone counts as full whatever time remains stored. The clamp below covers a remaining time
    // that is negative or longer than the full extraction.
    const float filled = state == kDone ? 1.0f : static_cast<float>(1.0 - remaining / economy::kCellsExtractionTime);
    fluid_->SetScaleY(kFluidFullHeight * S() * std::clamp(filled, 0.0f, 1.0f) / fluid_->GetContentSize().height);
}

void CellsExtractor::UpdateStatusLabel() {
    const int state = State();
    // The clamp keeps the index inside the four looks, so a state of 7 would read as "Ranking Up".
    StatusLook look = kStatusByState[std::clamp(state, 0, 3)];
    if (state == kIdle && hooks_->GetUnextractedInfectiousCells() == 0) look = kDisabled;
    status_->SetString(look.text);
    status_->SetColor(look.colour);
    // Starts the next pulse from full opacity. In kIdle no pulse runs, so without this the label
    // could stay half faded.
    status_->SetOpacity(255);
    fadeDirection_ = -1.0f;
}

// Shows the cells waiting to be extracted in kIdle and the cells ready to collect in kDone, in the
// place where the countdown stands in the other two states.
void CellsExtractor::UpdateCells() {
    // OnCellsBonusChanged can call this before the machine was ever shown, when the nodes do not
    // exist yet.
    if (!built_) return;
    // Both are hidden first, so the early returns below leave nothing of the former state on
    // screen.
    cellsIcon_->SetVisible(false);
    cellsAmount_->SetVisible(false);
    const int state = State();
    std::uint64_t amount = 0;
    if (state == kIdle) {
        amount = hooks_->GetUnextractedInfectiousCells();
        if (amount == 0) return;
    } else if (state == kDone) {
        amount = hooks_->GetExtraction().CellsExtractionCells;
    } else {
        return;
    }
    cellsIcon_->SetVisible(true);
    cellsAmount_->SetVisible(true);
    // The text must be set before the widths are measured, because the amount's width depends on
    // it.
    cellsAmount_->SetString("x" +
                            GameManager::FormatBigNumberTextShortWithPostfix(engine::BigNumber(amount), true, true));
    // Half the width of icon, gap and amount together. With a scaled icon 30 wide and an amount 50
    // wide, the group is 84 wide, so its edges lie 42 to either side of the time label's centre.
    const float half = (cellsIcon_->GetContentSize().width * cellsIcon_->GetScaleX() + kCellsGroupGap +
                        cellsAmount_->GetContentSize().width * cellsAmount_->GetScaleX()) /
                       2.0f;
    cellsIcon_->SetPositionX(time_->GetPosition().x - half);
    cellsAmount_->SetPositionX(time_->GetPosition().x + half);
}

void CellsExtractor::UpdateLamp() {
    const int state = State();
    // Green means the button can start or collect; during a countdown the lamp is red, although
    // the button can then finish early.
    const bool green = state == kDone || (state == kIdle && hooks_->GetUnextractedInfectiousCells() != 0);
    lamp_->SetPicture(green ? "extractor_lamp_green.png" : "extractor_lamp_red.png");
}

void CellsExtractor::UpdateRankStars() {
    const int rank = hooks_->GetExtraction().CellsExtractorRank;
    // Lights as many stars as the rank, from the bottom: rank 2 lights stars 0 and 1.
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i)
        stars_[static_cast<std::size_t>(i)]->SetColor(i < rank ? kLitStar : kDarkStar);
}

// The rank read through the hooks must already be the new one, since the star to animate is found
// from it: rank 3 animates star 2.
void CellsExtractor::OnRankUp() {
    if (!IsVisible() || !built_) return;
    UpdateRankStars();
    const int newest = hooks_->GetExtraction().CellsExtractorRank - 1;
    // A rank of 0, or one above the number of stars, has no star to animate.
    if (newest < 0 || newest >= static_cast<int>(stars_.size())) return;
    engine::Sprite* star = stars_[static_cast<std::size_t>(newest)];
    star->SetScale(2.0f);
    star->Run(engine::ScaleTo(1.0f, 1.0f));
}

// Puts one zombie, picked at random from glass_, into the glass. The old one is removed first, so
// repeated calls never leave two.
void CellsExtractor::SpawnZombie() {
    KillZombie();
    // The list is gathered only when empty, so zombies loaded from a save or gathered earlier are
    // kept even if the plots have changed since. Each plot that holds zombies adds one entry,
    // however many it holds.
    if (glass_.empty() && hooks_) {
        for (int plot = 0; plot < kPlotCount; ++plot)
            if (hooks_->GetZombieCountOnPlot(plot) > 0)
                glass_.push_back({hooks_->GetZombieTypeOnPlot(plot), hooks_->GetZombieIndexOnPlot(plot)});
    }
    economy::GlassZombie pick;
    // Cast to unsigned before the remainder, so the index always falls inside the list: 7 with
    // three entries picks entry 1. With an empty list the default GlassZombie is used.
    if (!glass_.empty()) pick = glass_[static_cast<std::size_t>(engine::Random::Next()) % glass_.size()];
    zombie_ = engine::Node::Make<Zombie>();
    zombie_->Setup(static_cast<ZombieType>(pick.type), pick.index);
    zombie_->CellsExtraction();
    zombie_->SetPosition(glassBack_->GetPosition().x + glassBack_->GetContentSize().width / 2.0f, kGlassZombieY * S());
    AddChild(zombie_, 47);
}

// Both the tree and zombie_ hold the zombie, so it is taken out of the one and released from the
// other. Does nothing when there is none.
void CellsExtractor::KillZombie() {
    if (!zombie_) return;
    zombie_->Cleanup();
    zombie_->RemoveFromParent();
    zombie_.reset();
}

// The nodes are made on the first call and reused, so the text counts only then; later calls just
// replay the opening.
void CellsExtractor::ShowPopup(const std::string& text) {
    const bool existed = popup_ != nullptr;
    if (!existed) {
        auto popup = engine::Node::Make<engine::Node>();
        popup->SetPosition(kPopup * S());
        popup_ = Add(std::move(popup), 53);
        popupBubble_ = AddSprite(*popup_, "ui_small_popup_bubble.png", {0.79f, 0.07f}, {0.0f, 0.0f}, 0);
        AddSprite(*popup_, "icon_videoad.png", {0.5f, 0.5f}, engine::Vec2{-6.0f, 74.0f} * S(), 1);
        AddLabel(*popup_, text, "font.fnt", engine::Vec2{-134.0f, 74.0f} * S(), 1.0f, 1);
    }
    // A popup already on screen is left alone, so repeated calls do not restart its animation.
    if (existed && popup_->IsVisible()) return;
    // Clears the pulse left from the last showing, which would otherwise work against the opening
    // scale.
    popup_->StopAllActions();
    popup_->SetVisible(true);
    popup_->SetScale(0.0f);
    popup_->Run(engine::EaseBackOut(engine::ScaleTo(0.8f, 1.0f)));
}

bool CellsExtractor::HandleTouch(engine::Vec2 point) {
    if (!popup_ || !popup_->IsVisible()) return false;
    // The bubble is tested in the machine's space: moved by the popup's position for the test, then back.
    const engine::Vec2 at = popupBubble_->GetPosition();
    popupBubble_->SetPosition(at + popup_->GetPosition());
    const bool inside = Manager().IsPointInNode(point, popupBubble_, true, this);
    popupBubble_->SetPosition(at);
    // Asks again because the popup can still be visible for the rest of a frame after videos stop
    // being available.
    return inside && hooks_ && hooks_->CanShowVideoAd();
}

engine::Vec2 CellsExtractor::GetCellsCollectPosition() const { return kTimeLabel * S(); }

// Before Build there is no button, so the answer comes from the layout, where the button will
// stand.
engine::Vec2 CellsExtractor::GetMenuItemPosition() const { return button_ ? button_->GetPosition() : kButton * S(); }

// Takes a bubble from finished_ if there is one and makes a new one otherwise, so the pool grows
// only to the largest number in flight at once. The caller has to place the bubble.
CellsParticle* CellsExtractor::SpawnCellsParticle(int z, float scale, engine::Color3B colour, float speed,
                                                  float targetY) {
    std::shared_ptr<CellsParticle> bubble;
    if (!finished_.empty()) {
        bubble = std::move(finished_.back());
        finished_.pop_back();
    } else {
        bubble = engine::Node::Make<CellsParticle>();
    }
    bubble->Setup(scale, colour, speed, targetY);
    AddChild(bubble, z);
    // The machine keeps its own reference beside the tree's, which OnCellsParticleDone looks up by
    // address to move the bubble back to the pool.
    active_.push_back(bubble);
    return bubble.get();
}

void CellsExtractor::OnCellsParticleDone(CellsParticle* particle) {
    const auto it =
        std::find_if(active_.begin(), active_.end(), [particle](const auto& p) { return p.get() == particle; });
    if (it == active_.end()) return;
    // This runs inside the bubble's own update, so a reference must be held here: erasing the
    // entry and leaving the tree drop the other two, and the bubble would be destroyed while its
    // code still runs.
    std::shared_ptr<CellsParticle> done = std::move(*it);
    active_.erase(it);
    done->Cleanup();
    done->RemoveFromParent();
    finished_.push_back(std::move(done));
}

// The zombies in the glass, kept only while an extraction runs.
void CellsExtractor::PersistGlass(Archive& a) {
    // One path serves saving and loading: the lists are split into types and indices, passed
    // through the archive as two texts, and joined again when loading.
    std::vector<int> types;
    std::vector<int> indices;
    for (const economy::GlassZombie& zombie : glass_) {
        types.push_back(zombie.type);
        indices.push_back(zombie.index);
    }
    std::string typesText = economy::JoinGlassList(types);
    std::string indicesText = economy::JoinGlassList(indices);
    a.Field(kTypesKey, typesText, "");
    a.Field(kIndicesKey, indicesText, "");
    // A damaged pair reads as no zombies: the next glass zombie is picked from the plots again.
    if (a.IsLoading()) glass_ = economy::ParseGlassZombies(typesText, indicesText);
}

void CellsExtractor::SaveState(SaveStore& store) {
    // The list is written only during an extraction; in the other states the store is left
    // untouched.
    if (State() != kExtracting) return;
    Archive archive = Archive::Saving(store);
    PersistGlass(archive);
}

void CellsExtractor::LoadState(SaveStore& store) {
    // Cleared before the state is tested, so zombies of the game played before do not remain when
    // the loaded one is not extracting.
    glass_.clear();
    // The state comes through the hooks, so the extraction itself must be loaded before this call,
    // or the stored zombies are passed over.
    if (State() != kExtracting) return;
    Archive archive = Archive::Loading(store);
    PersistGlass(archive);
}
