/*
 * Passes reminders on to the platform's local notifications and keeps no state of its own. The key
 * given at scheduling is the one to cancel with.
 */
#include "online/local_push_notification_manager.h"

#include "platform/local_notifications.h"

LocalPushNotificationManager* LocalPushNotificationManager::Get() {
    static LocalPushNotificationManager manager;
    return &manager;
}

bool LocalPushNotificationManager::IsAvailable() { return platform::LocalNotifications::Get().IsAvailable(); }

bool LocalPushNotificationManager::ScheduleNotification(const std::string& key, const std::string& text, int delay,
                                                        const std::string& sound) {
    platform::LocalNotifications::Get().Schedule(key, text, delay, sound);
    // Says that the request was handed over, not that a reminder will appear.
    return true;
}

void LocalPushNotificationManager::CancelNotification(const std::string& key) {
    platform::LocalNotifications::Get().Cancel(key);
}

void LocalPushNotificationManager::CancelAllNotifications() { platform::LocalNotifications::Get().CancelAll(); }
