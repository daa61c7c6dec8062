// The whole game's figures on the software renderer at 1920 x 1080: launch to the first drawn frame of the farm,
// the busiest frame of every screen, page and mode, each dialog's frame, the first frame of a dialog opened again
// once its pictures were dropped, and the memory resident once every screen was opened and a minute played on the
// farm, and over a day of play. A frame is told in counts as well as milliseconds (draw calls, pictures uploaded,
// memory allocations), and the floor is drawn between the screens, so that a frame slowed by the shared machine
// shows beside the floor's own slowest frames while the counts stay those of any other frame. Launch and memory
// are held to the floor program (moldacre-bench-floor beside this one): its whole run of one frame, and its peak.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "bare_loop.h"
#include "engine/director.h"
#include "engine/gl.h"
#include "engine/node.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"

// Every allocation of the program is counted, so that a frame's allocations can be told.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t bytes) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(bytes ? bytes : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

namespace fs = std::filesystem;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// Against the floor program: launch to the farm's first frame beside its run of one frame, resident memory
// beside its peak, a dialog's frame that hides the farm beside the floor's frame.
constexpr double kMaxLaunchTimesFloor = 1.5;
constexpr double kMaxResidentTimesFloor = 1.5;
constexpr double kMaxDialogTimesFloor = 1.5;
// A dialog opened again, its pictures dropped meanwhile: its first frame beside its steady one.
constexpr double kMaxReopenTimesSteady = 2.0;
constexpr int kLaunchRuns = 3;
constexpr int kFloorPeakFrames = 120;
constexpr int kReopenFrames = 9;
constexpr double kMinuteOnTheFarm = 61.0;
constexpr int kFramesAfterTheMinute = 3;
// Resident memory may settle by this much over the day and still count as flat.
constexpr double kFlatResidentMb = 8.0;
constexpr int kWarmUpFrames = 3;
constexpr int kFloorFrames = 60;
// Floor frames drawn after each screen, so that the floor meets the machine as the screens did.
constexpr int kFloorFramesPerScreen = 4;
constexpr double kPercentile = 0.99;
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

// Whether every figure so far met its target: the run fails at the end when one did not.
bool g_allMet = true;

const char* Verdict(bool met) {
    g_allMet = g_allMet && met;
    return met ? "met" : "NOT met";
}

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

double Median(std::vector<double> values);

// The median launch of a few, each in a process of its own.
std::optional<double> LaunchMedianMs(bool lateFarm) {
    std::vector<double> runs;
    for (int i = 0; i < kLaunchRuns; ++i)
        if (const auto ms = LaunchMs(lateFarm)) runs.push_back(*ms);
    if (runs.empty()) return std::nullopt;
    return Median(runs);
}

// What the floor program does: its whole run of one frame (the median of a few) and its peak resident memory.
struct FloorProgram {
    double firstFrameMs = 0.0;
    double peakMb = 0.0;
    bool ran = false;
};

// One run of the floor program that lies beside this benchmark: its first frame's milliseconds and its peak MB.
std::optional<std::pair<double, double>> RunFloorProgram(int frames) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path() / "moldacre-bench-floor";
    const std::string command = "'" + program.string() + "' --frames " + std::to_string(frames) + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    std::array<char, 256> line{};
    const bool read = std::fgets(line.data(), static_cast<int>(line.size()), out) != nullptr;
    ::pclose(out);
    double ms = 0.0, mb = 0.0;
    int drawn = 0;
    if (!read ||
        std::sscanf(line.data(), "floor: first frame %lf ms, %d frames, peak resident %lf MB", &ms, &drawn, &mb) != 3)
        return std::nullopt;
    return std::pair{ms, mb};
}

FloorProgram MeasureFloorProgram() {
    FloorProgram floor;
    std::vector<double> runs;
    for (int i = 0; i < kLaunchRuns; ++i)
        if (const auto run = RunFloorProgram(1)) runs.push_back(run->first);
    const auto peak = RunFloorProgram(kFloorPeakFrames);
    floor.ran = !runs.empty() && peak;
    if (floor.ran) {
        floor.firstFrameMs = Median(runs);
        floor.peakMb = peak->second;
    }
    return floor;
}

