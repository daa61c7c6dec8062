// The main menu's figures: how long the opening of each page takes (the zombie lab builds 45 zombies), from another
// page and with the window itself from the farm, and what a frame of a flung or dragged page costs against a frame
// of the still window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"

namespace {

constexpr int kOpenings = 20;
constexpr int kFrames = 60;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    // The baked pictures lie in the build folder, not beside the benchmarks.
    ::setenv("MOLDACRE_ASSETS", MOLDACRE_ASSETS_DIR, 0);
    // The process id keeps runs at the same time out of each other's data; the removal clears what
    // an earlier process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("moldacre-menu-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    harness::DriveOptions options;
    options.dataDir = dir.string();
    harness::Harness game(options);
    game.Set("CurrentTutorialStep", "13");
    game.Set("ZombiePlotsUnlocked", "9");
    std::string error;
    // Show is tried only after a successful launch, and either failure leaves through the same
    // message.
    if (!game.Launch(&error) || !game.Show(1, &error)) {
        std::fprintf(stderr, "the game did not start: %s\n", error.c_str());
        return 1;
    }
    game.Wait(0.2);
    // This reference is used again after the window has been hidden and reopened below, so it
    // relies on the layer living through that.
    MainMenuLayer& menu = *MainMenuLayer::InMenuScene();

    std::printf("%-28s %10s\n", "opening a page", "ms (mean)");
    double worst = 0.0;
    for (MainMenuTab page : MainMenuLayer::kPageOrder) {
        double total = 0.0;
        for (int run = 0; run < kOpenings; ++run) {
            // Emptying the page and switching away both happen before the clock starts, so the
            // time covers the one SelectTab that fills the page again.
            menu.GetPage(page)->RemoveAllItems();
            // From another page, so that the one measured is built afresh.
            menu.SelectTab(page == MAIN_MENU_TAB_HOME ? MAIN_MENU_TAB_SETTINGS : MAIN_MENU_TAB_HOME);
            const auto start = std::chrono::steady_clock::now();
            menu.SelectTab(page);
            total += MillisecondsSince(start);
        }
        const double mean = total / kOpenings;
        worst = std::max(worst, mean);
        std::printf("page %-6d (%2d rows)%12.3f\n", page, menu.GetPage(page)->GetItemCount(), mean);
    }
    std::printf("%-28s %10.3f (at most 50)\n", "slowest page", worst);

    menu.SelectTab(MAIN_MENU_TAB_ZOMBIE_LAB);
    const harness::DrawFigures still = game.Draw(kFrames);
    TabMainMenu& lab = *menu.GetPage(MAIN_MENU_TAB_ZOMBIE_LAB);
    // Placing the layer 4000 units from the target gives the scroll a distance to cover while the
    // frames are measured. The still frames are drawn first, before anything moves.
    lab.GetLayerNode()->SetPositionX(-4000.0f);
    lab.AutoScrollTo(0.0f);
    const harness::DrawFigures scrolling = game.Draw(kFrames);
    std::printf("%-28s %10.3f update %.3f, %d draw calls\n", "still lab frame", still.drawMs, still.updateMs,
                still.drawCalls);
    std::printf("%-28s %10.3f update %.3f, %d draw calls (at most twice the still frame)\n", "scrolling lab frame",
                scrolling.drawMs, scrolling.updateMs, scrolling.drawCalls);

    // The heaviest lab: every zombie owned, with stars and the quarters of its next star.
    MainLayer& main = *MainLayer::InMenuScene();
    for (int zombie = 0; zombie < kRegularZombies; ++zombie) {
        // The remainder keeps the rank below the top one, so there is still a next star to collect
        // for.
        main.State().collection.ZombieRank[zombie] = zombie % kTopZombieRank;
        // Zombies get 0 to 3 parts in turn, zombie 7 parts 0, 1 and 2 and zombie 8 none, so no set
        // of four is completed.
        for (int part = 0; part < zombie % 4; ++part) main.AcquireZombiePart(zombie, part);
    }
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    std::printf("\n%-28s %10s\n", "the window opened on a page", "ms (mean)");
    double worstOpening = 0.0;
    for (MainMenuTab page : MainMenuLayer::kPageOrder) {
        double total = 0.0;
        for (int run = 0; run < kOpenings; ++run) {
            scene.HideOverlayMenu(true);
            // One frame passes between hiding and opening, outside the measured time. Unlike in
            // the first round, the pages are not emptied here.
            game.Wait(harness::Harness::kFrame);
            const auto start = std::chrono::steady_clock::now();
            main.ShowMainMenu(page);
            total += MillisecondsSince(start);
        }
        const double mean = total / kOpenings;
        worstOpening = std::max(worstOpening, mean);
        std::printf("page %-6d (%2d rows)%12.3f\n", page, menu.GetPage(page)->GetItemCount(), mean);
    }
    std::printf("%-28s %10.3f (at most 50)\n", "slowest opening", worstOpening);

    // A finger drags the full lab across the window, one step a frame, against the same window standing still.
    main.ShowMainMenu(MAIN_MENU_TAB_ZOMBIE_LAB);
    // Half a second goes by first, to keep the opening of the window out of the still frames that
    // serve as the measure.
    game.Wait(0.5);
    const harness::DrawFigures floor = game.Draw(kFrames);
    const engine::Rect clip = lab.GetClipRectangle();
    const engine::Vec2 centre{clip.origin.x + clip.size.width / 2.0f, clip.origin.y + clip.size.height / 2.0f};
    constexpr float kDragStep = 30.0f;
    double dragUpdate = 0.0, dragDraw = 0.0;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The 60 frames make three drags of 20. Within one, x goes from the centre to 19 * 30 =
        // 570 units left of it, then starts again.
        const float x = centre.x - kDragStep * static_cast<float>(frame % 20);
        if (frame % 20 == 0) {
            // The finger lifts one step beyond its last move, 600 units from the centre, before it
            // presses again. Frame 0 has no earlier drag to end.
            if (frame > 0) game.Release({centre.x - kDragStep * 20.0f, centre.y});
            game.Press({x, centre.y});
        } else {
            game.Move({x, centre.y});
        }
        // Drawing a single frame after each touch makes every step of the finger cost a frame of
        // its own. The sums hold what Draw reports, not the time spent in Press, Move or Release.
        const harness::DrawFigures one = game.Draw(1);
        dragUpdate += one.updateMs;
        dragDraw += one.drawMs;
    }
    // The loop ends on a move, frame 59, so the last drag is still held and has to be released
    // here.
    game.Release({centre.x, centre.y});
    const double standing = floor.updateMs + floor.drawMs;
    // Update and drawing are summed over 60 frames and divided back to one, to compare with the
    // still frame: 3 ms against 2 prints as 1.50 times.
    const double dragged = (dragUpdate + dragDraw) / kFrames;
    std::printf("%-28s %10.3f update %.3f, draw %.3f, %d draw calls\n", "still full lab frame", standing,
                floor.updateMs, floor.drawMs, floor.drawCalls);
    std::printf("%-28s %10.3f update %.3f, draw %.3f (%.2f times the still frame, at most 2)\n",
                "dragged full lab frame", dragged, dragUpdate / kFrames, dragDraw / kFrames,
                standing > 0.0 ? dragged / standing : 0.0);
    // The game is shut down before its data folder is deleted.
    game.Quit();
    std::filesystem::remove_all(dir);
    // The limits are printed for the reader and not enforced: a slow run returns 0 too, and 1
    // means the game did not start.
    return 0;
}
