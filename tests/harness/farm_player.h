// A player for scenario tests that plays the real game by touches and time away alone: it reads the screen's
// dump, closes what comes up as its close sprite or its one button offers, and farms as an idle player does.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_table.h"
#include "engine/dump.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/zombie_plot.h"
#include "features/popcorn/popcorn_stand.h"
#include "harness/fresh_game.h"
#include "harness/harness.h"
#include "mainscreen/main_layer.h"
#include "toolkit/my_menu_item.h"

namespace harness {

class FarmPlayerTest : public FreshGameTest {
protected:
    using Vec2 = engine::Vec2;
    static constexpr int kCloseTag = 172;

    // A new game in a folder of its own, with or without a server.
    void Start(const std::string& name, desktop::ServerChoice server = {desktop::ServerChoice::Kind::None, {}}) {
        DriveOptions options;
        options.server = std::move(server);
        LaunchFresh(name, std::move(options));
    }

    static MainLayer& Main() { return *MainLayer::InMenuScene(); }
    static TutorialStep Step() { return Main().State().tutorial.CurrentTutorialStep; }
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
    // The first node of the dialog that is up with the given tag or picture.
    std::optional<engine::DumpEntry> FindInDialog(int tag, const std::string& image = {}) {
        const auto overlay = game_->Overlay();
        if (!overlay) return std::nullopt;
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.layer == *overlay &&
                ((tag != -1 && entry.tag == tag) || (!image.empty() && entry.image == image)))
                return entry;
        return std::nullopt;
    }
    // The dialog's video: a moment to read, a tap, and the cartoon to its end.
    void WatchTheDialogsVideo() {
        game_->Wait(0.5);
        Tap(Centre(*FindInDialog(MENU_ITEM_WATCH_VIDEO)));
        game_->Wait(6.0);
    }
    // The popcorn stand comes by; once it stands, a tap opens its dialog and a video serves it.
    void ServePopcornWithAVideo() {
        for (int waits = 0; waits < 20 && Main().GetPopcornStand()->GetState() != PopcornStandState::Idle; ++waits)
            game_->Wait(0.5);
        ASSERT_EQ(Main().GetPopcornStand()->GetState(), PopcornStandState::Idle);
        Tap(OnScreen(Main().GetPopcornStand()) + Vec2{0.0f, 100.0f});
        ASSERT_EQ(game_->Overlay(), MENU_POPCORN);
        WatchTheDialogsVideo();
        CloseDialogs();
    }
    // The dancer comes by; once she stands, a tap opens her dialog and its video starts the dance.
    void StartTheBellyDanceWithAVideo() {
        for (int waits = 0; waits < 20 && Main().GetBellyDancer()->GetState() != BellyDancerState::Idle; ++waits)
            game_->Wait(0.5);
        ASSERT_EQ(Main().GetBellyDancer()->GetState(), BellyDancerState::Idle);
        Tap(OnScreen(Main().GetBellyDancer()) + Vec2{0.0f, 150.0f});
        ASSERT_EQ(game_->Overlay(), MENU_BELLY_DANCE);
        WatchTheDialogsVideo();
    }
    // What the dance left on her stack is collected by the tap the hint asks for.
    void CollectTheDancersStack() {
        if (!Main().GetBellyDancer()->CanCollectVirusesFromStack()) return;
        game_->Wait(2.0);
        Tap(OnScreen(Main().HUD().HUDCollectHintBack));
        EXPECT_FALSE(Main().GetBellyDancer()->CanCollectVirusesFromStack());
    }
    // The player reads the dialog and closes it, as its close sprite or its one button offers.
    void CloseDialog() {
        game_->Wait(0.5);
        if (game_->Overlay() == MENU_FEED) return FeedWithAVideo();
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
    // Closes what comes up, but leaves the dialog that the player waits for (an EMenuId) for the test to read.
    void CloseDialogs(int waitFor = -1) {
        for (int tries = 0; tries < 5 && game_->Overlay() && *game_->Overlay() != waitFor; ++tries) CloseDialog();
    }
    // A touch on the plot for sale, then on the first zombie that the picker offers.
    void ChooseZombieFor(int plot) {
        Tap(Main().GetZombiePlotPosition(plot));
        ASSERT_EQ(game_->Overlay(), MENU_CHOOSE_ZOMBIE);
        game_->Wait(0.5);
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.layer != MENU_CHOOSE_ZOMBIE || entry.image.find("_head.png") == std::string::npos) continue;
            Tap(Centre(entry));
            // Chosen: the picker goes, and the game may ask something next.
            if (game_->Overlay() != MENU_CHOOSE_ZOMBIE) return CloseDialogs();
        }
        FAIL() << "no zombie to choose for plot " << plot;
    }
    // Taps on every plot whose stack is full, for a while or until the dialog that the player waits for comes up.
    void Collect(double seconds, int waitFor = -1) {
        for (double t = 0.0; t < seconds; t += 0.3) {
            game_->Wait(0.3);
            if (game_->Overlay() == waitFor) return;
            if (game_->Overlay()) CloseDialogs(waitFor);
            if (game_->Overlay() == waitFor) return;
            for (int plot = 0; plot < kPlotCount; ++plot) {
                const ZombiePlot* zombiePlot = Main().GetZombiePlot(plot);
                if (zombiePlot->IsActive() && !zombiePlot->IsVirusStackEmpty()) Tap(Main().GetZombiePlotPosition(plot));
            }
        }
    }
    void CollectUntilStep(TutorialStep step, double most) {
        for (double t = 0.0; Step() < step && t < most; t += 3.0) Collect(3.0);
    }
    // In the spawn mode the player holds each plot's button down, which buys faster and faster.
    void SpawnAll(double holdSeconds) {
        CloseDialogs();
        Tap(OnScreen(Main().HUD().HUDSpawnButton));
        if (Main().GetGameMode() != GameMode::Spawn) return;
        // The buttons slide in.
        game_->Wait(0.5);
        for (int plot = 0; plot < kPlotCount; ++plot) {
            // A dialog may come up meanwhile (a feature of the new plot announces itself).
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
    // A night away; back, the player reads the welcome and feeds the zombies when they starve.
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
};

}  // namespace harness