// The slowest of a few frames, update and drawing together.
struct Busiest {
    double ms = 0.0;
    double updateMs = 0.0;
    int drawCalls = 0;
    int uploads = 0;
    long allocations = 0;
    // Window pixels drawn from pictures, which decide what a frame costs the software renderer.
    double sampledMpx = 0.0;
    std::string where;
    // CPU time of every thread of the process during the frame (the software renderer's own included): unlike
    // the time on the clock it does not grow while the shared machine runs something else. Beside it, the
    // median of its screen's frames.
    double cpuMs = 0.0;
    double screenCpuMs = 0.0;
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
    // Every steady frame of every screen, and the floor's frames drawn between them.
    std::vector<double> all;
    std::vector<double> floor;
    // The frame that took the most CPU beyond its screen's median: work of the game's own, if any.
    Busiest cpuPeak;
    // Allocations in the steady frames: of the farm, and every screen that makes some.
    long farmAllocations = 0;
    std::vector<Busiest> allocating;
    // Every screen's median frame, and whether it hid the farm (a cover over the whole screen left it undrawn).
    struct ScreenMedian {
        std::string where;
        double ms = 0.0;
        bool hidesFarm = false;
    };
    std::vector<ScreenMedian> medians;
};

// The floor's frame, drawn in the game's own window, for the machine's speed at this moment.
class FloorFrames {
public:
    explicit FloorFrames(harness::Harness& game)
        : page_(engine::Texture::FromImage(bench::MakePage())),
          viewport_(game.GetHost().GetWindow().GetLetterbox().GetViewport()) {
        page_->Ensure();
        bare_ = std::make_unique<bench::BareLoop>(viewport_, page_);
    }
    bool Ready() const { return bare_->Ready(); }
    double SampledMpx() const { return bench::SampledPixels(viewport_) / 1e6; }
    // Draws a few frames, each timed alone.
    void Draw(int frames, std::vector<double>& times) {
        for (int f = 0; f < frames && Ready(); ++f) {
            bench::Result one;
            bare_->Frame(frame_++, one);
            times.push_back(one.totalMs);
        }
    }

private:
    engine::TexturePtr page_;
    engine::Viewport viewport_;
    std::unique_ptr<bench::BareLoop> bare_;
    int frame_ = 0;
};

double Percentile(std::vector<double> times, double share) {
    if (times.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(std::lround(share * static_cast<double>(times.size() - 1)));
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(at), times.end());
    return times[at];
}

double Worst(const std::vector<double>& times) {
    return times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
}

// Draws one frame, keeps it when it is the slowest so far, and gives its time.
double ProcessCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

Busiest DrawOne(harness::Harness& game, const std::string& where) {
    const long allocationsBefore = g_allocations.load(std::memory_order_relaxed);
    const double cpuBefore = ProcessCpuMs();
    const harness::DrawFigures frame = game.Draw(1);
    const double cpuMs = ProcessCpuMs() - cpuBefore;
    const long allocations = g_allocations.load(std::memory_order_relaxed) - allocationsBefore;
    const engine::FrameStats& stats = game.GetHost().GetRenderer().LastFrameStats();
    Busiest drawn{frame.updateMs + frame.drawMs, frame.updateMs, frame.drawCalls, stats.uploads, allocations,
                  stats.sampledPixels / 1e6,     where};
    drawn.cpuMs = cpuMs;
    return drawn;
}

// Draws one frame, keeps it when it is the slowest so far, and gives it.
Busiest Keep(Busiest& busiest, harness::Harness& game, const std::string& where) {
    Busiest frame = DrawOne(game, where);
    if (frame.ms > busiest.ms) busiest = frame;
    return frame;
}

