// The client of the game's server: the player's online identity, the score and the war season, the leaderboard
// and the camp totals, and every request that fetches or changes them. Each request is signed, posted and
// answered on a later frame; its reply handler changes the fields and then calls the caller's callback. A
// request whose kind is already under way is dropped without a word, so callers check the flags first.
//
// The main screen owns the one client (it derives from it), answers its hooks and saves the profile with the game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/state/mp_profile.h"
#include "online/mp_replies.h"
#include "online/mp_server_hooks.h"
#include "online/mp_surroundings.h"
#include "online/mp_user_details.h"

namespace engine {
struct HttpResponse;
}
class MPForm;

// What the replies tell of the seasons and is not saved; the main screen consumes it.
struct MPSeasonNews {
    bool NewSeasonStarted = false;         // the player's first contact in a season
    bool RestartSessionRequested = false;  // the session named another season than the one held
    int PendingWarPoints = 0;              // earned while a session start runs or has failed
};

// The kinds of request, each with its in-progress flag.
enum class MPRequest {
    Date,
    Session,
    Score,
    FriendsScores,
    WarSeasonScores,
    CampScores,
    DailyRewards,
    WarRank,
    Name,
    Avatar,
    FacebookDetails,
    Count
};

enum class MPSessionMode {
    Start = 0,    // the first start of a run
    Restart = 1,  // after the season changed
    Retry = 2,    // after a failure; keeps the pending war points
};

class MPServer : public MPServerHooks {
public:
    using Callback = std::function<void(bool ok)>;
    using RankCallback = std::function<void(int rank)>;  // -1 when it failed
    using NameCallback = std::function<void(MPUpdateNameResult result)>;

    static constexpr std::int64_t kNoCampTotal = -1;

    // A client with a profile of its own.
    explicit MPServer(std::unique_ptr<MPSurroundings> surroundings = MakeGameSurroundings());
    // A client of the profile that its owner keeps (and saves). The profile must outlive the client; it may be
    // constructed after it, since the client only reads it once a request or reply runs.
    explicit MPServer(MPProfile& profile, std::unique_ptr<MPSurroundings> surroundings = MakeGameSurroundings());
    ~MPServer() override;
    MPServer(const MPServer&) = delete;
    MPServer& operator=(const MPServer&) = delete;

    // --- Requests ----------------------------------------------------------------------------------------
    void MPStartSession(Callback callback, MPSessionMode mode);
    // Sent even while another date request runs.
    void MPGetDate();
    // Submits a changed score; false when there is nothing to submit or no session to submit it in.
    bool MPUpdateScore(Callback callback, const std::string& leaderboardId);
    void MPSubmitScore(Callback callback);
    void MPGetFriendsScores(Callback callback);
    void MPGetWarSeasonScores(Callback callback, int top);
    // No callback: callers poll the camp flag and IsCampWarScoresValid.
    void MPGetCampWarScores();
    void MPGetDailyRewards(Callback callback);
    void MPGetWarUserRank(const std::string& userId, RankCallback callback);
    void MPUpdateName(NameCallback callback);
    bool MPSetPlayerName(const std::string& name, NameCallback callback);
    void MPUpdateAvatar(Callback callback);
    bool MPSetAvatarId(int avatarId, Callback callback);
    void MPUpdateUserFBDetails();

    // --- Queries -----------------------------------------------------------------------------------------
    std::string MPGetGameParam() const;
    bool MPIsPlayerNameValid() const;
    bool MPNeedToUpdateDate() const;
    bool MPIsConnected() const;
    bool IsMPAnyProcessInProgress() const;
    bool IsMPProcessInProgress(MPRequest kind) const { return inProgress_[Index(kind)]; }
    bool IsCampWarScoresValid() const { return iosCampTotal_ != kNoCampTotal && androidCampTotal_ != kNoCampTotal; }

    MPProfile& Profile() { return profile_; }
    const MPProfile& Profile() const { return profile_; }
    MPSeasonNews& SeasonNews() { return news_; }
    const MPSeasonNews& SeasonNews() const { return news_; }

    const std::vector<MPUserDetails>& GetWarSeasonRows() const { return warSeasonRows_; }
    std::int64_t GetIosCampTotal() const { return iosCampTotal_; }
    std::int64_t GetAndroidCampTotal() const { return androidCampTotal_; }
    // The camp totals are asked for again when the war tab next opens.
    void ForgetCampWarScores() { iosCampTotal_ = androidCampTotal_ = kNoCampTotal; }
    const std::string& GetServerDate() const { return serverDate_; }
    const std::string& GetServerTimeZone() const { return serverTimeZone_; }

