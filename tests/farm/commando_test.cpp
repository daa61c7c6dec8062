// A raid driven by hand, as nothing in play starts one: the commandos eat, shoot and retreat, every 30th punch
// pays, and a rose visit heals them.
#include "farm/commando.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dialogs/map_store.h"
#include "engine/clock.h"
#include "engine/sprite.h"
#include "engine/stage.h"

namespace {

using engine::Vec2;
using engine::testing::kFrame;

// One commando on a stage, with the raid around it played by plain fields. Its hooks read phase,
// mode and now at the moment of the call, so a test sets a field and the commando sees the new
// value at once.
class Raid : public engine::testing::Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        engine::Random::Seed(4);
        VisitorHooks hooks;
        hooks.raidPhase = [this] { return phase; };
        hooks.gameMode = [this] { return mode; };
        hooks.commandoShot = [this](float damage) { shots.push_back(damage); };
        // Notes the phase in which a reward was paid, so the list gives both the number of rewards
        // and their phases.
        hooks.payPunchReward = [this](Vec2) { rewards.push_back(phase); };
        hooks.now = [this] { return now; };
        hooks.lastCommandoVoice = [this] { return lastVoice; };
        hooks.onCommandoVoice = [this] {
            lastVoice = now;
            ++voices;
        };
        hooks.playRandomAudio = [](const std::string&, int) { return 1; };
        auto made = engine::Node::Make<Commando>();
        // This place is its home, to which it must return after a rose visit.
        made->SetPosition({500, 300});
        made->Setup(0, hooks);
        commando = scene->Add(made);
    }
    // Moves the clock along with the frames, a step before each one.
    void Seconds(float seconds) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            now += kFrame;
            Frames(1);
        }
    }
    void Punch(int times) {
        for (int i = 0; i < times; ++i) commando->PunchMe();
    }

    Commando* commando = nullptr;
    // In these tests 2 goes with eating, 3 with shooting and 4 with retreating. Changing the
    // number does not move the commando; the tests follow it with the matching ReadyTo call.
    int phase = 0;
    int mode = 0;
    double now = 100.0;
    double lastVoice = 0.0;
    int voices = 0;
    std::vector<float> shots;
    std::vector<int> rewards;
};

TEST_F(Raid, CommandosEatShootAndRetreat) {
    // Set up, a commando starts hidden with every countdown at zero and cannot be punched.
    EXPECT_EQ(commando->GetState(), CommandoState::Hidden);
    EXPECT_FALSE(commando->IsVisible());
    EXPECT_EQ(commando->GetType(), 0);
    EXPECT_EQ(commando->GetTimeSinceLastAttack(), 0.0f);
    EXPECT_FALSE(commando->CanTakePunch());

    phase = 2;
    commando->Spawn(1);
    Seconds(0.5f);
    EXPECT_EQ(commando->GetState(), CommandoState::Preparing);
    EXPECT_TRUE(commando->GetSandwich()->IsVisible());
    EXPECT_TRUE(shots.empty());

    phase = 3;
    commando->ReadyToAttack();
    EXPECT_EQ(commando->GetState(), CommandoState::Aiming);
    EXPECT_FALSE(commando->GetSandwich()->IsVisible());
    Seconds(10.0f);
    ASSERT_GE(shots.size(), 3u);
    // Each shot carries the time since the commando's last one.
    float total = 0.0f;
    for (float damage : shots) total += damage;
    // No time may get lost between shots: the intervals they carry, plus what has passed since the
    // last one, add up to the 10 s spent aiming.
    EXPECT_NEAR(total + commando->GetTimeSinceLastAttack(), 10.0f, 0.05f);

    phase = 4;
    commando->ReadyToRetire();
    EXPECT_EQ(commando->GetState(), CommandoState::Retreating);
    // Counted after the order to retreat, so any later shot would show.
    const std::size_t fired = shots.size();
    Seconds(3.0f);
    EXPECT_EQ(shots.size(), fired);
    commando->ReadyToDisappear();
    Seconds(0.7f);
    EXPECT_EQ(commando->GetState(), CommandoState::Hidden);
    EXPECT_FALSE(commando->IsVisible());
}

// The parts stand where their positions say, each hanging from its holder.
TEST_F(Raid, ThePartsStandWhereTheirPositionsSay) {
    commando->Spawn(1);
    Seconds(0.5f);
    EXPECT_EQ(commando->GetSandwich()->GetPosition(), commando->GetSandwichDeltaPos());
    EXPECT_EQ(commando->GetHead()->GetPosition(), commando->GetHeadDeltaPos());
    // Aiming is another pose with its own head position, so the head is compared again once the
    // change has had a second to finish.
    commando->ReadyToAttack();
    Seconds(1.0f);
    EXPECT_EQ(commando->GetHead()->GetPosition(), commando->GetHeadDeltaPos());
}

