// The daily rewards calendar: fourteen days of rewards, the last of them a featured zombie that changes with each
// new calendar.
#pragma once

#include <cstdint>
#include <string>

namespace server {

constexpr int kCalendarDays = 14;

// The calendar reply for a calendar that starts at `start` (00:00:00 UTC of its first day). `calendarIndex` counts
// the player's calendars from 0 and picks the featured zombie.
std::string CalendarReply(std::int64_t start, std::int64_t calendarIndex);

}  // namespace server
