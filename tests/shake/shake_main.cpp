// A random player that shakes the whole game: seeded taps, swipes, waits, absences and restarts, with every
// rewarded video watched, skipped or missing, from a new farm or a late one. It watches for a crash (run it in
// the sanitize build), a dialog that cannot be left, and nodes that pile up.
//
//     moldacre-shake [--seed N] [--steps N] [--start new|early|late] [--data-dir DIR [--continue] [--now T]]
//                    [--summary FILE]
//
// With --continue the player goes on with the farm saved in DIR at the game time T (a long life of one farm
// in several processes, as scripts/shake runs it); --summary writes what was seen as JSON.
// Exit status 0 when nothing was found; each finding is one line on the standard output.
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/node.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "mainscreen/main_layer.h"
#include "platform/desktop/online_services.h"
#include "platform/desktop/video_ads.h"

namespace {

namespace fs = std::filesystem;

constexpr float kScreenWidth = 2048.0f;
constexpr float kScreenHeight = 1152.0f;  // the design height of a 16:9 window
// After this many steps in one dialog the player wants out, and so many taps on its buttons must get there.
constexpr int kStepsBeforeLeaving = 25;
constexpr int kTapsToLeave = 40;
// A video on screen takes every touch until it ends; the player watches it, in steps of this, and a video that
// outlasts a few of its length is a finding.
constexpr double kVideoWatchStep = 0.5;
constexpr double kLongestVideo = 3.0 * platform::desktop::Intermission::kLength;
// Rest is the farm with no dialog up after a quiet moment; the live nodes at rest may vary by what the farm
// shows (zombies, visitors, floating texts), but not keep growing. The nodes that the pools keep out of play
// are not counted: the pools never shrink, so a burst (every zombie cut at once) leaves them at its size.
constexpr double kQuietSeconds = 3.0;
constexpr int kRestEvery = 200;
// A long run says how far it has come, so that one cut short still tells.
constexpr long kProgressEvery = 10000;
constexpr double kRestGrowthAllowed = 1.25;
constexpr std::size_t kRestSlack = 100;
const std::string kLateAmount = "1000000000000000000000000";
constexpr double kFirstNow = 1800000000.0;  // the game time of the first launch

// The saved game of the first launch: none, the tutorial just done with one plot, or nine full plots.
enum class Start { New, Early, Late };
constexpr std::array<const char*, 3> kStartNames{"new", "early", "late"};

struct ShakeOptions {
    unsigned seed = 1;
    long steps = 2000;
    Start start = Start::New;
    std::string dataDir;
    bool keepDataDir = false;   // a folder that was asked for stays, with the farm saved in it
    bool continueFarm = false;  // play on from the farm saved in the data folder
    double now = kFirstNow;
    std::string summaryFile;
    bool trace = false;  // every move on the standard error
};

// What the player does next, with its weight.
enum class Move { TapButton, TapAnywhere, Swipe, Hold, Wait, Away, AwayBackwards, Restart };
constexpr std::array<std::pair<Move, int>, 8> kMoves{{
    {Move::TapButton, 45},
    {Move::TapAnywhere, 20},
    {Move::Swipe, 12},
    {Move::Hold, 4},
    {Move::Wait, 10},
    {Move::Away, 6},
    {Move::AwayBackwards, 1},
    {Move::Restart, 2},
}};

void PresetEarlyFarm(harness::Harness& game) {
    game.Set("CurrentTutorialStep", "13");
    game.Set("ZombiePlotsUnlocked", "1");
    game.Set("Viruses", "5000");
    game.Set("Gold", "20");
}

class Shaker {
public:
    explicit Shaker(ShakeOptions options)
        : options_(std::move(options)), random_(options_.seed), clockNow_(options_.now) {}

    int Run() {
        if (!options_.continueFarm) fs::remove_all(options_.dataDir);
        if (!Launch(true)) return Finish();
        began_ = Progress();
        for (; steps_ < options_.steps && findings_.empty(); ++steps_) {
            Play();
            if (steps_ % kRestEvery == kRestEvery - 1) CheckRest(steps_);
            if (steps_ % kProgressEvery == kProgressEvery - 1 && findings_.empty()) {
                std::printf("shake: %ld steps, %d restarts, no fault yet\n", steps_ + 1, restarts_);
                std::fflush(stdout);
            }
        }
        if (findings_.empty()) CheckRest(options_.steps);
        const auto [tutorial, plots] = Progress();
        Close();
        std::printf(
            "shake: seed %u, %ld steps from the %s farm, %d restarts, %zu dialogs seen, live nodes at rest "
            "%zu..%zu and up to %zu kept by the pools, tutorial step %s and %s plots at the end\n",
            options_.seed, steps_, kStartNames[static_cast<std::size_t>(options_.start)], restarts_,
            dialogsSeen_.size(), highestRest_ ? lowestRest_ : 0, highestRest_, mostPooled_, tutorial.c_str(),
            plots.c_str());
        return Finish(tutorial, plots);
    }

private:
    // How far the player got, as the store tells it: the tutorial step and the plots unlocked.
    std::pair<std::string, std::string> Progress() const {
        if (!game_) return {"?", "?"};
        return {game_->Get("CurrentTutorialStep").value_or("0"), game_->Get("ZombiePlotsUnlocked").value_or("0")};
    }

