/*
 * Passes the game's social requests to the phone app and routes the answers back. A request stores
 * its callback in the slot for its kind and calls the app's method, if the app has it. The answer
 * enters through AppAnswers, goes on to a native function and, for all but shares, to the current
 * manager, which takes in the records and then runs the stored callback. One slot serves one kind,
 * so a newer request replaces the callback of an older one that is still waiting.
 */
#include "online/facebook_manager.h"

#include <algorithm>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "platform/social_login.h"

// The social network's public graph service, where the profile pictures are: a setting of the build.
#ifndef MOLDACRE_SOCIAL_GRAPH_URL
#define MOLDACRE_SOCIAL_GRAPH_URL "https://graph.example.org/"
#endif

std::vector<std::string> g_GameRequestResultUsersList;

namespace {

// The player's own fields leave out "installed"; NativeOnFetchMeDetails sets that member by hand.
constexpr const char* kMeFields = "id,first_name,last_name,name,gender";
constexpr const char* kFriendFields = "id,first_name,last_name,name,gender,installed";

// The game-request results of the app, and the codes the game's callbacks get for them.
constexpr int kRequestSent = 1, kRequestFailed = -1, kRequestCancelled = 0;
// The two sets of numbers clash, so a result must be translated: the app's 0 is a cancel, which
// the game knows as 2, while the game's 0 means sent.
constexpr int kCodeSent = 0, kCodeFailed = 1, kCodeCancelled = 2;

platform::SocialLogin& App() { return platform::Social::Get(); }
// Asked before each optional method of the app is called. The compiler cannot check that the name
// matches the method called after it, so change both together.
bool AppHas(const char* method) { return App().Has(method); }

// Cut at every comma, in order.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // After the last comma `comma` is npos, and the huge count makes substr take the rest:
        // "a,b" gives "a" and "b". A comma at the end gives a last empty piece, and an empty text
        // gives one empty piece, not none.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

// Hands the app's answers to the natives.
class AppAnswers final : public platform::SocialLoginListener {
public:
    void OnLogin(bool ok) override { Java_com_quillhop_android_FacebookManager_nativeOnLogin(ok); }
    void OnFetchMeDetails(bool ok) override { Java_com_quillhop_android_FacebookManager_nativeOnFetchMeDetails(ok); }
    void OnFetchFriendsDetails(bool ok) override {
        Java_com_quillhop_android_FacebookManager_nativeOnFetchFriendsDetails(ok);
    }
    void OnGameRequestResult(int result, const std::string& recipients) override {
        Java_com_quillhop_android_FacebookManager_nativeOnGameRequestResult(result, recipients);
    }
    void OnShareResult(bool ok, const std::string& text) override {
        Java_com_quillhop_android_FacebookManager_nativeOnShareResult(ok, text);
    }
    void OnFetchPendingGameRequest(const std::string& s1, const std::string& s2, const std::string& s3,
                                   const std::string& s4) override {
        Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequest(s1, s2, s3, s4);
    }
    void OnFetchPendingGameRequests(bool ok) override {
        Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequests(ok);
    }
    void OnDeletePendingGameRequest(bool ok, const std::string& id) override {
        Java_com_quillhop_android_FacebookManager_nativeOnDeletePendingGameRequest(ok, id);
    }
};

AppAnswers& Answers() {
    // Lives apart from the manager, so the listener given to the app outlasts Destroy. An answer
    // that comes after that makes a new manager through Get, whose callback slots are empty.
    static AppAnswers answers;
    return answers;
}

// Owns the manager that Get makes. One constructed directly is not held here, though Get returns
// it too, since the constructor sets g_manager.
std::unique_ptr<FacebookManager>& Owner() {
    static std::unique_ptr<FacebookManager> owner;
    return owner;
}

FacebookManager* g_manager = nullptr;

// Calls a one-shot callback: the slot is empty before the call, so that a new request made inside it stays.
template <class Callback, class... Args>
void CallOnce(Callback& slot, Args&&... args) {
    // Empty when the request came without a callback or its answer has already been handed on.
    if (!slot) return;
    Callback callback = std::move(slot);
    // A moved-from std::function may still hold something, so the move alone does not empty the
    // slot.
    slot = nullptr;
    callback(std::forward<Args>(args)...);
}

}  // namespace

