/*
 * Builds the multiplayer window with its tabs and buttons once, then runs them through each
 * opening. OnShow sets up every tab and picks the first one, SelectTab puts one tab in front and
 * titles the window, and OnHide hides and releases them all. Taps arrive in MenuCallback and are
 * told apart by the node's tag. The war tab's title also depends on its side tab and on the
 * season's end, which SelectTab works out and update counts down. Avatar and login events are
 * passed to the tabs only while the window is visible.
 */
#include "online/multiplayer/multiplayer_layer.h"

#include "app/farm_screen.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "online/multiplayer/tab_mp_awards.h"
#include "online/multiplayer/tab_mp_friends.h"
#include "online/multiplayer/tab_mp_help.h"
#include "online/multiplayer/tab_mp_settings.h"
#include "online/multiplayer/tab_mp_war.h"
#include "online/multiplayer/tab_mp_warning.h"

namespace {

// The distances below are multiplied by S() where they are used; the label scales, the gear's
// speed and the pulse time are not.
constexpr float kWindowAbove = 30.0f;
constexpr float kHeaderBelowTop = 28.0f;
constexpr float kTitleTwoLines = 30.0f;
constexpr float kTitleOneLine = 10.0f;
constexpr float kSubtitleBelowHeader = 20.0f;
constexpr float kTitleScale = 0.8f;
constexpr float kSubtitleScale = 0.6f;
constexpr engine::Color3B kSubtitleColor{0, 0, 34};
// The tabs' clipping inside the window.
constexpr float kTabInsetSide = 40.0f;
// Covers both edges in one number, unlike the side inset, which is doubled where it is used.
constexpr float kTabInsetTopAndBottom = 170.0f;
constexpr float kTabButtonsApart = 368.0f;
constexpr float kTabIconLeft = 110.0f;
constexpr float kTabLabelLeft = 50.0f;
constexpr float kTabIconBelow = 56.0f;
constexpr float kTabLabelScale = 0.6f;
constexpr float kCornerIn = 140.0f;
constexpr float kCornerUp = 130.0f;
constexpr float kGearUp = 5.0f;
constexpr float kGearTurn = 90.0f;  // degrees a second
constexpr float kWarningLabelScale = 1.2f;
constexpr float kWarningPulseSeconds = 0.4f;

struct TabButton {
    int tag;
    const char* icon;
    const char* label;
};
// The order must be that of the tab ids: SelectTab uses a tab's id as the index of its button. The
// middle entry stands at the window's centre.
constexpr std::array<TabButton, 3> kTabButtons{{
    {MultiplayerLayer::kWarTabTag, "icon_war.png", "WAR"},
    {MultiplayerLayer::kFriendsTabTag, "icon_friend.png", "FRIENDS"},
    {MultiplayerLayer::kAwardsTabTag, "icon_award.png", "AWARDS"},
}};

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

// Hands the node over to the parent and returns a plain pointer for later changes, which the layer
// keeps without owning the node.
template <typename T>
T* AddTo(engine::Node& parent, std::shared_ptr<T> node, engine::Vec2 position, int z, int tag = engine::kNoTag) {
    node->SetPosition(position);
    return parent.Add(std::move(node), z, tag);
}

}  // namespace

