#include "online/multiplayer/tab_mp_war.h"

#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/number_text.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "model/economy/score.h"
#include "model/game_model.h"
#include "online/facebook_manager.h"
#include "online/mp_server.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/tab_content.h"
#include "online/multiplayer/tab_mp_settings.h"
#include "online/war/war_rewards.h"
#include "toolkit/my_menu_item.h"

namespace {

constexpr std::array<const char*, 3> kSideIcons{"ui_tab_icon_leaderboard.png", "ui_tab_icon_camp.png",
                                                "ui_tab_icon_reward.png"};
constexpr float kSideTabsUp = 660.0f;
constexpr float kSideIconIn = 8.0f;
constexpr float kSelectedIconScale = 1.1f;
constexpr float kRowHeight = 106.0f;
constexpr float kFirstRowBelowTop = 53.0f;
constexpr float kRewardsLength = 176.0f + 116.0f * TabMPWar::kRewardRows;
constexpr engine::Color3B kLeadColor{34, 255, 0};
constexpr engine::Color3B kTrailColor{255, 59, 77};
constexpr engine::Color3B kCountColor{34, 255, 0};

// The row's columns, from the screen's middle.
constexpr float kRankX = -510.0f;
constexpr float kFrameX = -390.0f;
constexpr float kNameX = -320.0f;
constexpr float kScoreX = 450.0f;
// The least gap between a name and the score at the end of its row.
constexpr float kNameBeforeScore = 30.0f;
constexpr float kCampX = 530.0f;

double Now() { return GameManagerBase::GetTimeIntervalSinceOSRefDate(); }

template <typename T>
void Remove(T*& node) {
    if (node) node->RemoveFromParent();
    node = nullptr;
}

// The camp of a player's build: 2 and 3 are Android, 0 and 1 iOS; any other keeps the icon as it was.
const char* CampIcon(int os) {
    if (os == 2 || os == 3) return "icon_camp_android.png";
    if (os == 0 || os == 1) return "icon_camp_ios.png";
    return nullptr;
}

const char* RewardIcon(int kind) {
    switch (kind) {
        case war::WAR_REWARD_SPINS:
            return "icon_spin.png";
        case war::WAR_REWARD_ZOMBOXES:
            return "icon_zombox.png";
        case war::WAR_REWARD_VIRUSES:
            return "icon_virus.png";
        default:
            return "icon_gold.png";
    }
}

std::string RewardAmount(int kind, int count) {
    return kind == war::WAR_REWARD_VIRUSES ? std::to_string(count) + "h" : "x" + std::to_string(count);
}

}  // namespace

std::shared_ptr<TabMPWar> TabMPWar::create(int id) {
    auto tab = engine::Node::Make<TabMPWar>();
    if (!tab->initWithParams(id)) return nullptr;
    tab->SetLeaderboardKind(kWarLeaderboard);
    tab->SetScrollDirection(kVertical);
    return tab;
}

void TabMPWar::CreateMenuItems(MenuItems& items) {
    connectButton_ = mp_tabs::AddButton(*this, items, kConnectTag, "btn5", "Connect to Facebook", 0.6f,
                                        mp_tabs::FromCentre(-300.0f, -100.0f));
    profileButton_ = mp_tabs::AddButton(*this, items, kProfileTag, "btn5", "Edit player profile", 0.6f,
                                        mp_tabs::FromCentre(300.0f, -100.0f));
    connectButton_->SetVisible(false);
    profileButton_->SetVisible(false);
}

bool TabMPWar::HasLeaderboard() const {
    if (Model().Server().Profile().WarSeason == 0) return false;
    return Model().Server().MPIsPlayerNameValid() || FacebookManager::Get()->IsLoggedIn();
}

float TabMPWar::GetLayerSize() {
    switch (selectedSide_) {
        case kLeaderboardSide:
            return kRowHeight * static_cast<float>(rowCount_) * S();
        case kRewardsSide:
            return kRewardsLength * S();
        default:
            return 0.0f;
    }
}

