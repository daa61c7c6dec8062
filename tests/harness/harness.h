// The whole game without a window: the real engine, assets, stored settings and renderer on SDL's offscreen
// driver, under a simulated clock. Scenario tests use it as a fixture; moldacre-drive puts it behind a line
// protocol.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/host.h"
#include "desktop/options.h"
#include "engine/dump.h"
#include "engine/geometry.h"

namespace harness {

enum class VideoChoice { Complete, Skip, None };

struct DriveOptions {
    std::string dataDir;
    int width = 1920;
    int height = 1080;
    unsigned seed = 1;
    double now = 1800000000.0;
    desktop::Store store = desktop::Store::Google;
    // No server unless a test asks for one, as the line protocol's default.
    desktop::ServerChoice server{desktop::ServerChoice::Kind::None, {}};
    VideoChoice video = VideoChoice::Complete;
};

// What the harness needs of the game beyond the engine: the real game, or a test scene standing in for it.
class GameAdapter {
public:
    virtual ~GameAdapter() = default;
    virtual std::unique_ptr<engine::Application> MakeApplication(const DriveOptions& options) = 0;
    // The main screen has had its first frame.
    virtual bool IsMainScreenShown() = 0;
    virtual bool ShowMenu(int menuId, std::string* error) = 0;
    // The EMenuId of the dialog that is up.
    virtual std::optional<int> VisibleOverlay() = 0;
    // Saves as the autosave does.
    virtual void Save() = 0;
    // Saves as closing the game does, which first finishes a sacrifice under way.
    virtual void SaveAsClosing() = 0;
    // The game has quit: what MakeApplication installed for it goes with it.
    virtual void AfterQuit() {}
};

// The game the harness runs; defined once, by whichever adapter is linked.
std::unique_ptr<GameAdapter> MakeGameAdapter();

struct DrawFigures {
    double updateMs = 0.0;
    double drawMs = 0.0;
    int drawCalls = 0;
    int quads = 0;
};

struct Stats {
    double now = 0.0;
    long nodes = 0;
    int missing = 0;
    std::vector<std::string> sounds;
};

class Harness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Frames a launch may take before it counts as hung.
    static constexpr int kMaxLaunchFrames = 600;

    explicit Harness(DriveOptions options, std::unique_ptr<GameAdapter> adapter = MakeGameAdapter());
    ~Harness();

    // Before Launch: a stored value, read later as whatever type the game asks for.
    void Set(const std::string& key, const std::string& value);
    bool Launch(std::string* error);
    bool IsLaunched() const { return launched_; }

    void Wait(double seconds);
    void Press(engine::Vec2 point);
    void Move(engine::Vec2 point);
    void Release(engine::Vec2 point);
    void Tap(engine::Vec2 point);
    void Type(const std::string& text);
    void Away(double seconds);
    bool Show(int menuId, std::string* error);
    void Save();
    void SaveAsClosing();
    std::optional<std::string> Get(const std::string& key) const;
    std::optional<int> Overlay();
    std::vector<engine::DumpEntry> Dump();
    bool Shot(const std::string& file, std::string* error);
    DrawFigures Draw(int frames);
    Stats TakeStats();
    bool Picture(const std::string& name, const std::string& file, std::string* error);
    void Quit();

    desktop::Host& GetHost() { return host_; }

private:
    void Frame(bool draw = false);

    DriveOptions options_;
    std::unique_ptr<GameAdapter> adapter_;
    std::vector<std::pair<std::string, std::string>> presets_;
    desktop::Host host_;
    bool launched_ = false;
    bool quit_ = false;
};

}  // namespace harness