// The order of the steps matters: GetWindowRect reads window_, GetTitlePositionY reads header_,
// and the subtitle and the buttons are placed from those, so each must exist before the next is
// built.
bool MultiplayerLayer::init() {
    if (!OverlayLayer::init()) return false;
    // -1 means that nobody asked for a tab, and OnShow then chooses one itself.
    tabToOpen_ = -1;
    const engine::Size screen = Window();
    const float s = S();
    window_ = AddTo(*this, engine::Sprite::Create("ui_multiplayer_window.png"),
                    {screen.width / 2.0f, screen.height / 2.0f + kWindowAbove * s}, kZWindowSprite);
    const engine::Rect rect = GetWindowRect();
    header_ = AddTo(*this, engine::Sprite::Create("ui_multiplayer_header.png"),
                    {screen.width / 2.0f, rect.origin.y + rect.size.height - kHeaderBelowTop * s}, kZHeader);
    auto title = engine::Label::CreateWithBMFont("", "font_outlined.fnt");
    title->SetScale(kTitleScale);
    title_ = AddTo(*this, std::move(title), {window_->GetPosition().x, GetTitlePositionY(false)}, kZHeader);
    auto subtitle = engine::Label::CreateWithBMFont("", "font.fnt");
    subtitle->SetScale(kSubtitleScale);
    subtitle->SetColor(kSubtitleColor);
    subtitle_ = AddTo(*this, std::move(subtitle), header_->GetPosition() - engine::Vec2{0.0f, kSubtitleBelowHeader * s},
                      kZHeader);

    // For a window of 1000 by 800 at scale 1 the clip starts 40 in and 40 up and measures 920 by
    // 630, which leaves 130 free below the window's top edge.
    const engine::Rect clip{{rect.origin.x + kTabInsetSide * s, rect.origin.y + kTabInsetSide * s},
                            {rect.size.width - 2.0f * kTabInsetSide * s, rect.size.height - kTabInsetTopAndBottom * s}};
    // Each tab must stand at the place of its own id, because the rest of the class indexes by id
    // and GetWarTab casts without a check.
    const std::array<std::shared_ptr<TabMultiplayer>, MP_TAB_COUNT> tabs{
        TabMPWar::create(MP_TAB_WAR),       TabMPFriends::create(MP_TAB_FRIENDS),
        TabMPAwards::create(MP_TAB_AWARDS), TabMPSettings::create(MP_TAB_SETTINGS),
        TabMPHelp::create(MP_TAB_HELP),     TabMPWarning::create(MP_TAB_WARNING)};
    for (int id = 0; id < MP_TAB_COUNT; ++id) {
        // One missing tab fails the whole window, so the other methods can use tabs_ without
        // testing for null.
        if (!tabs[id]) return false;
        tabs[id]->SetClipRect(clip);
        tabs_[id] = Add(tabs[id], kZTabs);
    }
    BuildTabButtons();
    BuildCornerButtons();
    return true;
}

void MultiplayerLayer::BuildTabButtons() {
    const engine::Rect rect = GetWindowRect();
    const float s = S();
    const float x = window_->GetPosition().x;
    const float bottom = rect.origin.y;
    for (std::size_t i = 0; i < kTabButtons.size(); ++i) {
        const TabButton& info = kTabButtons[i];
        // At scale 1 the three buttons stand at -368, 0 and +368 from the window's centre.
        const float buttonX = x + (static_cast<float>(i) - 1.0f) * kTabButtonsApart * s;
        auto button = engine::Sprite::Create("ui_tab_normal.png");
        // Anchored at its top edge, the button hangs down from the window's bottom edge.
        button->SetAnchorPoint({0.5f, 1.0f});
        tabButtons_[i] = AddTo(*this, std::move(button), {buttonX, bottom}, kZButtons, info.tag);
        // The icon and the label are added to the layer and not to the button, so they need the
        // higher z to lie over it. Only the button carries the tag.
        AddTo(*this, engine::Sprite::Create(info.icon), {buttonX - kTabIconLeft * s, bottom - kTabIconBelow * s},
              kZButtons + 1);
        auto label = engine::Label::CreateWithBMFont(info.label, "font.fnt");
        label->SetScale(kTabLabelScale);
        label->SetAnchorPoint({0.0f, 0.5f});
        AddTo(*this, std::move(label), {buttonX - kTabLabelLeft * s, bottom - kTabIconBelow * s}, kZButtons + 1);
    }
}

