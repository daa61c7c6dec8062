// moldacre-drive: the harness behind a line protocol. One command a line on standard input, exactly one
// line of JSON for each on standard output; everything the game prints goes to standard error.
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <unordered_map>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "harness/harness.h"

namespace {

using nlohmann::json;
using Args = std::istringstream;

// The fields passed in must form a JSON object, since "ok" is added to them by key; without an
// argument the reply is just {"ok":true}.
json Ok(json fields = json::object()) {
    fields["ok"] = true;
    return fields;
}

// The JSON library reads a list of pairs that start with a string as an object, so this builds
// {"ok":false,"error":"..."} and not an array.
json Error(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// Turns the visible nodes into a JSON array in the order in which Dump gave them. The box comes
// out as four plain numbers, x, y, width and height, so a 200 by 80 box at 10, 20 reads
// [10,20,200,80].
json DumpJson(const std::vector<engine::DumpEntry>& entries) {
    json nodes = json::array();
    for (const engine::DumpEntry& e : entries) {
        json node = {{"kind", engine::DumpKindName(e.kind)},
                     {"layer", e.layer},
                     {"tag", e.tag},
                     {"box", {e.box.origin.x, e.box.origin.y, e.box.size.width, e.box.size.height}}};
        // A label carries "text" and any other kind carries "image", so a reader has to look at
        // "kind" before asking for either key.
        if (e.kind == engine::DumpKind::Label)
            node["text"] = e.text;
        else
            node["image"] = e.image;
        if (e.kind == engine::DumpKind::Button) node["enabled"] = e.enabled;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// The rest of a line after its first word, as typed.
std::string Rest(Args& args) {
    // Blanks before the text are skipped but those inside and after it stay: after the key in "set
    // name  Joe Smith" this gives "Joe Smith". With nothing left on the line the string stays
    // empty, which callers use to notice a missing argument.
    std::string rest;
    std::getline(args >> std::ws, rest);
    return rest;
}

// False when either number is missing or malformed; the point may then be half filled, so callers
// must not use it.
bool ReadPoint(Args& args, engine::Vec2& point) { return static_cast<bool>(args >> point.x >> point.y); }

// Ties one harness to a table of named commands. A conversation sends its "set" lines, then
// "launch", then the commands that play, and Drive calls Quit once the lines are over.
class Driver {
public:
    explicit Driver(harness::DriveOptions options) : harness_(std::move(options)) {}

    json Run(const std::string& line) {
        // The stream is shared with the handler: the command word is taken off here, and the
        // handler reads its arguments from where this stopped. A line of blanks leaves the word
        // empty and is answered as an unknown command.
        Args args(line);
        std::string command;
        args >> command;
        const auto it = commands_.find(command);
        if (it == commands_.end()) return Error("unknown command: " + command);
        // Handlers rely on this check and do not test for a running game themselves. Before the
        // launch "tap 10 20" is answered with "launch first", while a misspelt command has already
        // been answered as unknown.
        if (command != "set" && command != "launch" && command != "quit" && !harness_.IsLaunched())
            return Error("launch first");
        // Presets are written to the settings while the game launches, so one that came later
        // would be accepted and never reach the game.
        if (command == "set" && harness_.IsLaunched()) return Error("set comes before launch");
        return it->second(args);
    }

    void Quit() { harness_.Quit(); }

private:
    // The four touch commands differ just in the harness method they call, so that method is
    // passed in as a member pointer. A bad point is refused before the game sees a touch or runs a
    // frame.
    json Touch(Args& args, void (harness::Harness::*touch)(engine::Vec2)) {
        engine::Vec2 point;
        if (!ReadPoint(args, point)) return Error("wants X Y");
        (harness_.*touch)(point);
        return Ok();
    }

    harness::Harness harness_;
    // The handlers hold a pointer to this Driver, so the object has to stay where it was built. A
    // handler answers with Ok or Error, which Drive prints as the one reply to the line.
    const std::unordered_map<std::string, std::function<json(Args&)>> commands_{
        {"set",
         [this](Args& args) {
             std::string key;
             if (!(args >> key)) return Error("wants KEY VALUE");
             // The value runs to the end of the line and may hold spaces; a key without a value is
             // preset to an empty string.
             harness_.Set(key, Rest(args));
             return Ok();
         }},
        {"launch",
         [this](Args&) {
             std::string error;
             return harness_.Launch(&error) ? Ok() : Error(error);
         }},
        {"wait",
         [this](Args& args) {
             double seconds = 0;
             // Zero is accepted and runs no frame; the failed read is tested first, so a word in
             // place of the number is refused too.
             if (!(args >> seconds) || seconds < 0) return Error("wants SECONDS");
             harness_.Wait(seconds);
             return Ok();
         }},
        {"press", [this](Args& args) { return Touch(args, &harness::Harness::Press); }},
        {"move", [this](Args& args) { return Touch(args, &harness::Harness::Move); }},
        {"release", [this](Args& args) { return Touch(args, &harness::Harness::Release); }},
        {"tap", [this](Args& args) { return Touch(args, &harness::Harness::Tap); }},
        {"type",
         [this](Args& args) {
             harness_.Type(Rest(args));
             return Ok();
         }},
        {"away",
         [this](Args& args) {
             double seconds = 0;
             if (!(args >> seconds)) return Error("wants SECONDS");
             // Time away is one jump of the clock: "away 28800" passes eight hours and then runs a
             // single frame, where "wait 28800" would play through all the frames between.
             harness_.Away(seconds);
             return Ok();
         }},
        {"show",
         [this](Args& args) {
             int id = 0;
             if (!(args >> id)) return Error("wants a menu id");
             std::string error;
             return harness_.Show(id, &error) ? Ok() : Error(error);
         }},
        {"save",
         [this](Args&) {
             harness_.Save();
             return Ok();
         }},
        {"save-closing",
         [this](Args&) {
             harness_.SaveAsClosing();
             return Ok();
         }},
        {"get",
         [this](Args& args) {
             std::string key;
             if (!(args >> key)) return Error("wants KEY");
             const auto value = harness_.Get(key);
             // A null tells a key that has no value from one whose value is an empty string.
             return Ok({{"value", value ? json(*value) : json(nullptr)}});
         }},
        {"overlay",
         [this](Args&) {
             const auto id = harness_.Overlay();
             return Ok({{"id", id ? json(*id) : json(nullptr)}});
         }},
        {"dump",
         [this](Args&) {
             return Ok({{"nodes", DumpJson(harness_.Dump())}});
         }},
        {"shot",
         [this](Args& args) {
             const std::string file = Rest(args);
             if (file.empty()) return Error("wants FILE");
             std::string error;
             return harness_.Shot(file, &error) ? Ok() : Error(error);
         }},
        {"draw",
         [this](Args& args) {
             int frames = 0;
             // The times reported are averages over the frames, so at least one is needed.
             if (!(args >> frames) || frames < 1) return Error("wants a number of frames");
             const harness::DrawFigures f = harness_.Draw(frames);
             return Ok(
                 {{"update_ms", f.updateMs}, {"draw_ms", f.drawMs}, {"draw_calls", f.drawCalls}, {"quads", f.quads}});
         }},
        {"stats",
         [this](Args&) {
             const harness::Stats s = harness_.TakeStats();
             return Ok({{"now", s.now}, {"nodes", s.nodes}, {"missing", s.missing}, {"sounds", s.sounds}});
         }},
        {"picture",
         [this](Args& args) {
             std::string name;
             // The name is a single word and the file is the rest of the line, so a path may
             // contain spaces but a picture's name may not.
             if (!(args >> name)) return Error("wants NAME FILE");
             const std::string file = Rest(args);
             if (file.empty()) return Error("wants NAME FILE");
             std::string error;
             return harness_.Picture(name, file, &error) ? Ok() : Error(error);
         }},
        {"quit", [](Args&) { return Ok(); }},
    };
};

// Fills the options and returns true, or returns false with the process's exit code set, in which
// case the caller must not start a game from the half-filled options.
bool ParseDriveOptions(int argc, char** argv, harness::DriveOptions& options, int& exitCode) {
    CLI::App app{"The whole game without a window, driven one command a line.", "moldacre-drive"};
    std::string size = "1920x1080", store = "google", server = "none", video = "complete";
    app.add_option("--data-dir", options.dataDir, "Folder of the saved game")->required();
    app.add_option("--size", size, "Screen size in pixels");
    app.add_option("--seed", options.seed, "Random seed");
    app.add_option("--now", options.now, "Simulated Unix time at launch");
    app.add_option("--store", store, "google, amazon, samsung or opera");
    app.add_option("--server", server, "none, embedded or a URL");
    app.add_option("--video", video, "complete, skip or none");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives here as an exception as well; exit prints the fitting text
        // and returns 0 for help and another code for a real mistake.
        exitCode = app.exit(e);
        return false;
    }
    const auto parsedStore = desktop::ParseStore(store);
    const auto parsedServer = desktop::ParseServer(server);
    const std::unordered_map<std::string, harness::VideoChoice> videos{{"complete", harness::VideoChoice::Complete},
                                                                       {"skip", harness::VideoChoice::Skip},
                                                                       {"none", harness::VideoChoice::None}};
    const auto parsedVideo = videos.find(video);
    // These values are plain strings to the command line parser, so their wording is checked here,
    // before any of the parsed choices is dereferenced. ParseSize writes the width and height
    // straight into the options.
    if (!desktop::ParseSize(size, options.width, options.height) || !parsedStore || !parsedServer ||
        parsedVideo == videos.end()) {
        std::fprintf(stderr, "moldacre-drive: a wrong --size, --store, --server or --video (see --help)\n");
        exitCode = 2;
        return false;
    }
    options.store = *parsedStore;
    options.server = *parsedServer;
    options.video = parsedVideo->second;
    return true;
}

int Drive(int argc, char** argv) {
    harness::DriveOptions options;
    int exitCode = 0;
    if (!ParseDriveOptions(argc, argv, options, exitCode)) return exitCode;

    Driver driver(std::move(options));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        // The dump below uses an indent of -1, which keeps the reply on one line, and endl flushes
        // it, so a client that waits for each answer over a pipe is not left hanging.
        const json reply = driver.Run(line);
        // Text from the game may hold broken UTF-8; it must not end the conversation.
        std::cout << reply.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
        if (line == "quit") break;
    }
    // Reached after "quit" and also when the input simply ends, so a client that closes the pipe
    // still gets an orderly shutdown.
    driver.Quit();
    return 0;
}

}  // namespace

// An exception that escapes the conversation ends the run with its reason instead of an abort.
int main(int argc, char** argv) {
    try {
        return Drive(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "moldacre-drive: " << error.what() << '\n';
        return 1;
    }
}