    double GetStartSessionFailedTime() const { return startSessionFailedTime_; }
    double GetLastScoreSubmissionTime() const { return profile_.LastSubmitScoreTimestamp; }
    double GetLastNameUpdateTime() const { return lastNameUpdate_; }
    double GetLastAvatarUpdateTime() const { return lastAvatarUpdate_; }
    double GetLastFBDetailsUpdateTime() const { return lastFacebookUpdate_; }
    double GetLastDailyRewardsRequestTime() const { return lastDailyRewardsRequest_; }
    // The screen came back: no name or avatar update is sent on its own for a while, as if one had just gone.
    void MPHoldProfileUpdates(double now) { lastNameUpdate_ = lastAvatarUpdate_ = now; }
    // A new farm: the name, avatar and calendar requests may go at once.
    void MPClearRequestStamps() { lastNameUpdate_ = lastAvatarUpdate_ = lastDailyRewardsRequest_ = 0.0; }

    // The status step with which every reply handler begins: false when there is no usable answer.
    static bool MPProcessResponse(const engine::HttpResponse& response);

protected:
    // Stamps the time of the failed start; the main screen retries a minute later.
    virtual void MPOnStartSessionFailed();

private:
    using Handler = std::function<void(const engine::HttpResponse&)>;

    static constexpr std::size_t Index(MPRequest kind) { return static_cast<std::size_t>(kind); }
    void SetInProgress(MPRequest kind, bool on) { inProgress_[Index(kind)] = on; }
    // Takes a request of that kind in hand; false while one runs.
    bool Begin(MPRequest kind);

    MPForm Form(const char* command) const;
    void Post(std::string body, Handler handler);
    void PostSigned(const MPForm& form, Handler handler);
    std::string OsParam() const;
    void ShowScoreToFriends();

    void MPOnGetDateResponse(const engine::HttpResponse& response);
    void MPOnStartSessionResponse(const engine::HttpResponse& response, const Callback& callback);
    void MPOnSubmitScoreResponse(const engine::HttpResponse& response, const Callback& callback);
    void MPOnGetFriendsScoresResponse(const engine::HttpResponse& response, const Callback& callback);
    void MPOnGetWarSeasonScoresResponse(const engine::HttpResponse& response, const Callback& callback);
    void MPOnGetCampWarScoresResponse(const engine::HttpResponse& response);
    void MPOnGetDailyRewardsResponse(const engine::HttpResponse& response, const Callback& callback);
    void MPOnGetWarUserRankResponse(const engine::HttpResponse& response, const std::string& userId,
                                    const RankCallback& callback);
    void MPOnUpdateNameResponse(const engine::HttpResponse& response, const std::string& sentName,
                                const NameCallback& callback);
    void MPOnUpdateAvatarResponse(const engine::HttpResponse& response, int sentAvatarId, const Callback& callback);
    void MPOnUpdateUserFBDetailsResponse(const engine::HttpResponse& response, const std::string& sentName);

    void ApplySeason(const mp::SeasonFields& season, bool checkSeasonChange);
    void CheckWarScore();
    void MarkGameOutdated();
    void BeginNewSeason();
    MPUserDetails MakeRow(const mp::WarSeasonRow& row) const;

    std::unique_ptr<MPSurroundings> surroundings_;
    std::unique_ptr<MPProfile> ownProfile_;  // none when the owner keeps the profile
    MPProfile& profile_;
    MPSeasonNews news_;
    std::vector<MPUserDetails> warSeasonRows_;
    std::int64_t iosCampTotal_ = kNoCampTotal;
    std::int64_t androidCampTotal_ = kNoCampTotal;
    std::array<bool, static_cast<std::size_t>(MPRequest::Count)> inProgress_{};

    double lastDateReply_ = 0.0;
    std::string serverDate_;
    std::string serverTimeZone_;
    double startSessionFailedTime_ = 0.0;
    double lastNameUpdate_ = 0.0;
    double lastAvatarUpdate_ = 0.0;
    double lastFacebookUpdate_ = 0.0;
    double lastDailyRewardsRequest_ = 0.0;

    // Replies that arrive after the client is gone find this expired and are dropped.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
