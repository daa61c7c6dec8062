// The whole game played by touches and time away alone: from an empty store through the tutorial to an
// extraction, a sacrifice and all nine plots, as a player who reads the screen and taps what it offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "engine/dump.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/zombie_plot.h"
#include "features/popcorn/popcorn_stand.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "toolkit/my_menu_item.h"

namespace {
namespace fs = std::filesystem;
using engine::Vec2;

constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;
constexpr int kTutorialDone = 13;
constexpr int kCloseTag = 172;
constexpr int kCutsPerPlot = 5;
// The player sacrifices when the altar offers this many times the heads they have.
constexpr int kSacrificeGain = 3;
// About five hundred days of play bring the ninth plot.
constexpr int kMostDaysToNinePlots = 800;

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("moldacre-playthrough-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        options.server = {desktop::ServerChoice::Kind::Embedded, {}};
        game_ = std::make_unique<harness::Harness>(options);
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
    }
    void TearDown() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    static MainLayer& Main() { return *GameApp::sharedGameManager()->GetMainLayer(); }
    static int Step() { return Main().State().tutorial.CurrentTutorialStep; }
    static int PlotsUnlocked() { return Main().State().progress.ZombiePlotsUnlocked; }
    static Vec2 OnScreen(const engine::Node* node) {
        return node->GetParent()->ConvertToWorldSpace(node->GetPosition());
    }
    static Vec2 Centre(const engine::DumpEntry& entry) {
        return {entry.box.origin.x + entry.box.size.width / 2.0f, entry.box.origin.y + entry.box.size.height / 2.0f};
    }
    void Tap(Vec2 point) {
        game_->Tap(point);
        game_->Wait(0.1);
    }
    // The first visible node showing that text or picture.
    std::optional<engine::DumpEntry> Find(const std::string& text, const std::string& image = {}) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if ((!text.empty() && entry.text == text) || (!image.empty() && entry.image == image)) return entry;
        return std::nullopt;
    }
    bool TapIfShown(const std::string& text, const std::string& image = {}) {
        const auto entry = Find(text, image);
        if (entry) Tap(Centre(*entry));
        return entry.has_value();
    }
    std::optional<engine::DumpEntry> FindInDialog(int tag) {
        const auto overlay = game_->Overlay();
        if (!overlay) return std::nullopt;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == *overlay && entry.tag == tag) return entry;
        return std::nullopt;
    }
    // The player reads the dialog and closes it, as its close sprite or its one button offers.
    void CloseDialog() {
        game_->Wait(0.5);
        if (game_->Overlay() == MENU_FEED) return FeedWithAVideo();
        if (game_->Overlay() == MENU_DAILY_REWARDS && TapIfShown("Claim today's reward")) {
            ++dailyRewardsClaimed_;
            game_->Wait(1.0);
        }
        if (auto close = FindInDialog(kCloseTag)) return Tap(Centre(*close));
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == *game_->Overlay() && entry.kind == engine::DumpKind::Button && entry.enabled)
                return Tap(Centre(entry));
    }
    // Hungry zombies: the player watches the video that feeds them at once, the left of the two insta feeds.
    void FeedWithAVideo() {
        std::optional<engine::DumpEntry> video;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == MENU_FEED && entry.text == "Insta feed" &&
                (!video || entry.box.origin.x < video->box.origin.x))
                video = entry;
        ASSERT_TRUE(video);
        Tap(Centre(*video));
        game_->Wait(6.0);
        if (auto close = FindInDialog(kCloseTag)) Tap(Centre(*close));
    }
    void CloseDialogs() {
        for (int tries = 0; tries < 5 && game_->Overlay(); ++tries) CloseDialog();
    }
    // A touch on the plot for sale, then on the first zombie that the picker offers.
    void ChooseZombieFor(int plot) {
        Tap(Main().GetZombiePlotPosition(plot));
        ASSERT_EQ(game_->Overlay(), MENU_CHOOSE_ZOMBIE) << "plot " << plot;
        game_->Wait(0.5);
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.layer != MENU_CHOOSE_ZOMBIE || entry.image.find("_head.png") == std::string::npos) continue;
            Tap(Centre(entry));
            // Chosen: the picker goes, and the game may ask something next.
            if (game_->Overlay() != MENU_CHOOSE_ZOMBIE) return CloseDialogs();
        }
        FAIL() << "no zombie to choose for plot " << plot;
    }
    // Taps on every plot whose stack is full, for a while.
    void Collect(double seconds) {
        for (double t = 0.0; t < seconds; t += 0.3) {
            game_->Wait(0.3);
            if (game_->Overlay()) CloseDialogs();
            for (int plot = 0; plot < kPlotCount; ++plot) {
                const ZombiePlot* zombiePlot = Main().GetZombiePlot(plot);
                if (zombiePlot->IsActive() && !zombiePlot->IsVirusStackEmpty()) Tap(Main().GetZombiePlotPosition(plot));
            }
        }
    }
    void CollectUntilStep(int step, double most) {
        for (double t = 0.0; Step() < step && t < most; t += 3.0) Collect(3.0);
    }
    // In the spawn mode the player holds each plot's button down, which buys faster and faster.
    void SpawnAll(double holdSeconds) {
        CloseDialogs();
        Tap(OnScreen(Main().HUD().HUDSpawnButton));
        if (Main().GetGameMode() != GameMode::Spawn) return;
        game_->Wait(0.5);
        for (int plot = 0; plot < kPlotCount; ++plot) {
            CloseDialogs();
            MyMenuItem* button = Main().HUD().LevelUpButtons[plot];
            if (!button->IsVisible() || !button->IsEnabled()) continue;
            const Vec2 at = OnScreen(button);
            game_->Press(at);
            game_->Wait(holdSeconds);
            game_->Release(at);
        }
        game_->Wait(0.5);
        CloseDialogs();
        Tap(OnScreen(Main().HUD().HUDCloseButton));
    }
    // The main menu's first page offers the best buys; the player takes them while they can be paid.
    void BuyBestUpgrades() {
        Tap(OnScreen(Main().HUD().HUDMenuButton));
        if (game_->Overlay() != MENU_MAIN_MENU) return;
        game_->Wait(0.5);
        for (int buys = 0; buys < 20; ++buys) {
            bool bought = false;
            for (const engine::DumpEntry& entry : game_->Dump()) {
                if (entry.layer == MENU_MAIN_MENU && entry.kind == engine::DumpKind::Button && entry.enabled &&
                    entry.image == "btn_normal.png" && entry.box.origin.y < 300.0f) {
                    Tap(Centre(entry));
                    bought = true;
                    break;
                }
            }
            if (!bought || game_->Overlay() != MENU_MAIN_MENU) break;
        }
        CloseDialogs();
    }
    void Sleep(double seconds) {
        game_->Away(seconds);
        game_->Wait(1.0);
        CloseDialogs();
    }
    void BuyPlotsForSale() {
        for (int plot = 0; plot < kPlotCount; ++plot)
            if (Main().GetZombiePlot(plot)->GetState() == ZombiePlotState::ForSale) ChooseZombieFor(plot);
    }
    // One day of an idle farmer: sleep, collect, buy what is for sale, spawn, upgrade.
    void PlayADay(double away) {
        Sleep(away);
        Collect(3.0);
        BuyPlotsForSale();
        SpawnAll(4.0);
        BuyBestUpgrades();
    }
    int ActivePlots() {
        int active = 0;
        for (int plot = 0; plot < kPlotCount; ++plot) active += Main().GetZombiePlot(plot)->IsActive() ? 1 : 0;
        return active;
    }

    // The tutorial as its hand shows it, to its thirteenth step.
    void PlayTheTutorial() {
        harness::Harness& game = *game_;
        game.Wait(1.0);
        ASSERT_EQ(game.Overlay(), MENU_WELCOME_TO_MOLDACRE);
        CloseDialog();
        ChooseZombieFor(0);
        CollectUntilStep(3, 30.0);
        Tap(OnScreen(Main().HUD().HUDSpawnButton));
        for (int spawns = 0; spawns < 5 && Main().HUD().LevelUpButtons[0]->IsEnabled(); ++spawns)
            Tap(OnScreen(Main().HUD().LevelUpButtons[0]));
        Tap(OnScreen(Main().HUD().HUDCloseButton));
        CollectUntilStep(5, 120.0);
        ChooseZombieFor(1);
        CollectUntilStep(7, 300.0);
        BuyBestUpgrades();
        ASSERT_EQ(Step(), 8);
        // Popcorn: the stand comes by, and a video serves it.
        for (int waits = 0; waits < 20 && Main().GetPopcornStand()->GetState() != PopcornStandState::Idle; ++waits)
            game.Wait(0.5);
        Tap(OnScreen(Main().GetPopcornStand()) + Vec2{0.0f, 100.0f});
        ASSERT_EQ(game.Overlay(), MENU_POPCORN);
        game.Wait(0.5);
        Tap(Centre(*FindInDialog(MENU_ITEM_WATCH_VIDEO)));
        game.Wait(6.0);
        CloseDialogs();
        ASSERT_EQ(Step(), 9);
        for (int day = 0; day < 10 && Step() < 10; ++day) PlayADay(8 * kHour);
        ASSERT_EQ(Step(), 10);
        // The dancer: her dialog, its video, thirty seconds of swipes, and her stack under the hint.
        for (int waits = 0; waits < 20 && Main().GetBellyDancer()->GetState() != BellyDancerState::Idle; ++waits)
            game.Wait(0.5);
        Tap(OnScreen(Main().GetBellyDancer()) + Vec2{0.0f, 150.0f});
        ASSERT_EQ(game.Overlay(), MENU_BELLY_DANCE);
        game.Wait(0.5);
        Tap(Centre(*FindInDialog(MENU_ITEM_WATCH_VIDEO)));
        game.Wait(6.0);
        ASSERT_EQ(Step(), 11);
        Collect(31.0);
        if (Main().GetBellyDancer()->CanCollectVirusesFromStack()) {
            game.Wait(2.0);
            Tap(OnScreen(Main().HUD().HUDCollectHintBack));
        }
        for (int day = 0; day < 60 && Step() < kTutorialDone; ++day) PlayADay(20 * kHour);
        ASSERT_EQ(Step(), kTutorialDone);
    }

    // One cut: a touch that begins on the plot.
    void Cut(int plot) {
        const Vec2 at = Main().GetZombiePlotPosition(plot);
        game_->Press(at);
        game_->Release(at);
    }
    void TapHUD(const engine::Node* button) { Tap(OnScreen(button)); }
    // The altar: when it offers a sacrifice, five cuts on every plot, and the results are read.
    bool SacrificeIfOffered() {
        CloseDialogs();
        if (!TapIfShown("", "hud_sacrifice.png")) return false;
        game_->Wait(0.5);
        if (!TapIfShown("Do it Now!")) {
            CloseDialogs();
            return false;
        }
        EXPECT_EQ(Main().GetGameMode(), GameMode::Sacrifice);
        for (int plot = 0; plot < kPlotCount; ++plot)
            for (int cut = 0; cut < kCutsPerPlot; ++cut) Cut(plot);
        game_->Wait(10.0);
        EXPECT_EQ(game_->Overlay(), MENU_SACRIFICE_RESULTS);
        game_->Wait(0.5);
        EXPECT_TRUE(TapIfShown("Awesome!"));
        EXPECT_EQ(Main().GetGameMode(), GameMode::Normal);
        ++sacrifices_;
        return true;
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
    int dailyRewardsClaimed_ = 0;
    int sacrifices_ = 0;
};

