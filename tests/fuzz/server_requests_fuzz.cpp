// The game server's request handling, fed a run of requests from hostile bytes. One request a line:
//   "@N"          the server's clock moves on N hours, so that seasons end
//   "!BODY"       BODY is sent as it is
//   "C f1\tf2..." command C (its byte, modulo the commands) with those field values, framed and signed as the
//                 game signs it, so that the run reaches past the signature check
// Every run starts from an empty store; nothing may crash.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/game_server.h"
#include "server/wire.h"

namespace {

constexpr double kStart = 1800000000.0;
constexpr double kHour = 3600.0;
constexpr std::string_view kSecret = "fuzzsecret12345";

struct CommandForm {
    std::string_view name;
    bool isSigned;
    std::vector<std::string_view> fields;  // in the order in which they are signed
};

const std::array<CommandForm, 12>& Commands() {
    static const std::array<CommandForm, 12> commands{{
        {"datetime", false, {}},
        {"startsession", true, {"userid", "fbid", "version", "os", "cs", "cl"}},
        {"restartsession", true, {"userid", "cs", "cl"}},
        {"submitscore", true, {"userid", "score", "score2", "cookie"}},
        {"getfriendsscore", true, {"fbids"}},
        {"getwarseasonscores", true, {"userid", "top"}},
        {"getcampwarscores", false, {}},
        {"getdailyrewards", true, {"userid"}},
        {"getwaruserrank", true, {"userid"}},
        {"updatename", true, {"userid", "name"}},
        {"updateavatar", true, {"userid", "avatarid"}},
        {"updatefb", true, {"userid", "fbid", "fbname"}},
    }};
    return commands;
}

std::string Encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::vector<std::string_view> Cut(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The body the game would send for this line.
std::string SignedBody(std::string_view line) {
    const CommandForm& command = Commands()[static_cast<unsigned char>(line[0]) % Commands().size()];
    const std::vector<std::string_view> values = Cut(line.substr(1), '\t');
    std::string body = "cmd=" + std::string(command.name) + "&game=moldacre&build=100";
    std::string signedText;
    for (std::size_t i = 0; i < command.fields.size(); ++i) {
        const std::string_view value = i < values.size() ? values[i] : std::string_view();
        body += "&" + std::string(command.fields[i]) + "=" + Encoded(value);
        signedText += value;
    }
    if (command.isSigned) body += "&code=" + server::Sha1Hex(signedText + std::string(kSecret));
    return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double now = kStart;
    server::ServerSettings settings;
    settings.db = ":memory:";
    settings.secret = std::string(kSecret);
    settings.clock = [&now] { return now; };
    server::GameServer game(settings);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::string_view line : Cut(input, '\n')) {
        if (line.empty()) continue;
        if (line[0] == '@') {
            now += kHour *
                   static_cast<double>(server::ParseInteger(line.substr(1), 0, std::int64_t{24} * 400).value_or(1));
            continue;
        }
        game.Handle(line[0] == '!' ? std::string(line.substr(1)) : SignedBody(line));
    }
    return 0;
}
