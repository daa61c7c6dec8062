// The rules of the war screens that need no game: what a final position pays, how scores read, which social ids
// may name a picture file, and the portraits' and dialog's texts.
#include <gtest/gtest.h>

#include <string>

#include "mainscreen/main_layer.h"
#include "model/economy/score.h"
#include "online/multiplayer/profile_picture.h"
#include "online/multiplayer/tab_mp_settings.h"
#include "online/war/war_rewards.h"
#include "online/war/war_season_layers.h"

namespace {

// Checks plain functions against tables of inputs and expected results, with no game launched. The
// reward tests follow one chain: a final position gives a group, and the group with a slot gives
// the kind and count of a reward. Position 7, for instance, falls into group 3, whose places read
// "4-10". Positions 0 and -1 land in the last group together with 101 and beyond. The loops use
// EXPECT and print the failing input, so one wrong case does not hide the others.
TEST(WarRewards, EachFinalPositionFallsIntoItsGroup) {
    const struct {
        int rank;
        int group;
    } cases[] = {{1, 0},  {2, 1},  {3, 2},   {4, 3},   {10, 3},  {11, 4}, {25, 4}, {26, 5},
                 {50, 5}, {51, 6}, {100, 6}, {101, 7}, {250, 7}, {0, 7},  {-1, 7}};
    for (const auto& c : cases) EXPECT_EQ(MainLayer::GetWarRewardsGroupByPosition(c.rank), c.group) << c.rank;
}

// The count is read by its kind: 24 with viruses means 24 hours of production, not 24 viruses. A
// slot or group outside the table, such as slot 4, group 8 or group -1, gives no reward and a
// count of 0.
TEST(WarRewards, TheTablePaysTrophiesGoldZomboxesSpinsAndHoursOfProduction) {
    using namespace war;
    const struct {
        int group, slot, kind, count;
    } cases[] = {
        {0, 0, WAR_REWARD_TROPHY_1ST, 1}, {0, 1, WAR_REWARD_GOLD, 20},      {0, 2, WAR_REWARD_ZOMBOXES, 20},
        {0, 3, WAR_REWARD_SPINS, 5},      {2, 0, WAR_REWARD_TROPHY_3RD, 1}, {3, 0, WAR_REWARD_MEDAL, 1},
        {3, 3, WAR_REWARD_VIRUSES, 24},   {4, 0, WAR_REWARD_NONE, 0},       {5, 3, WAR_REWARD_VIRUSES, 6},
        {6, 1, WAR_REWARD_GOLD, 1},       {7, 1, WAR_REWARD_NONE, 0},       {7, 3, WAR_REWARD_VIRUSES, 1},
        {3, 4, WAR_REWARD_NONE, 0},       {8, 0, WAR_REWARD_NONE, 0},       {-1, 1, WAR_REWARD_NONE, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainLayer::GetWarRewardType(c.group, c.slot), c.kind) << c.group << "/" << c.slot;
        EXPECT_EQ(MainLayer::GetWarRewardCount(c.group, c.slot), c.count) << c.group << "/" << c.slot;
    }
    EXPECT_EQ(GetRewardGroupPlaces(3), "4-10");
    EXPECT_EQ(GetRewardGroupPlaces(7), "101-");
}

// Surplus digits are cut, not rounded: 123456 reads 123.4K and 1234567 reads 1.234M. Zeros at the
// end of the fraction go, so 1200000 reads 1.2M. The last case is the largest 32-bit int.
TEST(WarScores, ReadWithAtMostFourDigitsAndAPostfix) {
    const struct {
        int score;
        const char* text;
    } cases[] = {{0, "0"},           {999, "999"},        {1000, "1K"},      {1234, "1.234K"}, {12000, "12K"},
                 {123456, "123.4K"}, {1234567, "1.234M"}, {1200000, "1.2M"}, {1000000, "1M"},  {2147483647, "2.147B"}};
    for (const auto& c : cases) EXPECT_EQ(economy::FormatScore(c.score), c.text) << c.score;
}

TEST(ProfilePictures, OnlyPlainSocialIdsNameAFile) {
    const struct {
        // A std::string and not a C string, so that the id with a zero byte keeps its three
        // characters. As a C string it would end after "a" and pass as valid.
        std::string id;
        bool valid;
    } cases[] = {{"1234567890", true},
                 {"abc_DEF-09", true},
                 {std::string(64, 'a'), true},
                 {std::string(65, 'a'), false},
                 {"", false},
                 {"../settings", false},
                 {"a/b", false},
                 {"a b", false},
                 {"a.jpg", false},
                 {std::string("a\0b", 3), false},
                 {"%2e%2e", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(profile_picture::IsValidSocialId(c.id), c.valid) << c.id;
        // The path function refuses a bad id by itself with an empty path, so a caller that
        // forgets the check still gets no file name.
        EXPECT_EQ(profile_picture::FilePath(c.id).empty(), !c.valid) << c.id;
    }
    EXPECT_TRUE(profile_picture::FilePath("42").ends_with("fb_profile_picture_42.jpg"));
}

TEST(WarScreens, PortraitsAndTitlesReadAsTheGameNamesThem) {
    EXPECT_EQ(AvatarPicture(0), "avatar_00.png");
    EXPECT_EQ(AvatarPicture(7), "avatar_07.png");
    EXPECT_EQ(AvatarPicture(12), "avatar_12.png");
    EXPECT_EQ(AvatarPicture(68), "avatar_68.png");
    // The argument is the season now running, so the title names the one before it: 5 gives #4.
    // With 0 or -1 the number is left out.
    EXPECT_EQ(WarSeasonEndedLayer::TitleFor(5), "WAR SEASON #4 HAS ENDED");
    EXPECT_EQ(WarSeasonEndedLayer::TitleFor(0), "WAR SEASON HAS ENDED");
    EXPECT_EQ(WarSeasonEndedLayer::TitleFor(-1), "WAR SEASON HAS ENDED");
    EXPECT_EQ(TabMPSettings::NameResultMessage(MPUpdateNameResult::NameEmpty), "You must enter a name!");
    EXPECT_EQ(TabMPSettings::NameResultMessage(MPUpdateNameResult::CantChangeName), "You already have a profile name!");
    EXPECT_EQ(TabMPSettings::NameResultMessage(MPUpdateNameResult::Ok), "");
}

}  // namespace