    int Finish(const std::string& tutorial = "?", const std::string& plots = "?") const {
        for (const std::string& finding : findings_) std::printf("shake: %s\n", finding.c_str());
        if (!options_.summaryFile.empty()) WriteSummary(tutorial, plots);
        return findings_.empty() ? 0 : 1;
    }

    void WriteSummary(const std::string& tutorial, const std::string& plots) const {
        nlohmann::json dialogs = nlohmann::json::object();
        for (const auto& [dialog, steps] : dialogsSeen_) dialogs[std::to_string(dialog)] = steps;
        nlohmann::json summary = {{"steps", steps_},    {"restarts", restarts_},
                                  {"dialogs", dialogs}, {"findings", findings_},
                                  {"now", clockNow_},   {"tutorial", tutorial},
                                  {"plots", plots},     {"began", {began_.first, began_.second}}};
        if (highestRest_) summary["rest"] = {lowestRest_, highestRest_};
        summary["pooled"] = mostPooled_;
        std::ofstream out(options_.summaryFile);
        out << summary.dump() << "\n";
    }

    void Find(const std::string& what) { findings_.push_back(what + " (seed " + std::to_string(options_.seed) + ")"); }

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

    engine::Vec2 AnyPoint() { return {Between(0.0f, kScreenWidth), Between(0.0f, kScreenHeight)}; }

    bool Launch(bool first) {
        harness::DriveOptions options;
        options.dataDir = options_.dataDir;
        options.seed = random_();
        options.now = clockNow_;
        options.server.kind = desktop::ServerChoice::Kind::Embedded;  // the farm with its own server, as played
        constexpr std::array kVideos{harness::VideoChoice::Complete, harness::VideoChoice::Skip,
                                     harness::VideoChoice::None};
        options.video = kVideos[Between(0, static_cast<int>(kVideos.size()) - 1)];
        game_ = std::make_unique<harness::Harness>(options);
        const bool fresh = first && !options_.continueFarm;
        if (fresh && options_.start == Start::Early) PresetEarlyFarm(*game_);
        if (fresh && options_.start == Start::Late) harness::PresetLateFarm(*game_, kLateAmount);
        std::string error;
        if (!game_->Launch(&error)) {
            Find(std::string(first ? "the farm did not start: " : "the farm did not load after a restart: ") + error);
            return false;
        }
        restBaseline_.reset();
        return true;
    }

    void Close() {
        if (!game_) return;
        clockNow_ = game_->TakeStats().now;
        game_->Quit();
        game_.reset();
        // What the first game leaves alive (caches made once) is the measure for every later one.
        const std::size_t left = engine::Node::GetLiveCount();
        if (!nodesAfterQuit_)
            nodesAfterQuit_ = left;
        else if (left > *nodesAfterQuit_)
            Find(std::to_string(left - *nodesAfterQuit_) + " more nodes outlived game " +
                 std::to_string(restarts_ + 1) + " than the first");
    }

    // What a player would take for a button: the buttons, and the tagged pictures that the game tests itself.
    static bool LooksTappable(const engine::DumpEntry& entry) {
        if (entry.kind == engine::DumpKind::Button) return entry.enabled;
        return entry.kind == engine::DumpKind::Sprite && entry.tag != -1;
    }

    std::vector<engine::Vec2> ButtonsOf(std::optional<int> layer) {
        std::vector<engine::Vec2> buttons;
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (!LooksTappable(entry) || (layer && entry.layer != *layer)) continue;
            buttons.push_back(entry.box.Center());
        }
        return buttons;
    }

    Move NextMove() {
        int total = 0;
        for (const auto& [move, weight] : kMoves) total += weight;
        int pick = Between(0, total - 1);
        for (const auto& [move, weight] : kMoves) {
            if (pick < weight) return move;
            pick -= weight;
        }
        return Move::Wait;
    }

