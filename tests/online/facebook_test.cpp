// The social network side: what the app answers, and what the game's callbacks hear of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <unistd.h>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "online/facebook_manager.h"
#include "online/mp_surroundings.h"
#include "platform/desktop/social_login.h"

namespace {
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Tokens are split at commas, and each at its first equals sign, so "first_name=A=B" gives "A=B".
// The second gender is a value the parser does not take, and it leaves the male read before it in
// place.
TEST(FacebookDetails, AreReadFromKeyValueTokens) {
    const auto user = ParseFacebookUserDetails("id=7,name=Ann Lee,gender=male,gender=other,first_name=A=B", false);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, "7");
    EXPECT_EQ(user->name, "Ann Lee");
    EXPECT_EQ(user->gender, FacebookUserDetails::kGenderMale);
    EXPECT_EQ(user->firstName, "A=B");

    const struct {
        const char* text;
        bool isFriend;
        std::string name;
        bool installed;
    } cases[] = {
        {"=x,name", false, "", false},                   // no key, no equals sign: nothing
        {"name=,id=1", false, "", false},                // an empty name
        {"name=Bo,installed=true", false, "Bo", false},  // the player's own record reads no "installed"
        {"installed=yes", true, "", false},
        {"installed=true", true, "", true},
        {"gender=female,Name=X", true, "", false},  // keys keep their case
    };
    for (const auto& c : cases) {
        const auto parsed = ParseFacebookUserDetails(c.text, c.isFriend);
        // A text whose tokens all say nothing still gives a record, one with default fields. Only
        // a text without any tokens gives none, as the last check shows.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->name, c.name) << c.text;
        // "installed" is read for friends only, and only the exact value "true" sets it: "yes"
        // leaves it false.
        EXPECT_EQ(parsed->installed, c.installed) << c.text;
    }
    EXPECT_FALSE(ParseFacebookUserDetails("", true));
}

TEST(FacebookDetails, PictureLinksHaveASizeOnBothSides) {
    EXPECT_EQ(FacebookManager::GetPictureURL("42", 50), "https://graph.example.org/42/picture?width=50&height=50");
    // Zero and negative sizes fall back to 128 on both sides.
    for (int size : {0, -3})
        EXPECT_EQ(FacebookManager::GetPictureURL("42", size),
                  "https://graph.example.org/42/picture?width=128&height=128");
}

// The app's social class as a test sets it: what it answers, which methods it lacks, what it was asked.
class ScriptedApp final : public platform::SocialLogin {
public:
    // Has says no to the names in here, but the methods themselves still work. A call that the
    // manager makes without asking Has first would therefore show up in asked.
    std::set<std::string> missing;
    // Read when the answer arrives and not when the fetch is made, so a test can set it at any
    // time before it calls the native function.
    std::string meDetails = "id=1,name=Farmer Joe";
    // One text per friend, in the order in which the manager reads them by index. An empty text
    // stands for a friend without details.
    Strings friends;
    // Holds the actions in the order they came. Plain questions such as isLoggedIn, and the game
    // requests, leave no entry.
    Strings asked;

    void SetListener(platform::SocialLoginListener* l) override { listener = l; }
    bool Has(const std::string& method) const override { return missing.count(method) == 0; }
    void init() override {}
    bool isLoggedIn() override { return true; }
    void logIn(bool withFriends) override { asked.push_back(withFriends ? "logIn friends" : "logIn"); }
    void logOut() override { asked.push_back("logOut"); }
    std::optional<std::string> getMeUserId() override { return "1"; }
    // Only the request is noted. The answer comes when the test calls the matching native
    // function, so the test decides when, and whether, it arrives.
    void fetchMeDetails(const std::string& fields) override { asked.push_back("fetchMeDetails " + fields); }
    std::string getMeDetails() override { return meDetails; }
    void fetchFriendsDetails(const std::string&) override { asked.push_back("fetchFriendsDetails"); }
    int getFetchedFriendsCount() override { return static_cast<int>(friends.size()); }
    // The index is used unchecked, so callers must stay below getFetchedFriendsCount.
    std::string getFetchedFriendDetails(int i) override { return friends[static_cast<std::size_t>(i)]; }
    void fetchPendingGameRequests() override { asked.push_back("fetchPendingGameRequests"); }
    void deletePendingGameRequest(const std::string& id) override { asked.push_back("delete " + id); }
    void appEvent(const std::string& name) override { asked.push_back("appEvent " + name); }
    void gameRequest(const std::string&, const std::string&, const std::string&, bool) override {}
    void gameRequestActionSend(const std::string&, const std::string&, const std::string&, bool) override {}
    void gameRequestActionSend(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {}
    void gameRequestActionAskFor(const std::string&, const std::string&, const std::string&, bool) override {}

    platform::SocialLoginListener* listener = nullptr;
};

// Puts a ScriptedApp in the app's place. The tests then play both sides: they call the manager as
// the game does, and the native functions as the app does.
class Facebook : public ::testing::Test {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ScriptedApp>();
        // Install takes over the ownership, so the plain pointer is taken before the move. It is
        // good until TearDown installs null.
        app = scripted.get();
        platform::Social::Install(std::move(scripted));
    }
    void TearDown() override {
        // The manager goes before the app it talks to, and the next test starts with a new manager
        // without records or callbacks.
        FacebookManager::Destroy();
        platform::Social::Install(nullptr);
    }
    FacebookManager& Manager() { return *FacebookManager::Get(); }
    ScriptedApp* app = nullptr;
};

