// What a dialog costs to draw over the farm, counted in pixels rather than timed: on a software renderer the
// pixels drawn from pictures decide a frame's time, and a dialog's full-screen dim must not be one of them.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "app/overlay_layer.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "harness/harness.h"
#include "menu/main_menu_layer.h"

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

// Every pixel of the window picture's opaque area, in its own units from its bottom left, is opaque.
bool IsOpaqueWithin(const engine::Sprite& window) {
    const engine::Image picture = engine::PictureImage(*window.GetFrame());
    const engine::Rect& area = window.GetOpaqueArea();
    if (picture.Empty() || area.size.width <= 0) return false;
    for (int y = static_cast<int>(area.MinY()); y < static_cast<int>(area.MaxY()); ++y)
        for (int x = static_cast<int>(area.MinX()); x < static_cast<int>(area.MaxX()); ++x)
            if (picture.rgba[(static_cast<std::size_t>(picture.height - 1 - y) * picture.width + x) * 4 + 3] != 255)
                return false;
    return true;
}

TEST(DialogDrawing, TheWindowsOverTheFarmLeaveOutWhatTheyHideAndShowTheSame) {
    const fs::path dir = fs::temp_directory_path() / ("moldacre-dialog-windows-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        harness::DriveOptions options;
        options.dataDir = dir.string();
        harness::Harness game(options);
        std::string error;
        ASSERT_TRUE(game.Launch(&error)) << error;
        MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
        const auto windowOf = [&](int id) -> engine::Sprite* {
            if (id == MENU_MAIN_MENU) return MainMenuLayer::InMenuScene()->GetWindowSprite();
            return dynamic_cast<MessageWindowLayer&>(*scene.GetMenuLayer(id)).GetWindowSprite();
        };
        for (const int id : {MENU_MAIN_MENU, MENU_MESSAGE_BOX, MENU_NOT_ENOUGH_GOLD}) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(game.Show(id, &error)) << error;
            game.Wait(1.0);
            engine::Sprite* window = windowOf(id);
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(IsOpaqueWithin(*window)) << window->GetPictureName();

            // The same moment drawn twice: with the farm under the window left out, and drawn whole.
            desktop::Host& host = game.GetHost();
            host.Draw();
            const engine::Image hiding = host.GetWindow().Capture();
            const engine::FrameStats hid = host.GetRenderer().LastFrameStats();
            const engine::Rect area = window->GetOpaqueArea();
            window->SetOpaqueArea({});
            host.Draw();
            const engine::FrameStats drew = host.GetRenderer().LastFrameStats();
            EXPECT_TRUE(hiding.rgba == host.GetWindow().Capture().rgba);
            window->SetOpaqueArea(area);
            // At least a third of the window's own pixels are spared.
            const double windowPixels = static_cast<double>(area.size.width) * area.size.height * kWindowPixels /
                                        (2048.0 * engine::Director::Get().GetDesignSize().height);
            EXPECT_LT(hid.sampledPixels, drew.sampledPixels - windowPixels / 3);
            scene.HideOverlayMenu(false);
            game.Wait(1.0);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