// --- Records --------------------------------------------------------------------------------------------------

std::optional<FacebookUserDetails> ParseFacebookUserDetails(const std::string& text, bool isFriend) {
    // For a friend, "id=7,gender=male,installed=true" gives id "7", gender 1 and installed true;
    // for the player the same text leaves installed false. Fields that the text lacks keep the
    // defaults set below, so any text that is not empty yields a record.
    if (text.empty()) return std::nullopt;
    FacebookUserDetails user("", "", "", "", FacebookUserDetails::kGenderUnknown, false, FacebookUserDetails::kNoScore);
    for (const std::string& token : SplitAtCommas(text)) {
        // Only the first "=" splits the token, so a value may hold more of them: "name=a=b" gives
        // the name "a=b". A comma, though, always ends a value.
        const std::size_t equals = token.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = token.substr(0, equals);
        const std::string value = token.substr(equals + 1);
        if (key == "id") {
            user.id = value;
        } else if (key == "name") {
            user.name = value;
        } else if (key == "first_name") {
            user.firstName = value;
        } else if (key == "last_name") {
            user.lastName = value;
        } else if (key == "gender") {
            // Any other word, or another letter case, leaves the gender unknown.
            if (value == "female") user.gender = FacebookUserDetails::kGenderFemale;
            if (value == "male") user.gender = FacebookUserDetails::kGenderMale;
        } else if (key == "installed" && isFriend) {
            user.installed = value == "true";
        }
    }
    return user;
}

std::string FacebookUserDetails::GetPictureURL(int size) const { return FacebookManager::GetPictureURL(id, size); }

// --- Life cycle -----------------------------------------------------------------------------------------------

FacebookManager* FacebookManager::Get() {
    // The constructor sets g_manager itself, so the return below has the new manager.
    if (!g_manager) Owner() = std::make_unique<FacebookManager>();
    return g_manager;
}

// The destructor clears g_manager, so the next Get starts afresh. Records and pointers obtained
// from the old manager end with it.
void FacebookManager::Destroy() { Owner().reset(); }

FacebookManager::FacebookManager() {
    g_manager = this;
    App().SetListener(&Answers());
}

FacebookManager::~FacebookManager() {
    // Another manager may have taken over by now: when Get replaces an older owned one, the new
    // one is constructed, and has set g_manager, before the old one is destroyed.
    if (g_manager == this) g_manager = nullptr;
}

void FacebookManager::Init() {
    // Set before the app's init, so that an answer given during that call finds its listener.
    App().SetListener(&Answers());
    if (AppHas("init")) App().init();
}

// --- Login ----------------------------------------------------------------------------------------------------

bool FacebookManager::IsLoggedIn() const { return AppHas("isLoggedIn") && App().isLoggedIn(); }

void FacebookManager::LogIn(BoolCallback callback) {
    // Stored before the app is called, here and in the other requests: an answer given during the
    // call would otherwise find an empty slot.
    loginCallback_ = std::move(callback);
    if (AppHas("logIn")) App().logIn(fetchFriends_);
}

void FacebookManager::LogOut(const DoneCallback& callback) {
    if (AppHas("logOut")) App().logOut();
    // The local records go whether or not the app has a logOut of its own; without this,
    // FetchMeDetails would go on answering with the old player.
    meDetails_.reset();
    friends_.clear();
    fetchedScores_.clear();
    if (callback) callback();
}

std::string FacebookManager::GetMeUserId() const {
    if (!AppHas("getMeUserId")) return {};
    // The app may have no id to give; callers then get an empty text.
    return App().getMeUserId().value_or("");
}