TEST_F(Facebook, ASuccessWithoutDetailsIsAFailureThatLeavesNoRecord) {
    app->meDetails = "";
    std::vector<bool> heard;
    Manager().FetchMeDetails([&](bool ok) {
        EXPECT_TRUE(Manager().fetchingMeDetails);  // still set while the callback runs
        heard.push_back(ok);
    });
    // The app reports success, but its details are empty, so the callback hears false and no
    // record is made.
    Java_com_quillhop_android_FacebookManager_nativeOnFetchMeDetails(true);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(Manager().GetMeDetails(), nullptr);
    // The flag falls only after the callback has returned, so a fetch made from inside the
    // callback would still meet it set.
    EXPECT_FALSE(Manager().fetchingMeDetails);
}

TEST_F(Facebook, TheMeRecordIsMadeOnceAndThenAnsweredAtOnce) {
    // An empty callback is allowed: the answer still has to make the record.
    Manager().FetchMeDetails({});
    Java_com_quillhop_android_FacebookManager_nativeOnFetchMeDetails(true);
    ASSERT_NE(Manager().GetMeDetails(), nullptr);
    EXPECT_EQ(Manager().GetMeDetails()->name, "Farmer Joe");
    // The text does not mention "installed". The player's own record gets it anyway, while a
    // friend's record has it only from the text.
    EXPECT_TRUE(Manager().GetMeDetails()->installed);
    app->asked.clear();
    int calls = 0;
    // A failure adds 100, so a total of 1 means exactly one call, and that a success. It comes
    // from inside FetchMeDetails, because the record is already there and the app need not be
    // asked.
    Manager().FetchMeDetails([&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(app->asked.empty());
    // A logout forgets it.
    int loggedOut = 0;
    // The callback runs before LogOut returns; no answer from the app is awaited.
    Manager().LogOut([&] { ++loggedOut; });
    EXPECT_EQ(loggedOut, 1);
    EXPECT_EQ(Manager().GetMeDetails(), nullptr);
}

TEST_F(Facebook, FriendsAreFetchedOnlyWithTheSwitchOn) {
    app->friends = {"id=2,name=Ann,installed=true", "", "id=3,installed=no"};
    bool called = false;
    Manager().FetchFriendsDetails([&](bool) { called = true; });
    // With the switch off the app is not asked and no fetch is marked as running.
    EXPECT_TRUE(app->asked.empty());
    EXPECT_FALSE(Manager().fetchingFriends);
    Manager().SetFetchFriends(true);
    Manager().FetchFriendsDetails([&](bool) { called = true; });
    Java_com_quillhop_android_FacebookManager_nativeOnFetchFriendsDetails(true);
    EXPECT_TRUE(called);
    // The empty text makes no record, so three texts give two friends and the later ones move up:
    // id 3 is third in the app's list and at index 1 here.
    ASSERT_EQ(Manager().GetFriends().size(), 2u);
    EXPECT_TRUE(Manager().GetFriends()[0]->installed);
    EXPECT_FALSE(Manager().GetFriends()[1]->installed);
}

TEST_F(Facebook, TheServerClientReadsThePlayerAndTheFriendsFromTheManager) {
    // Made before anything is fetched and still giving the right answers below, so it has to read
    // the manager at each call and not keep what it saw when it was made.
    const std::unique_ptr<MPSurroundings> game = MakeGameSurroundings();
    app->friends = {"id=2,name=Ann", "id=3,name=Bo"};
    Manager().SetFetchFriends(true);
    Manager().FetchFriendsDetails({});
    Java_com_quillhop_android_FacebookManager_nativeOnFetchFriendsDetails(true);
    Manager().FetchMeDetails({});
    Java_com_quillhop_android_FacebookManager_nativeOnFetchMeDetails(true);
    EXPECT_EQ(game->FacebookMeUserId(), "1");
    EXPECT_EQ(game->FacebookFriendIds(), (Strings{"2", "3"}));
    // Scores go to the records of those ids; an id that is no friend is ignored.
    game->SetFacebookMeScore(70);
    game->SetFacebookFriendScore("3", 40);
    game->SetFacebookFriendScore("9", 10);
    // Only the record with the matching id changes: friend 3 gets 40, while friend 2 keeps
    // kNoScore, the mark for a score that was never set.
    EXPECT_EQ(Manager().GetMeDetails()->score, 70);
    EXPECT_EQ(Manager().GetFriends()[0]->score, FacebookUserDetails::kNoScore);
    EXPECT_EQ(Manager().GetFriends()[1]->score, 40);
}

TEST_F(Facebook, GameRequestAnswersReachTheirCallbacksEveryTime) {
    std::vector<std::pair<int, Strings>> heard;
    // Registered once for all the rows below. The callback stays in place after an answer, unlike
    // those of the fetches and the login, so one request can be answered many times.
    Manager().GameRequest("a", "b", "c", false, [&](int code, Strings& to) { heard.emplace_back(code, to); });
    const struct {
        int result;
        const char* recipients;
        // Empty when the callback must not be called at all.
        std::optional<std::pair<int, Strings>> heard;
    } cases[] = {
        {1, "11,22", std::pair{0, Strings{"11", "22"}}},
        {1, "", std::pair{0, Strings{}}},
        {-1, "11", std::pair{1, Strings{}}},
        {0, "", std::pair{2, Strings{}}},
        {5, "11", std::nullopt},
    };
    for (const auto& c : cases) {
        heard.clear();
        // Filled with an old entry so that the test can see it go. The list must be emptied on
        // each answer, even on one whose code calls nobody.
        g_GameRequestResultUsersList = {"stale"};
        Java_com_quillhop_android_FacebookManager_nativeOnGameRequestResult(c.result, c.recipients);
        if (c.heard) {
            ASSERT_EQ(heard.size(), 1u) << c.result;
            EXPECT_EQ(heard[0], *c.heard) << c.result;
        } else {
            EXPECT_TRUE(heard.empty());
            EXPECT_TRUE(g_GameRequestResultUsersList.empty());
        }
    }
}

TEST_F(Facebook, PendingRequestsAreKeptInTheirOrderAndDeletedBeforeTheAnswer) {
    Manager().FetchPendingGameRequests({});
    // The requests come one by one, and the call with true closes the fetch.
    Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequest("r1", "s2", "s3", "s4");
    Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequest("r2", "", "", "");
    Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequests(true);
    ASSERT_EQ(Manager().GetPendingGameRequestsCount(), 2);
    FacebookGameRequestDetails* first = Manager().GetPendingGameRequest(0);
    // The fields do not follow the order of the arguments: the app's second argument ends up in
    // fourth, and its third and fourth move up to second and third. Thus r1, s2, s3, s4 is read
    // back as r1, s3, s4, s2.
    EXPECT_EQ((Strings{first->id, first->second, first->third, first->fourth}), (Strings{"r1", "s3", "s4", "s2"}));
    // An index outside the list gives null on either side: -1 is below it, and 2 is just past a
    // list of two.
    EXPECT_EQ(Manager().GetPendingGameRequest(-1), nullptr);
    EXPECT_EQ(Manager().GetPendingGameRequest(2), nullptr);
    std::vector<std::pair<bool, std::string>> deleted;
    Manager().GameRequestDeletePending(first, [&](bool ok, const std::string& id) { deleted.emplace_back(ok, id); });
    // The record leaves the list as soon as the deletion is asked for, before the app has
    // answered. From here on the test goes by the id and no longer touches the pointer.
    EXPECT_EQ(Manager().GetPendingGameRequestsCount(), 1);
    EXPECT_EQ(app->asked.back(), "delete r1");
    Java_com_quillhop_android_FacebookManager_nativeOnDeletePendingGameRequest(false, "r1");
    // The same answer a second time finds no callback, because the first one used it up.
    Java_com_quillhop_android_FacebookManager_nativeOnDeletePendingGameRequest(false, "r1");
    EXPECT_EQ(deleted, (std::vector<std::pair<bool, std::string>>{{false, "r1"}}));
}

// Each method is looked up before it is called. Without it a question gets a plain default, false
// or an empty id, and a fetch stays marked as running because nobody will answer it.
TEST_F(Facebook, AMissingMethodIsSkippedAndItsFetchWaitsForever) {
    app->missing = {"isLoggedIn", "getMeUserId", "fetchMeDetails"};
    EXPECT_FALSE(Manager().IsLoggedIn());
    EXPECT_EQ(Manager().GetMeUserId(), "");
    Manager().FetchMeDetails([](bool) { FAIL() << "no answer can come"; });
    EXPECT_TRUE(app->asked.empty());
    EXPECT_TRUE(Manager().fetchingMeDetails);
    // Without a record of the player, both the position and the score are -1.
    EXPECT_EQ(Manager().GetMePositionOnLeaderboard(), -1);
    EXPECT_EQ(Manager().GetMeScore(), -1);
}

// The desktop's local profile, answering on later frames.
class DesktopLogin : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("moldacre-login-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::Settings::Get().Open((dir_ / "settings.db").string());
        engine::Director::Get().Reset();
        auto desktop = std::make_unique<platform::desktop::DesktopSocialLogin>();
        login = desktop.get();
        platform::Social::Install(std::move(desktop));
    }
    // The manager goes before the login it uses, and the settings are closed before the folder
    // with their file is removed.
    void TearDown() override {
        FacebookManager::Destroy();
        platform::Social::Install(nullptr);
        engine::Director::Get().Reset();
        engine::Settings::Get().Close();
        fs::remove_all(dir_);
    }
    static void Frames(int n) {
        // Each step is a sixtieth of a second. The desktop's answers arrive only while frames run,
        // so a test that runs none sees no answer.
        for (int i = 0; i < n; ++i) engine::Director::Get().Frame(1.0f / 60.0f);
    }
    FacebookManager& Manager() { return *FacebookManager::Get(); }
    platform::desktop::DesktopSocialLogin* login = nullptr;

private:
    fs::path dir_;
};

TEST_F(DesktopLogin, LoginLogoutAndARefusedLoginEachReachTheirCallbackOnce) {
    std::vector<std::string> heard;
    // Two logins before the answer: only the second callback is ever called.
    Manager().LogIn([&](bool ok) { heard.push_back(ok ? "first in" : "first refused"); });
    Manager().LogIn([&](bool ok) { heard.push_back(ok ? "in" : "refused"); });
    EXPECT_TRUE(heard.empty());  // never from inside the call
    Frames(3);
    EXPECT_EQ(heard, Strings{"in"});
    EXPECT_TRUE(Manager().IsLoggedIn());
    EXPECT_FALSE(Manager().GetMeUserId().empty());

    Manager().FetchMeDetails([&](bool ok) { heard.push_back(ok ? "details" : "no details"); });
    Frames(2);
    ASSERT_NE(Manager().GetMeDetails(), nullptr);
    EXPECT_EQ(Manager().GetMeDetails()->id, Manager().GetMeUserId());
    EXPECT_EQ(Manager().GetMeDetails()->name, "Night Farmer");

    Manager().LogOut([&] { heard.push_back("out"); });
    // True at once, without a frame in between: unlike the login, the logout does not wait for a
    // later frame.
    EXPECT_FALSE(Manager().IsLoggedIn());
    // Changes how the same login object answers from now on, so one test can see a login accepted
    // and a later one refused.
    login->SetAnswer(platform::desktop::LoginAnswer::Refuse);
    Manager().LogIn([&](bool ok) { heard.push_back(ok ? "in" : "refused"); });
    Frames(3);
    EXPECT_EQ(heard, (Strings{"in", "details", "out", "refused"}));
    EXPECT_FALSE(Manager().IsLoggedIn());
    // The id of the first login must not outlive the logout, and a refused login must not bring it
    // back.
    EXPECT_EQ(Manager().GetMeUserId(), "");
}

}  // namespace
