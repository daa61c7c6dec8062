// The multiplayer window: the running war season, friends, the awards won, the player's profile, the scoring help
// and the warning that war scores are not submitted, as six tabs under a title, with three tab buttons below the
// window and three corner buttons. It keeps only which tab is in front and when the season ends; everything else
// it reads from the server client and the Facebook manager.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/clock_text.h"
#include "app/overlay_layer.h"
#include "engine/geometry.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class TabMultiplayer;
class TabMPWar;

enum MultiplayerTabId {
    MP_TAB_WAR = 0,
    MP_TAB_FRIENDS = 1,
    MP_TAB_AWARDS = 2,
    MP_TAB_SETTINGS = 3,
    MP_TAB_HELP = 4,
    MP_TAB_WARNING = 5,
    MP_TAB_COUNT = 6,
};

class MultiplayerLayer : public OverlayLayer {
public:
    // The tags of the window's own buttons.
    static constexpr int kWarTabTag = 68;
    static constexpr int kFriendsTabTag = 70;
    static constexpr int kAwardsTabTag = 71;
    static constexpr int kHelpTag = 145;
    static constexpr int kWarningTag = 149;
    static constexpr int kSettingsTag = 151;
    static constexpr int kZWindowSprite = 91;
    static constexpr int kZHeader = 92;
    static constexpr int kZTabs = 92;
    static constexpr int kZButtons = 90;

    bool init() override;
    void update(float dt) override;
    void OnShow() override;
    void OnHide() override;
    void MenuCallback(engine::Node* sender) override;

    void SelectTab(int id);
    // The title and subtitle for the war tab's side tab in front.
    void OnTabSelectChanged(TabMultiplayer* tab);
    float GetTitlePositionY(bool withSubtitle) const;
    engine::Rect GetWindowRect() const;
    TabMultiplayer* GetTab(int id) const;
    TabMPWar* GetWarTab() const;
    int GetCurrentTab() const { return currentTab_; }
    // The tab that the next opening brings to the front; -1 chooses by rule.
    void SetTabToOpen(int id) { tabToOpen_ = id; }
    int GetTabToOpen() const { return tabToOpen_; }

    // Relayed from outside: the player came back from the fan page, an avatar change was answered, a login.
    void OnExternalTaskEnd();
    void OnMPServerUpdateAvatar(bool ok);
    void FBUserLogIn();
    void FBUserLogOut();

    engine::Label* GetTitleLabel() const { return title_; }
    engine::Label* GetSubtitleLabel() const { return subtitle_; }
    engine::Sprite* GetWarningButton() const { return warningButton_; }

private:
    void BuildTabButtons();
    void BuildCornerButtons();
    void SetTitle(const std::string& title, bool withSubtitle, const std::string& subtitle);
    // The season runs: it has an end, not yet passed.
    bool IsSeasonRunning() const;
    static std::string SeasonEndsInText(double left);

    int currentTab_ = -1;
    int tabToOpen_ = -1;
    double seasonEnd_ = 0.0;
    engine::Sprite* window_ = nullptr;
    engine::Sprite* header_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* subtitle_ = nullptr;
    ClockText seasonEndsClock_;  // the war tab's subtitle
    std::array<engine::Sprite*, 3> tabButtons_{};
    engine::Sprite* settingsButton_ = nullptr;
    engine::Sprite* gear_ = nullptr;
    engine::Sprite* warningButton_ = nullptr;
    engine::Label* warningLabel_ = nullptr;
    std::array<TabMultiplayer*, MP_TAB_COUNT> tabs_{};
};
