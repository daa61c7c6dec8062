// The whole game's figures on the software renderer at 1920 x 1080: launch to the first drawn frame of the farm,
// the busiest frame of every screen, page and mode, and the memory resident once every screen was opened and
// over a day of play.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "bare_loop.h"
#include "engine/gl.h"
#include "engine/node.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMaxLaunchMs = 1000.0;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kMaxResidentMb = 400.0;
// Resident memory may settle by this much over the day and still count as flat.
constexpr double kFlatResidentMb = 8.0;
constexpr int kWarmUpFrames = 3;
constexpr int kFloorFrames = 60;
constexpr std::size_t kWorstShown = 5;
constexpr int kFramesPerScreen = 20;
constexpr double kOpeningSeconds = 0.5;
constexpr int kLastMenuId = MENU_DOUBLE_CAT_GIFT;
constexpr int kHoursInADay = 24;
constexpr double kPlayedSecondsAnHour = 10.0;
constexpr int kDrawnFramesAnHour = 10;
constexpr int kDialogsAfterAReturn = 4;
constexpr std::array kModes{GameMode::Spawn, GameMode::Extract,    GameMode::Sacrifice,
                            GameMode::Feed,  GameMode::BellyDance, GameMode::CocktailServed};
const std::string kLateAmount = "100000000000000000000";

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

fs::path DataDir(const char* what) {
    return fs::temp_directory_path() /
           ("moldacre-screens-bench-" + std::string(what) + "-" + std::to_string(::getpid()));
}

harness::DriveOptions OptionsFor(const fs::path& dir) {
    fs::remove_all(dir);
    harness::DriveOptions options;
    options.dataDir = dir.string();
    return options;
}

// Launch to the first drawn frame, in a process of its own so that nothing is loaded or decoded beforehand.
std::optional<double> LaunchMs(bool lateFarm) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const fs::path dir = DataDir(lateFarm ? "launch-late" : "launch-new");
        double ms = -1.0;
        {
            harness::Harness game(OptionsFor(dir));
            if (lateFarm) harness::PresetLateFarm(game, kLateAmount);
            std::string error;
            const auto start = std::chrono::steady_clock::now();
            if (game.Launch(&error)) {
                game.Draw(1);
                ms = MillisecondsSince(start);
            } else {
                std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
            }
        }
        fs::remove_all(dir);
        const bool written = ::write(pipeEnds[1], &ms, sizeof ms) == sizeof ms;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    double ms = -1.0;
    const bool read = child > 0 && ::read(pipeEnds[0], &ms, sizeof ms) == sizeof ms;
    ::close(pipeEnds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    if (!read || ms < 0) return std::nullopt;
    return ms;
}

// The slowest of a few frames, update and drawing together.
struct Busiest {
    double ms = 0.0;
    double updateMs = 0.0;
    int drawCalls = 0;
    // Window pixels drawn from pictures, which decide what a frame costs the software renderer.
    double sampledMpx = 0.0;
    std::string where;
};

struct Frames {
    Busiest steady;
    // The screen whose median frame is the slowest: what it costs as a rule, whatever else the shared machine
    // runs during one of its frames.
    Busiest typical;
    // A picture page is decoded when first drawn, so a screen's first frames may be slower than the rest.
    Busiest first;
    // Every screen whose busiest frame misses the budget.
    std::vector<Busiest> over;
    int screens = 0;
};

// Draws one frame, keeps it when it is the slowest so far, and gives its time.
double Keep(Busiest& busiest, harness::Harness& game, const std::string& where) {
    const harness::DrawFigures frame = game.Draw(1);
    const double ms = frame.updateMs + frame.drawMs;
    const double sampledMpx = game.GetHost().GetRenderer().LastFrameStats().sampledPixels / 1e6;
    if (ms > busiest.ms) busiest = {ms, frame.updateMs, frame.drawCalls, sampledMpx, where};
    return ms;
}