engine::Vec2 TabMPWar::GetHourglassPosition() const { return mp_tabs::FromCentre(0.0f, 0.0f); }

// --- Building -----------------------------------------------------------------------------------------------

void TabMPWar::Setup() {
    engine::Node& content = *GetLayerNode();
    leaderboardPage_ = content.Add(std::make_shared<engine::Node>(), 90);
    campsPage_ = content.Add(std::make_shared<engine::Node>(), 90);
    rewardsPage_ = content.Add(std::make_shared<engine::Node>(), 90);
    SetupSideTabs();
    SetupLeaderboardTab();
    SetupCampsTab();
    SetupRewardsTab();
    rowCount_ = 0;
    campsShown_ = false;
    SelectTab(kLeaderboardSide);
    TabMultiplayer::Setup();
}

void TabMPWar::SetupSideTabs() {
    MultiplayerLayer* window = GetMultiplayerLayer();
    if (!window) return;
    const engine::Rect rect = window->GetWindowRect();
    const float s = S();
    engine::Vec2 at{rect.origin.x + rect.size.width, rect.origin.y + kSideTabsUp * s};
    for (int i = 0; i < 3; ++i) {
        auto tab = engine::Sprite::Create("ui_tab_side_normal.png");
        tab->SetAnchorPoint({0.0f, 0.5f});
        tab->SetVisible(false);
        tab->SetPosition(at);
        const float height = tab->GetContentSize().height;
        sideTabs_[i] = window->Add(std::move(tab), 90, kLeaderboardSideTag + i);
        auto icon = engine::Sprite::Create(kSideIcons[i]);
        icon->SetAnchorPoint({0.0f, 0.5f});
        icon->SetVisible(false);
        icon->SetPosition(at + engine::Vec2{kSideIconIn * s, 0.0f});
        sideIcons_[i] = window->Add(std::move(icon), 94, kLeaderboardSideTag + i);
        at.y -= height;
    }
}

void TabMPWar::SetupLeaderboardTab() {
    const float s = S();
    const float top = GetClipRectangle().origin.y + GetClipRectangle().size.height;
    const float centreX = mp_tabs::FromCentre(0.0f, 0.0f).x;
    engine::Node& page = *leaderboardPage_;
    for (int i = 0; i < kMaxRows; ++i) {
        const float y = top - (kFirstRowBelowTop + kRowHeight * static_cast<float>(i)) * s;
        Row& row = rows_[i];
        row.background = mp_tabs::AddPicture(page, "label4.png", {centreX, y}, 93);
        row.background->SetScaleY(0.95f);
        row.background->SetColor(mp_tabs::kRowColor);
        const float side = row.background->GetContentSize().height * 0.9f;
        row.frame = mp_tabs::AddPicture(page, "empty_texture.png", {centreX + kFrameX * s, y}, 94);
        row.frame->SetTextureRect({{0.0f, 0.0f}, {side, side}});
        row.frame->SetColor(mp_tabs::kFrameColor);
        row.caption = mp_tabs::AddText(page, "", row.frame->GetPosition(), 0.6f, 95);
        row.rank = mp_tabs::AddText(page, std::to_string(i + 1), {centreX + kRankX * s, y}, 0.6f, 94);
        row.rank->SetColor(mp_tabs::kRankColor);
        auto name = engine::Label::CreateWithTTF("", mp_tabs::kNameFont, mp_tabs::kNameFontSize);
        name->SetScale(s);
        name->SetAnchorPoint({0.0f, 0.5f});
        name->SetPosition({centreX + kNameX * s, y});
        row.name = page.Add(std::move(name), 94);
        row.score = mp_tabs::AddText(page, "", {centreX + kScoreX * s, y}, 0.6f, 94, mp_tabs::kOutlinedFont);
        row.score->SetColor(mp_tabs::kYellow);
        row.score->SetAnchorPoint({1.0f, 0.5f});
        auto camp = engine::Node::Make<engine::Sprite>();
        camp->SetPosition({centreX + kCampX * s, y});
        campIcons_[i] = page.Add(std::move(camp), 93);
    }
    HideLeaderboard();
    emptyNotice_ = mp_tabs::AddText(page, "no scores", mp_tabs::FromCentre(0.0f, 0.0f), 0.6f, 93);
    prompt_ = mp_tabs::AddWrappedText(page,
                                      "To participate in wars and claim rewards, you need to either connect to "
                                      "Facebook or setup your player profile!",
                                      mp_tabs::FromCentre(0.0f, 250.0f), 0.6f, 1200.0f, 93);
    nextSeasonCaption_ = mp_tabs::AddWrappedText(page, "Next war season starts in:", mp_tabs::FromCentre(0.0f, 100.0f),
                                                 0.7f, 1000.0f, 93);
    nextSeasonCaption_->SetAnchorPoint({0.5f, 0.5f});
    countdown_ = mp_tabs::AddText(page, "", mp_tabs::FromCentre(0.0f, 0.0f), 0.9f, 93, mp_tabs::kOutlinedFont);
}

