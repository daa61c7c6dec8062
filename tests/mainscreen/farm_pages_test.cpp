// The farm keeps few pages decoded: every page it draws holds the farm's own pictures, packed apart from the
// dialogs' and the menu's that share their sheets, so a farm played for a while holds no page of another screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "mainscreen/main_layer.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kFarmSet = "farm";
// Long enough for the visitors of a late farm to come by.
constexpr int kMoments = 40;
constexpr double kSecondsBetween = 3.0;

// Each baked page by its file name, with the page set it holds ("" for none).
std::map<std::string, std::string> PageSets() {
    std::map<std::string, std::string> sets;
    for (const auto& entry : fs::directory_iterator(fs::path(MOLDACRE_ASSETS) / "graphics")) {
        if (entry.path().extension() != ".atlas") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& page : engine::ParseAtlasManifest(text.str()).pages) sets[page.file] = page.set;
    }
    return sets;
}

class FarmPages : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir_); }
    // A fresh data folder for the game.
    harness::DriveOptions Options() {
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        return options;
    }
    // Launched as a late farm: every plot full, big amounts.
    static void LaunchLateFarm(harness::Harness& game) {
        harness::PresetLateFarm(game, "100000000000000000000");
        std::string error;
        ASSERT_TRUE(game.Launch(&error)) << error;
    }
    fs::path dir_ = fs::temp_directory_path() / ("moldacre-farm-pages-" + std::to_string(::getpid()));
};

TEST_F(FarmPages, ALateFarmDrawsFromTheFarmsOwnPagesAlone) {
    harness::Harness game(Options());
    ASSERT_NO_FATAL_FAILURE(LaunchLateFarm(game));

    // A spin to be had: the wheel's sign shows its icon.
    MainLayer::InMenuScene()->State().tickets.SpinAndWinSpinsCount = 1;

    const std::map<std::string, std::string> sets = PageSets();
    ASSERT_FALSE(sets.empty());
    std::set<std::string> drawn;
    for (int moment = 0; moment < kMoments; ++moment) {
        game.Wait(kSecondsBetween);
        game.Draw(1);
        for (const engine::Texture* page : game.GetHost().GetRenderer().DrawnTextures()) {
            const std::string file = fs::path(page->Path()).filename().string();
            if (sets.count(file) != 0) drawn.insert(file);
        }
    }
    // The background, the plots, the HUD and the nine zombies at the least.
    EXPECT_GE(drawn.size(), 12u);
    for (const std::string& file : drawn)
        EXPECT_EQ(sets.at(file), kFarmSet) << "the farm draws from " << file
                                           << ", a page of other screens' pictures; name the farm's pictures of its "
                                              "sheet in assets/art/farm.pictures";
    EXPECT_EQ(game.TakeStats().missing, 0);
}

// Pages not drawn for a minute go; a screen coming back into view has them decoded ahead, so that its first frame
// decodes nothing: a dialog opened again, and the farm when the dialog that covered it closes.
TEST_F(FarmPages, AScreenComingBackFindsItsDroppedPagesDecodedAhead) {
    harness::Harness game(Options());
    ASSERT_NO_FATAL_FAILURE(LaunchLateFarm(game));
    std::string error;
    MenuScene& scene = *GameApp::sharedGameManager()->GetMenuScene();
    const auto uploadsOfTheFirstFrame = [&] {
        game.Wait(0.5);
        game.Draw(1);
        return game.GetHost().GetRenderer().LastFrameStats().uploads;
    };
    const auto show = [&] { ASSERT_TRUE(game.Show(MENU_SPIN_AND_WIN, &error)) << error; };

    show();
    // Its own page, and those it shares with the farm's first screen (the buttons, the fonts), are up already.
    EXPECT_EQ(uploadsOfTheFirstFrame(), 0);
    scene.HideOverlayMenu(false);
    uploadsOfTheFirstFrame();
    const int withTheWheel = engine::SpriteFrameCache::Get().LoadedPageCount();
    game.Wait(engine::SpriteFrameCache::kPageLifetime + 1);
    game.Draw(1);
    ASSERT_LT(engine::SpriteFrameCache::Get().LoadedPageCount(), withTheWheel) << "the wheel's pages went";

    show();
    EXPECT_EQ(uploadsOfTheFirstFrame(), 0);
    scene.HideOverlayMenu(false);
    // A dialog that spawns effects a moment after it shows has their pages decoded ahead too (its hearts).
    ASSERT_TRUE(game.Show(MENU_HAVING_FUN_QUESTION, &error)) << error;
    uploadsOfTheFirstFrame();
    scene.HideOverlayMenu(false);
    game.Wait(engine::SpriteFrameCache::kPageLifetime + 1);
    game.Draw(1);
    ASSERT_TRUE(game.Show(MENU_HAVING_FUN_QUESTION, &error)) << error;
    EXPECT_EQ(uploadsOfTheFirstFrame(), 0);
    scene.HideOverlayMenu(false);

    show();
    uploadsOfTheFirstFrame();
    // The wheel covers the farm, which is not drawn beneath it and loses its pages.
    game.Wait(engine::SpriteFrameCache::kPageLifetime + 1);
    game.Draw(1);
    scene.HideOverlayMenu(false);
    EXPECT_EQ(uploadsOfTheFirstFrame(), 0);
    EXPECT_EQ(game.TakeStats().missing, 0);
}

}  // namespace