void MeasureFrames(harness::Harness& game, const std::string& where, Frames& frames) {
    for (int i = 0; i < kWarmUpFrames; ++i) Keep(frames.first, game, where);
    ++frames.screens;
    Busiest screen;
    std::array<double, kFramesPerScreen> times{};
    for (double& ms : times) ms = Keep(screen, game, where);
    if (screen.ms > kFrameBudgetMs) frames.over.push_back(screen);
    if (screen.ms > frames.steady.ms) frames.steady = screen;
    std::nth_element(times.begin(), times.begin() + kFramesPerScreen / 2, times.end());
    const double median = times[kFramesPerScreen / 2];
    if (median > frames.typical.ms) frames.typical = {median, 0.0, screen.drawCalls, screen.sampledMpx, where};
}

// Opens every dialog and page, and plays every mode, measuring each; leaves the farm without a dialog.
int VisitEveryScreen(harness::Harness& game, Frames& busiest) {
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    MainLayer& main = *GameApp::sharedGameManager()->GetMainLayer();
    int opened = 0;
    MeasureFrames(game, "the farm", busiest);
    for (int id = MENU_MAIN_MENU; id <= kLastMenuId; ++id) {
        std::string error;
        if (!game.Show(id, &error)) continue;
        ++opened;
        game.Wait(kOpeningSeconds);
        MeasureFrames(game, "dialog " + std::to_string(id), busiest);
        scene.HideOverlayMenu(false);
        game.Wait(kOpeningSeconds);
    }
    std::string error;
    if (game.Show(MENU_MAIN_MENU, &error)) {
        MainMenuLayer& menu = *GameApp::sharedGameManager()->GetMainMenuLayer();
        for (int page : MainMenuLayer::kPageOrder) {
            menu.SelectTab(page);
            game.Wait(kOpeningSeconds);
            MeasureFrames(game, "main menu page " + std::to_string(page), busiest);
        }
        scene.HideOverlayMenu(false);
        game.Wait(kOpeningSeconds);
    }
    for (GameMode mode : kModes) {
        main.SetGameMode(mode);
        game.Wait(kOpeningSeconds);
        MeasureFrames(game, "mode " + std::to_string(static_cast<int>(mode)), busiest);
        main.SetGameMode(GameMode::Normal);
        game.Wait(kOpeningSeconds);
    }
    if (scene.GetOverlayId() != MENU_NONE) scene.HideOverlayMenu(false);
    return opened;
}

struct DayFigures {
    double firstMb = 0.0, lastMb = 0.0, highestMb = 0.0;
    std::size_t firstNodes = 0, lastNodes = 0;
};

// An hour is a few seconds of play, drawn, and the rest of it away with the zombies fed; every dialog that the
// return brings is closed, as a player would.
DayFigures PlayADay(harness::Harness& game) {
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    DayFigures day;
    for (int hour = 0; hour < kHoursInADay; ++hour) {
        game.Wait(kPlayedSecondsAnHour);
        game.Draw(kDrawnFramesAnHour);
        // The player keeps the zombies fed, so that the farm stays as it is and the figures compare.
        GameApp::sharedGameManager()->GetMainLayer()->State().feeding.ZombiesFedLevel = 1.0;
        game.Away(3600.0 - kPlayedSecondsAnHour);
        // A dialog may follow the one closed (the hungry zombies after the welcome back).
        for (int dialog = 0; dialog < kDialogsAfterAReturn; ++dialog) {
            game.Wait(kOpeningSeconds);
            if (scene.GetOverlayId() == MENU_NONE) break;
            scene.HideOverlayMenu(false);
        }
        game.Wait(kOpeningSeconds);
        const double mb = ResidentMb();
        const std::size_t nodes = engine::Node::GetLiveCount();
        if (hour == 0) {
            day.firstMb = mb;
            day.firstNodes = nodes;
        }
        day.lastMb = mb;
        day.lastNodes = nodes;
        day.highestMb = std::max(day.highestMb, mb);
    }
    return day;
}

struct Floor {
    double ms = 0.0;
    double sampledMpx = 0.0;
};

// The floor's frame, drawn in the game's own window at the end, for the machine's speed at this moment.
Floor FloorFrame(harness::Harness& game) {
    const engine::TexturePtr page = engine::Texture::FromImage(bench::MakePage());
    page->Ensure();
    const engine::Viewport& viewport = game.GetHost().GetWindow().GetLetterbox().GetViewport();
    bench::BareLoop bare(viewport, page);
    if (!bare.Ready()) return {};
    bench::Result result;
    for (int f = 0; f < kFloorFrames; ++f) bare.Frame(f, result);
    return {result.MeanMs(), bench::SampledPixels(viewport) / 1e6};
}

}  // namespace

