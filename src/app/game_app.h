// The application object: the host launches it, tells it of the background and the foreground, and of the end.
// It is made with the game's parts (game_parts.h), handed down by the program that wires the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/geometry.h"
#include "engine/window.h"

class GameManager;
struct GameParts;

class GameApp : public engine::Application {
public:
    static constexpr const char* kTitle = "Moldacre";
    // The art was drawn for a 1334-pixel-wide screen over the 2048 design units.
    static constexpr float kContentScaleFactor = 1334.0f / 2048.0f;

    explicit GameApp(GameParts parts);
    ~GameApp() override;

    // A desktop may show a phone game in portrait; this one is laid out in landscape everywhere.
    static constexpr bool kDesktopPortrait = false;

    static GameApp* sharedGameApp();
    // The GL context the window is made with, asked for before it exists: the game draws 2D layers and clips
    // with scissors, so it needs neither a depth nor a stencil buffer, and draws without multisampling.
    static engine::GLContextAttributes ConfigureGLContext() { return {}; }
    // What the farm's first frame draws: a picture of each page that every farm shows, then of those of the
    // visitors that a later farm has, and the fonts. Their pages are decoded while the window opens and go up before
    // the first frame.
    static std::vector<std::string> FirstScreenPictures() {
        return {"main_background.png", "icon_virus.png",     "hud_spawn.png",        "plot.png",
                "empty_texture.png",   "cat_pose1_body.png", "bellydancer_body.png", "popcorn_stand_main.png"};
    }
    // What a dialog that may open over the first frame draws (the greeting of a new farm, the welcome back): decoded
    // while the window opens too, and up only once such a dialog shows.
    static std::vector<std::string> FirstDialogPictures() { return {"ui_message_window.png"}; }
    static std::vector<std::string> FirstScreenFonts() { return {"font_outlined.fnt", "font.fnt"}; }
    // The one game manager, made on first use with the running application's screens.
    static GameManager* sharedGameManager();

    bool OnLaunched() override;
    void OnEnterBackground() override;
    void OnEnterForeground() override;
    // Quitting saves as going to the background does; once in the background a flush is enough, since a
    // second save would lose the time away.
    void OnQuit(bool inBackground) override;

private:
    std::unique_ptr<GameParts> parts_;
};

// The one game manager, made on first use: what every screen asks for the scenes, the sounds and the settings.
GameManager& Manager();
// The factor by which every layout distance is multiplied: 0.75 on a tall phone's screen, else 1.
float S();
// The screen in design units: 2048 wide, 1152 to 1536 high.
engine::Size Window();
// The middle of the screen, where the dialogs' windows stand: a dialog places its buttons from it before its
// window's picture is made.
engine::Vec2 WindowCentre();
// A sound effect by name, once at full volume: what most taps, pays and pops make. The invalid id while sounds
// are off.
int PlaySound(const std::string& name);
