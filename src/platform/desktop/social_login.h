// The desktop's social login: a local profile with no friends and no game requests. Every call is answered,
// on a later frame. Whether the player is logged in is kept in the stored settings, as a phone keeps its
// session.
#pragma once

#include <string>

#include "platform/desktop/frame_queue.h"
#include "platform/social_login.h"

namespace platform::desktop {

// Whether a login is accepted; tests refuse one.
enum class LoginAnswer { Accept, Refuse };

class DesktopSocialLogin final : public SocialLogin {
public:
    // Stored keys of the local session.
    static constexpr const char* kLoggedInKey = "DesktopSocialLoggedIn";
    static constexpr const char* kUserIdKey = "DesktopSocialUserId";
    // The local profile's names.
    static constexpr const char* kFirstName = "Night";
    static constexpr const char* kLastName = "Farmer";

    explicit DesktopSocialLogin(LoginAnswer answer = LoginAnswer::Accept) : answer_(answer) {}
    void SetAnswer(LoginAnswer answer) { answer_ = answer; }

    void SetListener(SocialLoginListener* listener) override { listener_ = listener; }
    bool Has(const std::string&) const override { return true; }

    void init() override {}
    bool isLoggedIn() override;
    void logIn(bool withFriends) override;
    void logOut() override;
    std::optional<std::string> getMeUserId() override;
    void fetchMeDetails(const std::string& fields) override;
    std::string getMeDetails() override;
    void fetchFriendsDetails(const std::string& fields) override;
    int getFetchedFriendsCount() override { return 0; }
    std::string getFetchedFriendDetails(int) override { return {}; }
    void fetchPendingGameRequests() override;
    void deletePendingGameRequest(const std::string& id) override;
    void appEvent(const std::string& name) override;
    void gameRequest(const std::string&, const std::string&, const std::string&, bool) override;
    void gameRequestActionSend(const std::string&, const std::string&, const std::string&, bool) override;
    void gameRequestActionSend(const std::string&, const std::string&, const std::string&, const std::string&) override;
    void gameRequestActionAskFor(const std::string&, const std::string&, const std::string&, bool) override;

private:
    // The local profile's id, made once and kept.
    std::string UserId();
    // Nobody to send a request to: every request comes back cancelled.
    void AnswerGameRequest();

    LoginAnswer answer_;
    SocialLoginListener* listener_ = nullptr;
    FrameQueue queue_;
};

}  // namespace platform::desktop
