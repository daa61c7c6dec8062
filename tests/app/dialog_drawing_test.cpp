// What a dialog costs to draw over the farm, counted in pixels rather than timed: on a software renderer the
// pixels drawn from pictures decide a frame's time, and a dialog's full-screen dim must not be one of them.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/overlay_layer.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "harness/harness.h"

namespace {
namespace fs = std::filesystem;

constexpr double kWindowPixels = 1920.0 * 1080.0;
// The farm moves between two frames; a dim drawn from a picture would add a whole window.
constexpr double kFarmMotionPixels = 0.05 * kWindowPixels;

TEST(DialogDrawing, TheBackdropDimsTheWholeWindowWithoutDrawingAPictureAndHidesTheFarm) {
    const fs::path dir = fs::temp_directory_path() / ("moldacre-dialog-drawing-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        harness::DriveOptions options;
        options.dataDir = dir.string();
        harness::Harness game(options);
        std::string error;
        ASSERT_TRUE(game.Launch(&error)) << error;
        ASSERT_TRUE(game.Show(MENU_SPIN_AND_WIN, &error)) << error;
        game.Wait(0.5);
        auto* dialog =
            dynamic_cast<OverlayLayer*>(GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_SPIN_AND_WIN));
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->GetBackdrop()->IsVisible());

        const engine::Renderer& renderer = game.GetHost().GetRenderer();
        game.Draw(1);
        const engine::FrameStats covering = renderer.LastFrameStats();
        // Drawn over the farm, as a backdrop that does not cover what lies beneath would be.
        dialog->GetBackdrop()->SetCoversWhatLiesBeneath(false);
        game.Draw(1);
        const engine::FrameStats dimmed = renderer.LastFrameStats();
        dialog->GetBackdrop()->SetVisible(false);
        game.Draw(1);
        const engine::FrameStats bare = renderer.LastFrameStats();

        EXPECT_NEAR(dimmed.pixels - bare.pixels, kWindowPixels, kFarmMotionPixels) << "the backdrop covers the window";
        EXPECT_NEAR(dimmed.sampledPixels, bare.sampledPixels, kFarmMotionPixels) << "and shows its tint alone";
        // The full dim hides the farm, which is not drawn beneath it: at least its background's window goes.
        EXPECT_LT(covering.sampledPixels, bare.sampledPixels - kWindowPixels + kFarmMotionPixels);
        EXPECT_LT(covering.pixels, dimmed.pixels - kWindowPixels + kFarmMotionPixels);
    }
    fs::remove_all(dir);
}

}  // namespace
