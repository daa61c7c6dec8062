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

struct Field {
    std::string_view key;
    Kind kind;
    std::size_t maxBytes;
};

constexpr std::size_t kIdBytes = 64;
constexpr std::size_t kShortBytes = 32;
constexpr std::size_t kNumberBytes = 12;
constexpr std::size_t kNameBytes = 256;  // longer names are refused outright, shorter ones by their characters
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

std::string SecretProblem(std::string_view secret) {
    if (secret.empty()) return "MOLDACRE_SECRET is not set; it must hold the game's 15-character signing secret";
    if (secret.size() != kSecretLength)
        return fmt::format("MOLDACRE_SECRET must be exactly {} characters long, not {}", kSecretLength, secret.size());
    return {};
}

std::string MakeSecret() { return RandomToken(kSecretLength); }

// A form whose fields have passed their command's checks.
class GameServer::Request {
public:
    explicit Request(Form form) : form_(std::move(form)) {}
    const std::string& Text(const Field& field) const { return *form_.Find(field.key); }
    std::int64_t Number(const Field& field) const {
        return *ParseInteger(Text(field), std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max());
    }

private:
    Form form_;
};

struct GameServer::Command {
    std::string_view name;
    Framing framing;
    std::vector<Field> fields;  // in the order in which they are signed
    std::string (GameServer::*handle)(const Request&);
};

struct GameServer::Greeting {
    std::string cookie;
    bool newSeason = false;
    std::optional<std::int64_t> finalPosition;  // in the season just before
};

namespace {

// The settings, once they are known to be usable.
ServerSettings Checked(ServerSettings settings) {
    if (const std::string problem = SecretProblem(settings.secret); !problem.empty())
        throw std::invalid_argument(problem);
    if (settings.seasonDays < 1 || settings.seasonDays > kMaxSeasonDays)
        throw std::invalid_argument(fmt::format("a season lasts 1 to {} days", kMaxSeasonDays));
    return settings;
}

}  // namespace

GameServer::GameServer(ServerSettings settings) : settings_(Checked(std::move(settings))), store_(settings_.dbPath) {
    const std::int64_t now = Now();
    if (const auto latest = store_.LatestSeason()) {
        season_ = *latest;
    } else {
        // Season 1 starts at midnight of the day on which the data is made.
        const std::int64_t start = DayStart(now);
        season_ = {1, start, start + settings_.seasonDays * kSecondsPerDay};
        Store::Transaction transaction(store_);
        store_.AddSeason(season_);
        transaction.Commit();
    }
    LoadRankings();
    AdvanceSeason(now);
    lastReached_ = store_.LastReached();
}

std::int64_t GameServer::Now() const { return WholeSeconds(settings_.clock ? settings_.clock() : SystemNow()); }

void GameServer::LoadRankings() {
    ranking_.Clear();
    previousRanking_.Clear();
    for (const Standing& s : store_.Standings(season_.number))
        ranking_.Set(s.player, s.warScore, s.reached, CampOf(s.os));
    for (const Standing& s : store_.Standings(season_.number - 1))
        previousRanking_.Set(s.player, s.warScore, s.reached, CampOf(s.os));
}

// Seasons follow back to back. One that nobody saw running is skipped in the numbering's time but keeps its number.
void GameServer::AdvanceSeason(std::int64_t now) {
    if (now < season_.ends) return;
    const std::int64_t length = settings_.seasonDays * kSecondsPerDay;
    const std::int64_t skipped = (now - season_.ends) / length;
    const std::int64_t starts = season_.ends + skipped * length;
    const Season next{season_.number + 1 + skipped, starts, starts + length};
    Store::Transaction transaction(store_);
    store_.AddSeason(next);
    transaction.Commit();
    if (skipped == 0) {
        previousRanking_ = std::move(ranking_);
    } else {
        previousRanking_.Clear();
    }
    ranking_.Clear();
    season_ = next;
}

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

    if (command->framing != Framing::CommandOnly) {
        const std::string* game = form.Find("game");
        const std::string* build = form.Find(kBuild.key);
        if (!game || *game != kGameName || !build || !Accepts(kBuild, *build)) return std::string(kError);
    }
    std::string signedText;
    for (const Field& field : command->fields) {
        const std::string* value = form.Find(field.key);
        if (!value || !Accepts(field, *value)) return std::string(kError);
        signedText += *value;
    }
    if (command->framing == Framing::Signed) {
        const std::string* code = form.Find("code");
        if (!code || *code != Sha1Hex(signedText + settings_.secret)) return std::string(kError);
    }

    const Request request(std::move(form));
    std::lock_guard lock(mutex_);
    try {
        AdvanceSeason(Now());
        return (this->*command->handle)(request);
    } catch (const std::exception& error) {
        LogFailure(command->name, error);
        return std::string(kError);
    }
}

