// The farm's figures with nine full, automated plots: the update and the drawing of a frame, a save (in memory,
// and on the disk with its copy), and a month away replayed; then the update again with amounts of 300 digits.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/settings.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "mainscreen/main_layer.h"

namespace {

constexpr int kFrames = 120;
constexpr int kSaves = 20;
constexpr double kMonth = 30.0 * 86400.0;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    harness::DrawFigures frame;
    double saveMs = 0.0;
    double diskSaveMs = 0.0;
    double monthAwayMs = 0.0;
};

Figures Measure(const std::filesystem::path& dir, const std::string& amount) {
    std::filesystem::remove_all(dir);
    harness::DriveOptions options;
    options.dataDir = dir.string();
    harness::Harness game(options);
    harness::PresetLateFarm(game, amount);
    std::string error;
    Figures figures;
    if (!game.Launch(&error)) {
        std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
        std::exit(1);
    }
    game.Wait(0.5);
    figures.frame = game.Draw(kFrames);
    MainLayer& main = *MainLayer::InMenuScene();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSaves; ++i) main.SaveState(false);
    figures.saveMs = MillisecondsSince(start) / kSaves;
    // The autosave as it reaches the disk: a changed value, its digest in the same transaction, the copy.
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSaves; ++i) {
        ++main.State().wallet.Gold;
        main.SaveState(false);
        engine::Settings::Get().Flush();
    }
    figures.diskSaveMs = MillisecondsSince(start) / kSaves;
    main.State().timers.LastSaveTimestamp -= kMonth;
    main.State().feeding.ZombiesFedLevel = 1.0;
    start = std::chrono::steady_clock::now();
    main.CalcDeltaState();
    figures.monthAwayMs = MillisecondsSince(start);
    game.Quit();
    std::filesystem::remove_all(dir);
    return figures;
}

}  // namespace

int main() {
    // The baked pictures lie in the build folder, not beside the benchmarks.
    ::setenv("MOLDACRE_ASSETS", MOLDACRE_ASSETS_DIR, 0);
    const auto dir = std::filesystem::temp_directory_path() / ("moldacre-farm-bench-" + std::to_string(::getpid()));
    const Figures small = Measure(dir, "10000");
    const Figures huge = Measure(dir, "1" + std::string(299, '0'));
    std::printf("%-34s %10.3f ms (at most 0.3)\n", "update of a frame", small.frame.updateMs);
    std::printf("%-34s %10.3f ms, %d draw calls (at most 40)\n", "drawn frame at 1920 x 1080", small.frame.drawMs,
                small.frame.drawCalls);
    std::printf("%-34s %10.3f ms (at most 10)\n", "a save", small.saveMs);
    std::printf("%-34s %10.3f ms (9 before its digest)\n", "a save to the disk and its copy", small.diskSaveMs);
    std::printf("%-34s %10.3f ms (at most 50)\n", "30 days away replayed", small.monthAwayMs);
    std::printf("%-34s %10.3f ms (at most twice %.3f)\n", "update, amounts of 300 digits", huge.frame.updateMs,
                small.frame.updateMs);
    return 0;
}