void MeasureFrames(harness::Harness& game, FloorFrames& floor, const std::string& where, Frames& frames) {
    for (int i = 0; i < kWarmUpFrames; ++i) Keep(frames.first, game, where);
    ++frames.screens;
    Busiest screen;
    std::array<double, kFramesPerScreen> times{};
    std::vector<double> cpu;
    Busiest mostCpu;
    long allocations = 0;
    for (double& ms : times) {
        const Busiest frame = Keep(screen, game, where);
        ms = frame.ms;
        cpu.push_back(frame.cpuMs);
        if (frame.cpuMs > mostCpu.cpuMs) mostCpu = frame;
        allocations += frame.allocations;
        frames.all.push_back(ms);
    }
    screen.screenCpuMs = mostCpu.screenCpuMs = Median(cpu);
    if (mostCpu.cpuMs - mostCpu.screenCpuMs > frames.cpuPeak.cpuMs - frames.cpuPeak.screenCpuMs)
        frames.cpuPeak = mostCpu;
    floor.Draw(kFloorFramesPerScreen, frames.floor);
    if (screen.ms > kFrameBudgetMs) frames.over.push_back(screen);
    if (screen.ms > frames.steady.ms) frames.steady = screen;
    std::nth_element(times.begin(), times.begin() + kFramesPerScreen / 2, times.end());
    const double median = times[kFramesPerScreen / 2];
    const engine::Director& director = engine::Director::Get();
    const bool hidesFarm = director.GetRunningScene()->FindTopCover(director.GetVisibleRect()) != nullptr;
    frames.medians.push_back({where, median, hidesFarm});
    if (median > frames.typical.ms) {
        frames.typical = screen;
        frames.typical.ms = median;
    }
    if (frames.screens == 1) frames.farmAllocations = allocations;
    if (allocations > 0) {
        frames.allocating.push_back(screen);
        frames.allocating.back().allocations = allocations;
    }
}

// Opens every dialog and page, and plays every mode, measuring each; leaves the farm without a dialog.
int VisitEveryScreen(harness::Harness& game, FloorFrames& floor, Frames& busiest) {
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    MainLayer& main = *MainLayer::InMenuScene();
    int opened = 0;
    MeasureFrames(game, floor, "the farm", busiest);
    for (int id = MENU_MAIN_MENU; id <= kLastMenuId; ++id) {
        std::string error;
        if (!game.Show(id, &error)) continue;
        ++opened;
        game.Wait(kOpeningSeconds);
        MeasureFrames(game, floor, "dialog " + std::to_string(id), busiest);
        scene.HideOverlayMenu(false);
        game.Wait(kOpeningSeconds);
    }
    std::string error;
    if (game.Show(MENU_MAIN_MENU, &error)) {
        MainMenuLayer& menu = *MainMenuLayer::InMenuScene();
        for (MainMenuTab page : MainMenuLayer::kPageOrder) {
            menu.SelectTab(page);
            game.Wait(kOpeningSeconds);
            MeasureFrames(game, floor, "main menu page " + std::to_string(page), busiest);
        }
        scene.HideOverlayMenu(false);
        game.Wait(kOpeningSeconds);
    }
    for (GameMode mode : kModes) {
        main.SetGameMode(mode);
        game.Wait(kOpeningSeconds);
        MeasureFrames(game, floor, "mode " + std::to_string(static_cast<int>(mode)), busiest);
        main.SetGameMode(GameMode::Normal);
        game.Wait(kOpeningSeconds);
    }
    if (scene.GetOverlayId() != MENU_NONE) scene.HideOverlayMenu(false);
    return opened;
}

// A minute on the farm, drawn at its end: the pictures of the screens opened before are not drawn for a minute of
// play, and go. The memory resident then.
double ResidentAfterAMinuteOnTheFarm(harness::Harness& game) {
    game.Wait(kMinuteOnTheFarm);
    game.Draw(kFramesAfterTheMinute);
    return ResidentMb();
}

// A dialog opened again: its first frame, which brings its dropped pictures back, beside its steady frames.
struct Reopened {
    std::string where;
    double firstMs = 0.0;
    double steadyMs = 0.0;
    int uploads = 0;
    double Ratio() const { return steadyMs > 0 ? firstMs / steadyMs : 0.0; }
};

