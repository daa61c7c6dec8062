// The wheel played through the harness: a circular swipe spends a spin, the wheel stops under the pointer, and
// the prize it shows is paid once, also when the wheel is closed before the tap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "farm/item_collect.h"
#include "harness/harness.h"
#include "mainscreen/farm_pools.h"
#include "mainscreen/main_layer.h"
#include "minigames/wheel/spin_and_win_layer.h"

namespace {
namespace fs = std::filesystem;

// Each test gets its own game and data directory, with the tutorial step and three spins set
// before launch and the wheel already open and ready for a swipe.
class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's data, and
        // the removal that follows clears what an earlier run with the same id left behind.
        dir_ = fs::temp_directory_path() / ("moldacre-wheel-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        harness::DriveOptions options;
        options.dataDir = dir_.string();
        game_ = std::make_unique<harness::Harness>(options);
        game_->Set("CurrentTutorialStep", "13");
        game_->Set("SpinAndWinSpinsCount", "3");
        std::string error;
        ASSERT_TRUE(game_->Launch(&error)) << error;
        ASSERT_TRUE(game_->Show(MENU_SPIN_AND_WIN, &error)) << error;
        // Lets the opening draw finish, since the tests expect READY from their first line.
        game_->Wait(3.0);
    }
    void TearDown() override {
        // The game goes first, so that nothing still uses the directory when it is deleted.
        game_.reset();
        fs::remove_all(dir_);
    }

    // Fetched anew on each call; the tests also ask it for the landed slot after the wheel has
    // been closed.
    static SpinAndWinLayer& Layer() {
        auto* layer = GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_SPIN_AND_WIN);
        return *dynamic_cast<SpinAndWinLayer*>(layer);
    }
    static GameState& State() { return MainLayer::InMenuScene()->State(); }

    // The whole text must match, so "1 spin" is not found in "1 spins".
    bool Shows(const std::string& text) {
        for (const engine::DumpEntry& entry : game_->Dump())
            if (entry.text == text) return true;
        return false;
    }
    // The prizes riding on the wheel.
    int PrizeIcons() {
        int icons = 0;
        for (const engine::DumpEntry& entry : game_->Dump())
            icons +=
                entry.layer == MENU_SPIN_AND_WIN && entry.tag == -1 && entry.image.starts_with("spinandwin_reward_");
        return icons;
    }
    // One clockwise turn around the wheel in about `seconds`.
    void Swipe(double seconds) {
        // The finger's path is centred on the wheel's own position, as the turn is made around
        // that point.
        const engine::Vec2 centre = Layer().GetWheel()->GetPosition();
        constexpr int kSteps = 12;
        auto at = [&](int i) {
            // Starts at the top (90 degrees) and falls by 30 degrees a step: i = 3 is on the
            // right, i = 6 at the bottom, and i = 12 is back at the top.
            const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * i / kSteps;
            return centre + engine::Vec2{std::cos(angle), std::sin(angle)} * 300.0f;
        };
        game_->Press(at(0));
        for (int i = 1; i <= kSteps; ++i) {
            // The wait comes before the move, so time passes between touches and the swipe has a
            // speed: 0.3 s for the turn is 1200 degrees a second, 2 s is 180.
            game_->Wait(seconds / kSteps);
            game_->Move(at(i));
        }
        game_->Release(at(kSteps));
    }

    fs::path dir_;
    std::unique_ptr<harness::Harness> game_;
};

}  // namespace

