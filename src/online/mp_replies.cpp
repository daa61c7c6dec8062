/*
 * Turns the server's text replies into plain values and keeps nothing between calls. Apart from
 * the name reply, whose error words are answers in themselves, the parsers turn away an error
 * reply first. Replies made of records are cut by Split, read field by field through ReadField,
 * and a visitor picks out the keys it knows and passes over the rest. The pieces are views into
 * the caller's text, so strings that go into a result are copied.
 */
#include "online/mp_replies.h"

#include <charconv>
#include <limits>

namespace mp {
namespace {

constexpr std::string_view kErrorWord = "ERROR";
constexpr std::string_view kOkWord = "OK";
constexpr std::size_t kShortestNameReply = 2;
// The final position that stands for none.
constexpr int kNoPosition = -1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

template <typename Int>
std::optional<Int> ReadNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    // One sign is taken here. from_chars accepts neither a sign nor a space for an unsigned type,
    // so "+-5" and "- 5" count as having no digits.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    // Read as unsigned magnitude first, so that the lowest value is in range as it is in the reply.
    std::uint64_t magnitude = 0;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, magnitude);
    // Catches a magnitude beyond 64 bits as well as missing digits. Text after the digits does no
    // harm: " -12ab" gives -12.
    if (error != std::errc() || end == first) return std::nullopt;
    using Limits = std::numeric_limits<Int>;
    // The negative side reaches one further: for 32 bits the limit is 2147483647, or 2147483648
    // after a minus sign.
    const auto maxMagnitude = static_cast<std::uint64_t>(Limits::max()) + (negative ? 1 : 0);
    if (magnitude > maxMagnitude) return std::nullopt;
    if (!negative) return static_cast<Int>(magnitude);
    // Negates without leaving the range of Int: 2147483648 becomes 2147483647, then -2147483647,
    // then -2147483648. Zero is handled apart because magnitude - 1 would wrap around.
    return magnitude == 0 ? Int{0} : static_cast<Int>(-static_cast<Int>(magnitude - 1) - 1);
}

// Reads "key=value" fields in order and stops at the first that is empty or has no "=".
template <typename Visit>
void ReadFields(const std::vector<std::string_view>& pieces, std::size_t from, Visit visit) {
    // `from` lets a caller step over a leading status word. In "OK,s=5,,c=x" read from 1, "s" is
    // visited and "c" is not, as the empty piece ends the reading.
    for (std::size_t i = from; i < pieces.size(); ++i) {
        const auto field = ReadField(pieces[i]);
        if (!field) return;
        visit(*field);
    }
}

template <typename Int>
void ReadInto(std::optional<Int>& target, std::string_view value) {
    // A value that cannot be read leaves the target alone, so its default or an earlier field with
    // the same key stands.
    if (const auto number = ReadNumber<Int>(value)) target = *number;
}

template <typename Int>
void ReadInto(Int& target, std::string_view value) {
    if (const auto number = ReadNumber<Int>(value)) target = *number;
}

// A final position of -1 is none, as if the reply had given no "mep".
void ReadPosition(std::optional<int>& target, std::string_view value) {
    ReadInto(target, value);
    // Differs from an unreadable value, which keeps an earlier position: -1 clears it.
    if (target == kNoPosition) target.reset();
}

SeasonFields ReadSeasonFields(const std::vector<std::string_view>& records) {
    SeasonFields season;
    // Record 0 is the status word, which the caller has already read.
    ReadFields(records, 1, [&](const Field& field) {
        if (field.key == "mep")
            ReadPosition(season.endedSeasonRank, field.value);
        else if (field.key == "tz")
            season.timeZone = std::string(field.value);
        else if (field.key == "c")
            season.cookie = std::string(field.value);
        else if (field.key == "d")
            season.date = std::string(field.value);
        else if (field.key == "s")
            ReadInto(season.season, field.value);
    });
    return season;
}

std::optional<SessionStatus> ReadSessionStatus(std::string_view word) {
    // Whole words are compared, not beginnings, so "OK_NEW_SEASON" cannot pass for "OK".
    if (word == "OK") return SessionStatus::Ok;
    if (word == "OK_NEXT_SEASON") return SessionStatus::NextSeason;
    if (word == "OK_NEW_SEASON") return SessionStatus::NewSeason;
    if (word == "WARNING_UPDATE_GAME") return SessionStatus::UpdateGame;
    return std::nullopt;
}

}  // namespace

bool IsErrorReply(std::string_view text) { return text.empty() || text.starts_with(kErrorWord); }

