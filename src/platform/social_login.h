// The social network's login and graph, as the phone app offers them: named methods that answer later
// through the listener. A method the app lacks is skipped (and never answers); a question then answers false.
#pragma once

#include <optional>
#include <string>

#include "platform/service.h"

namespace platform {

// The app's answers, one call per native method of its own.
class SocialLoginListener {
public:
    virtual ~SocialLoginListener() = default;
    virtual void OnLogin(bool ok) = 0;
    virtual void OnFetchMeDetails(bool ok) = 0;
    virtual void OnFetchFriendsDetails(bool ok) = 0;
    // result 1 sent (recipients joined by commas), -1 failed, 0 cancelled.
    virtual void OnGameRequestResult(int result, const std::string& recipients) = 0;
    virtual void OnShareResult(bool ok, const std::string& text) = 0;
    virtual void OnFetchPendingGameRequest(const std::string& s1, const std::string& s2, const std::string& s3,
                                           const std::string& s4) = 0;
    virtual void OnFetchPendingGameRequests(bool ok) = 0;
    virtual void OnDeletePendingGameRequest(bool ok, const std::string& id) = 0;
};

class NoSocialLogin;

class SocialLogin {
public:
    using Absent = NoSocialLogin;
    virtual ~SocialLogin() = default;
    virtual void SetListener(SocialLoginListener* listener) = 0;
    // Whether the app has the method of that name ("fetchMeDetails").
    virtual bool Has(const std::string& method) const = 0;

    virtual void init() = 0;
    virtual bool isLoggedIn() = 0;
    virtual void logIn(bool withFriends) = 0;
    virtual void logOut() = 0;
    // None when nobody is logged in.
    virtual std::optional<std::string> getMeUserId() = 0;
    virtual void fetchMeDetails(const std::string& fields) = 0;
    // One user as comma-separated key=value tokens.
    virtual std::string getMeDetails() = 0;
    virtual void fetchFriendsDetails(const std::string& fields) = 0;
    virtual int getFetchedFriendsCount() = 0;
    virtual std::string getFetchedFriendDetails(int index) = 0;
    virtual void fetchPendingGameRequests() = 0;
    virtual void deletePendingGameRequest(const std::string& id) = 0;
    virtual void appEvent(const std::string& name) = 0;
    virtual void gameRequest(const std::string& a, const std::string& b, const std::string& c, bool d) = 0;
    virtual void gameRequestActionSend(const std::string& a, const std::string& b, const std::string& c, bool d) = 0;
    virtual void gameRequestActionSend(const std::string& a, const std::string& b, const std::string& c,
                                       const std::string& d) = 0;
    virtual void gameRequestActionAskFor(const std::string& a, const std::string& b, const std::string& c, bool d) = 0;
};

class NoSocialLogin final : public SocialLogin {
public:
    void SetListener(SocialLoginListener*) override {}
    bool Has(const std::string&) const override { return false; }
    void init() override {}
    bool isLoggedIn() override { return false; }
    void logIn(bool) override {}
    void logOut() override {}
    std::optional<std::string> getMeUserId() override { return std::nullopt; }
    void fetchMeDetails(const std::string&) override {}
    std::string getMeDetails() override { return {}; }
    void fetchFriendsDetails(const std::string&) override {}
    int getFetchedFriendsCount() override { return 0; }
    std::string getFetchedFriendDetails(int) override { return {}; }
    void fetchPendingGameRequests() override {}
    void deletePendingGameRequest(const std::string&) override {}
    void appEvent(const std::string&) override {}
    void gameRequest(const std::string&, const std::string&, const std::string&, bool) override {}
    void gameRequestActionSend(const std::string&, const std::string&, const std::string&, bool) override {}
    void gameRequestActionSend(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {}
    void gameRequestActionAskFor(const std::string&, const std::string&, const std::string&, bool) override {}
};

using Social = Service<SocialLogin>;

}  // namespace platform
