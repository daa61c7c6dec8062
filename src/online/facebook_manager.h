// The game's social network side: login and logout, the player's and the friends' details, pending game
// requests, game requests, app events and profile-picture links. The work is the phone app's: every request goes
// to it, and its answer comes back later through the native functions below, which hand it to the callback
// stored for that kind of request. Nothing is kept across runs; the game keeps the player's id and name itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One user of the social network.
class FacebookUserDetails {
public:
    // Gender as the details give it.
    enum { kGenderUnknown = 0, kGenderMale = 1, kGenderFemale = 2 };
    static constexpr int kNoScore = -1;

    FacebookUserDetails(std::string id_, std::string name_, std::string firstName_, std::string lastName_, int gender_,
                        bool installed_, int score_)
        : id(std::move(id_)),
          name(std::move(name_)),
          firstName(std::move(firstName_)),
          lastName(std::move(lastName_)),
          gender(gender_),
          installed(installed_),
          score(score_) {}

    std::string GetPictureURL(int size) const;
    bool IsPictureSilhouette() const { return false; }

    std::string id;
    std::string name;
    std::string firstName;
    std::string lastName;
    int gender;
    bool installed;  // the player's own record always has true
    int score;
};

// One game request waiting for the player. Only the first text, the request's id, is read by the game.
struct FacebookGameRequestDetails {
    std::string id;
    std::string second;
    std::string third;
    std::string fourth;
};

// A user as the app describes one: comma-separated key=value tokens. Nothing for an empty text.
std::optional<FacebookUserDetails> ParseFacebookUserDetails(const std::string& text, bool isFriend);

// The recipients of the latest game-request answer.
extern std::vector<std::string> g_GameRequestResultUsersList;

class FacebookManager {
public:
    using BoolCallback = std::function<void(bool)>;
    using DeleteCallback = std::function<void(bool, const std::string& id)>;
    using GameRequestCallback = std::function<void(int code, std::vector<std::string>& recipients)>;
    using CodeCallback = std::function<void(int code)>;
    using DoneCallback = std::function<void()>;

    static constexpr const char* PERM_READ_PUBLIC_PROFILE = "public_profile";
    static constexpr const char* PERM_READ_EMAIL = "email";
    static constexpr const char* PERM_READ_USER_FRIENDS = "user_friends";
    static constexpr const char* PERM_PUBLISH_POST = "publish_actions";
    static constexpr const char* API_ME_FRIENDS_TAG = "__fb_me_friends__";
    static constexpr const char* API_ME_FRIENDS_PATH = "me/friends";
    // The picture size used when none is given.
    static constexpr int kDefaultPictureSize = 128;

    // The one manager, made on first use.
    static FacebookManager* Get();
    // Ends it (tests, and the end of the run).
    static void Destroy();

    FacebookManager();
    ~FacebookManager();
    FacebookManager(const FacebookManager&) = delete;
    FacebookManager& operator=(const FacebookManager&) = delete;

    static bool IsAvailable() { return true; }
    void Init();
    bool IsLoggedIn() const;
    void LogIn(BoolCallback callback);
    void LogOut(const DoneCallback& callback);
    std::string GetMeUserId() const;
    void FetchMeDetails(BoolCallback callback);
    void FetchFriendsDetails(BoolCallback callback);
    void FetchPendingGameRequests(BoolCallback callback);
    void OnAppEvent(const std::string& name);
    void GameRequest(const std::string& a, const std::string& b, const std::string& c, bool d,
                     GameRequestCallback callback);
    void GameRequestActionSend(const std::string& a, const std::string& b, const std::string& c, bool d,
                               GameRequestCallback callback);
    void GameRequestActionSend(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                               GameRequestCallback callback);
    void GameRequestActionAskFor(const std::string& a, const std::string& b, const std::string& c, bool d,
                                 GameRequestCallback callback);
    void GameRequestDeletePending(const std::string& id, DeleteCallback callback);
    void GameRequestDeletePending(FacebookGameRequestDetails* request, DeleteCallback callback);
    int GetPendingGameRequestsCount() const { return static_cast<int>(pendingRequests_.size()); }
    FacebookGameRequestDetails* GetPendingGameRequest(int i) const;
    static std::string GetPictureURL(const std::string& id, int size);
    std::string GetMePictureURL(int size) const { return GetPictureURL(GetMeUserId(), size); }
    void ClearFetchedScores();
    int GetMePositionOnLeaderboard() const;
    int GetMeScore() const;
    void OnGameRequestCompletionResult(int code, std::vector<std::string>& recipients);
    void OnInviteFriendsCompletionResult(int code);

