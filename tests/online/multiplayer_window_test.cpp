// The multiplayer window against the game's own server: the tab a player sees first, the war leaderboard with
// other players of the server, the profile name, and the Facebook rewards.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "desktop/host.h"
#include "dialogs/choose_avatar_layer.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/text_field.h"
#include "multiplayer_game.h"
#include "online/multiplayer/tab_mp_friends.h"
#include "online/multiplayer/tab_mp_help.h"
#include "online/multiplayer/tab_mp_settings.h"
#include "online/multiplayer/tab_mp_war.h"
#include "platform/links.h"
#include "toolkit/my_menu_item.h"

namespace mptest {
namespace {

// The system's browser, as the test lets it answer.
class RecordedLinks : public platform::LinkOpener {
public:
    explicit RecordedLinks(bool opens) : opens_(opens) {}
    // Records the address even when the answer is false, and opens nothing, so a test can count
    // the attempts without a browser starting.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return opens_;
    }
    std::vector<std::string> opened;

private:
    bool opens_;
};

TEST_F(MultiplayerGame, ANamelessPlayerMeetsFriendsFirstAndConnectingPaysOnce) {
    Launch();
    Open();
    EXPECT_EQ(Window().GetTitleLabel()->GetString(), "PLAY WITH FRIENDS");
    EXPECT_TRUE(Shows("Connect and get 10"));
    auto& friends = static_cast<TabMPFriends&>(*Window().GetTab(MP_TAB_FRIENDS));

    // Rewards are measured against this starting amount, so the test doesn't depend on how much
    // gold a new farm has.
    const int gold = Main().State().wallet.Gold;
    TapNode(friends.GetConnectButton());
    game_->Wait(0.5);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 10);
    EXPECT_EQ(game_->Get("FacebookConnectRewardDone"), "true") << "saved at once";
    EXPECT_TRUE(friends.GetFriendsPage()->IsVisible());

    // The fan page pays when the player comes back from it, and then only offers the visit.
    auto links = std::make_unique<RecordedLinks>(true);
    // Ownership passes to Links on the next line, so this reference is the only way left to read
    // the recorded addresses. It must not be used after the next Install.
    RecordedLinks& browser = *links;
    platform::Links::Install(std::move(links));
    EXPECT_EQ(friends.GetFanPageButton()->GetLabelText(), "Like & get 10");
    TapNode(friends.GetFanPageButton());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 10) << "nothing before the return";
    // Away takes the game to the background and back, and the return is what pays: 10 for
    // connecting plus 10 for the page make gold + 20.
    game_->Away(30.0);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 20);
    EXPECT_EQ(friends.GetFanPageButton()->GetLabelText(), "Visit fanpage");
    TapNode(friends.GetFanPageButton());
    game_->Away(30.0);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 20);

    // Logged out and in again: no second connect reward.
    TapText("Log Out");
    game_->Wait(0.5);
    TapNode(friends.GetConnectButton());
    game_->Wait(0.5);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 20);
    // The opener is shared by the whole process; without this reset the recorder would stay
    // installed for the tests that run after this one.
    platform::Links::Install(nullptr);
}

TEST_F(MultiplayerGame, AFanPageThatDoesNotOpenOwesNothingAndEndsTheOutsideTask) {
    Launch();
    Open();
    auto& friends = static_cast<TabMPFriends&>(*Window().GetTab(MP_TAB_FRIENDS));
    TapNode(friends.GetConnectButton());
    game_->Wait(0.5);
    platform::Links::Install(std::make_unique<RecordedLinks>(false));
    // Read after connecting, so the connect reward is already in it and the comparison below
    // covers the fan page alone.
    const int gold = Main().State().wallet.Gold;
    TapNode(friends.GetFanPageButton());
    // The refused link has to undo both marks at once. A reward left pending would be paid by the
    // next return to the game, which the 30 seconds away below would bring out.
    EXPECT_FALSE(friends.IsLikeRewardPending());
    EXPECT_FALSE(Main().State().session.ExternalTaskRunning);
    game_->Away(30.0);
    EXPECT_EQ(Main().State().wallet.Gold, gold);
    EXPECT_EQ(friends.GetFanPageButton()->GetLabelText(), "Like & get 10");
    platform::Links::Install(nullptr);
}