TEST_F(Raid, EveryThirtiethPunchPaysByPhase) {
    phase = 2;
    commando->Spawn(0);
    Seconds(0.5f);
    ASSERT_TRUE(commando->CanTakePunch());
    Punch(29);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(commando->IsPunchMeterShown());
    Punch(1);
    EXPECT_EQ(rewards, std::vector<int>{2});
    EXPECT_FALSE(commando->IsPunchMeterShown());
    // The 31st punch starts a new count of one.
    Punch(1);
    EXPECT_EQ(commando->GetPunchesTaken(), 1);
    EXPECT_TRUE(commando->IsPunchMeterShown());

    phase = 3;
    commando->ReadyToAttack();
    // The count goes on across the phase change: the one punch left from before and these 29 make
    // 30, paid in phase 3. The next 30 start from zero and are paid in phase 4.
    Punch(29);
    phase = 4;
    commando->ReadyToRetire();
    Punch(30);
    EXPECT_EQ(rewards, (std::vector<int>{2, 3, 4}));
}

TEST_F(Raid, ARoseVisitHealsAndReturnsHome) {
    phase = 2;
    commando->Spawn(0);
    Seconds(0.5f);
    Punch(20);
    commando->OfferRoseToBellyDancer();
    EXPECT_TRUE(commando->IsOfferingRoseToBellyDancer());
    EXPECT_FALSE(commando->CanTakePunch());
    // A new phase leaves the visit alone.
    commando->ReadyToRetire();
    Seconds(0.5f);
    EXPECT_EQ(commando->GetState(), CommandoState::OfferingRose);
    Seconds(3.1f);
    // Healing goes step by step during the visit: of 20 punches 5 are left after 3.6 s and none
    // after 4.6 s.
    EXPECT_EQ(commando->GetPunchesTaken(), 5);
    Seconds(1.0f);
    EXPECT_EQ(commando->GetPunchesTaken(), 0);
    Seconds(6.0f);
    EXPECT_FALSE(commando->IsOfferingRoseToBellyDancer());
    EXPECT_EQ(commando->GetPosition(), (Vec2{500, 300}));
    Seconds(0.5f);
    // The phase is still 2, so from its visit it goes back to eating, although ReadyToRetire was
    // called on the way.
    EXPECT_EQ(commando->GetState(), CommandoState::Preparing);

    // A mode change ends the next visit at once.
    commando->OfferRoseToBellyDancer();
    Seconds(0.5f);
    // Set before the call, so that the gameMode hook and the argument tell the commando the same
    // thing.
    mode = 3;
    commando->OnGameModeChanged(3);
    Seconds(0.1f);
    EXPECT_FALSE(commando->IsOfferingRoseToBellyDancer());
}

TEST_F(Raid, APhoneBreakNodsOverThePhoneAndTheAimThatFollowsNodsAsAimingDoes) {
    phase = 3;
    commando->Spawn(0);
    Seconds(0.5f);
    ASSERT_EQ(commando->GetState(), CommandoState::Aiming);
    // The same call works both ways: it sends an aiming commando to its phone and, the next time,
    // back to aiming.
    commando->OnShieldChanged();
    EXPECT_EQ(commando->GetState(), CommandoState::PlayingOnPhone);
    Seconds(1.6f);
    // Over the phone the head hangs at 16.5 or more, while aiming keeps it between -3.5 and 0.5.
    // The ranges lie far apart, so a phone nod that ran on into the aim would be caught.
    EXPECT_GE(commando->GetHead()->GetRotation(), 16.5f);
    commando->OnShieldChanged();
    ASSERT_EQ(commando->GetState(), CommandoState::Aiming);
    Seconds(1.6f);
    EXPECT_LE(commando->GetHead()->GetRotation(), 0.5f);
    EXPECT_GE(commando->GetHead()->GetRotation(), -3.5f);
}

TEST_F(Raid, AttackTimeAwayFiresOncePerThreeSeconds) {
    phase = 3;
    commando->Spawn(0);
    // No frames run here. One call makes up for 10 s away, and 10 / 3 gives three whole intervals,
    // so three shots.
    commando->CalcAttackDeltaState(10.0);
    EXPECT_EQ(shots.size(), 3u);
}

TEST_F(Raid, ANewCommandoSavesNothingButZeros) {
    MapStore store;
    // Setup gave this commando index 0, which is the number in its keys.
    commando->SaveState(store);
    for (const char* key : {"Commando0_Type", "Commando0_State", "Commando0_PunchesTaken"})
        EXPECT_EQ(store.values[key], "0") << key;
    // Compared as numbers, since a zero float can be written in more than one way.
    for (const char* key : {"Commando0_StateTime", "Commando0_TimeSinceLastAttack"})
        EXPECT_EQ(std::stof(store.values[key]), 0.0f) << key;
}

}  // namespace
