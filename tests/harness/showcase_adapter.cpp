// The harness's game while the engine is tried on its own: the showcase scene.
#include "harness/harness.h"
#include "showcase/showcase.h"

namespace harness {
namespace {

class ShowcaseAdapter : public GameAdapter {
public:
    std::unique_ptr<engine::Application> MakeApplication(const DriveOptions&) override {
        auto app = std::make_unique<showcase::ShowcaseApp>();
        app_ = app.get();
        return app;
    }
    bool IsMainScreenShown() override { return app_ && app_->IsShown(); }
    bool ShowMenu(int, std::string* error) override {
        *error = "the showcase has no dialogs";
        return false;
    }
    std::optional<int> VisibleOverlay() override { return std::nullopt; }
    void Save() override {}
    void SaveAsClosing() override {}

private:
    showcase::ShowcaseApp* app_ = nullptr;
};

}  // namespace

std::unique_ptr<GameAdapter> MakeGameAdapter() { return std::make_unique<ShowcaseAdapter>(); }

}  // namespace harness