TEST_F(Playthrough, FromAnEmptyStoreThroughTheTutorialToAnExtractionASacrificeAndNinePlots) {
    PlayTheTutorial();
    if (HasFatalFailure()) return;

    // An extraction: the machine counts the zombies, a day goes by, and the cells fly to the HUD.
    CloseDialogs();
    ASSERT_TRUE(TapIfShown("", "hud_extract.png"));
    game_->Wait(0.5);
    ASSERT_EQ(Main().GetGameMode(), GameMode::Extract);
    ASSERT_TRUE(TapIfShown("Start"));
    Sleep(kDay);
    if (Main().GetGameMode() != GameMode::Extract) TapIfShown("", "hud_extract.png");
    game_->Wait(0.5);
    ASSERT_TRUE(TapIfShown("", "btn2_normal.png"));
    game_->Wait(2.0);
    EXPECT_GT(Main().State().wallet.InfectiousCells, 0u);
    TapHUD(Main().HUD().HUDCloseButton);
    ASSERT_EQ(Main().GetGameMode(), GameMode::Normal);

    // The first sacrifice, as soon as the altar offers one.
    bool sacrificed = false;
    for (int day = 0; day < 30 && !sacrificed; ++day) {
        sacrificed = SacrificeIfOffered();
        if (HasFatalFailure()) return;
        if (!sacrificed) PlayADay(20 * kHour);
    }
    ASSERT_TRUE(sacrificed);
    ASSERT_FALSE(Main().State().wallet.ZombieHeads.IsZero());

    // The heads speed the farm up; the player sacrifices again whenever that would bring three times the heads
    // they have, and buys the plots on the way to nine.
    for (int day = 0; day < kMostDaysToNinePlots && ActivePlots() < kPlotCount; ++day) {
        PlayADay(20 * kHour);
        if (Main().CalcSacrificeZombieHeads() >= Main().State().wallet.ZombieHeads * kSacrificeGain)
            SacrificeIfOffered();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(ActivePlots(), kPlotCount);
    ASSERT_EQ(PlotsUnlocked(), kPlotCount);
    EXPECT_GT(sacrifices_, 1);
}

}  // namespace