TEST_F(Wheel, AFastSwipeSpendsASpinAndTheTapPaysThePrizeUnderThePointer) {
    ASSERT_EQ(Layer().GetState(), SpinAndWinLayer::READY);
    EXPECT_TRUE(Shows("3 spins"));
    EXPECT_TRUE(Shows("Spin the roulette!"));
    EXPECT_EQ(PrizeIcons(), 9);
    Swipe(0.3);
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::SPINNING);
    EXPECT_EQ(State().tickets.SpinAndWinSpinsCount, 2);
    EXPECT_TRUE(Shows("2 spins"));
    // The two waits bracket the spin's length: still turning 4.8 s after the release, stopped by
    // 5.5 s.
    game_->Wait(4.8);
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::SPINNING);
    game_->Wait(0.7);
    ASSERT_EQ(Layer().GetState(), SpinAndWinLayer::PRIZE_SHOWN);
    const int landed = Layer().GetLandedSlot();
    // The slot the layer reports must agree with the one worked out from the angle at which the
    // wheel is drawn.
    EXPECT_EQ(landed, wheel::GetLandedSlot(Layer().GetWheel()->GetRotation()));

    // A copy, taken before the tap; the later `after` is a reference to the live wallet.
    const Wallet before = State().wallet;
    const int prize = Layer().GetSlotPrize(landed);
    game_->Tap(Layer().GetWheel()->GetPosition());
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::COLLECTED);
    const Wallet& after = State().wallet;
    // The test does not choose the prize, so a change in any of these places counts as payment.
    // Boxes, corn and extras are compared with empty, as they lie outside the copied wallet.
    const bool paid = after.Gold != before.Gold || after.AnimalCards != before.AnimalCards ||
                      after.EpicCoins != before.EpicCoins || !(after.Viruses == before.Viruses) ||
                      State().progress.UnclaimedZomboxCount > 0 || State().feeding.Corn > 0 ||
                      State().cocktails.ExtrasOnStack != decltype(State().cocktails.ExtrasOnStack){};
    // A virus prize passes even when the wallet's viruses have not changed.
    EXPECT_TRUE(paid || wheel::GetPrize(prize)->payout == wheel::Payout::Viruses) << prize;
    // The pick-up tells the amount: a count with "+", viruses as the amount alone.
    const auto& pickUps = MainLayer::InMenuScene()->GetPools().itemCollects.Active();
    ASSERT_FALSE(pickUps.empty());
    const std::string text = pickUps.back()->GetLabel()->GetString();
    // Holds in both directions: viruses must lack the plus sign and other prizes must have it.
    EXPECT_EQ(text.rfind('+', 0) == 0, wheel::GetPrize(prize)->payout != wheel::Payout::Viruses) << text;
    if (wheel::GetPrize(prize)->payout == wheel::Payout::Gold) {
        EXPECT_EQ(after.Gold - before.Gold, wheel::GetPrize(prize)->amount);
    }

    game_->Wait(1.1);  // a second to the new draw
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::DRAWING);
    game_->Wait(1.4);  // 1.2 s of icons popping in
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::READY);
    EXPECT_EQ(PrizeIcons(), 9);
}

TEST_F(Wheel, WithNoSpinLeftTheFreeSpinIsClaimedWithATrailer) {
    State().tickets.SpinAndWinSpinsCount = 0;
    State().timers.NextFreeSpinAndWinTime = 0.0;
    // Closing and showing the wheel again makes it open with the spins and timer just set; a
    // free-spin time of 0 is already past.
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    std::string error;
    ASSERT_TRUE(game_->Show(MENU_SPIN_AND_WIN, &error)) << error;
    game_->Wait(3.0);
    EXPECT_TRUE(Shows("0 spins"));
    EXPECT_TRUE(Shows("Claim your spin!"));
    EXPECT_TRUE(Shows("Watch a trailer to claim your free spin"));
    std::optional<engine::DumpEntry> claim;
    for (const engine::DumpEntry& entry : game_->Dump())
        if (entry.text == "Claim") claim = entry;
    ASSERT_TRUE(claim);
    // Taps the middle of the text's box: its origin plus half its size on both axes.
    game_->Tap({claim->box.origin.x + claim->box.size.width / 2, claim->box.origin.y + claim->box.size.height / 2});
    game_->Wait(6.0);  // the trailer
    EXPECT_EQ(State().tickets.SpinAndWinSpinsCount, 1);
    EXPECT_TRUE(Shows("1 spin"));
    EXPECT_TRUE(Shows("Spin the roulette!")) << "the claim is made: the message asks for the swipe";
    EXPECT_FALSE(Shows("Claim your spin!"));
    EXPECT_TRUE(Shows("FREE SPIN IN"));
    bool countdown = false;
    // The seconds are left open; just under twelve hours remain once the trailer has run.
    for (const engine::DumpEntry& entry : game_->Dump()) countdown |= entry.text.starts_with("11h 59m ");
    EXPECT_TRUE(countdown);
    // The next free spin is half a day away; the spin itself can be used at once.
    Swipe(0.3);
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::SPINNING);
    EXPECT_EQ(State().tickets.SpinAndWinSpinsCount, 0);
}

