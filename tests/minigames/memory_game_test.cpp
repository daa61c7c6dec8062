// The epic memory game played by touches: the free first game, pairs in a row paying 1, 3 and 5 coins, the
// shuffles, the full clear and the wait for the next free game; and what closing it mid-game leaves behind.
#include "features/feature_game.h"

#include <map>
#include <random>

#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/label.h"
#include "minigames/memory/epic_memory_game_layer.h"
#include "minigames/memory/memory_rules.h"

namespace {

using features_test::FeatureGame;
using Game = EpicMemoryGameLayer;

// Cells are numbered row by row, and the helpers read the layer's own pictures and states to
// decide what to tap, so the tests need not know the deal.
class MemoryGame : public FeatureGame {
protected:
    // Looked up on each call, so no test keeps a reference across a reopening. It also answers
    // after another menu has taken the screen, which the hiding test relies on.
    static Game& Layer() {
        return *dynamic_cast<Game*>(GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_EPIC_MEMORY_GAME));
    }
    // A cell becomes row cell / kColumns and column cell % kColumns, so cells 0, 1 and 2 lie side
    // by side in row 0.
    void TapCard(int cell) { game_->Tap(Layer().GetCardPosition(cell / memory::kColumns, cell % memory::kColumns)); }
    // Turns the two cards of one pair still lying and waits until the game goes on.
    void FindAPair() {
        // Grouping just the face-down cells leaves out the pairs already found; the map's order
        // then picks the lowest picture number still lying.
        std::map<int, std::vector<int>> cells;
        for (int cell = 0; cell < memory::kCells; ++cell)
            if (Layer().GetCardState(cell / memory::kColumns, cell % memory::kColumns) == Game::FACE_DOWN)
                cells[Layer().GetCardPicture(cell / memory::kColumns, cell % memory::kColumns)].push_back(cell);
        ASSERT_FALSE(cells.empty());
        const std::vector<int>& pair = cells.begin()->second;
        // If one card of the pair were already face up, a single cell would be listed here, and
        // the helper would stop before tapping.
        ASSERT_EQ(pair.size(), 2u);
        TapCard(pair[0]);
        TapCard(pair[1]);
        // The frame limit ends the wait even if the state never leaves PAIR_FOUND. A shuffle may
        // be running on return, so a caller that goes on past the third pair has to wait it out.
        for (int frame = 0; frame < 600 && Layer().GetState() == Game::PAIR_FOUND; ++frame)
            game_->Wait(harness::Harness::kFrame);
    }
    int Coins() { return Main().State().wallet.EpicCoins; }
    // The darkened plate behind "Shuffling..." is drawn after every card.
    bool TheShuffleBackdropCoversTheCards() {
        // The dump is read as draw order: a card listed after the backdrop would be painted over
        // it. The prefix matches card backs and pictures alike.
        bool cardAfterBackdrop = false;
        bool backdrop = false;
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.image == "label2.png") backdrop = true;
            const bool card = entry.image.rfind("ui_memgame_card_", 0) == 0;
            if (backdrop && card) cardAfterBackdrop = true;
        }
        // The first condition keeps a dump without a backdrop from passing.
        return backdrop && !cardAfterBackdrop;
    }
};

}  // namespace