// The farm's content deltas move the buttons in from the screen's edges, and the same deltas serve
// the left and right sides and the top and bottom.
void MultiplayerLayer::BuildCornerButtons() {
    const engine::Size screen = Window();
    const float s = S();
    const float dx = Farm().GetContentDeltaX();
    const float dy = Farm().GetContentDeltaY();
    const float right = screen.width - dx - kCornerIn * s;
    settingsButton_ =
        AddTo(*this, engine::Sprite::Create("btn_circle2.png"), {right, dy + kCornerUp * s}, kZButtons, kSettingsTag);
    auto gear = engine::Sprite::Create("icon_settings.png");
    gear->SetAnchorPoint({0.5f, 0.53f});
    // The gear is a node apart from its button, so update can turn it while the button stands
    // still.
    gear_ = AddTo(*this, std::move(gear), settingsButton_->GetPosition() + engine::Vec2{0.0f, kGearUp * s}, 93);
    AddTo(*this, engine::Sprite::Create("ui_help.png"), {right, screen.height - dy - kCornerUp * s}, kZButtons,
          kHelpTag);
    auto warning = engine::Sprite::Create("hud_icon_square.png");
    // Built hidden together with its mark; each OnShow decides anew whether the two are seen.
    warning->SetVisible(false);
    warningButton_ = AddTo(*this, std::move(warning), {dx + kCornerIn * s, screen.height - dy - kCornerUp * s},
                           kZButtons, kWarningTag);
    auto mark = engine::Label::CreateWithBMFont("!", "font.fnt");
    mark->SetScale(kWarningLabelScale);
    mark->SetVisible(false);
    warningLabel_ = AddTo(*this, std::move(mark), warningButton_->GetPosition(), kZButtons + 1);
}

// Takes the sprite's position as its middle and its content size as the size on screen, so scaling
// window_ or moving its anchor would make the tabs' clip and the buttons go astray.
engine::Rect MultiplayerLayer::GetWindowRect() const {
    const engine::Size size = window_->GetContentSize();
    const engine::Vec2 centre = window_->GetPosition();
    return {{centre.x - size.width / 2.0f, centre.y - size.height / 2.0f}, size};
}

float MultiplayerLayer::GetTitlePositionY(bool withSubtitle) const {
    return header_->GetPosition().y + (withSubtitle ? kTitleTwoLines : kTitleOneLine) * S();
}

// Gives null for an id outside the range, such as the -1 that stands for no tab.
TabMultiplayer* MultiplayerLayer::GetTab(int id) const { return id >= 0 && id < MP_TAB_COUNT ? tabs_[id] : nullptr; }

TabMPWar* MultiplayerLayer::GetWarTab() const { return static_cast<TabMPWar*>(tabs_[MP_TAB_WAR]); }

// Every tab is set up before SelectTab shows one, since OnHide released them all at the last
// closing.
void MultiplayerLayer::OnShow() {
    OverlayLayer::OnShow();
    currentTab_ = -1;
    for (TabMultiplayer* tab : tabs_) {
        tab->Setup();
        tab->ResetLayerNodePosition();
    }
    int choice = tabToOpen_;
    // A tab asked for beforehand wins. Otherwise a player with a Facebook login or a name starts
    // at the war tab, and one with neither starts at the friends tab.
    if (choice == -1) {
        const bool named = !Model().Server().Profile().PlayerName.empty();
        choice = FacebookManager::Get()->IsLoggedIn() || named ? MP_TAB_WAR : MP_TAB_FRIENDS;
    }
    SelectTab(choice);
    // The request counts for one opening only; the next one chooses afresh unless a tab is asked
    // for again.
    tabToOpen_ = -1;
    // The warning that the war score is not submitted, while the game runs from a cloud copy.
    const bool warn = Model().Server().Profile().WSCL;
    for (engine::Node* node : {static_cast<engine::Node*>(warningButton_), static_cast<engine::Node*>(warningLabel_)}) {
        // The pulses repeat forever, so the old one is stopped first, or each opening would add
        // another to it.
        node->StopAllActions();
        node->SetVisible(warn);
    }
    if (warn) {
        warningButton_->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(kWarningPulseSeconds, 1.2f),
                                                                   engine::ScaleTo(kWarningPulseSeconds, 1.0f))));
        // The mark rests at 1.2 and grows to 1.44, which is 1.2 times its size, so it swells in
        // step with the button below it.
        warningLabel_->Run(engine::RepeatForever(engine::Sequence(engine::ScaleTo(kWarningPulseSeconds, 1.44f),
                                                                  engine::ScaleTo(kWarningPulseSeconds, 1.2f))));
    }
    ScheduleUpdate();
}