// On the desktop the page takes the focus rather than sending the game to the background: losing the focus
// soon after the link is leaving for the page, gaining it the return that pays. Other losses of focus are not.
TEST_F(MultiplayerGame, OnTheDesktopTheFanPagePaysWhenTheFocusComesBackFromIt) {
    Launch();
    Open();
    auto& friends = static_cast<TabMPFriends&>(*Window().GetTab(MP_TAB_FRIENDS));
    TapNode(friends.GetConnectButton());
    game_->Wait(0.5);
    desktop::Host& host = game_->GetHost();
    // The control case: with no link opened, losing the focus must not count as going to the
    // background. The focus is given back before the real visit begins.
    host.OnFocusChanged(false);
    EXPECT_FALSE(host.IsInBackground()) << "no link was opened";
    host.OnFocusChanged(true);

    platform::Links::Install(std::make_unique<RecordedLinks>(true));
    const int gold = Main().State().wallet.Gold;
    TapNode(friends.GetFanPageButton());
    host.LeaveForALink();  // what the system's opener reports
    host.OnFocusChanged(false);
    EXPECT_TRUE(host.IsInBackground());
    game_->Wait(5.0);  // the player reads the page
    // Time alone pays nothing; the reward waits for the focus to come back.
    EXPECT_EQ(Main().State().wallet.Gold, gold);
    host.OnFocusChanged(true);
    EXPECT_FALSE(host.IsInBackground());
    game_->Wait(0.5);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 10);

    // A link whose page never took the focus leaves a later loss of focus alone.
    host.LeaveForALink();
    // 31 seconds is longer than the host waits for the page to take the focus, so the loss that
    // follows is an ordinary one and the game stays in the foreground.
    game_->Wait(31.0);
    host.OnFocusChanged(false);
    EXPECT_FALSE(host.IsInBackground());
    platform::Links::Install(nullptr);
}

TEST_F(MultiplayerGame, ANamedPlayerSeesTheSeasonsLeaderboardWithTheOwnRowBehindTheTop) {
    Launch({{"PlayerNameTemp", "Brainy"}});
    game_->Wait(61.0);  // the loop sends the name a minute after the start
    ASSERT_EQ(Main().Server().Profile().PlayerName, "Brainy");
    EarnWarPoints(1234);
    // The scores run from 2000 to 2248, all above the 1234 of the game's own player. That puts
    // Player248 on top and Brainy behind all 249, in place 250.
    for (int i = 0; i < 249; ++i) OtherPlayer("other-" + std::to_string(i), "Player" + std::to_string(i), 2000 + i);

    Open();
    EXPECT_EQ(Main().Server().Profile().WarSeason, 1);
    // The launch is on 2027-01-15 at 08:00 UTC; the season ends seven days after the start of that
    // day, not seven days after the launch.
    EXPECT_EQ(Main().Server().Profile().WarSeasonDateTime, "2027-01-22 00:00:00");
    EXPECT_EQ(Main().Server().Profile().WarSeasonTimeZone, "UTC");
    EXPECT_EQ(Window().GetTitleLabel()->GetString(), "WAR SEASON #1");
    const std::string ends = Window().GetSubtitleLabel()->GetString();
    EXPECT_TRUE(ends.starts_with("ends in: ")) << ends;
    game_->Wait(2.0);
    EXPECT_NE(Window().GetSubtitleLabel()->GetString(), ends) << "the countdown runs";

    auto& war = *Window().GetWarTab();
    // The list shows the best 100 and then the own row, because place 250 is outside them. The own
    // row is therefore at index 100 and the last of the top at index 99.
    ASSERT_EQ(war.GetRowCount(), 101);
    EXPECT_EQ(war.GetRow(0).rank->GetString(), "1");
    EXPECT_EQ(war.GetRow(0).name->GetString(), "Player248");
    // Thousands are shortened with three decimals: 2248 reads 2.248K.
    EXPECT_EQ(war.GetRow(0).score->GetString(), "2.248K");
    const auto& own = war.GetRow(100);
    EXPECT_EQ(own.rank->GetString(), "250");
    EXPECT_EQ(own.name->GetString(), "Brainy");
    EXPECT_EQ(own.score->GetString(), "1.234K");
    // The own row has a background of its own, with more red than the others: 93 against 39.
    EXPECT_EQ(own.background->GetColor(), (engine::Color3B{93, 36, 63}));
    EXPECT_EQ(war.GetRow(99).background->GetColor(), (engine::Color3B{39, 36, 63}));
    EXPECT_EQ(war.GetCampIcon(0)->GetPictureName(), "icon_camp_android.png");
    // Every row gets its portrait, one after the other.
    game_->Wait(1.0);
    ASSERT_TRUE(own.picture);
    EXPECT_EQ(own.picture->GetPictureName(), "avatar_00.png");

    // The camps: both totals counted by the server.
    TapNode(Window().GetChildByTag(TabMPWar::kCampsSideTag));
    game_->Wait(0.5);
    EXPECT_EQ(Window().GetTitleLabel()->GetString(), "CAMP WAR");
    // "--" is what the label reads while no total is there, so any other text shows that the
    // server's answer has arrived.
    EXPECT_NE(war.GetAndroidTotal()->GetString(), "--");
}