GameServer::Greeting GameServer::Greet(PlayerId player, bool cookieOutdated) {
    Greeting greeting;
    std::optional<Entry> entry = store_.LoadEntry(season_.number, player);
    if (!entry) {
        entry = Entry{RandomToken(kCookieLength)};
        store_.AddEntry(season_.number, player, entry->cookie);
    }
    greeting.cookie = entry->cookie;
    greeting.newSeason = !entry->greeted || cookieOutdated;
    if (!entry->greeted) store_.SetGreeted(season_.number, player);
    if (!greeting.newSeason) return greeting;
    // The final position pays the season's rewards, so it is told once.
    if (const std::int64_t rank = previousRanking_.RankOf(player); rank > 0) {
        const auto previous = store_.LoadEntry(season_.number - 1, player);
        if (previous && !previous->finalTold) {
            store_.SetFinalTold(season_.number - 1, player);
            greeting.finalPosition = rank;
        }
    }
    return greeting;
}

std::string GameServer::SeasonText(std::string_view cookie) const {
    return fmt::format("s={},c={},d={},tz=UTC", season_.number, cookie, FormatDate(season_.ends));
}

std::string GameServer::GreetingText(const Greeting& greeting) const {
    std::string text = fmt::format("{},{}", greeting.newSeason ? "OK_NEW_SEASON" : "OK", SeasonText(greeting.cookie));
    if (greeting.finalPosition) fmt::format_to(std::back_inserter(text), ",mep={}", *greeting.finalPosition);
    return text;
}

std::string GameServer::DateTime(const Request&) { return fmt::format("d={},tz=UTC", FormatDate(Now())); }

std::string GameServer::StartSession(const Request& request) { return Session(request, request.Number(kOs)); }

std::string GameServer::RestartSession(const Request& request) { return Session(request, std::nullopt); }

std::string GameServer::Session(const Request& request, std::optional<std::int64_t> os) {
    Store::Transaction transaction(store_);
    const PlayerId player = store_.FindOrAddPlayer(request.Text(kUserId));
    if (os) store_.SetSessionDetails(player, request.Text(kFbId), *os);
    const Greeting greeting = Greet(player, false);
    transaction.Commit();
    if (os) ranking_.SetCamp(player, CampOf(*os));
    return GreetingText(greeting);
}

std::string GameServer::SubmitScore(const Request& request) {
    const std::int64_t warScore = request.Number(kScore2);
    Store::Transaction transaction(store_);
    const PlayerId player = store_.FindOrAddPlayer(request.Text(kUserId));
    store_.SetScore(player, request.Number(kScore));
    const auto entry = store_.LoadEntry(season_.number, player);
    if (!entry || entry->cookie != request.Text(kCookie)) {
        // A score of another season, or of none: the war score stays, and the player learns of the new season.
        const Greeting greeting = Greet(player, true);
        transaction.Commit();
        return GreetingText(greeting);
    }
    if (entry->warScore == warScore) {
        transaction.Commit();
        return "OK";
    }
    const std::int64_t reached = lastReached_ + 1;
    store_.SetWarScore(season_.number, player, warScore, reached);
    const std::int64_t os = store_.LoadPlayer(player).os;
    transaction.Commit();
    lastReached_ = reached;
    ranking_.Set(player, warScore, reached, CampOf(os));
    return "OK";
}