void FacebookManager::NativeOnLogin(bool ok) { CallOnce(loginCallback_, ok); }

// --- Details --------------------------------------------------------------------------------------------------

void FacebookManager::FetchMeDetails(BoolCallback callback) {
    // Details already held are answered at once, inside this call, without asking the app or
    // raising fetchingMeDetails. Only LogOut drops them, so they are not refreshed before that.
    if (meDetails_) {
        if (callback) callback(true);
        return;
    }
    fetchingMeDetails = true;
    meDetailsCallback_ = std::move(callback);
    if (AppHas("fetchMeDetails")) App().fetchMeDetails(kMeFields);
}

void FacebookManager::NativeOnFetchMeDetails(bool ok) {
    if (ok) {
        // The answer carries only a flag; the text itself is collected from the app here. If the
        // app has no getMeDetails, the empty text turns the success into a failure below.
        const std::string text = AppHas("getMeDetails") ? App().getMeDetails() : std::string();
        if (auto me = ParseFacebookUserDetails(text, false)) {
            me->installed = true;
            me->score = FacebookUserDetails::kNoScore;
            meDetails_ = std::make_unique<FacebookUserDetails>(std::move(*me));
        } else {
            // A success without any details leaves no record to read: the caller hears of a failure.
            ok = false;
        }
    }
    CallOnce(meDetailsCallback_, ok);
    fetchingMeDetails = false;
}

void FacebookManager::FetchFriendsDetails(BoolCallback callback) {
    // With the fetch of friends turned off, nothing changes: the list and the slot stay as they
    // are, and the callback is not called.
    if (!fetchFriends_) return;
    // The answer only appends, so the old list must go first. This also ends the records that
    // GetFriends has shown so far.
    friends_.clear();
    friendsCallback_ = std::move(callback);
    fetchingFriends = true;
    if (AppHas("fetchFriendsDetails")) App().fetchFriendsDetails(kFriendFields);
}

void FacebookManager::NativeOnFetchFriendsDetails(bool ok) {
    // Friends are collected one by one by index, which needs both methods. A friend with an empty
    // text is skipped, so the list may be shorter than the count: of 3 with the second empty, 2
    // are kept, in their order.
    if (ok && AppHas("getFetchedFriendsCount") && AppHas("getFetchedFriendDetails")) {
        const int count = App().getFetchedFriendsCount();
        for (int i = 0; i < count; ++i) {
            if (auto user = ParseFacebookUserDetails(App().getFetchedFriendDetails(i), true)) {
                user->score = FacebookUserDetails::kNoScore;
                friends_.push_back(std::make_unique<FacebookUserDetails>(std::move(*user)));
            }
        }
    }
    CallOnce(friendsCallback_, ok);
    fetchingFriends = false;
}

// --- Pending game requests ------------------------------------------------------------------------------------

void FacebookManager::FetchPendingGameRequests(BoolCallback callback) {
    // Frees the old requests, so pointers from GetPendingGameRequest must not be kept across a new
    // fetch.
    pendingRequests_.clear();
    pendingRequestsCallback_ = std::move(callback);
    fetchingPendingRequests = true;
    if (AppHas("fetchPendingGameRequests")) App().fetchPendingGameRequests();
}

void FacebookManager::NativeOnFetchPendingGameRequest(const std::string& s1, const std::string& s2,
                                                      const std::string& s3, const std::string& s4) {
    // The app's second text goes into the last member: texts A, B, C, D are held as id A, second
    // C, third D, fourth B.
    pendingRequests_.push_back(
        std::make_unique<FacebookGameRequestDetails>(FacebookGameRequestDetails{s1, s3, s4, s2}));
}

// The requests themselves arrive one per call through NativeOnFetchPendingGameRequest; this answer
// adds none to the list.
void FacebookManager::NativeOnFetchPendingGameRequests(bool ok) {
    CallOnce(pendingRequestsCallback_, ok);
    fetchingPendingRequests = false;
}