    void Play() {
        const std::optional<int> overlay = game_->Overlay();
        if (overlay) {
            dialogsSeen_[*overlay]++;
            stepsInDialog_ = overlay == lastOverlay_ ? stepsInDialog_ + 1 : 0;
        } else {
            stepsInDialog_ = 0;
        }
        lastOverlay_ = overlay;
        if (overlay && stepsInDialog_ >= kStepsBeforeLeaving) {
            Leave(*overlay);
            return;
        }
        const Move move = NextMove();
        if (options_.trace)
            std::fprintf(stderr, "shake: step %ld, move %d, dialog %d, %zu nodes\n", steps_, static_cast<int>(move),
                         overlay.value_or(-1), engine::Node::GetLiveCount());
        switch (move) {
            case Move::TapButton: {
                const auto buttons = ButtonsOf(overlay);
                game_->Tap(buttons.empty() ? AnyPoint() : buttons[Between(0, static_cast<int>(buttons.size()) - 1)]);
                break;
            }
            case Move::TapAnywhere:
                game_->Tap(AnyPoint());
                break;
            case Move::Swipe: {
                engine::Vec2 at = AnyPoint();
                game_->Press(at);
                for (int i = Between(2, 12); i > 0; --i) {
                    at = {std::clamp(at.x + Between(-300.0f, 300.0f), 0.0f, kScreenWidth),
                          std::clamp(at.y + Between(-200.0f, 200.0f), 0.0f, kScreenHeight)};
                    game_->Move(at);
                }
                game_->Release(at);
                break;
            }
            case Move::Hold: {
                const engine::Vec2 at = AnyPoint();
                game_->Press(at);
                game_->Wait(Between(0.2f, 2.0f));
                game_->Release(at);
                break;
            }
            case Move::Wait:
                game_->Wait(Between(0.1f, 4.0f));
                break;
            case Move::Away:
                // From a minute to three days, now and then a week.
                game_->Away(Between(0, 9) == 0 ? 7 * 86400.0 : std::exp(Between(std::log(60.0f), std::log(259200.0f))));
                break;
            case Move::AwayBackwards:
                game_->Away(-Between(60.0f, 7200.0f));
                break;
            case Move::Restart:
                ++restarts_;
                Close();
                if (findings_.empty()) Launch(false);
                break;
        }
    }

    // The player taps the dialog's buttons until it is gone, a close or back button most often; a dialog that
    // goes by itself is waited for.
    void Leave(int overlay) {
        for (int tap = 0; tap < kTapsToLeave; ++tap) {
            // A dialog's offer of a video is one of its buttons; the taps the video swallows are not tries.
            if (!WatchVideoToItsEnd()) return;
            const std::optional<int> now = game_->Overlay();
            if (!now) return;
            std::vector<engine::Vec2> ways, others;
            for (const engine::DumpEntry& entry : game_->Dump()) {
                if (!LooksTappable(entry) || entry.layer != *now) continue;
                const bool way =
                    entry.image.find("close") != std::string::npos || entry.image.find("back") != std::string::npos;
                (way ? ways : others).push_back(entry.box.Center());
            }
            if (ways.empty() && others.empty()) {
                game_->Wait(1.0);
                continue;
            }
            // Mostly a way out, else any other button, picked at random: a fixed order can run in a circle (a
            // close that only folds a panel away, or a button that leads to a dialog which leads back here).
            const bool tryAWayOut = !ways.empty() && (others.empty() || Between(0, 2) != 0);
            const std::vector<engine::Vec2>& pick = tryAWayOut ? ways : others;
            game_->Tap(pick[static_cast<std::size_t>(Between(0, static_cast<int>(pick.size()) - 1))]);
            game_->Wait(0.5);
        }
        if (const std::optional<int> stuck = game_->Overlay()) {
            std::string buttons;
            for (const engine::DumpEntry& entry : game_->Dump())
                if (entry.layer == *stuck && (entry.kind == engine::DumpKind::Button || entry.tag != -1))
                    buttons += " " + entry.image + (entry.enabled ? "" : " (disabled)");
            Find("a dead end: dialog " + std::to_string(*stuck) + " (first " + std::to_string(overlay) +
                 ") was still up after " + std::to_string(kTapsToLeave) + " taps on its buttons:" + buttons);
        }
    }

    bool WatchVideoToItsEnd() {
        const platform::desktop::IntermissionPlayer* videos = platform::desktop::GetIntermissionPlayer();
        for (double watched = 0.0; videos && videos->IsPlaying(); watched += kVideoWatchStep) {
            if (watched > kLongestVideo) {
                Find("a video was still playing after " + std::to_string(static_cast<int>(kLongestVideo)) + " s");
                return false;
            }
            game_->Wait(kVideoWatchStep);
        }
        return true;
    }

