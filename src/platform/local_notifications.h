// Reminders that the system shows at a given time after the game went to the background.
#pragma once

#include <string>

#include "platform/service.h"

namespace platform {

class NoLocalNotifications;

class LocalNotifier {
public:
    using Absent = NoLocalNotifications;
    virtual ~LocalNotifier() = default;
    virtual bool IsAvailable() = 0;
    // `key` names the reminder, so that it can be cancelled; `delaySeconds` counts from now.
    virtual void Schedule(const std::string& key, const std::string& text, int delaySeconds,
                          const std::string& sound) = 0;
    virtual void Cancel(const std::string& key) = 0;
    virtual void CancelAll() = 0;
};

// The desktop shows no reminders: the game is either open, or the player has left it.
class NoLocalNotifications final : public LocalNotifier {
public:
    bool IsAvailable() override { return false; }
    void Schedule(const std::string&, const std::string&, int, const std::string&) override {}
    void Cancel(const std::string&) override {}
    void CancelAll() override {}
};

using LocalNotifications = Service<LocalNotifier>;

}  // namespace platform
