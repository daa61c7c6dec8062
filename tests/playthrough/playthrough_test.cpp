// The whole game played by touches and time away alone: from an empty store through the tutorial to an
// extraction, sacrifices, all nine plots, a daily reward, every mini-game, a pet and a war season, as a player who
// reads the screen and taps what it offers.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "app/menu_item_tags.h"
#include "app/menu_scene.h"
#include "app/menu_table.h"
#include "engine/dump.h"
#include "engine/sprite.h"
#include "farm/belly_dancer.h"
#include "farm/zombie_plot.h"
#include "features/pets/pet.h"
#include "features/popcorn/popcorn_stand.h"
#include "harness/farm_player.h"
#include "mainscreen/hud/farm_scene.h"
#include "mainscreen/main_layer.h"
#include "menu/main_menu_layer.h"
#include "minigames/memory/epic_memory_game_layer.h"
#include "minigames/memory/memory_rules.h"
#include "online/multiplayer/multiplayer_layer.h"
#include "online/multiplayer/tab_mp_war.h"
#include "online/rival_players.h"
#include "toolkit/my_menu_item.h"

namespace {
using engine::Vec2;

constexpr double kHour = 3600.0;
constexpr double kDay = 24 * kHour;
constexpr int kCutsPerPlot = 5;
// The player sacrifices when the altar offers this many times the heads they have.
constexpr int kSacrificeGain = 3;
// About five hundred days of play bring the ninth plot.
constexpr int kMostDaysToNinePlots = 800;
// The first pet's price in gold.
constexpr int kPetPrice = 15;
constexpr double kSeason = 7 * kDay;
// The main loop sends a changed score at most once a minute.
constexpr double kScoreSubmitPause = 61.0;
constexpr const char* kPlayerName = "Brainy";
// Two rivals end the season ahead of the player, one behind: third place, a trophy and three rewards.
constexpr int kRivalsAhead = 2;
constexpr int kThirdPlace = kRivalsAhead + 1;
constexpr int kThirdPlaceGold = 10;
constexpr int kThirdPlaceZomboxes = 10;
constexpr int kThirdPlaceSpins = 3;

class Playthrough : public harness::FarmPlayerTest {
protected:
    void SetUp() override { Start("playthrough", {desktop::ServerChoice::Kind::Embedded, {}}); }
    void TearDown() override {
        rivals_.Clear();
        FarmPlayerTest::TearDown();
    }