void TabMPWar::SetupCampsTab() {
    engine::Node& page = *campsPage_;
    const float s = S();
    mp_tabs::AddWrappedText(page,
                            "A new multiplayer feature will be introduced soon: CAMP WARS! Players from two different "
                            "camps will fight together to beat the other camp for new rewards!",
                            mp_tabs::FromCentre(0.0f, -100.0f), 0.7f, 1300.0f, 93);
    const engine::Vec2 versus = mp_tabs::FromCentre(0.0f, 180.0f);
    mp_tabs::AddText(page, "VS", versus, 1.1f, 93);
    const engine::Vec2 ios{mp_tabs::FromCentre(-320.0f, 0.0f).x, versus.y};
    const engine::Vec2 android{mp_tabs::FromCentre(320.0f, 0.0f).x, versus.y};
    mp_tabs::AddPicture(page, "icon_camp_ios_big.png", ios, 93);
    mp_tabs::AddPicture(page, "icon_camp_android_big.png", android, 93);
    iosTotal_ = mp_tabs::AddText(page, "--", ios - engine::Vec2{0.0f, 200.0f * s}, 1.0f, 93);
    androidTotal_ = mp_tabs::AddText(page, "--", android - engine::Vec2{0.0f, 200.0f * s}, 1.0f, 93);
}

void TabMPWar::SetupRewardsTab() {
    engine::Node& page = *rewardsPage_;
    const float s = S();
    engine::Label* description = mp_tabs::AddWrappedText(
        page,
        "Each season will only last a short period. At the end of each season, you will receive rewards based on your "
        "position. Then the next season begins!",
        mp_tabs::FromCentre(0.0f, 350.0f), 0.5f, 1300.0f, 93);
    constexpr std::array<const char*, 4> kTrophies{"icon_war_trophy_1st.png", "icon_war_trophy_2nd.png",
                                                   "icon_war_trophy_3rd.png", "icon_war_medal.png"};
    const float centreX = mp_tabs::FromCentre(0.0f, 0.0f).x;
    for (int g = 0; g < kRewardRows; ++g) {
        const float y = description->GetPosition().y - (180.0f + 116.0f * static_cast<float>(g)) * s;
        const auto at = [&](float x) { return engine::Vec2{centreX + x * s, y}; };
        engine::Sprite* background = mp_tabs::AddPicture(page, "label2.png", at(0.0f), 93);
        background->SetScale(0.9f);
        background->SetColor(mp_tabs::kRowColor);
        if (g < static_cast<int>(kTrophies.size())) {
            engine::Sprite* trophy = mp_tabs::AddPicture(page, kTrophies[g], at(-270.0f), 94);
            trophy->SetScale(0.85f);
        }
        engine::Label* places = mp_tabs::AddText(page, war::GetRewardGroupPlaces(g), at(-460.0f), 0.6f, 94);
        places->SetColor(mp_tabs::kRankColor);
        places->SetAnchorPoint({0.0f, 0.5f});
        // Slot 3 always, slots 2 and 1 where the group pays them, each after a "+".
        constexpr std::array<float, 4> kIconX{0.0f, 20.0f, 210.0f, 400.0f};
        for (int slot = 3; slot >= 1; --slot) {
            const int kind = war::GetRewardKind(g, slot);
            if (slot < 3 && kind == war::WAR_REWARD_NONE) continue;
            if (slot < 3) mp_tabs::AddText(page, "+", at(kIconX[slot] + 100.0f), 0.9f, 94);
            engine::Sprite* icon = mp_tabs::AddPicture(page, RewardIcon(kind), at(kIconX[slot]), 94);
            engine::Label* count = mp_tabs::AddText(page, RewardAmount(kind, war::GetRewardCount(g, slot)),
                                                    icon->GetPosition() + engine::Vec2{70.0f, -24.0f} * s, 0.6f, 95,
                                                    mp_tabs::kOutlinedFont);
            count->SetColor(kCountColor);
            count->SetAnchorPoint({1.0f, 0.5f});
        }
    }
}

