/*
 * Talks to the game server: sends what the player's profile holds and writes the answers back to
 * the profile, the news flags and the leaderboard rows. A typical request is claimed with Begin,
 * built with Form and Signed calls, and sent through PostSigned and Post. Its response handler
 * later lifts the claim, has the text parsed by the mp functions and calls the caller's callback.
 * A session reply brings the server cookie, without which MPUpdateScore sends no score. Requests
 * of different kinds may overlap, so a handler meets the profile as it is when the reply arrives,
 * not as it was at sending.
 */
#include "online/mp_server.h"

#include <algorithm>
#include <utility>

#include "engine/clock.h"
#include "engine/http.h"
#include "engine/log.h"
#include "model/state/hash_string.h"
#include "online/game_server_link.h"
#include "online/mp_form.h"

namespace {

constexpr int kMoldacreGameId = 1;
constexpr const char* kMoldacreGameParam = "moldacre";
// The two session numbers that nothing in the game sets.
constexpr const char* kSessionCs = "0";
constexpr const char* kSessionCl = "0";
// The longer pause applies while a server date is held, the shorter one while there is none.
constexpr double kDateRefreshSeconds = 3600.0;
constexpr double kDateRetrySeconds = 60.0;

template <typename Callback, typename... Args>
void Call(const Callback& callback, Args&&... args) {
    // Callers may pass an empty callback; it is skipped here, so the handlers need no test of
    // their own.
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

bool MPServer::MPProcessResponse(const engine::HttpResponse& response) {
    // The code is logged but does not decide anything here. The result tells whether the exchange
    // itself worked; what the server's text says is judged by the parsers.
    engine::Log("response code: %li", response.responseCode);
    if (!response.succeeded) {
        engine::Log("http request failed, error buffer: %s", response.error.c_str());
        return false;
    }
    return true;
}

// This server owns its profile. profile_ is bound to *ownProfile_, so the class has to declare
// ownProfile_ ahead of profile_, because members are initialised in the order of their
// declaration.
MPServer::MPServer(std::unique_ptr<MPSurroundings> surroundings)
    : surroundings_(std::move(surroundings)), ownProfile_(std::make_unique<MPProfile>()), profile_(*ownProfile_) {}

// The profile belongs to the caller and has to outlive this server, which keeps a reference to it
// and writes replies into it.
MPServer::MPServer(MPProfile& profile, std::unique_ptr<MPSurroundings> surroundings)
    : surroundings_(std::move(surroundings)), profile_(profile) {}

MPServer::~MPServer() = default;

// --- Sending ------------------------------------------------------------------------------------------------

bool MPServer::Begin(MPRequest kind) {
    // One request of a kind runs at a time. On false the callers return without sending, and the
    // callback they were given is not called.
    if (IsMPProcessInProgress(kind)) return false;
    SetInProgress(kind, true);
    return true;
}

MPForm MPServer::Form(const char* command) const {
    MPForm form(command);
    // Both are Plain, so the request code does not cover them. The signed text starts with the
    // first Signed call of the request.
    form.Plain("game", MPGetGameParam()).Plain("build", surroundings_->AppBuild());
    return form;
}

void MPServer::Post(std::string body, Handler handler) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = GameServerEndpoint();  // empty without a server: the request fails on a later frame
    request.body = std::move(body);
    // The handlers hold a bare `this`, and a reply may come after the server is gone. The weak
    // reference to alive_ can then no longer be locked and the handler is not run. Capturing the
    // shared pointer itself would keep the flag alive and defeat the test.
    request.done = [alive = std::weak_ptr<const bool>(alive_),
                    handler = std::move(handler)](const engine::HttpResponse& response) {
        if (alive.lock()) handler(response);
    };
    engine::HttpClient::Get().Send(std::move(request));
}

void MPServer::PostSigned(const MPForm& form, Handler handler) {
    // The secret is read now, at sending, so a cookie that changes while the request runs does not
    // affect its code.
    Post(form.SignedWith(MPGetCookie()), std::move(handler));
}

std::string MPServer::OsParam() const {
    // MakeRow uses the same numbers, 2 and 3, for the player's own row, so the two have to change
    // together.
    switch (surroundings_->StoreBuild()) {
        case ANDROID_PLATFORM_AMAZON:
            return "2";
        case ANDROID_PLATFORM_GOOGLE_PLAY:
            return "3";
        default:
            return "0";
    }
}

void MPServer::ShowScoreToFriends() { surroundings_->SetFacebookMeScore(profile_.Score); }

// --- Requests -----------------------------------------------------------------------------------------------

void MPServer::MPStartSession(Callback callback, MPSessionMode mode) {
    if (!Begin(MPRequest::Session)) return;
    // Any mode but a retry drops the points still waiting. A retry keeps them, and the reply's
    // handler adds them to the war score.
    if (mode != MPSessionMode::Retry) news_.PendingWarPoints = 0;
    // 0.0 stands for no failure. MPIsConnected stays false meanwhile, because the session is
    // marked as in progress.
    startSessionFailedTime_ = 0.0;
    MPForm form = mode == MPSessionMode::Restart ? Form("restartsession") : Form("startsession");
    form.Signed("userid", profile_.UserId);
    if (mode != MPSessionMode::Restart)
        form.Signed("fbid", profile_.FBUserId).Signed("version", surroundings_->AppVersion()).Signed("os", OsParam());
    // The request code depends on the order of the Signed calls. A start covers userid, fbid,
    // version, os, cs and cl; a restart covers userid, cs and cl.
    form.Signed("cs", kSessionCs).Signed("cl", kSessionCl);
    PostSigned(form, [this, callback = std::move(callback)](const auto& response) {
        MPOnStartSessionResponse(response, callback);
    });
}

void MPServer::MPGetDate() {
    SetInProgress(MPRequest::Date, true);
    // This form holds the command alone, without game, build or request code.
    Post(MPForm("datetime").Unsigned(), [this](const auto& response) { MPOnGetDateResponse(response); });
}

bool MPServer::MPUpdateScore(Callback callback, const std::string& leaderboardId) {
    // True also while an earlier submission is running. False means that there is nothing to send
    // or no way to send it yet: a session is starting, no cookie is held, or this score was
    // already submitted.
    if (IsMPProcessInProgress(MPRequest::Score)) return true;
    if (IsMPProcessInProgress(MPRequest::Session) || profile_.ServerCookie.empty() ||
        profile_.Score == profile_.ScoreSubmitted)
        return false;
    // Marked at sending and not at the reply, so the next call with the same score does not submit
    // it again.
    profile_.ScoreSubmitted = profile_.Score;
    profile_.LastSubmitScoreTimestamp = engine::Now();
    // The game server gets the score if WSCL is off and the player has a name or a Facebook login.
    // Otherwise the callback is not called, yet the leaderboard below still gets the score and the
    // method returns true.
    if (!profile_.WSCL && (MPIsPlayerNameValid() || surroundings_->IsFacebookLoggedIn()))
        MPSubmitScore(std::move(callback));
    if (!leaderboardId.empty()) surroundings_->SubmitLeaderboardScore(leaderboardId, profile_.Score);
    return true;
}

void MPServer::MPSubmitScore(Callback callback) {
    if (!Begin(MPRequest::Score)) return;
    MPForm form = Form("submitscore");
    form.Signed("userid", profile_.UserId)
        .Signed("score", std::to_string(profile_.Score))
        .Signed("score2", std::to_string(profile_.WarScore))
        .Signed("cookie", profile_.ServerCookie);
    PostSigned(form, [this, callback = std::move(callback)](const auto& response) {
        MPOnSubmitScoreResponse(response, callback);
    });
}

void MPServer::MPGetFriendsScores(Callback callback) {
    // Checked here and marked further down, in place of Begin: with no friends nothing is sent,
    // and a mark set here would have no reply to lift it.
    if (IsMPProcessInProgress(MPRequest::FriendsScores)) return;
    ShowScoreToFriends();
    const std::vector<std::string> friends = surroundings_->FacebookFriendIds();
    if (friends.empty()) return;
    std::string ids;
    // Joined with commas, none in front: "11" and "12" give "11,12", which is signed as one value.
    for (const std::string& id : friends) ids += (ids.empty() ? "" : ",") + id;
    SetInProgress(MPRequest::FriendsScores, true);
    MPForm form = Form("getfriendsscore");
    form.Signed("fbids", ids);
    PostSigned(form, [this, callback = std::move(callback)](const auto& response) {
        MPOnGetFriendsScoresResponse(response, callback);
    });
}

void MPServer::MPGetWarSeasonScores(Callback callback, int top) {
    if (!Begin(MPRequest::WarSeasonScores)) return;
    // MakeRow counts ranks from the size of this list, so rows left from an earlier reply would
    // push the new ranks up. Until the reply comes the list is empty.
    warSeasonRows_.clear();
    ShowScoreToFriends();
    MPForm form = Form("getwarseasonscores");
    form.Signed("userid", profile_.UserId).Signed("top", std::to_string(top));
    PostSigned(form, [this, callback = std::move(callback)](const auto& response) {
        MPOnGetWarSeasonScoresResponse(response, callback);
    });
}

void MPServer::MPGetCampWarScores() {
    if (!Begin(MPRequest::CampScores)) return;
    Post(Form("getcampwarscores").Unsigned(), [this](const auto& response) { MPOnGetCampWarScoresResponse(response); });
}

void MPServer::MPGetDailyRewards(Callback callback) {
    if (!Begin(MPRequest::DailyRewards)) return;
    lastDailyRewardsRequest_ = engine::Now();
    MPForm form = Form("getdailyrewards");
    form.Signed("userid", profile_.UserId);
    PostSigned(form, [this, callback = std::move(callback)](const auto& response) {
        MPOnGetDailyRewardsResponse(response, callback);
    });
}

void MPServer::MPGetWarUserRank(const std::string& userId, RankCallback callback) {
    if (!Begin(MPRequest::WarRank)) return;
    MPForm form = Form("getwaruserrank");
    form.Signed("userid", userId);
    // The id travels with the request, as the handler compares it with the player's own.
    PostSigned(form, [this, userId, callback = std::move(callback)](const auto& response) {
        MPOnGetWarUserRankResponse(response, userId, callback);
    });
}

void MPServer::MPUpdateName(NameCallback callback) {
    if (!Begin(MPRequest::Name)) return;
    lastNameUpdate_ = engine::Now();
    MPForm form = Form("updatename");
    form.Signed("userid", profile_.UserId).Signed("name", profile_.PlayerNameTemp);
    // The name is copied into the handler, because PlayerNameTemp may be replaced while the
    // request runs.
    PostSigned(form, [this, sent = profile_.PlayerNameTemp, callback = std::move(callback)](const auto& response) {
        MPOnUpdateNameResponse(response, sent, callback);
    });
}

bool MPServer::MPSetPlayerName(const std::string& name, NameCallback callback) {
    if (name == profile_.PlayerName) return false;
    // An empty name is accepted from a player logged in to Facebook; MakeRow then shows the
    // Facebook name.
    if (name.empty() && !surroundings_->IsFacebookLoggedIn()) return false;
    // Stored first, as MPUpdateName sends what is held here. If a name request is already running,
    // nothing is sent now and the new name stays pending; the result is true all the same.
    profile_.PlayerNameTemp = name;
    MPUpdateName(std::move(callback));
    return true;
}

void MPServer::MPUpdateAvatar(Callback callback) {
    if (!Begin(MPRequest::Avatar)) return;
    lastAvatarUpdate_ = engine::Now();
    MPForm form = Form("updateavatar");
    form.Signed("userid", profile_.UserId).Signed("avatarid", std::to_string(profile_.AvatarIdTemp));
    PostSigned(form, [this, sent = profile_.AvatarIdTemp, callback = std::move(callback)](const auto& response) {
        MPOnUpdateAvatarResponse(response, sent, callback);
    });
}

bool MPServer::MPSetAvatarId(int avatarId, Callback callback) {
    if (avatarId == profile_.AvatarId) return false;
    // As with the name, the choice is stored before sending and stays pending if an avatar request
    // is already running.
    profile_.AvatarIdTemp = avatarId;
    MPUpdateAvatar(std::move(callback));
    return true;
}

void MPServer::MPUpdateUserFBDetails() {
    if (!Begin(MPRequest::FacebookDetails)) return;
    lastFacebookUpdate_ = engine::Now();
    MPForm form = Form("updatefb");
    form.Signed("userid", profile_.UserId).Signed("fbid", profile_.FBUserId).Signed("fbname", profile_.FBUserNameTemp);
    PostSigned(form, [this, sent = profile_.FBUserNameTemp](const auto& response) {
        MPOnUpdateUserFBDetailsResponse(response, sent);
    });
}

// --- Queries ------------------------------------------------------------------------------------------------

std::string MPServer::MPGetGameParam() const {
    // Any other game sends the field with an empty value.
    return surroundings_->GameId() == kMoldacreGameId ? kMoldacreGameParam : "";
}

bool MPServer::MPIsPlayerNameValid() const {
    const std::string& name = profile_.PlayerName;
    // False for an empty name and for one made of spaces alone; any other character, a tab too,
    // makes the name count.
    return std::any_of(name.begin(), name.end(), [](char c) { return c != ' '; });
}

bool MPServer::MPNeedToUpdateDate() const {
    // lastDateReply_ is stamped after failures too, so an unreachable server is not asked on each
    // check. After a reply at 1000 the date is due past 4600 if one was received, and past 1060 if
    // not.
    return engine::Now() > lastDateReply_ + (serverDate_.empty() ? kDateRetrySeconds : kDateRefreshSeconds);
}

bool MPServer::MPIsConnected() const {
    // After a failed start this stays false until a later start succeeds.
    return !IsMPProcessInProgress(MPRequest::Session) && startSessionFailedTime_ == 0.0;
}

bool MPServer::IsMPAnyProcessInProgress() const {
    return std::any_of(inProgress_.begin(), inProgress_.end(), [](bool on) { return on; });
}

void MPServer::MPOnStartSessionFailed() { startSessionFailedTime_ = engine::Now(); }

// --- Replies ------------------------------------------------------------------------------------------------

void MPServer::MPOnGetDateResponse(const engine::HttpResponse& response) {
    SetInProgress(MPRequest::Date, false);
    lastDateReply_ = engine::Now();
    // Cleared before the response is checked, so a failure leaves no old date behind and
    // MPNeedToUpdateDate turns to the shorter pause.
    serverDate_.clear();
    serverTimeZone_.clear();
    if (!MPProcessResponse(response)) return;
    mp::DateReply reply = mp::ParseDateReply(response.data);
    serverDate_ = std::move(reply.date);
    serverTimeZone_ = std::move(reply.timeZone);
}

// Season, cookie, dates and the final position of a session or score reply. A reply without a position leaves
// the one held alone: it stays until its dialog has paid for it.
void MPServer::ApplySeason(const mp::SeasonFields& season, bool checkSeasonChange) {
    // A field the reply lacks leaves the profile's value as it was.
    if (season.timeZone) profile_.WarSeasonTimeZone = *season.timeZone;
    if (season.cookie) profile_.ServerCookie = *season.cookie;
    if (season.date) profile_.WarSeasonDateTime = *season.date;
    if (season.season) {
        const int named = *season.season;
        // A season other than the one held means that it changed without the status word saying
        // so. With 7 held and 8 named, a restart is requested and the season becomes 0. With 0
        // held, which stands for no season, 8 is simply taken. A season just announced as new and
        // an outdated game are left out, as the status has already dealt with them.
        if (checkSeasonChange && !news_.NewSeasonStarted && !profile_.NeedToUpdateGame && profile_.WarSeason != 0 &&
            profile_.WarSeason != named) {
            news_.RestartSessionRequested = true;
            profile_.WarSeason = 0;
        } else {
            profile_.WarSeason = named;
        }
    }
    if (season.endedSeasonRank) profile_.EndedSeasonRank = *season.endedSeasonRank;
}

// A saved war score counts only with the cookie it was saved with, and only unaltered.
void MPServer::CheckWarScore() {
    // Uses the cookie in the profile, so the reply's cookie has to be applied before this runs.
    if (HashString(std::to_string(profile_.WarScore), profile_.ServerCookie) != profile_.WarScoreH)
        profile_.WarScore = 0;
}

// The server asks for a newer build of the game: until then the war has no season and no score.
void MPServer::MarkGameOutdated() {
    news_.NewSeasonStarted = false;
    profile_.WarSeason = 0;
    profile_.WarScore = 0;
    profile_.NeedToUpdateGame = true;
}

// A season began since the last reply: the score starts from nothing and the season is learnt anew.
void MPServer::BeginNewSeason() {
    news_.NewSeasonStarted = true;
    // Replaced by ApplySeason if the reply names the season. NewSeasonStarted, set above, keeps
    // the step from -1 to the named season from being taken for an unnoticed change.
    profile_.WarSeason = -1;
    profile_.WarScore = 0;
}

void MPServer::MPOnStartSessionResponse(const engine::HttpResponse& response, const Callback& callback) {
    SetInProgress(MPRequest::Session, false);
    const auto reply = MPProcessResponse(response) ? mp::ParseSessionReply(response.data) : std::nullopt;
    if (!reply) {
        Call(callback, false);
        MPOnStartSessionFailed();
        return;
    }
    // The score grew since the game was loaded: the held hash is brought up to it, under the cookie it was
    // earned with, so that only a changed cookie can zero it.
    if (!profile_.ServerCookie.empty())
        profile_.WarScoreH = HashString(std::to_string(profile_.WarScore), profile_.ServerCookie);

    // Reset before the switch, so that the flag follows this reply: the UpdateGame case sets it
    // again, and ApplySeason reads it below.
    profile_.NeedToUpdateGame = false;
    switch (reply->status) {
        case mp::SessionStatus::Ok:
            news_.NewSeasonStarted = false;
            break;
        case mp::SessionStatus::NextSeason:
            news_.NewSeasonStarted = false;
            profile_.WarSeason = 0;
            profile_.WarScore = 0;
            break;
        case mp::SessionStatus::NewSeason:
            // Lifts the hold that WSCL puts on sending scores in MPUpdateScore.
            profile_.WSCL = false;
            BeginNewSeason();
            break;
        case mp::SessionStatus::UpdateGame:
            MarkGameOutdated();
            break;
    }
    // Runs after the switch, which settles the flags and the held season that it looks at, and
    // before CheckWarScore, which needs the reply's cookie.
    ApplySeason(reply->season, true);
    // A score of 120 hashed under the held cookie stays 120 if the reply brings the same cookie or
    // none, and becomes 0 if it brings another. A new season has already set the score to 0.
    if (!news_.NewSeasonStarted) CheckWarScore();
    // Added after the check, as the hash does not cover these points: 120 kept and 15 waiting make
    // 135, while a zeroed score becomes 15. They are then cleared so that the next session reply
    // does not count them twice.
    profile_.WarScore += news_.PendingWarPoints;
    news_.PendingWarPoints = 0;
    Call(callback, true);
}

void MPServer::MPOnSubmitScoreResponse(const engine::HttpResponse& response, const Callback& callback) {
    // Lifted before the callback, so that the callback may submit again at once.
    SetInProgress(MPRequest::Score, false);
    const auto reply = MPProcessResponse(response) ? mp::ParseScoreReply(response.data) : std::nullopt;
    if (!reply) {
        Call(callback, false);
        return;
    }
    switch (reply->status) {
        case mp::ScoreStatus::UpdateGame:
            MarkGameOutdated();
            break;
        case mp::ScoreStatus::NewSeason:
            // Has to come before BeginNewSeason, which sets the war score to 0. Without a final
            // position in the reply the old EndedSeasonScore stays.
            if (reply->season.endedSeasonRank) profile_.EndedSeasonScore = profile_.WarScore;
            BeginNewSeason();
            // The status word has already announced the change, so the named season is taken
            // without comparing. It must follow BeginNewSeason, which would otherwise overwrite it
            // with -1.
            ApplySeason(reply->season, false);
            break;
        case mp::ScoreStatus::Stored:
            break;
    }
    Call(callback, true);
}

void MPServer::MPOnGetFriendsScoresResponse(const engine::HttpResponse& response, const Callback& callback) {
    SetInProgress(MPRequest::FriendsScores, false);
    if (!MPProcessResponse(response)) {
        Call(callback, false);
        return;
    }
    for (const auto& [socialId, score] : mp::ParseFriendsScores(response.data))
        surroundings_->SetFacebookFriendScore(socialId, score);
    // True says that the exchange worked. An error text gives an empty list, and then no friend's
    // score is set.
    Call(callback, true);
}

MPUserDetails MPServer::MakeRow(const mp::WarSeasonRow& row) const {
    MPUserDetails details(row.name, row.socialId, row.score, row.os.value_or(MPUserDetails::kNoOs), row.avatarId);
    if (!row.position) {
        details.me = row.me;
        // A row without a position is ranked by its place in the list, so each row has to be
        // pushed before the next is made: with three rows held, the next one gets rank 4.
        details.rank = static_cast<int>(warSeasonRows_.size()) + 1;
        return details;
    }
    // The player's own row below the top shows what the player looks like here.
    details.me = true;
    details.rank = *row.position;
    details.avatarId = profile_.AvatarId;
    // Replaces the name the server sent, so a name changed here shows at once.
    details.name = profile_.PlayerName.empty() ? profile_.FBUserName : profile_.PlayerName;
    if (surroundings_->IsFacebookLoggedIn()) details.socialId = surroundings_->FacebookMeUserId();
    // An os given by the server stands. Otherwise the store build supplies it, and a store other
    // than these two leaves kNoOs.
    if (!row.os) {
        const EAndroidPlatform store = surroundings_->StoreBuild();
        if (store == ANDROID_PLATFORM_AMAZON) details.os = 2;
        if (store == ANDROID_PLATFORM_GOOGLE_PLAY) details.os = 3;
    }
    return details;
}

void MPServer::MPOnGetWarSeasonScoresResponse(const engine::HttpResponse& response, const Callback& callback) {
    // A failed exchange and an error text both give no rows; the callback then gets false, and the
    // list stays empty since the request cleared it.
    const auto rows = MPProcessResponse(response) ? mp::ParseWarSeasonScores(response.data) : std::nullopt;
    if (rows) {
        for (const mp::WarSeasonRow& row : *rows) warSeasonRows_.push_back(MakeRow(row));
    }
    Call(callback, rows.has_value());
    // Only now, so that a callback asking for the leaderboard again is refused.
    SetInProgress(MPRequest::WarSeasonScores, false);
}

void MPServer::MPOnGetCampWarScoresResponse(const engine::HttpResponse& response) {
    // Done before the response is checked, so that a failed exchange does not leave the earlier
    // totals standing.
    ForgetCampWarScores();
    if (MPProcessResponse(response)) {
        const mp::CampTotals totals = mp::ParseCampScores(response.data);
        iosCampTotal_ = totals.ios;
        androidCampTotal_ = totals.android;
    }
    SetInProgress(MPRequest::CampScores, false);
}

void MPServer::MPOnGetDailyRewardsResponse(const engine::HttpResponse& response, const Callback& callback) {
    SetInProgress(MPRequest::DailyRewards, false);
    if (!MPProcessResponse(response)) {
        Call(callback, false);
        return;
    }
    // Apart from the error word the text is not read here but passed on whole to one of the two
    // methods. Data is saved after either, though not after a failed exchange.
    const bool ok = !mp::IsErrorReply(response.data);
    if (ok)
        MPOnDailyRewardsProcessData(response.data);
    else
        MPOnDailyRewardsFailed(response.data);
    MPOnSaveData();
    Call(callback, ok);
}

void MPServer::MPOnGetWarUserRankResponse(const engine::HttpResponse& response, const std::string& userId,
                                          const RankCallback& callback) {
    SetInProgress(MPRequest::WarRank, false);
    const auto rank = MPProcessResponse(response) ? mp::ParseWarUserRank(response.data) : std::nullopt;
    // Also after a failure, so that the main screen asks again only after its pause.
    if (userId == profile_.UserId) profile_.MPLastGetMeRankTimestamp = engine::Now();
    // -1 tells the callback that there is no rank: the exchange failed, the server sent an error,
    // or the text does not begin with a number.
    Call(callback, rank.value_or(-1));
}

void MPServer::MPOnUpdateNameResponse(const engine::HttpResponse& response, const std::string& sentName,
                                      const NameCallback& callback) {
    SetInProgress(MPRequest::Name, false);
    if (!MPProcessResponse(response)) {
        Call(callback, MPUpdateNameResult::Failed);
        return;
    }
    const MPUpdateNameResult result = mp::ParseNameReply(response.data);
    // A refusal such as NameAlreadyInUse is an answer too: it clears the pending name and leaves
    // PlayerName alone. Failed keeps the pending name, so it can be sent again.
    if (result == MPUpdateNameResult::Failed) {
        engine::Log("Failed to update player name on MP server.");
    } else {
        if (result == MPUpdateNameResult::Ok) profile_.PlayerName = sentName;
        // The answer is about the name that was sent; one chosen since then waits for its own.
        if (profile_.PlayerNameTemp == sentName) profile_.PlayerNameTemp.clear();
    }
    MPOnSaveData();
    Call(callback, result);
}

void MPServer::MPOnUpdateAvatarResponse(const engine::HttpResponse& response, int sentAvatarId,
                                        const Callback& callback) {
    SetInProgress(MPRequest::Avatar, false);
    if (!MPProcessResponse(response)) {
        Call(callback, false);
        return;
    }
    // Without an "OK" both the current avatar and the pending one stay as they are.
    if (!mp::IsOkReply(response.data)) {
        engine::Log("Failed to update avatar on MP server.");
        Call(callback, false);
        return;
    }
    profile_.AvatarId = sentAvatarId;
    // -1 stands for no avatar waiting. If 4 was sent and 6 chosen meanwhile, AvatarId becomes 4
    // and 6 stays pending.
    if (profile_.AvatarIdTemp == sentAvatarId) profile_.AvatarIdTemp = -1;
    MPOnSaveData();
    Call(callback, true);
}

void MPServer::MPOnUpdateUserFBDetailsResponse(const engine::HttpResponse& response, const std::string& sentName) {
    SetInProgress(MPRequest::FacebookDetails, false);
    if (!MPProcessResponse(response)) return;
    if (!mp::IsOkReply(response.data)) {
        engine::Log("Failed to update user facebook details on MP server.");
        return;
    }
    profile_.FBUserName = sentName;
    // A Facebook name set since the sending differs from sentName and stays pending. This request
    // has no callback, so its result shows in the profile alone.
    if (profile_.FBUserNameTemp == sentName) profile_.FBUserNameTemp.clear();
    MPOnSaveData();
}
