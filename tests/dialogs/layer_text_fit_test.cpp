// Every screen of the menu scene, over a new farm and over a late one at 16:9 and at 4:3: every layer of the menu
// table, every page of the main menu and of its zombie lab, both pickers with their rows and every tab of the
// multiplayer window. Each opens, its texts stay on the screen, a text stays wholly on the window, card, plate or
// button that holds its middle, and a picture whose middle lies on a window stays within it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "dialogs/choose_zombie_layer.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "harness/harness.h"
#include "harness/late_farm.h"
#include "menu/main_menu_layer.h"
#include "menu/tab_main_menu.h"

namespace {
namespace fs = std::filesystem;

// The highest menu id of the table.
constexpr int kLastMenuId = MENU_DOUBLE_CAT_GIFT;
// Seconds for a dialog's window and badges to slide into place.
constexpr double kSettle = 2.5;
// Viruses of the late farm: long numbers make long texts.
const std::string kLateAmount = "1" + std::string(40, '0');
// The windows of the dialogs: their pictures hold texts and pictures.
const std::set<std::string> kWindows{"ui_message_window.png", "ui_main_window.png", "ui_multiplayer_window.png",
                                     "ui_dailyrewards_window.png"};
// The cards, plates and headers on which texts are written; every button holds its label too.
const std::set<std::string> kPlates{"ui_multiplayer_header.png",
                                    "ui_dailyrewards_header.png",
                                    "ui_item_holder.png",
                                    "label.png",
                                    "label2.png",
                                    "label3.png",
                                    "label4.png",
                                    "ui_achievement.png",
                                    "ui_achievement_right.png",
                                    "ui_title_ribbon.png"};
// Pictures that hang over a window's edge by design: its header, its close button and the tabs along its sides.
const std::set<std::string> kOverTheEdge{
    "ui_multiplayer_header.png", "ui_dailyrewards_header.png", "ui_close.png",
    "ui_tab_top_normal.png",     "ui_tab_top_selected.png",    "ui_tab_side_normal.png",
    "ui_tab_side_selected.png",  "ui_tab_normal.png",          "ui_tab_selected.png"};
// The main menu's pages, by the tags of their tabs, and the zombie lab's three sub-pages.
constexpr int kPageTabs[] = {MAIN_MENU_TAG_HOME,          MAIN_MENU_TAG_VIRUS_UPGRADES, MAIN_MENU_TAG_HEAD_UPGRADES,
                             MAIN_MENU_TAG_GOLD_UPGRADES, MAIN_MENU_TAG_ZOMBOXES,       MAIN_MENU_TAG_ZOMBIE_LAB,
                             MAIN_MENU_TAG_BABES,         MAIN_MENU_TAG_PETS,           MAIN_MENU_TAG_ACHIEVEMENTS,
                             MAIN_MENU_TAG_SETTINGS};
// The multiplayer window's tabs (friends, awards, settings, help, war) and the war tab's three sides.
constexpr int kMultiplayerTabs[] = {70, 71, 151, 145, 68, 72, 73, 74};
constexpr int kPetKinds = 6;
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

float Area(const engine::Rect& box) { return box.size.width * box.size.height; }

// What the player sees of the node: a row of a scrolled list only where it meets the list's clip.
engine::DumpEntry Seen(engine::DumpEntry entry) {
    if (entry.clip) entry.box = entry.box.Intersection(*entry.clip);
    return entry;
}

std::string Describe(const engine::DumpEntry& entry) {
    const engine::Rect& box = entry.box;
    return "'" + (entry.text.empty() ? entry.image : entry.text) + "' [" + std::to_string(int(box.MinX())) + ", " +
           std::to_string(int(box.MinY())) + " to " + std::to_string(int(box.MaxX())) + ", " +
           std::to_string(int(box.MaxY())) + "]";
}

// What the layer `menu` shows that does not fit, one fault a line.
std::vector<std::string> LayoutFaults(const std::vector<engine::DumpEntry>& dump, int menu) {
    const engine::Size design = engine::Director::Get().GetDesignSize();
    const engine::Rect screen{0.0f, 0.0f, design.width, design.height};
    std::vector<engine::DumpEntry> labels, pictures, windows, holders;
    for (const engine::DumpEntry& dumped : dump) {
        if (dumped.layer != menu) continue;
        const engine::DumpEntry entry = Seen(dumped);
        if (entry.kind == engine::DumpKind::Label && !entry.text.empty()) labels.push_back(entry);
        if (entry.kind == engine::DumpKind::Sprite) pictures.push_back(entry);
        if (kWindows.count(entry.image)) windows.push_back(entry);
        if (kWindows.count(entry.image) || kPlates.count(entry.image) || entry.kind == engine::DumpKind::Button)
            holders.push_back(entry);
    }
    std::vector<std::string> faults;
    for (const engine::DumpEntry& label : labels) {
        if (!Inside(label.box, screen)) faults.push_back(Describe(label) + " leaves the screen");
        // The smallest holder under the text's middle is the one that carries it.
        std::optional<engine::DumpEntry> holder;
        for (const engine::DumpEntry& candidate : holders)
            if (candidate.box.Contains(label.box.Center()) && (!holder || Area(candidate.box) < Area(holder->box)))
                holder = candidate;
        if (holder && !Inside(label.box, holder->box))
            faults.push_back(Describe(label) + " leaves " + Describe(*holder));
    }
    for (const engine::DumpEntry& picture : pictures) {
        if (kWindows.count(picture.image) || kOverTheEdge.count(picture.image)) continue;
        // A backdrop covers the whole window.
        for (const engine::DumpEntry& window : windows)
            if (window.box.Contains(picture.box.Center()) && !Inside(picture.box, window.box) &&
                !Inside(window.box, picture.box))
                faults.push_back(Describe(picture) + " stands out of " + Describe(window));
    }
    return faults;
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
        if (GetParam().late) {
            harness::PresetLateFarm(*game_, kLateAmount);
            // Pets of every rank, for the pet picker's grid and its line of pictures.
            for (int kind = 0; kind < kPetKinds; ++kind)
                game_->Set("PetItem" + std::to_string(kind) + "_Rank", std::to_string(kind));
        }
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        game_->Wait(kSettle);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    const MenuScene& Scene() const { return *GameApp::sharedGameManager()->GetMenuScene(); }

    void Open(int menu) {
        std::string error;
        ASSERT_TRUE(game_->Show(menu, &error)) << "layer " << menu << ": " << error;
        game_->Wait(kSettle);
        ASSERT_EQ(game_->Overlay(), menu) << "layer " << menu << " did not open";
    }
    void ExpectFits(int menu, const std::string& where) {
        for (const std::string& fault : LayoutFaults(game_->Dump(), menu)) ADD_FAILURE() << where << ": " << fault;
    }
    // Taps the node of the layer with that tag, if it shows one; false when it does not.
    bool TapTag(int layer, int tag) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == layer && entry.tag == tag) {
                game_->Tap(entry.box.Center());
                game_->Wait(kSettle);
                return true;
            }
        return false;
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_P(LayerTextFit, EveryLayerOpensAndKeepsItsTextsAndPicturesInPlace) {
    int opened = 0;
    for (int menu = MENU_MAIN_MENU; menu <= kLastMenuId; ++menu) {
        if (!Scene().GetMenuLayer(menu)) continue;
        Open(menu);
        ++opened;
        ExpectFits(menu, "layer " + std::to_string(menu));
    }
    EXPECT_EQ(opened, 49) << "every layer of the menu table but the farm";
}

TEST_P(LayerTextFit, EveryPageOfTheMainMenuAndOfItsLabKeepsItsTextsInPlace) {
    Open(MENU_MAIN_MENU);
    int pages = 0;
    int cards = 0;
    for (int tab : kPageTabs) {
        // A locked page has no tab to tap.
        if (!TapTag(MENU_MAIN_MENU, tab)) continue;
        ++pages;
        ASSERT_EQ(game_->Overlay(), MENU_MAIN_MENU) << "tab " << tab;
        ExpectFits(MENU_MAIN_MENU, "tab " + std::to_string(tab));
        for (const engine::DumpEntry& entry : game_->Dump()) cards += entry.image == "ui_item_holder.png";
        if (tab != MAIN_MENU_TAG_ZOMBIE_LAB) continue;
        for (int sub : TabMainMenu::kLabLabelTags)
            if (TapTag(MENU_MAIN_MENU, sub)) ExpectFits(MENU_MAIN_MENU, "lab tab " + std::to_string(sub));
    }
    EXPECT_GE(pages, 5) << "the upgrade pages and the settings are never locked";
    EXPECT_GT(cards, 0) << "the upgrade pages have cards from the start";
}

TEST_P(LayerTextFit, BothPickersKeepTheirRowsOnTheScreen) {
    // The plot for sale on a new farm, the middle one on a late farm.
    auto* picker = dynamic_cast<ChooseZombieLayer*>(Scene().GetMenuLayer(MENU_CHOOSE_ZOMBIE));
    ASSERT_NE(picker, nullptr);
    picker->SetupForPlot(GetParam().late ? 4 : 0);
    Open(MENU_CHOOSE_ZOMBIE);
    ExpectFits(MENU_CHOOSE_ZOMBIE, "zombie picker");
    Open(MENU_CHOOSE_PET);
    ExpectFits(MENU_CHOOSE_PET, "pet picker");
}

TEST_P(LayerTextFit, EveryTabOfTheMultiplayerWindowKeepsItsTextsInPlace) {
    Open(MENU_MULTIPLAYER);
    for (int tab : kMultiplayerTabs)
        if (TapTag(MENU_MULTIPLAYER, tab)) ExpectFits(MENU_MULTIPLAYER, "tab " + std::to_string(tab));
}

INSTANTIATE_TEST_SUITE_P(Screens, LayerTextFit, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& screen) { return std::string(screen.param.name); });

}  // namespace
