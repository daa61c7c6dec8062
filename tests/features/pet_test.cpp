// The pet in its pen on the running farm: corn, growth, the rank's ceiling, and the catapult into the zombies.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/game_manager.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "features/feature_game.h"
#include "features/pets/pet.h"
#include "mainscreen/main_layer.h"

namespace {

// Puts a pet of its own into the running game's menu scene and drives it through feeding, growth,
// rank-ups and the catapult. The pet asks a fake farm for its rank and reports growth, score and
// being eaten back to it, so a test sets the rank first and reads the counters afterwards. Setup
// takes the kind, the fed level and the corn already eaten towards the next level, and may be
// called again on the same pet.
constexpr engine::Color3B kReached{186, 186, 186};
constexpr engine::Color3B kReachable{66, 66, 66};

// Stands in for the farm behind the pet's hooks: it answers with whatever rank the test has set,
// the same for every kind, and counts what the pet reports.
struct FakeFarm : PetHooks {
    int rank = 0;
    int grown = 0;
    int score = 0;
    int eaten = 0;
    int GetPetRank(int) const override { return rank; }
    void OnPetGrow() override { ++grown; }
    void AddScore(int points) override { score += points; }
    void OnFeedZombiesWithPet() override { ++eaten; }
    float GetLandingHeight() const override { return 400.0f; }
};

class PetTest : public features_test::FeatureGame {
protected:
    // The scene takes ownership of the pet, so pet_ is only a plain pointer that stays good while
    // the pet is a child there. The pet in turn holds a pointer to farm_, which the fixture owns.
    void SetUp() override {
        FeatureGame::SetUp();
        LaunchNewGame();
        auto pet = engine::Node::Make<Pet>();
        pet_ = pet.get();
        pet_->SetHooks(&farm_);
        pet_->SetPosition(1500.0f, 500.0f);
        MainLayer::InMenuScene()->AddChild(std::move(pet), 61);
    }
    // The pet leaves the scene before the game is torn down, while pet_ and the farm it points to
    // are still alive.
    void TearDown() override {
        pet_->RemoveFromParent();
        FeatureGame::TearDown();
    }

    FakeFarm farm_;
    Pet* pet_ = nullptr;
};

TEST_F(PetTest, TenCornGrowANewPetOfRankZeroToItsTopLevel) {
    pet_->Setup(0, 0, 0);
    EXPECT_EQ(pet_->GetPip(0)->GetColor(), kReachable);
    EXPECT_EQ(pet_->GetPip(1)->GetColor(), engine::Color3B::Black());
    for (int corn = 0; corn < 10; ++corn) pet_->Feed();
    EXPECT_EQ(pet_->GetFedLevel(), 1);
    EXPECT_EQ(pet_->GetFeedProgress(), 0);
    EXPECT_EQ(farm_.grown, 1);
    EXPECT_EQ(farm_.score, 100);
    EXPECT_EQ(pet_->GetPip(0)->GetColor(), kReached);
    // The bar shows full at the top level, and pulses between 70 % and full.
    EXPECT_FLOAT_EQ(pet_->GetBarFill()->GetContentSize().width, 126.0f);
    EXPECT_FALSE(pet_->CanFeed());
    // An eleventh corn at the ceiling is refused: the score stays at 100, ten points for each of
    // the ten eaten.
    pet_->Feed();
    EXPECT_EQ(farm_.score, 100);
    game_->Wait(0.3);
    EXPECT_LT(pet_->GetBarFill()->GetOpacity(), 255);
    // 70 % of 255 is 178.5, so 178 is the lowest opacity the pulse may reach.
    EXPECT_GE(pet_->GetBarFill()->GetOpacity(), 178);
}

TEST_F(PetTest, ABoughtRankOpensTheNextPipAndStillsTheBar) {
    pet_->Setup(2, 1, 0);
    game_->Wait(0.3);
    ASSERT_LT(pet_->GetBarFill()->GetOpacity(), 255);
    // The farm's rank has to rise before OnRankUp is called, since the pet learns its rank through
    // the hook.
    farm_.rank = 1;
    pet_->OnRankUp();
    EXPECT_EQ(pet_->GetPip(1)->GetColor(), kReachable);
    EXPECT_EQ(pet_->GetBarFill()->GetOpacity(), 255);
    EXPECT_TRUE(pet_->CanFeed());
    // The full bar of the top level turns into an empty one, as no corn has gone towards the newly
    // opened level.
    EXPECT_FLOAT_EQ(pet_->GetBarFill()->GetContentSize().width, 0.0f);
}

TEST_F(PetTest, CellBonusAndLooksByKind) {
    farm_.rank = 5;
    pet_->Setup(1, 3, 7);
    // Three levels grown and seven corn towards the fourth.
    EXPECT_FLOAT_EQ(pet_->GetCellBonusInPct(), 670.0f);
    EXPECT_NE(pet_->GetTail(), nullptr);
    EXPECT_EQ(pet_->GetBaseSpriteName(), "pet_cow");
    pet_->Setup(5, 0, 0);
    EXPECT_EQ(pet_->GetTail(), nullptr);  // the sheep has none
    EXPECT_EQ(pet_->GetBaseSpriteName(), "pet_sheep");
    pet_->OnGameModeChanged(2);
    EXPECT_TRUE(pet_->GetCellBonusLabel()->IsVisible());
    EXPECT_EQ(pet_->GetCellBonusLabel()->GetString(), "+0%");
    pet_->OnGameModeChanged(0);
    EXPECT_FALSE(pet_->GetCellBonusLabel()->IsVisible());
}

// Grown three levels (scale 1.2), the face sits 10.4 units further forward and the tail 12 further back; the
// parts stand where their positions say.
TEST_F(PetTest, AGrownPetsFaceMovesForwardAndItsTailBack) {
    farm_.rank = 5;
    pet_->Setup(1, 0, 0);
    // Offsets of the same kind before it has grown, so the differences below come from growth
    // alone.
    const engine::Vec2 eyes = pet_->GetEyesDeltaPos();
    const engine::Vec2 mouth = pet_->GetMouthDeltaPos();
    const engine::Vec2 tail = pet_->GetTailDeltaPos();
    pet_->Setup(1, 3, 0);
    EXPECT_NEAR(pet_->GetEyesDeltaPos().x - eyes.x, 10.4f * S(), 1e-3f);
    EXPECT_NEAR(pet_->GetMouthDeltaPos().x - mouth.x, 10.4f * S(), 1e-3f);
    // Subtracted the other way round from the face, because the tail moves towards smaller x.
    EXPECT_NEAR(tail.x - pet_->GetTailDeltaPos().x, 12.0f * S(), 1e-3f);
    EXPECT_EQ(pet_->GetTail()->GetPosition(), pet_->GetTailDeltaPos());
}

TEST_F(PetTest, TheCatapultWaitsForTheTapSquashThenLandsAmongTheZombies) {
    farm_.rank = 2;
    pet_->Setup(3, 2, 4);
    pet_->FeedZombies();
    // One frame in, the pet must still be on the ground; by 0.3 s later it must have left it.
    game_->Wait(1.0 / 60.0);
    EXPECT_EQ(pet_->GetState(), PetState::OnGround);
    game_->Wait(0.3);
    EXPECT_EQ(pet_->GetState(), PetState::Flying);
    EXPECT_FALSE(pet_->GetBarFill()->IsVisible());
    game_->Wait(3.0);
    EXPECT_EQ(pet_->GetState(), PetState::Inactive);
    // Exactly one report: the landing may not feed the zombies twice.
    EXPECT_EQ(farm_.eaten, 1);
}

}  // namespace