int main() {
    // The baked pictures lie in the build folder, not beside the benchmarks.
    ::setenv("MOLDACRE_ASSETS", MOLDACRE_ASSETS_DIR, 0);
    const std::optional<double> launchNew = LaunchMs(false);
    const std::optional<double> launchLate = LaunchMs(true);

    const fs::path dir = DataDir("screens");
    harness::Harness game(OptionsFor(dir));
    harness::PresetLateFarm(game, kLateAmount);
    std::string error;
    if (!game.Launch(&error)) {
        std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
        return 1;
    }
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    game.Wait(kOpeningSeconds);
    Frames busiest;
    const int opened = VisitEveryScreen(game, busiest);
    const double afterScreensMb = ResidentMb();
    const DayFigures day = PlayADay(game);
    const Floor floor = FloorFrame(game);
    game.Quit();
    fs::remove_all(dir);

    std::printf("screens: 1920 x 1080 on %s; the floor (a bare GL loop) draws %.1f Mpx of pictures in %.2f ms now\n",
                rendererName ? rendererName : "an unknown renderer", floor.sampledMpx, floor.ms);
    for (const auto& [what, ms] :
         {std::pair{"launch, new farm", launchNew}, std::pair{"launch, late farm", launchLate}}) {
        if (ms) {
            std::printf("  %-34s %9.1f ms to the first drawn frame (at most %.0f): %s\n", what, *ms, kMaxLaunchMs,
                        Verdict(*ms <= kMaxLaunchMs));
        } else {
            std::printf("  %-34s did not start: NOT met\n", what);
        }
    }
    const Busiest& steady = busiest.steady;
    std::printf(
        "  %-34s %9.2f ms (update %.2f), %.1f times the floor, %d draw calls, %.1f Mpx of pictures, in %s (at most "
        "%.1f): %s\n",
        "busiest frame", steady.ms, steady.updateMs, floor.ms > 0 ? steady.ms / floor.ms : 0.0, steady.drawCalls,
        steady.sampledMpx, steady.where.c_str(), kFrameBudgetMs, Verdict(steady.ms <= kFrameBudgetMs));
    const Busiest& typical = busiest.typical;
    std::printf("  %-34s %9.2f ms, %.1f times the floor, in %s (at most %.1f): %s\n", "busiest screen, median frame",
                typical.ms, floor.ms > 0 ? typical.ms / floor.ms : 0.0, typical.where.c_str(), kFrameBudgetMs,
                Verdict(typical.ms <= kFrameBudgetMs));
    std::vector<Busiest> over = busiest.over;
    std::sort(over.begin(), over.end(), [](const Busiest& a, const Busiest& b) { return a.ms > b.ms; });
    std::printf("  %-34s %9zu of %d, the slowest:", "screens over the budget", over.size(), busiest.screens);
    for (std::size_t i = 0; i < std::min<std::size_t>(over.size(), kWorstShown); ++i)
        std::printf(" %s %.1f ms (%d calls, %.1f Mpx);", over[i].where.c_str(), over[i].ms, over[i].drawCalls,
                    over[i].sampledMpx);
    std::printf("\n");
    std::printf("  %-34s %9.2f ms, in %s (its pictures decoded as first drawn)\n", "slowest first frame of a screen",
                busiest.first.ms, busiest.first.where.c_str());
    std::printf("  %-34s %9.1f MB after %d dialogs, the menu's pages and the modes (at most %.0f): %s\n",
                "resident memory", afterScreensMb, opened, kMaxResidentMb, Verdict(afterScreensMb <= kMaxResidentMb));
    const double growth = day.lastMb - day.firstMb;
    std::printf(
        "  %-34s %9.1f MB after the first hour, %.1f after the last (%+.1f, highest %.1f), live nodes %zu -> %zu "
        "(flat within %.0f MB): %s\n",
        "resident memory over a day", day.firstMb, day.lastMb, growth, day.highestMb, day.firstNodes, day.lastNodes,
        kFlatResidentMb,
        Verdict(growth <= kFlatResidentMb && day.lastNodes <= day.firstNodes && day.highestMb <= kMaxResidentMb));
    return 0;
}