std::vector<Reopened> ReopenEveryDialog(harness::Harness& game) {
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    std::vector<Reopened> reopened;
    for (int id = MENU_MAIN_MENU; id <= kLastMenuId; ++id) {
        std::string error;
        if (!game.Show(id, &error)) continue;
        game.Wait(kOpeningSeconds);
        Reopened dialog{"dialog " + std::to_string(id)};
        const Busiest first = DrawOne(game, dialog.where);
        dialog.firstMs = first.ms;
        dialog.uploads = first.uploads;
        std::vector<double> steady;
        for (int i = 0; i < kReopenFrames; ++i) steady.push_back(DrawOne(game, dialog.where).ms);
        dialog.steadyMs = Median(steady);
        reopened.push_back(dialog);
        scene.HideOverlayMenu(false);
        game.Wait(kOpeningSeconds);
    }
    return reopened;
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
        MainLayer::InMenuScene()->State().feeding.ZombiesFedLevel = 1.0;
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

void PrintLaunch(const char* what, std::optional<double> ms, const FloorProgram& floor) {
    if (!ms || !floor.ran) {
        std::printf("  %-34s %s: %s\n", what, ms ? "the floor program did not run" : "did not start", Verdict(false));
        return;
    }
    const double times = *ms / floor.firstFrameMs;
    std::printf(
        "  %-34s %9.1f ms to the first drawn frame (median of %d), %.2f times the floor program's run of one frame "
        "%.1f (at most %.1f): %s\n",
        what, *ms, kLaunchRuns, times, floor.firstFrameMs, kMaxLaunchTimesFloor,
        Verdict(times <= kMaxLaunchTimesFloor));
}

// Every dialog's median frame beside the floor's, a few to a line; those that hide the farm are held to the target.
void PrintDialogs(const Frames& frames, double floorMs) {
    constexpr int kPerLine = 6;
    double worstHiding = 0.0;
    std::string worstWhere;
    int shown = 0;
    std::printf("  %-34s", "each screen's median frame");
    for (const Frames::ScreenMedian& screen : frames.medians) {
        const double times = floorMs > 0 ? screen.ms / floorMs : 0.0;
        if (screen.hidesFarm && times > worstHiding) {
            worstHiding = times;
            worstWhere = screen.where;
        }
        if (shown++ % kPerLine == 0) std::printf("\n    ");
        std::printf(" %s %.2fx%s;", screen.where.c_str(), times, screen.hidesFarm ? " (farm hidden)" : "");
    }
    std::printf("\n  %-34s %9.2f times the floor's median, in %s (at most %.1f): %s\n",
                "dialog hiding the farm, slowest", worstHiding, worstWhere.c_str(), kMaxDialogTimesFloor,
                Verdict(worstHiding <= kMaxDialogTimesFloor));
}

void PrintReopened(std::vector<Reopened> reopened) {
    std::sort(reopened.begin(), reopened.end(),
              [](const Reopened& a, const Reopened& b) { return a.Ratio() > b.Ratio(); });
    const double worst = reopened.empty() ? 0.0 : reopened.front().Ratio();
    std::printf("  %-34s %9.2f times its steady frame at worst, of %zu dialogs; the most:", "dialog opened again",
                worst, reopened.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(reopened.size(), kWorstShown); ++i)
        std::printf(" %s %.1f ms against %.1f (%d pages back);", reopened[i].where.c_str(), reopened[i].firstMs,
                    reopened[i].steadyMs, reopened[i].uploads);
    std::printf(" (at most %.1f): %s\n", kMaxReopenTimesSteady,
                Verdict(!reopened.empty() && worst <= kMaxReopenTimesSteady));
}

// The game's memory without the floor frames' page, which is the benchmark's, beside the floor program's peak.
void PrintMemory(double afterScreensMb, double afterMinuteMb, int opened, double floorPageMb,
                 const FloorProgram& floor) {
    const double limit = floor.peakMb * kMaxResidentTimesFloor;
    const double game = afterMinuteMb - floorPageMb;
    std::printf(
        "  %-34s %9.1f MB after %d dialogs, the menu's pages and the modes, %.1f after a minute more on the farm, "
        "%.1f of it the floor frames' page; %.2f times the floor program's peak %.1f (at most %.1f): %s\n",
        "resident memory", afterScreensMb, opened, afterMinuteMb, floorPageMb, floor.ran ? game / floor.peakMb : 0.0,
        floor.peakMb, kMaxResidentTimesFloor, Verdict(floor.ran && game <= limit));
}

void PrintFrames(const Frames& busiest, double floorMs) {
    const double floorWorst = Worst(busiest.floor), floorP99 = Percentile(busiest.floor, kPercentile);
    const auto timesFloor = [&](double ms) { return floorMs > 0 ? ms / floorMs : 0.0; };
    const Busiest& steady = busiest.steady;
    std::printf(
        "  %-34s %9.2f ms (update %.2f), %.1f times the floor's median and %.1f its slowest, in %s: %d draw calls, "
        "%d uploads, %ld allocations, %.1f Mpx of pictures, %.1f ms of CPU against its screen's median %.1f (at most "
        "%.1f): %s\n",
        "busiest frame", steady.ms, steady.updateMs, timesFloor(steady.ms),
        floorWorst > 0 ? steady.ms / floorWorst : 0.0, steady.where.c_str(), steady.drawCalls, steady.uploads,
        steady.allocations, steady.sampledMpx, steady.cpuMs, steady.screenCpuMs, kFrameBudgetMs,
        Verdict(steady.ms <= kFrameBudgetMs));
    const Busiest& peak = busiest.cpuPeak;
    std::printf(
        "  %-34s %9.2f ms of CPU against its screen's median %.2f, in %s: %.2f ms on the clock, %d draw calls, %d "
        "uploads, %ld allocations\n",
        "most CPU beyond its screen's", peak.cpuMs, peak.screenCpuMs, peak.where.c_str(), peak.ms, peak.drawCalls,
        peak.uploads, peak.allocations);
    const double p99 = Percentile(busiest.all, kPercentile);
    std::printf(
        "  %-34s %9.2f ms of %zu frames, %.1f times the floor's median; the floor's own %.2f (at most %.1f): %s\n",
        "frames, 99th percentile", p99, busiest.all.size(), timesFloor(p99), floorP99, kFrameBudgetMs,
        Verdict(p99 <= kFrameBudgetMs));
    const Busiest& typical = busiest.typical;
    std::printf("  %-34s %9.2f ms, %.1f times the floor, in %s: %d draw calls, %.1f Mpx (at most %.1f): %s\n",
                "busiest screen, median frame", typical.ms, timesFloor(typical.ms), typical.where.c_str(),
                typical.drawCalls, typical.sampledMpx, kFrameBudgetMs, Verdict(typical.ms <= kFrameBudgetMs));
    std::vector<Busiest> over = busiest.over;
    std::sort(over.begin(), over.end(), [](const Busiest& a, const Busiest& b) { return a.ms > b.ms; });
    std::printf("  %-34s %9zu of %d, the slowest:", "screens over the budget", over.size(), busiest.screens);
    for (std::size_t i = 0; i < std::min<std::size_t>(over.size(), kWorstShown); ++i)
        std::printf(" %s %.1f ms (%d calls, %.1f Mpx);", over[i].where.c_str(), over[i].ms, over[i].drawCalls,
                    over[i].sampledMpx);
    std::printf("\n");
    std::printf("  %-34s %9.2f ms, in %s, %d pages decoded and uploaded for it\n", "slowest first frame of a screen",
                busiest.first.ms, busiest.first.where.c_str(), busiest.first.uploads);
}

void PrintAllocations(const Frames& busiest) {
    std::vector<Busiest> allocating = busiest.allocating;
    std::sort(allocating.begin(), allocating.end(),
              [](const Busiest& a, const Busiest& b) { return a.allocations > b.allocations; });
    std::printf(
        "  %-34s %9.1f a frame on the farm; %zu of %d screens allocate, the most:", "allocations, steady frames",
        static_cast<double>(busiest.farmAllocations) / kFramesPerScreen, allocating.size(), busiest.screens);
    for (std::size_t i = 0; i < std::min<std::size_t>(allocating.size(), kWorstShown); ++i)
        std::printf(" %s %.1f a frame;", allocating[i].where.c_str(),
                    static_cast<double>(allocating[i].allocations) / kFramesPerScreen);
    std::printf("\n");
}

// As the line above, the floor frames' page, which is the benchmark's, is told apart from the game's last hour.
void PrintDay(const DayFigures& day, double floorPageMb, const FloorProgram& floor) {
    const double growth = day.lastMb - day.firstMb;
    const double limit = floor.peakMb * kMaxResidentTimesFloor;
    const double game = day.lastMb - floorPageMb;
    std::printf(
        "  %-34s %9.1f MB after the first hour, %.1f after the last (%+.1f, highest %.1f), %.1f of it the floor "
        "frames' page; the game's last %.1f, %.2f times the floor program's peak %.1f (at most %.1f), live nodes %zu "
        "-> %zu (flat within %.0f MB): %s\n",
        "resident memory over a day", day.firstMb, day.lastMb, growth, day.highestMb, floorPageMb, game,
        floor.ran ? game / floor.peakMb : 0.0, floor.peakMb, limit, day.firstNodes, day.lastNodes, kFlatResidentMb,
        Verdict(floor.ran && growth <= kFlatResidentMb && day.lastNodes <= day.firstNodes && game <= limit));
}

}  // namespace

