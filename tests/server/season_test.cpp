// Seasons: their numbers and ends, the cookie that ties a war score to one, the new-season word and the final
// position that pays a season's rewards.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "server_client.h"

namespace server::testing {
namespace {

class Seasons : public ServerTest {};
INSTANTIATE_TEST_SUITE_P(Stores, Seasons, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), StoreName);

constexpr double kWeek = 7 * kDay;

TEST_P(Seasons, TheFirstContactOfASeasonIsNewAndLaterOnesAreNot) {
    const std::string first = StartSession("ann");
    const std::string cookie = CookieOf(first);
    // Season 1 runs from midnight of the day the data was made, for seven days.
    EXPECT_EQ(first, "OK_NEW_SEASON,s=1,c=" + cookie + ",d=2024-03-12 00:00:00,tz=UTC");
    EXPECT_EQ(cookie.size(), 16u);
    EXPECT_EQ(cookie.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(StartSession("ann"), "OK,s=1,c=" + cookie + ",d=2024-03-12 00:00:00,tz=UTC");
    EXPECT_EQ(Send("restartsession", {{"userid", "ann"}, {"cs", "0"}, {"cl", "0"}}),
              "OK,s=1,c=" + cookie + ",d=2024-03-12 00:00:00,tz=UTC");
    EXPECT_EQ(Send("restartsession", {{"userid", "bob"}, {"cs", "0"}, {"cl", "0"}}).rfind("OK_NEW_SEASON,s=1,", 0), 0u);
    EXPECT_NE(CookieOf(StartSession("bob")), cookie);
}

TEST_P(Seasons, TheCookieOutlivesARestartAndChangesWithTheSeason) {
    const std::string cookie = JoinWithScore("ann", 30);
    Restart();
    EXPECT_EQ(StartSession("ann"), "OK,s=1,c=" + cookie + ",d=2024-03-12 00:00:00,tz=UTC");
    EXPECT_EQ(Rank("ann"), "1");

    now_ = kFirstDay + kWeek;  // midnight: season 2 begins
    Restart();
    const std::string second = StartSession("ann");
    const std::string newCookie = CookieOf(second);
    EXPECT_EQ(second, "OK_NEW_SEASON,s=2,c=" + newCookie + ",d=2024-03-19 00:00:00,tz=UTC,mep=1");
    EXPECT_NE(newCookie, cookie);
    EXPECT_EQ(Rank("ann"), "0");
    Restart();
    EXPECT_EQ(CookieOf(StartSession("ann")), newCookie);
}

TEST_P(Seasons, AScoreOfAnEndedSeasonIsNotStoredAndAnnouncesTheNewOne) {
    const std::string oldCookie = JoinWithScore("ann", 30);
    JoinWithScore("bob", 40);
    Advance(kWeek);
    const std::string reply = SubmitScore("ann", 35, oldCookie);
    const std::string cookie = CookieOf(reply);
    EXPECT_EQ(reply, "OK_NEW_SEASON,s=2,c=" + cookie + ",d=2024-03-19 00:00:00,tz=UTC,mep=2");
    EXPECT_EQ(Rank("ann"), "0");
    EXPECT_EQ(Leaders("ann"), "");
    // The session that follows is not new any more, and the final position was told once.
    EXPECT_EQ(StartSession("ann"), "OK,s=2,c=" + cookie + ",d=2024-03-19 00:00:00,tz=UTC");
    EXPECT_EQ(SubmitScore("ann", 35, oldCookie), "OK_NEW_SEASON,s=2,c=" + cookie + ",d=2024-03-19 00:00:00,tz=UTC");
    EXPECT_EQ(SubmitScore("ann", 35, cookie), "OK");
    EXPECT_EQ(Rank("ann"), "1");
    // A player who never sent a cookie of this season is told of it too.
    EXPECT_EQ(SubmitScore("cid", 5, "").rfind("OK_NEW_SEASON,s=2,", 0), 0u);
    EXPECT_EQ(Rank("cid"), "0");
}

TEST_P(Seasons, TheFinalPositionIsToldOnceAndOnlyForTheSeasonJustBefore) {
    JoinWithScore("ann", 10);
    JoinWithScore("bob", 20);
    StartSession("cid");  // took part, but never scored
    Advance(kWeek);
    EXPECT_EQ(ValueOf(StartSession("ann"), "mep"), "2");
    EXPECT_EQ(ValueOf(StartSession("ann"), "mep"), "");
    Restart();
    EXPECT_EQ(ValueOf(StartSession("ann"), "mep"), "");
    EXPECT_EQ(ValueOf(StartSession("cid"), "mep"), "");
    Advance(kWeek);  // season 3: bob, ranked in season 1, comes back too late for its rewards
    const std::string late = StartSession("bob");
    EXPECT_EQ(late.rfind("OK_NEW_SEASON,s=3,", 0), 0u);
    EXPECT_EQ(ValueOf(late, "mep"), "");
}

TEST_P(Seasons, SeasonsFollowBackToBackAlsoWhenNobodyCame) {
    StartSession("ann");
    now_ = kFirstDay + 3 * kWeek + 2 * kDay;  // the server saw nothing of seasons 2 and 3
    const std::string reply = StartSession("ann");
    EXPECT_EQ(ValueOf(reply, "s"), "4");
    EXPECT_EQ(ValueOf(reply, "d"), "2024-04-02 00:00:00");
    now_ = now_ - 2 * kWeek;  // a clock that goes back keeps the running season
    EXPECT_EQ(ValueOf(StartSession("ann"), "s"), "4");
}

TEST_P(Seasons, TheSeasonLengthIsASetting) {
    GameServer game({data_->Db("short_seasons"), kTestSecret, 3, [this] { return now_.load(); }});
    const std::string reply = game.Handle(SignedBody(
        "startsession", {{"userid", "ann"}, {"fbid", ""}, {"version", "1"}, {"os", "3"}, {"cs", "0"}, {"cl", "0"}}));
    EXPECT_EQ(ValueOf(reply, "d"), "2024-03-08 00:00:00");
}

TEST(ServerSettings, ADatabasePasswordIsNeverShown) {
    const std::pair<const char*, const char*> cases[] = {
        {"server.db", "server.db"},
        {"postgresql://farm:s3cret@db.example:5432/moldacre", "postgresql://farm:***@db.example:5432/moldacre"},
        {"postgres://farm@db.example/moldacre", "postgres://farm@db.example/moldacre"},
        {"postgresql:///moldacre?host=/run/db&password=s3cret&user=farm",
         "postgresql:///moldacre?host=/run/db&password=***&user=farm"},
        {"postgresql://db.example/moldacre?user=farm@home", "postgresql://db.example/moldacre?user=farm@home"},
    };
    for (const auto& [db, shown] : cases) EXPECT_EQ(StoreLabel(db), shown);
}

TEST(ServerSettings, TheSecretMustBeFifteenCharacters) {
    EXPECT_FALSE(SecretProblem("").empty());
    EXPECT_FALSE(SecretProblem("fourteen-chars").empty());
    EXPECT_FALSE(SecretProblem("sixteen-chars!!!").empty());
    EXPECT_TRUE(SecretProblem(kTestSecret).empty());
    EXPECT_TRUE(SecretProblem(MakeSecret()).empty());
    EXPECT_NE(MakeSecret(), MakeSecret());
    EmbeddedServer server;
    EXPECT_EQ(server.Start((std::filesystem::temp_directory_path() / "moldacre-never-made.db").string(), "short", {}),
              0);
    EXPECT_NE(server.Error().find("15"), std::string::npos);
}

}  // namespace
}  // namespace server::testing
