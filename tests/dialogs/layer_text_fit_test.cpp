// Every layer of the menu scene, opened over a new farm and over a late one at 16:9 and at 4:3: it opens, its
// texts stay on the screen, and a text that touches a dialog's window lies wholly inside it; on every page of the
// main menu a card's texts stay on the card.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "menu/main_menu_layer.h"

namespace {
namespace fs = std::filesystem;

// The highest menu id of the table.
constexpr int kLastMenuId = MENU_DOUBLE_CAT_GIFT;
// Seconds for a dialog's window and badges to slide into place.
constexpr double kSettle = 2.5;
// Viruses of the late farm: long numbers make long texts.
const std::string kLateAmount = "1" + std::string(40, '0');
// The pictures that frame a dialog's texts.
const std::set<std::string> kWindows{"ui_message_window.png"};
// The cards of the main menu's pages.
const std::string kCard = "ui_item_holder.png";
// The main menu's pages, by the tags of their tabs.
constexpr int kPageTabs[] = {MAIN_MENU_TAG_HOME,          MAIN_MENU_TAG_VIRUS_UPGRADES, MAIN_MENU_TAG_HEAD_UPGRADES,
                             MAIN_MENU_TAG_GOLD_UPGRADES, MAIN_MENU_TAG_ZOMBOXES,       MAIN_MENU_TAG_ZOMBIE_LAB,
                             MAIN_MENU_TAG_BABES,         MAIN_MENU_TAG_PETS,           MAIN_MENU_TAG_ACHIEVEMENTS,
                             MAIN_MENU_TAG_SETTINGS};
// Rounding of boxes on the screen, in design units.
constexpr float kSlack = 1.0f;

struct Screen {
    const char* name;
    int width;
    int height;
    bool late;
};

constexpr Screen kScreens[] = {
    {"Wide_New", 1920, 1080, false},
    {"Wide_Late", 1920, 1080, true},
    {"Square_New", 1600, 1200, false},
    {"Square_Late", 1600, 1200, true},
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.MinX() >= outer.MinX() - kSlack && inner.MaxX() <= outer.MaxX() + kSlack &&
           inner.MinY() >= outer.MinY() - kSlack && inner.MaxY() <= outer.MaxY() + kSlack;
}

std::string Describe(const engine::Rect& box) {
    return "[" + std::to_string(int(box.MinX())) + ", " + std::to_string(int(box.MinY())) + " to " +
           std::to_string(int(box.MaxX())) + ", " + std::to_string(int(box.MaxY())) + "]";
}

class LayerTextFit : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-textfit-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.server.kind = desktop::ServerChoice::Kind::Embedded;
        game_ = std::make_unique<harness::Harness>(options);
        if (GetParam().late) harness::PresetLateFarm(*game_, kLateAmount);
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(kSettle);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    // The faults of the dialog that is up, one a line.
    std::vector<std::string> Faults(int menu) {
        const engine::Size design = engine::Director::Get().GetDesignSize();
        const engine::Rect screen{0.0f, 0.0f, design.width, design.height};
        std::vector<engine::DumpEntry> labels;
        std::vector<engine::Rect> windows;
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.layer != menu) continue;
            if (entry.kind == engine::DumpKind::Label && !entry.text.empty()) labels.push_back(entry);
            if (kWindows.count(entry.image)) windows.push_back(entry.box);
        }
        std::vector<std::string> faults;
        for (const engine::DumpEntry& label : labels) {
            if (!Inside(label.box, screen))
                faults.push_back("'" + label.text + "' leaves the screen " + Describe(label.box));
            for (const engine::Rect& window : windows) {
                if (label.box.Intersects(window) && !Inside(label.box, window))
                    faults.push_back("'" + label.text + "' " + Describe(label.box) + " crosses the window's edge " +
                                     Describe(window));
            }
        }
        return faults;
    }

    // The texts of the main menu whose middle lies on a card and that leave it.
    std::vector<std::string> CardFaults(int& cardsSeen) {
        std::vector<engine::DumpEntry> labels;
        std::vector<engine::Rect> cards;
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.layer != MENU_MAIN_MENU) continue;
            if (entry.kind == engine::DumpKind::Label && !entry.text.empty()) labels.push_back(entry);
            if (entry.image == kCard) cards.push_back(entry.box);
        }
        cardsSeen += static_cast<int>(cards.size());
        std::vector<std::string> faults;
        for (const engine::DumpEntry& label : labels) {
            for (const engine::Rect& card : cards) {
                if (card.Contains(label.box.Center()) && !Inside(label.box, card))
                    faults.push_back("'" + label.text + "' " + Describe(label.box) + " leaves its card " +
                                     Describe(card));
            }
        }
        return faults;
    }
    void TapTag(int layer, int tag) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == layer && entry.tag == tag) return game_->Tap(entry.box.Center());
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_P(LayerTextFit, EveryLayerOpensAndKeepsItsTextsInItsWindowAndOnTheScreen) {
    const MenuScene* scene = GameApp::sharedGameManager()->GetMenuScene();
    int opened = 0;
    for (int menu = MENU_MAIN_MENU; menu <= kLastMenuId; ++menu) {
        if (!scene->GetMenuLayer(menu)) continue;
        std::string error;
        ASSERT_TRUE(game_->Show(menu, &error)) << "layer " << menu << ": " << error;
        game_->Wait(kSettle);
        ASSERT_EQ(game_->Overlay(), menu) << "layer " << menu << " did not open";
        ++opened;
        for (const std::string& fault : Faults(menu)) ADD_FAILURE() << "layer " << menu << ": " << fault;
    }
    EXPECT_EQ(opened, 49) << "every layer of the menu table but the farm";
}

TEST_P(LayerTextFit, EveryCardOfTheMainMenuKeepsItsTexts) {
    std::string error;
    ASSERT_TRUE(game_->Show(MENU_MAIN_MENU, &error)) << error;
    game_->Wait(kSettle);
    int cards = 0;
    for (int tab : kPageTabs) {
        // A locked page has no tab to tap, and no cards.
        TapTag(MENU_MAIN_MENU, tab);
        game_->Wait(kSettle);
        ASSERT_EQ(game_->Overlay(), MENU_MAIN_MENU) << "tab " << tab;
        for (const std::string& fault : CardFaults(cards)) ADD_FAILURE() << "tab " << tab << ": " << fault;
    }
    EXPECT_GT(cards, 0) << "the upgrade pages have cards from the start";
}

INSTANTIATE_TEST_SUITE_P(Screens, LayerTextFit, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) { return std::string(screen.param.name); });

}  // namespace