    static int PlotsUnlocked() { return Main().State().progress.ZombiePlotsUnlocked; }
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
    bool TapInDialog(int tag) {
        const auto entry = FindInDialog(tag);
        if (entry) Tap(Centre(*entry));
        return entry.has_value();
    }
    // The memory game: the player remembers every card turned and turns each pair it knows.
    void PlayMemoryGame() {
        auto& layer = *dynamic_cast<EpicMemoryGameLayer*>(
            GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_EPIC_MEMORY_GAME));
        for (int pairs = 0; pairs < memory::kPairs && layer.GetState() != EpicMemoryGameLayer::FINISHED; ++pairs) {
            while (layer.GetState() == EpicMemoryGameLayer::SHUFFLING) game_->Wait(harness::Harness::kFrame);
            std::map<int, std::vector<int>> cells;
            for (int cell = 0; cell < memory::kCells; ++cell) {
                const int row = cell / memory::kColumns;
                const int column = cell % memory::kColumns;
                if (layer.GetCardState(row, column) == EpicMemoryGameLayer::FACE_DOWN)
                    cells[layer.GetCardPicture(row, column)].push_back(cell);
            }
            ASSERT_FALSE(cells.empty());
            for (const int cell : cells.begin()->second)
                game_->Tap(layer.GetCardPosition(cell / memory::kColumns, cell % memory::kColumns));
            for (int frame = 0; frame < 600 && layer.GetState() == EpicMemoryGameLayer::PAIR_FOUND; ++frame)
                game_->Wait(harness::Harness::kFrame);
        }
        EXPECT_EQ(layer.GetState(), EpicMemoryGameLayer::FINISHED);
        game_->Wait(1.5);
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
        CollectUntilStep(TutorialStep::SpawnMoreZombies, 30.0);
        Tap(OnScreen(Main().HUD().HUDSpawnButton));
        for (int spawns = 0; spawns < 5 && Main().HUD().LevelUpButtons[0]->IsEnabled(); ++spawns)
            Tap(OnScreen(Main().HUD().LevelUpButtons[0]));
        Tap(OnScreen(Main().HUD().HUDCloseButton));
        CollectUntilStep(TutorialStep::SpawnOnSecondPlot, 120.0);
        ChooseZombieFor(1);
        CollectUntilStep(TutorialStep::AutomateFirstPlot, 300.0);
        BuyBestUpgrades();
        ASSERT_EQ(Step(), TutorialStep::ServePopcorn);
        ServePopcornWithAVideo();
        ASSERT_EQ(Step(), TutorialStep::Collect100KViruses);
        for (int day = 0; day < 10 && Step() < TutorialStep::WatchBellyDance; ++day) PlayADay(8 * kHour);
        ASSERT_EQ(Step(), TutorialStep::WatchBellyDance);
        // The dancer: her dialog, its video, thirty seconds of swipes, and her stack under the hint.
        StartTheBellyDanceWithAVideo();
        ASSERT_EQ(Step(), TutorialStep::Collect20MViruses);
        Collect(31.0);
        CollectTheDancersStack();
        for (int day = 0; day < 60 && Step() < TutorialStep::Done; ++day) PlayADay(20 * kHour);
        ASSERT_EQ(Step(), TutorialStep::Done);
    }

    // One cut: a touch that begins on the plot.
    void Cut(int plot) {
        const Vec2 at = Main().GetZombiePlotPosition(plot);
        game_->Press(at);
        game_->Release(at);
    }
    void TapHUD(const engine::Node* button) { Tap(OnScreen(button)); }
    // The picker shows the pets not yet bought as silhouettes; the player taps one that is in colour.
    bool TapOwnedPet() {
        for (const engine::DumpEntry& entry : game_->Dump()) {
            if (entry.layer == MENU_CHOOSE_PET && entry.image.rfind("ui_pet_", 0) == 0 &&
                entry.image.find("silhouette") == std::string::npos) {
                Tap(Centre(entry));
                return true;
            }
        }
        return false;
    }
    // The cinema shows its trailer for a ticket and pays in gold; with no ticket left the player sleeps a night.
    void WatchATrailer() {
        CloseDialogs();
        TapHUD(Main().FarmScene().RuruzivuraSign);
        game_->Wait(0.5);
        if (game_->Overlay() == MENU_RURUZIVURA && TapInDialog(MENU_ITEM_WATCH_VIDEO)) game_->Wait(6.0);
        CloseDialogs();
        if (Main().State().tickets.RuruzivuraTickets == 0) Sleep(20 * kHour);
    }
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

    // The window opens a player without a name on its friends tab. The war tab asks for a profile, and the player
    // gives itself a name in the settings tab.
    void NameThePlayer() {
        CloseDialogs();
        TapHUD(Main().HUD().HUDMultiplayerButton);
        ASSERT_EQ(game_->Overlay(), MENU_MULTIPLAYER);
        game_->Wait(0.5);
        ASSERT_TRUE(TapIfShown("WAR"));
        EXPECT_TRUE(
            Find("To participate in wars and claim rewards, you need to either connect to Facebook or setup "
                 "your player profile!"));
        ASSERT_TRUE(TapIfShown("Edit player profile"));
        EXPECT_TRUE(Find("you need to set profile name"));
        ASSERT_TRUE(TapIfShown("", "icon_edit.png"));
        game_->Type(kPlayerName);
        ASSERT_TRUE(TapIfShown("Okay"));
        game_->Wait(1.0);
        EXPECT_EQ(Main().Server().Profile().PlayerName, kPlayerName);
        EXPECT_TRUE(Find(kPlayerName));
        CloseDialogs();
    }
    // Play as the farm offers it, until the main loop has sent the score.
    void EarnWarPoints() {
        Collect(3.0);
        SpawnAll(2.0);
        game_->Wait(kScoreSubmitPause);
        CloseDialogs();
    }

