// The way to the farm's first frame: what comes before the window is made ready while it opens, so the first frame
// finds its pages up, and a game that cannot start says why as it always did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "harness/harness.h"
#include "harness/late_farm.h"

namespace {
namespace fs = std::filesystem;

fs::path Scratch(const std::string& what) {
    const fs::path dir = fs::temp_directory_path() / ("moldacre-launch-" + what + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

TEST(Launch, TheFirstFrameOfANewAndALateFarmFindsEveryPageItDrawsUp) {
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late farm" : "new farm");
        const fs::path dir = Scratch(late ? "late" : "new");
        {
            harness::DriveOptions options;
            options.dataDir = dir.string();
            harness::Harness game(options);
            if (late) harness::PresetLateFarm(game, "100000000000000000000");
            std::string error;
            ASSERT_TRUE(game.Launch(&error)) << error;
            game.Draw(1);
            const engine::Renderer& renderer = game.GetHost().GetRenderer();
            // A page met unloaded would have been decoded by the frame itself, and the frame drawn twice.
            EXPECT_EQ(renderer.LastFrameStats().uploads, 0);
            for (const engine::Texture* page : renderer.DrawnTextures())
                EXPECT_TRUE(page->Path().empty() || page->IsLoaded()) << page->Path();
            EXPECT_GT(renderer.DrawnTextures().size(), 4u);
            // The message window's page goes up with the greeting of a new farm; a later farm opens on no dialog, and
            // its pixels only wait, decoded.
            const engine::TexturePtr window = engine::SpriteFrameCache::Get().PagesOf({"ui_message_window.png"}).at(0);
            EXPECT_EQ(window->IsLoaded(), !late);
            EXPECT_EQ(window->IsDecodedAhead(), late);
        }
        fs::remove_all(dir);
    }
}

// MOLDACRE_ASSETS for the scope, and back to what it was.
class AssetsFrom {
public:
    explicit AssetsFrom(const std::string& dir) {
        if (const char* was = std::getenv("MOLDACRE_ASSETS")) was_ = was;
        ::setenv("MOLDACRE_ASSETS", dir.c_str(), 1);
    }
    ~AssetsFrom() {
        if (was_)
            ::setenv("MOLDACRE_ASSETS", was_->c_str(), 1);
        else
            ::unsetenv("MOLDACRE_ASSETS");
    }
    AssetsFrom(const AssetsFrom&) = delete;
    AssetsFrom& operator=(const AssetsFrom&) = delete;

private:
    std::optional<std::string> was_;
};

TEST(Launch, AGameThatCannotStartSaysWhyAndTheFolderComesBeforeTheAssets) {
    const fs::path scratch = Scratch("failing");
    fs::create_directories(scratch / "no assets");
    // A file where the data folder should be.
    std::ofstream(scratch / "a file") << "not a folder";
    const std::string folderUnusable = "The save folder " + (scratch / "a file").string() + " cannot be used";
    const std::string assetsMissing =
        "the game's pictures and sounds are missing from " + (scratch / "no assets").string();
    const struct {
        const char* what;
        bool badFolder;
        bool noAssets;
        std::string says;
    } cases[] = {
        {"an unusable folder", true, false, folderUnusable},
        {"no assets", false, true, assetsMissing},
        {"both", true, true, folderUnusable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness::DriveOptions options;
        options.dataDir = c.badFolder ? (scratch / "a file").string() : (scratch / "farm").string();
        std::optional<AssetsFrom> assets;
        if (c.noAssets) assets.emplace((scratch / "no assets").string());
        harness::Harness game(options);
        std::string error;
        EXPECT_FALSE(game.Launch(&error));
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        EXPECT_FALSE(game.IsLaunched());
    }
    fs::remove_all(scratch);
}

}  // namespace
