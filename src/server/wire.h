// The server's side of the wire format: request forms, request codes, dates and the texts that replies are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

// The decoded fields of one request form. A key given twice is kept in `repeated`, since such a form is refused.
struct Form {
    std::unordered_map<std::string, std::string> fields;
    bool repeated = false;

    const std::string* Find(std::string_view key) const;
};

// Splits an `application/x-www-form-urlencoded` body into decoded fields ("+" is a blank).
Form ParseForm(std::string_view body);

// The 40 lower-case hex digits of the SHA-1 digest of `text`.
std::string Sha1Hex(std::string_view text);

// A decimal integer, optionally negative, with nothing else around it; none for anything else or out of range.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);

// `YYYY-MM-DD HH:MM:SS` in UTC, the only date format on the wire.
std::string FormatDate(std::int64_t unixSeconds);

// 00:00:00 UTC of the day that holds the given moment.
std::int64_t DayStart(std::int64_t unixSeconds);

// Seconds of the given clock reading, rounded down.
std::int64_t WholeSeconds(double unixSeconds);

// Why a player name is refused, checked in this order.
enum class NameProblem { None, Empty, Invalid };

// Empty: nothing but blanks. Invalid: more than 32 characters, not UTF-8, or holding ",", "&", "=" or a control
// character.
NameProblem CheckPlayerName(std::string_view name);

// The key under which names are unique: the name with ASCII letters in lower case.
std::string NameKey(std::string_view name);

// A text that goes into a leaderboard row: the row separators and control characters become blanks.
std::string RowText(std::string_view text);

// A fresh random text of letters and digits.
std::string RandomToken(std::size_t length);

}  // namespace server
