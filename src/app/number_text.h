// Counts, money and durations as the short texts of the HUD, the dialogs and the timers.
//
// Parts are cut off, never rounded, unless a function says otherwise. The odd edges are the game's own:
// 60000 ms reads "60 seconds" and "00:60", an hour "60m", and plurals are never fixed ("1 hours").
#pragma once

#include <cstdint>
#include <string>

// 1234567 -> "1.234.567" (the game groups its scores with points).
std::string FormatScoreText(std::uint64_t value, const std::string& separator = ".");
// 1234567 -> "1,234,567".
std::string FormatScoreText2(std::uint64_t value);
// The value grouped with commas, then 1 to 3 decimals; integer part and decimals come from the one rounded
// value, so 1.9996 with 3 decimals reads 2.000.
std::string FormatMoneyText(double value, int decimals);
// 1234 with 2 decimals -> "1.23K"; up to 15 digits get K, M, B or T.
std::string FormatNumberTextWithPostfix(std::uint64_t value, int decimals);

// Milliseconds as "5 seconds", "2m 5s", "1h 1m", or as a clock "02:05", "01:01:01".
std::string FormatTimeText(int ms, bool clock = false, bool padMinutes = false, bool withHours = false,
                           bool shortSeconds = false);
// Every part: "0 days, 1 hours, 2 mins, 5 secs", or "0 d, 1 h, 2 m, 5 s".
std::string FormatTimeText2(double seconds, bool longNames);
// The parts that are not 0: "1d 1h 1m 1s"; empty below one second.
std::string FormatTimeText3(double seconds);
// Hours and minutes, the minutes rounded up: "1m" under a minute, "2h" for 1h 59m 30s.
std::string FormatTimeTextHM(float seconds);
// Hours, minutes and seconds: "1h 0m 1s".
std::string FormatTimeTextHMS(float seconds);
// The largest unit, rounded up: "2m" for 61 s.
std::string FormatTimeTextSingleDigit(float seconds);
// The two largest units: "1h 2m", "1d 1h".
std::string FormatTimeTextDoubleDigit(float seconds);