    static std::size_t IdlePooledNodes() {
        const MainLayer* main = MainLayer::InMenuScene();
        return main ? main->CountIdlePooledNodes() : 0;
    }

    void CheckRest(long step) {
        if (!game_) return;
        if (const std::optional<int> overlay = game_->Overlay()) Leave(*overlay);
        if (!findings_.empty()) return;
        game_->Wait(kQuietSeconds);
        if (game_->Overlay()) return;  // a dialog came by itself: no rest this time
        const std::size_t pooled = IdlePooledNodes();
        const std::size_t nodes = engine::Node::GetLiveCount() - pooled;
        mostPooled_ = std::max(mostPooled_, pooled);
        lowestRest_ = std::min(lowestRest_, nodes);
        highestRest_ = std::max(highestRest_, nodes);
        if (!restBaseline_) {
            restBaseline_ = nodes;
            return;
        }
        if (nodes > static_cast<std::size_t>(*restBaseline_ * kRestGrowthAllowed) + kRestSlack)
            Find("live nodes grew at rest from " + std::to_string(*restBaseline_) + " to " + std::to_string(nodes) +
                 " by step " + std::to_string(step));
    }

    ShakeOptions options_;
    std::mt19937 random_;
    std::unique_ptr<harness::Harness> game_;
    std::vector<std::string> findings_;
    std::map<int, long> dialogsSeen_;
    std::optional<int> lastOverlay_;
    long steps_ = 0;
    int stepsInDialog_ = 0;
    int restarts_ = 0;
    double clockNow_;
    std::pair<std::string, std::string> began_{"?", "?"};  // the progress of the farm first loaded
    std::optional<std::size_t> nodesAfterQuit_;
    std::optional<std::size_t> restBaseline_;
    std::size_t lowestRest_ = static_cast<std::size_t>(-1), highestRest_ = 0;
    std::size_t mostPooled_ = 0;
};

// The system's GL dispatch library takes a thread-specific key each time it is loaded and gives none back when it
// is unloaded. Every game opens a window, which loads it, and closes it, which unloads it; after about a thousand
// games in one process the 1024 keys are gone, and the library then writes its thread state into key 0, which
// belongs to the address sanitizer's runtime, and the next allocation faults in that runtime. A player's process
// opens one window; the shaker restarts the game in its process, so it keeps the library loaded from the start:
// every game still opens and closes its own window and context.
void HoldGlDispatchLoaded() {
    static void* const held = ::dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    (void)held;
}

int Shake(int argc, char** argv) {
    CLI::App app{"Shakes the game with a seeded random player."};
    ShakeOptions options;
    std::string start = "new";
    app.add_option("--seed", options.seed, "Seed of the player's choices");
    app.add_option("--steps", options.steps, "Moves to make")->check(CLI::PositiveNumber);
    app.add_option("--start", start, "The farm to start from")->check(CLI::IsMember({"new", "early", "late"}));
    auto* dataDir =
        app.add_option("--data-dir", options.dataDir, "Folder of the saved game (emptied first, kept at the end)");
    app.add_flag("--continue", options.continueFarm, "Play on from the farm saved in the data folder")->needs(dataDir);
    app.add_option("--now", options.now, "Game time of the first launch, in seconds since 1970");
    app.add_option("--summary", options.summaryFile, "Write what was seen to this file as JSON");
    app.add_flag("--trace", options.trace, "Print every move on the standard error");
    CLI11_PARSE(app, argc, argv);
    options.start = static_cast<Start>(std::find(kStartNames.begin(), kStartNames.end(), start) - kStartNames.begin());
    options.keepDataDir = !options.dataDir.empty();
    if (options.dataDir.empty())
        options.dataDir = (fs::temp_directory_path() / ("moldacre-shake-" + std::to_string(::getpid()))).string();
    // The baked pictures lie in the build folder.
    ::setenv("MOLDACRE_ASSETS", MOLDACRE_ASSETS_DIR, 0);
    HoldGlDispatchLoaded();
    const int status = Shaker(options).Run();
    if (!options.keepDataDir) fs::remove_all(options.dataDir);
    return status;
}

}  // namespace

// An exception that escapes the run ends it with its reason instead of an abort.
int main(int argc, char** argv) {
    try {
        return Shake(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "moldacre-shake: %s\n", error.what());
        return 1;
    }
}