TEST_F(MemoryGame, TheFreeGameIsPlayedToTheLastPair) {
    Launch();
    Open(MENU_EPIC_MEMORY_GAME);
    ASSERT_EQ(Layer().GetState(), Game::DEALT);
    int cards = 0;
    for (const engine::DumpEntry& entry : game_->Dump()) cards += entry.image == "ui_memgame_card_back.png";
    EXPECT_EQ(cards, 24);
    game_->Wait(5.0);
    EXPECT_EQ(Layer().GetState(), Game::DEALT);  // the clock waits for the first tap

    const int coins = Coins();
    FindAPair();
    EXPECT_EQ(Layer().GetTries(), 1);
    // The clock test shows a game over by 40.5 s, so more than 39 s left means the five idle
    // seconds were not counted.
    EXPECT_GT(Layer().GetTimeLeft(), 39.0f);
    FindAPair();
    FindAPair();
    EXPECT_EQ(Layer().GetCoinsCollected(), 1 + 3 + 5);
    game_->Wait(0.1);
    // The third pair in a row brings the shuffle, which is why the loop below waits out SHUFFLING
    // before it looks for cards.
    EXPECT_EQ(Layer().GetState(), Game::SHUFFLING);
    EXPECT_TRUE(Shows("Shuffling... Please wait."));
    EXPECT_TRUE(TheShuffleBackdropCoversTheCards());
    game_->Wait(0.5);
    // The collected count holds the 9 at once, but the wallet is read 0.6 s later, when the coins
    // have landed.
    EXPECT_EQ(Coins(), coins + 9);  // each pair's coins landed on the counter

    auto score = Main().State().online.Score;
    for (int pair = 3; pair < memory::kPairs; ++pair) {
        while (Layer().GetState() == Game::SHUFFLING) game_->Wait(harness::Harness::kFrame);
        // Read again before each pair, so that after the loop it holds the score just before the
        // last one and the 1000 is measured across that pair alone.
        score = Main().State().online.Score;
        FindAPair();
    }
    ASSERT_EQ(Layer().GetState(), Game::FINISHED);
    EXPECT_EQ(Layer().GetTitleLabel()->GetString(), "BRAVO! YOU FOUND ALL PAIRS!");
    // Twelve pairs without a miss pay 1 + 3 + 5 + ... + 23 = 12 * 12 = 144; a mismatch on the way
    // would lower the sum.
    EXPECT_EQ(Layer().GetCoinsCollected(), 144);
    EXPECT_TRUE(Shows("You collected 144"));
    EXPECT_TRUE(Shows("in 12 tries"));
    EXPECT_EQ(Main().State().online.Score, score + 1000);
    game_->Wait(1.2);
    EXPECT_EQ(Coins(), coins + 144);
    // Comparing just the start leaves the seconds open, since they depend on how long the waits
    // above took.
    EXPECT_EQ(Layer().GetNextFreeLabel()->GetString().rfind("Next free play in: 7h 59m", 0), 0u)
        << Layer().GetNextFreeLabel()->GetString();
    EXPECT_TRUE(Shows("Play now for 5"));
}

TEST_F(MemoryGame, AMismatchTurnsBothBackAndResetsTheStreak) {
    Launch();
    Open(MENU_EPIC_MEMORY_GAME);
    int first = 0;
    // A picture lies on two cards, so the search moves on by one card at most and ends at column 1
    // or 2.
    int other = 1;
    while (Layer().GetCardPicture(0, other) == Layer().GetCardPicture(0, first)) ++other;
    TapCard(first);
    TapCard(other);
    EXPECT_EQ(Layer().GetCardState(0, first), Game::FACE_UP);
    TapCard(2);  // ignored while the two are up
    // Cell 2 is a third card if other is 1, or the second card itself if other is 2; in both cases
    // the count of tries must stay at one.
    EXPECT_EQ(Layer().GetTries(), 1);
    game_->Wait(0.8);
    EXPECT_EQ(Layer().GetCardState(0, first), Game::FACE_DOWN);
    EXPECT_EQ(Layer().GetCardState(0, other), Game::FACE_DOWN);
    FindAPair();
    EXPECT_EQ(Layer().GetCoinsCollected(), 1);
}

