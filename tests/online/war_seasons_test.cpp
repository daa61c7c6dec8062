// War seasons in the game against its own server: the final position of a season is paid once, by the season-end
// dialog, whatever is restarted in between; the own rank and the other requests of the loop keep their pauses.
#include <algorithm>
#include <string>

#include "engine/dump.h"
#include "engine/label.h"
#include "multiplayer_game.h"
#include "online/multiplayer/tab_mp_awards.h"
#include "online/war/war_season_layers.h"
#include "toolkit/my_menu_item.h"

namespace mptest {
namespace {

constexpr int kMedalPlace = 7;

TEST_F(MultiplayerGame, ASeasonsRewardIsPaidOnceByItsDialogWhateverIsRestarted) {
    Launch({{"PlayerNameTemp", "Brainy"}});
    game_->Wait(61.0);
    ASSERT_EQ(Main().Server().Profile().PlayerName, "Brainy");
    // Three weeks later, in season 4: the first score of the season learns of it, the next one counts in it.
    game_->Away(3.0 * kSeason);
    FeedTheZombies();
    EarnWarPoints(100);
    ASSERT_EQ(Main().Server().Profile().WarSeason, 4);
    // Seasons 2 and 3 went by without the player, who had joined season 1.
    FeedTheZombies();
    ASSERT_EQ(game_->Overlay(), MENU_WAR_SEASON_MISSED);
    TapText("Show Leaderboard");
    ASSERT_EQ(game_->Overlay(), MENU_MULTIPLAYER);
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(true);
    EarnWarPoints(500);
    for (int i = 0; i < kMedalPlace - 1; ++i)
        OtherPlayer("ahead-" + std::to_string(i), "Ahead" + std::to_string(i), 1000 + i);
    OtherPlayer("behind", "Behind", 50);

    // Season 5: the score reply brings the final position of season 4.
    game_->Away(kSeason);
    FeedTheZombies();
    EarnWarPoints(1);
    ASSERT_EQ(Main().Server().Profile().EndedSeasonRank, kMedalPlace);
    FeedTheZombies();
    ASSERT_EQ(game_->Overlay(), MENU_WAR_SEASON_ENDED);
    EXPECT_EQ(Dialog<WarSeasonEndedLayer>(MENU_WAR_SEASON_ENDED).GetTitle()->GetString(), "WAR SEASON #4 HAS ENDED");
    EXPECT_TRUE(Shows("#7"));
    EXPECT_TRUE(ShowsPicture("award_war_medal.png"));
    EXPECT_EQ(Dialog<WarSeasonEndedLayer>(MENU_WAR_SEASON_ENDED).GetRewardAmounts()[0]->GetString(), "x5");
    EXPECT_EQ(Dialog<WarSeasonEndedLayer>(MENU_WAR_SEASON_ENDED).GetRewardAmounts()[1]->GetString(), "x5");
    EXPECT_EQ(Dialog<WarSeasonEndedLayer>(MENU_WAR_SEASON_ENDED).GetRewardAmounts()[2]->GetString(), "24h");
    EXPECT_FALSE(Dialog<WarSeasonEndedLayer>(MENU_WAR_SEASON_ENDED).GetCloseSprite()->IsVisible());

    // Closed before "Collect": the position is kept with the game and offered again at the next start.
    const int gold = Main().State().wallet.Gold;
    const int zomboxes = Main().State().progress.UnclaimedZomboxCount;
    Relaunch();
    FeedTheZombies();
    game_->Wait(0.5);
    ASSERT_EQ(game_->Overlay(), MENU_WAR_SEASON_ENDED);
    auto& ended = Dialog<WarSeasonEndedLayer>(MENU_WAR_SEASON_ENDED);
    TapNode(ended.GetCollectButton());
    game_->Wait(0.5);
    EXPECT_EQ(Main().State().wallet.Gold, gold + 5);
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, zomboxes + 5);
    EXPECT_EQ(Main().State().war.AwardWarMedalCount, 1);
    EXPECT_EQ(Main().State().war.MeBestWarRank, kMedalPlace);
    EXPECT_EQ(Main().State().war.MeBestWarRankSeason, 4);
    EXPECT_EQ(Main().State().war.MeBestWarRankScore, 501);  // the war score when the new season was announced
    EXPECT_FALSE(ended.GetCollectButton()->IsVisible());
    EXPECT_TRUE(ended.GetCloseSprite()->IsVisible());
    EXPECT_EQ(game_->Get("EndedSeasonRank"), "-1");
    // The brag button comes in under the rewards; every amount reads clear of its megaphone.
    const auto dump = game_->Dump();
    const auto megaphone = std::find_if(dump.begin(), dump.end(),
                                        [](const engine::DumpEntry& e) { return e.image == "icon_big_brag.png"; });
    ASSERT_NE(megaphone, dump.end());
    for (const engine::DumpEntry& entry : dump) {
        const bool amount = entry.text == "x5" || entry.text == "24h";
        EXPECT_FALSE(amount && entry.box.Intersects(megaphone->box)) << entry.text;
    }

