// The frame played through the harness: start-up, dialogs one at a time, closing by the close sprite, and saving
// on the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/loading_scene.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "app/message_window_layer.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"

namespace {
namespace fs = std::filesystem;

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-frame-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    harness::Harness& Launch(int width = 1920, int height = 1080) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.width = width;
        options.height = height;
        game_ = std::make_unique<harness::Harness>(options);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    static MenuScene& Scene() { return *Manager().GetMenuScene(); }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(Frame, TheScreenIs2048WideAndAsTallAsTheWindowsShape) {
    const std::pair<engine::Vec2, float> cases[] = {{{1920, 1080}, 1152.0f}, {{1600, 1200}, 1536.0f}};
    for (const auto& [window, height] : cases) {
        Launch(static_cast<int>(window.x), static_cast<int>(window.y));
        EXPECT_EQ(engine::Director::Get().GetDesignSize(), (engine::Size{2048.0f, height}));
        // Every screen of the table stands in the one scene, only the farm as the base page.
        EXPECT_EQ(Scene().GetChildrenCount(), 50u);
        EXPECT_EQ(Scene().GetBasePageId(), MENU_MAIN);
        EXPECT_EQ(Scene().GetMenuLayer(MENU_MAIN)->GetLocalZOrder(), 0);
        game_.reset();
    }
}

TEST_F(Frame, TheSplashShowsForTwoFramesThenTheFarm) {
    harness::DriveOptions options;
    options.dataDir = dir_.string();
    harness::Harness game(options);
    // Launch itself runs frames until the farm is up; the loading scene counts them.
    std::string error;
    ASSERT_TRUE(game.Launch(&error)) << error;
    EXPECT_TRUE(Manager().IsSceneRunning(SCENE_MENU));
    EXPECT_EQ(Manager().GetLoadingScene()->GetChildrenCount(), 0u);  // dropped on leaving the stage
    EXPECT_EQ(engine::Director::Get().GetFrameCount(), 3u);
}

TEST(FramePace, TheSleepAfterAFrameNeverLetsMoreThan60FramesASecondThrough) {
    // Spent, and the least sleep that keeps the frame at a sixtieth of a second or more.
    const std::pair<double, int> cases[] = {{0.0, 17}, {0.0053, 12}, {0.0166, 1}, {1.0 / 60.0, 0}, {0.05, 0}};
    for (const auto& [spent, sleep] : cases) {
        EXPECT_EQ(desktop::FrameSleepMs(spent), sleep) << spent;
        EXPECT_GE(spent + desktop::FrameSleepMs(spent) / 1000.0, 1.0 / 60.0 - 1e-12) << spent;
    }
}

TEST_F(Frame, TheSplashPageIsDroppedWhenTheLoadingSceneEnds) {
    Launch();
    const engine::SpriteFramePtr splash = engine::SpriteFrameCache::Get().Find("loading.png");
    ASSERT_NE(splash, nullptr);
    // As in a window, where the splash was drawn.
    ASSERT_TRUE(splash->texture->Ensure());
    auto scene = LoadingScene::Create();
    scene->onEnter();
    scene->onExit();
    EXPECT_FALSE(splash->texture->IsLoaded());
}

// A window 1153.02 units high: the middle lies on whole units halved, the far edges on the whole window.
TEST_F(Frame, TheSplashAlignsToTheWholeUnitsOfAnOddWindow) {
    Launch(1000, 563);
    ASSERT_EQ(static_cast<int>(engine::Director::Get().GetDesignSize().height), 1153);
    auto layer = engine::Node::Make<LoadingLayer>();
    ASSERT_NE(layer->GetSplash(), nullptr);
    const std::tuple<int, engine::Vec2, engine::Vec2> cases[] = {
        {ALIGN_RIGHT, {1.0f, 0.5f}, {2048.0f, 576.0f}}, {ALIGN_TOP, {0.5f, 1.0f}, {1024.0f, 1153.0f}},
        {ALIGN_LEFT, {0.0f, 0.5f}, {0.0f, 576.0f}},     {ALIGN_BOTTOM, {0.5f, 0.0f}, {1024.0f, 0.0f}},
        {ALIGN_NONE, {0.5f, 0.5f}, {1024.0f, 576.0f}},
    };
    for (const auto& [align, anchor, position] : cases) {
        layer->SetAlign(align);
        EXPECT_EQ(layer->GetSplash()->GetAnchorPoint(), anchor) << align;
        EXPECT_EQ(layer->GetSplash()->GetPosition(), position) << align;
    }
    // An alignment beyond the six is kept and moves nothing.
    layer->SetAlign(9);
    EXPECT_EQ(layer->GetAlign(), 9);
    EXPECT_EQ(layer->GetSplash()->GetPosition(), (engine::Vec2{1024.0f, 576.0f}));
}

TEST_F(Frame, AMessageWindowSlidesInAndTheCloseSpriteClosesIt) {
    harness::Harness& game = Launch();
    const float height = engine::Director::Get().GetDesignSize().height;
    std::string error;
    ASSERT_TRUE(game.Show(MENU_MESSAGE_BOX, &error)) << error;
    auto* box = dynamic_cast<MessageBoxLayer*>(Scene().GetMenuLayer(MENU_MESSAGE_BOX));
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->GetWindow()->GetPosition().y, height * 0.8f);
    EXPECT_LT(box->GetCloseSprite()->GetPosition().y, 0.0f);  // it slides up from below the screen
    // After its first frame of the slide no part of the window shows yet.
    game.Wait(1.0 / 60.0);
    for (const engine::DumpEntry& entry : game.Dump()) {
        if (entry.layer == MENU_MESSAGE_BOX && entry.image == "ui_message_window.png") {
            EXPECT_GE(entry.box.origin.y, height) << "the window's bottom edge hangs into the screen";
        }
    }
    game.Wait(0.2);
    EXPECT_EQ(box->GetWindow()->GetPosition(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(box->GetCloseSprite()->GetPosition(), (engine::Vec2{140.0f, 130.0f}));

    // A second dialog replaces the first.
    ASSERT_TRUE(game.Show(MENU_PLEASE_WAIT, &error)) << error;
    EXPECT_EQ(game.Overlay(), MENU_PLEASE_WAIT);
    EXPECT_FALSE(box->IsVisible());
    ASSERT_TRUE(game.Show(MENU_MESSAGE_BOX, &error)) << error;
    game.Wait(0.2);

    game.TakeStats();
    game.Tap({140.0f, 130.0f});
    EXPECT_EQ(game.Overlay(), std::nullopt);
    EXPECT_FALSE(box->IsVisible());
    const auto sounds = game.TakeStats().sounds;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "tap_hud.wav"), sounds.end());
    // The closing touch went on to the farm, which let it pass without acting.
    EXPECT_FALSE(MainLayer::InMenuScene()->GetIgnoreNextTouch());
}

TEST_F(Frame, PleaseWaitCannotBeClosedByThePlayer) {
    harness::Harness& game = Launch();
    std::string error;
    ASSERT_TRUE(game.Show(MENU_PLEASE_WAIT, &error)) << error;
    game.Wait(0.3);
    game.Tap({140.0f, 130.0f});
    EXPECT_EQ(game.Overlay(), MENU_PLEASE_WAIT);
}

TEST_F(Frame, QuittingSavesAndQuittingFromTheBackgroundOnlyFlushes) {
    harness::Harness& game = Launch();
    game.Wait(5.0);
    const double closedAt = GameManagerBase::GetTimeIntervalSinceOSRefDate();
    game.Quit();
    game_.reset();

    harness::Harness& again = Launch();
    const auto saved = again.Get("LastSaveTimestamp");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NEAR(std::stod(*saved), closedAt, 0.02);

    // Going to the background saves; closing from there keeps the time away.
    again.GetHost().EnterBackground();
    const std::string inBackground = *again.Get("LastSaveTimestamp");
    again.Quit();
    game_.reset();
    EXPECT_EQ(Launch().Get("LastSaveTimestamp"), inBackground);
}

}  // namespace