void TabMPWar::Release() {
    TabMultiplayer::Release();
    for (auto* list : {&sideTabs_, &sideIcons_})
        for (engine::Sprite*& sprite : *list) Remove(sprite);
    Remove(leaderboardPage_);
    Remove(campsPage_);
    Remove(rewardsPage_);
    campIcons_ = {};
    nextSeasonCaption_ = countdown_ = emptyNotice_ = prompt_ = iosTotal_ = androidTotal_ = nullptr;
    rowCount_ = 0;
    selectedSide_ = -1;
}

// --- Showing ------------------------------------------------------------------------------------------------

void TabMPWar::Show() {
    Tab::Show();
    for (auto* list : {&sideTabs_, &sideIcons_})
        for (engine::Sprite* sprite : *list)
            if (sprite) sprite->SetVisible(true);
    if (HasLeaderboard() && !IsLeaderboardBuilt() && GetFetchState() == kFetchDone) {
        if (selectedSide_ == kLeaderboardSide) SelectTab(kLeaderboardSide);
        InitLeaderboardSetup();
    }
}

void TabMPWar::Hide() {
    Tab::Hide();
    for (auto* list : {&sideTabs_, &sideIcons_})
        for (engine::Sprite* sprite : *list)
            if (sprite) sprite->SetVisible(false);
    // The totals are asked for again at the next showing.
    campsShown_ = false;
    Model().Server().ForgetCampWarScores();
}

void TabMPWar::ShowJoinPrompt(bool visible) {
    prompt_->SetVisible(visible);
    connectButton_->SetVisible(visible);
    profileButton_->SetVisible(visible);
}

void TabMPWar::SelectTab(int side) {
    if (!leaderboardPage_) return;
    selectedSide_ = side;
    ResetLayerNodePosition();
    HighlightSideTab(side);
    connectButton_->SetVisible(false);
    profileButton_->SetVisible(false);
    if (side == kCampsSide && !campsShown_) {
        for (engine::Label* total : {iosTotal_, androidTotal_}) {
            total->SetString("--");
            total->SetColor(engine::Color3B::White());
        }
    }
    if (side == kLeaderboardSide) ShowLeaderboardSide();
    if (MultiplayerLayer* window = GetMultiplayerLayer()) window->OnTabSelectChanged(this);
}

// Only the chosen side's page shows, and its tab stands out in front of the others.
void TabMPWar::HighlightSideTab(int side) {
    const std::array<engine::Node*, 3> pages{leaderboardPage_, campsPage_, rewardsPage_};
    for (int i = 0; i < 3; ++i) {
        pages[i]->SetVisible(false);
        if (sideTabs_[i]) {
            sideTabs_[i]->SetPicture("ui_tab_side_normal.png");
            sideTabs_[i]->SetLocalZOrder(90);
            sideIcons_[i]->SetScale(1.0f);
        }
    }
    if (side < 0 || side >= 3) return;
    pages[side]->SetVisible(true);
    if (sideTabs_[side]) {
        sideTabs_[side]->SetPicture("ui_tab_side_selected.png");
        sideTabs_[side]->SetLocalZOrder(93);
        sideIcons_[side]->SetScale(kSelectedIconScale);
    }
}