    int sacrifices_ = 0;
    mptest::RivalPlayers rivals_;
};

TEST_F(Playthrough, FromAnEmptyStoreToNinePlotsADailyRewardEveryMiniGameAPetAndAWarSeason) {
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
        if (Main().Model().CalcSacrificeZombieHeads() >= Main().State().wallet.ZombieHeads * kSacrificeGain)
            SacrificeIfOffered();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(ActivePlots(), kPlotCount);
    ASSERT_EQ(PlotsUnlocked(), kPlotCount);
    EXPECT_GT(sacrifices_, 1);

    // The daily reward, from the calendar's button in the main menu, by the embedded server's date.
    CloseDialogs();
    TapHUD(Main().HUD().HUDMenuButton);
    ASSERT_EQ(game_->Overlay(), MENU_MAIN_MENU);
    game_->Wait(0.5);
    ASSERT_TRUE(TapInDialog(MAIN_MENU_TAG_DAILY_REWARDS));
    ASSERT_EQ(game_->Overlay(), MENU_DAILY_REWARDS);
    game_->Wait(0.5);
    // Today's place offers its reward, and the big button pays it.
    EXPECT_TRUE(Find("CLAIM"));
    ASSERT_TRUE(TapIfShown("Claim today's reward!"));
    game_->Wait(1.0);
    EXPECT_TRUE(Main().GetDailyRewardClaimed(0));
    CloseDialogs();

    // Every mini-game, entered by its door on the farm; the memory game is played to its last pair.
    const hud::FarmSceneNodes& farm = Main().FarmScene();
    const std::pair<const engine::Node*, int> doors[] = {
        {farm.SpinAndWinSign, MENU_SPIN_AND_WIN},
        {farm.ArcadeMachine, MENU_EPIC_MEMORY_GAME},
        {farm.BrainCocktailsSign, MENU_BRAIN_COCKTAILS},
    };
    for (const auto& [door, menu] : doors) {
        CloseDialogs();
        ASSERT_TRUE(door->IsVisible()) << menu;
        const engine::Rect box = door->GetBoundingBox();
        Tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        game_->Wait(0.5);
        ASSERT_EQ(game_->Overlay(), menu);
        if (menu == MENU_EPIC_MEMORY_GAME) PlayMemoryGame();
        CloseDialogs();
        EXPECT_EQ(game_->Overlay(), std::nullopt) << menu;
    }

    // A pet: the cinema's trailers pay the gold, the empty pen leads to the pets' page, and the picker puts the
    // bought pet into the pen.
    for (int visits = 0; visits < 40 && Main().State().wallet.Gold < kPetPrice; ++visits) WatchATrailer();
    ASSERT_GE(Main().State().wallet.Gold, kPetPrice);
    CloseDialogs();
    ASSERT_TRUE(TapIfShown("", "pet_silhouette.png"));
    ASSERT_EQ(game_->Overlay(), MENU_MAIN_MENU);
    game_->Wait(0.5);
    ASSERT_TRUE(TapIfShown("Unlock " + std::to_string(kPetPrice)));
    CloseDialogs();
    ASSERT_TRUE(TapIfShown("", "pet_silhouette.png"));
    ASSERT_EQ(game_->Overlay(), MENU_CHOOSE_PET);
    game_->Wait(0.5);
    ASSERT_TRUE(TapOwnedPet());
    EXPECT_TRUE(Main().GetPet()->IsVisible());

    // A war season. The first score after the name learns of the running season; what is earned after it counts.
    NameThePlayer();
    if (HasFatalFailure()) return;
    EarnWarPoints();
    const int season = Main().Server().Profile().WarSeason;
    ASSERT_GT(season, 0);
    EarnWarPoints();
    const int points = Main().Server().Profile().WarScore;
    ASSERT_GT(points, 0);
    ASSERT_EQ(Main().Server().Profile().WarSeason, season);
    // Other players of the same server score in the season too.
    for (int i = 0; i < kRivalsAhead; ++i)
        rivals_.Join("rival-" + std::to_string(i), "Rival" + std::to_string(i), points + 1000 * (kRivalsAhead - i));
    rivals_.Join("straggler", "Straggler", 1);
    // The war tab shows the season's leaderboard, the player in third place.
    CloseDialogs();
    TapHUD(Main().HUD().HUDMultiplayerButton);
    ASSERT_EQ(game_->Overlay(), MENU_MULTIPLAYER);
    game_->Wait(1.0);
    const auto& window =
        *dynamic_cast<MultiplayerLayer*>(GameApp::sharedGameManager()->GetMenuScene()->GetMenuLayer(MENU_MULTIPLAYER));
    const auto& war = static_cast<const TabMPWar&>(*window.GetTab(MP_TAB_WAR));
    ASSERT_EQ(war.GetRowCount(), kThirdPlace + 1);
    EXPECT_EQ(war.GetRow(kThirdPlace - 1).name->GetString(), kPlayerName);
    EXPECT_EQ(war.GetRow(kThirdPlace - 1).rank->GetString(), std::to_string(kThirdPlace));
    CloseDialogs();

    // The season ends while the player is away. Back, the player answers the farm and plays on; the next score
    // brings the final position, and the season-end dialog waits for "Collect".
    game_->Away(kSeason);
    Collect(2 * kScoreSubmitPause, MENU_WAR_SEASON_ENDED);
    ASSERT_EQ(game_->Overlay(), MENU_WAR_SEASON_ENDED);
    game_->Wait(0.5);
    EXPECT_TRUE(Find("WAR SEASON #" + std::to_string(season) + " HAS ENDED"));
    EXPECT_TRUE(Find("#" + std::to_string(kThirdPlace)));
    EXPECT_TRUE(Find("", "award_war_trophy_3rd.png"));
    EXPECT_FALSE(FindInDialog(kCloseTag));
    const int gold = Main().State().wallet.Gold;
    const int zomboxes = Main().State().progress.UnclaimedZomboxCount;
    const int spins = Main().State().tickets.SpinAndWinSpinsCount;
    ASSERT_TRUE(TapIfShown("Collect"));
    game_->Wait(1.0);
    EXPECT_EQ(Main().State().wallet.Gold, gold + kThirdPlaceGold);
    EXPECT_EQ(Main().State().progress.UnclaimedZomboxCount, zomboxes + kThirdPlaceZomboxes);
    EXPECT_EQ(Main().State().tickets.SpinAndWinSpinsCount, spins + kThirdPlaceSpins);
    EXPECT_EQ(Main().State().war.AwardWarTrophy3rdCount, 1);
    // Paid once: the close button comes and closes the dialog, and the next score of the new season does not bring it
    // back.
    ASSERT_TRUE(FindInDialog(kCloseTag));
    Tap(Centre(*FindInDialog(kCloseTag)));
    game_->Wait(0.5);
    EXPECT_NE(game_->Overlay(), MENU_WAR_SEASON_ENDED);
    Collect(3.0, MENU_WAR_SEASON_ENDED);
    game_->Wait(kScoreSubmitPause);
    EXPECT_NE(game_->Overlay(), MENU_WAR_SEASON_ENDED);
    EXPECT_EQ(Main().Server().Profile().EndedSeasonRank, kNoRank);
    EXPECT_EQ(Main().Server().Profile().WarSeason, season + 1);
    EXPECT_EQ(Main().State().war.AwardWarTrophy3rdCount, 1);
}

}  // namespace
