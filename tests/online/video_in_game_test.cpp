// A rewarded video in the running game: a dialog of the test's own asks for it, the desktop's cartoon plays over
// the paused game, and the dialog is paid as the player chose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_scene.h"
#include "app/message_window_layer.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "online/ads/ad_manager.h"
#include "platform/desktop/online_services.h"

namespace {
namespace fs = std::filesystem;

// An id that no screen of the game uses.
constexpr int kTestDialogId = 200;

// The Watch button is placed here and TapWatch taps here, so the two cannot drift apart.
engine::Vec2 ScreenCenter() {
    const engine::Size size = engine::Director::Get().GetDesignSize();
    return {size.width / 2, size.height / 2};
}

// The smallest dialog with a video button: it counts its rewards.
class VideoTestDialog : public MessageWindowLayer {
public:
    int rewards = 0;

    void CreateMenuItems(MenuItems& items) override {
        AddVideoButton(items, MENU_ITEM_WATCH_VIDEO, "Watch", ScreenCenter());
    }
    void MenuCallback(engine::Node* item) override {
        if (item->GetTag() == MENU_ITEM_WATCH_VIDEO)
            ShowVideoAd();
        else
            MessageWindowLayer::MenuCallback(item);
    }
    // Counts each call before the base class handles it, so a second payment would show as 2. The
    // tests expect no call at all for a video that was skipped or could not be had.
    void HandleVideoAdDidHide() override {
        ++rewards;
        MessageWindowLayer::HandleVideoAdDidHide();
    }
};

// Holds one game at a time with the test dialog open in it. A test picks the outcome of the video
// in Launch, taps Watch, and then moves the game's time on with Wait.
class VideoInGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's data; a
        // folder left by an earlier process with the same id is emptied first.
        dir_ = fs::temp_directory_path() / ("moldacre-video-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    // The game goes before its data folder. Tests that launch several games also call this
    // themselves, so it has to bear being run again with no game and no folder.
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    harness::Harness& Launch(harness::VideoChoice video, int width = 1920, int height = 1080) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.video = video;
        options.width = width;
        options.height = height;
        game_ = std::make_unique<harness::Harness>(options);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        auto dialog = engine::Node::Make<VideoTestDialog>();
        // A plain pointer into the running game: it is good only until game_ is reset or replaced.
        dialog_ = dialog.get();
        GameApp::sharedGameManager()->GetMenuScene()->AddMenuLayer(dialog, kTestDialogId, true);
        EXPECT_TRUE(game_->Show(kTestDialogId, &error)) << error;
        game_->Wait(0.5);
        return *game_;
    }
    void TapWatch() { game_->Tap(ScreenCenter()); }
    static bool Paused() { return engine::Director::Get().IsPaused(); }
    static platform::desktop::Intermission* Cartoon() {
        return platform::desktop::GetIntermissionPlayer()->GetPlaying();
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
    VideoTestDialog* dialog_ = nullptr;
};

TEST_F(VideoInGame, WatchedToTheEndThePausedGamePaysTheDialogOnce) {
    harness::Harness& game = Launch(harness::VideoChoice::Complete);
    ASSERT_TRUE(GameApp::sharedGameManager()->CanShowVideoAd());
    // Reads the state anew at each call, so the differences below are taken against the current
    // score.
    const auto score = [] { return MainLayer::InMenuScene()->State().online.Score; };
    const auto scoreBefore = score();
    const int music = engine::Audio::Get().Play("music.mp3", true);
    TapWatch();
    game.Wait(0.1);
    ASSERT_NE(Cartoon(), nullptr);
    EXPECT_TRUE(Paused());
    // Without an audio device, or when the music did not start, there is no state to compare, and
    // the check is left out.
    if (music != engine::Audio::kInvalidId && engine::Audio::Get().HasDevice()) {
        EXPECT_EQ(engine::Audio::Get().GetState(music), engine::AudioState::Paused);
    }
    // The player's touches are the cartoon's: the dialog below hears none.
    TapWatch();
    game.Wait(5.0);
    EXPECT_EQ(Cartoon(), nullptr);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(dialog_->rewards, 1);
    // One video is worth 30 points here; a second payment would make the difference 60.
    EXPECT_EQ(score() - scoreBefore, 30);
    // Nothing more arrives later to pay again.
    game.Wait(5.0);
    EXPECT_EQ(dialog_->rewards, 1);
    EXPECT_EQ(score() - scoreBefore, 30);
}

TEST_F(VideoInGame, ATripToTheBackgroundDuringAVideoKeepsTheGamePausedUnderIt) {
    harness::Harness& game = Launch(harness::VideoChoice::Complete);
    TapWatch();
    game.Wait(1.0);
    game.Away(600);
    EXPECT_NE(Cartoon(), nullptr);
    EXPECT_TRUE(Paused());
    // The second before the trip and these 4.5 make 5.5 seconds of play, enough to end the
    // cartoon. The 600 seconds away did not end it, as the checks above show.
    game.Wait(4.5);
    EXPECT_EQ(Cartoon(), nullptr);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(dialog_->rewards, 1);
}

TEST_F(VideoInGame, SkippedOrNotToBeHadItPaysNothingAndNeverHangs) {
    for (const auto choice : {harness::VideoChoice::Skip, harness::VideoChoice::None}) {
        harness::Harness& game = Launch(choice);
        const auto scoreBefore = MainLayer::InMenuScene()->State().online.Score;
        TapWatch();
        game.Wait(1.0);
        EXPECT_EQ(Cartoon(), nullptr);
        EXPECT_FALSE(Paused());
        EXPECT_EQ(dialog_->rewards, 0);
        EXPECT_EQ(MainLayer::InMenuScene()->State().online.Score, scoreBefore);
        // A skipped video leaves another on offer, whereas with None there is none to ask for.
        EXPECT_EQ(GameApp::sharedGameManager()->CanShowVideoAd(), choice == harness::VideoChoice::Skip);
        // SetUp runs once per test, not once per turn of the loop, so the next game gets its empty
        // data folder from here.
        TearDown();
    }
}

// With MOLDACRE_SHOTS set to a folder, the cartoon is drawn there at 16:9 and 4:3, a picture every half second.
TEST_F(VideoInGame, CartoonPictures) {
    const char* folder = std::getenv("MOLDACRE_SHOTS");
    if (!folder) GTEST_SKIP() << "MOLDACRE_SHOTS names no folder";
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        harness::Harness& game = Launch(harness::VideoChoice::Complete, width, height);
        TapWatch();
        // Ten pictures at 0 to 4.5 seconds after the tap, named by width and index, such as
        // intermission_1920_0.png to intermission_1920_9.png.
        for (int i = 0; i < 10; ++i) {
            std::string error;
            const std::string file =
                fs::path(folder) / ("intermission_" + std::to_string(width) + "_" + std::to_string(i) + ".png");
            EXPECT_TRUE(game.Shot(file, &error)) << error;
            game.Wait(0.5);
        }
        TearDown();
    }
}

}  // namespace