TEST_F(Wheel, ASlowSwipeSpendsNothing) {
    // The same full turn as the fast swipe, so speed alone makes the difference.
    Swipe(2.0);
    EXPECT_EQ(Layer().GetState(), SpinAndWinLayer::READY);
    EXPECT_EQ(State().tickets.SpinAndWinSpinsCount, 3);
}

TEST_F(Wheel, ClosedDuringTheSpinThePrizeIsPaidOnce) {
    State().wallet.Gold = 0;
    Swipe(0.3);
    // Read after the swipe but before closing, so the difference below is what the closing paid.
    const int gold = State().wallet.Gold;
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    game_->Wait(0.5);
    const wheel::Prize* prize = wheel::GetPrize(Layer().GetSlotPrize(Layer().GetLandedSlot()));
    ASSERT_NE(prize, nullptr);
    // The amount can be checked against the wallet's gold just when the wheel happened to land on
    // gold.
    if (prize->payout == wheel::Payout::Gold) {
        EXPECT_EQ(State().wallet.Gold, gold + prize->amount);
    }
    // Copied after the first payment, so the second hide is measured against it.
    const Wallet paid = State().wallet;
    // A second hide pays nothing more.
    Layer().OnHide();
    EXPECT_EQ(State().wallet.Gold, paid.Gold);
    EXPECT_EQ(State().wallet.AnimalCards, paid.AnimalCards);
    EXPECT_EQ(State().tickets.SpinAndWinSpinsCount, 2);
}

TEST_F(Wheel, ToTheBackgroundDuringTheSpinThePrizeIsPaidBeforeTheSave) {
    State().wallet.Gold = 0;
    Swipe(0.3);
    ASSERT_EQ(Layer().GetState(), SpinAndWinLayer::SPINNING);
    game_->Away(30.0);
    // The state reached on return is left open; what matters is that the spin is over and its
    // prize settled.
    EXPECT_NE(Layer().GetState(), SpinAndWinLayer::SPINNING);
    const wheel::Prize* prize = wheel::GetPrize(Layer().GetSlotPrize(Layer().GetLandedSlot()));
    ASSERT_NE(prize, nullptr);
    const Wallet paid = State().wallet;
    if (prize->payout == wheel::Payout::Gold) {
        EXPECT_EQ(paid.Gold, prize->amount);
    }
    // Compares what was stored with the live wallet: a prize paid after the save would show up as
    // a difference here.
    for (const auto& [key, value] : {std::pair{"Gold", paid.Gold},
                                     {"AnimalCards", paid.AnimalCards},
                                     {"EpicCoins", paid.EpicCoins},
                                     {"SpinAndWinSpinsCount", 2}})
        EXPECT_EQ(game_->Get(key).value_or("0"), std::to_string(value)) << key;  // zero is not stored
    // The tap that would have collected it pays nothing more.
    game_->Wait(0.5);
    // With gold set to 0 at the start, a second payment of a gold prize would double the amount.
    game_->Tap(Layer().GetWheel()->GetPosition());
    EXPECT_EQ(State().wallet.Gold, paid.Gold);
}