TEST_F(MemoryGame, TheClockRunsOutAndTheNextGameCostsGold) {
    // Five gold is the price of exactly one game, so the wallet must end at 0.
    Launch({{"Gold", "5"}});
    Open(MENU_EPIC_MEMORY_GAME);
    TapCard(0);
    // The tap before this starts the clock: 30.5 s in, the ticking must be heard, and another 10 s
    // goes past the end.
    game_->Wait(30.5);
    EXPECT_TRUE(Layer().IsTickTockPlaying());
    game_->Wait(10.0);
    EXPECT_EQ(Layer().GetState(), Game::FINISHED);
    EXPECT_FALSE(Layer().IsTickTockPlaying());
    EXPECT_EQ(Layer().GetTitleLabel()->GetString(), "GAME OVER!");

    std::string error;
    // Another menu takes the screen first, so that the game is really opened anew; with its free
    // game used it now shows the INTRO instead of a deal.
    ASSERT_TRUE(game_->Show(MENU_CREDITS, &error)) << error;
    Open(MENU_EPIC_MEMORY_GAME);
    ASSERT_EQ(Layer().GetState(), Game::INTRO);
    EXPECT_EQ(Layer().GetTitleLabel()->GetString(), "EPIC MEMORY GAME");
    TapText("Play now for 5");
    EXPECT_EQ(Layer().GetState(), Game::DEALT);
    EXPECT_EQ(Main().State().wallet.Gold, 0);
}

TEST_F(MemoryGame, AWatchedTrailerDealsOneMoreGameOncePerFreePeriod) {
    // The next free game is an hour ahead, so opening stops at the INTRO, and the flag is what
    // lets the trailer be offered there.
    Launch({{"NextFreeEpicMemGameTime", std::to_string(features_test::kNow + 3600.0)},
            {"EpicMemoryGameCanPlayAgainWithVideoAd", "true"}});
    Open(MENU_EPIC_MEMORY_GAME);
    ASSERT_EQ(Layer().GetState(), Game::INTRO);
    const long long score = Main().State().online.Score;
    TapText("Watch a trailer and play again");
    game_->Wait(6.0);  // the trailer
    EXPECT_EQ(Layer().GetState(), Game::DEALT);
    // Watching uses up the flag, which is why the reopening below no longer offers the trailer.
    EXPECT_FALSE(Main().State().tickets.EpicMemoryGameCanPlayAgainWithVideoAd);
    EXPECT_EQ(Main().State().online.Score, score + 30);

    // The game is lost at its deal by closing; the next opening offers no trailer until the free game comes.
    std::string error;
    ASSERT_TRUE(game_->Show(MENU_CREDITS, &error)) << error;
    Open(MENU_EPIC_MEMORY_GAME);
    ASSERT_EQ(Layer().GetState(), Game::INTRO);
    EXPECT_FALSE(Shows("Watch a trailer and play again"));
    EXPECT_TRUE(Shows("Play now for 5"));
}

TEST_F(MemoryGame, HiddenInItsLastSecondsTheGameFallsSilentAndItsCoinsStillLand) {
    Launch();
    Open(MENU_EPIC_MEMORY_GAME);
    const int coins = Coins();
    TapCard(0);
    game_->Wait(30.5);
    ASSERT_TRUE(Layer().IsTickTockPlaying());
    // Card 0's pair: its coin is on its way when the welcome-back dialog takes the game's place.
    int partner = 1;
    while (Layer().GetCardPicture(partner / memory::kColumns, partner % memory::kColumns) !=
           Layer().GetCardPicture(0, 0))
        ++partner;
    TapCard(partner);
    // Long enough for the pair to be recognised, short enough that its coin has not yet landed
    // when the dialog comes.
    game_->Wait(0.4);
    std::string error;
    ASSERT_TRUE(game_->Show(MENU_WELCOME_BACK, &error)) << error;
    EXPECT_FALSE(Layer().IsTickTockPlaying());
    game_->Wait(1.0);
    // The coin must reach the wallet although the layer that sent it is hidden.
    EXPECT_EQ(Coins(), coins + 1);
}