// The season's leaderboard; without one, the way to join the running season, the call for an update, or the
// countdown to the next season.
void TabMPWar::ShowLeaderboardSide() {
    nextSeasonCaption_->SetVisible(false);
    countdown_->SetVisible(false);
    ShowJoinPrompt(false);
    if (HasLeaderboard()) {
        emptyNotice_->SetVisible(IsLeaderboardBuilt() && rowCount_ == 0);
        return;
    }
    HideLeaderboard();
    emptyNotice_->SetVisible(false);
    const MPProfile* online = &Model().Server().Profile();
    if (online && online->WarSeason != 0) {
        ShowJoinPrompt(true);
    } else if (online && online->NeedToUpdateGame) {
        nextSeasonCaption_->SetString(
            "You need to update the game to the latest version to take advantage of the game's newest "
            "multiplayer features!");
        nextSeasonCaption_->SetVisible(true);
    } else {
        nextSeasonCaption_->SetString("Next war season starts in:");
        nextSeasonCaption_->SetVisible(true);
        countdown_->SetString("");
        countdown_->SetVisible(true);
        nextSeasonStart_ =
            online && !online->WarSeasonDateTime.empty()
                ? Manager().GetTimeIntervalFromDateInLocalTime(online->WarSeasonDateTime, online->WarSeasonTimeZone)
                : 0.0;
    }
}

// --- The leaderboard ------------------------------------------------------------------------------------------

void TabMPWar::HideLeaderboard() {
    for (int i = 0; i < kMaxRows; ++i) {
        Row& row = rows_[i];
        for (engine::Node* node :
             {static_cast<engine::Node*>(row.background), static_cast<engine::Node*>(row.frame),
              static_cast<engine::Node*>(row.caption), static_cast<engine::Node*>(row.rank),
              static_cast<engine::Node*>(row.name), static_cast<engine::Node*>(row.score),
              static_cast<engine::Node*>(row.picture.get()), static_cast<engine::Node*>(campIcons_[i])})
            if (node) node->SetVisible(false);
    }
}

void TabMPWar::SetupLeaderboard() {
    TabMultiplayer::SetupLeaderboard();
    if (!leaderboardPage_) return;
    const auto& entries = Model().Server().GetWarSeasonRows();
    rowCount_ = std::min(static_cast<int>(entries.size()), GetLeaderboardMaxItems());
    for (int i = 0; i < rowCount_; ++i) {
        const MPUserDetails& entry = entries[i];
        Row& row = rows_[i];
        for (engine::Node* node : {static_cast<engine::Node*>(row.background), static_cast<engine::Node*>(row.frame),
                                   static_cast<engine::Node*>(row.caption), static_cast<engine::Node*>(row.rank),
                                   static_cast<engine::Node*>(row.name), static_cast<engine::Node*>(row.score),
                                   static_cast<engine::Node*>(campIcons_[i])})
            node->SetVisible(true);
        row.rank->SetString(std::to_string(entry.rank));
        row.name->SetString(entry.name);
        row.score->SetString(economy::FormatScore(entry.score));
        const float scoreWidth = row.score->GetContentSize().width * row.score->GetScaleX();
        mp_tabs::FitToWidth(*row.name, S(), (kScoreX - kNameX - kNameBeforeScore) * S() - scoreWidth);
        if (const char* camp = CampIcon(entry.os)) campIcons_[i]->SetPicture(camp);
        row.background->SetColor(entry.me ? mp_tabs::kOwnRowColor : mp_tabs::kRowColor);
    }
    if (rowCount_ > 0) {
        emptyNotice_->SetVisible(false);
        if (!GetPictureBeingLoaded()) StartFetchingUserProfilePictures();
    } else {
        fetchIndex_ = -1;
        emptyNotice_->SetVisible(selectedSide_ == kLeaderboardSide);
    }
}