void MultiplayerLayer::OnHide() {
    OverlayLayer::OnHide();
    // All tabs are hidden before the first is released, so Hide runs while every tab still has its
    // nodes.
    for (TabMultiplayer* tab : tabs_) tab->Hide();
    for (TabMultiplayer* tab : tabs_) tab->Release();
}

// The flag only sets the title's height, and the subtitle's text is replaced in either case.
// Callers without a subtitle therefore pass an empty text, which clears the one left by the last
// tab.
void MultiplayerLayer::SetTitle(const std::string& title, bool withSubtitle, const std::string& subtitle) {
    title_->SetString(title);
    title_->SetPositionY(GetTitlePositionY(withSubtitle));
    subtitle_->SetString(subtitle);
}

void MultiplayerLayer::SelectTab(int id) {
    // Set before anything else, because OnTabSelectChanged, called further down, does nothing
    // unless the war tab is already the current one.
    currentTab_ = id;
    for (engine::Sprite* button : tabButtons_) button->SetPicture("ui_tab_normal.png");
    for (int other = 0; other < MP_TAB_COUNT; ++other)
        if (other != id && tabs_[other]->IsVisible()) tabs_[other]->Hide();
    TabMultiplayer* tab = GetTab(id);
    // With an unknown id the other tabs are hidden and the buttons reset, but nothing is shown and
    // the title stays.
    if (!tab) return;
    tab->Show();
    // Only the war, friends and awards tabs have a button along the bottom; for settings, help and
    // warning all three stay in the normal picture.
    if (id < static_cast<int>(tabButtons_.size())) tabButtons_[id]->SetPicture("ui_tab_selected.png");
    switch (id) {
        case MP_TAB_WAR: {
            const MPProfile* online = &Model().Server().Profile();
            // Below 1 no season is known. seasonEnd_ keeps its old value here, which does no harm
            // because IsSeasonRunning tests the season number too.
            if (!online || online->WarSeason < 1) {
                SetTitle("WAR", false, "");
                break;
            }
            // Worked out once at each selection, and update then only subtracts the time from it.
            // A missing date gives 0, which IsSeasonRunning takes as no season.
            seasonEnd_ = online->WarSeasonDateTime.empty() ? 0.0
                                                           : Manager().GetTimeIntervalFromDateInLocalTime(
                                                                 online->WarSeasonDateTime, online->WarSeasonTimeZone);
            OnTabSelectChanged(tab);
            break;
        }
        case MP_TAB_FRIENDS:
            SetTitle("PLAY WITH FRIENDS", false, "");
            break;
        case MP_TAB_AWARDS:
            SetTitle("AWARDS", false, "");
            break;
        case MP_TAB_SETTINGS:
            SetTitle("PLAYER SETTINGS", true, "edit name & avatar for multiplayer");
            break;
        case MP_TAB_HELP:
            SetTitle("INFO", false, "");
            break;
        case MP_TAB_WARNING:
            SetTitle("WARNING", false, "");
            break;
        default:
            break;
    }
}

// An end equal to the present moment still counts as running, with 0 seconds left; one second
// later it does not.
bool MultiplayerLayer::IsSeasonRunning() const {
    return seasonEnd_ > 0.0 && seasonEnd_ >= Now() && Model().Server().Profile().WarSeason >= 1;
}

std::string MultiplayerLayer::SeasonEndsInText(double left) { return "ends in: " + FormatTimeText3(left); }