FacebookGameRequestDetails* FacebookManager::GetPendingGameRequest(int i) const {
    // With 2 requests held, 0 and 1 give one, while -1 and 2 give null. The manager keeps
    // ownership; the pointer stays good while the list grows, as each request has its own
    // allocation.
    if (i < 0 || i >= GetPendingGameRequestsCount()) return nullptr;
    return pendingRequests_[static_cast<std::size_t>(i)].get();
}

void FacebookManager::GameRequestDeletePending(const std::string& id, DeleteCallback callback) {
    // One slot serves all deletions; the id that comes with the answer tells the callback which
    // request it concerns.
    deleteCallback_ = std::move(callback);
    if (AppHas("deletePendingGameRequest")) App().deletePendingGameRequest(id);
}

void FacebookManager::GameRequestDeletePending(FacebookGameRequestDetails* request, DeleteCallback callback) {
    if (!request) return;
    // Copied, because the erase below frees the request that holds it.
    const std::string id = request->id;
    const auto found = std::find_if(pendingRequests_.begin(), pendingRequests_.end(),
                                    [request](const auto& held) { return held.get() == request; });
    // Taken off the list at once, without waiting for the app; a failed deletion does not bring it
    // back. A request that is not on the list is still sent to the app for deletion.
    if (found != pendingRequests_.end()) pendingRequests_.erase(found);
    GameRequestDeletePending(id, std::move(callback));
}

void FacebookManager::NativeOnDeletePendingGameRequest(bool ok, const std::string& id) {
    CallOnce(deleteCallback_, ok, id);
}

// --- Game requests and app events -----------------------------------------------------------------------------

void FacebookManager::OnAppEvent(const std::string& name) {
    if (AppHas("appEvent")) App().appEvent(name);
}

void FacebookManager::GameRequest(const std::string& a, const std::string& b, const std::string& c, bool d,
                                  GameRequestCallback callback) {
    gameRequestCallback_ = std::move(callback);
    // A result goes to both slots, so an older targeted callback would otherwise hear of this
    // request too.
    targetedGameRequestCallback_ = nullptr;
    if (AppHas("gameRequest")) App().gameRequest(a, b, c, d);
}

// Shares its slot with GameRequest, the other overload and GameRequestActionAskFor: the callback
// stored last gets the result, whichever of them sent the request.
void FacebookManager::GameRequestActionSend(const std::string& a, const std::string& b, const std::string& c, bool d,
                                            GameRequestCallback callback) {
    gameRequestCallback_ = std::move(callback);
    if (AppHas("gameRequestActionSend")) App().gameRequestActionSend(a, b, c, d);
}

void FacebookManager::GameRequestActionSend(const std::string& a, const std::string& b, const std::string& c,
                                            const std::string& d, GameRequestCallback callback) {
    gameRequestCallback_ = std::move(callback);
    if (AppHas("gameRequestActionSend")) App().gameRequestActionSend(a, b, c, d);
}

void FacebookManager::GameRequestActionAskFor(const std::string& a, const std::string& b, const std::string& c, bool d,
                                              GameRequestCallback callback) {
    gameRequestCallback_ = std::move(callback);
    if (AppHas("gameRequestActionAskFor")) App().gameRequestActionAskFor(a, b, c, d);
}

// The callback gets the list by reference, not a copy; coming from the native function, it is
// g_GameRequestResultUsersList itself, which the next result clears.
void FacebookManager::OnGameRequestCompletionResult(int code, std::vector<std::string>& recipients) {
    // Neither slot is emptied: both answer every later result too.
    if (gameRequestCallback_) gameRequestCallback_(code, recipients);
    if (targetedGameRequestCallback_) targetedGameRequestCallback_(code);
}

void FacebookManager::OnInviteFriendsCompletionResult(int code) {
    if (inviteFriendsCallback_) inviteFriendsCallback_(code);
}

// --- Pictures and scores --------------------------------------------------------------------------------------

