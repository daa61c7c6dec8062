// The side features' dialogs played through the whole game: what they offer, and what their buttons and videos do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/director.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"

namespace {
namespace fs = std::filesystem;

constexpr double kNow = 1800000000.0;
constexpr double kDay = 86400.0;

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-features-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }
    // A farm of six plots with the tutorial done, plus the given stored values.
    harness::Harness& Launch(std::vector<std::pair<std::string, std::string>> values = {},
                             harness::VideoChoice video = harness::VideoChoice::Complete) {
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.now = kNow;
        options.video = video;
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        game_->Set("ZombiePlotsUnlocked", "6");
        for (const auto& [key, value] : values) game_->Set(key, value);
        std::string error;
        EXPECT_TRUE(game_->Launch(&error)) << error;
        return *game_;
    }
    void Open(int menu) {
        std::string error;
        ASSERT_TRUE(game_->Show(menu, &error)) << error;
        game_->Wait(0.3);
    }
    // The dialog's visible texts.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (!entry.text.empty()) texts.push_back(entry.text);
        return texts;
    }
    bool Shows(const std::string& text) {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // A disabled big button shows its grey picture.
    bool ShowsDisabledButton() {
        const auto dump = game_->Dump();
        return std::any_of(dump.begin(), dump.end(),
                           [](const engine::DumpEntry& entry) { return entry.image == "btn_big_disabled.png"; });
    }
    // The first visible node with that text.
    std::optional<engine::DumpEntry> Find(const std::string& text) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.text == text) return entry;
        return std::nullopt;
    }
    void TapText(const std::string& text) {
        const auto entry = Find(text);
        ASSERT_TRUE(entry) << text;
        game_->Tap(
            {entry->box.origin.x + entry->box.size.width / 2.0f, entry->box.origin.y + entry->box.size.height / 2.0f});
    }
    static MainLayer& Main() { return *GameApp::sharedGameManager()->GetMainLayer(); }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

TEST_F(Dialogs, TheCellsButtonLeadsToTheInfectionMap) {
    Launch();
    Open(MENU_CELLS);
    EXPECT_TRUE(Shows("INFECTIOUS CELLS"));
    TapText("Infect humans now! Hooray for zombies!");
    EXPECT_EQ(game_->Overlay(), MENU_INFECTION_MAP);
}

TEST_F(Dialogs, APopcornVideoServesFourHoursAndAnotherExtendsUpToThirtyTwo) {
    Launch();
    Open(MENU_POPCORN);
    EXPECT_TRUE(Shows("POPCORN"));
    EXPECT_TRUE(Shows("4"));
    TapText("Serve popcorn!");
    game_->Wait(7.0);  // the video and its hiding
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_NEAR(Main().State().timers.PopcornStandActivatedRemainingTime, 14400.0, 10.0);

    Main().State().timers.PopcornStandActivatedRemainingTime = 110000.0;
    Open(MENU_POPCORN);
    EXPECT_TRUE(Shows("+4"));
    TapText("View to extend!");
    game_->Wait(7.0);
    EXPECT_NEAR(Main().State().timers.PopcornStandActivatedRemainingTime, 115200.0, 10.0);
}

TEST_F(Dialogs, WithoutVideosThePopcornButtonSaysSo) {
    Launch({}, harness::VideoChoice::None);
    Open(MENU_POPCORN);
    EXPECT_TRUE(Shows("No ads available."));
    EXPECT_TRUE(ShowsDisabledButton());
}

TEST_F(Dialogs, TwentyTrillionLifetimeVirusesAndTheWaitOverOfferAHundredAndFiftyHeads) {
    Launch({{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - 2 * kDay)}});
    Open(MENU_SACRIFICE);
    EXPECT_TRUE(Shows("+150"));
    EXPECT_TRUE(Shows("Do it Now!"));
    EXPECT_FALSE(Shows("Can sacrifice in:"));
    TapText("Do it Now!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    EXPECT_EQ(Main().GetGameMode(), GameMode::Sacrifice);
}

TEST_F(Dialogs, TheSacrificeWaitOffersTheVideoFromFourHoursOn) {
    const struct {
        double since;
        const char* button;
        bool enabled;
    } rows[] = {{4 * 3600.0 - 60.0, "Come back later!", false},
                {4 * 3600.0 + 60.0, "Wait or view ad to sacrifice now!", true}};
    for (const auto& row : rows) {
        Launch({{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - row.since)}});
        Open(MENU_SACRIFICE);
        EXPECT_TRUE(Shows(row.button));
        EXPECT_EQ(ShowsDisabledButton(), !row.enabled) << row.button;
        EXPECT_TRUE(Shows("Can sacrifice in:"));
        EXPECT_FALSE(Shows("Do it Now!"));
        game_.reset();
    }
}

TEST_F(Dialogs, TheSacrificeOfferOpensWhenTheDayEndsWhileItIsOpen) {
    Launch({{"LifetimeViruses", "2000000000000000"}, {"LastSacrificeTime", std::to_string(kNow - kDay + 1.0)}});
    Open(MENU_SACRIFICE);
    EXPECT_TRUE(Shows("Can sacrifice in:"));
    game_->Wait(1.5);
    EXPECT_TRUE(Shows("Do it Now!"));
    EXPECT_FALSE(Shows("Can sacrifice in:"));
}

TEST_F(Dialogs, WithNoVirusesSinceTheLastSacrificeTheWaitSaysWhyAndNeverGoesNegative) {
    Launch({{"LastSacrificeTime", std::to_string(kNow - 3 * kDay)}});
    Open(MENU_SACRIFICE);
    EXPECT_TRUE(Shows("There are no zombies!"));
    EXPECT_TRUE(Shows("0 seconds"));
}

TEST_F(Dialogs, TheFirstSacrificesResultsCloseOnceWithAwesome) {
    Launch({{"LifetimeViruses", "2000000000000000"}});
    Main().Sacrifice(false);
    EXPECT_EQ(Main().State().progress.Season, 2);
    EXPECT_EQ(Main().State().wallet.ZombieHeads, engine::BigNumber(150));
    Open(MENU_SACRIFICE_RESULTS);
    EXPECT_TRUE(Shows("SACRIFICE #1 RESULTS"));
    EXPECT_TRUE(Shows("+150"));
    TapText("Awesome!");
    EXPECT_EQ(game_->Overlay(), std::nullopt);
    // The farm takes the player's next tap.
    EXPECT_FALSE(Main().GetIgnoreNextTouch());
}

}  // namespace
