/*
 * Answers the game's form requests with short texts, and with ERROR when a request is refused or
 * its handler throws. Handle finds the command in a table, checks its framing, fields and code,
 * and only then calls the handler with a Request that holds the form and the running season. A
 * handler opens its own transaction on the store, and what it writes needs a Commit before the
 * reply is returned. The current season is shared by all requests, so SeasonAt reads and advances
 * it under a mutex. The constructor makes sure that a season exists before the first request
 * arrives.
 */
#include "server/game_server.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "server/daily_rewards.h"
#include "server/wire.h"

namespace server {
namespace {

constexpr std::string_view kError = "ERROR";
constexpr std::string_view kGameName = "moldacre";
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::size_t kCookieLength = 16;
constexpr std::int64_t kMaxAvatar = 68;
constexpr std::int64_t kMaxTop = 100;
constexpr std::size_t kMaxFriendIds = 500;

// What a field must hold to be accepted.
enum class Kind {
    Text,    // anything up to its length
    UserId,  // a text that is not empty
    Number,  // a decimal 32-bit integer
};

// A form field and its limits. The length is counted in bytes, not characters, and Accepts applies
// it before a handler reads the value.
struct Field {
    std::string_view key;
    Kind kind;
    std::size_t maxBytes;
};

constexpr std::size_t kIdBytes = 64;
constexpr std::size_t kShortBytes = 32;
// The longest 32-bit number, -2147483648, takes 11 characters and so fits.
constexpr std::size_t kNumberBytes = 12;
constexpr std::size_t kNameBytes = 256;  // longer names are refused outright, shorter ones by their characters
// Room for 500 ids of 64 bytes, each with a comma: 500 * 65 = 32500 bytes.
constexpr std::size_t kFriendIdsBytes = kMaxFriendIds * (kIdBytes + 1);

constexpr Field kUserId{"userid", Kind::UserId, kIdBytes};
constexpr Field kFbId{"fbid", Kind::Text, kIdBytes};
constexpr Field kVersion{"version", Kind::Text, kIdBytes};
constexpr Field kOs{"os", Kind::Number, kNumberBytes};
constexpr Field kCs{"cs", Kind::Text, kShortBytes};
constexpr Field kCl{"cl", Kind::Text, kShortBytes};
constexpr Field kScore{"score", Kind::Number, kNumberBytes};
constexpr Field kScore2{"score2", Kind::Number, kNumberBytes};
constexpr Field kCookie{"cookie", Kind::Text, kIdBytes};
constexpr Field kFbIds{"fbids", Kind::Text, kFriendIdsBytes};
constexpr Field kTop{"top", Kind::Number, kNumberBytes};
constexpr Field kName{"name", Kind::Text, kNameBytes};
constexpr Field kAvatarId{"avatarid", Kind::Number, kNumberBytes};
constexpr Field kFbName{"fbname", Kind::Text, kNameBytes};
constexpr Field kBuild{"build", Kind::Text, kIdBytes};

// How a command's form is framed: `datetime` sends its command alone, the camp totals carry no code.
enum class Framing { CommandOnly, Unsigned, Signed };

// The length is tested first, so an overlong value is refused before it is parsed. The number
// range must stay the same as in Request::Number, which relies on this check.
bool Accepts(const Field& field, const std::string& value) {
    if (value.size() > field.maxBytes) return false;
    switch (field.kind) {
        case Kind::Text:
            return true;
        case Kind::UserId:
            return !value.empty();
        case Kind::Number:
            return ParseInteger(value, std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max())
                .has_value();
    }
    return false;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void LogFailure(std::string_view command, const std::exception& error) {
    fmt::print(stderr, "moldacre-server: {} failed: {}\n", command, error.what());
}

}  // namespace

// An empty result means that the secret can be used; otherwise the text says what is wrong with
// it. Checked turns that text into an exception.
std::string SecretProblem(std::string_view secret) {
    if (secret.empty()) return "MOLDACRE_SECRET is not set; it must hold the game's 15-character signing secret";
    if (secret.size() != kSecretLength)
        return fmt::format("MOLDACRE_SECRET must be exactly {} characters long, not {}", kSecretLength, secret.size());
    return {};
}

std::string MakeSecret() { return RandomToken(kSecretLength); }

// A form whose fields have passed their command's checks, in the season that runs as it arrives.
class GameServer::Request {
public:
    Request(Form form, Season season) : form_(std::move(form)), season_(season) {}
    // The field must be one of those listed for the command in Handle's table. Handle has found
    // these in the form, so the pointer is not null; another field could be absent.
    const std::string& Text(const Field& field) const { return *form_.Find(field.key); }
    std::int64_t Number(const Field& field) const {
        // Dereferenced without a test because Accepts has already parsed the same text with the
        // same limits. That holds only for fields of Kind::Number.
        return *ParseInteger(Text(field), std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
    }
    const Season& season() const { return season_; }

private:
    Form form_;
    Season season_;
};

// One row of the command table: how the form is framed, which fields it must have and which method
// answers it.
struct GameServer::Command {
    std::string_view name;
    Framing framing;
    std::vector<Field> fields;  // in the order in which they are signed
    std::string (GameServer::*handle)(const Request&);
};

// What a player is told on contact: the cookie of the current season, whether that season is news
// to them and, at most once, where they finished the season before.
struct GameServer::Greeting {
    std::string cookie;
    bool newSeason = false;
    std::optional<std::int64_t> finalPosition;  // in the season just before
};

namespace {

// The settings, once they are known to be usable.
ServerSettings Checked(ServerSettings settings) {
    // Runs while the constructor initialises settings_, so unusable settings throw before the
    // store is opened with them.
    if (const std::string problem = SecretProblem(settings.secret); !problem.empty())
        throw std::invalid_argument(problem);
    if (settings.seasonDays < 1 || settings.seasonDays > kMaxSeasonDays)
        throw std::invalid_argument(fmt::format("a season lasts 1 to {} days", kMaxSeasonDays));
    return settings;
}

std::string SeasonText(const Season& season, std::string_view cookie) {
    // The date sent is the end of the season, not its start.
    return fmt::format("s={},c={},d={},tz=UTC", season.number, cookie, FormatDate(season.ends));
}

}  // namespace

// OpenStore reads settings_, so the class must declare settings_ before store_: members are
// initialised in the order of declaration.
GameServer::GameServer(ServerSettings settings)
    : settings_(Checked(std::move(settings))), store_(OpenStore(settings_.db)) {
    const std::int64_t now = Now();
    const auto store = store_->Begin(Access::Write);
    if (!store->LatestSeason()) {
        // Season 1 starts at midnight of the day on which the data is made.
        const std::int64_t start = DayStart(now);
        store->AddSeason({1, start, start + settings_.seasonDays * kSecondsPerDay});
    }
    season_ = *store->LatestSeason();  // the first server's season 1, when several made it at once
    store->Commit();
    // The stored season may have ended while no server was running, so the server catches up at
    // once. This follows the commit because SeasonAt may begin a write transaction of its own.
    SeasonAt(now);
}

// A clock given in the settings replaces the system clock, so season changes and calendars can be
// driven by chosen times.
std::int64_t GameServer::Now() const { return WholeSeconds(settings_.clock ? settings_.clock() : SystemNow()); }

// Seasons follow back to back. One that nobody saw running is skipped in the numbering's time but keeps its number.
// Servers that share a database work out the same next season; the first to store it decides.
Season GameServer::SeasonAt(std::int64_t now) {
    // Held through the store work as well, so that requests arriving together at a season's end
    // advance it once and all get the same new season.
    std::lock_guard lock(seasonMutex_);
    // The end is exclusive: at exactly season_.ends the next season is due. A clock that steps
    // back still gets the current season.
    if (now < season_.ends) return season_;
    const std::int64_t length = settings_.seasonDays * kSecondsPerDay;
    // Whole seasons that passed unseen. With 7-day seasons and season 3 over for 16 days, skipped
    // is 2: the new season is number 6, starts 14 days after the old end and has 5 days left.
    const std::int64_t skipped = (now - season_.ends) / length;
    const std::int64_t starts = season_.ends + skipped * length;
    const auto store = store_->Begin(Access::Write);
    store->AddSeason({season_.number + 1 + skipped, starts, starts + length});
    season_ = *store->LatestSeason();
    store->Commit();
    return season_;
}

// The checks run from cheap to costly, and none of them touches the store. The table is static, so
// a pointer to a row stays valid after the search.
std::string GameServer::Handle(std::string_view body) {
    static const std::array<Command, 12> kCommands{{
        {"datetime", Framing::CommandOnly, {}, &GameServer::DateTime},
        {"startsession", Framing::Signed, {kUserId, kFbId, kVersion, kOs, kCs, kCl}, &GameServer::StartSession},
        {"restartsession", Framing::Signed, {kUserId, kCs, kCl}, &GameServer::RestartSession},
        {"submitscore", Framing::Signed, {kUserId, kScore, kScore2, kCookie}, &GameServer::SubmitScore},
        {"getfriendsscore", Framing::Signed, {kFbIds}, &GameServer::FriendsScores},
        {"getwarseasonscores", Framing::Signed, {kUserId, kTop}, &GameServer::WarSeasonScores},
        {"getcampwarscores", Framing::Unsigned, {}, &GameServer::CampWarScores},
        {"getdailyrewards", Framing::Signed, {kUserId}, &GameServer::DailyRewards},
        {"getwaruserrank", Framing::Signed, {kUserId}, &GameServer::WarUserRank},
        {"updatename", Framing::Signed, {kUserId, kName}, &GameServer::UpdateName},
        {"updateavatar", Framing::Signed, {kUserId, kAvatarId}, &GameServer::UpdateAvatar},
        {"updatefb", Framing::Signed, {kUserId, kFbId, kFbName}, &GameServer::UpdateSocial},
    }};

    Form form = ParseForm(body);
    const std::string* name = form.Find("cmd");
    if (form.repeated || !name) return std::string(kError);
    const Command* command = nullptr;
    for (const Command& candidate : kCommands)
        if (candidate.name == *name) command = &candidate;
    if (!command) return std::string(kError);

    // A datetime request skips this check, since it needs neither the game's name nor a build.
    if (command->framing != Framing::CommandOnly) {
        const std::string* game = form.Find("game");
        const std::string* build = form.Find(kBuild.key);
        if (!game || *game != kGameName || !build || !Accepts(kBuild, *build)) return std::string(kError);
    }
    // The values are joined in the order of the table row, without keys or separators, and the
    // secret is added at the end. Reordering a row's fields therefore changes the code that the
    // client has to send.
    std::string signedText;
    for (const Field& field : command->fields) {
        const std::string* value = form.Find(field.key);
        if (!value || !Accepts(field, *value)) return std::string(kError);
        signedText += *value;
    }
    // An Unsigned command has passed the game and build checks by now, but needs no code.
    if (command->framing == Framing::Signed) {
        const std::string* code = form.Find("code");
        if (!code || *code != Sha1Hex(signedText + settings_.secret)) return std::string(kError);
    }

    // Finding the season can write to the store, so it belongs inside the try along with the
    // handler.
    try {
        // The form is moved away here, so pointers into it, such as `name`, must not be used
        // afterwards. The log takes the command's name from the table instead.
        const Request request(std::move(form), SeasonAt(Now()));
        return (this->*command->handle)(request);
    } catch (const std::exception& error) {
        LogFailure(command->name, error);
        return std::string(kError);
    }
}

// Works inside the caller's write transaction and leaves the commit to the caller. Pass
// cookieOutdated when the player sent a cookie that does not fit the current season; the greeting
// then announces a new season even to a player greeted before.
GameServer::Greeting GameServer::Greet(Transaction& store, const Season& season, PlayerId player, bool cookieOutdated) {
    Greeting greeting;
    // The cookie comes from the entry that EnsureEntry returns, not from the token offered here,
    // since SubmitScore compares against the stored one.
    greeting.cookie = store.EnsureEntry(season.number, player, RandomToken(kCookieLength)).cookie;
    // Called on its own line so that the mark is set even with an outdated cookie. Behind
    // `cookieOutdated ||` it would be skipped, and the next session would count as a first
    // contact.
    const bool firstContact = store.MarkGreeted(season.number, player);
    greeting.newSeason = firstContact || cookieOutdated;
    // A new-season greeting carries no final position and leaves it unmarked, so a later plain
    // greeting can still tell it.
    if (!greeting.newSeason) return greeting;
    // The final position pays the season's rewards, so it is told once.
    const Place previous = store.PlaceOf(season.number - 1, player);
    // The rank is tested first, so a player without a place in that season is not marked as told.
    if (previous.rank > 0 && store.MarkFinalTold(season.number - 1, player)) greeting.finalPosition = previous.rank;
    return greeting;
}

namespace {

// A player who finished 12th gets OK_NEW_SEASON,s=4,... on first contact in season 4, and
// OK,s=4,...,mep=12 at the next session.
std::string GreetingText(const Season& season, bool newSeason, std::string_view cookie,
                         std::optional<std::int64_t> finalPosition) {
    std::string text = fmt::format("{},{}", newSeason ? "OK_NEW_SEASON" : "OK", SeasonText(season, cookie));
    if (finalPosition) fmt::format_to(std::back_inserter(text), ",mep={}", *finalPosition);
    return text;
}

}  // namespace

std::string GameServer::DateTime(const Request&) { return fmt::format("d={},tz=UTC", FormatDate(Now())); }

std::string GameServer::StartSession(const Request& request) { return Session(request, request.Number(kOs)); }

std::string GameServer::RestartSession(const Request& request) { return Session(request, std::nullopt); }

// Shared by both session commands. Only startsession passes an os, and without one the stored
// session details, the fbid among them, stay as they are.
std::string GameServer::Session(const Request& request, std::optional<std::int64_t> os) {
    const Season& season = request.season();
    const auto store = store_->Begin(Access::Write);
    const PlayerId player = store->FindOrAddPlayer(request.Text(kUserId));
    if (os) store->SetSessionDetails(player, request.Text(kFbId), *os, season.number);
    const Greeting greeting = Greet(*store, season, player, false);
    // Committed before the text is built: if the commit throws, Handle answers ERROR and no cookie
    // or position goes out that was not stored.
    store->Commit();
    return GreetingText(season, greeting.newSeason, greeting.cookie, greeting.finalPosition);
}

// Two scores with different rules: `score` is stored whatever the cookie, while `score2`, the war
// score, counts only with the cookie of the season now running.
std::string GameServer::SubmitScore(const Request& request) {
    const Season& season = request.season();
    const std::int64_t warScore = request.Number(kScore2);
    const auto store = store_->Begin(Access::Write);
    const PlayerId player = store->FindOrAddPlayer(request.Text(kUserId));
    store->SetScore(player, request.Number(kScore));
    const auto entry = store->LoadEntry(season.number, player);
    if (!entry || entry->cookie != request.Text(kCookie)) {
        // A score of another season, or of none: the war score stays, and the player learns of the new season.
        const Greeting greeting = Greet(*store, season, player, true);
        store->Commit();
        return GreetingText(season, greeting.newSeason, greeting.cookie, greeting.finalPosition);
    }
    // The same score again keeps the moment it was reached, and so its place among equal scores.
    if (entry->warScore != warScore) store->SetWarScore(season.number, player, entry->warScore, warScore);
    store->Commit();
    return "OK";
}

std::string GameServer::FriendsScores(const Request& request) {
    // The ids below are views into the request's form, which outlives this call.
    const std::string_view ids = request.Text(kFbIds);
    std::unordered_set<std::string_view> asked;
    std::vector<std::string> known;
    // Splits at the commas: "7,,9,7" yields 7 and 9. For the last id find returns npos, which min
    // turns into the size, so start ends up past the size and the loop stops. An empty list takes
    // one pass and yields nothing.
    for (std::size_t start = 0; start <= ids.size();) {
        const std::size_t end = std::min(ids.find(',', start), ids.size());
        const std::string_view id = ids.substr(start, end - start);
        start = end + 1;
        // The insert comes last in the condition, so empty and overlong ids do not count towards
        // the limit; duplicates are dropped by its result.
        if (id.empty() || id.size() > kIdBytes || !asked.insert(id).second) continue;
        // The 501st different id has been inserted but not added to `known`, which therefore holds
        // 500 at most. Further ids are ignored without an error.
        if (asked.size() > kMaxFriendIds) break;
        known.emplace_back(id);
    }
    const auto scores = store_->Begin(Access::Read)->ScoresOfSocialIds(known);
    std::string reply;
    for (std::size_t i = 0; i < known.size(); ++i) {
        // scores[i] belongs to known[i], so both lists must keep the same order. Ids without a
        // score are left out, and the reply is empty when none has one.
        if (!scores[i]) continue;
        if (!reply.empty()) reply += ',';
        fmt::format_to(std::back_inserter(reply), "{}={}", known[i], *scores[i]);
    }
    return reply;
}

std::string GameServer::WarSeasonScores(const Request& request) {
    // A request for 250 rows gets at most 100, while zero or a negative number is an error.
    const std::int64_t top = std::min(request.Number(kTop), kMaxTop);
    if (top < 1) return std::string(kError);
    const std::int64_t season = request.season().number;
    const auto store = store_->Begin(Access::Read);
    // Looks the player up without adding one. An unknown asker still gets the leaders, but neither
    // `me` nor `mep`.
    const std::optional<PlayerId> asker = store->FindPlayer(request.Text(kUserId));
    std::string reply;
    bool askerListed = false;
    for (const RankedRow& row : store->Leaders(season, top)) {
        if (!reply.empty()) reply += ',';
        fmt::format_to(std::back_inserter(reply), "n={}&fb={}&s={}&a={}&os={}", RowText(row.shownName),
                       RowText(row.fbid), row.warScore, row.avatar, row.os);
        if (asker && row.player == *asker) {
            reply += "&me=1";
            askerListed = true;
        }
    }
    // An asker who has a place but is not among the listed rows gets it as a last item of its own,
    // with rank and score. One already marked with me=1 is not repeated.
    if (asker && !askerListed) {
        if (const Place place = store->PlaceOf(season, *asker); place.rank > 0) {
            if (!reply.empty()) reply += ',';
            fmt::format_to(std::back_inserter(reply), "mep={}&mes={}", place.rank, place.warScore);
        }
    }
    return reply;
}

std::string GameServer::CampWarScores(const Request& request) {
    const CampTotals totals = store_->Begin(Access::Read)->TotalsOf(request.season().number);
    return fmt::format("ios={}&android={}", totals.ios, totals.android);
}

// Asking again within the same calendar changes nothing and gives the same reply.
std::string GameServer::DailyRewards(const Request& request) {
    const std::int64_t now = Now();
    const auto store = store_->Begin(Access::Write);
    const PlayerId id = store->FindOrAddPlayer(request.Text(kUserId));
    Player player = store->LoadPlayer(id);
    // A calendar runs its fourteen days; the next starts on the day it is asked for.
    if (!player.calendarStart || now >= *player.calendarStart + kCalendarDays * kSecondsPerDay) {
        player.calendarStart = DayStart(now);
        ++player.calendars;
        store->SetCalendar(id, *player.calendarStart, player.calendars);
    }
    store->Commit();
    // The count already includes the running calendar, so a player's first one has index 0.
    return CalendarReply(*player.calendarStart, player.calendars - 1);
}

std::string GameServer::WarUserRank(const Request& request) {
    const auto store = store_->Begin(Access::Read);
    const std::optional<PlayerId> player = store->FindPlayer(request.Text(kUserId));
    // An unknown player gets 0 and is not added.
    return std::to_string(player ? store->PlaceOf(request.season().number, *player).rank : 0);
}

std::string GameServer::UpdateName(const Request& request) {
    const std::string& name = request.Text(kName);
    // The name is checked before the store is opened, so a refused one adds no player.
    switch (CheckPlayerName(name)) {
        case NameProblem::Empty:
            return "ERROR_NAME_EMPTY";
        case NameProblem::Invalid:
            return "ERROR_INVALID_NAME";
        case NameProblem::None:
            break;
    }
    const auto store = store_->Begin(Access::Write);
    const PlayerId player = store->FindOrAddPlayer(request.Text(kUserId));
    const std::optional<std::string> current = store->LoadPlayer(player).name;
    // A name can be set once. The comparison comes first so that sending the same name again is a
    // mere warning; a different one is refused. These replies return without a commit.
    if (current == name) return "WARNING_SAME_NAME";
    if (current) return "ERROR_CANT_CHANGE_NAME";
    if (!store->SetName(player, name, NameKey(name))) return "ERROR_NAME_ALREADY_IN_USE";
    store->Commit();
    return "OK";
}

std::string GameServer::UpdateAvatar(const Request& request) {
    const std::int64_t avatar = request.Number(kAvatarId);
    // Avatars 0 to 68 are accepted, both ends included.
    if (avatar < 0 || avatar > kMaxAvatar) return std::string(kError);
    const auto store = store_->Begin(Access::Write);
    store->SetAvatar(store->FindOrAddPlayer(request.Text(kUserId)), avatar);
    store->Commit();
    return "OK";
}

std::string GameServer::UpdateSocial(const Request& request) {
    const auto store = store_->Begin(Access::Write);
    // Both texts may be empty, since Kind::Text sets no lower limit, and they are passed to the
    // store as received.
    store->SetSocial(store->FindOrAddPlayer(request.Text(kUserId)), request.Text(kFbId), request.Text(kFbName));
    store->Commit();
    return "OK";
}

}  // namespace server