TEST_F(MultiplayerGame, ALongNameIsDrawnSmallerToKeepClearOfItsScoreAndOfTheEditIcon) {
    // 32 characters is the most the name field takes, and W is among the widest letters, so this
    // is close to the widest name a player can have.
    const std::string longest(32, 'W');
    Launch({{"PlayerNameTemp", longest}});
    game_->Wait(61.0);
    ASSERT_EQ(Main().Server().Profile().PlayerName, longest);
    EarnWarPoints(1234);
    // The other row has the opposite shape, a short name beside a large score, so the loop below
    // checks the spacing for both.
    OtherPlayer("other-1", "Shorty", 123456789);

    Open();
    auto& war = *Window().GetWarTab();
    // Two rows and not three: place 2 is within the top, so no separate own row is appended.
    ASSERT_EQ(war.GetRowCount(), 2);
    EXPECT_EQ(war.GetRow(0).name->GetString(), "Shorty");
    // S() is the scale of a name that needs no shrinking.
    EXPECT_FLOAT_EQ(war.GetRow(0).name->GetScale(), S()) << "a short name keeps its size";
    for (int i = 0; i < 2; ++i) {
        const auto& row = war.GetRow(i);
        // The name's right edge must stay left of the score's left edge; touching already fails.
        EXPECT_LT(row.name->GetBoundingBox().MaxX(), row.score->GetBoundingBox().MinX()) << row.name->GetString();
    }

    auto& settings = OpenSettingsTab();
    EXPECT_EQ(settings.GetNameLabel()->GetString(), longest);
    EXPECT_FALSE(settings.GetNameLabel()->GetBoundingBox().Intersects(settings.GetEditIcon()->GetBoundingBox()));
}