    // Nothing of these exists on this platform; their callbacks are never called.
    void RenewSystemCredentials(const BoolCallback&) {}
    void RequestReadPermission(const std::string&, const BoolCallback&) {}
    void RequestPostPermission(const std::string&, const BoolCallback&) {}
    bool HasPermission(const std::string&) const { return false; }
    void OnAppEventActivateApp() {}
    void OnAppEvent(const std::string&, const std::string&, const std::string&) {}
    void OnAppEvent(const std::string&, int, const std::string&) {}
    void OnAppEvent(const std::string&, float, const std::string&) {}
    void OnAppEvent(const std::string&, double, const std::string&) {}
    void InviteFriends(const std::string&, const std::string&, const CodeCallback&) {}
    void GameRequestTo(const std::string&, const std::string&, const std::string&, const std::string&,
                       const CodeCallback&) {}
    void SubmitScore(int, const BoolCallback&) {}
    void FetchScores(const std::function<void(std::vector<FacebookUserDetails>&)>&) {}

    // The answers of the app, as the natives hand them on.
    void NativeOnLogin(bool ok);
    void NativeOnFetchMeDetails(bool ok);
    void NativeOnFetchFriendsDetails(bool ok);
    void NativeOnFetchPendingGameRequests(bool ok);
    void NativeOnDeletePendingGameRequest(bool ok, const std::string& id);
    void NativeOnFetchPendingGameRequest(const std::string& s1, const std::string& s2, const std::string& s3,
                                         const std::string& s4);

    // The player's record once fetched, none before and after a logout.
    const FacebookUserDetails* GetMeDetails() const { return meDetails_.get(); }
    FacebookUserDetails* GetMeDetails() { return meDetails_.get(); }
    const std::vector<std::unique_ptr<FacebookUserDetails>>& GetFriends() const { return friends_; }
    std::vector<FacebookUserDetails>& GetFetchedScores() { return fetchedScores_; }
    // Whether the friends are fetched at all: nothing in the game turns it on.
    void SetFetchFriends(bool on) { fetchFriends_ = on; }

    // Read by the multiplayer tabs, which wait while a fetch runs.
    bool fetchingMeDetails = false;
    bool fetchingScores = false;
    bool fetchingFriends = false;
    bool fetchingPendingRequests = false;

private:
    std::unique_ptr<FacebookUserDetails> meDetails_;
    std::vector<std::unique_ptr<FacebookUserDetails>> friends_;
    std::vector<std::unique_ptr<FacebookGameRequestDetails>> pendingRequests_;
    std::vector<FacebookUserDetails> fetchedScores_;
    bool fetchFriends_ = false;

    BoolCallback loginCallback_;
    BoolCallback meDetailsCallback_;
    BoolCallback friendsCallback_;
    BoolCallback pendingRequestsCallback_;
    DeleteCallback deleteCallback_;
    GameRequestCallback gameRequestCallback_;
    CodeCallback inviteFriendsCallback_;
    CodeCallback targetedGameRequestCallback_;
};

// The app's answers, under the names it calls them by.
void Java_com_quillhop_android_FacebookManager_nativeOnLogin(bool ok);
void Java_com_quillhop_android_FacebookManager_nativeOnFetchMeDetails(bool ok);
void Java_com_quillhop_android_FacebookManager_nativeOnFetchFriendsDetails(bool ok);
void Java_com_quillhop_android_FacebookManager_nativeOnGameRequestResult(int result, const std::string& recipients);
void Java_com_quillhop_android_FacebookManager_nativeOnShareResult(bool ok, const std::string& text);
void Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequest(const std::string& s1,
                                                                               const std::string& s2,
                                                                               const std::string& s3,
                                                                               const std::string& s4);
void Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequests(bool ok);
void Java_com_quillhop_android_FacebookManager_nativeOnDeletePendingGameRequest(bool ok, const std::string& id);
