// The game server's replies, read as plain values: a status word, or records cut at "," whose fields are
// key=value pairs cut at "&". A failure word counts only at the start of a reply, and a number field without
// digits, or out of range, is left out, so that a hostile or damaged reply gives defaults and never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The outcome of a name update, as the settings tab shows it.
enum class MPUpdateNameResult {
    Ok = 0,  // accepted, or already the player's
    Failed = 1,
    CantChangeName = 2,
    NameAlreadyInUse = 3,
    InvalidName = 4,
    NameEmpty = 5,
};

namespace mp {

// A reply that is empty or begins with "ERROR".
bool IsErrorReply(std::string_view text);
// A reply that begins with "OK": the name, avatar and Facebook updates.
bool IsOkReply(std::string_view text);

// The text cut at every separator; a text that ends in one has an empty last piece.
std::vector<std::string_view> Split(std::string_view text, char separator);

struct Field {
    std::string_view key;
    std::string_view value;  // everything after the first "="
};
// None for an empty record or one without "=".
std::optional<Field> ReadField(std::string_view record);

// A decimal integer from the start of the text: leading white space and a sign allowed, reading stops at the
// first other character. None without digits or out of range.
std::optional<std::int32_t> ReadInt(std::string_view text);
std::optional<std::int64_t> ReadInt64(std::string_view text);

// What a session or score reply tells of the season; a field the reply lacks (or spoils) stays empty.
struct SeasonFields {
    std::optional<int> season;            // "s"
    std::optional<std::string> cookie;    // "c"
    std::optional<std::string> date;      // "d", when the season ends (or the next begins)
    std::optional<std::string> timeZone;  // "tz"
    std::optional<int> endedSeasonRank;   // "mep", the final position in the season just ended
};

enum class SessionStatus { Ok, NextSeason, NewSeason, UpdateGame };

struct SessionReply {
    SessionStatus status = SessionStatus::Ok;
    SeasonFields season;
};
// None when the session did not start: an error, an empty reply or an unknown status word.
std::optional<SessionReply> ParseSessionReply(std::string_view text);

enum class ScoreStatus { Stored, NewSeason, UpdateGame };

struct ScoreReply {
    ScoreStatus status = ScoreStatus::Stored;
    SeasonFields season;  // read only with NewSeason
};
// None when the score was not taken: an error or an empty reply.
std::optional<ScoreReply> ParseScoreReply(std::string_view text);

struct DateReply {
    std::string date;
    std::string timeZone;
};
// Empty fields for an error, or for a reply without them.
DateReply ParseDateReply(std::string_view text);

// (social id, lifetime score) of each known friend; nothing for an error.
std::vector<std::pair<std::string, int>> ParseFriendsScores(std::string_view text);

// One record of the war-season reply. The asker's own row below the top carries its position.
struct WarSeasonRow {
    std::string name;
    std::string socialId;
    int score = 0;
    int avatarId = 0;
    std::optional<int> os;
    std::optional<int> position;  // "mep"
    bool me = false;
};
// One row per record, an empty record too; none for an error or an empty reply.
std::optional<std::vector<WarSeasonRow>> ParseWarSeasonScores(std::string_view text);

struct CampTotals {
    std::int64_t ios = -1;
    std::int64_t android = -1;
};
// -1 for each total that the reply does not give.
CampTotals ParseCampScores(std::string_view text);

// The rank at the start of the reply; none for an error or a reply that is no number.
std::optional<int> ParseWarUserRank(std::string_view text);

MPUpdateNameResult ParseNameReply(std::string_view text);

}  // namespace mp