bool IsOkReply(std::string_view text) { return text.starts_with(kOkWord); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // An empty text still gives one empty piece, so callers may use front() on the result without
    // a check. "a,,b" gives "a", "" and "b".
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<Field> ReadField(std::string_view record) {
    // Later "=" signs belong to the value: "c=ab==" gives "c" and "ab==". An empty key is let
    // through.
    const std::size_t equals = record.find('=');
    if (record.empty() || equals == std::string_view::npos) return std::nullopt;
    return Field{record.substr(0, equals), record.substr(equals + 1)};
}

std::optional<std::int32_t> ReadInt(std::string_view text) { return ReadNumber<std::int32_t>(text); }
std::optional<std::int64_t> ReadInt64(std::string_view text) { return ReadNumber<std::int64_t>(text); }

std::optional<SessionReply> ParseSessionReply(std::string_view text) {
    if (IsErrorReply(text)) return std::nullopt;
    const auto records = Split(text, ',');
    const auto status = ReadSessionStatus(records.front());
    // An unknown word fails the session, whereas ParseScoreReply takes one as a stored score.
    if (!status) return std::nullopt;
    return SessionReply{*status, ReadSeasonFields(records)};
}

std::optional<ScoreReply> ParseScoreReply(std::string_view text) {
    if (IsErrorReply(text)) return std::nullopt;
    const auto records = Split(text, ',');
    if (records.front() == "WARNING_UPDATE_GAME") return ScoreReply{ScoreStatus::UpdateGame, {}};
    if (records.front() == "OK_NEW_SEASON") return ScoreReply{ScoreStatus::NewSeason, ReadSeasonFields(records)};
    return ScoreReply{};
}

DateReply ParseDateReply(std::string_view text) {
    DateReply reply;
    if (IsErrorReply(text)) return reply;
    // Reads from 0, as this reply has no status word in front.
    ReadFields(Split(text, ','), 0, [&](const Field& field) {
        if (field.key == "d")
            reply.date = std::string(field.value);
        else if (field.key == "tz")
            reply.timeZone = std::string(field.value);
    });
    return reply;
}

std::vector<std::pair<std::string, int>> ParseFriendsScores(std::string_view text) {
    std::vector<std::pair<std::string, int>> scores;
    if (IsErrorReply(text)) return scores;
    for (const std::string_view record : Split(text, ',')) {
        const auto field = ReadField(record);
        // A bad record is skipped and the reading goes on, unlike in ReadFields: "a=5,b,c=7" gives
        // the scores of a and c.
        if (!field) continue;
        if (const auto score = ReadInt(field->value)) scores.emplace_back(std::string(field->key), *score);
    }
    return scores;
}

std::optional<std::vector<WarSeasonRow>> ParseWarSeasonScores(std::string_view text) {
    if (IsErrorReply(text)) return std::nullopt;
    std::vector<WarSeasonRow> rows;
    for (const std::string_view record : Split(text, ',')) {
        // The row is added before its fields are read, so a damaged record still takes up a place.
        // That matters to MPServer::MakeRow, which counts ranks from the rows before. In
        // "n=Al&s=5,n=Bo&s=3" the comma parts the rows and "&" their fields.
        WarSeasonRow& row = rows.emplace_back();
        ReadFields(Split(record, '&'), 0, [&](const Field& field) {
            if (field.key == "n")
                row.name = std::string(field.value);
            else if (field.key == "fb")
                row.socialId = std::string(field.value);
            else if (field.key == "s" || field.key == "mes")
                ReadInto(row.score, field.value);
            else if (field.key == "a")
                ReadInto(row.avatarId, field.value);
            else if (field.key == "os")
                ReadInto(row.os, field.value);
            else if (field.key == "mep")
                ReadPosition(row.position, field.value);
            else if (field.key == "me")
                row.me = true;
        });
    }
    return rows;
}

CampTotals ParseCampScores(std::string_view text) {
    CampTotals totals;
    if (IsErrorReply(text)) return totals;
    // One record only, so it is cut at "&" straight away.
    ReadFields(Split(text, '&'), 0, [&](const Field& field) {
        if (field.key == "ios")
            ReadInto(totals.ios, field.value);
        else if (field.key == "android")
            ReadInto(totals.android, field.value);
    });
    return totals;
}

std::optional<int> ParseWarUserRank(std::string_view text) {
    if (IsErrorReply(text)) return std::nullopt;
    return ReadInt(text);
}

MPUpdateNameResult ParseNameReply(std::string_view text) {
    if (text.size() < kShortestNameReply) return MPUpdateNameResult::Failed;
    // Matched by beginning. None of these words begins another, so their order does not matter; a
    // new word that extends one of them must stand before it. An error word not listed here falls
    // through to Failed.
    constexpr std::pair<std::string_view, MPUpdateNameResult> kWords[] = {
        {"OK", MPUpdateNameResult::Ok},
        {"WARNING_SAME_NAME", MPUpdateNameResult::Ok},
        {"ERROR_CANT_CHANGE_NAME", MPUpdateNameResult::CantChangeName},
        {"ERROR_NAME_ALREADY_IN_USE", MPUpdateNameResult::NameAlreadyInUse},
        {"ERROR_INVALID_NAME", MPUpdateNameResult::InvalidName},
        {"ERROR_NAME_EMPTY", MPUpdateNameResult::NameEmpty},
    };
    for (const auto& [word, result] : kWords)
        if (text.starts_with(word)) return result;
    return MPUpdateNameResult::Failed;
}

}  // namespace mp