// Back from the background in the middle of a game: the game runs on to its end, and the welcome back of the
// time away comes when it closes.
TEST_F(MemoryGame, AGameUnderWayKeepsTheScreenAndTheWelcomeBackWaitsForIt) {
    // An automated plot, to make something while the game is away.
    Launch(With(Plots(1, 5), {{"PurchasedPlotVirusUpgrades0", "0"}, {"ZombiePlot0_VirusProductionTimeLeft", "0.5"}}));
    game_->Wait(1.0);
    Open(MENU_EPIC_MEMORY_GAME);
    TapCard(0);
    ASSERT_EQ(Layer().GetState(), Game::PLAYING);
    game_->Away(3600.0);
    EXPECT_EQ(game_->Overlay(), MENU_EPIC_MEMORY_GAME);
    EXPECT_EQ(Layer().GetState(), Game::PLAYING);
    // A full game's length plus a second is enough to end it, however much had been played before
    // going away.
    game_->Wait(Game::kGameSeconds + 1.0);
    ASSERT_EQ(Layer().GetState(), Game::FINISHED);
    EXPECT_EQ(game_->Overlay(), MENU_EPIC_MEMORY_GAME);
    GameApp::sharedGameManager()->GetMenuScene()->HideOverlayMenu(false);
    game_->Wait(0.1);
    EXPECT_EQ(game_->Overlay(), MENU_WELCOME_BACK);
    // The dialog tells the 3600 s spent away, one hour exactly; the time the game then ran on is
    // not added.
    EXPECT_TRUE(Shows("0 days, 1 hours, 0 mins, 0 secs"));
}

TEST(MemoryRules, TheDealHoldsTwelvePairsAndShufflesMoveEveryCard) {
    // The fixed seed gives the same deal and the same shuffle on each run.
    std::mt19937 generator(7);
    // Clearing the top bit of the 32-bit draw keeps the cast from giving a negative number.
    const memory::RandomSource next = [&generator] { return static_cast<int>(generator() & 0x7fffffff); };
    const memory::Deal deal = memory::DealCards(next);
    std::map<int, int> counts;
    for (int picture : deal) ++counts[picture];
    EXPECT_EQ(counts.size(), 12u);
    for (const auto& [picture, count] : counts) {
        EXPECT_EQ(count, 2) << picture;
        EXPECT_TRUE(picture >= 0 && picture < memory::kPictures);
    }
    // Pictures count from 0 but their file names from 01, so picture 21 is icon22.
    EXPECT_EQ(memory::GetCardPictureName(0), "ui_memgame_card_icon01.png");
    EXPECT_EQ(memory::GetCardPictureName(21), "ui_memgame_card_icon22.png");

    std::array<bool, memory::kCells> lying{};
    // Puts 18 cards down with a gap at each fourth cell: 0, 1, 2 stay in place, 3 becomes 4, and
    // 17 becomes 22, leaving 3, 7, 11 and so on empty.
    for (int cell = 0; cell < 18; ++cell) lying[static_cast<std::size_t>(cell * 4 / 3)] = true;
    const auto targets = memory::ShuffleTargets(lying, next);
    std::array<bool, memory::kCells> taken{};
    for (int cell = 0; cell < memory::kCells; ++cell) {
        const int target = targets[static_cast<std::size_t>(cell)];
        if (!lying[static_cast<std::size_t>(cell)]) {
            EXPECT_EQ(target, -1);
            continue;
        }
        EXPECT_NE(target, cell);
        // A failed range check must stop the test here, because target is used as an index next.
        ASSERT_TRUE(target >= 0 && target < memory::kCells);
        EXPECT_FALSE(taken[static_cast<std::size_t>(target)]) << target;
        // Marking the targets shows that no two cards are sent to the same cell.
        taken[static_cast<std::size_t>(target)] = true;
    }
    // The n-th pair in a row pays 2n - 1 coins, so the twelfth pays 23.
    const std::pair<int, int> coins[] = {{1, 1}, {2, 3}, {3, 5}, {12, 23}};
    for (const auto& [streak, paid] : coins) EXPECT_EQ(memory::GetPairCoins(streak), paid);
}
