// The harness's game: the real one, with the desktop's stand-ins for the phone's services.
#include "app/console.h"
#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/game_parts.h"
#include "app/menu_scene.h"
#include "desktop/game_services.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "platform/desktop/online_services.h"

namespace harness {
namespace {

// What the player does with every rewarded video.
platform::desktop::VideoAnswer VideoAnswerFor(VideoChoice choice) {
    switch (choice) {
        case VideoChoice::Skip:
            return platform::desktop::VideoAnswer::Skip;
        case VideoChoice::None:
            return platform::desktop::VideoAnswer::None;
        case VideoChoice::Complete:
            break;
    }
    return platform::desktop::VideoAnswer::Complete;
}

class GameAdapterForGame final : public GameAdapter {
public:
    // A game that never launched still leaves nothing installed behind.
    ~GameAdapterForGame() override { AfterQuit(); }

    std::unique_ptr<engine::Application> MakeApplication(const DriveOptions& options) override {
        desktop::Options desktopOptions;
        desktopOptions.dataDir = options.dataDir;
        desktopOptions.store = options.store;
        // The harness ends a run with "quit"; the game's own wish to close is only noted.
        desktop::InstallGameServices(desktopOptions, [] {});
        servicesInstalled_ = true;
        platform::desktop::GetIntermissionPlayer()->SetAnswer(VideoAnswerFor(options.video));
        // The standard output is the protocol's: the game's own lines go to the standard error.
        SetConsoleStream(stderr);
        return std::make_unique<GameApp>(MoldacreParts());
    }

    bool IsMainScreenShown() override {
        const MainLayer* main = MainLayer::InMenuScene();
        return main && main->IsShownOnce();
    }

    bool ShowMenu(int menuId, std::string* error) override {
        GameManager* manager = GameApp::sharedGameManager();
        MainLayer* main = MainLayer::InMenuScene();
        MenuScene* scene = manager->GetMenuScene();
        if (!main || !scene || menuId == 0 || !scene->GetMenuLayer(menuId)) {
            *error = "no dialog has the menu id " + std::to_string(menuId);
            return false;
        }
        main->ShowOverlayMenu(menuId, -1, -1);
        return true;
    }

    std::optional<int> VisibleOverlay() override {
        const MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene();
        if (!scene || scene->GetOverlayId() == -1) return std::nullopt;
        return scene->GetOverlayId();
    }

    void Save() override {
        if (MainLayer* main = MainLayer::InMenuScene()) main->Autosave();
    }
    void SaveAsClosing() override { GameApp::sharedGameManager()->SaveState(false, false); }

    // The phone's stand-ins go with the game, once: a cartoon still playing when it closed is not left behind.
    void AfterQuit() override {
        if (!servicesInstalled_) return;
        servicesInstalled_ = false;
        desktop::UninstallGameServices();
    }

private:
    bool servicesInstalled_ = false;
};

}  // namespace

std::unique_ptr<GameAdapter> MakeGameAdapter() { return std::make_unique<GameAdapterForGame>(); }

}  // namespace harness