TEST_F(MultiplayerGame, ANameThatIsTakenIsRefusedForThreeSecondsAndTheFieldKeeps32Characters) {
    Launch();
    // War points don't matter here; the player only has to hold the name on the server.
    OtherPlayer("other-1", "Taken", 0);
    Open();
    auto& settings = OpenSettingsTab();
    EXPECT_EQ(settings.GetNameLabel()->GetString(), "you need to set profile name");

    TapNode(settings.GetEditIcon());
    ASSERT_TRUE(settings.GetTextField()->IsVisible());
    game_->Type(std::string(40, 'z'));
    EXPECT_EQ(settings.GetTextField()->GetString(), std::string(32, 'z'));
    // While the name is edited, the hidden edit icon takes no tap: the typed name stays.
    TapNode(settings.GetEditIcon());
    EXPECT_EQ(settings.GetTextField()->GetString(), std::string(32, 'z'));

    // Set directly, because typing would only add to a field that is already full with 32
    // characters.
    settings.GetTextField()->SetString("Taken");
    TapText("Okay");
    game_->Wait(0.3);
    EXPECT_EQ(settings.GetStatusLabel()->GetString(), "This name is already used! Try another one!");
    EXPECT_TRUE(settings.GetStatusLabel()->IsVisible());
    // The checks stand on both sides of three seconds: 0.3 + 2.5 = 2.8 still shows the message,
    // and another 0.6 makes 3.4, when it must be gone.
    game_->Wait(2.5);
    EXPECT_TRUE(settings.GetStatusLabel()->IsVisible());
    game_->Wait(0.6);
    EXPECT_FALSE(settings.GetStatusLabel()->IsVisible());
    EXPECT_EQ(settings.GetNameLabel()->GetString(), "you need to set profile name");
    // The refused name has left the waiting field as well, so it isn't kept for another try.
    EXPECT_EQ(Main().Server().Profile().PlayerNameTemp, "");
}

TEST_F(MultiplayerGame, ANameBeingTypedIsDrawnSmallerWhenLongSoThatItStaysInItsBox) {
    Launch();
    Open();
    auto& settings = OpenSettingsTab();
    TapNode(settings.GetEditIcon());
    engine::TextField& field = *settings.GetTextField();
    // Measured while the field is still empty. The shrinking shows in the height of the content,
    // so this is the reference for both checks below.
    const float fullHeight = field.GetContentSize().height;

    game_->Type("Bo");
    EXPECT_FLOAT_EQ(field.GetContentSize().height, fullHeight) << "a short name keeps its size";
    // With "Bo" already typed this makes 32 characters, the full length, nearly all of them wide.
    game_->Type(std::string(30, 'W'));
    const engine::Rect box = settings.GetNameBox()->GetBoundingBox();
    const engine::Rect typed = field.GetBoundingBox();
    EXPECT_LT(field.GetContentSize().height, fullHeight);
    // Both edges are checked, since a text that grows from its middle could leave the box on
    // either side.
    EXPECT_GE(typed.MinX(), box.MinX());
    EXPECT_LE(typed.MaxX(), box.MaxX());
}

TEST_F(MultiplayerGame, AfterReturnATapOnTheNameBeingTypedGoesOnTypingWhereItLeftOff) {
    Launch();
    Open();
    auto& settings = OpenSettingsTab();
    TapNode(settings.GetEditIcon());
    engine::TextField& field = *settings.GetTextField();
    game_->Type("Zombo");
    field.Submit();  // Return: the keyboard lets go of the field, the name stays to be sent
    // With the keyboard detached these letters must go nowhere; the same word typed after the tap
    // is the one that counts.
    game_->Type("King");
    EXPECT_EQ(field.GetString(), "Zombo");

    TapNode(settings.GetNameBox());
    EXPECT_TRUE(field.IsAttached());
    game_->Type("King");
    // The tap attaches the field again without emptying it, so the new letters are added behind
    // the old ones.
    EXPECT_EQ(field.GetString(), "ZomboKing");
    EXPECT_TRUE(field.IsVisible());
}

TEST_F(MultiplayerGame, TheNameThatTheLoopSendsLeavesTheWaitingLineWhenAnswered) {
    Launch({{"PlayerNameTemp", "Zed"}});
    // The window opens about a second after the start, long before the loop's own sending a minute
    // in, so the name is still waiting when the settings tab is shown.
    Open();
    auto& settings = OpenSettingsTab();
    // Showing the tab sent the waiting name itself; the loop's own sending carries no callback.
    game_->Wait(1.0);
    EXPECT_FALSE(settings.GetStatusLabel()->IsVisible());
    EXPECT_EQ(settings.GetNameLabel()->GetString(), "Zed");
}