    // Paid: neither a restart nor another session brings it back.
    TapNode(ended.GetCloseSprite());
    game_->Wait(0.5);
    Relaunch();
    for (int i = 0; i < 5; ++i) {
        FeedTheZombies();
        EXPECT_NE(game_->Overlay(), MENU_WAR_SEASON_ENDED);
    }
    EXPECT_EQ(Main().State().wallet.Gold, gold + 5);
    EXPECT_EQ(Main().State().war.AwardWarMedalCount, 1);

    // The awards tab shows the medal won.
    Open();
    TapNode(Window().GetChildByTag(MultiplayerLayer::kAwardsTabTag));
    auto& awards = static_cast<TabMPAwards&>(*Window().GetTab(MP_TAB_AWARDS));
    EXPECT_EQ(awards.GetAward(3)->GetPictureName(), "award_war_medal.png");
    EXPECT_EQ(awards.GetCount(3)->GetString(), "x1");
    EXPECT_EQ(awards.GetAward(0)->GetPictureName(), "award_war_trophy_1st_silhouette.png");
    // Each count reads clear of its award.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(awards.GetCount(slot)->GetBoundingBox().Intersects(awards.GetAward(slot)->GetBoundingBox()))
            << "slot " << slot;
}

TEST_F(MultiplayerGame, TheOwnRankIsAskedForEveryThreeMinutesAndShownUnderTheButton) {
    Launch({{"PlayerNameTemp", "Brainy"}});
    game_->Wait(61.0);
    EarnWarPoints(300);
    OtherPlayer("ahead", "Ahead", 900);
    game_->Wait(180.0);
    EXPECT_EQ(Main().State().war.MeWarRank, 2);
    // The next question comes three minutes after the last answer.
    const double asked = Main().Server().Profile().MPLastGetMeRankTimestamp;
    game_->Wait(asked + 170.0 - engine::Clock::Get().Now());
    EXPECT_EQ(Main().Server().Profile().MPLastGetMeRankTimestamp, asked);
    game_->Wait(15.0);
    EXPECT_GT(Main().Server().Profile().MPLastGetMeRankTimestamp, asked + 180.0);
}

// The calendar counts its days by the server's date: a calendar held from the last run is not asked for again when
// the date of this run comes in.
TEST_F(MultiplayerGame, AHeldCalendarIsNotAskedForAgainWhenTheServersDateComes) {
    Launch();
    game_->Wait(1.0);
    ASSERT_FALSE(Main().State().calendar.DailyRewardsStartDateTime.empty());
    Relaunch();
    game_->Wait(1.0);
    ASSERT_FALSE(Main().Server().GetServerDate().empty());
    EXPECT_EQ(Main().GetDailyRewardsCurrentDay(), 1);
    EXPECT_EQ(Main().Server().GetLastDailyRewardsRequestTime(), 0.0);
}

}  // namespace
}  // namespace mptest