int main() {
    // The baked pictures lie in the build folder, not beside the benchmarks.
    ::setenv("MOLDACRE_ASSETS", MOLDACRE_ASSETS_DIR, 0);
    const FloorProgram floorProgram = MeasureFloorProgram();
    const std::optional<double> launchNew = LaunchMedianMs(false);
    const std::optional<double> launchLate = LaunchMedianMs(true);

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
    // The floor's page is the benchmark's, not the game's: its memory is told apart.
    const double beforeFloorMb = ResidentMb();
    FloorFrames floor(game);
    floor.Draw(kFloorFrames, busiest.floor);
    const double floorResidentMb = ResidentMb() - beforeFloorMb;
    const int opened = VisitEveryScreen(game, floor, busiest);
    const double afterScreensMb = ResidentMb();
    const double afterMinuteMb = ResidentAfterAMinuteOnTheFarm(game);
    const std::vector<Reopened> reopened = ReopenEveryDialog(game);
    const DayFigures day = PlayADay(game);
    floor.Draw(kFloorFrames, busiest.floor);
    const double floorMs = Percentile(busiest.floor, 0.5);
    game.Quit();
    fs::remove_all(dir);

    std::printf(
        "screens: 1920 x 1080 on %s; the floor (a bare GL loop) draws %.1f Mpx of pictures in %.2f ms now (median "
        "of %zu frames drawn between the screens; 99th percentile %.2f, slowest %.2f); the floor program runs one "
        "frame in %.1f ms and peaks at %.1f MB\n",
        rendererName ? rendererName : "an unknown renderer", floor.SampledMpx(), floorMs, busiest.floor.size(),
        Percentile(busiest.floor, kPercentile), Worst(busiest.floor), floorProgram.firstFrameMs, floorProgram.peakMb);
    PrintLaunch("launch, new farm", launchNew, floorProgram);
    PrintLaunch("launch, late farm", launchLate, floorProgram);
    PrintFrames(busiest, floorMs);
    PrintDialogs(busiest, floorMs);
    PrintReopened(reopened);
    PrintAllocations(busiest);
    PrintMemory(afterScreensMb, afterMinuteMb, opened, floorResidentMb, floorProgram);
    PrintDay(day, floorResidentMb, floorProgram);
    return g_allMet ? 0 : 1;
}
