/*
 * Plays a social network with one local profile, whose session flag and id live in the stored
 * settings. Requests put their answer in a frame queue; the listener and the login state are
 * looked up when the answer runs, so a change in between counts. Logging out and reading the
 * profile work at once.
 */
#include "platform/desktop/social_login.h"

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace platform::desktop {
namespace {

// The game-request result for a request that went to nobody.
constexpr int kRequestCancelled = 0;
// A local id has as many digits as a social network's.
constexpr int kUserIdDigits = 15;

}  // namespace

bool DesktopSocialLogin::isLoggedIn() { return engine::Settings::Get().GetBool(kLoggedInKey, false); }

// The accept or refuse setting is read when the queue runs, so SetAnswer still counts until then.
// The id and the flag are stored before OnLogin, so the listener already sees the session. A
// refusal leaves a session that was already open as it is.
void DesktopSocialLogin::logIn(bool) {
    queue_.Later([this] {
        const bool accepted = answer_ == LoginAnswer::Accept;
        if (accepted) {
            UserId();
            engine::Settings::Get().SetBool(kLoggedInKey, true);
        }
        if (listener_) listener_->OnLogin(accepted);
    });
}

// The id stays stored, so the next login brings back the same profile. The listener is not told.
void DesktopSocialLogin::logOut() { engine::Settings::Get().SetBool(kLoggedInKey, false); }

std::optional<std::string> DesktopSocialLogin::getMeUserId() {
    if (!isLoggedIn()) return std::nullopt;
    return UserId();
}

std::string DesktopSocialLogin::UserId() {
    engine::Settings& settings = engine::Settings::Get();
    std::string id = settings.GetString(kUserIdKey, "");
    // An empty text means that no id was made yet; one leading digit and 14 more then make 15.
    if (id.empty()) {
        // Digits only, not starting with 0, like the ids the game server already knows.
        id = std::to_string(1 + engine::Random::Next() % 9);
        while (id.size() < kUserIdDigits) id += std::to_string(engine::Random::Next() % 10);
        settings.SetString(kUserIdKey, id);
    }
    return id;
}

void DesktopSocialLogin::fetchMeDetails(const std::string&) {
    queue_.Later([this] {
        if (listener_) listener_->OnFetchMeDetails(isLoggedIn());
    });
}

// After the id come name=Night Farmer, first_name=Night and last_name=Farmer, parted by commas;
// without a session the text is empty.
std::string DesktopSocialLogin::getMeDetails() {
    if (!isLoggedIn()) return {};
    return fmt::format("id={},name={} {},first_name={},last_name={}", UserId(), kFirstName, kLastName, kFirstName,
                       kLastName);
}

// Success only means being logged in; the friends' count stays 0.
void DesktopSocialLogin::fetchFriendsDetails(const std::string&) {
    queue_.Later([this] {
        if (listener_) listener_->OnFetchFriendsDetails(isLoggedIn());
    });
}

void DesktopSocialLogin::fetchPendingGameRequests() {
    queue_.Later([this] {
        if (listener_) listener_->OnFetchPendingGameRequests(isLoggedIn());
    });
}

void DesktopSocialLogin::deletePendingGameRequest(const std::string& id) {
    // There are no requests, so there is none of that id to delete.
    queue_.Later([this, id] {
        if (listener_) listener_->OnDeletePendingGameRequest(false, id);
    });
}

void DesktopSocialLogin::appEvent(const std::string& name) { engine::Log("app event: %s", name.c_str()); }

void DesktopSocialLogin::AnswerGameRequest() {
    queue_.Later([this] {
        if (listener_) listener_->OnGameRequestResult(kRequestCancelled, "");
    });
}

void DesktopSocialLogin::gameRequest(const std::string&, const std::string&, const std::string&, bool) {
    AnswerGameRequest();
}

void DesktopSocialLogin::gameRequestActionSend(const std::string&, const std::string&, const std::string&, bool) {
    AnswerGameRequest();
}

void DesktopSocialLogin::gameRequestActionSend(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
    AnswerGameRequest();
}

void DesktopSocialLogin::gameRequestActionAskFor(const std::string&, const std::string&, const std::string&, bool) {
    AnswerGameRequest();
}

}  // namespace platform::desktop