TEST_F(MultiplayerGame, TheAvatarPickerOffersWhatWasWonAndADragAcrossItChoosesNothing) {
    Launch();
    Open();
    TapNode(Window().GetChildByTag(MultiplayerLayer::kSettingsTag));
    TapText("Change");
    ASSERT_EQ(game_->Overlay(), MENU_CHOOSE_AVATAR);
    auto& picker = Dialog<ChooseAvatarLayer>(MENU_CHOOSE_AVATAR);
    // Three plots, zombies 0 to 8, no pet and no animal zombie.
    for (int id = 0; id < ChooseAvatarLayer::kAvatarCount; ++id) {
        // Open are 0 to 12, 19 to 23 and 33 to 35. The taps below rely on this: 14 is locked,
        // while 5 and 35 can be chosen.
        const bool locked = (id >= 13 && id <= 18) || (id >= 24 && id <= 32) || id >= 36;
        EXPECT_EQ(picker.IsAvatarLocked(id), locked) << id;
        EXPECT_EQ(picker.GetPortrait(id)->GetPictureName() == "avatar_locked.png", locked) << id;
    }
    // The position is used as a screen point without the conversion that TapNode makes, so the
    // taps would miss if the portraits' parent were moved or scaled.
    const auto centre = [&](int id) { return picker.GetPortrait(id)->GetPosition(); };
    game_->Tap(centre(14));
    EXPECT_EQ(game_->Overlay(), MENU_CHOOSE_AVATAR) << "a locked portrait keeps the picker open";
    game_->Press(centre(5));
    // 30 units is beyond the 24 that still count as a tap, so letting go over an open portrait
    // must choose nothing.
    game_->Move(centre(5) + engine::Vec2{30.0f, 0.0f});
    game_->Release(centre(5) + engine::Vec2{30.0f, 0.0f});
    EXPECT_EQ(game_->Overlay(), MENU_CHOOSE_AVATAR) << "a drag chooses nothing";

    // A wobble under 24 units still chooses; the window comes back on the profile with the new portrait.
    game_->Press(centre(35));
    game_->Move(centre(35) + engine::Vec2{10.0f, 0.0f});
    game_->Release(centre(35) + engine::Vec2{10.0f, 0.0f});
    game_->Wait(0.5);
    EXPECT_EQ(game_->Overlay(), MENU_MULTIPLAYER);
    EXPECT_EQ(Main().Server().Profile().AvatarId, 35);
    // Fetched only now, because the picker had taken the window's place and the multiplayer window
    // has just come back.
    auto& settings = static_cast<TabMPSettings&>(*Window().GetTab(MP_TAB_SETTINGS));
    EXPECT_TRUE(settings.IsVisible());
    EXPECT_EQ(settings.GetPortrait()->GetPictureName(), "avatar_35.png");
}

TEST_F(MultiplayerGame, TheScoringHelpIsBuiltOnceForEachOpeningOfTheWindow) {
    Launch();
    // Several openings are needed, because rows left over from an earlier one can only show from
    // the second on.
    for (int opening = 0; opening < 3; ++opening) {
        Open();
        TapNode(Window().GetChildByTag(MultiplayerLayer::kHelpTag));
        EXPECT_EQ(Window().GetTitleLabel()->GetString(), "INFO");
        auto& help = static_cast<TabMPHelp&>(*Window().GetTab(MP_TAB_HELP));
        EXPECT_NE(help.GetHelpText()->GetString().find("other Google Play players"), std::string::npos);
        // An ASSERT, since back() and the fixed indexes below would read outside a shorter list.
        ASSERT_EQ(help.GetActionLabels().size(), 41u);
        EXPECT_EQ(help.GetActionLabels().back()->GetString(), "Collect gift from cat");
        EXPECT_EQ(help.GetPointsLabels().back()->GetString(), "60");
        EXPECT_EQ(help.GetPointsLabels()[25]->GetString(), "10000");
        EXPECT_EQ(help.GetActionLabels()[1]->GetColor(), (engine::Color3B{206, 231, 255})) << "odd rows tinted";
        // One node and two labels for each of the 41 rows make 83. A second set of labels left in
        // place would add another 82.
        EXPECT_EQ(help.GetLayerNode()->GetChildrenCount(), 1u + 2u * 41u) << "nothing left of an earlier opening";
        GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(true);
        game_->Wait(0.2);
    }
}

