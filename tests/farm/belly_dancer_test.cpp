// The belly dancer as the player meets her: she appears, dances with her music, keeps the dancing plots' share
// until it is collected, answers a rose, and her stack survives a restart.
#include "farm/belly_dancer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "model/state/archive.h"

namespace {

using engine::BigNumber;
using engine::testing::kFrame;

// A store that remembers text only: the other getters hand back their fallback and the other
// setters drop the value. That is enough for her stack, which is saved as a string of digits.
class TextStore : public SaveStore {
public:
    bool GetBool(const std::string&, bool fallback) override { return fallback; }
    int GetInteger(const std::string&, int fallback) override { return fallback; }
    float GetFloat(const std::string&, float fallback) override { return fallback; }
    double GetDouble(const std::string&, double fallback) override { return fallback; }
    std::string GetString(const std::string& key, const std::string& fallback) override {
        const auto found = texts.find(key);
        return found == texts.end() ? fallback : found->second;
    }
    void SetBool(const std::string&, bool) override {}
    void SetInteger(const std::string&, int) override {}
    void SetFloat(const std::string&, float) override {}
    void SetDouble(const std::string&, double) override {}
    void SetString(const std::string& key, const std::string& value) override { texts[key] = value; }
    // Open to the tests, which read what was saved and plant damaged values under the same key.
    std::map<std::string, std::string> texts;
};

class Dancer : public engine::testing::Stage {
protected:
    void SetUp() override {
        Stage::SetUp();
        // A fixed seed makes her random waits the same on each run. The checks still allow for the
        // whole range of a wait.
        engine::Random::Seed(9);
        VisitorHooks hooks;
        hooks.addViruses = [this](const BigNumber& amount) { paid += amount; };
        hooks.now = [this] { return now; };
        hooks.playAudio = [this](const std::string& name) {
            sounds.push_back(name);
            return 1;
        };
        hooks.playRandomAudio = [this](const std::string& prefix, int) {
            sounds.push_back(prefix);
            return 2;
        };
        hooks.playLoop = [this](const std::string& name) {
            loops.push_back(name);
            // A number unlike those of the other sounds, so a stop with 42 can only mean the dance
            // music.
            return 42;
        };
        hooks.stopLoop = [this](int id) { stopped.push_back(id); };
        auto made = engine::Node::Make<BellyDancer>();
        made->Setup(hooks);
        dancer = scene->Add(made);
    }
    // The clock moves on before each frame, so what the now hook reports keeps step with the
    // frames she is given.
    void Seconds(float seconds) {
        for (int i = 0; i < std::lround(seconds / kFrame); ++i) {
            now += kFrame;
            Frames(1);
        }
    }
    int Count(const std::string& sound) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }

    // Owned by the scene; this pointer is only for looking at her.
    BellyDancer* dancer = nullptr;
    BigNumber paid;
    double now = 1000.0;
    std::vector<std::string> sounds, loops;
    std::vector<int> stopped;
};

TEST_F(Dancer, DancesKeepsTheShareAndPaysItOnceCollected) {
    EXPECT_EQ(dancer->GetState(), BellyDancerState::Hidden);
    EXPECT_FALSE(dancer->CanActivate());
    dancer->Spawn();
    Seconds(0.5f);
    ASSERT_EQ(dancer->GetState(), BellyDancerState::Idle);
    EXPECT_TRUE(dancer->CanActivate());

    dancer->StartDancing();
    EXPECT_EQ(loops, std::vector<std::string>{"bellydance"});
    EXPECT_TRUE(dancer->GetDanceSprite()->IsVisible());
    EXPECT_FALSE(dancer->GetBody()->IsVisible());
    // 100 viruses collected from a dancing plot leave 300 more with her.
    dancer->AddVirusesToStack(BigNumber(30000));
    Seconds(30.0f);
    EXPECT_GE(Count("whistle"), 3);
    dancer->StopDancing();
    EXPECT_EQ(stopped, std::vector<int>{42});
    // With the id back at -1 a second StopDancing has no loop to stop, which the last check of
    // this test relies on.
    EXPECT_EQ(dancer->GetDanceAudio(), -1);
    EXPECT_TRUE(dancer->GetBody()->IsVisible());

    // Not tappable for a new dance until her stack is collected.
    EXPECT_FALSE(dancer->CanActivate());
    EXPECT_TRUE(dancer->CanCollectVirusesFromStack());
    dancer->OnCollectViruses();
    // What goes onto the stack is paid out unchanged, in one payment.
    EXPECT_EQ(paid, BigNumber(30000));
    EXPECT_TRUE(dancer->CanActivate());

    // Stopping once more, without music playing, only shows her again.
    dancer->StopDancing();
    EXPECT_EQ(stopped.size(), 1u);
}

TEST_F(Dancer, AnswersOneRoseAndNotRightAfterHerOwnLine) {
    dancer->Spawn();
    Seconds(0.5f);
    // Her first line comes 15 to 20 s after she shows up.
    Seconds(14.0f);
    EXPECT_EQ(Count("girl_voice"), 0);
    // Now 21 s after Spawn, past the latest moment for the line whether the 15 to 20 s run from
    // Spawn or from the end of the half second it takes her to appear. The check before it, at
    // 14.5 s, lies before the earliest.
    Seconds(6.5f);
    EXPECT_EQ(Count("girl_voice"), 1);

    // Right after her line, a rose goes unanswered.
    dancer->OnRoseOffer();
    // A countdown of zero means no reply is on its way.
    EXPECT_EQ(dancer->GetRoseReplyCountdown(), 0.0f);

    Seconds(6.0f);
    dancer->OnRoseOffer();
    Seconds(1.0f);
    // The second rose comes while the reply to the first may still be pending and must not bring
    // another one: 4.5 s after the first rose there is a single answer.
    dancer->OnRoseOffer();
    Seconds(3.5f);
    EXPECT_EQ(Count("girl_rose"), 1);
    // The answer puts off her next line by 30 to 40 s.
    EXPECT_GE(dancer->GetVoiceCountdown(), 28.0f);
}

TEST_F(Dancer, StackSurvivesARestartAndADamagedValueReadsAsNothing) {
    // Thirty digits are more than a 64-bit integer holds, so this value comes through only if it
    // is kept and written as text in full.
    dancer->AddVirusesToStack(BigNumber::FromString("123456789012345678901234567890"));
    TextStore store;
    dancer->SaveState(store);
    EXPECT_EQ(store.texts[BellyDancer::kStackKey], "123456789012345678901234567890");

    for (const char* damaged : {"12ab", "-5", ""}) {
        store.texts[BellyDancer::kStackKey] = damaged;
        // Something must be on the stack before each load. Otherwise a load that ignored the
        // damaged text and left the stack as it was would pass too.
        dancer->AddVirusesToStack(BigNumber(1));
        dancer->LoadState(store);
        EXPECT_FALSE(dancer->CanCollectVirusesFromStack()) << damaged;
    }
    // Digits alone are not enough: a number of 3000 of them is refused as well.
    store.texts[BellyDancer::kStackKey] = std::string(3000, '9');
    dancer->LoadState(store);
    EXPECT_FALSE(dancer->CanCollectVirusesFromStack());

    // A store without the key, as in a first game, also loads as an empty stack.
    TextStore empty;
    dancer->LoadState(empty);
    EXPECT_FALSE(dancer->CanCollectVirusesFromStack());
}

}  // namespace
