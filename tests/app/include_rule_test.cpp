// Includes point down: engine < platform < the game < desktop, and within the game app/ and toolkit/ stand below
// the screens (only app/menu_table.cpp names them). The game's model stands below the screens too, and sees of the
// engine only its values: no node, picture, text, menu or sound. The native libraries stay in the folders that wrap
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kSources = fs::path(MOLDACRE_TEST_DATA) / ".." / ".." / "src";

// A folder of src/ and the top folders of src/ that its files may include ("" for no limit).
struct FolderRule {
    const char* folder;
    std::vector<std::string> mayInclude;
    // Files of the folder that stand above the rule.
    std::vector<std::string> exempt = {};
};

const std::vector<std::string> kBelowTheScreens = {"engine", "platform", "app", "toolkit"};
const std::vector<std::string> kTheModel = {"engine", "platform", "app", "online", "model"};
const std::vector<std::string> kTheGame = {"engine", "platform", "app",       "toolkit", "model",   "mainscreen",
                                           "farm",   "features", "minigames", "menu",    "dialogs", "online"};

const std::vector<FolderRule> kRules = {
    {"engine", {"engine"}},
    {"platform", {"engine", "platform"}},
    {"app", kBelowTheScreens, {"app/menu_table.cpp"}},
    {"toolkit", kBelowTheScreens},
    {"model", kTheModel},
    {"mainscreen", kTheGame},
    {"farm", kTheGame},
    {"features", kTheGame},
    {"menu", kTheGame},
    {"minigames", kTheGame},
    {"dialogs", kTheGame},
    {"online", kTheGame},
    {"server", {"server"}},
};

// Beside itself, the model includes only these: the engine's values, the number texts, the analytics, and the
// server client with the login it reads.
const std::vector<std::string> kModelMayInclude = {"engine/big_number.h",
                                                   "engine/clock.h",
                                                   "engine/settings.h",
                                                   "engine/log.h",
                                                   "engine/utf8.h",
                                                   "engine/geometry.h",
                                                   "app/big_number_text.h",
                                                   "platform/services.h",
                                                   "online/mp_server.h",
                                                   "online/game_server_link.h",
                                                   "online/facebook_manager.h",
                                                   "online/war/war_rewards.h"};
const std::regex kQuotedHeader(R"re(^\s*#\s*include\s*"([a-z_]+/[a-z_/]+\.h)")re");

// Only these folders include the native libraries' headers.
const std::vector<std::string> kNativeFolders = {"engine/", "platform/desktop/", "desktop/", "server/"};
const std::regex kNativeInclude(R"(^\s*#\s*include\s*<(SDL|GL|GLES|EGL|sqlite3|curl|gmp))");
const std::regex kQuotedInclude(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");

std::vector<fs::path> SourcesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
            files.push_back(entry.path());
    return files;
}

std::string Relative(const fs::path& file) { return fs::relative(file, kSources).generic_string(); }

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TEST(IncludeRule, EveryFolderIncludesOnlyWhatStandsBelowIt) {
    ASSERT_TRUE(fs::is_directory(kSources)) << kSources;
    for (const FolderRule& rule : kRules) {
        const std::vector<fs::path> files = SourcesOf(kSources / rule.folder);
        EXPECT_FALSE(files.empty()) << rule.folder;
        for (const fs::path& file : files) {
            const std::string name = Relative(file);
            if (Contains(rule.exempt, name)) continue;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, kQuotedInclude)) continue;
                EXPECT_TRUE(Contains(rule.mayInclude, match[1].str()))
                    << name << ":" << number << " includes " << match[1] << "/";
            }
        }
    }
}

TEST(IncludeRule, NativeLibrariesStayInTheFoldersThatWrapThem) {
    for (const fs::path& file : SourcesOf(kSources)) {
        const std::string name = Relative(file);
        const bool wraps = std::any_of(kNativeFolders.begin(), kNativeFolders.end(),
                                       [&name](const std::string& folder) { return name.starts_with(folder); });
        if (wraps) continue;
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, kNativeInclude)) << name << ":" << number << ": " << line;
    }
}

TEST(IncludeRule, TheModelIncludesNothingThatIsShownHeardOrTouched) {
    for (const fs::path& file : SourcesOf(kSources / "model")) {
        const std::string name = Relative(file);
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, kQuotedHeader) || match[1].str().starts_with("model/")) continue;
            EXPECT_TRUE(Contains(kModelMayInclude, match[1].str())) << name << ":" << number << ": " << line;
        }
    }
}

// The application, its manager and the scene and layer bases build the game from the parts they are handed, so
// they include no screen and never call for the table that names every screen: the screens depend on them, not
// they on the screens.
TEST(IncludeRule, TheManagerAndTheBasesKnowNoScreen) {
    const std::vector<std::string> screenFolders = {"mainscreen", "farm",    "features", "menu",
                                                    "minigames",  "dialogs", "online"};
    const std::regex theTable(R"(\bMoldacreParts\b)");
    for (const char* base :
         {"game_app", "game_manager", "game_manager_base", "menu_scene", "menu_layer", "common_layer"}) {
        for (const char* extension : {".h", ".cpp"}) {
            const fs::path file = kSources / "app" / (std::string(base) + extension);
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (std::regex_search(line, match, kQuotedInclude)) {
                    EXPECT_FALSE(Contains(screenFolders, match[1].str())) << Relative(file) << ":" << number;
                }
                EXPECT_FALSE(std::regex_search(line, theTable)) << Relative(file) << ":" << number << ": " << line;
            }
        }
    }
}

// Screens are handed the model and the faces of the farm they serve when they are made; no folder of screens
// beside the farm's own looks the farm screen up.
TEST(IncludeRule, HandedScreensNeitherIncludeNorLookUpTheFarmScreen) {
    const std::regex lookUp(R"(GetMainLayer\(\)|MainLayer::InMenuScene|#\s*include\s*"mainscreen/main_layer\.h")");
    for (const char* folder : {"online", "farm", "features", "minigames", "dialogs", "menu"}) {
        for (const fs::path& file : SourcesOf(kSources / folder)) {
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                EXPECT_FALSE(std::regex_search(line, lookUp)) << Relative(file) << ":" << number << ": " << line;
        }
    }
}
