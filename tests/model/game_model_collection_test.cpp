// The zombie collection on the model alone: what an opened zombox gives, and what the animal and epic pieces cost.
#include <gtest/gtest.h>

#include <initializer_list>

#include "model/game_model.h"

namespace {

constexpr int kZombie = 20;

struct CocktailListener : GameModelListener {
    int closed = 0;
    void OnBrainCocktailsClosed() override { ++closed; }
};

void Collect(GameModel& model, std::initializer_list<int> parts) {
    for (int part : parts) model.AcquireZombiePart(kZombie, part);
}

}  // namespace

TEST(GameModelCollection, AZomboxPartIsCollectedOncePaidInGoldWhenDoubledAndTheFourthCompletesTheZombie) {
    struct Case {
        const char* what;
        int rank;
        std::initializer_list<int> held;
        int part;
        ZombiePartAward award;
        int rankAfter;
        int gold;
        int score;
        int partsAfter;
    };
    const Case cases[] = {
        {"a new part", kLockedZombie, {0}, 2, {false, false, false}, kLockedZombie, 0, 0, 2},
        {"a duplicate is a gold", kLockedZombie, {0, 2}, 2, {true, false, false}, kLockedZombie, 1, 0, 2},
        {"the fourth unlocks", kLockedZombie, {0, 1, 2}, 3, {false, true, false}, 0, 0, 500, 0},
        {"the fourth ranks up", 2, {0, 1, 3}, 2, {false, true, true}, 3, 0, 500, 0},
    };
    for (const Case& c : cases) {
        GameModel model;
        model.State().collection.ZombieRank[kZombie] = c.rank;
        Collect(model, c.held);

        const ZombiePartAward award = model.AwardZombiePart(kZombie, c.part);

        EXPECT_EQ(award.duplicate, c.award.duplicate) << c.what;
        EXPECT_EQ(award.completed, c.award.completed) << c.what;
        EXPECT_EQ(award.wasUnlocked, c.award.wasUnlocked) << c.what;
        EXPECT_EQ(model.GetZombieRank(kZombie), c.rankAfter) << c.what;
        EXPECT_EQ(model.State().wallet.Gold, c.gold) << c.what;
        EXPECT_EQ(model.State().online.Score, c.score) << c.what;
        int parts = 0;
        for (int part = 0; part < 4; ++part) parts += model.HasZombiePart(kZombie, part);
        EXPECT_EQ(parts, c.partsAfter) << c.what;
        EXPECT_EQ(model.State().achievements[ACHIEVEMENT_RANK_UP_ZOMBIES].GetProgressCounter(), c.rank > 0 ? 1u : 0u)
            << c.what;
    }
}

TEST(GameModelCollection, ANormalZomboxIsTakenFromTheUnopenedAndAUniqueOneIsNot) {
    GameModel model;
    model.AcquireZombox(2, "");
    const economy::ZombiePartDraw normal = model.DrawZomboxPart(false);
    EXPECT_NE(normal.zombie, -1);
    EXPECT_EQ(model.State().progress.UnclaimedZomboxCount, 1);
    EXPECT_NE(model.DrawZomboxPart(true).zombie, -1);
    EXPECT_EQ(model.State().progress.UnclaimedZomboxCount, 1);
    EXPECT_TRUE(model.State().session.MenuNews[MENU_NEWS_ZOMBOX]);
    model.DrawZomboxPart(false);
    EXPECT_FALSE(model.State().session.MenuNews[MENU_NEWS_ZOMBOX]);
}

TEST(GameModelCollection, PiecesArePaidInTheirCurrencyAndTheLastAnimalClosesTheCocktailBar) {
    GameModel model;
    CocktailListener listener;
    model.SetListener(&listener);
    GameState& state = model.State();
    state.wallet.EpicCoins = 25;
    state.wallet.AnimalCards = 3;
    state.cocktails.BrainCocktailState = 2;
    for (int animal = 0; animal < kAnimalZombies - 1; ++animal)
        state.collection.AnimalZombiePiecesUnlocked[animal].fill(true);
    state.collection.AnimalZombiePiecesUnlocked[8].fill(true);
    state.collection.AnimalZombiePiecesUnlocked[8][24] = false;

    model.UnlockNonRegularZombiePiece(2, 0, 7);
    model.UnlockNonRegularZombiePiece(2, 0, kPiecesPerZombie);  // no such piece
    EXPECT_EQ(state.wallet.EpicCoins, 15);
    EXPECT_EQ(listener.closed, 0);

    model.UnlockNonRegularZombiePiece(1, 8, 24);
    EXPECT_EQ(state.wallet.AnimalCards, 2);
    EXPECT_EQ(state.cocktails.BrainCocktailState, 0);
    EXPECT_EQ(listener.closed, 1);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_ANIMAL_PIECES].GetProgressCounter(), 1u);
    EXPECT_EQ(state.achievements[ACHIEVEMENT_EPIC_PIECES].GetProgressCounter(), 1u);
    model.SetListener(nullptr);
}
