// Reminders that the system would show some time after the game went to the background: the commando raids,
// the free spins and the come-back reminders. The desktop shows none, so scheduling always succeeds and nothing
// appears.
#pragma once

#include <string>

class LocalPushNotificationManager {
public:
    // The one manager, made on first use.
    static LocalPushNotificationManager* Get();

    bool IsAvailable();
    // `delay` is in seconds from now. Always true.
    bool ScheduleNotification(const std::string& key, const std::string& text, int delay, const std::string& sound);
    void CancelNotification(const std::string& key);
    void CancelAllNotifications();
    // A reminder the system delivered; nothing is done with it.
    void HandleNotification(const std::string& key) {}
};