// What one row of the war rewards page shows, from left to right: pictures by name, texts as they read.
std::vector<std::string> RewardRow(const engine::Node& page, const std::string& places) {
    // Stays at -1 if no label reads as the wanted places; the row is then gathered around that
    // height and won't match the expected list.
    float rowY = -1.0f;
    // The first pass only finds the height of the row, from the label that names its places, such
    // as "4-10". The children are a flat list without rows, so the second pass has to collect them
    // by height.
    for (const auto& child : page.GetChildren())
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get()); label && label->GetString() == places)
            rowY = label->GetPosition().y;
    std::vector<std::pair<float, std::string>> row;
    for (const auto& child : page.GetChildren()) {
        // Amounts hang 24 units below their icons, so a tolerance of 30 takes them in; rows of the
        // page must stand further apart than that for this to work.
        const engine::Vec2 at = child->GetPosition();
        // An amount stands 24 units under its icon.
        if (std::abs(at.y - rowY) > 30.0f) continue;
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
            row.emplace_back(at.x, label->GetString());
        else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
            if (sprite->GetPictureName() != "label2.png") row.emplace_back(at.x, sprite->GetPictureName());
    }
    // Pairs compare by x first, which gives the order from left to right whatever the order of the
    // children; the text decides only where two stand at the same x.
    std::sort(row.begin(), row.end());
    std::vector<std::string> shown;
    shown.reserve(row.size());
    for (const auto& [x, what] : row) shown.push_back(what);
    return shown;
}

TEST_F(MultiplayerGame, TheWarRewardsPageListsWhatEachFinalPositionPays) {
    Launch();
    Open();
    // The player has no name yet, so the window opens on the friends tab and the war tab has to be
    // chosen before its rewards page can be.
    TapNode(Window().GetChildByTag(MultiplayerLayer::kWarTabTag));
    TapNode(Window().GetChildByTag(TabMPWar::kRewardsSideTag));
    EXPECT_EQ(Window().GetTitleLabel()->GetString(), "WAR REWARDS");
    EXPECT_EQ(Window().GetSubtitleLabel()->GetString(), "collect at the end of each season");
    const engine::Node& page = *Window().GetWarTab()->GetRewardsPage();
    ASSERT_TRUE(page.IsVisible());
    using Row = std::vector<std::string>;
    // The label with the places is part of the row and stands furthest left, so each expected list
    // begins with it. Each amount follows its icon, as "x20" does the gold.
    EXPECT_EQ(RewardRow(page, "1"), (Row{"1", "icon_war_trophy_1st.png", "icon_gold.png", "x20", "+", "icon_zombox.png",
                                         "x20", "+", "icon_spin.png", "x5"}));
    EXPECT_EQ(RewardRow(page, "4-10"), (Row{"4-10", "icon_war_medal.png", "icon_gold.png", "x5", "+", "icon_zombox.png",
                                            "x5", "+", "icon_virus.png", "24h"}));
    // From here down there is neither trophy nor medal, so the list goes straight from the places
    // to the gold.
    EXPECT_EQ(RewardRow(page, "51-100"),
              (Row{"51-100", "icon_gold.png", "x1", "+", "icon_zombox.png", "x1", "+", "icon_virus.png", "3h"}));
    // The open-ended last row pays a single thing, so it has no "+" at all.
    EXPECT_EQ(RewardRow(page, "101-"), (Row{"101-", "icon_virus.png", "1h"}));
}

}  // namespace
}  // namespace mptest