std::string FacebookManager::GetPictureURL(const std::string& id, int size) {
    // A size of 0 or less becomes 128, and the picture is asked for as a square: id "7" with size
    // 0 ends in "7/picture?width=128&height=128".
    const std::string n = std::to_string(size > 0 ? size : kDefaultPictureSize);
    // Nothing is put between the service's address and the id, so a build that sets its own
    // address must end it with a slash.
    return MOLDACRE_SOCIAL_GRAPH_URL + id + "/picture?width=" + n + "&height=" + n;
}

void FacebookManager::ClearFetchedScores() {
    // While a fetch of scores is marked as running, the list is left alone.
    if (!fetchingScores) fetchedScores_.clear();
}

int FacebookManager::GetMePositionOnLeaderboard() const {
    if (fetchingScores) return -1;
    // The place is counted from 1 in the list's own order, which is not sorted here: a player at
    // index 2 is third. -1 stands for a running fetch or a player who is not listed.
    const std::string me = GetMeUserId();
    for (std::size_t i = 0; i < fetchedScores_.size(); ++i)
        if (fetchedScores_[i].id == me) return static_cast<int>(i) + 1;
    return -1;
}

int FacebookManager::GetMeScore() const {
    if (fetchingScores) return -1;
    const std::string me = GetMeUserId();
    for (const FacebookUserDetails& user : fetchedScores_)
        if (user.id == me) return user.score;
    return -1;
}

// --- The natives ----------------------------------------------------------------------------------------------

void Java_com_quillhop_android_FacebookManager_nativeOnLogin(bool ok) { FacebookManager::Get()->NativeOnLogin(ok); }

void Java_com_quillhop_android_FacebookManager_nativeOnFetchMeDetails(bool ok) {
    FacebookManager::Get()->NativeOnFetchMeDetails(ok);
}

void Java_com_quillhop_android_FacebookManager_nativeOnFetchFriendsDetails(bool ok) {
    FacebookManager::Get()->NativeOnFetchFriendsDetails(ok);
}

void Java_com_quillhop_android_FacebookManager_nativeOnGameRequestResult(int result, const std::string& recipients) {
    FacebookManager* manager = FacebookManager::Get();
    // Emptied for every result, so a failed or cancelled request does not show the recipients of
    // an earlier one.
    g_GameRequestResultUsersList.clear();
    int code = 0;
    switch (result) {
        case kRequestSent:
            // Splitting an empty text would give one recipient with an empty id, so the list stays
            // empty instead.
            if (!recipients.empty()) g_GameRequestResultUsersList = SplitAtCommas(recipients);
            code = kCodeSent;
            break;
        case kRequestFailed:
            code = kCodeFailed;
            break;
        case kRequestCancelled:
            code = kCodeCancelled;
            break;
        default:
            // An unknown result runs no callback, though the recipients are already cleared.
            return;
    }
    manager->OnGameRequestCompletionResult(code, g_GameRequestResultUsersList);
}

void Java_com_quillhop_android_FacebookManager_nativeOnShareResult(bool ok, const std::string& text) {
    // A share has no slot in FacebookManager; its result goes straight to the game manager.
    Manager().OnNativeFacebookShareResult(ok, text);
}

void Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequest(const std::string& s1,
                                                                               const std::string& s2,
                                                                               const std::string& s3,
                                                                               const std::string& s4) {
    FacebookManager::Get()->NativeOnFetchPendingGameRequest(s1, s2, s3, s4);
}

void Java_com_quillhop_android_FacebookManager_nativeOnFetchPendingGameRequests(bool ok) {
    FacebookManager::Get()->NativeOnFetchPendingGameRequests(ok);
}

// Answers both ways of deleting, since the overload that takes a record ends in the one that takes
// an id.
void Java_com_quillhop_android_FacebookManager_nativeOnDeletePendingGameRequest(bool ok, const std::string& id) {
    FacebookManager::Get()->NativeOnDeletePendingGameRequest(ok, id);
}