std::string GameServer::FriendsScores(const Request& request) {
    const std::string_view ids = request.Text(kFbIds);
    std::unordered_set<std::string_view> asked;
    std::string reply;
    for (std::size_t start = 0; start <= ids.size();) {
        const std::size_t end = std::min(ids.find(',', start), ids.size());
        const std::string_view id = ids.substr(start, end - start);
        start = end + 1;
        if (id.empty() || id.size() > kIdBytes || !asked.insert(id).second) continue;
        if (asked.size() > kMaxFriendIds) break;
        if (const auto score = store_.ScoreOfSocialId(id)) {
            if (!reply.empty()) reply += ',';
            fmt::format_to(std::back_inserter(reply), "{}={}", id, *score);
        }
    }
    return reply;
}

std::string GameServer::WarSeasonScores(const Request& request) {
    const std::int64_t top = std::min(request.Number(kTop), kMaxTop);
    if (top < 1) return std::string(kError);
    const std::optional<PlayerId> asker = store_.FindPlayer(request.Text(kUserId));
    std::string reply;
    bool askerListed = false;
    for (const RankedRow& row : store_.Leaders(season_.number, top)) {
        if (!reply.empty()) reply += ',';
        fmt::format_to(std::back_inserter(reply), "n={}&fb={}&s={}&a={}&os={}", RowText(row.shownName),
                       RowText(row.fbid), row.warScore, row.avatar, row.os);
        if (asker && row.player == *asker) {
            reply += "&me=1";
            askerListed = true;
        }
    }
    if (asker && !askerListed) {
        if (const std::int64_t rank = ranking_.RankOf(*asker); rank > 0) {
            if (!reply.empty()) reply += ',';
            fmt::format_to(std::back_inserter(reply), "mep={}&mes={}", rank, ranking_.ScoreOf(*asker));
        }
    }
    return reply;
}

std::string GameServer::CampWarScores(const Request&) {
    return fmt::format("ios={}&android={}", ranking_.CampTotal(Camp::Ios), ranking_.CampTotal(Camp::Android));
}

std::string GameServer::DailyRewards(const Request& request) {
    const std::int64_t now = Now();
    Store::Transaction transaction(store_);
    const PlayerId id = store_.FindOrAddPlayer(request.Text(kUserId));
    Player player = store_.LoadPlayer(id);
    // A calendar runs its fourteen days; the next starts on the day it is asked for.
    if (!player.calendarStart || now >= *player.calendarStart + kCalendarDays * kSecondsPerDay) {
        player.calendarStart = DayStart(now);
        ++player.calendars;
        store_.SetCalendar(id, *player.calendarStart, player.calendars);
    }
    transaction.Commit();
    return CalendarReply(*player.calendarStart, player.calendars - 1);
}

std::string GameServer::WarUserRank(const Request& request) {
    const std::optional<PlayerId> player = store_.FindPlayer(request.Text(kUserId));
    return std::to_string(player ? ranking_.RankOf(*player) : 0);
}

std::string GameServer::UpdateName(const Request& request) {
    const std::string& name = request.Text(kName);
    switch (CheckPlayerName(name)) {
        case NameProblem::Empty:
            return "ERROR_NAME_EMPTY";
        case NameProblem::Invalid:
            return "ERROR_INVALID_NAME";
        case NameProblem::None:
            break;
    }
    Store::Transaction transaction(store_);
    const PlayerId player = store_.FindOrAddPlayer(request.Text(kUserId));
    const std::optional<std::string> current = store_.LoadPlayer(player).name;
    if (current == name) return "WARNING_SAME_NAME";
    if (current) return "ERROR_CANT_CHANGE_NAME";
    const std::string key = NameKey(name);
    if (store_.NameTaken(key)) return "ERROR_NAME_ALREADY_IN_USE";
    store_.SetName(player, name, key);
    transaction.Commit();
    return "OK";
}

std::string GameServer::UpdateAvatar(const Request& request) {
    const std::int64_t avatar = request.Number(kAvatarId);
    if (avatar < 0 || avatar > kMaxAvatar) return std::string(kError);
    Store::Transaction transaction(store_);
    store_.SetAvatar(store_.FindOrAddPlayer(request.Text(kUserId)), avatar);
    transaction.Commit();
    return "OK";
}

std::string GameServer::UpdateSocial(const Request& request) {
    Store::Transaction transaction(store_);
    store_.SetSocial(store_.FindOrAddPlayer(request.Text(kUserId)), request.Text(kFbId), request.Text(kFbName));
    transaction.Commit();
    return "OK";
}

}  // namespace server