void TabMPWar::StartFetchingUserProfilePictures() {
    if (rowCount_ == 0) {
        fetchIndex_ = -1;
        return;
    }
    fetchIndex_ = 0;
    FetchUserProfilePicture(0);
}

void TabMPWar::FetchUserProfilePicture(int row) {
    if (row >= static_cast<int>(Model().Server().GetWarSeasonRows().size())) return;
    const MPUserDetails& entry = Model().Server().GetWarSeasonRows()[row];
    if (entry.avatarId != 0)
        LoadRowPicture(row, AvatarPicture(entry.avatarId));
    else if (!entry.socialId.empty())
        CreateFBUserProfilePicture(entry.socialId, Model().State().social.UpdateFBWarProfilePicturesCache);
    else
        LoadRowPicture(row, AvatarPicture(0));
}

void TabMPWar::FetchNextUserProfilePicture() {
    if (fetchIndex_ >= 0 && fetchIndex_ < rowCount_ - 1) {
        ++fetchIndex_;
        FetchUserProfilePicture(fetchIndex_);
        return;
    }
    SetPictureBeingLoaded(nullptr);
    fetchIndex_ = -1;
    warPicturesRefreshed_ = true;
}

// --- Per frame ----------------------------------------------------------------------------------------------

void TabMPWar::UpdateCampTotals() {
    if (!HasLeaderboard() || !IsLeaderboardBuilt() || campsShown_ ||
        Model().Server().IsMPProcessInProgress(MPRequest::CampScores))
        return;
    if (!Model().Server().IsCampWarScoresValid()) {
        Model().Server().MPGetCampWarScores();
        ShowHourglass(GetHourglassPosition(), GetHourglassParent(), kZHourglass, false);
        return;
    }
    campsShown_ = true;
    const std::int64_t ios = Model().Server().GetIosCampTotal();
    const std::int64_t android = Model().Server().GetAndroidCampTotal();
    iosTotal_->SetString(FormatScoreText(static_cast<std::uint64_t>(std::max<std::int64_t>(ios, 0)), "."));
    androidTotal_->SetString(FormatScoreText(static_cast<std::uint64_t>(std::max<std::int64_t>(android, 0)), "."));
    const bool even = ios == android;
    iosTotal_->SetColor(even ? engine::Color3B::White() : ios > android ? kLeadColor : kTrailColor);
    androidTotal_->SetColor(even ? engine::Color3B::White() : android > ios ? kLeadColor : kTrailColor);
    HideHourglass();
}

void TabMPWar::update(float dt) {
    TabMultiplayer::update(dt);
    if (!leaderboardPage_) return;
    if (countdown_->IsVisible()) {
        const double left = nextSeasonStart_ - Now();
        countdownClock_.Show(*countdown_, left, [left] { return FormatTimeText3(left); });
    }
    UpdateCampTotals();
}

void TabMPWar::HandleTouch(int tag) {
    MultiplayerLayer* window = GetMultiplayerLayer();
    switch (tag) {
        case kLeaderboardSideTag:
        case kCampsSideTag:
        case kRewardsSideTag:
            SelectTab(tag - kLeaderboardSideTag);
            PlaySound("tap_tab");
            break;
        case kConnectTag:
            if (window) window->SelectTab(MP_TAB_FRIENDS);
            PlaySound("tap_button");
            break;
        case kProfileTag:
            if (window) window->SelectTab(MP_TAB_SETTINGS);
            PlaySound("tap_button");
            break;
        default:
            break;
    }
}

void TabMPWar::FBUserLogIn() {
    TabMultiplayer::FBUserLogIn();
    if (!leaderboardPage_) return;
    emptyNotice_->SetVisible(false);
    ShowJoinPrompt(false);
}

void TabMPWar::FBUserLogOut() {
    TabMultiplayer::FBUserLogOut();
    if (!leaderboardPage_ || HasLeaderboard()) return;
    HideLeaderboard();
    emptyNotice_->SetVisible(false);
    ShowJoinPrompt(true);
}