void MultiplayerLayer::OnTabSelectChanged(TabMultiplayer* tab) {
    // Ignored while another tab is in front, so a change of side tab cannot write over that tab's
    // title.
    if (currentTab_ != MP_TAB_WAR || !tab) return;
    switch (tab->GetTabSelected()) {
        case 0:
            if (IsSeasonRunning()) {
                SetTitle("WAR SEASON #" + std::to_string(Model().Server().Profile().WarSeason), true,
                         SeasonEndsInText(seasonEnd_ - Now()));
            } else {
                // Keeps the two-line height although the subtitle is empty, so the title stands
                // level with those of the other side tabs.
                SetTitle("WAR", true, "");
            }
            break;
        case 1:
            SetTitle("CAMP WAR", true, "coming soon!");
            break;
        case 2:
            SetTitle("WAR REWARDS", true, "collect at the end of each season");
            break;
        default:
            break;
    }
}

void MultiplayerLayer::update(float dt) {
    OverlayLayer::update(dt);
    // Scaled by the frame's time, so the gear makes a full turn in four seconds at any frame rate.
    gear_->SetRotation(gear_->GetRotation() + kGearTurn * dt);
    // The countdown is written only over the leaderboard side tab's subtitle; the other side tabs
    // and the other tabs keep their own.
    if (currentTab_ == MP_TAB_WAR && IsSeasonRunning() && tabs_[MP_TAB_WAR]->GetTabSelected() == 0) {
        const double left = seasonEnd_ - Now();
        seasonEndsClock_.Show(*subtitle_, left, [left] { return SeasonEndsInText(left); });
    }
}

void MultiplayerLayer::MenuCallback(engine::Node* sender) {
    if (sender) {
        switch (sender->GetTag()) {
            case kWarTabTag:
                SelectTab(MP_TAB_WAR);
                PlaySound("tap_tab");
                break;
            case kFriendsTabTag:
                SelectTab(MP_TAB_FRIENDS);
                PlaySound("tap_tab");
                break;
            case kAwardsTabTag:
                SelectTab(MP_TAB_AWARDS);
                PlaySound("tap_tab");
                break;
            case TabMPWar::kLeaderboardSideTag:
            case TabMPWar::kCampsSideTag:
            case TabMPWar::kRewardsSideTag:
                // Only the war tab in front hangs its side tabs on the window.
                if (currentTab_ == MP_TAB_WAR) tabs_[MP_TAB_WAR]->HandleTouch(sender->GetTag());
                break;
            case kHelpTag:
                SelectTab(MP_TAB_HELP);
                PlaySound("tap_hud");
                break;
            case kWarningTag:
                SelectTab(MP_TAB_WARNING);
                PlaySound("tap_hud");
                break;
            case kSettingsTag:
                SelectTab(MP_TAB_SETTINGS);
                PlaySound("tap_hud");
                break;
            default:
                break;
        }
    }
    // The base class gets every sender, including a null one and those already handled above.
    OverlayLayer::MenuCallback(sender);
}

void MultiplayerLayer::OnExternalTaskEnd() {
    // Relies on the war, friends and awards ids being consecutive. With no tab selected (-1), or
    // settings, help or warning in front, the event is dropped.
    if (currentTab_ >= MP_TAB_WAR && currentTab_ <= MP_TAB_AWARDS) tabs_[currentTab_]->OnExternalTaskEnd();
}

void MultiplayerLayer::OnMPServerUpdateAvatar(bool ok) {
    // A failed update changes nothing in the tabs, and while the window is down they have no nodes
    // to change.
    if (!ok || !IsVisible()) return;
    for (int id : {MP_TAB_WAR, MP_TAB_FRIENDS, MP_TAB_SETTINGS}) tabs_[id]->OnMPServerUpdateAvatar();
}

// A released tab has no nodes to change: logins reach the tabs only while the window is up.
void MultiplayerLayer::FBUserLogIn() {
    if (!IsVisible()) return;
    for (int id : {MP_TAB_WAR, MP_TAB_FRIENDS, MP_TAB_SETTINGS}) tabs_[id]->FBUserLogIn();
}

void MultiplayerLayer::FBUserLogOut() {
    // A logout that comes while the window is down is not kept for later; the next OnShow sets up
    // every tab again.
    if (!IsVisible()) return;
    for (int id : {MP_TAB_WAR, MP_TAB_FRIENDS, MP_TAB_SETTINGS}) tabs_[id]->FBUserLogOut();
}
